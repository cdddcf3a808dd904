// Every report of the catalogue, as mirov-cli runs it (March, the options' defaults for a
// file), on an installation whose header fields are 80 characters long and whose year has
// nothing but the fixture's few rows: each text whole inside its box and the page, the
// entity's name whole on every document. A report added to the catalogue is checked here
// without a line more. The pages are left in report-out/ (catalogo-NAME*.png) to be looked at.
#include "base/Configuracao.h"
#include "platform/report/Output.h"
#include "reports/Catalogo.h"
#include "tests/support/ReportFit.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

using namespace relatorios;

TEST(CatalogoDb, EveryReportHoldsHeaderFieldsOf80Characters)
{
    TestInstallOptions opcoes;
    opcoes.yearSeeds << QStringLiteral("extrato.sql");  // the bank statement prints only with movements
    TestInstall inst(opcoes);
    const QMap<QString, QString> longos = headerOf80Characters(inst);
    DefineLocalINI(inst.iniPath());
    fb::Database db(inst.yearParams());
    ASSERT_FALSE(catalogo().empty());
    for (const EntradaCatalogo& e : catalogo()) {
        SCOPED_TRACE(e.nome.toStdString());
        std::unique_ptr<Relatorio> r = e.cria();
        for (const Opcao& o : r->opcoes())
            if (!o.padraoArquivo.isEmpty()) r->defineOpcao(o.nome, o.padraoArquivo);
        r->DTAINICIO = QStringLiteral("01.03.2016");
        r->DTAFIM = QStringLiteral("31.03.2016");
        r->Tag = 3;
        const std::vector<report::Document> docs = r->executa(db);
        ASSERT_FALSE(docs.empty());
        for (size_t i = 0; i < docs.size(); ++i) {
            const report::Document& d = docs[i];
            expectFits(d);
            report::writeImages(d, reportOutputDir() + QStringLiteral("/catalogo-%1-%2.png").arg(e.nome).arg(i + 1));
            EXPECT_TRUE(textOfPages(d).contains(longos["Nome"])) << d.name.toStdString();
        }
    }
    DefineLocalINI(QString());
}

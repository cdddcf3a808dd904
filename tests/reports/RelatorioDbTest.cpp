// The report family on a real installation: the header read from the client row, the
// report's own queries, the layout file that cannot be read.
#include "base/Configuracao.h"
#include "platform/report/DbTable.h"
#include "platform/report/Format.h"
#include "platform/report/Listing.h"
#include "reports/Relatorio.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace relatorios;

namespace {

// The smallest report: the entities, under the family's header.
class Entidades : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmTeste_Entidades"); }
    QString titulo() const override { return QStringLiteral("Entidades"); }

protected:
    // Builds one print from a query over TABEMPRESA under a layout named ENTIDADES. Its header
    // lines name the parameters Nome, cidade and MesRef, which the family's header fills in. The
    // table's rows are read back below under the empty table name.
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente&) override
    {
        fb::Cursor c = tr.query(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
        Impressao i{report::Listing(QStringLiteral("ENTIDADES"))
                        .headerLine(QStringLiteral("{Nome} - {cidade}"))
                        .headerLine(QStringLiteral("{MesRef}"))
                        .columns({{.caption = QStringLiteral("Nome"), .field = QStringLiteral("NOME"), .width = 0}})
                        .build(),
                    report::Data(report::readTable(c))};
        // Set after the family's header, and the test below shows this value is the one the print
        // keeps.
        i.dados.params.insert(QStringLiteral("cidade"), QStringLiteral("dita pelo relatório"));
        std::vector<Impressao> v;
        v.push_back(std::move(i));
        return v;
    }
};

// Messages of the log while the object lives.
class Registro {
public:
    // The handler is a static function with no object, so the lines live in a static list. The
    // list is cleared on construction so each object sees only its own messages. The destructor
    // puts the previous handler back.
    Registro() { s_linhas.clear(); m_anterior = qInstallMessageHandler(&Registro::guarda); }
    ~Registro() { qInstallMessageHandler(m_anterior); }
    const QStringList& linhas() const { return s_linhas; }

private:
    static void guarda(QtMsgType, const QMessageLogContext&, const QString& m) { s_linhas << m; }
    static inline QStringList s_linhas;
    QtMessageHandler m_anterior;
};

class RelatorioDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the configuration at the test installation's INI. TearDown resets it to empty so
        // later tests do not read this installation.
        DefineLocalINI(inst.iniPath());
        db.attach(inst.yearParams());
        // The dates are in the dotted day.month.year form that the header turns into the MesRef
        // caption.
        r.DTAINICIO = QStringLiteral("02.01.2016");
        r.DTAFIM = QStringLiteral("31.03.2016");
    }
    void TearDown() override { DefineLocalINI(QString()); }

    TestInstall inst;
    fb::Database db;
    Entidades r;
};

}  // namespace

TEST_F(RelatorioDb, FillsTheHeaderFromTheClientRowAndRunsTheReportsQueries)
{
    // prepara gives the data and the layout. executa, below, renders them into pages.
    const std::vector<Impressao> docs = r.prepara(db);
    ASSERT_EQ(docs.size(), 1u);
    const report::Data& d = docs[0].dados;
    // The test installation has three entity rows.
    EXPECT_EQ(d.tables.value(QString()).rowCount(), 3);
    EXPECT_EQ(report::toText(d.params.value(QStringLiteral("Nome"))), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    EXPECT_EQ(report::toText(d.params.value(QStringLiteral("MesRef"))), QStringLiteral("02/01/2016 até 31/03/2016"));
    EXPECT_EQ(report::toText(d.params.value(QStringLiteral("cidade"))), QStringLiteral("dita pelo relatório"));  // the report's own value stays
    EXPECT_EQ(report::toText(d.params.value(QStringLiteral("nome2"))), QStringLiteral("MARIA PREFEITA"));
    EXPECT_EQ(docs[0].layout.name, QStringLiteral("ENTIDADES"));

    const std::vector<report::Document> paginas = r.executa(db);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_FALSE(paginas[0].pages.at(0).find(QStringLiteral("CÂMARA MUNICIPAL DE TESTE")).empty());
    EXPECT_FALSE(paginas[0].pages.at(0).find(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE - dita pelo relatório")).empty());
    // No layout file exists yet, so none was passed over.
    EXPECT_TRUE(r.modeloIgnorado().isEmpty());
}

TEST_F(RelatorioDb, RefusesBeforeTouchingTheDatabase)
{
    // An end before the start makes validation throw. With the database detached, any query would
    // fail, so the throw proves the refusal comes first.
    r.DTAFIM = QStringLiteral("01.01.2016");
    db.detach();  // a refusal never gets as far as the database
    EXPECT_THROW(r.prepara(db), RelatorioRecusado);
}

TEST_F(RelatorioDb, EmptyClientTableIsAClearError)
{
    // With every client row deleted, the header cannot be filled, and the error must name the
    // table.
    inst.execYear(QStringLiteral("DELETE FROM CADCLI; COMMIT;"));
    try {
        r.prepara(db);
        ADD_FAILURE() << "ran without a client row";
    } catch (const app::Erro& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("CADCLI"))) << e.mensagem().toStdString();
    }
}

TEST_F(RelatorioDb, ALayoutFileIsFoundWithoutRegardToCaseAndTheBuiltInLayoutPrints)
{
    const QString pasta = RetornaCaminho(QStringLiteral("RTM"));
    ASSERT_TRUE(QDir(pasta).exists()) << pasta.toStdString();
    // Before the file is written, no layout file is found.
    EXPECT_TRUE(r.arquivoModelo().isEmpty());

    // The form part is written in lowercase, unlike FrmTeste_Entidades, and the lookup must still
    // find it.
    const QString arquivo = pasta + QStringLiteral("mirov_frmteste_ENTIDADES.rtm");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These bytes are not a layout the code can read.
    f.write("TPF0\x0bTppReport\x00", 15);  // not ours to read
    f.close();
    EXPECT_EQ(r.arquivoModelo(), arquivo);

    // Unreadable layout: executa logs one line that starts with the path and mentions its own
    // layout, records the path in modeloIgnorado and prints with the built-in layout. The
    // unchanged size shows the file is left as it was.
    Registro log;
    const std::vector<report::Document> docs = r.executa(db);
    EXPECT_EQ(r.modeloIgnorado(), arquivo);
    ASSERT_EQ(log.linhas().size(), 1);
    EXPECT_TRUE(log.linhas()[0].startsWith(arquivo)) << log.linhas()[0].toStdString();
    EXPECT_TRUE(log.linhas()[0].contains(QStringLiteral("leiaute próprio"))) << log.linhas()[0].toStdString();
    EXPECT_FALSE(docs.at(0).pages.at(0).find(QStringLiteral("CÂMARA MUNICIPAL DE TESTE")).empty());
    EXPECT_EQ(QFileInfo(arquivo).size(), 15);  // never written
}

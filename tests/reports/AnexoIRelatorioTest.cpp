// The printed Annex I: the form's texts, every caption and both totals on the page, the
// "R$" labels by kind of sheet, the note of a sheet without a month, and no text wider than
// its box, down to amounts of billions. The PDF and PNG of the March fixture are left in
// the build folder (anexo1-out/) to be looked at.
#include "platform/report/Measure.h"
#include "platform/report/Output.h"
#include "reports/anexos/AnexoIRelatorio.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

using namespace anexos;
using namespace report;

namespace {

QString pastaSaida()
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.mkpath(QStringLiteral("anexo1-out"));
    return dir.filePath(QStringLiteral("anexo1-out"));
}

// Every text of the page, each line of it no wider than its box (what the layout would
// break into more lines does not fit).
void confereQueCabe(const Document& doc)
{
    for (const Page& page : doc.pages)
        for (const PageItem& item : page.items) {
            if (item.kind != PageItem::Kind::Text) continue;
            const QFont f = detail::font(item.style);
            for (const QString& line : item.lines)
                EXPECT_EQ(detail::wrap(line, f, item.rect.width() - 2 * item.style.padding - 0.2).size(), 1)
                    << "\"" << line.toStdString() << "\" in a box of " << item.rect.width() << " mm";
        }
}

// The texts of the page, blanks simplified (captions are indented with blanks and may wrap).
QStringList textos(const Page& page)
{
    QStringList out;
    for (const QString& t : page.texts()) out << t.simplified();
    return out;
}

int contagem(const QStringList& textos, const QString& t)
{
    return static_cast<int>(textos.count(t));
}

const PeriodoAnexo kMarco{QDate(2016, 3, 1), QDate(2016, 3, 31), 3};

class AnexoIRelatorioDb : public ::testing::Test {
protected:
    Document documento(TipoBalancete tipo, const PeriodoAnexo& p, Balancete* balancete = nullptr)
    {
        fb::Database db(inst.yearParams());
        if (balancete) {
            fb::Transaction tr = db.startTransaction();
            *balancete = AnexoI(tr).calcula(tipo, p);
            tr.commit();
        }
        return documentoAnexoI(db, tipo, p);
    }

    TestInstall inst{TestInstallOptions{{QStringLiteral("base-year.sql"), QStringLiteral("anexo1-marco.sql")}}};
};

}  // namespace

TEST_F(AnexoIRelatorioDb, EachSheetPrintsTheFormEveryCaptionAndBothTotals)
{
    struct Caso {
        TipoBalancete tipo;
        const char* arquivo;
        const char* total;
        int rotulosReais;  // "R$" over the value columns, both sides
    };
    for (const Caso& c : {Caso{TipoBalancete::Orcamentario, "orcamentario", "53.915,75", 6},
                          Caso{TipoBalancete::Funcao, "funcao", "49.255,75", 4}, Caso{TipoBalancete::Grupo, "grupo", "49.255,75", 4}}) {
        SCOPED_TRACE(c.arquivo);
        Balancete b;
        const Document doc = documento(c.tipo, kMarco, &b);
        ASSERT_EQ(doc.pageCount(), 1);
        const QStringList t = textos(doc.pages[0]);
        for (const char* fixo : {"TRIBUNAL DE CONTAS", "ESTADO DE PERNAMBUCO", "ANEXO TC-01", "Página 1 de 1", "PREFEITURA MUNICIPAL DE TESTE",
                                 "01/03/2016 até 31/03/2016", "RECEITA", "DESPESA", "JOSÉ CONTADOR", "Contador CRC-PE 012345/O",
                                 "MARIA PREFEITA", "Prefeita", "JOÃO TESOUREIRO", "Tesoureiro"})
            EXPECT_EQ(contagem(t, QString::fromUtf8(fixo)), 1) << fixo;
        EXPECT_EQ(contagem(t, b.titulo), 1);
        EXPECT_EQ(contagem(t, QStringLiteral("Títulos")), 2);
        EXPECT_EQ(contagem(t, QStringLiteral("R$")), c.rotulosReais);
        EXPECT_EQ(contagem(t, QStringLiteral("TOTAL")), 2);
        EXPECT_EQ(contagem(t, QString::fromUtf8(c.total)), 2);  // the two totals (no line holds that amount)
        EXPECT_FALSE(t.contains(notaSemMes().simplified()));

        // Every caption, each side's in order, and every amount.
        for (const auto* lado : {&b.qrReceita, &b.qrDespesa})
            for (const LinhaBalancete& l : *lado) {
                if (!l.nomeConta.trimmed().isEmpty()) {
                    EXPECT_TRUE(t.contains(l.nomeConta.simplified())) << l.nomeConta.toStdString();
                }
                if (!l.ehTitulo()) {
                    EXPECT_TRUE(t.contains(formatNumber(l.valorDaLinha()))) << l.nomeConta.toStdString();
                }
            }
        confereQueCabe(doc);

        const QString base = pastaSaida() + QStringLiteral("/anexo1-") + QString::fromLatin1(c.arquivo);
        writePdf(doc, base + QStringLiteral(".pdf"));
        writeImages(doc, base + QStringLiteral(".png"));
    }
}

TEST_F(AnexoIRelatorioDb, TheOrcamentarioPdfHoldsTheCaptionsAndTotals)
{
    Balancete b;
    const Document doc = documento(TipoBalancete::Orcamentario, kMarco, &b);
    const QString pdf = pastaSaida() + QStringLiteral("/anexo1-pdftotext.pdf");
    writePdf(doc, pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const auto* lado : {&b.qrReceita, &b.qrDespesa})
        for (const LinhaBalancete& l : *lado) {
            if (!l.nomeConta.trimmed().isEmpty()) {
                EXPECT_TRUE(texto.contains(l.nomeConta.trimmed())) << l.nomeConta.toStdString();
            }
        }
    EXPECT_EQ(texto.count(QStringLiteral("53.915,75")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("BALANCETE FINANCEIRO E ORÇAMENTÁRIO")));
}

TEST_F(AnexoIRelatorioDb, WithoutAMonthTheEmpenhosAPagarLinesPointToTheNote)
{
    const Document doc = documento(TipoBalancete::Orcamentario, {QDate(2016, 3, 1), QDate(2016, 3, 31), std::nullopt});
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList t = textos(doc.pages[0]);
    EXPECT_EQ(contagem(t, QStringLiteral("Empenhos a Pagar (*)")), 2);
    EXPECT_EQ(contagem(t, notaSemMes().simplified()), 1);
    EXPECT_EQ(contagem(t, QStringLiteral("52.015,75")), 2);
    confereQueCabe(doc);
    writeImages(doc, pastaSaida() + QStringLiteral("/anexo1-sem-mes.png"));

    // A month chosen: no marks, no note.
    const QStringList comMes = textos(documento(TipoBalancete::Orcamentario, kMarco).pages[0]);
    EXPECT_EQ(contagem(comMes, QStringLiteral("Empenhos a Pagar")), 2);
    EXPECT_EQ(contagem(comMes, QStringLiteral("Empenhos a Pagar (*)")), 0);
}

// Amounts of a large municipality: up to 999.999.999,99 in every column, billions in the
// totals column and the totals; long names wrap instead of running out of their column.
TEST(AnexoIRelatorio, LargeAmountsAndLongNamesFitTheirColumns)
{
    Balancete b;
    b.tipo = TipoBalancete::Orcamentario;
    b.titulo = tituloBalancete(b.tipo);
    const Decimal grande = *Decimal::parse(QStringLiteral("-999999999.99"));
    const Decimal bilhoes = *Decimal::parse(QStringLiteral("-9999999999.99"));
    for (auto* lado : {&b.qrReceita, &b.qrDespesa})
        for (int i = 0; i < 45; ++i) {
            LinhaBalancete l;
            l.nomeConta = i % 3 == 0 ? QStringLiteral("TÍTULO") : QStringLiteral("  Transferências Correntes de Convênios da União e de Suas Entidades");
            l.valor[static_cast<size_t>(i % 3)] = i % 3 == 2 ? bilhoes : grande;
            l.semMes = i == 4;
            lado->push_back(l);
        }
    b.totalReceita = b.totalDespesa = bilhoes;
    b.calculadoSemMes = true;
    CabecalhoRelatorio c;
    c.nome = QStringLiteral("FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL DOS SERVIDORES PÚBLICOS DO MUNICÍPIO DE SÃO LOURENÇO DA MATA");
    c.nome1 = QStringLiteral("JOSÉ DA SILVA SAURO DE ALBUQUERQUE CAVALCANTI");
    c.cargo1 = QStringLiteral("Contador");
    const Document doc = layout(layoutAnexoI(b), dadosAnexoI(b, c, {QDate(2016, 1, 2), QDate(2016, 12, 31), std::nullopt}));
    EXPECT_GE(doc.pageCount(), 2);
    confereQueCabe(doc);
    // The form's header and column captions on every page.
    for (const Page& page : doc.pages) {
        const QStringList t = textos(page);
        EXPECT_EQ(contagem(t, QStringLiteral("ANEXO TC-01")), 1);
        EXPECT_EQ(contagem(t, QStringLiteral("RECEITA")), 1);
        EXPECT_EQ(contagem(t, QStringLiteral("DESPESA")), 1);
    }
    // The totals and the note close the last page.
    const QStringList ultima = textos(doc.pages.back());
    EXPECT_EQ(contagem(ultima, QStringLiteral("TOTAL")), 2);
    EXPECT_EQ(contagem(ultima, notaSemMes().simplified()), 1);
    writeImages(doc, pastaSaida() + QStringLiteral("/anexo1-grandes.png"));
}

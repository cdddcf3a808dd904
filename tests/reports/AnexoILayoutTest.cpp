// The printed Annex I, run as a report of the family and through mirov-cli: the form's
// texts, every caption and both totals on the page, the "R$" labels by kind of sheet, the
// note of a sheet without a month, and no text wider than its box, down to amounts of
// billions. The PDFs and PNGs of the March fixture are left in the build folder
// (anexo1-out/) to be looked at.
#include "app/Configuracao.h"
#include "app/cli/DemoCommand.h"
#include "app/cli/RelatorioCommand.h"
#include "platform/report/Measure.h"
#include "platform/report/Output.h"
#include "reports/anexos/AnexoI.h"
#include "reports/anexos/LayoutAnexoI.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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

QString textoDoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// mirov-cli relatorio anexo1 for March of the installation, to `arquivo`; the sheet the
// report printed, worked out again on the installation's year database.
Balancete rodaCli(const QString& ini, const fb::ConnectParams& banco, const char* tipo, TipoBalancete esperado, const QString& arquivo)
{
    QFile::remove(arquivo);
    QStringList args{QStringLiteral("anexo1"), QStringLiteral("--ini"), ini, QStringLiteral("--mes"), QStringLiteral("03"),
                     QStringLiteral("--saida"), arquivo};
    if (tipo) args << QStringLiteral("--tipo") << QString::fromUtf8(tipo);
    QString s, e;
    QTextStream out(&s), err(&e);
    EXPECT_EQ(cli::runRelatorio(args, out, err), 0) << e.toStdString();

    fb::Database db(banco);
    fb::Transaction tr = db.startTransaction();
    Balancete b = CalculoAnexoI(tr).calcula(esperado, {QDate(2016, 3, 1), QDate(2016, 3, 31), 3});
    tr.commit();
    return b;
}

// The PDF's text holds the sheet's title, period, every caption and the two totals.
void confereTextoDoPdf(const QString& pdf, const Balancete& b)
{
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(b.titulo)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("01/03/2016 até 31/03/2016")));
    for (const auto* lado : {&b.qrReceita, &b.qrDespesa})
        for (const LinhaBalancete& l : *lado) {
            // A name too long for its column runs on in the rows below, and the text's
            // lines mix it with the other side's: its words then.
            const QString nome = l.nomeConta.simplified();
            if (texto.contains(nome)) continue;
            for (const QString& palavra : nome.split(u' ')) EXPECT_TRUE(texto.contains(palavra)) << palavra.toStdString();
        }
    EXPECT_EQ(b.totalReceita, b.totalDespesa);
    const QString total = formatNumber(b.totalReceita);
    EXPECT_GE(texto.count(total), 2) << total.toStdString();
}

class AnexoILayoutDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineLocalINI(inst.iniPath());
        db.attach(inst.yearParams());
    }
    void TearDown() override { DefineLocalINI(QString()); }

    // The report of March (month chosen, or typed as a period), and the sheet it prints.
    Document documento(TipoBalancete tipo, bool comMes, Balancete* balancete = nullptr)
    {
        relatorios::AnexoI r;
        r.DTAINICIO = QStringLiteral("01.03.2016");
        r.DTAFIM = QStringLiteral("31.03.2016");
        r.Tag = comMes ? 3 : 0;
        r.tipo = tipo;
        if (balancete) {
            fb::Transaction tr = db.startTransaction();
            *balancete = CalculoAnexoI(tr).calcula(tipo, r.periodo());
            tr.commit();
        }
        std::vector<Document> docs = r.executa(db);
        EXPECT_EQ(docs.size(), 1u);
        return docs.front();
    }

    TestInstall inst{TestInstallOptions{{QStringLiteral("base-year.sql"), QStringLiteral("anexo1-marco.sql")}}};
    fb::Database db;
};

}  // namespace

TEST_F(AnexoILayoutDb, EachSheetPrintsTheFormEveryCaptionAndBothTotals)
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
        const Document doc = documento(c.tipo, true, &b);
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
                // A caption too long for its column goes on in the rows below: its words then.
                const QString nome = l.nomeConta.simplified();
                if (!nome.isEmpty() && !t.contains(nome)) {
                    EXPECT_GT(nome.size(), 40) << nome.toStdString();
                    for (const QString& palavra : nome.split(u' ')) EXPECT_TRUE(t.join(u' ').contains(palavra)) << palavra.toStdString();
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

// mirov-cli relatorio anexo1: the kind of sheet as an option, the PDF's text.
TEST_F(AnexoILayoutDb, MirovCliWritesEachKindOfSheet)
{
    struct Caso {
        const char* tipo;
        TipoBalancete esperado;
        const char* total;
    };
    for (const Caso& c : {Caso{nullptr, TipoBalancete::Orcamentario, "53.915,75"}, Caso{"Função", TipoBalancete::Funcao, "49.255,75"},
                          Caso{"grupo", TipoBalancete::Grupo, "49.255,75"}}) {
        SCOPED_TRACE(c.tipo ? c.tipo : "(padrão)");
        const QString pdf = pastaSaida() + QStringLiteral("/anexo1-cli-%1.pdf").arg(static_cast<int>(c.esperado));
        const Balancete b = rodaCli(inst.iniPath(), inst.yearParams(), c.tipo, c.esperado, pdf);
        EXPECT_EQ(formatNumber(b.totalReceita), QString::fromUtf8(c.total));
        confereTextoDoPdf(pdf, b);
    }

    // A kind that does not exist is refused before anything runs.
    QString s, e;
    QTextStream out(&s), err(&e);
    EXPECT_EQ(cli::runRelatorio({QStringLiteral("anexo1"), QStringLiteral("--ini"), inst.iniPath(), QStringLiteral("--mes"),
                                 QStringLiteral("03"), QStringLiteral("--tipo"), QStringLiteral("mensal"), QStringLiteral("--saida"),
                                 pastaSaida() + QStringLiteral("/nada.pdf")},
                                out, err),
              1);
    EXPECT_TRUE(e.contains(QStringLiteral("Tipo de balancete inválido: mensal"))) << e.toStdString();
}

TEST_F(AnexoILayoutDb, WithoutAMonthTheEmpenhosAPagarLinesPointToTheNote)
{
    const Document doc = documento(TipoBalancete::Orcamentario, false);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList t = textos(doc.pages[0]);
    EXPECT_EQ(contagem(t, QStringLiteral("Empenhos a Pagar (*)")), 2);
    EXPECT_EQ(contagem(t, notaSemMes().simplified()), 1);
    EXPECT_EQ(contagem(t, QStringLiteral("51.715,75")), 2);
    confereQueCabe(doc);
    writeImages(doc, pastaSaida() + QStringLiteral("/anexo1-sem-mes.png"));

    // A month chosen: no marks, no note.
    const QStringList comMes = textos(documento(TipoBalancete::Orcamentario, true).pages[0]);
    EXPECT_EQ(contagem(comMes, QStringLiteral("Empenhos a Pagar")), 2);
    EXPECT_EQ(contagem(comMes, QStringLiteral("Empenhos a Pagar (*)")), 0);
}

// Amounts of a large municipality: up to 999.999.999,99 in every column, billions in the
// totals column and the totals; long names wrap instead of running out of their column.
TEST(AnexoILayout, LargeAmountsAndLongNamesFitTheirColumns)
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
    Data dados = dadosAnexoI(b);
    dados.params.insert(QStringLiteral("Nome"),
                        QStringLiteral("FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL DOS SERVIDORES PÚBLICOS DO MUNICÍPIO DE SÃO LOURENÇO DA MATA"));
    dados.params.insert(QStringLiteral("MesRef"), QStringLiteral("02/01/2016 até 31/12/2016"));
    dados.params.insert(QStringLiteral("nome1"), QStringLiteral("JOSÉ DA SILVA SAURO DE ALBUQUERQUE CAVALCANTI"));
    dados.params.insert(QStringLiteral("cargo1"), QStringLiteral("Contador"));
    for (const char* p : {"nome2", "cargo2", "nome3", "cargo3"}) dados.params.insert(QString::fromLatin1(p), QString());
    const Document doc = layout(layoutAnexoI(b), dados);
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

// March of the demo installation (mirov-cli demo): each kind of sheet balances and its PDF
// holds every line's caption and the totals; the PNGs are left in anexo1-out/ to be looked at.
TEST(AnexoIDemoDb, MarchOfTheDemoBalancesAndPrintsEveryLine)
{
    QTemporaryDir dir;
    InstallationLayout demo;
    demo.root = dir.path() + QStringLiteral("/demo");
    ASSERT_EQ(cli::runDemo({demo.root}), 0);
    struct Caso {
        const char* tipo;
        TipoBalancete esperado;
    };
    for (const Caso& c : {Caso{"orcamentario", TipoBalancete::Orcamentario}, Caso{"funcao", TipoBalancete::Funcao},
                          Caso{"grupo", TipoBalancete::Grupo}}) {
        SCOPED_TRACE(c.tipo);
        const QString pdf = dir.path() + QStringLiteral("/anexo1.pdf");
        const Balancete b = rodaCli(demo.iniPath(), installation::connectParams(demo.yearDb()), c.tipo, c.esperado, pdf);
        confereTextoDoPdf(pdf, b);
        for (const QString& png : QDir(pastaSaida()).entryList({QStringLiteral("anexo1-demo-%1*.png").arg(QString::fromLatin1(c.tipo))}))
            QFile::remove(pastaSaida() + u'/' + png);
        rodaCli(demo.iniPath(), installation::connectParams(demo.yearDb()), c.tipo, c.esperado,
                pastaSaida() + QStringLiteral("/anexo1-demo-%1.png").arg(QString::fromLatin1(c.tipo)));
    }
    // The pictures are named as mirov-cli relatorio --help says: a sheet of one page to the
    // file itself, one of two pages (the sheet by function on the demo) to BASE-1 and BASE-2.
    EXPECT_TRUE(QFile::exists(pastaSaida() + QStringLiteral("/anexo1-demo-grupo.png")));
    EXPECT_FALSE(QFile::exists(pastaSaida() + QStringLiteral("/anexo1-demo-funcao.png")));
    for (const char* pagina : {"/anexo1-demo-funcao-1.png", "/anexo1-demo-funcao-2.png"})
        EXPECT_TRUE(QFile::exists(pastaSaida() + QString::fromLatin1(pagina))) << pagina;
    DefineLocalINI(QString());
}

// The printed Annex I, run as a report of the family and through mirov-cli: the form's
// texts, every caption and both totals on the page, the "R$" labels by kind of sheet, the
// note of a sheet without a month, and no text wider than its box, down to amounts of
// billions; the spreadsheet and the text made from the sheet's lines. The PDFs and PNGs of the
// March fixture are left in the build folder (report-out/anexo1-*) to be looked at.
#include "base/Configuracao.h"
#include "app/cli/DemoCommand.h"
#include "app/cli/RelatorioCommand.h"
#include "platform/report/Output.h"
#include "reports/anexos/AnexoI.h"
#include "reports/anexos/LayoutAnexoI.h"
#include "tests/support/ReportFit.h"
#include "tests/support/TestInstall.h"
#include "tests/support/Xlsx.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include <set>

using namespace anexos;
using namespace report;

namespace {

QString pastaSaida()
{
    return reportOutputDir();
}

// The texts of the page, blanks simplified (captions are indented with blanks and may wrap).
QStringList textos(const Page& page)
{
    QStringList out;
    for (const QString& t : page.texts()) out << t.simplified();
    return out;
}

// An amount read back from the spreadsheet, in cents.
Decimal emReais(double numero)
{
    return Decimal(qRound64(numero * 100), 2);
}

// Every column at least as wide as its widest value (no "###"): the values alone in their
// cell, as they show (amounts in their Brazilian form); a text with nothing to its right may
// run on over the empty cells.
void confereLarguras(const xlsx::Sheet& s)
{
    QStringList juntas;
    for (const QString& m : s.merged) juntas << m.section(u':', 0, 0);
    const auto temVizinho = [&](const QString& ref) {
        const auto [c, r] = xlsx::position(ref);
        for (int k = c + 1; k < 30; ++k)
            if (s.has(xlsx::reference(k, r))) return true;
        return false;
    };
    for (auto it = s.cells.begin(); it != s.cells.end(); ++it) {
        if (juntas.contains(it.key()) || (!it->isNumber && !temVizinho(it.key()))) continue;
        const QString mostrado = it->isNumber ? formatNumber(emReais(it->number)) : it->text;
        const int c = xlsx::position(it.key()).first;
        EXPECT_GE(s.widths.value(c), mostrado.size()) << it.key().toStdString() << " " << mostrado.toStdString();
    }
}

int contagem(const QStringList& textos, const QString& t)
{
    return static_cast<int>(textos.count(t));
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
    const QString texto = pdfText(pdf);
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
        expectFits(doc);

        const QString base = pastaSaida() + QStringLiteral("/anexo1-") + QString::fromLatin1(c.arquivo);
        writePdf(doc, base + QStringLiteral(".pdf"));
        writeImages(doc, base + QStringLiteral(".png"));
    }
}

// The spreadsheet of the sheet read back: a row per line of each side with its caption whole
// and its amount a number in its own column, the blank line before the balance kept, both
// totals numbers under the totals' columns, every column wide enough for its widest value,
// printed like the PDF (letter paper, portrait, one page wide, the header on every page).
TEST_F(AnexoILayoutDb, TheSpreadsheetHoldsEachLineInItsColumnsAndTheTotalsAsNumbers)
{
    Balancete b;
    const Document doc = documento(TipoBalancete::Orcamentario, true, &b);
    const QString path = pastaSaida() + QStringLiteral("/anexo1-orcamentario.xlsx");
    writeXlsx(doc, path);
    const xlsx::Sheet s = xlsx::read(path);
    ASSERT_FALSE(s.cells.isEmpty());
    EXPECT_EQ(s.printTitles, QStringLiteral("$1:$5"));  // court header, sides, column captions
    EXPECT_TRUE(s.pageSetup.contains(QStringLiteral("paperSize=\"1\""))) << s.pageSetup.toStdString();
    EXPECT_TRUE(s.pageSetup.contains(QStringLiteral("orientation=\"portrait\"")));
    EXPECT_TRUE(s.pageSetup.contains(QStringLiteral("fitToHeight=\"0\"")));
    EXPECT_EQ(s.find(QStringLiteral("Página 1 de 1")), QStringList());

    // Line k of a side is on row 6 + k: caption in its first column, amount in the column of
    // VALOR1..VALOR3 after it, nothing in the others.
    const int primeira = 6;
    for (int lado = 0; lado < 2; ++lado) {
        const auto& linhas = lado == 0 ? b.qrReceita : b.qrDespesa;
        const int coluna = lado * 4;
        for (size_t k = 0; k < linhas.size(); ++k) {
            const LinhaBalancete& l = linhas[k];
            const int linha = primeira + static_cast<int>(k);
            SCOPED_TRACE(l.nomeConta.toStdString());
            const QString titulo = l.nomeConta.trimmed();
            if (titulo.isEmpty())
                EXPECT_FALSE(s.has(xlsx::reference(coluna, linha)));
            else
                EXPECT_EQ(s.at(xlsx::reference(coluna, linha)).text, titulo);
            for (int v = 0; v < 3; ++v) {
                const QString ref = xlsx::reference(coluna + 1 + v, linha);
                if (l.valor[static_cast<size_t>(v)]) {
                    EXPECT_TRUE(s.at(ref).isNumber) << ref.toStdString();
                    EXPECT_EQ(emReais(s.at(ref).number), *l.valor[static_cast<size_t>(v)]) << ref.toStdString();
                } else {
                    EXPECT_FALSE(s.has(ref)) << ref.toStdString();
                }
            }
        }
    }

    // The blank line before the next month's balance is a row of its own.
    const QStringList saldo = s.find(QStringLiteral("SALDO PARA O MES SEGUINTE"));
    ASSERT_EQ(saldo.size(), 1);
    const auto [colSaldo, linhaSaldo] = xlsx::position(saldo[0]);
    EXPECT_EQ(colSaldo, 4);
    for (int c = 0; c < 8; ++c) EXPECT_FALSE(s.has(xlsx::reference(c, linhaSaldo - 1))) << c;
    EXPECT_EQ(s.at(xlsx::reference(4, linhaSaldo - 2)).text, QStringLiteral("Outras Operações"));

    // The totals: numbers in the totals' columns (D and H), on the row of "TOTAL".
    const QStringList total = s.find(QStringLiteral("TOTAL"));
    ASSERT_EQ(total.size(), 2);
    const int linhaTotal = xlsx::position(total[0]).second;
    for (const auto& [ref, valor] : {std::pair{xlsx::reference(3, linhaTotal), b.totalReceita}, std::pair{xlsx::reference(7, linhaTotal), b.totalDespesa}}) {
        EXPECT_TRUE(s.at(ref).isNumber) << ref.toStdString();
        EXPECT_EQ(emReais(s.at(ref).number), valor) << ref.toStdString();
    }
    EXPECT_FALSE(s.has(xlsx::reference(2, linhaTotal)));
    EXPECT_FALSE(s.has(xlsx::reference(6, linhaTotal)));

    confereLarguras(s);
}

// The sheet as text: the captions with their indentation, and every amount of a value column
// ending on that column's one right edge, the totals on the totals' columns.
TEST_F(AnexoILayoutDb, TheTextKeepsEachAmountColumnOnOneRightEdge)
{
    Balancete b;
    const Document doc = documento(TipoBalancete::Orcamentario, true, &b);
    const QString texto = plainText(doc);
    writeText(doc, pastaSaida() + QStringLiteral("/anexo1-orcamentario.txt"));
    const QStringList linhas = texto.split(u'\n');
    EXPECT_EQ(linhas.first().simplified(), QStringLiteral("TRIBUNAL DE CONTAS PREFEITURA MUNICIPAL DE TESTE ANEXO TC-01"));
    EXPECT_TRUE(texto.contains(QStringLiteral("\n  Receita Tributária ")));  // two levels in
    EXPECT_FALSE(texto.contains(QStringLiteral("Página")));

    const QRegularExpression valor(QStringLiteral("-?\\d{1,3}(\\.\\d{3})*,\\d\\d"));
    std::set<qsizetype> bordas;
    qsizetype bordaTotal[2] = {-1, -1};
    int valores = 0;
    for (const QString& l : linhas) {
        int n = 0;
        for (auto it = valor.globalMatch(l); it.hasNext(); ++n) {
            const auto m = it.next();
            bordas.insert(m.capturedEnd());
            ++valores;
            if (l.startsWith(QStringLiteral("TOTAL")) && n < 2) bordaTotal[n] = m.capturedEnd();
        }
    }
    EXPECT_GT(valores, 40);
    EXPECT_EQ(bordas.size(), 6u);  // VALOR1..VALOR3 of each side
    // The totals end where the first line's totals (VALOR3) end.
    const QString orcamentario = *std::find_if(linhas.begin(), linhas.end(), [](const QString& l) { return l.startsWith(QStringLiteral("ORÇAMENTÁRIO")); });
    QList<qsizetype> bordaV3;
    for (auto jt = valor.globalMatch(orcamentario); jt.hasNext();) bordaV3 << jt.next().capturedEnd();
    ASSERT_EQ(bordaV3.size(), 2);
    EXPECT_EQ(bordaTotal[0], bordaV3[0]);
    EXPECT_EQ(bordaTotal[1], bordaV3[1]);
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
    expectFits(doc);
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
    expectFits(doc);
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

    // In the spreadsheet the long captions are whole, each once a side, and the amounts of
    // billions show whole.
    const QString planilha = pastaSaida() + QStringLiteral("/anexo1-grandes.xlsx");
    writeXlsx(doc, planilha);
    const xlsx::Sheet s = xlsx::read(planilha);
    EXPECT_EQ(s.find(QStringLiteral("Transferências Correntes de Convênios da União e de Suas Entidades")).size(), 58u);
    EXPECT_EQ(s.find(QStringLiteral("Transferências Correntes de Convênios da União e de Suas Entidades (*)")).size(), 2u);
    for (const xlsx::Cell& c : s.cells) EXPECT_FALSE(!c.isNumber && c.text.startsWith(QStringLiteral("Transferências Correntes de Convênios da União e")) && c.text.size() < 66) << c.text.toStdString();
    confereLarguras(s);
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

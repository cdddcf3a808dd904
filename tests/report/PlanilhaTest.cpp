// The spreadsheet layer through the real writer: each kind of cell read back from the saved
// file's sheet, nothing on disk before the save, and a save that cannot be made.
#include "platform/planilha/Planilha.h"
#include "platform/report/Errors.h"
#include "tests/support/Xlsx.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(Planilha, CellsOfEachKindReadBackFromTheSavedSheet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relacao.xlsx"));
    auto app = planilha::aplicacaoXlsx();
    planilha::Pasta& pasta = app->adicionaPasta();
    pasta.celula(1, 1, QStringLiteral("EMPENHO"));
    pasta.celula(1, 2, QStringLiteral("CNPJ/CPF"));
    pasta.celula(2, 1, QStringLiteral("Ação & cia"));
    pasta.celula(2, 2, QDate(2016, 3, 1));
    pasta.celula(2, 3, *Decimal::parse(QStringLiteral("1234.56")));
    pasta.celula(2, 4, qint64(42));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "nothing on disk before the save";

    pasta.salvarComo(path);
    pasta.fechar();
    const xlsx::Sheet s = xlsx::read(path);
    EXPECT_EQ(s.at("A1").text, "EMPENHO");
    EXPECT_EQ(s.at("B1").text, "CNPJ/CPF");
    EXPECT_EQ(s.at("A2").text, "Ação & cia");
    ASSERT_TRUE(s.at("B2").isNumber);
    EXPECT_DOUBLE_EQ(s.at("B2").number, 42430);  // 1 March 2016 as the spreadsheet counts days
    EXPECT_DOUBLE_EQ(s.at("C2").number, 1234.56);
    EXPECT_DOUBLE_EQ(s.at("D2").number, 42);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("relacao.xlsx")});
}

TEST(Planilha, ASaveThatCannotBeMadeSaysWhyAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nao/existe/relacao.xlsx"));
    auto app = planilha::aplicacaoXlsx();
    planilha::Pasta& pasta = app->adicionaPasta();
    pasta.celula(1, 1, QStringLiteral("EMPENHO"));
    try {
        pasta.salvarComo(path);
        FAIL() << "saved into a folder that does not exist";
    } catch (const report::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Não foi possível gravar o arquivo"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("relacao.xlsx")));
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST(Planilha, RowsGoOutInOrderWithTheirBoldAndFormatsAndAnEarlierRowIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relacao.xlsx"));
    auto app = planilha::aplicacaoXlsx();
    planilha::Pasta& pasta = app->adicionaPasta();
    pasta.negrito(QStringLiteral("A1:B1"));
    pasta.negrito(QStringLiteral("A6:C6"));  // a range over a cell never given leaves it out
    pasta.celula(1, 2, QStringLiteral("VALOR"));  // a row's cells in any order of columns
    pasta.celula(1, 1, QStringLiteral("DATA"));
    pasta.celula(2, 1, QDate(2016, 3, 1));
    pasta.celula(2, 2, planilha::Quantia{*Decimal::parse(QStringLiteral("1234.5"))});
    pasta.negrito(2, 2);  // after its value
    pasta.celula(4, 2, planilha::Moeda{*Decimal::parse(QStringLiteral("-7"))});
    EXPECT_THROW(pasta.celula(3, 1, QStringLiteral("tarde")), std::logic_error);
    EXPECT_THROW(pasta.negrito(2, 1), std::logic_error);
    EXPECT_THROW(pasta.negrito(QStringLiteral("A:A")), std::logic_error);
    pasta.negrito(QStringLiteral("A5"));
    pasta.celula(5, 1, QStringLiteral("FIM"));
    pasta.celula(6, 3, QStringLiteral("C"));
    pasta.celula(6, 1, QDate(2016, 3, 2));  // a format of an earlier row, now in bold
    pasta.largura(QStringLiteral("A:B"), 12);  // widths at any time
    pasta.salvarComo(path);
    pasta.fechar();

    const xlsx::Sheet s = xlsx::read(path);
    EXPECT_EQ(s.cells.keys(), (QStringList{"A1", "A2", "A5", "A6", "B1", "B2", "B4", "C6"}));
    EXPECT_TRUE(s.at("A1").bold && s.at("B1").bold && s.at("B2").bold && s.at("A5").bold && s.at("A6").bold && s.at("C6").bold);
    EXPECT_FALSE(s.at("A2").bold || s.at("B4").bold);
    EXPECT_EQ(s.at("A2").format, "dd/mm/yyyy");
    EXPECT_EQ(s.at("A6").format, "dd/mm/yyyy");
    EXPECT_EQ(s.at("B2").format, "#,##0.00");
    EXPECT_DOUBLE_EQ(s.at("B2").number, 1234.5);
    EXPECT_EQ(s.at("B4").format, "\"R$\" #,##0.00;[Red]-\"R$\" #,##0.00");
    EXPECT_EQ(s.at("A5").text, "FIM");
    EXPECT_NEAR(s.widths.value(0), 12.71, 0.01);
    EXPECT_NEAR(s.widths.value(1), 12.71, 0.01);
}

TEST(Planilha, AWorkbookOfManyRowsReachesTheFileWholeAndInOrder)
{
    // More rows than wait their turn for the writer, a width given among them, and a
    // workbook left unsaved beside it, dropped with what it still held.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("longa.xlsx"));
    auto app = planilha::aplicacaoXlsx();
    planilha::Pasta& pasta = app->adicionaPasta();
    planilha::Pasta& largada = app->adicionaPasta();
    const int linhas = 3000;
    for (int l = 1; l <= linhas; ++l) {
        pasta.celula(l, 2, qint64(l));
        pasta.celula(l, 1, QStringLiteral("linha %1").arg(l));
        largada.celula(l, 1, QStringLiteral("nunca gravada"));
        if (l == 1500) pasta.largura(QStringLiteral("A:A"), 20);
    }
    pasta.salvarComo(path);
    pasta.fechar();

    const xlsx::Sheet s = xlsx::read(path);
    EXPECT_EQ(s.cells.size(), 2 * linhas);
    for (int l : {1, 256, 257, 1500, linhas}) {
        EXPECT_EQ(s.at(QStringLiteral("A%1").arg(l)).text, QStringLiteral("linha %1").arg(l));
        EXPECT_DOUBLE_EQ(s.at(QStringLiteral("B%1").arg(l)).number, l);
    }
    EXPECT_NEAR(s.widths.value(0), 20.71, 0.01);
}

TEST(Planilha, TextsOfEveryAlphabetReachTheSheetAsGiven)
{
    // Texts of one, two, three and four bytes a character, an unpaired surrogate (which
    // reaches the file as Qt's own conversion leaves it), the apostrophe that only marks a
    // text, and empty texts; each plain and bold.
    const QString textos[] = {QStringLiteral("EMPENHO 000123"), QStringLiteral("Ação & cia <ltda>"), QStringLiteral("€ 1.234,56 ×"),
                              QStringLiteral("北京 Ωμέγα"), QString::fromUtf8("nota \xF0\x9F\x98\x80 fim"),
                              QStringLiteral("sem par ") + QChar(0xD800) + QStringLiteral(" aqui"), QStringLiteral("'000123"),
                              QStringLiteral("'"), QString(), QStringLiteral(" 01/02/2016")};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("textos.xlsx"));
    auto app = planilha::aplicacaoXlsx();
    planilha::Pasta& pasta = app->adicionaPasta();
    int linha = 0;
    for (const QString& t : textos) {
        ++linha;
        pasta.celula(linha, 1, t);
        pasta.celula(linha, 2, t);
        pasta.negrito(linha, 2);
    }
    pasta.salvarComo(path);
    pasta.fechar();

    const xlsx::Sheet s = xlsx::read(path);
    linha = 0;
    for (const QString& t : textos) {
        ++linha;
        SCOPED_TRACE(linha);
        const QString esperado = QString::fromUtf8((t.startsWith(u'\'') ? t.mid(1) : t).toUtf8());
        EXPECT_EQ(s.cells.value(QStringLiteral("A%1").arg(linha)).text, esperado);
        EXPECT_EQ(s.cells.value(QStringLiteral("B%1").arg(linha)).text, esperado);
        EXPECT_EQ(s.cells.contains(QStringLiteral("A%1").arg(linha)), !esperado.isEmpty()) << "an empty text writes nothing";
        if (!esperado.isEmpty()) EXPECT_TRUE(s.cells.value(QStringLiteral("B%1").arg(linha)).bold);
    }
}

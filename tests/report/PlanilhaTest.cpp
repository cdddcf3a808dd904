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

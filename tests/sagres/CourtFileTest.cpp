// The court file writer: the bytes on disk, the counts, and what stays after a failure.
#include "sagres/CourtFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using sagres::CourtFile;
using sagres::CourtFileError;

namespace {

class CourtFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(CourtFileTest, WritesWindows1252WithCrLfAfterEachRecord)
{
    const QString file = path("ARQ.TXT");
    CourtFile f(file);
    f.write(QStringLiteral("Ação €Ā"));
    f.write(QStringLiteral("000000B000000"));
    f.close();
    EXPECT_EQ(contents(file), QByteArray::fromHex("41E7E36F20803F0D0A") + "000000B000000\r\n");
    EXPECT_EQ(f.lines(), 2);
    EXPECT_EQ(f.bytes(), 9 + 15);
    EXPECT_EQ(QFileInfo(file).size(), f.bytes());
}

TEST_F(CourtFileTest, FileWithoutLineEnds)
{
    const QString file = path("ORCAMENTO.TXT");
    {
        CourtFile f(file, CourtFile::LineEnd::None);
        f.write(QStringLiteral("000000123456201600000"));
        EXPECT_EQ(f.lines(), 1);
        EXPECT_EQ(f.bytes(), 21);
    }
    EXPECT_EQ(contents(file), QByteArray("000000123456201600000"));
}

TEST_F(CourtFileTest, RecordsKeepTheirWidthAndStayOnOneLine)
{
    // A line break inside a field becomes a blank; a character outside the code page's
    // plane (two UTF-16 units, two positions of the field) becomes two "?".
    const QString record = QStringLiteral("A\r\nB") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("C\n");
    EXPECT_EQ(CourtFile::encodeRecord(record), QByteArray("A  B??C "));
    EXPECT_EQ(CourtFile::encodeRecord(record).size(), record.size());
}

TEST_F(CourtFileTest, ReplacesAnExistingFile)
{
    const QString file = path("ARQ.TXT");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(1000, 'x'));
    }
    CourtFile f(file);
    f.write("1");
    f.close();
    EXPECT_EQ(contents(file), QByteArray("1\r\n"));
}

TEST_F(CourtFileTest, WritesAsItGoesAndAFailureLeavesThePrefix)
{
    const QString file = path("GRANDE.TXT");
    const QString record = QString(98, u'9');  // 100 bytes with CR LF
    try {
        CourtFile f(file);
        for (int i = 0; i < 5000; ++i) f.write(record);
        // Blocks reached the disk before the file was closed.
        EXPECT_GT(QFileInfo(file).size(), 0);
        EXPECT_LE(QFileInfo(file).size(), 5000 * 100);
        f.write(QStringLiteral("ÚLTIMO"));
        throw std::runtime_error("a query of the writer failed");
    } catch (const std::runtime_error&) {
    }
    const QByteArray bytes = contents(file);
    ASSERT_EQ(bytes.size(), 5000 * 100 + 8);
    EXPECT_EQ(bytes.left(100), QByteArray(98, '9') + "\r\n");
    EXPECT_EQ(bytes.right(8), QByteArray("\xDALTIMO\r\n"));
}

TEST_F(CourtFileTest, ReportsAFileThatCannotBeCreated)
{
    try {
        CourtFile f(path("NAO_EXISTE/ARQ.TXT"));
        FAIL() << "created a file in a missing folder";
    } catch (const CourtFileError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível criar o arquivo \""))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAO_EXISTE/ARQ.TXT")));
    }
}

TEST_F(CourtFileTest, ReportsAWriteFailure)
{
    if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    CourtFile f("/dev/full");
    try {
        for (int i = 0; i < 100; ++i) f.write(QString(998, u'X'));  // more than one block
        f.close();
        FAIL() << "a full disk went unnoticed";
    } catch (const CourtFileError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro ao gravar o arquivo \"/dev/full\"."))) << e.what();
    }
}

TEST_F(CourtFileTest, RefusesWritesAfterClose)
{
    CourtFile f(path("A.TXT"));
    f.write("1");
    f.close();
    f.close();  // closing twice is harmless
    EXPECT_THROW(f.write("2"), CourtFileError);
    EXPECT_EQ(contents(path("A.TXT")), QByteArray("1\r\n"));
}

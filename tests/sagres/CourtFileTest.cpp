// The court file writer: the bytes on disk, the counts, and what stays after a failure
// (the old file, whole).
#include "sagres/CourtFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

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
    CourtFile f(file, CourtFile::LineEnd::None);
    f.write(QStringLiteral("000000123456201600000"));
    EXPECT_EQ(f.lines(), 1);
    EXPECT_EQ(f.bytes(), 21);
    f.close();
    EXPECT_EQ(contents(file), QByteArray("000000123456201600000"));
}

TEST_F(CourtFileTest, RecordsKeepTheirWidthAndStayOnOneLine)
{
    const struct {
        const char* caso;
        QString record;
        QByteArray bytes;
    } casos[] = {
        // A line break inside a field becomes a blank; a character outside the code page's
        // plane (two UTF-16 units, two positions of the field) becomes two "?".
        {"line breaks, a character of two units", QStringLiteral("A\r\nB") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("C\n"),
         QByteArray("A  B??C ")},
        {"the euro sign and the other characters above U+00FF the code page holds",
         QString::fromUtf8("€ 1,00 \xE2\x80\x9C\xC5\x92\xE2\x80\x9D \xE2\x80\x93 \xE2\x84\xA2"),
         QByteArray("\x80 1,00 \x93\x8C\x94 \x96 \x99")},
        {"Latin-1 letters and signs", QString::fromUtf8("AÇÃO nº ½ ÿ"), QByteArray("A\xC7\xC3O n\xBA \xBD \xFF")},
        {"characters the code page lacks", QString::fromUtf8("ā Ω 中 ‱"), QByteArray("? ? ? ?")},
        {"an undefined byte's control character stays", QString(QChar(0x81)) + QChar(0x9D), QByteArray("\x81\x9D")},
        {"a lone half of a pair", QString(QChar(0xD800)) + u'A', QByteArray("?A")},
        {"empty", QString(), QByteArray()},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CourtFile::encodeRecord(c.record), c.bytes) << c.caso;
        EXPECT_EQ(CourtFile::encodeRecord(c.record).size(), c.record.size()) << c.caso;
    }

    // The same bytes in the file, each record followed by its line end.
    const QString file = path("REGISTROS.TXT");
    CourtFile f(file);
    QByteArray esperado;
    for (const auto& c : casos) {
        f.write(c.record);
        esperado += c.bytes + "\r\n";
    }
    EXPECT_EQ(f.bytes(), esperado.size());
    f.close();
    EXPECT_EQ(contents(file), esperado);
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

TEST_F(CourtFileTest, WrittenAsItGoesButShownOnlyWhenWhole)
{
    // An old file of the name, and a writer that fails after many records: the records
    // reached the disk in blocks, under a hidden name; the old file keeps its bytes and
    // nothing else is left in the folder.
    const QString file = path("GRANDE.TXT");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("ANTERIOR\r\n");
    }
    const QString record = QString(98, u'9');  // 100 bytes with CR LF
    try {
        CourtFile f(file);
        for (int i = 0; i < 5000; ++i) f.write(record);
        EXPECT_GT(QFileInfo(f.temporaryPath()).size(), 0);
        EXPECT_TRUE(QFileInfo(f.temporaryPath()).fileName().startsWith(QStringLiteral(".GRANDE.TXT.")));
        EXPECT_EQ(contents(file), QByteArray("ANTERIOR\r\n"));
        throw std::runtime_error("a query of the writer failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(contents(file), QByteArray("ANTERIOR\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"GRANDE.TXT"});

    // Finished: whole at the hidden name, still the old bytes under the final one; closed:
    // the new file.
    CourtFile f(file);
    for (int i = 0; i < 5000; ++i) f.write(record);
    f.write(QStringLiteral("ÚLTIMO"));
    f.finish();
    EXPECT_EQ(QFileInfo(f.temporaryPath()).size(), 5000 * 100 + 8);
    EXPECT_EQ(contents(file), QByteArray("ANTERIOR\r\n"));
    EXPECT_THROW(f.write("1"), CourtFileError);
    f.close();
    const QByteArray bytes = contents(file);
    ASSERT_EQ(bytes.size(), 5000 * 100 + 8);
    EXPECT_EQ(bytes.left(100), QByteArray(98, '9') + "\r\n");
    EXPECT_EQ(bytes.right(8), QByteArray("\xDALTIMO\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"GRANDE.TXT"});
}

TEST_F(CourtFileTest, ReportsAFileThatCannotBeCreated)
{
    try {
        CourtFile f(path("NAO_EXISTE/ARQ.TXT"));
        FAIL() << "created a file in a missing folder";
    } catch (const CourtFileError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo \""))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAO_EXISTE/ARQ.TXT")));
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("A pasta não existe."))) << e.what();
    }
}

TEST_F(CourtFileTest, AFullDiskKeepsTheOldFile)
{
    // The disk fills while the blocks go out, or only when the file is synced at the end.
    for (const wholefile::Stage etapa : {wholefile::Stage::Write, wholefile::Stage::Sync}) {
        const QString file = path("ARQ.TXT");
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("ANTERIOR");
        }
        const wholefile::Fault anterior = wholefile::setFault([etapa](wholefile::Stage s, const QString&) {
            return s == etapa ? ENOSPC : 0;
        });
        try {
            CourtFile f(file);
            for (int i = 0; i < 100; ++i) f.write(QString(998, u'X'));  // more than one block
            f.close();
            ADD_FAILURE() << "a full disk went unnoticed";
        } catch (const CourtFileError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Não foi possível gravar o arquivo \"%1\".\nNão há espaço livre no disco.\n"
                                                  "O arquivo que havia com esse nome foi mantido.")
                                       .arg(file));
        }
        wholefile::setFault(anterior);
        EXPECT_EQ(contents(file), QByteArray("ANTERIOR"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ARQ.TXT"});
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

// The INI class: Windows profile reading, and writes that change only their own line.
#include "platform/ini/IniFile.h"
#include "tests/config/ConfigFixture.h"
#include "tests/support/TestInstall.h"

#include <unistd.h>

namespace {

// Exercises IniFile against files written byte for byte into the temporary folder. Reads are
// checked against the Windows profile rules that the case names spell out: section and key
// matching, blanks, quotes and encodings. Writes go through the static write, or through setValue
// followed by save, and are checked by comparing the whole file afterwards. Each table-driven test
// rewrites the same teste.ini for every case, so each case depends only on its own bytes. The
// remaining tests cover what a write must leave alone: the bytes of other lines, the file after a
// refused value, and the old file when saving or reading fails.
class IniFileTest : public ConfigFixture {
protected:
    // Every IniFileTest case uses this single file in the temporary root, separate from the
    // fixture's INI in the program folder.
    QString path() const { return root() + QStringLiteral("/teste.ini"); }
    // The bytes are written with no encoding or line-end conversion, so each case controls the
    // byte order mark, CR LF or LF, and single-byte characters exactly.
    void writeBytes(const QByteArray& bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

// One read case: the raw bytes of the file, the section and key asked for, and the expected
// string, where def means the lookup must fall back to the default.
struct ReadCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    QString expected;
};

TEST_F(IniFileTest, ReadsTheWayWindowsProfilesDo)
{
    // No case stores this default, so any case that expects def proves the key was not found, as
    // distinct from an empty value.
    const QString def = QStringLiteral("<padrão>");
    // Section and key names match without regard to case, yet the first section or key of a name
    // wins: in 'first section of a name', [s] is a second S section, so its K is never seen.
    const ReadCase cases[] = {
        {"key without regard to case", "[QORN]\r\nANO=2016\r\n", "qorn", "Ano", "2016"},
        {"backslashes kept", "[QORN]\r\nCaminho_Base_Dados=C:\\QORN_8\\\r\n", "QORN", "caminho_base_dados", "C:\\QORN_8\\"},
        {"blanks around key and value dropped", "[ QORN ]\r\n  Ano  =  2016 \t\r\n", "QORN", "ano", "2016"},
        {"blanks inside the value kept", "[S]\r\nK= a  b \r\n", "S", "K", "a  b"},
        {"one pair of quotes dropped", "[S]\r\nK=\"C:\\Arquivos de Programas\\\"\r\n", "S", "K", "C:\\Arquivos de Programas\\"},
        {"unpaired quote kept", "[S]\r\nK=\"abc\r\n", "S", "K", "\"abc"},
        {"Windows-1252 value", "[S]\r\nK=Jo\xE3o \x93" "aspas\x94 \x80\r\n", "S", "K", QStringLiteral("João “aspas” €")},
        {"'=' inside the value", "[S]\r\nK=a=b\r\n", "S", "K", "a=b"},
        {"comment is no key", "[S]\r\n;K=velho\r\nK=novo\r\n", "S", "K", "novo"},
        {"first key of a name", "[S]\r\nK=1\r\nk=2\r\n", "S", "K", "1"},
        {"first section of a name", "[S]\r\nX=1\r\n[s]\r\nK=2\r\n", "S", "K", def},
        {"key of another section", "[A]\r\nK=1\r\n[B]\r\n", "B", "K", def},
        {"empty value is not the default", "[S]\r\nK=\r\n", "S", "K", ""},
        {"missing section", "[S]\r\nK=1\r\n", "T", "K", def},
        {"line feeds only", "[S]\nK=1\nJ=2\n", "S", "J", "2"},
        {"no line end at the end", "[S]\r\nK=fim", "S", "K", "fim"},
        {"UTF-8 file with byte order mark", "\xEF\xBB\xBF[S]\r\nK=Jo\xC3\xA3o\r\n", "S", "K", QStringLiteral("João")},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(c.file);
        const IniFile ini(path());
        // exists is true in every case because the file was just written, including the cases with
        // an empty value or a missing section.
        EXPECT_TRUE(ini.exists());
        // Section and key come from Latin-1 literals, so only the file bytes exercise the
        // encodings.
        EXPECT_EQ(ini.value(QString::fromLatin1(c.section), QString::fromLatin1(c.key), def), c.expected);
    }
}

TEST_F(IniFileTest, MissingFileReadsAsDefaultsAndWritingCreatesIt)
{
    // A missing file is not an error on read: exists is false, value returns the given default,
    // and no section is present.
    const IniFile ini(path());
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.value("QORN", "Ano", "2000"), "2000");
    EXPECT_FALSE(ini.hasSection("QORN"));

    // The static write creates the file holding only the section header and the key, each line
    // ending in CR LF.
    IniFile::write(path(), "MIROV_2014", "BLOCO_NOTAS", "C:\\Windows\\notepad.exe");
    EXPECT_EQ(readBytes(path()), QByteArray("[MIROV_2014]\r\nBLOCO_NOTAS=C:\\Windows\\notepad.exe\r\n"));
}

TEST_F(IniFileTest, WritingOneKeyOfACommentedFileChangesOnlyItsLine)
{
    // The commented fixture and the expected file are compared whole, so comments, blank lines and
    // spacing elsewhere must come through unchanged.
    ASSERT_TRUE(QFile::copy(TestInstall::testsPath("fixtures/config/qorn-comentado.ini"), path()));
    // Names as another program might spell them: the key keeps its spelling in the file.
    IniFile::write(path(), "mirov_2014", "bloco_notas", "C:\\Arquivos de Programas\\Notepad++\\notepad++.exe");
    EXPECT_EQ(readBytes(path()), readBytes(TestInstall::testsPath("expected/config/qorn-bloco-notas.ini")));

    const IniFile ini(path());
    EXPECT_EQ(ini.value("MIROV_2014", "BLOCO_NOTAS"), "C:\\Arquivos de Programas\\Notepad++\\notepad++.exe");
    EXPECT_EQ(ini.value("QORN", "Caminho_Base_Dados"), "C:\\QORN_8\\");
    EXPECT_EQ(ini.value("OUTRA", "Chave"), QStringLiteral("Valor com acentuação: ção “aspas”"));
    // sections and keys return the file's order and spelling; mirov_2014's keys come back as
    // BLOCO_NOTAS, as the file spells it, not as write was given it.
    EXPECT_EQ(ini.sections(), QStringList({"QORN", "MIROV_2014", "OUTRA"}));
    EXPECT_EQ(ini.keys("mirov_2014"), QStringList({"BLOCO_NOTAS", "CAMINHO"}));
}

// One write case: the file before, the section, key and value written, and the exact bytes
// expected afterwards.
struct WriteCase {
    const char* name;
    QByteArray before;
    const char* section;
    const char* key;
    const char* value;
    QByteArray after;
};

TEST_F(IniFileTest, NewKeysAndSectionsGoWhereWindowsPutsThem)
{
    // A new key goes after the section's last key line, ahead of any trailing blank line and the
    // comment that introduces the next section. A new section is appended after one blank line,
    // which is added only when the file does not already end blank. New lines reuse the file's
    // line end, and a character that Windows-1252 cannot hold becomes '?' unless the file starts
    // with the UTF-8 byte order mark.
    const WriteCase cases[] = {
        {"new key after the section's last entry, before its blank line and the next comment",
         "[A]\r\nx=1\r\n\r\n; sobre B\r\n[B]\r\ny=2\r\n", "a", "Novo", "v",
         "[A]\r\nx=1\r\nNovo=v\r\n\r\n; sobre B\r\n[B]\r\ny=2\r\n"},
        {"new key in an empty section", "[A]\r\n[B]\r\n", "A", "K", "v", "[A]\r\nK=v\r\n[B]\r\n"},
        {"new key at the end of the last section without a final line end", "[A]\r\nx=1", "A", "K", "v",
         "[A]\r\nx=1\r\nK=v\r\n"},
        {"new section at the end, after a blank line", "[A]\r\nx=1\r\n", "B", "K", "v", "[A]\r\nx=1\r\n\r\n[B]\r\nK=v\r\n"},
        {"new section after a file that already ends blank", "[A]\r\nx=1\r\n\r\n", "B", "K", "v",
         "[A]\r\nx=1\r\n\r\n[B]\r\nK=v\r\n"},
        {"a file of line feeds gets line feeds", "[A]\nx=1\n", "A", "x", "2", "[A]\nx=2\n"},
        {"new line of a line-feed file", "[A]\nx=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        {"only the first of two keys of a name", "[A]\r\nK=1\r\nK=2\r\n", "A", "K", "3", "[A]\r\nK=3\r\nK=2\r\n"},
        {"only the first of two sections of a name", "[A]\r\n[B]\r\n[A]\r\nK=1\r\n", "A", "K", "2",
         "[A]\r\nK=2\r\n[B]\r\n[A]\r\nK=1\r\n"},
        {"a value written with Windows-1252", "[A]\r\nK=\r\n", "A", "K", "Ação ₢", "[A]\r\nK=A\xE7\xE3o ?\r\n"},
        {"UTF-8 file stays UTF-8", "\xEF\xBB\xBF[A]\r\nK=\r\n", "A", "K", "Ação", "\xEF\xBB\xBF[A]\r\nK=A\xC3\xA7\xC3\xA3o\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(c.before);
        // The value is decoded from a UTF-8 literal, so it reaches write as Unicode, and the
        // file's own encoding decides which bytes are stored.
        IniFile::write(path(), QString::fromLatin1(c.section), QString::fromLatin1(c.key), QString::fromUtf8(c.value));
        EXPECT_EQ(readBytes(path()), c.after);
    }
}

TEST_F(IniFileTest, EveryByteOfTheOtherLinesSurvivesAWrite)
{
    // A comment line holding every byte from 0x20 to 0xFF except 0x7F, followed by the same bytes
    // as L's value, catches any re-encoding of lines the write does not touch.
    QByteArray other = "; ";
    for (int b = 0x20; b <= 0xFF; ++b)
        if (b != 0x7F) other.append(static_cast<char>(b));
    const QByteArray before = other + "\r\n[A]\r\nK=1\r\nL=" + other.mid(2) + "\r\n";
    writeBytes(before);
    IniFile::write(path(), "A", "K", "2");
    QByteArray expected = before;
    // Only K=1 may change: the expected file is the original with that one substring replaced.
    expected.replace("K=1", "K=2");
    EXPECT_EQ(readBytes(path()), expected);
}

TEST_F(IniFileTest, RefusedWritesLeaveTheFileAsItWas)
{
    const QByteArray before = "[A]\r\nK=1\r\n";
    writeBytes(before);
    IniFile ini(path());
    // setValue throws IniError for a value with a line break, a section name containing ']' and a
    // key containing '='. The save that follows writes back the original bytes, showing that the
    // refused calls changed nothing.
    EXPECT_THROW(ini.setValue("A", "K", "linha 1\r\nL=injetada"), IniError);
    EXPECT_THROW(ini.setValue("A]", "K", "v"), IniError);
    EXPECT_THROW(ini.setValue("A", "K=J", "v"), IniError);
    ini.save();
    EXPECT_EQ(readBytes(path()), before);
}

TEST_F(IniFileTest, AFailedSaveKeepsTheOldFileWhole)
{
    // Root can still write into the folder despite its permissions, so the save would succeed and
    // the test would prove nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const QString dir = root() + QStringLiteral("/somente-leitura");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = dir + QStringLiteral("/MIROVPARAM.ini");
    writeFile(file, {"[MIROV_2014]", "CAMINHO=/saida/"});
    const QByteArray before = readBytes(file);
    // The folder loses write permission but keeps read and search, so the existing file stays
    // readable while nothing can be created or replaced in that folder.
    QFile(dir).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    try {
        IniFile::write(file, "MIROV_2014", "CAMINHO", "/outra/");
        ADD_FAILURE() << "a write into a read-only folder succeeded";
    } catch (const IniError& e) {
        // The IniError message must name the file path, so the failure says which settings file
        // could not be saved.
        EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
    }
    // Write permission is restored before the checks so that the temporary folder can be removed
    // afterwards.
    QFile(dir).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList({"MIROVPARAM.ini"}));  // no temporary file left
}

TEST_F(IniFileTest, AnUnreadableFileIsAnErrorNotAnEmptyFile)
{
    if (geteuid() == 0) GTEST_SKIP() << "root reads unreadable files";
    writeFile(path(), {"[A]", "K=1"});
    // With write-only permission the read fails, and write must treat that as an error rather than
    // as an empty file; otherwise the file would be replaced by one holding only the new key.
    QFile(path()).setPermissions(QFile::WriteOwner);
    EXPECT_THROW(IniFile::write(path(), "A", "J", "2"), IniError);
    QFile(path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Read permission comes back first, both for this check and so that the folder can be removed.
    EXPECT_EQ(readBytes(path()), QByteArray("[A]\r\nK=1\r\n"));
}

}  // namespace

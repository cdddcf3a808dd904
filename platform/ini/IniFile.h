#pragma once
// INI files shared with the accounting system (QORN.INI, MIROVPARAM.ini, COP4320.ini), read
// and written the way Windows profile functions do:
//
//   - section and key names are matched without regard to case; the first section of a name
//     and the first key of a name in it count;
//   - a value is the text after the first "=", without the blanks around it and without one
//     pair of enclosing quotes ('...' or "..."); everything else is kept as written,
//     backslashes included ("C:\QORN_8\" stays "C:\QORN_8\");
//   - lines starting with ";" are comments;
//   - the file is Windows-1252 (a file starting with a UTF-8 byte order mark is read and written
//     back as UTF-8);
//   - a write changes only its own line: comments, order, blank lines, line ends and the other
//     lines keep their bytes. A new key goes after the last entry of its section, a new section
//     at the end of the file.
//
//   IniFile ini(path);                              // a missing file reads as empty
//   QString ano = ini.value("QORN", "Ano");
//   IniFile::write(path, "MIROV_2014", "BLOCO_NOTAS", editor);   // read, change, save
//
// Saving writes the whole file or nothing (wholefile::write): a failure keeps the old file
// and says why.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>

// A file that exists but cannot be read, or that cannot be written. The message is in
// Portuguese and names the file.
class IniError : public std::exception {
public:
    explicit IniError(QString message);
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

class IniFile {
public:
    // Reads the file. A missing file reads as empty (every value is its default); a file that
    // exists but cannot be read throws IniError, so it can never be overwritten with nothing.
    explicit IniFile(const QString& path);

    const QString& path() const { return m_path; }
    // Whether the file was there when it was read.
    bool exists() const { return m_exists; }

    bool hasSection(const QString& section) const;
    bool contains(const QString& section, const QString& key) const;
    // The value of a key, or the default when the section or key is absent. A key present with
    // nothing after "=" gives the empty text, not the default.
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // Section names in file order, as written.
    QStringList sections() const;
    // Key names of a section in file order, as written.
    QStringList keys(const QString& section) const;

    // Changes one key in memory (save() writes it). Names and values cannot hold line breaks;
    // section names cannot hold "]" and key names cannot hold "=" or start with ";" or "[".
    void setValue(const QString& section, const QString& key, const QString& value);

    // The file's bytes as they would be saved.
    QByteArray toBytes() const;
    // Writes the file whole (wholefile::write). Throws IniError.
    void save() const;

    // Reads the file, sets one key and saves it: the profile write of Windows.
    static void write(const QString& path, const QString& section, const QString& key, const QString& value);

private:
    struct Line {
        QString text;    // without its line end
        QByteArray eol;  // "\r\n", "\n" or empty (last line without one)
    };
    void parse(const QByteArray& bytes);
    qsizetype findSection(const QString& section) const;  // line of its header, -1 when absent
    qsizetype findKey(qsizetype sectionLine, const QString& key) const;  // line of the key, -1
    qsizetype sectionEnd(qsizetype sectionLine) const;  // first line after the section
    static bool isHeader(const QString& text, QString* name = nullptr);
    static bool isEntry(const QString& text, QString* key = nullptr, QString* value = nullptr);
    void insertLine(qsizetype at, const QString& text);
    QByteArray newLineEnd() const;

    QString m_path;
    bool m_exists = false;
    bool m_utf8 = false;  // the file starts with a UTF-8 byte order mark
    QList<Line> m_lines;
};

/*
 * Holds an INI file as a list of lines, each keeping its decoded text and its exact line-end
 * bytes, so toBytes gives back unchanged every line that setValue did not touch. The constructor
 * reads the bytes and parse splits them into lines. Each query scans the lines afresh through
 * findSection, sectionEnd and findKey, with isHeader and isEntry deciding what each line is.
 * setValue edits or inserts lines in memory only, and save writes the result of toBytes through
 * wholefile::write.
 */
#include "platform/ini/IniFile.h"

#include "platform/file/WholeFile.h"
#include "platform/text/Cp1252.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A file is handled as UTF-8 only when it starts with these bytes; parse strips them and toBytes
// puts them back.
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

bool hasLineBreak(const QString& s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

// m_what is built from m_message after the move, which works only because m_message is declared
// first; what() points into m_what, so it stays valid as long as the error lives.
IniError::IniError(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}

IniFile::IniFile(const QString& path) : m_path(path)
{
    QFile f(path);
    // A missing file is not an error: it leaves no lines and m_exists false, so every query gives
    // its default.
    if (!f.exists()) return;
    if (!f.open(QIODevice::ReadOnly))
        throw IniError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    // A read that fails partway also throws, so a partial file is never held and later saved over
    // the whole one.
    if (f.error() != QFileDevice::NoError)
        throw IniError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, f.errorString()));
    m_exists = true;
    parse(bytes);
}

void IniFile::parse(const QByteArray& all)
{
    QByteArray bytes = all;
    if (bytes.startsWith(kUtf8Bom)) {
        m_utf8 = true;
        bytes.remove(0, kUtf8Bom.size());
    }
    // Each line keeps its own end: "a\r\nb\n" gives {"a", "\r\n"} and {"b", "\n"}, and the loop
    // stops at the last byte, so no empty line is added after a final break; a last line without a
    // break gets an empty eol, and an empty file gives no lines.
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', start);
        Line line;
        qsizetype end = nl < 0 ? bytes.size() : nl;
        qsizetype textEnd = end;
        if (nl >= 0) {
            // Only a CR right before the LF belongs to the line end; a lone CR anywhere else stays
            // in the text.
            if (end > start && bytes.at(end - 1) == '\r') --textEnd;
            line.eol = bytes.mid(textEnd, nl + 1 - textEnd);
        }
        const QByteArray raw = bytes.mid(start, textEnd - start);
        line.text = m_utf8 ? QString::fromUtf8(raw) : cp1252::decode(raw);
        m_lines.append(line);
        start = nl < 0 ? bytes.size() : nl + 1;
    }
}

bool IniFile::isHeader(const QString& text, QString* name)
{
    // The name is what lies between '[' and the first ']', trimmed, and anything after ']' is
    // ignored: "[ QORN ] ;x" gives "QORN".
    const QString t = text.trimmed();
    if (!t.startsWith(u'[')) return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0) return false;
    if (name) *name = t.mid(1, close - 1).trimmed();
    return true;
}

bool IniFile::isEntry(const QString& text, QString* key, QString* value)
{
    const QString t = text.trimmed();
    // A header is never an entry even when it holds '=', so "[a]=b" opens a section.
    if (t.isEmpty() || t.startsWith(u';') || isHeader(t)) return false;
    const qsizetype eq = t.indexOf(u'=');
    // eq of 0 means a line such as "=x", which has no key.
    if (eq <= 0) return false;
    const QString k = t.left(eq).trimmed();
    if (k.isEmpty()) return false;
    if (key) *key = k;
    if (value) {
        QString v = t.mid(eq + 1).trimmed();
        // One pair of matching quotes is removed: 'abc' gives abc, while 'abc" keeps both quotes
        // because its ends differ.
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
}

qsizetype IniFile::findSection(const QString& section) const
{
    QString name;
    // The first header of the name wins, so value, contains and setValue never reach a later
    // section of the same name.
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (isHeader(m_lines.at(i).text, &name) && sameName(name, section)) return i;
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype sectionLine) const
{
    // A section runs up to the next header of any name, or to the end of the file; lines before
    // the first header belong to no section.
    qsizetype i = sectionLine + 1;
    while (i < m_lines.size() && !isHeader(m_lines.at(i).text)) ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype sectionLine, const QString& key) const
{
    const qsizetype end = sectionEnd(sectionLine);
    QString k;
    // Only the first entry of the key inside its section counts, matched without regard to case.
    for (qsizetype i = sectionLine + 1; i < end; ++i)
        if (isEntry(m_lines.at(i).text, &k) && sameName(k, key)) return i;
    return -1;
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(section) >= 0;
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    const qsizetype s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const qsizetype s = findSection(section);
    if (s < 0) return defaultValue;
    const qsizetype k = findKey(s, key);
    if (k < 0) return defaultValue;
    QString v;
    // Both lookups passed, so this line is an entry and isEntry fills v; a key with nothing after
    // '=' gives the empty text, not the default.
    isEntry(m_lines.at(k).text, nullptr, &v);
    return v;
}

QStringList IniFile::sections() const
{
    QStringList out;
    QString name;
    for (const Line& l : m_lines)
        if (isHeader(l.text, &name)) out << name;
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    const qsizetype s = findSection(section);
    if (s < 0) return out;
    const qsizetype end = sectionEnd(s);
    QString k;
    for (qsizetype i = s + 1; i < end; ++i)
        if (isEntry(m_lines.at(i).text, &k)) out << k;
    return out;
}

QByteArray IniFile::newLineEnd() const
{
    // New lines copy the first line end found in the file, so a file of LF lines gets LF; a file
    // with no line end at all, or an empty one, gets CRLF.
    for (const Line& l : m_lines)
        if (!l.eol.isEmpty()) return l.eol;
    return QByteArrayLiteral("\r\n");
}

void IniFile::insertLine(qsizetype at, const QString& text)
{
    const QByteArray eol = newLineEnd();
    // Appending after a last line that had no line end first gives that line one; otherwise "k=1"
    // and the new line would be joined into a single line.
    if (at == m_lines.size() && !m_lines.isEmpty() && m_lines.last().eol.isEmpty()) m_lines.last().eol = eol;
    m_lines.insert(at, Line{text, eol});
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString sec = section.trimmed();
    const QString k = key.trimmed();
    // The trimmed names are the ones checked and written, but the messages show the names as the
    // caller gave them.
    if (sec.isEmpty() || hasLineBreak(sec) || sec.contains(u']'))
        throw IniError(QStringLiteral("Nome de seção inválido para o arquivo %1: \"%2\"").arg(m_path, section));
    if (k.isEmpty() || hasLineBreak(k) || k.contains(u'=') || k.startsWith(u';') || k.startsWith(u'['))
        throw IniError(QStringLiteral("Nome de chave inválido para o arquivo %1: \"%2\"").arg(m_path, key));
    if (hasLineBreak(value))
        throw IniError(QStringLiteral("O valor de %1 no arquivo %2 não pode ter quebra de linha.").arg(k, m_path));

    const qsizetype s = findSection(sec);
    if (s < 0) {
        // A new section is set off by one blank line, unless the file is empty or already ends in
        // a blank line.
        if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty()) insertLine(m_lines.size(), QString());
        insertLine(m_lines.size(), u'[' + sec + u']');
        insertLine(m_lines.size(), k + u'=' + value);
        return;
    }
    const qsizetype line = findKey(s, k);
    if (line >= 0) {
        // Keep the key as written and the blanks after "=": only the value changes.
        QString& text = m_lines[line].text;
        // The key's case and the spacing around "=" stay as written: "Ano =  2013" set to 2014
        // gives "Ano =  2014".
        qsizetype pos = text.indexOf(u'=') + 1;
        while (pos < text.size() && (text.at(pos) == u' ' || text.at(pos) == u'\t')) ++pos;
        text = text.left(pos) + value;
        return;
    }
    // After the section's last line that is neither blank nor a comment.
    qsizetype at = s + 1;
    const qsizetype end = sectionEnd(s);
    // Example: header at 0, "a=1" at 1, a blank at 2, ";c" at 3 and the next header at 4 give at =
    // 2, so the key goes right after a=1; a section holding only blanks and comments gets it right
    // after its header.
    for (qsizetype i = s + 1; i < end; ++i) {
        const QString t = m_lines.at(i).text.trimmed();
        if (!t.isEmpty() && !t.startsWith(u';')) at = i + 1;
    }
    insertLine(at, k + u'=' + value);
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    // The mark goes back only when the file had it, and each line is encoded as it was read, then
    // followed by its own line end.
    if (m_utf8) out += kUtf8Bom;
    for (const Line& l : m_lines) {
        out += m_utf8 ? l.text.toUtf8() : cp1252::encode(l.text);
        out += l.eol;
    }
    return out;
}

void IniFile::save() const
{
    try {
        // Any wholefile::Error becomes an IniError with the same message, so callers catch a
        // single type.
        wholefile::write(m_path, toBytes());
    } catch (const wholefile::Error& e) {
        throw IniError(e.message());
    }
}

void IniFile::write(const QString& path, const QString& section, const QString& key, const QString& value)
{
    // Reading first keeps the rest of the file; a file that exists but cannot be read throws here,
    // before anything is written.
    IniFile ini(path);
    ini.setValue(section, key, value);
    ini.save();
}

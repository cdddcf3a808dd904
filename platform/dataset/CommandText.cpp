/*
 * Rewrites a command text so that each parameter becomes a "?", and records the parameters in
 * order. Text inside quotes and comments is copied unchanged. A "?" gets an empty name, and
 * ":NAME" gets its name upper-cased. A separate regular expression finds the first table named
 * after FROM.
 */
#include "platform/dataset/CommandText.h"

#include "platform/db/SqlText.h"

#include <QRegularExpression>

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

}  // namespace

CommandText parseCommandText(const QString& text)
{
    CommandText out;
    out.sql.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\'' || c == u'"') {
            // quotedEnd gives the index of the closing quote, so the quoted text is copied with
            // its quotes and the scan resumes after it.
            const qsizetype j = fb::quotedEnd(text, i);
            out.sql += text.mid(i, j - i + 1);
            i = j;
        } else if (const qsizetype fim = fb::commentEnd(text, i); fim >= 0) {
            out.sql += text.mid(i, fim - i);
            // commentEnd gives the index just past the comment, or a negative value when none
            // starts here; i is set one short because the loop increments it.
            i = fim - 1;
        } else if (c == u'?') {
            out.sql += u'?';
            out.params.append(QString());
        } else if (c == u':' && i + 1 < n && isNameStart(text.at(i + 1)) && !(i > 0 && text.at(i - 1) == u':')) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(text.at(j))) ++j;
            out.params.append(text.mid(i + 1, j - i - 1).toUpper());
            out.sql += u'?';
            i = j - 1;
        } else {
            out.sql += c;
        }
    }
    return out;
}

QString tableOfCommandText(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("\\bFROM\\s+(\"[^\"]+\"|[A-Za-z_][A-Za-z0-9_$]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return {};
    QString t = m.captured(1);
    // A quoted table name loses its quotes but keeps its case; an unquoted one is upper-cased, so
    // "from clientes" gives "CLIENTES".
    if (t.startsWith(u'"')) return t.mid(1, t.size() - 2);
    return t.toUpper();
}

/*
 * Finds where a quoted string or comment ends, so that a scan of SQL can jump over it, and builds
 * the row-counting query for a SELECT. The functions share no state.
 */
#include "platform/db/SqlText.h"

namespace fb {

qsizetype quotedEnd(const QString& sql, qsizetype i)
{
    const QChar quote = sql.at(i);
    const qsizetype n = sql.size();
    qsizetype j = i + 1;
    while (j < n) {
        if (sql.at(j) == quote) {
            // A doubled quote stays inside the text. In 'a''b' the scan jumps from index 2 to 4
            // and stops at the closing quote, index 5.
            if (j + 1 < n && sql.at(j + 1) == quote) {
                j += 2;
                continue;
            }
            break;
        }
        ++j;
    }
    return j;
}

qsizetype commentEnd(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    if (i + 1 >= n) return -1;
    if (sql.at(i) == u'-' && sql.at(i + 1) == u'-') {
        const qsizetype end = sql.indexOf(u'\n', i);
        return end < 0 ? n : end;
    }
    if (sql.at(i) == u'/' && sql.at(i + 1) == u'*') {
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return -1;
}

QString countOf(const QString& select)
{
    // The last ORDER BY is the statement's own unless a parenthesis it stands in closes after it.
    const qsizetype ordem = select.lastIndexOf(QStringLiteral(" ORDER BY "));
    qsizetype nivel = 0;
    // A ')' with no matching '(' after the ORDER BY drops the level to -1. That clause then sits
    // inside a derived table, so the select is kept whole.
    for (qsizetype i = ordem < 0 ? select.size() : ordem; i < select.size() && nivel >= 0; ++i)
        nivel += select.at(i) == u'(' ? 1 : select.at(i) == u')' ? -1 : 0;
    const QString semOrdem = ordem < 0 || nivel < 0 ? select : select.left(ordem);
    return QStringLiteral("SELECT COUNT(*) FROM (") + semOrdem + u')';
}

}  // namespace fb

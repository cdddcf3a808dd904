#include "platform/db/SqlText.h"

namespace fb {

qsizetype quotedEnd(const QString& sql, qsizetype i)
{
    const QChar quote = sql.at(i);
    const qsizetype n = sql.size();
    qsizetype j = i + 1;
    while (j < n) {
        if (sql.at(j) == quote) {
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
    const QString semOrdem = select.left(select.lastIndexOf(QStringLiteral(" ORDER BY ")));
    return QStringLiteral("SELECT COUNT(*) FROM (") + semOrdem + u')';
}

}  // namespace fb

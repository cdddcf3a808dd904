/*
 * Splits an SQL script into statements and runs them. splitScript walks the text character by
 * character: it copies quoted text whole, turns a block comment into a space, and splits at the
 * current terminator, which SET TERM changes. runScript skips SET, CONNECT and CREATE DATABASE. It
 * runs each DDL statement in a committed transaction of its own, and gathers the other statements
 * in one transaction that is committed at COMMIT or at the end.
 */
#include "platform/db/SqlScript.h"

#include "platform/db/SqlText.h"

#include <QRegularExpression>

namespace fb {

namespace {

// Matches whole words only: "SET TERM" starts with SET, but "SETTINGS" does not.
bool startsWithWord(const QString& s, const char* word)
{
    return s.startsWith(QLatin1String(word), Qt::CaseInsensitive) &&
           (s.size() == qsizetype(strlen(word)) || !s.at(qsizetype(strlen(word))).isLetterOrNumber());
}

bool isDdl(const QString& s)
{
    static const char* kDdl[] = {"CREATE", "ALTER", "DROP", "RECREATE", "DECLARE", "GRANT", "REVOKE", "COMMENT"};
    for (const char* w : kDdl)
        if (startsWithWord(s, w)) return true;
    return false;
}

}  // namespace

QStringList splitScript(const QString& script)
{
    QStringList out;
    QString term = QStringLiteral(";");
    QString cur;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto flush = [&](const QString& text) {
        const QString s = text.trimmed();
        if (s.isEmpty()) return;
        // SET TERM changes the terminator and is not a statement.
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const auto m = setTerm.match(s);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out.append(s);
    };
    while (i < n) {
        const QChar c = script.at(i);
        if (const qsizetype fim = commentEnd(script, i); fim >= 0) {
            // A block comment may stand between two words.
            if (c == u'/') cur.append(u' ');
            i = fim;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            const qsizetype fim = quotedEnd(script, i);
            cur.append(script.mid(i, fim - i + 1));
            i = fim + 1;
            continue;
        }
        // Tested after quotes and comments, so a terminator inside a string or comment never
        // splits. Example: "SET TERM ^ ;" ends at ";" and sets term to "^", so the semicolons
        // inside a procedure body then stay in cur.
        if (script.mid(i, term.size()) == term) {
            flush(cur);
            cur.clear();
            i += term.size();
            continue;
        }
        cur.append(c);
        ++i;
    }
    flush(cur);
    return out;
}

void runScript(Database& db, const QString& script)
{
    Transaction data;
    for (const QString& stmt : splitScript(script)) {
        if (startsWithWord(stmt, "SET") || startsWithWord(stmt, "CONNECT") ||
            (startsWithWord(stmt, "CREATE") && stmt.mid(6).trimmed().startsWith(QLatin1String("DATABASE"), Qt::CaseInsensitive)))
            continue;
        if (startsWithWord(stmt, "COMMIT")) {
            if (data.isActive()) data.commit();
            continue;
        }
        try {
            // Pending data statements are committed before the DDL, so they take effect in script
            // order.
            if (isDdl(stmt)) {
                if (data.isActive()) data.commit();
                Transaction t = db.startTransaction();
                t.execute(stmt);
                t.commit();
            } else {
                if (!data.isActive()) data = db.startTransaction();
                data.execute(stmt);
            }
        } catch (const Error& e) {
            // The failing statement is appended to the server's message and the status codes are
            // kept.
            throw Error(e.code(), e.message() + QStringLiteral("\nInstrução: ") + stmt, e.codes(), e.sqlCode());
        }
    }
    if (data.isActive()) data.commit();
}

}  // namespace fb

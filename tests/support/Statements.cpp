/*
 * Splits the SQL fixture files into named statements and finds one statement by name across all of
 * them. readStatements walks the text line by line, gathers lines under the latest "-- name" line,
 * and hands each finished block to fb::splitScript. programStatement rereads every file on each
 * call, in the file-name order that statementFiles gives, and returns the first statement whose
 * name matches.
 */
#include "tests/support/Statements.h"

#include "platform/db/SqlScript.h"
#include "tests/support/TestInstall.h"

#include <QDir>
#include <QRegularExpression>

#include <stdexcept>

QList<NamedStatement> readStatements(const QString& text, QStringList& problems)
{
    // A name line is "--" followed by one token that starts with a lowercase letter or digit and
    // goes on with those, "_", "." or "-". So "-- Nome" or a comment with spaces in it does not
    // match and stays part of the block.
    static const QRegularExpression nameLine(QStringLiteral("^--\\s*([a-z0-9][a-z0-9_.\\-]*)\\s*$"));
    QList<NamedStatement> out;
    QString name;
    QString block;
    auto flush = [&] {
        const QStringList stmts = fb::splitScript(block);
        if (name.isEmpty()) {
            if (!stmts.isEmpty()) problems << QStringLiteral("a statement without a name: ") + stmts.first();
        } else if (stmts.size() != 1) {
            problems << QStringLiteral("%1: %2 statements under one name").arg(name).arg(stmts.size());
        } else {
            out.append({name, stmts.first()});
        }
    };
    for (const QString& line : text.split(u'\n')) {
        const auto m = nameLine.match(line.trimmed());
        if (m.hasMatch()) {
            flush();
            name = m.captured(1);
            block.clear();
        } else {
            block += line + u'\n';
        }
    }
    // The last block has no name line after it, so it is flushed here.
    flush();
    return out;
}

QStringList statementFiles()
{
    return QDir(TestInstall::testsPath(QStringLiteral("fixtures/statements")))
        .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

QString programStatement(const QString& name)
{
    for (const QString& file : statementFiles()) {
        // Problems are dropped here, so a file with a malformed block still yields its well-formed
        // statements. When two files use the same name, the file that sorts first wins.
        QStringList problems;
        for (const NamedStatement& s : readStatements(TestInstall::fixtureText(QStringLiteral("statements/") + file), problems))
            if (s.name == name) return s.sql;
    }
    throw std::runtime_error(("no statement named " + name).toStdString());
}

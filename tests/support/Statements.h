#pragma once
// The program's SQL as tests/fixtures/statements keeps it: named statements, one file per
// area (see that folder's README).

#include <QList>
#include <QString>
#include <QStringList>

struct NamedStatement {
    QString name;
    QString sql;
};

// The statements of one file: each begins at a line holding only "-- name". What does
// not fit that form (a name over no statement or over two, a statement before the first
// name) goes into `problems`.
QList<NamedStatement> readStatements(const QString& text, QStringList& problems);

// The files of the folder, by name.
QStringList statementFiles();

// The statement of that name in any file; throws std::runtime_error when there is none.
QString programStatement(const QString& name);

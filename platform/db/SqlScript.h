#pragma once
// Runs an SQL script of the kind isql reads: statements ended by the terminator,
// SET TERM to change it, COMMIT, comments. CREATE DATABASE and CONNECT lines are
// skipped (the caller attaches); SET SQL DIALECT, SET NAMES and SET AUTODDL are ignored.
// DDL statements are committed one by one; data statements run in one transaction that
// COMMIT or the end of the script commits.

#include "platform/db/Firebird.h"

#include <QString>
#include <QStringList>

namespace fb {

// The statements of a script, in order, without comments and terminators.
QStringList splitScript(const QString& script);

// Runs the script on the attachment. A failing statement raises fb::Error whose message
// ends with the statement; what the script committed before it stays.
void runScript(Database& db, const QString& script);

}  // namespace fb

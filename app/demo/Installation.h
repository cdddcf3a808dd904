#pragma once
// The folder tree of an accounting installation, as folder resolution finds it:
//
//   ROOT/QORN_8/QORN.INI                    the accounting system's configuration
//   ROOT/QORN_8/ARQ2016/QORN2016.FDB        the working year's database
//   ROOT/QORN_8/ARQ2015/QORN2015.FDB        the previous year's
//   ROOT/QORN_8/TABDEF/TCE_PCASP.FDB        the chart-of-accounts reference database
//
// Used by the demo installation and by the tests, which build the same tree.

#include "platform/db/Firebird.h"

#include <QString>

struct InstallationLayout {
    QString root;     // absolute, without a final "/"
    int year = 2016;

    QString baseDir() const { return root + QStringLiteral("/QORN_8/"); }
    QString iniPath() const { return baseDir() + QStringLiteral("QORN.INI"); }
    QString yearDir(int y) const { return baseDir() + QStringLiteral("ARQ%1/").arg(y); }
    QString yearDb(int y) const { return yearDir(y) + QStringLiteral("QORN%1.FDB").arg(y); }
    QString yearDb() const { return yearDb(year); }
    QString previousYearDb() const { return yearDb(year - 1); }
    QString tabdefDir() const { return baseDir() + QStringLiteral("TABDEF/"); }
    QString pcaspDb() const { return tabdefDir() + QStringLiteral("TCE_PCASP.FDB"); }
};

namespace installation {

// Where a database file is reached: the file itself (embedded), or "server:file" when a
// Firebird server ("host", "host/port") serves the tree.
fb::ConnectParams connectParams(const QString& file, const QString& server = {});

// The DDL of the accounting databases, as kept with the program.
QString yearSchema();
QString pcaspSchema();

// Creates the folders and the three empty databases with their schema, with forced writes
// on (the engine's default) or off (for filling them quickly; setForcedWrites turns them on).
void createDatabases(const InstallationLayout& layout, const QString& server = {}, bool forcedWrites = true);

// Sets the forced writes of the three databases (each must be free of other attachments
// that would keep the change from being made).
void setForcedWrites(const InstallationLayout& layout, bool on, const QString& server = {});

// Writes QORN.INI for the tree: local mode, or network mode through the server.
void writeQornIni(const InstallationLayout& layout, const QString& server = {});

// Whether layout.baseDir() holds a demo whose making was interrupted: the folder is there
// without QORN.INI, which the demo maker writes last, once everything else is whole, and it
// holds nothing but what the demo maker makes there (the folders of the two years and TABDEF,
// and the hidden temporary file of QORN.INI).
bool unfinished(const InstallationLayout& layout);

}  // namespace installation

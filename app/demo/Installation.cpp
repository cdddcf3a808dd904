/*
 * Builds and checks the files of an accounting installation. The schema scripts are read from the
 * bundled Qt resources. createDatabases makes the three folders, then creates the two year
 * databases and the chart-of-accounts database and runs their DDL. writeQornIni writes the
 * configuration last, in CP1252 with CRLF line ends. unfinished relies on that order: a base
 * folder holding only the demo's folders, with no QORN.INI, counts as an interrupted build.
 */
#include "app/demo/Installation.h"

#include "platform/db/SqlScript.h"
#include "platform/file/WholeFile.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

static void initSchemaResource()
{
    // Q_INIT_RESOURCE must be used outside any namespace, hence this global helper.
    Q_INIT_RESOURCE(schema);
}

namespace installation {

namespace {

QString readResource(const QString& path)
{
    initSchemaResource();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw fb::Error(0, QStringLiteral("Recurso não encontrado: ") + path);
    return QString::fromUtf8(f.readAll());
}

void makeDir(const QString& dir)
{
    if (!QDir().mkpath(dir)) throw fb::Error(0, QStringLiteral("Não é possível criar o diretório: ") + dir);
}

void createOne(const QString& file, const QString& server, const QString& script, bool forcedWrites)
{
    fb::ConnectParams p = connectParams(file, server);
    p.forcedWrites = forcedWrites;
    fb::Database db = fb::Database::create(p);
    fb::runScript(db, script);
    db.detach();
}

}  // namespace

fb::ConnectParams connectParams(const QString& file, const QString& server)
{
    fb::ConnectParams p;
    // For example, server "host/3050" and file "/r/QORN_8/ARQ2016/QORN2016.FDB" give
    // "host/3050:/r/QORN_8/ARQ2016/QORN2016.FDB"; an empty server leaves the bare file path.
    p.database = server.isEmpty() ? file : server + u':' + file;
    return p;
}

QString yearSchema()
{
    return readResource(QStringLiteral(":/schema/year.sql"));
}

QString pcaspSchema()
{
    return readResource(QStringLiteral(":/schema/pcasp.sql"));
}

void createDatabases(const InstallationLayout& l, const QString& server, bool forcedWrites)
{
    makeDir(l.yearDir(l.year));
    makeDir(l.yearDir(l.year - 1));
    makeDir(l.tabdefDir());
    // The year schema is read once and run on both the working year's and the previous year's
    // database.
    const QString year = yearSchema();
    createOne(l.yearDb(), server, year, forcedWrites);
    createOne(l.previousYearDb(), server, year, forcedWrites);
    createOne(l.pcaspDb(), server, pcaspSchema(), forcedWrites);
}

void setForcedWrites(const InstallationLayout& l, bool on, const QString& server)
{
    for (const QString& file : {l.yearDb(), l.previousYearDb(), l.pcaspDb()}) {
        fb::ConnectParams p = connectParams(file, server);
        p.forcedWrites = on;
        // Only the attachment is used: each database is opened with the wanted forced-writes
        // setting and detached at once.
        fb::Database db(p);
        db.detach();
    }
}

void writeQornIni(const InstallationLayout& l, const QString& server)
{
    QStringList lines;
    lines << QStringLiteral("[QORN]") << QStringLiteral("Ano=%1").arg(l.year);
    if (server.isEmpty()) {
        // In local mode Servidor stays empty and only the base path is given.
        lines << QStringLiteral("Servidor=") << QStringLiteral("Caminho_Base_Dados=") + l.baseDir();
    } else {
        lines << QStringLiteral("Servidor=") + server << QStringLiteral("SO_Servidor=LINUX")
              << QStringLiteral("Caminho_Base_Dados=") + l.baseDir() << QStringLiteral("Diretorio_Servidor=") + l.baseDir()
              << QStringLiteral("Caminho_Base_Dados_TABDEF=") + l.baseDir();
    }
    // The empty strings become blank lines between sections once the lines are joined.
    lines << QStringLiteral("DLL=") << QStringLiteral("TERMINAL_SERVICES=N") << QString() << QStringLiteral("[MIROV_2014]")
          << QStringLiteral("BLOCO_NOTAS=") << QString();
    try {
        wholefile::write(l.iniPath(), cp1252::encode(lines.join(QStringLiteral("\r\n"))));
    } catch (const wholefile::Error& e) {
        // The file error is rethrown as fb::Error, so callers handle a single error type.
        throw fb::Error(0, e.message());
    }
}

bool unfinished(const InstallationLayout& l)
{
    const QDir base(l.baseDir());
    // A missing base folder, or one that already has QORN.INI, is not an interrupted demo.
    if (!base.exists() || QFileInfo::exists(l.iniPath())) return false;
    const QStringList pastas{QDir(l.yearDir(l.year)).dirName(), QDir(l.yearDir(l.year - 1)).dirName(), QDir(l.tabdefDir()).dirName()};
    // Matches the temporary QORN.INI names, which begin with ".QORN.INI." and end in ".tmp".
    const QString temporario = u'.' + QFileInfo(l.iniPath()).fileName() + u'.';
    for (const QFileInfo& f : base.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const bool pasta = f.isDir() && !f.isSymLink() && pastas.contains(f.fileName());
        const bool iniPelaMetade = f.isFile() && f.fileName().startsWith(temporario) && f.fileName().endsWith(QStringLiteral(".tmp"));
        // Any other entry, including a symlink with a year folder's name, means the folder is not
        // only the demo's leftovers; an empty base folder passes and yields true.
        if (!pasta && !iniPelaMetade) return false;
    }
    return true;
}

}  // namespace installation

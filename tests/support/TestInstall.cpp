/*
 * Builds throw-away test installations from fixture seeds. cachedTemplate hashes the schemas, the
 * seed scripts and the fill key into the name of a cache folder, and creates the databases there
 * once, under a file lock. Each TestInstall then copies that template's QORN_8 tree into its own
 * temporary folder and writes QORN.INI for the chosen server. The other helpers run scripts on a
 * copy's databases, either committing through fb::runScript or replaying the statements in a
 * transaction that is rolled back. One more helper reads a database's current connection number.
 */
#include "tests/support/TestInstall.h"

#include "app/demo/DemoData.h"
#include "platform/db/SqlScript.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <stdexcept>

#ifndef MIROV_TEST_CACHE_DIR
#error "MIROV_TEST_CACHE_DIR must be defined"
#endif

namespace {

constexpr int kYear = 2016;

// Each call opens its own attachment and detaches at the end, so no connection stays open on the
// database between calls.
void runOn(const fb::ConnectParams& p, const QString& script)
{
    fb::Database db(p);
    fb::runScript(db, script);
    db.detach();
}

QString seedText(const QStringList& names)
{
    QString all;
    // The newline keeps the last line of one seed file from running into the first line of the
    // next.
    for (const QString& n : names) all += TestInstall::fixtureText(QStringLiteral("data/") + n) + u'\n';
    return all;
}

// Builds (once) the databases for a seed set in the build folder and returns its folder.
QString cachedTemplate(const TestInstallOptions& o)
{
    const QString year = seedText(o.yearSeeds);
    const QString prev = seedText(o.previousYearSeeds);
    const QString pcasp = seedText(o.pcaspSeeds);
    QCryptographicHash h(QCryptographicHash::Sha1);
    // The 0x1f byte after each part keeps different splits of the same text, such as "ab"+"c" and
    // "a"+"bc", from giving the same hash.
    for (const QString& part : {installation::yearSchema(), installation::pcaspSchema(), year, prev, pcasp, o.fillKey}) {
        h.addData(part.toUtf8());
        h.addData("\x1f");
    }
    // The first 16 hex digits of the SHA-1 name the folder. Any change to a schema, a seed or the
    // fill key therefore gives a new folder instead of reusing an old one.
    const QString key = QString::fromLatin1(h.result().toHex().left(16));
    const QString cacheRoot = QStringLiteral(MIROV_TEST_CACHE_DIR);
    QDir().mkpath(cacheRoot);
    const QString dir = cacheRoot + u'/' + key;
    // The lock serialises test processes that build the same template: lock() waits until the lock
    // is free, and the lock is released when `lock` goes out of scope.
    QLockFile lock(dir + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock()) throw std::runtime_error("não foi possível travar o cache de fixtures");
    // The ready marker is written only after the build has finished. A folder without it, left by
    // an interrupted build, is removed and rebuilt below.
    if (QFileInfo::exists(dir + QStringLiteral("/ready"))) return dir;

    QDir(dir).removeRecursively();
    // Building in a ".tmp" folder and renaming it at the end means the final folder never exists
    // half-built for another process to pick up.
    const QString work = dir + QStringLiteral(".tmp");
    QDir(work).removeRecursively();
    InstallationLayout l{work, kYear};
    installation::createDatabases(l);
    // Empty seed sets are skipped, as happens when demoInstallOptions clears them.
    if (!year.trimmed().isEmpty()) runOn(installation::connectParams(l.yearDb()), year);
    if (!prev.trimmed().isEmpty()) runOn(installation::connectParams(l.previousYearDb()), prev);
    if (!pcasp.trimmed().isEmpty()) runOn(installation::connectParams(l.pcaspDb()), pcasp);
    // connectParams is called without a server above, so the template, and whatever fill writes,
    // is always built embedded, whatever testServer returns.
    if (o.fill) o.fill(l);
    QFile(work + QStringLiteral("/ready")).open(QIODevice::WriteOnly);
    if (!QDir().rename(work, dir)) throw std::runtime_error("não foi possível guardar o cache de fixtures");
    return dir;
}

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + fi.fileName();
        // Copied files are made readable and writable by owner, group and others, so a server
        // running as another user can open and write the copied databases.
        if (fi.isDir())
            copyTree(fi.absoluteFilePath(), target);
        else if (!QFile::copy(fi.absoluteFilePath(), target))
            throw std::runtime_error(("não foi possível copiar " + fi.absoluteFilePath()).toStdString());
        else
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                         QFile::ReadOther | QFile::WriteOther);
    }
}

}  // namespace

QString testServer()
{
    return qEnvironmentVariable("MIROV_TEST_FB_SERVER");
}

QString TestInstall::testsPath(const QString& relativePath)
{
    return QStringLiteral(MIROV_SOURCE_DIR "/tests/") + relativePath;
}

QString TestInstall::fixtureText(const QString& relativePath)
{
    QFile f(testsPath(QStringLiteral("fixtures/") + relativePath));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("fixture não encontrada: " + f.fileName()).toStdString());
    return QString::fromUtf8(f.readAll());
}

TestInstall::TestInstall(const TestInstallOptions& options)
{
    const QString tmpl = cachedTemplate(options);
    // QTemporaryDir replaces the XXXXXX with a unique suffix. The folder is removed when m_dir is
    // destroyed together with this object.
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/mirov-test-XXXXXX"));
    if (!m_dir->isValid()) throw std::runtime_error("não foi possível criar a pasta temporária");
    // The server (another user, maybe) must reach the copy.
    QFile(m_dir->path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther |
                                        QFile::ExeOther);
    m_layout = InstallationLayout{m_dir->path(), kYear};
    m_server = testServer();
    copyTree(tmpl + QStringLiteral("/QORN_8"), m_layout.baseDir());
    // QORN.INI is written after the copy, for this copy's layout and the chosen server.
    installation::writeQornIni(m_layout, m_server);
}

TestInstall::~TestInstall() = default;

void TestInstall::execYear(const QString& script) const
{
    runOn(yearParams(), script);
}

void TestInstall::execPcasp(const QString& script) const
{
    runOn(pcaspParams(), script);
}

int TestInstall::replayOnYear(const QString& script) const
{
    // All statements share one transaction, so later statements see the changes of earlier ones.
    // The rollback at the end leaves the database as it was. Queries are fetched to their last row
    // so that they run fully. The return value is the number of statements in the script.
    fb::Database db(yearParams());
    fb::Transaction tr = db.startTransaction();
    const QStringList statements = fb::splitScript(script);
    for (const QString& sql : statements) {
        fb::Statement st = tr.prepare(sql);
        if (st.isSelect()) {
            fb::Cursor c = st.open();
            while (c.next()) {
            }
        } else {
            st.execute();
        }
    }
    tr.rollback();
    return static_cast<int>(statements.size());
}

TestInstallOptions demoInstallOptions()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    TestInstallOptions o;
    o.yearSeeds.clear();
    o.pcaspSeeds.clear();
    o.fill = [](const InstallationLayout& l) { demo::fill(l, 1); };
    // The key holds the test program's path, size and modification time. A rebuilt test program
    // therefore gets a fresh demo template, while runs of the same build share one.
    o.fillKey = QStringLiteral("demo 1 %1 %2 %3").arg(program.absoluteFilePath()).arg(program.size()).arg(program.lastModified().toMSecsSinceEpoch());
    return o;
}

std::int64_t ultimaConexao(const fb::ConnectParams& banco)
{
    fb::Database db(banco);
    fb::Transaction tr = db.startTransaction();
    const std::int64_t n = tr.queryValue(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toInt64();
    // The transaction only reads, so committing it changes no data.
    tr.commit();
    return n;
}

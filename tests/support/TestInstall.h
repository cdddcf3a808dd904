#pragma once
// A throw-away accounting installation for a test: the folder tree, QORN.INI and the three
// databases made from tests/fixtures, with the seed scripts asked for.
//
// The databases are built once per seed set and kept in the build folder; each test gets
// its own copy in a temporary folder, removed when the object goes away.
//
// With MIROV_TEST_FB_SERVER set ("127.0.0.1/3051") the copy is served by that Firebird
// server and QORN.INI says so; otherwise the databases are opened embedded.

#include "app/demo/Installation.h"
#include "platform/db/Firebird.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

struct TestInstallOptions {
    // Scripts of tests/fixtures/data run on the working year's database, the previous
    // year's and the reference database, in order.
    QStringList yearSeeds{QStringLiteral("base-year.sql")};
    QStringList previousYearSeeds{};
    QStringList pcaspSeeds{QStringLiteral("base-pcasp.sql")};
    // Run after the seeds on the (embedded) template, which is then kept like the seeds'
    // templates; `fillKey` names what it writes (the template is rebuilt when it changes).
    std::function<void(const InstallationLayout&)> fill;
    QString fillKey;
};

class TestInstall {
public:
    explicit TestInstall(const TestInstallOptions& options = {});
    ~TestInstall();

    const InstallationLayout& layout() const { return m_layout; }
    QString root() const { return m_layout.root; }
    QString iniPath() const { return m_layout.iniPath(); }
    // The server the copy is reached through, empty when embedded.
    QString server() const { return m_server; }

    fb::ConnectParams yearParams() const { return installation::connectParams(m_layout.yearDb(), m_server); }
    fb::ConnectParams previousYearParams() const { return installation::connectParams(m_layout.previousYearDb(), m_server); }
    fb::ConnectParams pcaspParams() const { return installation::connectParams(m_layout.pcaspDb(), m_server); }

    // Runs SQL (one statement or a script) on the working year's database and commits.
    void execYear(const QString& script) const;
    void execPcasp(const QString& script) const;
    // Runs each statement of a script (an SQL log of mirov-cli) on the working year's
    // database, every row of each query fetched, then rolls back; how many statements ran.
    int replayOnYear(const QString& script) const;

    // The text of a file under tests/fixtures.
    static QString fixtureText(const QString& relativePath);
    // The path of a file under tests/ (expected files, fixtures).
    static QString testsPath(const QString& relativePath);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    InstallationLayout m_layout;
    QString m_server;
};

// The server the database tests should use, empty for embedded.
QString testServer();

// The demo installation at scale 1 (`mirov-cli demo`), made once for each build of the test
// program; each TestInstall of it is a copy.
TestInstallOptions demoInstallOptions();

// The number the database gave its latest attachment, read on an attachment of its own (so
// the count goes one up): the difference of two readings, less one, is how many attachments
// were made between them. Hold another attachment open meanwhile, so that a server does not
// close the database and count its own attachments when it opens it again.
std::int64_t ultimaConexao(const fb::ConnectParams& banco);

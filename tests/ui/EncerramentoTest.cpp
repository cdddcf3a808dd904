// The program sent SIGTERM (the session ends, a kill) while its main window is open: the
// client library closes the connections, and the program leaves instead of staying up
// with none.
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>

namespace {

// Whether process `pid` has the file open.
bool temAberto(qint64 pid, const QString& arquivo)
{
    const QString alvo = QFileInfo(arquivo).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == alvo) return true;
    return false;
}

TEST(EncerramentoPrograma, SigtermWithTheMainWindowOpenEndsTheProgram)
{
    TestInstall inst;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MIROV_PROGRAMA), {QStringLiteral("--ini"), inst.iniPath()});
    ASSERT_TRUE(p.waitForStarted());

    // The year's database is open once the data module is up; the window follows at once.
    QDeadlineTimer prazo(60000);
    while (!temAberto(p.processId(), inst.layout().yearDb()) && !prazo.hasExpired() && p.state() == QProcess::Running)
        QThread::msleep(50);
    ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
    ASSERT_TRUE(temAberto(p.processId(), inst.layout().yearDb()));
    QThread::msleep(500);

    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    const bool terminou = p.waitForFinished(30000);
    if (!terminou) p.kill();
    ASSERT_TRUE(terminou) << "mirov kept running after SIGTERM";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
}

}  // namespace

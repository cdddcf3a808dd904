/*
 * Runs one disabled test of this same binary in a new mount namespace over a small tmpfs, and
 * gives the inner test its folder and a way to fill it. rodaEmDiscoPequeno passes the folder down
 * through MIROV_TESTE_DISCO_CHEIO and tries unshare first with a user namespace, then without one.
 * It sorts the outcome into three cases: not mounted, mounted and passed, or mounted and failed.
 */
#include "tests/support/DiscoPequeno.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/statvfs.h>

DiscoPequeno rodaEmDiscoPequeno(const QString& testeInterno, const QString& tamanho, const QProcessEnvironment& ambiente)
{
    DiscoPequeno r;
    // The mount point: the tmpfs is mounted over this folder only inside the child's namespace, so
    // this process keeps seeing the plain folder.
    QTemporaryDir dir;
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        r.saida = QStringLiteral("no unshare on this machine: cannot mount a small disk");
        return r;
    }
    // The embedded database engine keeps its lock files in /tmp/firebird, which a Firebird
    // server on this machine makes its own (mode 770): in a user namespace that folder cannot be
    // entered. The inner run's databases are its own, so its locks go to a folder of its own.
    QTemporaryDir travas;
    QString motivo;
    // "-rm" maps the user to root in a new user namespace, so no privileges are needed; "-m" alone
    // needs them. Each mode is tried in that order.
    for (const QStringList& modo : {QStringList{"-rm"}, QStringList{"-m"}}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The caller's variables go over the inherited environment, and the two fixed ones go on
        // last, so a caller cannot change the folder or the lock path.
        for (const QString& k : ambiente.keys()) env.insert(k, ambiente.value(k));
        env.insert(QStringLiteral("MIROV_TESTE_DISCO_CHEIO"), dir.path());
        env.insert(QStringLiteral("FIREBIRD_LOCK"), travas.path());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        // Inside the script, $0 is "sh", $1 the folder, $2 this binary, $3 the size and $4 the
        // test filter. Exit 77 marks a failed mount, which keeps it apart from a failure of the
        // test itself.
        p.start(unshare, modo + QStringList{"sh", "-c",
                                            "mount -t tmpfs -o size=\"$3\" tmpfs \"$1\" || exit 77; exec \"$2\" "
                                            "--gtest_also_run_disabled_tests --gtest_filter=\"$4\"",
                                            "sh", dir.path(), QCoreApplication::applicationFilePath(), tamanho, testeInterno});
        // 240000 ms is four minutes; a hang counts as mounted, so the outer test fails instead of
        // being skipped.
        if (!p.waitForFinished(240000)) {
            p.kill();
            p.waitForFinished();
            r.montado = true;
            r.saida = QStringLiteral("the inner test did not end: ") + QString::fromLocal8Bit(p.readAll());
            return r;
        }
        const QString saida = QString::fromLocal8Bit(p.readAll());
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
            r.montado = true;
            // Passing is read from gtest's summary line for exactly one test, not from the exit
            // code alone.
            r.passou = saida.contains(QStringLiteral("[  PASSED  ] 1 test"));
            r.saida = saida;
            return r;
        }
        // A failure that is neither the mount's 77 nor an unshare error belongs to the inner test
        // itself, so it is reported as mounted, with its output.
        if (p.exitCode() != 77 && !saida.contains(QStringLiteral("unshare:"))) {
            r.montado = true;
            r.saida = saida;
            return r;
        }
        // If both modes fail, montado stays false and the outputs of both attempts are gathered
        // for the skip message.
        motivo += saida;
    }
    r.saida = QStringLiteral("this machine does not let the test mount a small disk: ") + motivo;
    return r;
}

QString pastaDoDiscoPequeno()
{
    const QString pasta = qEnvironmentVariable("MIROV_TESTE_DISCO_CHEIO");
    EXPECT_FALSE(pasta.isEmpty()) << "an inner test, run by rodaEmDiscoPequeno";
    return pasta;
}

void encheDisco(const QString& pasta, qint64 livre)
{
    QFile enche(QDir(pasta).filePath(QStringLiteral("enche")));
    // Unbuffered, so each write reaches the file system at once and the free-space reading after
    // it is current.
    ASSERT_TRUE(enche.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    const auto resta = [&] {
        struct statvfs s {};
        ::statvfs(QFile::encodeName(pasta).constData(), &s);
        // Free space is the count of blocks available to the user times the fragment size.
        return static_cast<qint64>(s.f_bavail) * static_cast<qint64>(s.f_frsize);
    };
    const QByteArray bloco(4096, 'x');
    while (resta() > livre) {
        const qint64 falta = resta() - livre;
        // Each write is at most the shortfall: with 10000 bytes free and livre 1000, falta is
        // 9000, so 4096 bytes go first. A write that writes nothing or fails ends the loop.
        if (enche.write(bloco.constData(), std::min<qint64>(bloco.size(), falta)) <= 0) break;
    }
}

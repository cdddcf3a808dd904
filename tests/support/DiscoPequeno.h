#pragma once
// A full disk, for real: a test of this test program run again inside a mount namespace of
// its own (unshare), with a small tmpfs mounted on a temporary folder, so that nothing outside
// sees the mount; as a user without privileges through a user namespace where the machine
// allows it. The inner test is a disabled one (DISABLED_...), never run on its own; it finds
// the disk's folder in MIROV_TESTE_DISCO_CHEIO.
//
//   TEST(X, ARealFullDisk)
//   {
//       const DiscoPequeno r = rodaEmDiscoPequeno("X.DISABLED_Interno");
//       if (!r.montado) GTEST_SKIP() << r.saida.toStdString();
//       EXPECT_TRUE(r.passou) << r.saida.toStdString();
//   }
//   TEST(X, DISABLED_Interno)
//   {
//       const QString pasta = pastaDoDiscoPequeno();
//       encheDisco(pasta);
//       ...
//   }

#include <QProcessEnvironment>
#include <QString>

struct DiscoPequeno {
    bool montado = false;  // false: this machine does not let the test mount a disk (saida says why)
    bool passou = false;   // the inner test passed
    QString saida;         // what the inner run wrote, its standard output and errors together
};

// Runs the inner test on a tmpfs of `tamanho` ("1m"), with `ambiente` added to the environment.
DiscoPequeno rodaEmDiscoPequeno(const QString& testeInterno, const QString& tamanho = QStringLiteral("1m"),
                                const QProcessEnvironment& ambiente = {});

// Inside: the small disk's folder.
QString pastaDoDiscoPequeno();

// Fills the disk of `pasta` with the file "enche" there until at most `livre` bytes are left
// (to the last byte when 0).
void encheDisco(const QString& pasta, qint64 livre = 0);

#include "tests/support/Arquivos.h"

#include "tests/support/TestInstall.h"

#include <QFile>

QByteArray bytesDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente: ") + caminho.toUtf8() + ">";
}

QByteArray esperadoSagres(const QString& caminho)
{
    return bytesDoArquivo(TestInstall::testsPath(QStringLiteral("expected/sagres/") + caminho));
}

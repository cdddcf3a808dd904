#include "tests/support/Arquivos.h"

#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QFile>

QByteArray bytesDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente: ") + caminho.toUtf8() + ">";
}

void gravaArquivo(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size()) << caminho.toStdString();
}

QByteArray esperadoSagres(const QString& caminho)
{
    return bytesDoArquivo(TestInstall::testsPath(QStringLiteral("expected/sagres/") + caminho));
}

/*
 * Reads, writes and edits files for byte-for-byte comparisons, and reports failures through gtest
 * assertions rather than return codes.
 */
#include "tests/support/Arquivos.h"

#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QFile>

QByteArray bytesDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    // A missing file yields a marker holding its path rather than an empty array, so it cannot
    // equal an expected file's bytes by accident.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente: ") + caminho.toUtf8() + ">";
}

void gravaArquivo(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    // ASSERT in a void function only returns from this function; the caller goes on unless it
    // checks for a fatal failure.
    ASSERT_EQ(f.write(bytes), bytes.size()) << caminho.toStdString();
}

QByteArray esperadoSagres(const QString& caminho)
{
    return bytesDoArquivo(TestInstall::testsPath(QStringLiteral("expected/sagres/") + caminho));
}

QByteArray alteraArquivo(const QString& caminho, const Trocas& trocas)
{
    QByteArray bytes = bytesDoArquivo(caminho);
    // Pairs apply in order, so a later pair sees the text the earlier ones left.
    for (const auto& [de, para] : trocas) {
        EXPECT_TRUE(bytes.contains(de)) << caminho.toStdString() << ": " << de.toStdString();
        bytes.replace(de, para);
    }
    QFile f(caminho);
    // The file is written even when a text was missing, because EXPECT does not stop the function.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    f.write(bytes);
    return bytes;
}

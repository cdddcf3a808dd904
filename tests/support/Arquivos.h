#pragma once
// Files the tests compare byte for byte.
//
//   EXPECT_EQ(bytesDoArquivo(ctx.CaminhoTXT + "Programas.txt"),
//             esperadoSagres("orcamento-01/123456012016Programas.txt"));

#include <QByteArray>
#include <QString>

// The bytes of a file; when it cannot be read, a text naming it, so that a comparison fails
// saying which file is missing.
QByteArray bytesDoArquivo(const QString& caminho);
// Writes the file with these bytes (a test's old file, a fixture), replacing what it held; a
// failed write fails the test.
void gravaArquivo(const QString& caminho, const QByteArray& bytes);
// A court file written by hand under tests/expected/sagres/.
QByteArray esperadoSagres(const QString& caminho);

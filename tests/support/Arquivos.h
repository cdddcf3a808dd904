#pragma once
// Files the tests compare byte for byte.
//
//   EXPECT_EQ(bytesDoArquivo(ctx.CaminhoTXT + "Programas.txt"),
//             esperadoSagres("orcamento-01/123456012016Programas.txt"));

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// The bytes of a file; when it cannot be read, a text naming it, so that a comparison fails
// saying which file is missing.
QByteArray bytesDoArquivo(const QString& caminho);
// Writes the file with these bytes (a test's old file, a fixture), replacing what it held; a
// failed write fails the test.
void gravaArquivo(const QString& caminho, const QByteArray& bytes);
// A court file written by hand under tests/expected/sagres/.
QByteArray esperadoSagres(const QString& caminho);

// A file changed as an editor or another program would leave it: in its bytes each pair's
// first text is replaced by its second, every occurrence; a text that is not there fails the
// test. Returns the bytes written.
using Trocas = std::vector<std::pair<QByteArray, QByteArray>>;
QByteArray alteraArquivo(const QString& caminho, const Trocas& trocas);

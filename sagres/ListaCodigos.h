#pragma once
// The court's code lists that the run loads from the table-definitions folder, such as the
// expense elements ("MIROV_ELEMENTODESP_2015.XML"): client-dataset XML packets whose rows
// carry the field CODIGO.
//
// Only what the writers need is read here: the values of one field of every row. The
// program's data-packet class takes this function's place when it reads the lists whole.

#include <QSet>
#include <QString>

namespace sagres {

// The file named `nome` in `pasta`, found without regard to case ("Tabela.xml" is found as
// "TABELA.XML"); empty when there is none.
QString localizaArquivo(const QString& pasta, const QString& nome);

// The values of `campo` in the rows of the packet. app::Erro with a message for the user
// when the file cannot be read, holds a binary packet or broken XML.
QSet<QString> leCodigosLista(const QString& arquivo, const QString& campo = QStringLiteral("CODIGO"));

}  // namespace sagres

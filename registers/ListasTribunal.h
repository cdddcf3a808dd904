#pragma once
// The court's code lists: client-dataset files in the accounting installation's
// table-definitions folder (RetornaCaminho("TD")), with the columns CODIGO and DESCRICAO.
// Three of them have a default the program writes when the file is missing.

#include <QString>

namespace listas {

// The list files, by the list type the pickers are opened with.
inline const QString kReceitaOrcamentaria = QStringLiteral("MIROV_RECEITAORC_2014.XML");  // "15", "11"
inline const QString kReceitaExtra = QStringLiteral("MIROV_RECEITAEXT_2015.XML");         // "08"
inline const QString kDespesaExtra = QStringLiteral("MIROV_DESPESAEXT_2015.XML");         // "03"
inline const QString kFonteRecurso = QStringLiteral("MIROV_FONTE_RECURSO_2015.XML");      // "01"
inline const QString kElementoDespesa = QStringLiteral("MIROV_ELEMENTODESP_2015.XML");
inline const QString kSubelementoDespesa = QStringLiteral("MIROV_SUBELEMDESP_2015.XML");

enum class ListaPadrao { ReceitaExtra, DespesaExtra, FonteRecurso };

// The file name of a list that has a default.
QString arquivoDaLista(ListaPadrao lista);

// Writes the default list to a file: two fixed-width text fields of 256, CODIGO and
// DESCRICAO, its rows in their order. Replaces the file when it exists.
void escreveListaPadrao(ListaPadrao lista, const QString& arquivo);

// Writes the default list into the folder when no file of its name is there (the name is
// matched without regard to case). Returns whether it wrote one.
bool garanteListaPadrao(ListaPadrao lista, const QString& pasta);

}  // namespace listas

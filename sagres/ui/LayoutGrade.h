#pragma once
// A grid's column layout kept in a file of its own: which fields it shows, in which order and
// how wide, one line per column ("TIPO<tab>180"). A file that is missing or names fields the
// grid does not have changes nothing (or only what it can).
//
//   carregaLayoutGrade(DBGridLog, arquivoLayoutGrade("DBGridLog", false));   // when shown
//   salvaLayoutGrade(DBGridLog, arquivoLayoutGrade("DBGridLog", true));      // when closed

#include <QString>

class DataSetGrid;

namespace sagres::ui {

// False when the file was not there or could not be read.
bool carregaLayoutGrade(DataSetGrid* grade, const QString& arquivo);
// Throws app::Erro (message in Portuguese) when the file cannot be written.
void salvaLayoutGrade(const DataSetGrid* grade, const QString& arquivo);

}  // namespace sagres::ui

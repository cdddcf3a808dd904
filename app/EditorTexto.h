#pragma once
// The text editor that opens the generated files: key BLOCO_NOTAS of section MIROV_2014 in
// the accounting system's QORN.INI (the one LocalizaINI finds).
//
//   QString editor = app::EditorTexto();              // empty when never set
//   app::GravaEditorTexto("/usr/bin/gedit");          // changes only that line of QORN.INI

#include <QString>

namespace app {

// The editor's path; empty when the key is absent. ErroConfiguracao when QORN.INI cannot be found.
QString EditorTexto();
// Writes the path (an empty text is written as an empty value). ErroConfiguracao when QORN.INI
// cannot be found, IniError when it cannot be written.
void GravaEditorTexto(const QString& caminho);

}  // namespace app

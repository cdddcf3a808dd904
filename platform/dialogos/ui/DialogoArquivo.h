#pragma once
// The program's file dialogs. They open in the folder the user last chose a file or folder in
// (in any of them, during this run of the program), else in the user's documents folder (the
// home folder when there is none), never in the folder the program happens to run from; they
// are Qt's own dialogs, so their captions come from Qt's Portuguese translations.
//
//   const QString arquivo = dialogos::salvarArquivo(this, "Salvar Relatório", "Anexo I.pdf",
//                                                   "Documento PDF (*.pdf)");
//   if (arquivo.isEmpty()) return;  // cancelled

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace dialogos {

// The folder a file dialog opens in.
QString pastaInicial();
// Remembers the folder of a file (or the folder itself) the user chose.
void lembraPasta(const QString& arquivoOuPasta);
// Forgets it (tests).
void esquecePasta();

// A save dialog made and ready to show, opening in pastaInicial() with the suggested name.
std::unique_ptr<QFileDialog> criaDialogoSalvar(QWidget* pai, const QString& titulo, const QString& nomeSugerido,
                                               const QString& filtros);

// Asks where to save: the chosen path (its folder remembered), or empty when cancelled.
// `filtroEscolhido` receives the filter the user left chosen.
QString salvarArquivo(QWidget* pai, const QString& titulo, const QString& nomeSugerido, const QString& filtros,
                      QString* filtroEscolhido = nullptr);

}  // namespace dialogos

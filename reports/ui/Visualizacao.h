#pragma once
// The windows of the report family. Every report runs the same way: its class (a
// relatorios::Relatorio) is given the period by a menu, then either shows its own dialog
// first (reports that ask for more: a number, a date, a variant) or goes straight to the
// preview, from which the user prints or saves it.
//
//   relatorios::abre(*relatorio, this);      // what a menu row does
//   relatorios::visualiza(oficio, this);      // what a dialog's print button does

#include "reports/Relatorio.h"

class QWidget;

namespace app::ui {
class JanelaModal;
}

namespace relatorios {

// Runs the report on the working year's database (dm->Conexao, or the one given) behind the
// wait notice, then shows each of its documents in the preview, one after the other (modal,
// maximised). A report that refuses to run says why in a box (caption "Atenção") and gives
// false. Texts the pages could not hold as designed are named in a box before the preview.
// The run reads the previous year through dm->ConexaoAnt (unless it was given another); when
// it printed months of that year without reading them, a box says so before the preview
// (Relatorio::avisoAnoAnterior). Once the last preview has closed the report's step after
// showing (Relatorio::aposExibir) runs. Database and file errors go on to the caller, and so to the application's handler.
bool visualiza(Relatorio& r, QWidget* parent = nullptr, fb::Database* db = nullptr);

// The dialog a report shows before it prints, made for that report (owned by the caller);
// nothing for a report that goes straight to the preview. Reports are known by their form's
// name; the table is in Visualizacao.cpp.
app::ui::JanelaModal* criaDialogo(Relatorio& r, QWidget* parent);

// What a menu row does with its report: its dialog, shown modally, when it has one; the
// preview otherwise.
void abre(Relatorio& r, QWidget* parent = nullptr);

}  // namespace relatorios

#pragma once
// Shared routines of the windows that act on widgets (unit funcoes): the browse and edit
// states of a register window, title-click sorting of a grid and the ticked items of a
// check list.
//
// Widgets say what they are through dynamic properties, as the register windows set them:
//   "dataField"  the column a widget is bound to: a bound edit is never cleared;
//   "tag"        55 marks the OK, cancel and folder buttons (active only while editing),
//                66 a button always off or a combo box active only while browsing, 99 the
//                help buttons, combo boxes and plain entries (a list search) the states
//                leave alone;
//   "buttonKind" for a push button: "BitBtn" or "Button" gives it the rules of those
//                buttons of the accounting program (by name); without it a push button
//                follows its tag.

#include "base/Funcoes.h"

class QAbstractItemView;
class QLineEdit;
class QListWidget;
class QWidget;

namespace funcoes {

inline constexpr char kDataField[] = "dataField";
inline constexpr char kTag[] = "tag";
inline constexpr char kButtonKind[] = "buttonKind";

// Browse state: bound fields locked and grey, plain entry fields cleared and locked, the
// record buttons on and the OK/cancel buttons off. Inside the main window's document area
// the main window's menus and side-bar buttons are switched back on.
void ModoConsulta(QWidget* janela);
// Edit state: the reverse; inside the main window's document area its menus and side-bar
// buttons are switched off until ModoConsulta.
void ModoEdicao(QWidget* janela);

// A click on the grid's column title: sorts its rows (when they are SortableRows) and
// makes the first row current.
void OrdenaGrid(QAbstractItemView* grade, int coluna);

// A date box of the period boxes: "dd/mm/yyyy" typed over the mask "__/__/____".
QLineEdit* CampoData(const QString& nome, QWidget* pai);
// Its text with the places not typed as blanks: "  /  /    " when empty, "  /03/2016".
QString TextoData(const QLineEdit* campo);

// The texts of the ticked items, in list order.
QStringList ItensMarcados(const QListWidget* lista);
// FiltroCheckList over the ticked items of a check list.
SqlCondition FiltroCheckList(const QListWidget* lista, const QString& coluna);

}  // namespace funcoes

#pragma once
// The windows the main window opens, by name, each with how it is made and how it is shown:
//
//   FilhaMdi  a child of the main window's work area, maximised; opening it closes the
//             child that is open; it frees itself when it closes;
//   Fundo     modal over a dimmed backdrop (ExibeFundo), freed when it closes;
//   Modal     modal without a backdrop, freed when it closes.
//
// A window becomes available by one line in RegistraJanelasDoPrograma
// (app/ui/JanelasDoPrograma.cpp):
//
//   registraJanela<TfrmCaminhoNotas>(u"TfrmCaminhoNotas"_s, Abertura::Fundo);
//   registraJanela(u"TFM9.Deducao"_s, Abertura::Modal, [](QWidget* pai) { auto* w = new TFM9(pai); ...; return w; });
//
// A name nobody registered opens nothing: the main window tells the user the window is not
// available yet. Fundo and Modal windows must be dialogs (QDialog, usually JanelaModal).

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace app::ui {

enum class Abertura { FilhaMdi, Fundo, Modal };

// Makes the window. `pai` is the main window for the modal patterns and empty for a child of
// the work area (the work area takes it).
using FabricaJanela = std::function<QWidget*(QWidget* pai)>;

struct JanelaRegistrada {
    Abertura abertura = Abertura::Fundo;
    FabricaJanela cria;
};

// Registers (or replaces) a window under a name.
void registraJanela(const QString& nome, Abertura abertura, FabricaJanela cria);
template <class T>
void registraJanela(const QString& nome, Abertura abertura)
{
    registraJanela(nome, abertura, [](QWidget* pai) -> QWidget* { return new T(pai); });
}
// Takes a name out of the registry.
void removeJanela(const QString& nome);
// The window registered under a name, if any.
std::optional<JanelaRegistrada> janelaRegistrada(const QString& nome);
// Every registered name, sorted.
QStringList janelasRegistradas();

// Registers every window of the program that exists in this version. Safe to call more than
// once (the main window calls it when it is made).
void RegistraJanelasDoPrograma();

}  // namespace app::ui

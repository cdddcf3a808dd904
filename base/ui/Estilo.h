#pragma once
// The program's look: one palette, one font, one set of spacings and button styles that
// every window takes from here, so that all of them look like parts of one program.
//
//   auto* salvar = estilo::botao(QStringLiteral("&Salvar"), QStringLiteral("salvar"));
//   estilo::marcaPrincipal(salvar);                        // the window's main action
//   layout->addWidget(estilo::cabecalho(QStringLiteral("Pesquisa de Empresas"), QStringLiteral("entidade")));

#include <QColor>
#include <QString>

#include <initializer_list>

class QBoxLayout;
class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QObject;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace app::ui::estilo {

// Colours of the program.
namespace cor {
inline const QColor kFundoJanela{0xF3, 0xF5, 0xF8};
inline const QColor kBase{0xFF, 0xFF, 0xFF};
inline const QColor kTexto{0x1F, 0x2A, 0x37};
inline const QColor kTextoSuave{0x5B, 0x6B, 0x7B};
inline const QColor kBorda{0xC3, 0xCB, 0xD4};
inline const QColor kDestaque{0x1B, 0x4F, 0x72};       // the program's blue
inline const QColor kDestaqueClaro{0x2E, 0x74, 0xB5};
inline const QColor kSelecao{0xCF, 0xE2, 0xF3};
// Look-up grids: rows alternate these two, the selected cell is orange with black text.
inline const QColor kGradeImpar{0xDA, 0xDA, 0xC5};
inline const QColor kGradePar{0xF9, 0xF9, 0xF7};
inline const QColor kGradeSelecao{0xFF, 0xB6, 0x6C};
// The field that has the focus (fields with the tag 99 keep their colour).
inline const QColor kFoco{0xC0, 0xDC, 0xC0};
// Backdrop behind modal windows, drawn at this opacity (of 255).
inline const QColor kFundoEscurecido{0x53, 0x53, 0x53};
constexpr int kOpacidadeFundo = 200;
}  // namespace cor

// Spacing, in pixels.
constexpr int kMargem = 12;
constexpr int kEspaco = 8;
constexpr int kTamanhoIconeBotao = 18;

// Puts the program's style, palette and font on the application. Safe to call more than
// once; every window calls it when it is created.
void aplica();

// A push button with the program's look and one of its icons (DMImg), or none.
QPushButton* botao(const QString& texto, const QString& icone = {}, QWidget* pai = nullptr);
// The window's main action: filled with the program's colour.
void marcaPrincipal(QPushButton* b);
// A button that removes or stops something: its text is red.
void marcaPerigo(QPushButton* b);

// The band across the top of a window: an icon, a title and an optional line under it.
QWidget* cabecalho(const QString& titulo, const QString& icone, const QString& subtitulo = {}, QWidget* pai = nullptr);

// Lays a window out the program's way: the band with its title across the top, then the
// body with the program's margins, then `rodape` (a status bar), if any. Returns the body's
// layout, for the window to fill.
QVBoxLayout* montaJanela(QWidget* janela, const QString& titulo, const QString& icone, QWidget* rodape = nullptr);

// A row of buttons: those of `esquerda` on the left, those of `direita` on the right.
QHBoxLayout* linhaBotoes(std::initializer_list<QPushButton*> esquerda, std::initializer_list<QPushButton*> direita);

// The options of a choice as radio buttons in `grupo`, laid out by `linha` (which `grupo`
// holds), with the ids 0, 1, 2... of their order; each named `nome` followed by its id when
// `nome` is given. The button group belongs to `dono`.
QButtonGroup* opcoes(QGroupBox* grupo, QBoxLayout* linha, std::initializer_list<QString> rotulos, const QString& nome, QObject* dono);

}  // namespace app::ui::estilo

/*
 * Sets the program's look on the application once: the Fusion style, a palette, a list of font
 * families and a style sheet. The style sheet is a template whose %NAME% markers are filled from
 * the cor colours. The other functions build common pieces: buttons, the header band, the window
 * frame, button rows and radio groups. A button's role is a dynamic "papel" property that the
 * sheet selects on, and the header is matched by its object name "cabecalho".
 */
#include "base/ui/Estilo.h"

#include "base/ui/DMImg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace app::ui::estilo {

namespace {

QString hex(const QColor& c)
{
    // "#rrggbb" form, e.g. kTexto gives "#1f2a37".
    return c.name(QColor::HexRgb);
}

QString folhaDeEstilo()
{
    // Selectors such as [papel="principal"] match the property set by marca; fields with tag 99
    // keep the base background when focused.
    QString s = QStringLiteral(R"(
QPushButton {
    color: %TEXTO%;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e9edf2);
    border: 1px solid #b3bcc7;
    border-radius: 4px;
    padding: 5px 14px;
    min-height: 20px;
    min-width: 72px;
}
QPushButton:hover { border-color: %DESTAQUE_CLARO%; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e1ecf7); }
QPushButton:pressed { background: #d3e2f1; }
QPushButton:focus { border-color: %DESTAQUE_CLARO%; }
QPushButton:disabled { color: #9aa5b1; background: #eef1f4; border-color: #d3d9df; }
QPushButton[papel="principal"] {
    color: #ffffff; font-weight: bold;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2b6b9c, stop:1 %DESTAQUE%);
    border: 1px solid #163f5c;
}
QPushButton[papel="principal"]:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3479ae, stop:1 #215d87); }
QPushButton[papel="principal"]:pressed { background: #163f5c; }
QPushButton[papel="principal"]:disabled { color: #e4e9ee; background: #9fb3c4; border-color: #8fa3b5; }
QPushButton[papel="perigo"] { color: #a8322c; }
QPushButton[papel="perigo"]:disabled { color: #c9a19e; }

QWidget#cabecalho {
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %DESTAQUE%, stop:1 #2b6b9c);
    border-bottom: 2px solid #e8951c;
}
QWidget#cabecalho QLabel { color: #ffffff; background: transparent; }
QWidget#cabecalho QLabel#cabecalhoSubtitulo { color: #d6e4f0; }
QWidget#cabecalho QLabel#cabecalhoIcone { background: #ffffff; border: 1px solid #163f5c; border-radius: 7px; }

QTableView, QTreeView, QListView {
    background: %BASE%;
    border: 1px solid %BORDA%;
    gridline-color: #c9cdb8;
    selection-background-color: %SELECAO%;
    selection-color: %TEXTO%;
}
QHeaderView::section {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7f8fa, stop:1 #e4e8ed);
    color: %TEXTO%;
    border: none;
    border-right: 1px solid #cdd3da;
    border-bottom: 1px solid #b3bcc7;
    padding: 4px 6px;
}
QStatusBar { background: #e8ecf0; border-top: 1px solid %BORDA%; color: %TEXTO%; }
QStatusBar QLabel { padding: 2px 6px; }
QProgressBar {
    border: 1px solid %BORDA%; border-radius: 4px; background: #ffffff;
    text-align: center; color: %TEXTO%; min-height: 16px;
}
QProgressBar::chunk { background: %DESTAQUE_CLARO%; border-radius: 3px; }
QLineEdit, QComboBox, QSpinBox, QDateEdit {
    border: 1px solid %BORDA%; border-radius: 3px; padding: 3px 5px; background: %BASE%;
}
QLineEdit:focus, QComboBox:focus, QSpinBox:focus, QDateEdit:focus { border-color: %DESTAQUE_CLARO%; }
QLineEdit:focus, QSpinBox:focus, QDateEdit:focus, QComboBox:editable:focus, QPlainTextEdit:focus, QTextEdit:focus {
    background: %FOCO%;
}
QLineEdit[tag="99"]:focus, QSpinBox[tag="99"]:focus, QDateEdit[tag="99"]:focus, QComboBox[tag="99"]:editable:focus,
QPlainTextEdit[tag="99"]:focus, QTextEdit[tag="99"]:focus { background: %BASE%; }
QToolTip { color: %TEXTO%; background: #fffbe6; border: 1px solid #d8c98a; padding: 3px; }
)");
    // Each marker is replaced everywhere it appears. A colour is written as "#rrggbb" and contains
    // no '%', so one replacement cannot create a marker for another.
    s.replace(QStringLiteral("%TEXTO%"), hex(cor::kTexto));
    s.replace(QStringLiteral("%DESTAQUE_CLARO%"), hex(cor::kDestaqueClaro));
    s.replace(QStringLiteral("%DESTAQUE%"), hex(cor::kDestaque));
    s.replace(QStringLiteral("%FOCO%"), hex(cor::kFoco));
    s.replace(QStringLiteral("%BASE%"), hex(cor::kBase));
    s.replace(QStringLiteral("%BORDA%"), hex(cor::kBorda));
    s.replace(QStringLiteral("%SELECAO%"), hex(cor::kSelecao));
    return s;
}

QPalette paleta()
{
    QPalette p;
    p.setColor(QPalette::Window, cor::kFundoJanela);
    p.setColor(QPalette::WindowText, cor::kTexto);
    p.setColor(QPalette::Base, cor::kBase);
    p.setColor(QPalette::AlternateBase, cor::kGradePar);
    p.setColor(QPalette::Text, cor::kTexto);
    // The button colour sits near the sheet's button gradient, for widgets the sheet does not
    // restyle.
    p.setColor(QPalette::Button, QColor(0xEC, 0xEF, 0xF3));
    p.setColor(QPalette::ButtonText, cor::kTexto);
    p.setColor(QPalette::Highlight, cor::kDestaqueClaro);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFB, 0xE6));
    p.setColor(QPalette::ToolTipText, cor::kTexto);
    p.setColor(QPalette::PlaceholderText, cor::kTextoSuave);
    p.setColor(QPalette::Link, cor::kDestaqueClaro);
    // Disabled text matches the sheet's disabled button text.
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, QColor(0x9A, 0xA5, 0xB1));
    return p;
}

}  // namespace

void aplica()
{
    static bool aplicado = false;
    // Without a QApplication nothing is set and the flag stays false, so a later call still
    // applies the look.
    if (aplicado || !qApp) return;
    aplicado = true;
    // create returns null when Fusion is not available; the current style is then kept.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QApplication::setPalette(paleta());
    QFont f = QApplication::font();
    // The first family installed on the system is used; the others are fallbacks.
    f.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Cantarell"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setPointSizeF(9.5);
    QApplication::setFont(f);
    // The sheet overrides the palette for the widgets its rules match.
    qApp->setStyleSheet(folhaDeEstilo());
    QApplication::setWindowIcon(DMImg::icon(QStringLiteral("logo")));
}

QPushButton* botao(const QString& texto, const QString& icone, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    // An empty icon name gives a text-only button; an icon is drawn 18 pixels square.
    if (!icone.isEmpty()) {
        b->setIcon(DMImg::icon(icone));
        b->setIconSize(QSize(kTamanhoIconeBotao, kTamanhoIconeBotao));
    }
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

namespace {
void marca(QPushButton* b, const char* papel)
{
    b->setProperty("papel", QString::fromLatin1(papel));
    // Qt does not re-evaluate property selectors when a dynamic property changes, so the style is
    // removed and applied again.
    b->style()->unpolish(b);
    b->style()->polish(b);
}
}  // namespace

void marcaPrincipal(QPushButton* b)
{
    marca(b, "principal");
}

void marcaPerigo(QPushButton* b)
{
    marca(b, "perigo");
}

QWidget* cabecalho(const QString& titulo, const QString& icone, const QString& subtitulo, QWidget* pai)
{
    auto* w = new QWidget(pai);
    w->setObjectName(QStringLiteral("cabecalho"));
    // A plain QWidget paints a style-sheet background only with this attribute, so the band's
    // gradient needs it.
    w->setAttribute(Qt::WA_StyledBackground);
    auto* l = new QHBoxLayout(w);
    // Margins of 14, 10, 14 and 10 pixels, and 12 pixels between icon and texts.
    l->setContentsMargins(kMargem + 2, 10, kMargem + 2, 10);
    l->setSpacing(kEspaco + 4);
    if (!icone.isEmpty()) {
        auto* img = new QLabel(w);
        img->setObjectName(QStringLiteral("cabecalhoIcone"));
        // A 26-pixel picture centred in a 36-pixel box leaves room for the white rounded frame the
        // sheet gives cabecalhoIcone.
        img->setPixmap(DMImg::pixmap(icone, 26, w->devicePixelRatioF()));
        img->setFixedSize(36, 36);
        img->setAlignment(Qt::AlignCenter);
        l->addWidget(img);
    }
    auto* textos = new QVBoxLayout;
    textos->setSpacing(1);
    auto* t = new QLabel(titulo, w);
    t->setObjectName(QStringLiteral("cabecalhoTitulo"));
    QFont ft = t->font();
    // Three points above the widget font, e.g. 12.5 when aplica has set 9.5.
    ft.setPointSizeF(ft.pointSizeF() + 3);
    ft.setBold(true);
    t->setFont(ft);
    textos->addWidget(t);
    if (!subtitulo.isEmpty()) {
        auto* s = new QLabel(subtitulo, w);
        s->setObjectName(QStringLiteral("cabecalhoSubtitulo"));
        textos->addWidget(s);
    }
    // Stretch 1 gives the texts all the width left after the icon.
    l->addLayout(textos, 1);
    return w;
}

QVBoxLayout* montaJanela(QWidget* janela, const QString& titulo, const QString& icone, QWidget* rodape)
{
    auto* l = new QVBoxLayout(janela);
    // No outer margins, so the band reaches the window edges; only the body gets kMargem.
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The window's band has no subtitle.
    l->addWidget(cabecalho(titulo, icone, QString(), janela));
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(kMargem, kMargem, kMargem, kMargem);
    corpo->setSpacing(kEspaco);
    l->addLayout(corpo, 1);
    if (rodape) l->addWidget(rodape);
    return corpo;
}

QHBoxLayout* linhaBotoes(std::initializer_list<QPushButton*> esquerda, std::initializer_list<QPushButton*> direita)
{
    auto* l = new QHBoxLayout;
    l->setSpacing(kEspaco);
    for (QPushButton* b : esquerda) l->addWidget(b);
    // The stretch pushes the right-hand buttons to the far edge.
    l->addStretch(1);
    for (QPushButton* b : direita) l->addWidget(b);
    return l;
}

QButtonGroup* opcoes(QGroupBox* grupo, QBoxLayout* linha, std::initializer_list<QString> rotulos, const QString& nome, QObject* dono)
{
    auto* g = new QButtonGroup(dono);
    int id = 0;
    for (const QString& rotulo : rotulos) {
        auto* b = new QRadioButton(rotulo, grupo);
        if (!nome.isEmpty()) b->setObjectName(nome + QString::number(id));
        // Ids follow the order of the labels; with nome "rb" the buttons are named rb0, rb1 and so
        // on. QButtonGroup is exclusive by default, so only one can be checked.
        g->addButton(b, id++);
        linha->addWidget(b);
    }
    return g;
}

}  // namespace app::ui::estilo

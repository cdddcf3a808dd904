/*
 * The bar draws its own buttons and group headers. Its vertical layout holds, for each group, a
 * header widget followed by a body widget with that group's buttons, then a stretch and a footer
 * layout. Headers are checkable members of one exclusive QButtonGroup whose ids are the group
 * indexes. Toggling a header shows or hides its body and, on opening, emits grupoAbertoMudou. Size
 * hints come from the font metrics of the visible text plus fixed paddings that match the paint
 * code.
 */
#include "app/ui/BarraGrupos.h"

#include "base/ui/DMImg.h"
#include "base/ui/Estilo.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <QVBoxLayout>

namespace app::ui {

namespace {

// Set as the "tag" property on every bar button, headers included.
constexpr int kTagLateral = 99;
constexpr int kIconeBotao = 24;
constexpr int kIconeCabecalho = 26;
const QColor kFundoBarra(0xF4, 0xF7, 0xFA);
const QColor kLinha(0xD5, 0xDD, 0xE5);
const QColor kRealce(0xDF, 0xEA, 0xF5);
const QColor kPressionado(0xCF, 0xE2, 0xF3);
const QColor kAcento(0xE8, 0x95, 0x1C);

// Bold and one point larger than the widget font. sizeHint and paintEvent both use it, so the
// measured width matches the drawn text.
QFont fonteCabecalho(const QFont& base)
{
    QFont f = base;
    f.setBold(true);
    f.setPointSizeF(base.pointSizeF() + 1);
    return f;
}

// The text a button shows: the caption without its "&" marks and the blanks that aligned it.
QString textoVisivel(const QString& texto)
{
    // Example: " Gerar Arquivos          " becomes "Gerar Arquivos", and "&Salvar" becomes
    // "Salvar".
    QString t = texto;
    t.remove(u'&');
    return t.trimmed();
}

}  // namespace

// ---- BotaoBarra, BotaoLateral -------------------------------------------------------------

BotaoBarra::BotaoBarra(int tamanhoIcone, QWidget* parent) : QToolButton(parent)
{
    setProperty("tag", kTagLateral);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(tamanhoIcone, tamanhoIcone));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    setAutoRaise(true);
}

BotaoLateral::BotaoLateral(QWidget* parent) : BotaoBarra(kIconeBotao, parent) {}

QSize BotaoLateral::sizeHint() const
{
    const QFontMetrics fm(font());
    // Width is 54 px of fixed space for inset and icon, plus the text's advance, plus 12 px on the
    // right. Height is at least 40 px, or the font height plus 18 if that is larger.
    return QSize(54 + fm.horizontalAdvance(textoVisivel(text())) + 12, qMax(40, fm.height() + 18));
}

void BotaoLateral::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caixa = QRectF(rect()).adjusted(8, 2, -8, -2);
    // The rounded box is drawn only for an enabled button that is pressed, hovered or focused. Its
    // outline appears only when the button has focus without the mouse over it, as after Tab.
    if (isEnabled() && (isDown() || underMouse() || hasFocus())) {
        p.setPen(hasFocus() && !underMouse() ? QPen(estilo::cor::kDestaqueClaro, 1) : Qt::NoPen);
        p.setBrush(isDown() ? kPressionado : kRealce);
        p.drawRoundedRect(caixa, 5, 5);
    }
    const QIcon::Mode modo = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    // The icon sits 22 px from the left and is centred vertically; on a 40 px tall button its top
    // is at y=8.
    const QRect areaIcone(22, (height() - kIconeBotao) / 2, kIconeBotao, kIconeBotao);
    icon().paint(&p, areaIcone, Qt::AlignCenter, modo);
    p.setPen(isEnabled() ? estilo::cor::kTexto : QColor(0x9A, 0xA5, 0xB1));
    // The text starts 12 px after the icon's right edge and stops 12 px from the button's edge,
    // elided to fit that width.
    const QRect areaTexto = rect().adjusted(areaIcone.right() + 12, 0, -12, 0);
    p.drawText(areaTexto, Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(textoVisivel(text()), Qt::ElideRight, areaTexto.width()));
}

// ---- CabecalhoGrupo --------------------------------------------------------------------

CabecalhoGrupo::CabecalhoGrupo(QWidget* parent) : BotaoBarra(kIconeCabecalho, parent)
{
    setCheckable(true);
}

QSize CabecalhoGrupo::sizeHint() const
{
    const QFontMetrics fm(fonteCabecalho(font()));
    // 16 px inset, 26 px icon, 12 px gap, the bold text, and 36 px for the arrow; at least 46 px
    // tall.
    return QSize(16 + kIconeCabecalho + 12 + fm.horizontalAdvance(textoVisivel(text())) + 36, qMax(46, fm.height() + 22));
}

void CabecalhoGrupo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect();
    // An open header gets a vertical gradient and a 4 px accent bar on its left edge. A closed one
    // is filled only while hovered or pressed.
    if (isChecked()) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
        g.setColorAt(1, QColor(0xEA, 0xF1, 0xF8));
        p.fillRect(r, g);
        p.fillRect(QRect(r.left(), r.top(), 4, r.height()), kAcento);
    } else if (isEnabled() && (underMouse() || isDown())) {
        p.fillRect(r, isDown() ? kPressionado : QColor(0xE8, 0xEE, 0xF4));
    }
    if (hasFocus()) {
        p.setPen(QPen(estilo::cor::kDestaqueClaro, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The half-pixel offsets put the 1 px dotted line on pixel centres under antialiasing.
        p.drawRect(QRectF(r).adjusted(6.5, 3.5, -6.5, -3.5));
    }
    p.setPen(kLinha);
    p.drawLine(r.bottomLeft(), r.bottomRight());

    const QIcon::Mode modo = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QRect areaIcone(16, (r.height() - kIconeCabecalho) / 2, kIconeCabecalho, kIconeCabecalho);
    icon().paint(&p, areaIcone, Qt::AlignCenter, modo);

    p.setFont(fonteCabecalho(font()));
    p.setPen(!isEnabled() ? QColor(0x9A, 0xA5, 0xB1) : isChecked() ? estilo::cor::kDestaque : estilo::cor::kTexto);
    // The 34 px right margin keeps the text clear of the arrow, which is centred 18 px from the
    // right edge.
    const QRect areaTexto = r.adjusted(areaIcone.right() + 12, 0, -34, 0);
    p.drawText(areaTexto, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(p.font()).elidedText(textoVisivel(text()), Qt::ElideRight, areaTexto.width()));

    // The arrow: down while open, to the right while closed.
    const QPointF c(r.right() - 18, r.center().y() + 0.5);
    QPainterPath seta;
    if (isChecked()) {
        seta.moveTo(c + QPointF(-4.5, -2));
        seta.lineTo(c + QPointF(0, 2.5));
        seta.lineTo(c + QPointF(4.5, -2));
    } else {
        seta.moveTo(c + QPointF(-2, -4.5));
        seta.lineTo(c + QPointF(2.5, 0));
        seta.lineTo(c + QPointF(-2, 4.5));
    }
    p.setPen(QPen(isChecked() ? estilo::cor::kDestaque : estilo::cor::kTextoSuave, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(seta);
}

// ---- BarraGrupos -----------------------------------------------------------------------

BarraGrupos::BarraGrupos(QWidget* parent) : QWidget(parent), m_exclusivos(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("barraGrupos"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#barraGrupos { background: %1; border-right: 1px solid %2; }")
                      .arg(kFundoBarra.name(), estilo::cor::kBorda.name()));
    m_exclusivos->setExclusive(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 1, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    m_rodape = new QVBoxLayout;
    m_rodape->setContentsMargins(8, 8, 8, 8);
    m_layout->addLayout(m_rodape);
    // idToggled fires for the header losing the check and for the one gaining it, so the old body
    // hides and the new one shows. Ids outside m_grupos are ignored.
    connect(m_exclusivos, &QButtonGroup::idToggled, this, [this](int id, bool aberto) {
        if (id < 0 || id >= m_grupos.size()) return;
        m_grupos[id].corpo->setVisible(aberto);
        if (aberto) emit grupoAbertoMudou(id);
    });
}

int BarraGrupos::adicionaGrupo(const QString& titulo, const QString& icone)
{
    // The index is both the group's position in m_grupos and its header's id in the exclusive
    // group.
    const int indice = static_cast<int>(m_grupos.size());
    Grupo g;
    g.cabecalho = new CabecalhoGrupo(this);
    g.cabecalho->setText(titulo);
    g.cabecalho->setIcon(DMImg::icon(icone));
    g.cabecalho->setToolTip(textoVisivel(titulo));
    g.corpo = new QWidget(this);
    g.corpo->setObjectName(QStringLiteral("corpoGrupo"));
    g.botoesLayout = new QVBoxLayout(g.corpo);
    g.botoesLayout->setContentsMargins(0, 6, 0, 8);
    g.botoesLayout->setSpacing(2);
    // Example: the third group (indice 2) goes to positions 4 and 5, so the stretch and the footer
    // stay last.
    const int posicao = indice * 2;  // header and body of each group, then the stretch
    m_layout->insertWidget(posicao, g.cabecalho);
    m_layout->insertWidget(posicao + 1, g.corpo);
    m_exclusivos->addButton(g.cabecalho, indice);
    // The first group is checked only after it is appended. The idToggled handler then finds it in
    // m_grupos and shows its body; checked before the append, it would fail the bounds check and
    // stay hidden.
    g.corpo->setVisible(false);
    m_grupos.append(g);
    if (indice == 0) g.cabecalho->setChecked(true);
    return indice;
}

QToolButton* BarraGrupos::adicionaBotao(int grupo, const QString& texto, const QString& icone, const QString& dica)
{
    // No bounds check: grupo must be an index that adicionaGrupo returned.
    Grupo& g = m_grupos[grupo];
    auto* b = new BotaoLateral(g.corpo);
    b->setText(texto);
    b->setIcon(DMImg::icon(icone));
    // An empty tip falls back to the visible caption.
    b->setToolTip(dica.isEmpty() ? textoVisivel(texto) : dica);
    g.botoesLayout->addWidget(b);
    g.botoes.append(b);
    return b;
}

void BarraGrupos::adicionaRodape(QWidget* w)
{
    m_rodape->addWidget(w);
}

void BarraGrupos::abreGrupo(int grupo)
{
    // An index out of range does nothing. Checking a header unchecks the open one through the
    // exclusive group, which hides its body.
    if (grupo >= 0 && grupo < m_grupos.size()) m_grupos[grupo].cabecalho->setChecked(true);
}

int BarraGrupos::grupoAberto() const
{
    // -1 when no header is checked.
    return m_exclusivos->checkedId();
}

bool BarraGrupos::grupoVisivel(int grupo) const
{
    // isVisibleTo(this) reports the body's state relative to the bar, so it holds for the open
    // group even while the bar itself is hidden.
    return m_grupos.at(grupo).corpo->isVisibleTo(this);
}

}  // namespace app::ui

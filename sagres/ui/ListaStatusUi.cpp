/*
 * Shows the state of each generated file or group. iconeEstado names the picture of each of the
 * four states, and legendaEstados lists them with their legends. PainelStatus holds a title, a
 * read-only list and two gauges. Callers fill rows with mostraLinha, call contagem as a part's
 * rows are counted and geral when a part ends, and call zera between runs. titulo, contagem and
 * geral repaint at once rather than waiting for the event loop.
 */
#include "sagres/ui/ListaStatusUi.h"

#include "base/ui/DMImg.h"
#include "base/ui/Estilo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace sagres::ui {

QString iconeEstado(EstadoArquivo e)
{
    switch (e) {
    case EstadoArquivo::DadosIncorretos: return QStringLiteral("arquivo-erro");
    case EstadoArquivo::Sucesso: return QStringLiteral("arquivo-ok");
    case EstadoArquivo::SendoPreenchido: return QStringLiteral("arquivo-executando");
    case EstadoArquivo::NenhumaInformacao: return QStringLiteral("arquivo-vazio");
    }
    // A value outside the four named states gets an empty icon name.
    return {};
}

QGroupBox* legendaEstados(const QList<EstadoArquivo>& ordem, QWidget* pai)
{
    auto* g = new QGroupBox(QStringLiteral(" Legenda: "), pai);
    auto* l = new QVBoxLayout(g);
    l->setSpacing(4);
    for (EstadoArquivo e : ordem) {
        auto* linha = new QHBoxLayout;
        auto* img = new QLabel(g);
        // Without a parent the pixmap is made at ratio 1.0.
        img->setPixmap(app::ui::DMImg::pixmap(iconeEstado(e), 16, pai ? pai->devicePixelRatioF() : 1.0));
        linha->addWidget(img);
        auto* texto = new QLabel(legenda(e), g);
        // Named after the state's number so each legend text can be found by name.
        texto->setObjectName(QStringLiteral("legenda%1").arg(static_cast<int>(e)));
        linha->addWidget(texto, 1);
        l->addLayout(linha);
    }
    return g;
}

PainelStatus::PainelStatus(const QStringList& colunas, const QString& parte, const QString& unidade, QWidget* pai)
    : QWidget(pai), m_parte(parte), m_unidade(unidade)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 4);
    l->setSpacing(app::ui::estilo::kEspaco);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    QFont f = lblStatus->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 1);
    lblStatus->setFont(f);
    lblStatus->setMinimumHeight(lblStatus->fontMetrics().height() + 4);
    l->addWidget(lblStatus);

    lstStatus = new QTreeWidget(this);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    lstStatus->setRootIsDecorated(false);
    lstStatus->setUniformRowHeights(true);
    lstStatus->setAlternatingRowColors(true);
    lstStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstStatus->setSelectionMode(QAbstractItemView::SingleSelection);
    lstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstStatus->setIconSize(QSize(16, 16));
    lstStatus->setHeaderLabels(colunas);
    l->addWidget(lstStatus, 1);

    auto* gauges = new QGridLayout;
    gauges->setHorizontalSpacing(app::ui::estilo::kEspaco);
    gauges->setVerticalSpacing(4);
    lblParte = new QLabel(m_parte + u':', this);
    lblParte->setObjectName(QStringLiteral("lblParte"));
    // Wide enough for a six-digit count with its separator (e.g. "Grupo: 000.000 linhas") plus 8
    // pixels, so the gauge beside it does not shift as the count grows.
    lblParte->setMinimumWidth(lblParte->fontMetrics().horizontalAdvance(QStringLiteral("%1: 000.000 %2").arg(m_parte, m_unidade)) + 8);
    GParte = new QProgressBar(this);
    GParte->setObjectName(QStringLiteral("GParte"));
    GParte->setFormat(QStringLiteral("%p%"));
    GParte->setValue(0);
    GTodos = new QProgressBar(this);
    GTodos->setObjectName(QStringLiteral("GTodos"));
    GTodos->setFormat(QStringLiteral("%p%"));
    GTodos->setValue(0);
    gauges->addWidget(lblParte, 0, 0);
    gauges->addWidget(GParte, 0, 1);
    gauges->addWidget(new QLabel(QStringLiteral("Geral:"), this), 1, 0);
    gauges->addWidget(GTodos, 1, 1);
    gauges->setColumnStretch(1, 1);
    l->addLayout(gauges);
    // Started here so that the first contagem call has a running timer to measure from.
    m_pintura.start();
}

QTreeWidgetItem* PainelStatus::mostraLinha(int indice, const QStringList& textos, EstadoArquivo estado, const QList<int>& aDireita)
{
    // An index at or past the row count appends a single row, not rows up to that index. For
    // example, index 5 on a list of 3 rows adds a fourth row, so callers must show rows in order.
    const bool nova = indice >= lstStatus->topLevelItemCount();
    QTreeWidgetItem* item = nova ? new QTreeWidgetItem(lstStatus) : lstStatus->topLevelItem(indice);
    for (int c = 0; c < textos.size(); ++c) item->setText(c, textos.at(c));
    for (int c : aDireita) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    item->setIcon(0, app::ui::DMImg::icon(iconeEstado(estado)));
    item->setData(0, Qt::UserRole, static_cast<int>(estado));
    item->setToolTip(0, legenda(estado));
    if (nova) {
        // Only a new row is scrolled to and focused; updating an existing row leaves the view
        // where it is.
        lstStatus->scrollToItem(item);
        lstStatus->setFocus();
    }
    return item;
}

void PainelStatus::zera()
{
    // Restores the 0–100 range that contagem may have turned into a busy gauge.
    GParte->setRange(0, 100);
    GParte->setValue(0);
    GTodos->setValue(0);
    lblParte->setText(m_parte + u':');
    lblStatus->clear();
}

void PainelStatus::titulo(const QString& texto)
{
    lblStatus->setText(texto);
    lblStatus->repaint();
}

void PainelStatus::contagem(qint64 n)
{
    if (n == 0) {
        // A 0..0 range makes a busy gauge because the part's total is unknown. Restarting the
        // timer delays the first repaint of the part.
        GParte->setRange(0, 0);
        m_pintura.start();
    }
    lblParte->setText(QStringLiteral("%1: %2 %3").arg(m_parte, QLocale().toString(n), m_unidade));
    // Repaints at most once per 150 ms: after contagem(0) at 0 ms, calls at 100 and 160 ms repaint
    // only at 160. The label text is still updated on every call.
    if (m_pintura.elapsed() >= 150) {
        lblParte->repaint();
        GParte->repaint();
        m_pintura.restart();
    }
}

void PainelStatus::geral(int feitos, int total)
{
    GParte->setRange(0, 100);
    // The part's gauge is full once any part is done and empty before the first.
    GParte->setValue(feitos > 0 ? 100 : 0);
    // Using at least 1 keeps a non-empty range when total is 0; geral(2, 5) shows 40%.
    GTodos->setRange(0, std::max(total, 1));
    GTodos->setValue(feitos);
    GParte->repaint();
    GTodos->repaint();
}

}  // namespace sagres::ui

/*
 * Builds the preview dialog: a scroll area holding a label that shows one rendered page, under a
 * toolbar of print, save, page and zoom controls. Every change of page or zoom goes through
 * setPage or setZoom, which clamp the value and skip the work when nothing changed and an image
 * already exists, then call refresh. refresh renders the page and brings the toolbar back in step
 * with its signals blocked, so that setting the spin box or the combo box does not call setPage or
 * setZoom again. makeToolBar must run before the first refresh, which writes to the widgets and
 * actions it makes.
 */
#include "platform/report/ui/PreviewWindow.h"

#include "platform/dialogos/ui/DialogoArquivo.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/Errors.h"
#include "platform/report/Output.h"
#include "platform/report/Paint.h"
#include "platform/report/ui/Printing.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

namespace {

constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 4.0;
// Kept ascending: zoomIn takes the first step above the zoom and zoomOut the last one below it.
const double kZoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

// Rounds to a whole percent: 0.333 gives "33%".
QString percent(double zoom)
{
    return QStringLiteral("%1%").arg(qRound(zoom * 100));
}

}  // namespace

PreviewWindow::PreviewWindow(Document doc, QWidget* parent) : QDialog(parent), m_doc(std::move(doc))
{
    setWindowTitle(m_doc.name.isEmpty() ? QStringLiteral("Visualização do Relatório") : QStringLiteral("Visualização - ") + m_doc.name);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);

    m_view = new QLabel;
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid #808080; }"));
    m_scroll = new QScrollArea;
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeToolBar());
    layout->addWidget(m_scroll, 1);
    resize(1000, 800);
    // Last, because refresh needs the toolbar's widgets; this renders page 0 at the default zoom
    // of 1.0.
    refresh();
}

QWidget* PreviewWindow::makeToolBar()
{
    auto* bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* printAction = bar->addAction(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Imprimir"), this, &PreviewWindow::print);
    printAction->setShortcut(QKeySequence::Print);
    QAction* saveAction = bar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Salvar"), this, &PreviewWindow::save);
    saveAction->setShortcut(QKeySequence::Save);
    bar->addSeparator();

    m_firstAction = bar->addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("Primeira"), this, &PreviewWindow::firstPage);
    m_firstAction->setShortcut(QKeySequence::MoveToStartOfDocument);
    m_prevAction = bar->addAction(style()->standardIcon(QStyle::SP_MediaSeekBackward), QStringLiteral("Anterior"), this, &PreviewWindow::previousPage);
    m_prevAction->setShortcut(QKeySequence::MoveToPreviousPage);
    bar->addWidget(new QLabel(QStringLiteral(" Página ")));
    m_pageBox = new QSpinBox;
    // At least 1, so a report with no pages still gets a valid range and shows page 1 "de 0".
    m_pageBox->setRange(1, std::max(1, pageCount()));
    m_pageBox->setAccessibleName(QStringLiteral("Página"));
    // The box counts from 1 and setPage from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { setPage(v - 1); });
    bar->addWidget(m_pageBox);
    m_pageCountLabel = new QLabel(QStringLiteral(" de %1 ").arg(pageCount()));
    bar->addWidget(m_pageCountLabel);
    m_nextAction = bar->addAction(style()->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Próxima"), this, &PreviewWindow::nextPage);
    m_nextAction->setShortcut(QKeySequence::MoveToNextPage);
    m_lastAction = bar->addAction(style()->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Última"), this, &PreviewWindow::lastPage);
    m_lastAction->setShortcut(QKeySequence::MoveToEndOfDocument);
    bar->addSeparator();

    bar->addAction(QStringLiteral("−"), this, &PreviewWindow::zoomOut)->setShortcut(QKeySequence::ZoomOut);
    m_zoomBox = new QComboBox;
    m_zoomBox->setEditable(true);
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    m_zoomBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_zoomBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Each step carries its factor as item data; the two fit entries below carry -1 and -2,
    // markers the activated handler tests for.
    for (double z : kZoomSteps) m_zoomBox->addItem(percent(z), z);
    m_zoomBox->addItem(QStringLiteral("Largura da página"), -1.0);
    m_zoomBox->addItem(QStringLiteral("Página inteira"), -2.0);
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) {
        const double z = m_zoomBox->itemData(i).toDouble();
        if (z == -1.0)
            zoomToWidth();
        else if (z == -2.0)
            zoomToPage();
        else
            setZoom(z);
    });
    // "150%" or " 150 " gives 1.5; text that is no whole number makes refresh put the current
    // percentage back.
    connect(m_zoomBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        QString t = m_zoomBox->currentText();
        t.remove(u'%');
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        if (ok) setZoom(v / 100.0);
        else refresh();
    });
    bar->addWidget(m_zoomBox);
    bar->addAction(QStringLiteral("+"), this, &PreviewWindow::zoomIn)->setShortcut(QKeySequence::ZoomIn);
    bar->addSeparator();
    bar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Fechar"), this, &QDialog::accept);
    return bar;
}

void PreviewWindow::preview(Document doc, QWidget* parent)
{
    PreviewWindow w(std::move(doc), parent);
    // With pages, the constructor already rendered at 1.0, so this returns without rendering
    // again.
    w.setZoom(1.0);
    // Maximised by its state, not by showing it first: exec() makes only a hidden window modal.
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
}

// With no pages nothing changes. previousPage on page 0 asks for -1, which clamps to 0 and returns
// early.
void PreviewWindow::setPage(int index)
{
    if (pageCount() == 0) return;
    index = std::clamp(index, 0, pageCount() - 1);
    // The null-image test lets the first call render even when the index is already m_page.
    if (index == m_page && !m_image.isNull()) return;
    m_page = index;
    refresh();
    // A new page is shown from its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void PreviewWindow::setZoom(double factor)
{
    // A typed 500% becomes 4.0, 5% becomes 0.1.
    factor = std::clamp(factor, kMinZoom, kMaxZoom);
    if (qFuzzyCompare(factor, m_zoom) && !m_image.isNull()) return;
    m_zoom = factor;
    refresh();
}

void PreviewWindow::zoomIn()
{
    // The 0.001 margin keeps float error from choosing the step the zoom already is: 0.6 goes to
    // 0.75, 1.0 to 1.25; at 4.0 nothing happens.
    for (double z : kZoomSteps)
        if (z > m_zoom + 0.001) return setZoom(z);
}

void PreviewWindow::zoomOut()
{
    // When no step is below the zoom, the first step is taken: 0.2 gives 0.25.
    double target = kZoomSteps[0];
    for (double z : kZoomSteps)
        if (z < m_zoom - 0.001) target = z;
    setZoom(target);
}

void PreviewWindow::zoomToWidth()
{
    // The paper size is in millimetres: 210 mm at 96 dpi is about 794 px, and a 1000 px viewport
    // less 24 px of margin gives a zoom near 1.23.
    const double paperPx = m_doc.page.paperSize().width() / 25.4 * logicalDpiX();
    setZoom((m_scroll->viewport()->width() - 24) / paperPx);
}

void PreviewWindow::zoomToPage()
{
    const QSizeF paper = m_doc.page.paperSize();
    const double kx = (m_scroll->viewport()->width() - 24) / (paper.width() / 25.4 * logicalDpiX());
    const double ky = (m_scroll->viewport()->height() - 24) / (paper.height() / 25.4 * logicalDpiY());
    // The smaller factor, so both the width and the height fit.
    setZoom(std::min(kx, ky));
}

void PreviewWindow::refresh()
{
    const bool any = pageCount() > 0;
    if (any) {
        // The resolution scales with the device pixel ratio, so a 2x screen gets twice the pixels.
        m_image = renderPage(m_doc, m_page, m_zoom * logicalDpiX() * devicePixelRatioF());
        m_image.setDevicePixelRatio(devicePixelRatioF());
        m_view->setPixmap(QPixmap::fromImage(m_image));
        // Resized to the image's logical size, so the label shows the page at its zoom whatever
        // the pixel ratio.
        m_view->resize(m_image.size() / devicePixelRatioF());
    }
    // Without the blocker setValue would emit valueChanged and call setPage again.
    const QSignalBlocker blockPage(m_pageBox);
    m_pageBox->setValue(m_page + 1);
    m_firstAction->setEnabled(any && m_page > 0);
    m_prevAction->setEnabled(any && m_page > 0);
    m_nextAction->setEnabled(any && m_page < pageCount() - 1);
    m_lastAction->setEnabled(any && m_page < pageCount() - 1);
    const QSignalBlocker blockZoom(m_zoomBox);
    // Also puts back the percentage after text that could not be read.
    m_zoomBox->setEditText(percent(m_zoom));
}

void PreviewWindow::print()
{
    report::print(m_doc, this);
}

QString PreviewWindow::suggestedFileName() const
{
    QString name = m_doc.name.trimmed();
    // Characters no file name may hold on the systems the files go to.
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]+")), QStringLiteral("-"));
    return (name.isEmpty() ? QStringLiteral("Relatório") : name) + QStringLiteral(".pdf");
}

void PreviewWindow::save()
{
    const QString filters = QStringLiteral(
        "Documento PDF (*.pdf);;Imagem PNG (*.png);;Imagem JPEG (*.jpg *.jpeg);;Texto (*.txt);;Planilha Excel (*.xlsx)");
    QString chosenFilter;
    QString path = dialogos::salvarArquivo(this, QStringLiteral("Salvar Relatório"), suggestedFileName(), filters, &chosenFilter);
    // An empty path means the user cancelled.
    if (path.isEmpty()) return;
    if (!formatForPath(path)) {
        // No known extension typed: take the one of the chosen filter.
        const qsizetype star = chosenFilter.indexOf(QStringLiteral("*."));
        // Appends the filter's first extension: "Imagem JPEG (*.jpg *.jpeg)" gives ".jpg", cut at
        // the space; "Documento PDF (*.pdf)" gives ".pdf", cut at the parenthesis.
        if (star >= 0) path += chosenFilter.mid(star + 1, chosenFilter.indexOf(QRegularExpression(QStringLiteral("[ )]")), star) - star - 1);
    }
    saveAs(path);
}

bool PreviewWindow::saveAs(const QString& path)
{
    // Only report::Error is caught and shown.
    try {
        report::save(m_doc, path);
        return true;
    } catch (const Error& e) {
        msg::error(QStringLiteral("Erro"), e.message());
        return false;
    }
}

}  // namespace report

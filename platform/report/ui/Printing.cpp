/*
 * Sends a laid-out Document to a printer. print refuses when the machine has no printer, sets the
 * paper and orientation from the document, lets the user choose pages in a print dialog, then
 * printTo paints each page of the range with paintPage at the printer's dots per millimetre.
 */
#include "platform/report/ui/Printing.h"

#include "platform/report/Errors.h"
#include "platform/report/Paint.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

bool hasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void setUpPrinter(QPrinter& printer, const Document& doc)
{
    // Full page puts the origin at the paper's corner, not at the printable area's.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(doc.page.paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter));
    printer.setPageOrientation(doc.page.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    printer.setDocName(doc.name);
}

void printTo(const Document& doc, QPrinter& printer)
{
    printer.setFullPage(true);
    const int count = doc.pageCount();
    int from = 1, to = count;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        // A range of 3 to 20 in a 10-page report prints 3 to 10; a "to" of 0 means the last page.
        to = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    }
    // A "from" past the last page prints nothing and opens no painter.
    if (from > to) return;
    QPainter painter;
    if (!painter.begin(&printer)) throw Error(QStringLiteral("Não foi possível iniciar a impressão na impressora \"%1\".").arg(printer.printerName()));
    // At 1200 dpi this is about 47.2 dots per millimetre.
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int p = from; p <= to; ++p) {
        // A new sheet only between pages, so no blank sheet comes first.
        if (p > from) printer.newPage();
        paintPage(painter, doc.pages[static_cast<size_t>(p - 1)], dotsPerMm);
    }
    painter.end();
}

bool print(const Document& doc, QWidget* parent)
{
    if (!hasPrinter()) throw NoPrinterError();
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, doc);
    printer.setFromTo(1, doc.pageCount());
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, doc.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    printTo(doc, printer);
    return true;
}

}  // namespace report

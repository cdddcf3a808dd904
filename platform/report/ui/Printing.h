#pragma once
// Printing a laid-out report on a printer.

#include "platform/report/Layout.h"

class QPrinter;
class QWidget;

namespace report {

// Whether the machine has any printer.
bool hasPrinter();

// Asks for the printer, the pages and the copies (QPrintDialog), then prints. Returns false
// when the user cancels. Throws NoPrinterError when the machine has no printer, and
// report::Error when printing cannot start.
bool print(const Document& doc, QWidget* parent = nullptr);

// Sets the printer's paper and orientation to the report's.
void setUpPrinter(QPrinter& printer, const Document& doc);
// Prints on a printer already chosen: every page, or the range the printer was given.
void printTo(const Document& doc, QPrinter& printer);

}  // namespace report

#pragma once
// The spreadsheet application a relation is written to, cell by cell: an application, its
// workbooks, the first sheet's cells, "save as" and "close". The program's own application
// writes .xlsx files through the spreadsheet library; the tests put a recording one in its
// place (tests/support/PlanilhaGravada.h).
//
//   auto app = planilha::aplicacaoXlsx();
//   planilha::Pasta& pasta = app->adicionaPasta();              // Workbooks.Add
//   pasta.celula(1, 1, QStringLiteral("EMPENHO"));              // Sheets(1).Cells(1, 1)
//   pasta.celula(2, 4, QDate(2016, 3, 1));
//   pasta.celula(2, 19, Decimal::parse("1234.50"));
//   pasta.salvarComo("/home/ana/Empenhos.xlsx");                 // SaveAs: whole or not at all
//   pasta.fechar();                                              // Close
//
// Nothing touches the disk before salvarComo; a failed save leaves no file and throws
// report::Error saying why.

#include "platform/decimal/Decimal.h"

#include <QDate>
#include <QString>

#include <memory>
#include <variant>

namespace planilha {

// What a cell holds: a text, a date, a number (exact until it reaches the file) or an
// integer.
using Valor = std::variant<QString, QDate, Decimal, qint64>;

// A workbook with its one sheet.
class Pasta {
public:
    virtual ~Pasta() = default;
    // Rows and columns count from 1, as the spreadsheet numbers them.
    virtual void celula(int linha, int coluna, const Valor& valor) = 0;
    virtual void salvarComo(const QString& caminho) = 0;
    virtual void fechar() = 0;
};

class Aplicacao {
public:
    virtual ~Aplicacao() = default;
    // A new, empty workbook; the application keeps it until it ends.
    virtual Pasta& adicionaPasta() = 0;
};

// The program's own: workbooks written as .xlsx. Dates show as "dd/mm/yyyy".
std::unique_ptr<Aplicacao> aplicacaoXlsx();

}  // namespace planilha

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
// Rows are written in order, as a query's rows are read: a row's cells (in any order of
// columns, its bold too) before any cell of a later row. The program's own application holds
// only the row being written, so a relation of any length takes little memory; a cell or a
// bold range given to a row already left is a fault of the caller and throws
// std::logic_error. Nothing is made at the target before salvarComo; a failed save leaves no
// file and throws report::Error saying why. Column widths may be set at any time:
//
//   pasta.negrito(1, 1);                                         // Cells(1, 1).Font.Bold
//   pasta.negrito(QStringLiteral("A1:AF1"));                     // Range("A1:AF1").Font.Bold
//   pasta.largura(QStringLiteral("H:H"), 52);                    // Range("H:H").ColumnWidth
//   pasta.celula(2, 20, planilha::Moeda{valor});                 // a currency cell
//   pasta.celula(2, 21, planilha::Quantia{valor});               // "#,##0.00"
//   app->exibe(caminho);                                         // Visible: the saved file opened
//
// A text is a text cell as given, never read as a number or a date ("000123" stays so); a
// text that opens with "'" is a text cell without it, which is all the apostrophe does in the
// spreadsheet.

#include "platform/decimal/Decimal.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace planilha {

// An amount shown as currency with two decimals.
struct Moeda {
    Decimal valor;
};

// An amount shown with two decimals and the thousands grouped ("#,##0.00").
struct Quantia {
    Decimal valor;
};

// What a cell holds: a text, a date, a number (exact until it reaches the file), an
// integer, a currency amount or an amount.
using Valor = std::variant<QString, QDate, Decimal, qint64, Moeda, Quantia>;

// A workbook with its one sheet.
class Pasta {
public:
    virtual ~Pasta() = default;
    // Rows and columns count from 1, as the spreadsheet numbers them.
    virtual void celula(int linha, int coluna, const Valor& valor) = 0;
    // The cell's font in bold.
    virtual void negrito(int linha, int coluna) = 0;
    // The font of every cell of a range ("A1", "A1:AF1", "B:B") in bold.
    virtual void negrito(const QString& intervalo) = 0;
    // The width of the range's columns, in the spreadsheet's character units.
    virtual void largura(const QString& intervalo, double caracteres) = 0;
    virtual void salvarComo(const QString& caminho) = 0;
    virtual void fechar() = 0;
};

class Aplicacao {
public:
    virtual ~Aplicacao() = default;
    // A new, empty workbook; the application keeps it until it ends.
    virtual Pasta& adicionaPasta() = 0;
    // Shows a saved workbook: the program's own opens the file with the desktop's
    // application for it. False when it could not.
    virtual bool exibe(const QString& caminho) = 0;
};

// A range's first and last row and column, from 1; a whole column has rows 1 to 0 (all).
struct Intervalo {
    int linha1 = 0, coluna1 = 0, linha2 = 0, coluna2 = 0;
    bool contem(int linha, int coluna) const;
};
// "A1", "A1:AF1", "H:H", "AB"; nothing for a text that is not a range.
std::optional<Intervalo> intervalo(const QString& texto);

// A column's letters: 1 "A", 28 "AB".
QString letras(int coluna);

// The program's own: workbooks written as .xlsx. Dates show as "dd/mm/yyyy".
std::unique_ptr<Aplicacao> aplicacaoXlsx();

}  // namespace planilha

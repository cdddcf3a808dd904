#pragma once
// Shared routines of the windows (unit funcoes): search conditions built from what the
// user typed or ticked, the help file, title-click sorting and a few text routines.
// The routines that act on widgets (ModoConsulta, ModoEdicao, OrdenaGrid over a grid)
// are in base/ui/FuncoesUi.h.

#include "platform/db/Firebird.h"
#include "base/FuncoesTce.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace funcoes {

// The same routines the court's files use; one implementation of each.
using tce::Arredonda;
using tce::SoNumeros;
using tce::UltimoDiaMes;

// A piece of a WHERE clause with `?` placeholders and the values to bind to them, in order:
//
//   const auto f = funcoes::FiltroPalavras("NOME", edPesquisa->text());
//   tr.query(sqlLista + " WHERE " + f.sql + " ORDER BY CODIGO", f.params);
struct SqlCondition {
    QString sql;
    fb::Params params;
    bool isEmpty() const { return sql.isEmpty(); }
};

// The rows whose column matches the typed words: the words are split at ";" and trimmed;
// the first must begin the value, each later one must occur anywhere in it; case does not
// matter, accented letters included. "ana;silva" on NOME gives
//   " (Upper(NOME) like Upper(CAST(? AS VARCHAR(4)))) AND  (Upper(NOME) like Upper(CAST(? AS VARCHAR(7))))"
// with "ana%" and "%silva%".
// Empty words give one condition with "%", which every non-null value matches. "%" and
// "_" typed by the user act as wildcards.
SqlCondition FiltroPalavras(const QString& coluna, const QString& palavras);

// The rows whose column equals one of the ticked items (an empty item stands for NULL):
// items A and B on X give "(  X = ? or   X = ?)" with "A", "B"; nothing ticked gives an
// empty condition.
SqlCondition FiltroCheckList(const QStringList& marcados, const QString& coluna);

// Every blank replaced by "_".
QString TrocaEspacos(const QString& texto);
// Every "." removed.
QString TiraPontos(const QString& texto);
// True when the text is empty or holds only blanks; only its first 255 characters count.
bool EmBranco(const QString& texto);
// True when the text occurs inside "0123456789" (on one character: a digit); false for
// the empty text.
bool EhNumero(const QString& texto);
// The last n characters; the whole text when it is not longer.
QString Direita(const QString& texto, int n);
// The digits of the text zero-filled on the left to n, keeping the last n: "12.34" to 6 is
// "001234", "1234567" to 4 is "4567".
QString CompletaZeros(const QString& texto, int n);
// The character repeated count times; empty for a count of 0 or less.
QString Replica(int count, QChar c);

// The old database engine of the accounting suite does not exist here: nothing to close.
void FechaBancosBDE();

// ---- help ----

// Shows a help file at a topic ("::/IDH_Topic30.htm"); false when it could not.
using HelpViewer = std::function<bool(const QString& helpFile, const QString& topic)>;
// Installs the viewer AbreAjuda uses and returns the previous one. The default opens the
// file with the desktop's viewer for it (which cannot be sent to a topic).
HelpViewer setHelpViewer(HelpViewer viewer);

// The accounting system's help file: QORN9.chm in the program's folder.
QString ArquivoAjuda();
// Opens the topic of the help file, or tells the user the file is missing.
void AbreAjuda(const QString& topico);
// The same with the help file of another folder.
void AbreAjuda(const QString& topico, const QString& pasta);

// ---- title-click sorting ----

// Rows a grid shows that can be sorted on one of their columns (the client datasets).
class SortableRows {
public:
    virtual ~SortableRows() = default;
    // False while the rows are not loaded: sorting then does nothing.
    virtual bool isOpen() const { return true; }
    // The column the rows are sorted on, -1 when none, and its direction.
    virtual int sortColumn() const = 0;
    virtual bool sortAscending() const = 0;
    // Sorts on the column and goes to the first row.
    virtual void sortBy(int column, bool ascending) = 0;
};

// A click on a column title: the same column sorted ascending turns descending, anything
// else sorts that column ascending. Nothing happens without open rows.
void OrdenaGrid(SortableRows* rows, int column);

}  // namespace funcoes

#pragma once
// The court's code lists: client-dataset files in the accounting installation's
// table-definitions folder (RetornaCaminho("TD")), with the columns CODIGO and DESCRICAO.
// Three of them have a default the program writes when the file is missing.

#include "platform/dataset/ClientDataSet.h"

#include <QHash>
#include <QString>

#include <optional>

namespace listas {

// The list files, by the list type the pickers are opened with.
inline const QString kReceitaOrcamentaria = QStringLiteral("MIROV_RECEITAORC_2014.XML");  // "15", "11"
inline const QString kReceitaExtra = QStringLiteral("MIROV_RECEITAEXT_2015.XML");         // "08"
inline const QString kDespesaExtra = QStringLiteral("MIROV_DESPESAEXT_2015.XML");         // "03"
inline const QString kFonteRecurso = QStringLiteral("MIROV_FONTE_RECURSO_2015.XML");      // "01"
inline const QString kElementoDespesa = QStringLiteral("MIROV_ELEMENTODESP_2015.XML");
inline const QString kSubelementoDespesa = QStringLiteral("MIROV_SUBELEMDESP_2015.XML");

enum class ListaPadrao { ReceitaExtra, DespesaExtra, FonteRecurso };

// The file name of a list that has a default.
QString arquivoDaLista(ListaPadrao lista);

// Writes the default list to a file: two fixed-width text fields of 256, CODIGO and
// DESCRICAO, its rows in their order. Replaces the file when it exists.
void escreveListaPadrao(ListaPadrao lista, const QString& arquivo);

// Writes the default list into the folder when no file of its name is there (the name is
// matched without regard to case). Returns whether it wrote one.
bool garanteListaPadrao(ListaPadrao lista, const QString& pasta);

// ---- Lists by the type the pickers are opened with -----------------------------------
//
//   "15", "11"  the budget revenue (MIROV_RECEITAORC_2014.XML; TIPO "S" marks a synthetic code)
//   "08"        the extra-budget revenue        "03"  the extra-budget expense
//   "01"        the resource sources
//
//   ClientDataSet cdsDados;
//   if (listas::carregaLista("08", RetornaCaminho("TD"), cdsDados) == listas::Carga::Lida) ...

// The file of a list type; empty for a type the program does not know.
QString arquivoDoTipo(const QString& tipo);
// What the program reads of a court list: the text columns named (a file without one of
// them is refused as damaged, "falta a coluna CODIGO da lista do tribunal").
datapacket::Expected colunasDaLista(const QStringList& colunas);
// Those of a list type: CODIGO and DESCRICAO, and TIPO for the budget revenue.
datapacket::Expected colunasDoTipo(const QString& tipo);
// The default of a list type, when it has one ("08", "03", "01").
std::optional<ListaPadrao> padraoDoTipo(const QString& tipo);
// The budget-revenue list ("15" and "11"), whose synthetic rows cannot be related.
bool ehReceitaOrcamentaria(const QString& tipo);
// A synthetic row of the budget-revenue list.
bool ehSintetica(const ClientDataSet& cds);

enum class Carga { Lida, Ausente };

// Loads the list of a type from the folder into the dataset, reading the file again each
// time, and goes to its first row. A missing list with a default gets its default written
// first (its name matched without regard to case, so an existing file is never replaced);
// a missing budget-revenue list leaves the dataset closed and gives Ausente. A file that
// cannot be read (not XML, a binary packet, a column of colunasDoTipo missing) or a default
// that cannot be written throws DataSetError (kind File) with the reason in Portuguese; the
// dataset is then closed, the file as it was and no file is left half written.
Carga carregaLista(const QString& tipo, const QString& pasta, ClientDataSet& cds);

// What the pickers tell when the budget-revenue list is not installed.
QString textoListaAusente();
// Shows it: title "ATENÇÃO", information icon.
void avisaListaAusente();

// The picker's filter on the code and the description typed: the code "9" alone keeps the
// codes beginning with 9; a description keeps the rows whose description holds it (letter
// case aside) and, with a code, whose code begins with the code; a code alone keeps every
// row. Nothing typed: no filter (an empty function).
ClientDataSet::RowFilter filtroDaLista(const QString& codigo, const QString& descricao);

// A list read into memory for look-ups by code, as the relationship windows hold it.
class IndiceLista {
public:
    struct Item {
        QString codigo;
        QString descricao;
        QString tipo;
    };

    // Reads the list of a type when its file exists (nothing is written); false and an
    // empty index when it does not, or when it cannot be read (erro() then says why, as
    // carregaLista would).
    bool carrega(const QString& tipo, const QString& pasta);
    bool existe() const { return m_existe; }
    const QString& erro() const { return m_erro; }
    int tamanho() const { return static_cast<int>(m_itens.size()); }
    // The row whose code is the digits of `codigo` ("1000.0051" finds "10000051").
    std::optional<Item> porDigitos(const QString& codigo) const;

private:
    bool m_existe = false;
    QString m_erro;
    QHash<QString, Item> m_itens;
};

}  // namespace listas

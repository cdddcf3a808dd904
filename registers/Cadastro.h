#pragma once
// What a register window does with its data, apart from the window: the register dataset of
// the data module that holds the record shown (one row by its CODIGO), the window's read-only
// list of every record (`cdsLista`), the navigation between them, the list search, and the
// insert, change, cancel, save and delete of the record, through the save protocol.
//
//   registros::Cadastro c({&dm->cdsAGENTE, agentes::kSqlLista});
//   c.abreLista();                 // the first opening: the list query alone
//   c.ultimo();                    // the last record by CODIGO in the record area
//   c.insere(); ...; c.salva();    // a new record, numbered by the database
//
// Typed search texts are bound, never pasted into the statement.

#include "base/Documentos.h"
#include "platform/dataset/ClientDataSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace registros {

enum class PesquisaPor { Codigo, Descricao };

// An item of a register's drop-down: the text it shows and the value it stores.
struct ItemLista {
    QString valor;
    QString texto;
};

// A field "&Ok" requires, with the label its message names.
struct CampoRequerido {
    QString campo;   // the column of the register's table
    QString rotulo;  // Campo "<rotulo>" de Preenchimento Obrigatório
};

// Campo "<label>" de Preenchimento Obrigatório
QString mensagemCampoObrigatorio(const QString& rotulo);

// The registers keep and show a valid CPF in one form (base/Documentos).
using funcoes::CpfNaForma;

class Cadastro {
public:
    struct Definicao {
        ClientDataSet* registro = nullptr;  // a SELECT of one row by the parameter CODIGO
        QString sqlLista;                   // the list query, without condition or order
        // First and last reopen the list ordered by CODIGO; without it, with the list query alone.
        bool navegacaoOrdenada = true;
        // The column the search "&Descrição" looks in.
        QString colunaDescricao = QStringLiteral("NOME");
    };

    explicit Cadastro(const Definicao& definicao);
    ~Cadastro();
    Cadastro(const Cadastro&) = delete;
    Cadastro& operator=(const Cadastro&) = delete;

    ClientDataSet& registro() const { return *m_def.registro; }
    ClientDataSet& lista() { return m_lista; }
    const Definicao& definicao() const { return m_def; }

    // ---- the list ----------------------------------------------------------------------
    // Opens the list with the list query alone.
    void abreLista();
    // Opens it again with the statement it was last opened with (after a save or a delete).
    void reabreLista();
    // The list query, the condition and " ORDER BY CODIGO": the record of that code (a text
    // that is not a whole number finds nothing), or the records whose description contains
    // the text ("%" and "_" typed stand for any text and any character).
    void pesquisa(PesquisaPor por, const QString& texto);
    // ".: N Registros encontrados."
    QString status() const;

    // ---- the record shown --------------------------------------------------------------
    // Whether the record area holds a record.
    bool temRegistro() const;
    // Closes the register dataset and opens it with that code (NULL opens it empty).
    void abreRegistro(const fb::Value& codigo);
    // The record of the list's current row (a double click on the list).
    void abreDaLista();

    // Navigation. First and last reopen the list and take its first or last row; next and
    // prior step from the list row of the record shown (from the list's current row when it
    // is not there); at either end the same record is opened again. Errors are raised.
    void primeiro();
    void ultimo();
    void proximo();
    void anterior();

    // ---- editing -----------------------------------------------------------------------
    // A new empty record, in insert state (its CODIGO 0 until the database numbers it).
    void insere();
    // The record shown in edit state; false when none is shown.
    bool altera();
    // Undoes the record's edit and every pending change.
    void cancela();
    // The save protocol; when committed, the list is opened again. True when committed.
    bool salva();
    // Saves the record being edited once for each entry of `valores` (the values of some
    // fields), in one transaction: the record itself takes the first (keeping its own key, or
    // numbered by the database when new), and a new record copying the fields `copiados` of
    // the record takes each further one. When committed the list is opened again and the
    // record area shows the last record. When the database refuses any of them (it was
    // reported) nothing is written and the record is back in edit as it was before. True when
    // committed.
    bool salvaParaCada(const QList<QHash<QString, fb::Value>>& valores, const QStringList& copiados);
    // Deletes the record shown through the save protocol and opens the list again. False when
    // nothing was deleted (none shown, or the database refused: the record is back).
    bool exclui();
    // Closes the register dataset and the list (the window is closing).
    void fecha();

private:
    void abreListaCom(const QString& sql, const fb::Params& params);
    void passo(bool adiante);
    void extremo(bool ultimo);
    void voltaEdicao(bool novo, const QList<fb::Value>& antes);

    Definicao m_def;
    ClientDataSet m_lista;
};

}  // namespace registros

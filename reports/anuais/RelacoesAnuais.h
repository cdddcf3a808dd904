#pragma once
// The year's relations written to a spreadsheet: the commitments with their liquidations and
// payments, the revenue entries, and the expense events with their withholdings. Each run
// checks what was typed, opens its query, writes row 1 with the headings and one row per
// record from row 2 on, each as it is read, saves the workbook whole to the chosen path and
// closes it. Every statement reads each table once, whatever its indexes.
//
//   anuais::Pedido p{caminho, QDate(2016, 1, 1), QDate(2016, 12, 31)};
//   if (auto r = anuais::confere(p)) { ...show r->texto...; return; }
//   auto app = planilha::aplicacaoXlsx();
//   const int linhas = anuais::gera(anuais::Relacao::Empenhos, tr, p, *app, [](int feitos) { ... });
//
// Every typed value (dates, category) is bound; the amounts stay exact until the cell.

#include "platform/db/Firebird.h"
#include "platform/planilha/Planilha.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace anuais {

enum class Relacao {
    Empenhos,  // commitments, liquidations and payments
    Receita,   // "Relação da Receita"
    Despesa,   // "Relação da Despesa", with the withholdings by mark
};

// The commitments relation's kinds of record ("Orçamentários", "Extra-Orçamentários",
// "Restos a Pagar", "Todos").
enum class TipoEmpenho { Orcamentarios, Extra, Restos, Todos };

struct Pedido {
    QString caminho;
    QDate inicio, fim;       // invalid: not typed, or not a date
    // Commitments only.
    TipoEmpenho tipo = TipoEmpenho::Todos;
    QString categoria;       // as the category entry shows it, mask "9.9.99.99.99" ("3.1.9 .  .  ")
};

// A refused request: the box's text, whether it is a warning (the path) or an error (a
// date), and the entry to give the focus to.
struct Recusa {
    enum class Campo { Caminho, Inicio, Fim };
    QString texto;
    bool erro = false;
    Campo campo = Campo::Caminho;
};
// The checks before anything is read or written, in order: the path, the start date, the
// end date, and a start after the end. A period of any year is taken: the working year's
// database holds the carried-over commitments with their dates of the years before.
std::optional<Recusa> confere(const Pedido& p);

// Row 1 of each relation.
QStringList titulos(Relacao r);

// The category typed as digits ("3.1.9", "319") laid into the entry's mask: "3.1.9 .  .  ".
QString categoriaNaMascara(const QString& digitos);
// The commitments' extra condition of the kind and the category ("" for "Todos" and an
// empty category) and the value bound for the category, if any.
struct CondicaoEmpenhos {
    QString sql;
    std::optional<QString> categoria;  // "3.1.9_.__.__%"
};
CondicaoEmpenhos condicaoEmpenhos(const Pedido& p);

// A statement of a relation and its bound values, as the run issues it.
struct Consulta {
    QString sql;
    fb::Params parametros;
};
// The commitments' rows: one per commitment, sub-commitment and day, ordered by NEMPG.
Consulta consultaEmpenhos(const Pedido& p);
// The commitments' own fields (kind, creditor, classification, history, the cheque and bank
// of their first payment split), one row per commitment up to the end date, ordered by
// NEMPG (the empty one first) and PKEMP, NEMPG repeated as ORDEM_NEMPG.
Consulta consultaCamposEmpenhos(const Pedido& p);
// The revenue entries of the period with their annulment date, FUNDEB deduction and marks.
Consulta consultaReceita(const Pedido& p);
// The expense events in the relation's order: keys, dates and amounts, CODIF and FICHA, the
// record's EMPRESA and, only on the rows that show it (neither a liquidation nor a payment),
// the commitment's history as PRODU_EMPENHO.
Consulta consultaDespesa(const Pedido& p);
// Each sub-commitment's withholdings by the mark of the revenue record that receives them:
// PKEMP, NUMSUB as written (empty or NULL standing for "1"), then IRRF, ISSQN, INSS, PREV,
// OUTROS and COMPENSADO.
QString consultaRetencoesDespesa();
// The history of each commitment's first liquidation (by sub-commitment, then day, an empty
// one first) and of its first payment order (by order, then sequence), by PKEMP: NULL for a
// commitment without any or whose first has none. Held in UTF-8, equal texts once.
class HistoricosDespesa {
public:
    using PorEmpenho = QHash<int, std::optional<QByteArray>>;
    HistoricosDespesa(PorEmpenho liquidacao, PorEmpenho pagamento)
        : m_liquidacao(std::move(liquidacao)), m_pagamento(std::move(pagamento)) {}
    fb::Value liquidacao(int pkemp) const { return de(m_liquidacao, pkemp); }
    fb::Value pagamento(int pkemp) const { return de(m_pagamento, pkemp); }

private:
    static fb::Value de(const PorEmpenho& h, int pkemp);
    PorEmpenho m_liquidacao, m_pagamento;
};
HistoricosDespesa historicosDespesa(fb::Transaction& tr);

// The expense relation's rows in its order: each event with its creditor, its record's codes,
// its sub-commitment's withholdings and the history it shows (the commitment's, its first
// liquidation's or its first payment order's, by the kind of event). The creditors, the
// records and the withholdings are read once, grouped, and joined here by key.
class LinhasDespesa {
public:
    // The relation's columns, by name as the earlier texts gave them (HISTORICO in the place
    // of PRODU_EMPENHO).
    enum Coluna { Pkemp, Nempg, Numsub, Lanc, Datae, Tpem, Nome, Insmf, Ender, Numero, Bairro, Compl, Cep, Cepci, Uf,
                  Historico, Codlo, Cfpro, Catec, Vadem, Valiq, Vapag, Irrf, Issqn, Inss, Prev, Outros, Compensado, Empresa,
                  Colunas };
    LinhasDespesa(fb::Transaction& tr, const Pedido& p);
    ~LinhasDespesa();
    bool proxima();
    fb::Value valor(Coluna c) const;
    // The creditor's address, its parts joined by ", " (an empty part as empty).
    const QString& endereco() const;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// "CNPJ/CPF" of the commitments relation: the digits of the document, 11 in the CPF's mask,
// 14 in the CNPJ's; anything else as stored.
QString documentoFormatado(const QString& insmf);

// The name a file chosen in the save dialog gets: ".xlsx" added when it does not end so.
QString comExtensaoXlsx(const QString& nome);

// Runs the relation into a new workbook of `app`, saved at p.caminho and closed. `passo`
// is told after each record how many are written. Returns the number of records written.
// Throws fb::Error for the database, report::Error for the file.
int gera(Relacao r, fb::Transaction& tr, const Pedido& p, planilha::Aplicacao& app, const std::function<void(int feitos)>& passo = {});
// How many records gera writes for `p`, for a progress's total: the commitments' statement
// counted whole; the revenue entries and the expense events counted alone, without what is
// joined to them by primary key, nor their order.
int contaRegistros(Relacao r, fb::Transaction& tr, const Pedido& p);

// "Arquivo Criado com Sucesso:\r\r" + path.
QString mensagemSucesso(const QString& caminho);

// ---- the withholding marks of the revenue records (expense relation)

enum class Marca { Inss, Prev, Irrf, Issqn };

struct FichaMarcada {
    int ficha = 0;
    QString nome;                  // RECTAB.NOMRE, at most 60 characters
    QString prev, inss, issqn, irrf;  // "S", "N" or empty
    QString marca(Marca m) const;
};
// The revenue records used in withholdings that are extra-budget or of codes 1113.05 and
// 1112.04, by FICHA.
std::vector<FichaMarcada> fichasRetencao(fb::Transaction& tr);
// The marks after a click on one of them: a mark that is "S" clears all four; otherwise it
// becomes "S" and the other three "N".
FichaMarcada clicaMarca(FichaMarcada f, Marca m);
// Writes the four marks of the record in one transaction of its own on `db`.
void gravaMarcas(fb::Database& db, const FichaMarcada& f);
// "Atenção: O seguinte erro ocorreu: \r\r" + message + "\r\rOperação Cancelada !!!"
QString mensagemErroMarcas(const QString& erro);

}  // namespace anuais

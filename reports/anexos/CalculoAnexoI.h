#pragma once
// Annex I, the financial balance sheet ("ANEXO TC-01", "Balancete Financeiro"): the receipts
// of the period set against its payments, each side closed by the cash balance (before the
// period on the receipts side, at its end on the payments side), so that both add up to the
// same total.
//
// Three kinds of sheet, as the window's radio group offers them:
//   - orçamentário: the ledger entries (CONDIA) by account code, the "Empenhos a Pagar"
//     lines recomputed from the month's commitments and payments;
//   - função and grupo: revenue entries (RECEIT), payments (VIEWVAPAG) by function or by
//     economic group of the expense record, cash orders (ORDCAI) for the balances.
//
// The lines are computed here, apart from any window or layout:
//
//   anexos::Balancete b = anexos::CalculoAnexoI(tr).calcula(anexos::TipoBalancete::Orcamentario,
//                                                           {QDate(2016, 3, 1), QDate(2016, 3, 31), 3});
//   b.totalReceita == b.totalDespesa;   // for a consistent ledger
//
// The report itself (period checks, header, mirov-cli) is relatorios::AnexoI (AnexoI.h).

#include "base/Funcoes.h"
#include "platform/db/Firebird.h"
#include "platform/decimal/Decimal.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace anexos {

// The items of the window's radio group `rd`, in order.
enum class TipoBalancete { Orcamentario = 0, Funcao = 1, Grupo = 2 };

// The period the annex menu hands over: DTAINICIO and DTAFIM, and the month chosen in the
// menu (its `Tag` 1..12), none when the user typed a period.
struct PeriodoAnexo {
    QDate inicio;
    QDate fim;
    std::optional<int> mes;
};

// One line of a side (a row of `qrReceita` or `qrDespesa`).
struct LinhaBalancete {
    QString balco;      // BALCO, the line's code (empty on a caption line)
    QString nomeConta;  // NOME_CONTA, the caption; leading blanks indent it
    // VALOR1 (detail lines), VALOR2 (sub-totals), VALOR3 (totals of a group); at most one
    // is set. None on a caption line: it has no account to read and prints no amount.
    std::array<std::optional<Decimal>, 3> valor;
    // A line whose amount is worked out per reference month ("Empenhos a Pagar") in a run
    // without one: it holds the ledger's movement of the period instead, and says so.
    bool semMes = false;

    bool ehTitulo() const { return !valor[0] && !valor[1] && !valor[2]; }
    // The amount whatever its column (zero on a caption line).
    Decimal valorDaLinha() const;
};

struct Balancete {
    TipoBalancete tipo = TipoBalancete::Orcamentario;
    QString titulo;                        // `Titulo` of the report
    std::vector<LinhaBalancete> qrReceita; // left side, "RECEITA"
    std::vector<LinhaBalancete> qrDespesa; // right side, "DESPESA"
    Decimal totalReceita;                  // Σ VALOR3 of each side
    Decimal totalDespesa;
    // Some line holds the ledger amount because no month was chosen (see LinhaBalancete).
    bool calculadoSemMes = false;
};

// "BALANCETE FINANCEIRO E ORÇAMENTÁRIO", "BALANCETE FINANCEIRO POR FUNÇÃO", "BALANCETE FINANCEIRO".
QString tituloBalancete(TipoBalancete tipo);

// Computes the sheets in the transaction given (read only; the caller commits or drops it).
// A database error propagates as fb::Error.
class CalculoAnexoI {
public:
    explicit CalculoAnexoI(fb::Transaction& tr) : m_tr(tr) {}

    Balancete calcula(TipoBalancete tipo, const PeriodoAnexo& periodo);

private:
    enum class Lado { Receita, Despesa };

    void anexoI_financeiro_orcamentario();
    void anexoI_financeiro_funcao_ou_grupo(QChar TIPO);

    // A line of the orçamentário sheet: Filtro holds the LIKE patterns on the account code,
    // separated by blanks ("243% 233%").
    void Incluir_Conta(const QString& Filtro, const QString& Codigo, const QString& Titulo, Lado Atualiza);
    // A line of the função and grupo sheets: the condition on the revenue, expense or bank
    // account record, with its values bound; `coluna` 2 or 3.
    void Incluir_Conta2(const funcoes::SqlCondition& Filtro, const QString& Codigo, int coluna, const QString& Titulo,
                        Lado Atualiza);
    void corrige_empenhos_a_pagar();
    void totalizaExtraOrcamentaria(std::vector<LinhaBalancete>& lado, const QString& total, const QStringList& partes);

    Decimal soma(const QString& sql, const fb::Params& params);
    // The rows of a list query: a code and a name.
    std::vector<std::pair<fb::Value, QString>> lista(const QString& sql, const fb::Params& params);
    std::vector<LinhaBalancete>& linhas(Lado lado) { return lado == Lado::Receita ? m_b.qrReceita : m_b.qrDespesa; }

    fb::Transaction& m_tr;
    PeriodoAnexo m_periodo;
    Balancete m_b;
};

}  // namespace anexos

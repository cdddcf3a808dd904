#pragma once
// The bank statement ("EXTRATO DE CONTAS CORRENTES"): per bank account, the movements of a
// period with their running balance, from the accounting system's procedure EXTRATO joined
// with the bank accounts (DESCON) for the branch. A4 landscape, a group per account (a new
// page per account when asked), "Total Geral" at the end. Its dialog is
// reports/ui/FrmExtrato.h; mirov-cli runs it as "extrato" (app/cli/ExtratoCommand.h).
//
//   relatorios::Extrato r;
//   r.DTAINICIO = "01.03.2016"; r.DTAFIM = "31.03.2016";   // the dates as typed
//   r.porBanco = true; r.banco = "001"; r.semCaixa = true;
//   report::save(r.executa(db).front(), "/tmp/extrato.pdf");   // RelatorioRecusado: no movement
//
// It takes the period as the menu's date edits show it: no 2 January rule here.

#include "reports/Relatorio.h"

namespace relatorios {

// What the statement asks EXTRATO for, and the statement that does it.
struct ConsultaExtrato {
    QString conta = QStringLiteral("%");   // one account, or '%' for all
    QString banco = QStringLiteral("%");   // the accounts of one bank, or '%'
    QDate inicio, fim;
    QString ordem = QStringLiteral("C");   // 'C' by cheque, 'V' by value
    QString desconto;                      // 'D' leaves out the withholding entries
    bool semCaixa = false;                 // leaves out the cash accounts (BALCO 3111...)

    QString sql() const;
    fb::Params parametros() const;
};

class Extrato : public Relatorio {
public:
    bool porBanco = false;      // "Contas do Banco..." in place of "Conta Numero..."
    QString conta;              // the account typed (blank: every account)
    QString banco;              // the bank typed (empty: every bank)
    bool porValor = false;      // the order "Valor" in place of "Cheque"
    bool semCaixa = false;      // "Não Mostrar Tesouraria/Caixa"
    bool semDescontos = false;  // "Não Mostrar Lançamentos de Descontos (Conta caixa)"
    bool paginaPorConta = false;  // "Mudar de Pagina na mudança  de conta"

    QString formulario() const override { return QStringLiteral("Frmextrato"); }
    QString titulo() const override { return QStringLiteral("Extrato Bancário"); }
    bool tomaPeriodoDigitado() const override { return true; }
    std::vector<Opcao> opcoes() const override;
    // "conta", "banco" (either chooses its kind of statement), "ordem" (cheque|valor),
    // "sem-caixa", "sem-descontos", "pagina-por-conta" (sim|nao).
    void defineOpcao(const QString& nome, const QString& valor) override;
    // "Entre com a data inicial" / "Entre com a data final" without a date; an account or a
    // bank longer than their fields (DESCON.CONTA, BANCOS.BANCO) is refused by name.
    void valida() const override;
    static constexpr int kTamanhoConta = 20;
    static constexpr int kTamanhoBanco = 3;

    // What this run asks EXTRATO for.
    ConsultaExtrato consulta() const;

    static QString mensagemSemMovimento();
    // Whether a bank code / an account number is registered (BANCOS, DESCON).
    static bool bancoCadastrado(fb::Transaction& tr, const QString& banco);
    static bool contaCadastrada(fb::Transaction& tr, const QString& conta);

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

// The statement's printed form over the rows of movements (fields of EXTRATO, AGENCIA,
// ORDEM and CABECALHO), a new page per account when asked.
report::Report layoutExtrato(bool paginaPorConta);

}  // namespace relatorios

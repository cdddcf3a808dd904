// The bank-account files: the open items of the bank reconciliation in the period (29),
// the opening balance of each bank account and of the cash accounts (30), and the balance
// of each bank account at the end of the period, with the cash accounts summed into one
// record (31). A cash account is one whose ledger account begins with 3111.

#include "sagres/ArquivosMovimento.h"

#include "sagres/Arquivos.h"
#include "base/FuncoesTce.h"
#include "sagres/Gerador.h"

namespace sagres {

using namespace tce;

QString dataItemConciliacao(const QDate& data, const QDate& fimDoPeriodo)
{
    return DataDDMMAAAA(DataValida(data) ? data : fimDoPeriodo);
}

QString tipoMovimentoConciliacao(const QString& cheque)
{
    return Trim(SoNumeros(cheque)).isEmpty() ? QStringLiteral("4") : QStringLiteral("1");
}

Arquivo ConciliacaoBancaria()
{
    Arquivo a(29, QStringLiteral("ConciliacaoBancaria.txt"), QStringLiteral("29. CONCILIACAOBANCARIA"), 29,
              QStringLiteral("CONCILIACAO BANCARIA"), 220);
    // The court's kinds of item by the reconciliation's groups 1 to 4.
    a.consulta = [](ContextoGeracao& ctx) {
        Sql q;
        q << "SELECT DISTINCT A.CONTA, "
             "CASE A.GRUPO WHEN 0 THEN '1' WHEN 1 THEN '2' WHEN 2 THEN '5' WHEN 3 THEN '3' WHEN 4 THEN '4' END AS GRUPO, "
             "A.NOME, A.DTLAN, A.CHEQN, A.CREDI + A.DEBIT AS VALOR, A.SALDO, B.BALCO, B.CLASSPI "
             "FROM CONCILIA("
          << ctx.fim()
          << ") A "
             "INNER JOIN DESCON B ON B.CONTA = A.CONTA "
             "WHERE (B.BALCO NOT LIKE '3111%' OR B.BALCO IS NULL) AND A.DTLAN >= "
          << ctx.ini() << " AND A.DTLAN <= " << ctx.fim()
          << " AND A.GRUPO > 0 AND A.GRUPO < 5 AND CAST(A.CREDI + A.DEBIT AS NUMERIC(15,2)) <> 0"
          << ctx.FILTRO_EMPRESA(QStringLiteral("B.EMPRESA")) << "ORDER BY A.CONTA, A.DTLAN, A.GRUPO DESC";
        return q;
    };
    a.campos = {
        campoZeros(),
        campoCodigo("CONTA", 12),
        // The items are numbered from 1 across the whole file.
        {QStringLiteral("ITEM"), 8, [](const Registro& r) { return FormataCodigo(QString::number(r.execucao().registros + 1), 8); },
         true, true},
        campoColuna("GRUPO", 1),
        {QStringLiteral("NOME"), 150,
         [](const Registro& r) {
             const QString nome = LimpaTexto(r["NOME"]);
             return nome.isEmpty() ? QStringLiteral("SEM DESCRICAO") : nome;
         }},
        {QStringLiteral("DTLAN"), 8, [](const Registro& r) { return dataItemConciliacao(r.data("DTLAN"), r.ctx().dataFim()); }},
        {QStringLiteral("ZEROS"), 11, [](const Registro&) { return FormataCodigo(QStringLiteral("0"), 11); }},
        campoValor("VALOR"),
        campoColuna("CLASSPI", 1),
        {QStringLiteral("CHEQN"), 1, [](const Registro& r) { return tipoMovimentoConciliacao(r["CHEQN"]); }},
        campoZeros(),
    };
    return a;
}

Arquivo SaldoInicial()
{
    Arquivo a(30, QStringLiteral("SaldoInicial.txt"), QStringLiteral("30. SALDOINICIAL"), 30, QStringLiteral("SALDO INICIAL"), 41);
    a.gera = [](const ContextoGeracao& ctx) { return !ctx.chINICIAL; };
    // The bank accounts, then the cash accounts by ledger account under twelve zeros.
    a.consulta = [](ContextoGeracao& ctx) {
        const Sql entidades = ctx.FILTRO_EMPRESA(QStringLiteral("A.EMPRESA"));
        Sql q;
        q << "SELECT A.CONTA, A.BALCO, A.CLASSPI, SUM(A.SALDOINICIAL) AS SALDOINICIAL FROM DESCON A "
             "WHERE (A.BALCO NOT LIKE '3111%' OR A.BALCO IS NULL)"
          << entidades
          << "GROUP BY A.CONTA, A.BALCO, A.CLASSPI "
             "UNION ALL "
             "SELECT '000000000000' AS CONTA, A.BALCO, '1' AS CLASSPI, SUM(A.SALDOINICIAL) AS SALDOINICIAL FROM DESCON A "
             "WHERE A.BALCO LIKE '3111%'"
          << entidades << "GROUP BY 1, 2, 3";
        return q;
    };
    a.campos = {
        campoZeros(), campoCodigo("CONTA", 12), campoValor("SALDOINICIAL"), campoColuna("CLASSPI", 1), campoZeros(),
    };
    return a;
}

Arquivo SaldoMensal()
{
    Arquivo a(31, QStringLiteral("SaldoMensal.txt"), QStringLiteral("31. SALDOMENSAL"), 31, QStringLiteral("SALDO MENSAL"), 41);
    // One query: the bank accounts registered up to the end of the period with their
    // balances (credits less debits of the cash and bank movements up to that day), then,
    // when there is a bank account, one record of the cash accounts' balances summed
    // (CAIXA = 1). The movements are summed once, by account.
    a.consulta = [](ContextoGeracao& ctx) {
        const Sql bancos = Sql(" AND A.DTLAN <= ") << ctx.fim() << ctx.FILTRO_EMPRESA(QStringLiteral("A.EMPRESA"));
        Sql q;
        q << "WITH S AS (SELECT B.CONTA, COALESCE(SUM(B.CREDI), 0) - COALESCE(SUM(B.DEBIT), 0) AS VALOR FROM ORDCAI B "
             "WHERE B.DTLAN <= "
          << ctx.fim()
          << " GROUP BY B.CONTA) "
             "SELECT 0 AS CAIXA, C.CONTA, C.BALCO, C.CLASSPI, COALESCE(S.VALOR, 0) AS SALDO "
             "FROM (SELECT DISTINCT A.CONTA, A.BALCO, A.CLASSPI FROM DESCON A WHERE A.BALCO NOT LIKE '3111%'"
          << bancos
          << ") C LEFT JOIN S ON S.CONTA = C.CONTA "
             "UNION ALL "
             "SELECT 1, '000000000000', NULL, '1', SUM(COALESCE(S.VALOR, 0)) "
             "FROM DESCON K LEFT JOIN S ON S.CONTA = K.CONTA "
             "WHERE K.BALCO LIKE '3111%'"
          << ctx.FILTRO_EMPRESA(QStringLiteral("K.EMPRESA"))
          << "AND EXISTS (SELECT 1 FROM DESCON A WHERE A.BALCO NOT LIKE '3111%'" << bancos
          << ") HAVING COUNT(*) > 0 "
             "ORDER BY 1, 2, 3, 4";
        return q;
    };
    const Campo banco = campoValor("SALDO");
    a.campos = {
        campoZeros(),
        campoCodigo("CONTA", 12),
        // A bank account's balance without its sign; the cash accounts' with it.
        {QStringLiteral("SALDO"), 16,
         [banco](const Registro& r) {
             if (r["CAIXA"] != u"1") return banco.valor(r);
             return FormataValorSinal(ValorTexto(r.decimal("SALDO"), 2), 16);
         },
         true, true},
        campoColuna("CLASSPI", 1),
        campoZeros(),
    };
    return a;
}

}  // namespace sagres

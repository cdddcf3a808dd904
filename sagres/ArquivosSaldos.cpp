// The ledger-account balances (45), for every reference, and the annual files of reference
// 13: the elected agents' pay (47) and the pension contributions (48), which the program
// holds no data for, and the funded debt, loans (49) and other credit operations (50).

#include "sagres/ArquivosSaldos.h"

#include "sagres/Arquivos.h"
#include "base/FuncoesTce.h"
#include "sagres/Gerador.h"

namespace sagres {

using namespace tce;

bool saldoConfere(const Decimal& inicial, const Decimal& creditos, const Decimal& debitos, const Decimal& final)
{
    return Arredonda(inicial - creditos + debitos, 2) == Arredonda(final, 2);
}

QString umaLinha(const QString& texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

namespace {

// The month's balances summed over the run's entities of each court unit code.
const char* const kSaldosDoMes =
    "SELECT   A.MES,   C.CODAUDESP,   A.BALCO,   SUM(A.SALDO_INICIAL) AS SALDO_INICIAL,   SUM(A.CREDI) AS CREDI,   "
    "SUM(A.DEBIT) AS DEBIT,   SUM(A.SALDO_FINAL) AS SALDO_FINAL,   B.D_C,   B.TITCO "
    "FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO INNER JOIN TABEMPRESA C ON C.EMPRESA = A.UG "
    "WHERE     (A.MES = ";
const char* const kAgrupaSaldos = "GROUP BY A.MES, C.CODAUDESP, A.BALCO, B.D_C, B.TITCO ";

Sql saldosContabeis(ContextoGeracao& ctx)
{
    Sql q(kSaldosDoMes);
    if (ctx.mes != u"13") {
        q << Sql::valor(ctx.mes) << ") AND (B.ESCRITURACAO = 'S') " << ctx.FILTRO_EMPRESA(QStringLiteral("A.UG")) << " "
          << kAgrupaSaldos << "ORDER BY A.BALCO, C.CODAUDESP";
        return q;
    }
    // The closing (month 14) and, for an account without a closing row under the same
    // court unit code, the balances before it (month 13).
    q << "'14') AND (B.ESCRITURACAO = 'S') " << ctx.FILTRO_EMPRESA(QStringLiteral("A.UG")) << " " << kAgrupaSaldos
      << "UNION " << kSaldosDoMes
      << "'13') AND (B.ESCRITURACAO = 'S') "
         "AND (NOT EXISTS (SELECT K.BALCO FROM CONPLA_TCE_MES K "
         "INNER JOIN CONPLA_TCE Y ON Y.BALCO = K.BALCO "
         "INNER JOIN TABEMPRESA W ON W.EMPRESA = K.UG "
         "WHERE K.MES = '14' AND Y.ESCRITURACAO = 'S' AND K.BALCO = A.BALCO AND W.CODAUDESP = C.CODAUDESP)) "
      << ctx.FILTRO_EMPRESA(QStringLiteral("A.UG")) << " " << kAgrupaSaldos << "ORDER BY 3, 2";
    return q;
}

Campo indicador(const char* nome, const char* saldo)
{
    return {QString::fromLatin1(nome), 1,
            [saldo](const Registro& r) { return DebitoCredito(r["D_C"], r["BALCO"], r.decimal(saldo)); }};
}

Campo zeroValor()
{
    return {QStringLiteral("zero"), 16, [](const Registro&) { return FormataValor(QStringLiteral("0,00"), 16); }};
}

}  // namespace

Arquivo SaldosContasContabeis()
{
    Arquivo a(45, QStringLiteral("SaldosContasContabeis.txt"), QStringLiteral("45. SALDOS DAS CONTAS CONTÁBEIS"), 45,
              QStringLiteral("SALDOS DAS CONTAS CONTÁBEIS"), 130);
    a.consulta = saldosContabeis;
    a.verificacoes = {
        {[](const Registro& r) {
             return !saldoConfere(r.decimal("SALDO_INICIAL"), r.decimal("CREDI"), r.decimal("DEBIT"), r.decimal("SALDO_FINAL"));
         },
         [](const Registro& r) { return QStringLiteral("CONTA: ") + r["BALCO"]; },
         QStringLiteral("SALDO FINAL NÃO CONFERE COM O SALDO INICIAL - CRED + DEBIT"),
         [](const Registro& r) {
             const QString entidades = r.ctx().FILTRO_EMPRESA_IN();
             return QStringLiteral("VERIFIQUE OS SALDOS DESSA CONTA PARA AS ENTIDADES ( ") + entidades.mid(1, entidades.size() - 2) +
                    QStringLiteral(" )");
         }},
    };
    // The indicators tell the balances' signs.
    a.campos = {
        campoZeros(),
        campoZerosDireita("BALCO", 20),
        campoValorSemSinal("SALDO_INICIAL"),
        indicador("SALDO_INICIAL_DC", "SALDO_INICIAL"),
        campoValor("DEBIT"),
        campoValor("CREDI"),
        campoValorSemSinal("SALDO_FINAL"),
        indicador("SALDO_FINAL_DC", "SALDO_FINAL"),
        zeroValor(),
        zeroValor(),
        campoZeros(),
    };
    return a;
}

namespace {

// Files the annual sending has and the program holds no data for: created empty.
Arquivo semDados(int numero, const QString& nome, const QString& titulo)
{
    Arquivo a(numero, nome, titulo, numero, titulo.mid(titulo.indexOf(u' ') + 1), 0);
    a.consulta = [](ContextoGeracao&) { return Sql("select * from tabempresa where empresa is null"); };
    return a;
}

Sql dividas(ContextoGeracao& ctx, const char* tipos)
{
    Sql q("select A.SEQUENCIAL, A.ANO, A.TIPO, A.SUBTIPO, A.LEI, A.DTLEI, A.CONTRATO, A.CREDOR,        "
          "COALESCE(A.VLR_SALDO,0) AS \"VLR_SALDO\", COALESCE(A.VLR_INSCRICAO,0) AS \"VLR_INSCRICAO\", "
          "COALESCE(A.VLR_BAIXA,0) AS \"VLR_BAIXA\" from SAGRES_DIVIDA A "
          "where (A.ANO = (select first 1 CADCLI.MEXER from CADCLI)) and       (A.TIPO in (");
    q << tipos << ")) " << ctx.FILTRO_EMPRESA(QStringLiteral("A.EMPRESA"));
    // In the order they were registered, the same in every run.
    q << " ORDER BY A.SEQUENCIAL";
    return q;
}

// A law or contract number: its digits, the first nine.
Campo numeroDoDocumento(const char* coluna)
{
    return {QString::fromLatin1(coluna), 9, [coluna](const Registro& r) { return Copy(SoNumeros(r[coluna]), 1, 9); }};
}

QList<Campo> cabecalhoDaDivida()
{
    return {campoZeros(), campoColuna("ANO", 4), campoColuna("TIPO", 1), numeroDoDocumento("LEI"), campoData("DTLEI"),
            numeroDoDocumento("CONTRATO")};
}

bool emprestimoTipo1(const Registro& r)
{
    return r["TIPO"] == u"1";
}

// An amount of a loan of type "1" (`primeiro`) or of any other type, "0,00" in the other.
Campo valorDoEmprestimo(const char* coluna, bool primeiro)
{
    const Campo valor = campoValor(coluna);
    return {QString::fromLatin1(coluna), 16, [valor, primeiro](const Registro& r) {
                return emprestimoTipo1(r) == primeiro ? valor.valor(r) : FormataValor(QStringLiteral("0,00"), 16);
            }};
}

}  // namespace

Arquivo RemuneracaoAgentesEletivos()
{
    return semDados(47, QStringLiteral("RemuneracaoAgentesEletivos.txt"), QStringLiteral("47. REMUNERAÇÃO AGENTES ELETIVOS"));
}

Arquivo ContribuicaoPrevidenciaria()
{
    return semDados(48, QStringLiteral("ContribuicaoPrevidenciaria.txt"), QStringLiteral("48. CONTRIBUIÇÃO PREVIDÊNCIARIA"));
}

Arquivo DividaFundadaOperacaoCredito()
{
    Arquivo a(49, QStringLiteral("DividaFundadaOperacaoCredito.txt"), QStringLiteral("49. DÍVIDA FUNDADA OPERAÇÃO DE CRÉDITO"), 49,
              QStringLiteral("DÍVIDA FUNDADA OPERAÇÃO DE CRÉDITO"), 139);
    a.consulta = [](ContextoGeracao& ctx) { return dividas(ctx, "'1', '2'"); };
    a.campos = cabecalhoDaDivida();
    for (bool primeiro : {true, false})
        for (const char* coluna : {"VLR_SALDO", "VLR_INSCRICAO", "VLR_BAIXA"}) a.campos << valorDoEmprestimo(coluna, primeiro);
    a.campos << campoZeros();
    return a;
}

Arquivo DividaFundadaOutraOperacaoCredito()
{
    Arquivo a(50, QStringLiteral("DividaFundadaOutraOperacaoCredito.txt"),
              QStringLiteral("50. DÍVIDA FUNDADA OUTRAS OPERAÇÕES DE CRÉDITO"), 50,
              QStringLiteral("DÍVIDA FUNDADA OUTRAS OPERAÇÕES DE CRÉDITO"), 171);
    a.consulta = [](ContextoGeracao& ctx) { return dividas(ctx, "'3'"); };
    a.campos = cabecalhoDaDivida();
    // The creditor as registered, not cleaned: its first 80 characters.
    a.campos << Campo{QStringLiteral("CREDOR"), 80, [](const Registro& r) { return Copy(umaLinha(r["CREDOR"]), 1, 80); }};
    for (const char* coluna : {"VLR_SALDO", "VLR_INSCRICAO", "VLR_BAIXA"}) a.campos << campoValor(coluna);
    a.campos << campoZeros();
    return a;
}

}  // namespace sagres

// The payment files, in three twin pairs (the year's commitments, then the restos a pagar:
// commitments of earlier years, whose budget line's ledger code begins with 3211): the
// payment headers (18, 26), the payment items by bank account (19, 27) and the payment
// annulments (33, 35); and the retentions on the payments (20, 28).
//
// The year's files identify a payment by the commitment's sub-number and write the
// commitment seven wide with the working year; those of restos identify it by the payment's
// own ID and write the commitment ten wide with the year of its date.
//
// RATEIO_PAGAMENTO, RECEIT and DESSUB are large and not indexed by commitment: what a row
// needs from them beyond its query (the annulled payment of file 35, the payment and the
// revenue code of file 28) is read once per file by a grouped query into a hash.

#include "sagres/ArquivosPagamentos.h"

#include "sagres/Arquivos.h"
#include "base/FuncoesTce.h"
#include "sagres/Gerador.h"

#include <QHash>

namespace sagres {

using namespace tce;

// ---- the row's decisions

int NumeracaoItens::proximo(const QString& unidade, const QString& nempg, const QString& id)
{
    if (m_item > 0 && unidade == m_unidade && nempg == m_nempg && id == m_id) return ++m_item;
    m_unidade = unidade;
    m_nempg = nempg;
    m_id = id;
    return m_item = 1;
}

QString tipoRetencao(const QString& codre)
{
    const QString inicio = Copy(codre, 1, 7);
    if (inicio == u"1113.05") return QStringLiteral("1");
    if (inicio == u"1112.04") return QStringLiteral("2");
    return QStringLiteral("5");
}

QString tipoRetencaoSql(const QString& coluna)
{
    const QString inicio = QStringLiteral("SUBSTRING(%1 FROM 1 FOR 7)").arg(coluna);
    return QStringLiteral("CASE WHEN %1 = '1113.05' THEN '1' WHEN %1 = '1112.04' THEN '2' ELSE '5' END").arg(inicio);
}

QString tipoLancamento(const Decimal& soma)
{
    if (soma.sign() > 0) return QStringLiteral("1");
    if (soma.isNegative()) return QStringLiteral("2");
    return {};
}

bool pagamentoEmCaixa(const QString& balco)
{
    return balco == u"311101";
}

namespace {

// ---- what the files share

const QString kSemUnidade = QStringLiteral("UNINADE NÃO INFORMADA NO CADASTRO DO EMPENHO");
const QString kSolucaoUnidade = QStringLiteral("INFORME NO MÓDULO CONTAS \"DESPESA\"> \"EMPENHO\"> CAMPO \"LOCAL\"");
const QString kSemVinculo = QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS");
const QString kSolucaoVinculo =
    QStringLiteral("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\"");

const QString kItem = QStringLiteral("ITEM");
const QString kId = QStringLiteral("ID");
const QString kTipo = QStringLiteral("TIPO");
const QString kTipoLanc = QStringLiteral("TIPOLANC");

QString idEmpenho(const Registro& r)
{
    return QStringLiteral("EMPENHO: ") + r["NEMPG"];
}

// The column's digits, trimmed, are none.
std::function<bool(const Registro&)> semDigitos(const char* coluna)
{
    return [coluna](const Registro& r) { return Trim(SoNumeros(r[coluna])).isEmpty(); };
}

Verificacao verificacaoUnidade()
{
    return {semDigitos("UNIDADE"), idEmpenho, kSemUnidade, kSolucaoUnidade};
}

Verificacao verificacaoVinculo(const char* coluna)
{
    return {semDigitos(coluna), idEmpenho, kSemVinculo, kSolucaoVinculo};
}

Campo fixo(const char* nome, const char* texto)
{
    const QString t = QString::fromLatin1(texto);
    return {QString::fromLatin1(nome), static_cast<int>(t.size()), [t](const Registro&) { return t; }};
}

// A value the row's aoLer worked out, by FormataCodigo.
Campo campoCalculado(const QString& nome, int largura)
{
    return {nome, largura, [nome, largura](const Registro& r) { return FormataCodigo(r.calculado(nome), largura); }, true, true};
}

// The first fields of every payment record: zeros, the year (the working year's, or that of
// the commitment's date in the column named: every restos record, and the annulments of the
// year's payments), the unit and the commitment.
QList<Campo> camposInicio(bool restos, const char* dataEmpenho)
{
    return {campoZeros(), dataEmpenho ? campoAnoDaData(dataEmpenho) : campoAno(), campoZerosEsquerda("UNIDADE", 10),
            campoEmpenho("NEMPG", restos ? 10 : 7)};
}

QList<Campo> camposInicio(bool restos)
{
    return camposInicio(restos, restos ? "DATAE" : nullptr);
}

// The period and the entities on the budget line C.
Sql periodoEEntidades(const ContextoGeracao& ctx, const char* data)
{
    Sql q(" WHERE ");
    q << QString::fromLatin1(data) << " >= " << ctx.ini() << " AND " << QString::fromLatin1(data) << " <= " << ctx.fim()
      << ctx.FILTRO_EMPRESA(QStringLiteral("C.EMPRESA"));
    return q;
}

const char* const kRestos = " AND C.BALCO LIKE '3211%'";
const char* const kNaoRestos = " AND (C.BALCO NOT LIKE '3211%' OR C.BALCO IS NULL)";

// ---- payment headers (18, 26)

QList<Campo> camposCabecalho(bool restos)
{
    QList<Campo> c = camposInicio(restos);
    c << campoCodigo(restos ? "ID" : "NUMSUB", 7) << campoData("DTLAN") << campoZeros();
    return c;
}

// The payments of restos in the period, paid from an account of the kind asked (those whose
// ledger code begins with 3111, the cash, or the others): files 26 and 27; with the link
// relation, the payments file 27 sends.
enum class Contas { Banco, Caixa, Todas };

Sql pagamentosDeRestos(const ContextoGeracao& ctx, bool comVinculo, Contas contas)
{
    Sql q(" FROM RATEIO_PAGAMENTO A"
          " INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"
          " INNER JOIN DESDIS C ON C.FICHA = B.FICHA"
          " INNER JOIN DESCON D ON A.CONTA = D.CONTA");
    if (comVinculo) q << " INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO";
    q << periodoEEntidades(ctx, "A.DTLAN") << kRestos << " AND A.VALOR > 0";
    if (contas == Contas::Banco) q << " AND (D.BALCO NOT LIKE '3111%' OR D.BALCO IS NULL)";
    if (contas == Contas::Caixa) q << " AND D.BALCO LIKE '3111%'";
    return q;
}

// ---- payment items (19, 27)

// The bank account: twelve zeros for the cash, else its number.
Campo campoContaPagamento()
{
    return {QStringLiteral("CONTA"), 12,
            [](const Registro& r) {
                return pagamentoEmCaixa(r["BALCO"]) ? QStringLiteral("000000000000") : FormataCodigo(Trim(r["CONTA"]), 12);
            },
            true, true};
}

QList<Campo> camposItem(bool restos)
{
    QList<Campo> c = camposInicio(restos);
    if (restos)
        c << campoCodigo("ID", 7) << campoValorComSinal("VALOR");
    else
        c << campoCodigo("NUMSUB", 7) << campoValor("VALOR");
    c << campoContaPagamento() << campoCodigo("CHEQN", 6) << fixo("zeros11", "00000000000") << fixo("zeros3", "000")
      << fixo("zeros6", "000000") << fixo("zeros12", "000000000000") << campoCodigo("VINCODIGO_TCE", 6)
      << campoColuna("CLASSPI", 1);
    c << (restos ? campoCalculado(kItem, 7) : campoCodigo("ITEM", 7)) << campoZeros();
    return c;
}

// The payments (positive) or their annulments (negative) of the year's commitments in the
// period, discounts left out: files 19 and 33.
Sql pagamentosDoAno(const ContextoGeracao& ctx, const char* sinal)
{
    Sql q(" FROM RATEIO_PAGAMENTO A"
          " INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"
          " INNER JOIN DESFOR D ON D.CODIF = B.CODIF"
          " INNER JOIN DESDIS C ON C.FICHA = B.FICHA"
          " INNER JOIN DESCON E ON E.CONTA = A.CONTA"
          " INNER JOIN VINCODIGO G ON G.VINGRUPO = B.VINGRUPO AND G.VINCODIGO = B.VINCODIGO");
    q << periodoEEntidades(ctx, "A.DTLAN") << " AND C.EXTRA = 'N'" << kNaoRestos << " AND A.VALOR " << sinal
      << " 0 AND A.CHEQN <> 'DESCONTO'";
    return q;
}

// ---- payment annulments (33, 35)

QList<Campo> camposEstorno(bool restos)
{
    QList<Campo> c = camposInicio(restos, restos ? "DATAE" : "DTEMP");
    c << (restos ? campoCalculado(kId, 7) : campoCodigo("NUMSUB", 7)) << campoData("DTLAN")
      << (restos ? campoValorComSinal("VALOR") : campoValor("VALOR"));
    c << Campo{QStringLiteral("NADA INFORMADO"), 150, [](const Registro&) { return QStringLiteral("NADA INFORMADO"); }};
    c << campoZeros();
    return c;
}

// The annulments of payments of restos in the period, with the commitment's sub-entry.
Sql estornosDeRestos(const ContextoGeracao& ctx)
{
    Sql q(" FROM RATEIO_PAGAMENTO A"
          " INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"
          " INNER JOIN DESFOR D ON D.CODIF = B.CODIF"
          " INNER JOIN DESDIS C ON C.FICHA = B.FICHA"
          " INNER JOIN DESCON E ON E.CONTA = A.CONTA"
          " INNER JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB"
          " INNER JOIN VINCODIGO G ON G.VINGRUPO = B.VINGRUPO AND G.VINCODIGO = B.VINCODIGO");
    q << periodoEEntidades(ctx, "A.DTLAN") << " AND A.VALOR < 0" << kRestos;
    return q;
}

// A look-up read whole before the records: text key to text value.
using Tabela = QHash<QString, QString>;

QString chave(const QString& a, const QString& b)
{
    return a + u'/' + b;
}

const Tabela& tabela(const Registro& r)
{
    return *std::any_cast<Tabela>(&r.execucao().dados);
}

// ---- retentions (20, 28)

// The retentions of restos: the payment and the revenue code of each commitment.
struct RetencoesRestos {
    Tabela pagamento;  // PKEMP: the smallest ID among the payments file 27 sends
    Tabela codigo;     // PKEMP: the revenue code of its first revenue entry
};

Sql retencoesDeRestos(const ContextoGeracao& ctx)
{
    Sql q(" FROM RECEIT A"
          " INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"
          " INNER JOIN DESDIS C ON C.FICHA = B.FICHA");
    q << periodoEEntidades(ctx, "A.DTLAN") << kRestos;
    return q;
}

void antesRetencaoRestos(Execucao& e)
{
    const ContextoGeracao& ctx = e.ctx();
    RetencoesRestos t;
    Sql pagamentos("SELECT A.PKEMP, MIN(A.ID) AS ID");
    pagamentos << pagamentosDeRestos(ctx, true, Contas::Todas) << " GROUP BY A.PKEMP";
    for (fb::Cursor c = e.tr().query(pagamentos.texto(), pagamentos.parametros()); c.next();)
        t.pagamento.insert(c["PKEMP"].toString(), c["ID"].toString());

    // Every revenue entry of the commitment counts, of any date: the first by date, then record.
    Sql codigos("SELECT X.PKEMP, D.CODRE FROM (SELECT A.PKEMP, A.FICHA, "
                "ROW_NUMBER() OVER (PARTITION BY A.PKEMP ORDER BY A.DTLAN, A.FICHA) AS N "
                "FROM RECEIT A INNER JOIN (SELECT DISTINCT A.PKEMP");
    codigos << retencoesDeRestos(ctx)
            << ") K ON K.PKEMP = A.PKEMP) X LEFT JOIN RECDIS D ON D.FICHA = X.FICHA WHERE X.N = 1";
    for (fb::Cursor c = e.tr().query(codigos.texto(), codigos.parametros()); c.next();)
        t.codigo.insert(c["PKEMP"].toString(), c["CODRE"].toString());
    e.dados = std::move(t);
}

}  // namespace

Arquivo Pagamentos()
{
    Arquivo a(18, QStringLiteral("Pagamentos.txt"), QStringLiteral("18. PAGAMENTOS "), 18, QStringLiteral("PAGAMENTOS"), 48);
    // The payments and the discounts that pay a commitment (compensated), each once.
    a.consulta = [](ContextoGeracao& ctx) {
        Sql q("SELECT DISTINCT CAST(T.CODLO AS VARCHAR(10)) AS UNIDADE, CAST(A.NEMPG AS INTEGER) AS NEMPG, "
              "CAST(A.NUMSUB AS INTEGER) AS NUMSUB, CAST(A.DTLAN AS DATE) AS DTLAN"
              " FROM RATEIO_PAGAMENTO A"
              " INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"
              " INNER JOIN DESDIS C ON C.FICHA = B.FICHA"
              " LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO");
        q << periodoEEntidades(ctx, "A.DTLAN") << " AND C.EXTRA = 'N' AND A.VALOR > 0"
          << " UNION SELECT DISTINCT CAST(T.CODLO AS VARCHAR(10)) AS UNIDADE, CAST(B.NEMPG AS INTEGER) AS NEMPG, "
             "CAST(CASE WHEN COALESCE(TRIM(A.NUMSUB), '') = '' THEN '1' ELSE A.NUMSUB END AS INTEGER) AS NUMSUB, "
             "CAST(A.DTLAN AS DATE) AS DTLAN"
             " FROM RECEIT A"
             " INNER JOIN DESCSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB AND S.FICHA = A.FICHA"
             " INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"
             " INNER JOIN DESFOR E ON E.CODIF = B.CODIF"
             " INNER JOIN DESDIS C ON C.FICHA = B.FICHA"
             " INNER JOIN RECDIS D ON D.FICHA = A.FICHA"
             " LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO"
          << periodoEEntidades(ctx, "A.DTLAN") << " AND C.EXTRA = 'N' AND S.COMP = 'S' AND A.VAREC < 0"
          << " ORDER BY 1, 4, 2, 3";
        return q;
    };
    a.campos = camposCabecalho(false);
    return a;
}

Arquivo PagamentosRestos()
{
    Arquivo a(26, QStringLiteral("PagamentosRestos.txt"), QStringLiteral("26. PAGAMENTOSRESTOS"), 26,
              QStringLiteral("PAGAMENTOSRESTOS"), 51);
    a.consulta = [](ContextoGeracao& ctx) {
        const char* colunas = "SELECT DISTINCT B.CODLO_ANT AS UNIDADE, A.NEMPG, A.ID, B.DATAE, A.DTLAN";
        Sql q(colunas);
        q << pagamentosDeRestos(ctx, false, Contas::Banco) << " UNION ALL " << colunas
          << pagamentosDeRestos(ctx, false, Contas::Caixa) << " ORDER BY 2, 1, 3, 5";
        return q;
    };
    a.verificacoes = {verificacaoUnidade()};
    a.campos = camposCabecalho(true);
    return a;
}

Arquivo ItemPagamento()
{
    Arquivo a(19, QStringLiteral("ItemPagamento.txt"), QStringLiteral("19. ITENS DOS PAGAMENTOS "), 19,
              QStringLiteral("ITENS DOS PAGAMENTOS"), 120);
    // The payments summed by commitment, sub-entry, account, cheque and item.
    a.consulta = [](ContextoGeracao& ctx) {
        Sql q("SELECT C.CODLO AS UNIDADE, A.NEMPG, A.NUMSUB, A.CONTA, A.CHEQN, E.BANCO, E.AGENCIA, "
              "(B.VINGRUPO || B.VINCODIGO) AS VINCODIGO_TCE, E.CLASSPI, A.ITEM, E.BALCO, SUM(A.VALOR) AS VALOR");
        q << pagamentosDoAno(ctx, ">") << " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 ORDER BY 1, 2, 3, 10, 4, 5";
        return q;
    };
    a.campos = camposItem(false);
    return a;
}

Arquivo ItemPagamentosRestos()
{
    Arquivo a(27, QStringLiteral("ItemPagamentosRestos.txt"), QStringLiteral("27. ITEM PAGAMENTOS RESTOS"), 27,
              QStringLiteral("PAGAMENTOS RESTOS"), 123);
    // Each payment row whole; those from the cash with the account in zeros and class 1.
    // Ordered by commitment, then unit, payment, account and cheque, so that the items of a
    // payment come together and are numbered 1, 2, 3.
    a.consulta = [](ContextoGeracao& ctx) {
        Sql q("SELECT B.CODLO_ANT AS UNIDADE, A.NEMPG, A.ID, A.DTLAN, A.VALOR, A.CONTA, D.BALCO, A.CHEQN, B.DATAE, "
              "D.CLASSPI, (B.VINGRUPO || B.VINCODIGO) AS VINCODIGO_TCE");
        q << pagamentosDeRestos(ctx, true, Contas::Banco)
          << " UNION ALL SELECT B.CODLO_ANT AS UNIDADE, A.NEMPG, A.ID, A.DTLAN, A.VALOR, '000000000000' AS CONTA, "
             "D.BALCO, A.CHEQN, B.DATAE, '1' AS CLASSPI, (B.VINGRUPO || B.VINCODIGO) AS VINCODIGO_TCE"
          << pagamentosDeRestos(ctx, true, Contas::Caixa) << " ORDER BY 2, 1, 3, 6, 8";
        return q;
    };
    a.antes = [](Execucao& e) { e.dados = NumeracaoItens(); };
    a.aoLer = [](Registro& r) {
        auto& numeracao = *std::any_cast<NumeracaoItens>(&r.execucao().dados);
        r.define(kItem, QString::number(numeracao.proximo(r["UNIDADE"], r["NEMPG"], r["ID"])));
    };
    // The link's error stands for the commitment: the unit's, of the same ID, is not logged.
    a.verificacoes = {verificacaoVinculo("VINCODIGO_TCE"), verificacaoUnidade()};
    a.campos = camposItem(true);
    return a;
}

Arquivo PagamentoEstorno()
{
    Arquivo a(33, QStringLiteral("PagamentoEstorno.txt"), QStringLiteral("33. PAGAMENTO ESTORNO"), 33,
              QStringLiteral("PAGAMENTO ESTORNO"), 214);
    a.consulta = [](ContextoGeracao& ctx) {
        Sql q("SELECT DISTINCT B.DATAE AS DTEMP, C.CODLO AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN, SUM(A.VALOR) * -1 AS VALOR");
        q << pagamentosDoAno(ctx, "<") << " GROUP BY B.DATAE, C.CODLO, A.NEMPG, A.NUMSUB, A.DTLAN ORDER BY 1, 2, 3, 4, 5";
        return q;
    };
    a.campos = camposEstorno(false);
    return a;
}

Arquivo PagamentoRestoEstorno()
{
    Arquivo a(35, QStringLiteral("PagamentoRestoEstorno.txt"), QStringLiteral("35. PAGAMENTOS RESTO ESTORNO"), 35,
              QStringLiteral("ESTORNO PAGAMENTOS RESTOS"), 217);
    // Each annulment row; the columns not written still tell rows apart, so that two equal
    // annulments of one payment are both sent.
    a.consulta = [](ContextoGeracao& ctx) {
        Sql q("SELECT DISTINCT A.NEMPG, COALESCE(B.CODLO_ANT, C.CODLO) AS UNIDADE, A.DTLAN, A.PKEMP, S.NUMSUBA, "
              "B.DATAE, A.VALOR * -1 AS VALOR, G.VINCODIGO_TCE, A.ORDPG, A.ITEM, A.NUMSUB, A.DESCO, A.ANULA, "
              "A.CONTA, A.CHEQN, A.EMPRESA, E.BALCO, E.EMPRESA AS EMPRESA_CONTA, S.DOC AS NRNOTA");
        q << estornosDeRestos(ctx) << " ORDER BY 1, 2, 3, 4, 5, 11, 9, 10, 14, 15, 7";
        return q;
    };
    // The annulled payment: the first (smallest) ID of the sub-entry the annulment undoes.
    a.antes = [](Execucao& e) {
        Sql q("SELECT R.PKEMP, R.NUMSUB, MIN(R.ID) AS ID FROM RATEIO_PAGAMENTO R INNER JOIN (SELECT DISTINCT A.PKEMP, S.NUMSUBA");
        q << estornosDeRestos(e.ctx())
          << ") K ON K.PKEMP = R.PKEMP AND K.NUMSUBA = R.NUMSUB GROUP BY R.PKEMP, R.NUMSUB";
        Tabela t;
        for (fb::Cursor c = e.tr().query(q.texto(), q.parametros()); c.next();)
            t.insert(chave(c["PKEMP"].toString(), c["NUMSUB"].toString()), c["ID"].toString());
        e.dados = std::move(t);
    };
    a.aoLer = [](Registro& r) { r.define(kId, tabela(r).value(chave(r["PKEMP"], r["NUMSUBA"]))); };
    a.verificacoes = {verificacaoVinculo("VINCODIGO_TCE")};
    a.campos = camposEstorno(true);
    return a;
}

Arquivo Retencao()
{
    Arquivo a(20, QStringLiteral("Retencao.txt"), QStringLiteral("20. RETENCAO "), 20, QStringLiteral("RETENCAO"), 59);
    // The compensated discounts by commitment, sub-entry and type of retention.
    a.consulta = [](ContextoGeracao& ctx) {
        Sql q("SELECT DISTINCT T.CODLO AS UNIDADE, B.NEMPG, "
              "CASE WHEN COALESCE(TRIM(A.NUMSUB), '') = '' THEN '1' ELSE A.NUMSUB END AS NUMSUB, ");
        q << tipoRetencaoSql(QStringLiteral("D.CODRE"))
          << " AS TIPO, SUM(A.VAREC) AS VAREC"
             " FROM RECEIT A"
             " INNER JOIN DESCSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB AND S.FICHA = A.FICHA"
             " INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"
             " INNER JOIN DESFOR E ON E.CODIF = B.CODIF"
             " INNER JOIN DESDIS C ON C.FICHA = B.FICHA"
             " INNER JOIN RECDIS D ON D.FICHA = A.FICHA"
             " LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO"
          << periodoEEntidades(ctx, "A.DTLAN") << " AND C.EXTRA = 'N' AND S.COMP = 'S'"
          << " GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4";
        return q;
    };
    a.aoLer = [](Registro& r) { r.define(kTipoLanc, tipoLancamento(r.decimal("VAREC"))); };
    a.campos = {campoZeros(),          campoAno(),           campoZerosEsquerda("UNIDADE", 10), campoEmpenho("NEMPG", 7),
                campoCodigo("NUMSUB", 7), campoValorComSinal("VAREC"), campoCodigo("TIPO", 2),
                campoCalculado(kTipoLanc, 1), campoZeros()};
    return a;
}

Arquivo RetencaoRestos()
{
    Arquivo a(28, QStringLiteral("RetencaoRestos.txt"), QStringLiteral("28. RETENCAORESTOS"), 28,
              QStringLiteral("RETENCAO RESTOS"), 62);
    // The revenue entries of restos commitments in the period, summed by commitment; a sum
    // of zero is not sent.
    a.consulta = [](ContextoGeracao& ctx) {
        Sql q("SELECT DISTINCT B.CODLO_ANT AS UNIDADE, B.NEMPG, A.PKEMP, B.DATAE, SUM(A.VAREC) AS VAREC");
        q << retencoesDeRestos(ctx)
          << " GROUP BY B.CODLO_ANT, B.NEMPG, A.PKEMP, B.DATAE HAVING SUM(A.VAREC) <> 0 ORDER BY 1, 2, 3, 4";
        return q;
    };
    a.antes = antesRetencaoRestos;
    // The payment: the commitment's first one that file 27 sends (none: zeros). The type: of
    // the commitment's first revenue entry.
    a.aoLer = [](Registro& r) {
        const auto& t = *std::any_cast<RetencoesRestos>(&r.execucao().dados);
        r.define(kId, t.pagamento.value(r["PKEMP"]));
        r.define(kTipo, tipoRetencao(t.codigo.value(r["PKEMP"])));
        r.define(kTipoLanc, tipoLancamento(r.decimal("VAREC")));
    };
    a.campos = camposInicio(true);
    a.campos << campoCalculado(kId, 7) << campoValorSemSinal("VAREC") << campoCalculado(kTipo, 2)
             << campoCalculado(kTipoLanc, 1) << campoZeros();
    return a;
}

}  // namespace sagres

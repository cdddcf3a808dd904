#include "reports/anexos/CalculoAnexoI.h"

namespace anexos {

namespace {

// A line of a fixed table: the account patterns, the line code and the caption.
struct Conta {
    // Blank-separated LIKE patterns on CONDIA.BALCO. A pattern without % matches one account
    // exactly.
    const char* filtro;  // LIKE patterns separated by blanks; empty on a caption line
    // Decides the line's column and sign in Incluir_Conta: its length picks the column and its
    // second digit the nature.
    const char* codigo;
    const char* titulo;
};

// Orçamentário, receipts side.
const Conta kReceitasOrcamentario[] = {
    {"221%", "22", "ORÇAMENTÁRIO"},
    {"2211%", "2211", " Receitas Correntes"},
    {"221101", "221101", "  Receita Tributária"},
    {"221102", "221102", "  Receita de Contribuições"},
    {"221103", "221103", "  Receita Patrimonial"},
    {"221104", "221104", "  Receita Agropecuária"},
    {"221105", "221105", "  Receita Industrial"},
    {"221106", "221106", "  Receita de Serviços"},
    {"221107", "221107", "  Transferências Correntes"},
    {"221109", "221109", "  Outras Receitas Correntes"},
    {"2212%", "2212", " Receita de Capital"},
    {"2219%", "2219", " Deduções da Receita Bruta"},
    {"241% 242%", "24", "EXTRA-ORÇAMENTÁRIA"},
    {"241%", "241", " Restos a Pagar"},
    {"", "", "  (Contrapartida de despesa"},
    {"", "", "     a pagar)"},
    {"242%", "242", " Empenhos a Pagar"},
    {"", "", "  (Contrapartida)"},
    {"243% 233%", "243", " Depósitos"},
    {"244% 234%", "244", " Outras Operações"},
    {"", "", ""},
    {"25%", "25", "SALDO MES ANTERIOR"},
    {"251%", "251", " Disponível"},
    {"251101", "251101", "  Caixa"},
    {"251102 251103 251104", "251102", "  Bancos e Correspondentes"},
    {"251105", "251105", "  Vinculado do C/C Bancárias"},
    {"", "", "  Exatores"},
};

// Orçamentário, payments side: the functions of government are the ledger accounts
// 211101 to 211128, in this order.
const char* const kFuncoes[] = {
    "Legislativa", "Judiciária", "Essencial à Justiça", "Administração", "Defesa Nacional", "Segurança Pública",
    "Relações Exteriores", "Assistência Social", "Previdência Social", "Saúde", "Trabalho", "Educação", "Cultura",
    "Direitos da Cidadania", "Urbanismo", "Habitação", "Saneamento", "Gestão Ambiental", "Ciência e Tecnologia",
    "Agricultura", "Organização Agrária", "Indústria", "Comércio e Serviços", "Comunicações", "Energia",
    "Transporte", "Desporto e Lazer", "Encargos Especiais",
};

// The extra-budget and balance lines that follow the function lines on the payments side. Deposits
// and other operations pair each account with its receipts-side counterpart, as the receipts table
// does the other way round.
const Conta kDespesasOrcamentarioExtra[] = {
    {"23%", "23", "EXTRA-ORÇAMENTÁRIA"},
    {"231%", "231", " Restos a Pagar"},
    {"", "", "  (Pagamento no Exercício)"},
    {"232%", "232", " Empenhos a Pagar"},
    {"", "", "  (Pagamento)"},
    {"233% 243%", "233", " Depósitos"},
    {"234% 244%", "234", " Outras Operações"},
    {"", "", ""},
    {"25%", "25", "SALDO PARA O MES SEGUINTE"},
    {"251%", "251", " Disponível"},
    {"251101", "251101", "  Caixa"},
    {"251102 251103 251104", "251102", "  Bancos e Correspondentes"},
    {"251105", "251105", "  Vinculado em C/C Bancárias"},
    {"", "", "  Exatores"},
};

// Função and grupo, the budget revenue lines of the receipts side.
struct ContaReceita {
    // An SQL condition on RECDIS or DESCON, appended after a trailing AND; empty on caption and
    // blank lines.
    const char* filtro;
    const char* codigo;
    // One-based column for Incluir_Conta2: 3 puts the amount into the side's total, 2 makes it a
    // sub-line.
    int coluna;
    const char* titulo;
};

// Each revenue group matches two code prefixes: 1 with 7, 11 with 71, 2 with 8, and the deductions
// 97 with 95. Only the column-3 lines with a condition reach the total: current and capital
// revenue, the deductions and the extra-budget revenue. The first caption has column 3 but no
// condition, so it carries no amount.
const ContaReceita kReceitasFuncao[] = {
    {"", "", 3, "ORÇAMENTÁRIO"},
    {"(recdis.codre like '1%' or recdis.codre like '7%')", "1", 3, " Receitas Correntes"},
    {"(recdis.codre like '11%' or recdis.codre like '71%')", "11", 2, "  Receita Tributária"},
    {"(recdis.codre like '12%' or recdis.codre like '72%')", "12", 2, "  Receita de Contribuições"},
    {"(recdis.codre like '13%' or recdis.codre like '73%')", "13", 2, "  Receita Patrimonial"},
    {"(recdis.codre like '14%' or recdis.codre like '74%')", "14", 2, "  Receita Agropecuária"},
    {"(recdis.codre like '15%' or recdis.codre like '75%')", "15", 2, "  Receita Industrial"},
    {"(recdis.codre like '16%' or recdis.codre like '76%')", "16", 2, "  Receita de Serviços"},
    {"(recdis.codre like '17%' or recdis.codre like '77%')", "17", 2, "  Transferências Correntes"},
    {"(recdis.codre like '19%' or recdis.codre like '79%')", "19", 2, "  Outras Receitas Correntes"},
    {"(recdis.codre like '2%' or recdis.codre like '8%')", "2", 3, " Receita de Capital"},
    {"(recdis.codre like '21%' or recdis.codre like '81%')", "21", 2, "  Operações de Crédito"},
    {"(recdis.codre like '22%' or recdis.codre like '82%')", "22", 2, "  Alienação de Bens"},
    {"(recdis.codre like '23%' or recdis.codre like '83%')", "23", 2, "  Amortização de Empréstimo"},
    {"(recdis.codre like '24%' or recdis.codre like '84%')", "24", 2, "  Transferências de Capital"},
    {"(recdis.codre like '25%' or recdis.codre like '85%')", "25", 2, "  Outras Receitas de Capital"},
    {"(recdis.codre like '97%' or recdis.codre like '95%')", "97", 3, " Deduções da Receita Corrente"},
    {"", "", 2, ""},
    {"recdis.extra = 'S'", "99", 3, "EXTRA-ORÇAMENTÁRIA"},
};

// Função and grupo, the cash balance lines that close each side.
const ContaReceita kSaldosCaixa[] = {
    {"descon.balco is not null", "31", 3, nullptr},  // caption by side
    {"(descon.balco like '3111%')", "311101", 2, "  Caixa"},
    {"(descon.balco like '311%' and descon.balco not like '3111%')", "311102", 2, "  Bancos e Correspondentes"},
    {"(descon.balco like '3121%')", "312101", 2, "  Vinculado do C/C Bancárias"},
};

// The tables hold accented UTF-8 literals, so they are converted explicitly.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// Wraps a literal condition with the values bound to its placeholders, none by default.
funcoes::SqlCondition condicao(const char* sql, fb::Params params = {})
{
    return {u8(sql), std::move(params)};
}

// Every amount is kept with two decimal places, matching the NUMERIC(14,2) casts of the queries.
Decimal zero()
{
    return Decimal(0, 2);
}

// Sums of the "Empenhos a Pagar" lines: month k is bound to every "?".
const QString kEmpenhadoNoMes = QStringLiteral(
    "SELECT SUM(CAST(DP.VADEM AS NUMERIC(14,2))) AS NOMES FROM DESPES DP INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
    "WHERE DD.EXTRA = 'N' AND EXTRACT(MONTH FROM DP.DATAE) = ?");
// Bound with the payment month first and the commitment month second, in the order of the
// placeholders.
const QString kPagoNoMesDoEmpenho = QStringLiteral(
    "SELECT SUM(CAST(DP.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESPES DP INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
    "WHERE DP.SUBEM = 0 AND DD.EXTRA = 'N' AND EXTRACT(MONTH FROM DP.DTPAG) = ? AND EXTRACT(MONTH FROM DP.DATAE) = ?");
const QString kSubempenhosPagosNoMesDoEmpenho = QStringLiteral(
    "SELECT SUM(CAST(DS.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESSUB DS INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP "
    "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
    "WHERE DD.EXTRA = 'N' AND EXTRACT(MONTH FROM DS.DTPAG) = ? AND EXTRACT(MONTH FROM DP.DATAE) = ?");
// Same bindings, but the commitment month is compared with <: for month 3 it takes commitments of
// months 1 and 2.
const QString kPagoDeMesesAnteriores = QStringLiteral(
    "SELECT SUM(CAST(DP.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESPES DP INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
    "WHERE DP.SUBEM = 0 AND (DD.EXTRA = 'N') AND EXTRACT(MONTH FROM DP.DTPAG) = ? AND EXTRACT(MONTH FROM DP.DATAE) < ?");
// A sub-commitment belongs to the month of its commitment, as in the receipts' sum: one
// issued in the month against an earlier commitment is a payment of an earlier commitment.
const QString kSubempenhosDeMesesAnteriores = QStringLiteral(
    "SELECT SUM(CAST(DS.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESSUB DS INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP "
    "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
    "WHERE DD.EXTRA = 'N' AND EXTRACT(MONTH FROM DS.DTPAG) = ? AND EXTRACT(MONTH FROM DP.DATAE) < ?");

// Lists of the função and grupo sheets, in the order of their codes.
const QString kFichasReceitaExtra = QStringLiteral(
    "SELECT DISTINCT RECDIS.FICHA, RECTAB.NOMRE FROM RECDIS INNER JOIN RECEIT ON RECEIT.FICHA = RECDIS.FICHA "
    "INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE "
    "WHERE RECEIT.DTLAN >= ? AND RECEIT.DTLAN <= ? AND RECDIS.EXTRA = 'S' ORDER BY 1, 2");
const QString kFuncoesDeGoverno = QStringLiteral("SELECT DISTINCT TABFUNCAO.FUNCAO, TABFUNCAO.NOME FROM TABFUNCAO ORDER BY 1, 2");
// Group 0 is left out of the list.
const QString kGruposDeDespesa =
    QStringLiteral("SELECT DISTINCT TABGRUPO.GRUPO, TABGRUPO.NOME FROM TABGRUPO WHERE GRUPO <> 0 ORDER BY 1, 2");
// Extra-budget expense sheets with a payment in the period, bound to the period's start and end.
const QString kFichasDespesaExtra = QStringLiteral(
    "SELECT DISTINCT DESDIS.FICHA, TABUNIDADE.NOME FROM DESDIS INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO "
    "INNER JOIN VIEWVAPAG ON VIEWVAPAG.FICHA = DESDIS.FICHA "
    "WHERE VIEWVAPAG.DTPAG >= ? AND VIEWVAPAG.DTPAG <= ? AND DESDIS.EXTRA = 'S' ORDER BY 1, 2");

}  // namespace

// Returns the first column that is set, scanning from the detail column upward.
Decimal LinhaBalancete::valorDaLinha() const
{
    for (const auto& v : valor)
        if (v) return *v;
    return zero();
}

// Grupo, and any value outside the three, gets the plain title.
QString tituloBalancete(TipoBalancete tipo)
{
    switch (tipo) {
    case TipoBalancete::Orcamentario: return QStringLiteral("BALANCETE FINANCEIRO E ORÇAMENTÁRIO");
    case TipoBalancete::Funcao: return QStringLiteral("BALANCETE FINANCEIRO POR FUNÇÃO");
    case TipoBalancete::Grupo: break;
    }
    return QStringLiteral("BALANCETE FINANCEIRO");
}

Balancete CalculoAnexoI::calcula(TipoBalancete tipo, const PeriodoAnexo& periodo)
{
    // Both members are reset on every call, so one object can compute several sheets in turn; the
    // builders read m_periodo and write m_b.
    m_periodo = periodo;
    m_b = Balancete();
    m_b.tipo = tipo;
    m_b.titulo = tituloBalancete(tipo);
    if (tipo == TipoBalancete::Orcamentario)
        anexoI_financeiro_orcamentario();
    else
        anexoI_financeiro_funcao_ou_grupo(tipo == TipoBalancete::Funcao ? u'F' : u'G');

    // Each side's total is the sum of its third column.
    m_b.totalReceita = m_b.totalDespesa = zero();
    for (const LinhaBalancete& l : m_b.qrReceita)
        if (l.valor[2]) m_b.totalReceita += *l.valor[2];
    for (const LinhaBalancete& l : m_b.qrDespesa)
        if (l.valor[2]) m_b.totalDespesa += *l.valor[2];
    // Moves the result out; the next calcula rebuilds m_b from scratch.
    return std::move(m_b);
}

std::vector<std::pair<fb::Value, QString>> CalculoAnexoI::lista(const QString& sql, const fb::Params& params)
{
    std::vector<std::pair<fb::Value, QString>> itens;
    // The first column stays an fb::Value so it can be bound back unchanged into the per-item
    // condition; the second is taken as text.
    fb::Cursor cur = m_tr.query(sql, params);
    while (cur.next()) itens.emplace_back(cur[0], cur[1].toString());
    return itens;
}

Decimal CalculoAnexoI::soma(const QString& sql, const fb::Params& params)
{
    const fb::Value v = m_tr.queryValue(sql, params);
    // SUM over no rows gives NULL, read here as zero.
    return v.isNull() ? zero() : v.toDecimal();
}

// ---- orçamentário -----------------------------------------------------------------------

void CalculoAnexoI::anexoI_financeiro_orcamentario()
{
    for (const Conta& c : kReceitasOrcamentario) Incluir_Conta(u8(c.filtro), u8(c.codigo), u8(c.titulo), Lado::Receita);

    Incluir_Conta(QStringLiteral("211%"), QStringLiteral("21"), QStringLiteral("ORÇAMENTÁRIO"), Lado::Despesa);
    // Functions are numbered from 1 in kFuncoes' order, so Legislativa is 211101 and Encargos
    // Especiais 211128. The six-digit code lands in the first column with debit nature.
    int n = 1;
    for (const char* funcao : kFuncoes) {
        const QString conta = QStringLiteral("2111%1").arg(n++, 2, 10, QChar(u'0'));
        Incluir_Conta(conta, conta, QStringLiteral(" ") + u8(funcao), Lado::Despesa);
    }
    for (const Conta& c : kDespesasOrcamentarioExtra) Incluir_Conta(u8(c.filtro), u8(c.codigo), u8(c.titulo), Lado::Despesa);

    corrige_empenhos_a_pagar();
    totalizaExtraOrcamentaria(m_b.qrReceita, QStringLiteral("24"), {"241", "242", "243", "244"});
    totalizaExtraOrcamentaria(m_b.qrDespesa, QStringLiteral("23"), {"231", "232", "233", "234"});
}

void CalculoAnexoI::Incluir_Conta(const QString& Filtro, const QString& Codigo, const QString& Titulo, Lado Atualiza)
{
    LinhaBalancete linha;
    linha.balco = Codigo;
    linha.nomeConta = Titulo;
    // SkipEmptyParts turns an empty filter into no pattern, which leaves the line as a caption
    // with no amount.
    const QStringList padroes = Filtro.split(u' ', Qt::SkipEmptyParts);
    // The extra-budget totals "24" and "23" are the sums of their four lines (see
    // totalizaExtraOrcamentaria), whatever the ledger says of their own accounts.
    const bool totalExtra = Codigo == u"24" || Codigo == u"23";
    if (!padroes.isEmpty() && !totalExtra) {
        QStringList likes;
        fb::Params params;
        QString sql = QStringLiteral("SELECT CAST(SUM(DEBIT) AS NUMERIC(14,2)) AS DEB, CAST(SUM(CREDI) AS NUMERIC(14,2)) AS CRE "
                                     "FROM CONDIA WHERE ");
        // Codes starting with 25 are cash balances, read as a position at a date rather than as a
        // movement.
        if (!Codigo.startsWith(u"25")) {
            // Movement of the period, without the entries of kind 36.
            sql += QStringLiteral("DATAE >= ? AND DATAE <= ? AND (%1) AND (IE <> '36')");
            // The dates are bound before the patterns because their placeholders come first in the
            // text.
            params << m_periodo.inicio << m_periodo.fim;
        } else if (Atualiza == Lado::Receita) {
            sql += QStringLiteral("DATAE < ? AND (%1)");  // the balance before the period
            params << m_periodo.inicio;
        } else {
            sql += QStringLiteral("DATAE <= ? AND (%1)");  // the balance at its end
            params << m_periodo.fim;
        }
        for (const QString& p : padroes) {
            likes << QStringLiteral("BALCO LIKE ?");
            params << p;
        }
        // %1 becomes one BALCO LIKE ? per pattern, joined by OR. "243% 233%" thus gives two
        // placeholders, bound in pattern order.
        const std::optional<fb::Row> r = m_tr.queryRow(sql.arg(likes.join(QStringLiteral(" OR "))), params);
        // No row, or a NULL sum, counts as zero.
        const Decimal deb = r && !(*r)["DEB"].isNull() ? (*r)["DEB"].toDecimal() : zero();
        const Decimal cre = r && !(*r)["CRE"].isNull() ? (*r)["CRE"].toDecimal() : zero();

        // Credit nature when the second digit is 2 or 4; deposits and other operations
        // show one direction only, each on its own side.
        Decimal valor;
        // Worked cases: 243 takes the credits alone and 233 the debits alone. 2211 (second digit
        // 2) shows credits less debits, while 211101 and 251101 show debits less credits.
        if (Codigo == u"243" || Codigo == u"244")
            valor = cre;
        else if (Codigo == u"233" || Codigo == u"234")
            valor = deb;
        else if (Codigo.size() >= 2 && (Codigo[1] == u'2' || Codigo[1] == u'4'))
            valor = cre - deb;
        else
            valor = deb - cre;

        // Two characters go to the third column, three to five to the second, anything else to the
        // first: 22 to column 3, 2211 to column 2, 221101 to column 1.
        const int coluna = Codigo.size() == 2 ? 2 : (Codigo.size() >= 3 && Codigo.size() <= 5 ? 1 : 0);
        linha.valor[static_cast<size_t>(coluna)] = valor;
    }
    // Caption lines are pushed too, without an amount, so the side keeps its printed layout.
    linhas(Atualiza).push_back(std::move(linha));
}

void CalculoAnexoI::corrige_empenhos_a_pagar()
{
    // Finds the first line of a side with the given code, or null when the table has none.
    const auto linha = [](std::vector<LinhaBalancete>& lado, QStringView codigo) -> LinhaBalancete* {
        for (LinhaBalancete& l : lado)
            if (l.balco == codigo) return &l;
        return nullptr;
    };
    LinhaBalancete* aPagar = linha(m_b.qrReceita, u"242");
    LinhaBalancete* pagos = linha(m_b.qrDespesa, u"232");

    if (!m_periodo.mes || *m_periodo.mes < 1) {
        // Without a reference month these lines cannot be worked out from the month's
        // commitments: they keep the ledger's movement of the period, and say so.
        for (LinhaBalancete* l : {aPagar, pagos})
            if (l) l->semMes = true;
        // True only when at least one of the two lines exists.
        m_b.calculadoSemMes = aPagar || pagos;
        return;
    }
    const int m = *m_periodo.mes;
    // Commitments of the month less what of them was paid in the month, directly or
    // through sub-commitments.
    if (aPagar)
        aPagar->valor[1] = soma(kEmpenhadoNoMes, {m}) - soma(kPagoNoMesDoEmpenho, {m, m}) - soma(kSubempenhosPagosNoMesDoEmpenho, {m, m});
    // Paid in the month, of commitments of earlier months.
    if (pagos) pagos->valor[1] = soma(kPagoDeMesesAnteriores, {m, m}) + soma(kSubempenhosDeMesesAnteriores, {m, m});
}

// Adds the second column of the listed lines into the third column of the total line. Listed lines
// without a second column add nothing, and without a total line the sum is dropped.
void CalculoAnexoI::totalizaExtraOrcamentaria(std::vector<LinhaBalancete>& lado, const QString& total, const QStringList& partes)
{
    Decimal s = zero();
    LinhaBalancete* linhaTotal = nullptr;
    for (LinhaBalancete& l : lado) {
        if (l.balco == total) linhaTotal = &l;
        if (partes.contains(l.balco) && l.valor[1]) s += *l.valor[1];
    }
    if (linhaTotal) linhaTotal->valor[2] = s;
}

// ---- função and grupo ---------------------------------------------------------------------

void CalculoAnexoI::anexoI_financeiro_funcao_ou_grupo(QChar TIPO)
{
    // Bound to the list queries of the extra-budget sheets.
    const fb::Params periodo{m_periodo.inicio, m_periodo.fim};
    const QString vazio;

    // Receipts: budget revenue by its classification, extra-budget revenue by record, the
    // cash before the period.
    for (const ContaReceita& c : kReceitasFuncao)
        Incluir_Conta2(condicao(c.filtro), u8(c.codigo), c.coluna, u8(c.titulo), Lado::Receita);
    // One line per extra-budget revenue sheet with entries in the period, coded 999 and matched by
    // its FICHA.
    for (const auto& [ficha, nome] : lista(kFichasReceitaExtra, periodo))
        Incluir_Conta2(condicao("recdis.ficha = ?", {ficha}), QStringLiteral("999"), 2, QStringLiteral("  ") + nome, Lado::Receita);
    // A blank line between the revenue and the cash balance.
    Incluir_Conta2({}, vazio, 2, vazio, Lado::Receita);
    // The first balance line sums every cash account and takes its caption by side; the other
    // three split it by DESCON.BALCO prefix.
    for (const ContaReceita& c : kSaldosCaixa)
        Incluir_Conta2(condicao(c.filtro), u8(c.codigo), c.coluna, c.titulo ? u8(c.titulo) : QStringLiteral("SALDO MES ANTERIOR"),
                       Lado::Receita);

    // Payments: budget payments by function or group, extra-budget payments by record, the
    // cash at the end.
    Incluir_Conta2(condicao("desdis.extra = 'N'"), QStringLiteral("0000"), 3, QStringLiteral("ORÇAMENTÁRIO"), Lado::Despesa);
    // F selects functions of government; any other value selects economic groups.
    const bool porFuncao = TIPO == u'F';
    // Each listed function or group gets a column-2 line coded 0000 followed by its code text,
    // under the column-3 budget total.
    for (const auto& [codigo, nome] : lista(porFuncao ? kFuncoesDeGoverno : kGruposDeDespesa, {}))
        Incluir_Conta2(condicao(porFuncao ? "desdis.funcao = ?" : "desdis.grupo = ?", {codigo}), QStringLiteral("0000") + codigo.toString(),
                       2, QStringLiteral("  ") + nome, Lado::Despesa);
    if (!porFuncao)
        for (int i = 0; i < 9; ++i) Incluir_Conta2({}, vazio, 2, vazio, Lado::Despesa);
    Incluir_Conta2({}, vazio, 2, vazio, Lado::Despesa);
    // All extra-budget payments form the column-3 total; their sheets follow in column 2, coded
    // 9900.
    Incluir_Conta2(condicao("desdis.extra = 'S'"), QStringLiteral("99"), 3, QStringLiteral("EXTRA-ORÇAMENTÁRIA"), Lado::Despesa);
    for (const auto& [ficha, nome] : lista(kFichasDespesaExtra, periodo))
        Incluir_Conta2(condicao("desdis.ficha = ?", {ficha}), QStringLiteral("9900"), 2, QStringLiteral("  ") + nome, Lado::Despesa);
    Incluir_Conta2({}, vazio, 2, vazio, Lado::Despesa);
    // The closing cash uses the same four conditions, now up to the period's end.
    for (const ContaReceita& c : kSaldosCaixa)
        Incluir_Conta2(condicao(c.filtro), u8(c.codigo), c.coluna, c.titulo ? u8(c.titulo) : QStringLiteral("SALDO MES SEGUINTE"),
                       Lado::Despesa);
}

void CalculoAnexoI::Incluir_Conta2(const funcoes::SqlCondition& Filtro, const QString& Codigo, int coluna, const QString& Titulo,
                            Lado Atualiza)
{
    LinhaBalancete linha;
    linha.balco = Codigo;
    linha.nomeConta = Titulo;
    if (!Filtro.isEmpty()) {
        QString sql;
        fb::Params params;
        // Cash lines are recognised by the code prefix 31, so no other line code may start that
        // way.
        const bool caixa = Codigo.startsWith(u"31");
        if (caixa) {
            // Cash of the bank accounts: before the period on the receipts side, at its end
            // on the payments side. A movement with only one of its two amounts filled in
            // still counts.
            sql = QStringLiteral("SELECT CAST(SUM(COALESCE(ORDCAI.CREDI, 0)) - SUM(COALESCE(ORDCAI.DEBIT, 0)) AS NUMERIC(14,2)) AS VALOR "
                                 "FROM ORDCAI INNER JOIN DESCON ON DESCON.CONTA = ORDCAI.CONTA WHERE ");
            sql += Atualiza == Lado::Receita ? QStringLiteral("ORDCAI.DTLAN < ? AND ") : QStringLiteral("ORDCAI.DTLAN <= ? AND ");
            params << (Atualiza == Lado::Receita ? m_periodo.inicio : m_periodo.fim);
        } else if (Atualiza == Lado::Receita) {
            // Revenue entries of the period, filtered on RECDIS.
            sql = QStringLiteral("SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) AS VALOR FROM RECEIT "
                                 "INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA WHERE RECEIT.DTLAN >= ? AND RECEIT.DTLAN <= ? AND ");
            params << m_periodo.inicio << m_periodo.fim;
        } else {
            // Payments of the period from VIEWVAPAG, filtered on DESDIS.
            sql = QStringLiteral("SELECT CAST(SUM(A.VAPAG) AS NUMERIC(14,2)) AS VALOR FROM VIEWVAPAG A "
                                 "INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE A.DTPAG >= ? AND A.DTPAG <= ? AND ");
            params << m_periodo.inicio << m_periodo.fim;
        }
        // The condition's values come after the dates, matching the placeholder order once its
        // text follows the trailing AND.
        params += Filtro.params;
        // coluna is one-based here: 3 fills the total column read by calcula, 2 the sub-total.
        linha.valor[static_cast<size_t>(coluna - 1)] = soma(sql + Filtro.sql, params);
    }
    linhas(Atualiza).push_back(std::move(linha));
}

}  // namespace anexos

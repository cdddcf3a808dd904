/*
 * Turns one year of a municipality into the two sets of books the demo database holds, and writes
 * them with their charts. Books walks the opening balances, budget, decrees, revenue entries and
 * commitments in that order, and ends with the 31 December closing. It posts each event as
 * balanced pairs into the court's nine-digit chart, summed in a Journal whose keys point into
 * interned account and current-account tables, and into the system's six-digit chart, summed in a
 * map. extraBudget() then adds movements that only the system's journal has. writeLedger runs both
 * and writes the journals, the charts and the monthly trial balance.
 */
#include "app/demo/DemoLedger.h"

#include "app/demo/DemoBudget.h"
#include "app/demo/DemoWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <tuple>

namespace demo {

namespace {

// ------------------------------------------------------------------ the court's chart

// Current-account types of the Pernambuco plan: (1) financial-surplus indicator,
// (2) expense classification and source, (3) revenue code and source, (4) the same as (2)
// with the year of the commitment (restos a pagar), (6) bank account, (7) source.
const std::vector<TceAccount> kTce = {
    {"111110100", "CAIXA", "D", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "F", "REGISTRA O NUMERÁRIO EM ESPÉCIE NA TESOURARIA."},
    {"111110200", "BANCOS CONTA MOVIMENTO - DEMAIS CONTAS", "D", "(6) CONTA BANCÁRIA", "F", "REGISTRA OS RECURSOS EM CONTAS BANCÁRIAS DE LIVRE MOVIMENTAÇÃO."},
    {"111110600", "BANCOS CONTA MOVIMENTO - RECURSOS VINCULADOS", "D", "(6) CONTA BANCÁRIA", "F", "REGISTRA OS RECURSOS VINCULADOS DEPOSITADOS EM CONTAS BANCÁRIAS ESPECÍFICAS."},
    {"123110100", "BENS MÓVEIS", "D", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "P", "REGISTRA OS BENS MÓVEIS ADQUIRIDOS."},
    {"123210100", "BENS IMÓVEIS - OBRAS EM ANDAMENTO", "D", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "P", "REGISTRA AS OBRAS EM ANDAMENTO."},
    {"211110100", "PESSOAL A PAGAR", "C", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "F", "REGISTRA A REMUNERAÇÃO DEVIDA AOS SERVIDORES."},
    {"211410100", "ENCARGOS SOCIAIS A PAGAR", "C", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "F", "REGISTRA AS CONTRIBUIÇÕES PATRONAIS DEVIDAS."},
    {"213110100", "FORNECEDORES E CONTAS A PAGAR NACIONAIS", "C", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "F", "REGISTRA AS OBRIGAÇÕES COM FORNECEDORES DE BENS E SERVIÇOS."},
    {"218810101", "CONSIGNAÇÕES - INSS", "C", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "F", "REGISTRA AS CONTRIBUIÇÕES AO INSS RETIDAS."},
    {"218810102", "CONSIGNAÇÕES - RPPS", "C", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "F", "REGISTRA AS CONTRIBUIÇÕES DOS SERVIDORES AO RPPS RETIDAS."},
    {"218810103", "CONSIGNAÇÕES - PENSÃO ALIMENTÍCIA", "C", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "F", "REGISTRA AS PENSÕES ALIMENTÍCIAS DESCONTADAS."},
    {"218810104", "CONSIGNAÇÕES - EMPRÉSTIMOS E FINANCIAMENTOS", "C", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "F", "REGISTRA OS EMPRÉSTIMOS CONSIGNADOS DESCONTADOS."},
    {"218810105", "CONSIGNAÇÕES - IMPOSTO DE RENDA RETIDO", "C", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "F", "REGISTRA O IMPOSTO DE RENDA RETIDO A RECOLHER."},
    {"218810106", "CONSIGNAÇÕES - ISS RETIDO", "C", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "F", "REGISTRA O ISS RETIDO A RECOLHER."},
    {"222110100", "EMPRÉSTIMOS INTERNOS A LONGO PRAZO", "C", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "P", "REGISTRA OS EMPRÉSTIMOS CONTRATADOS A LONGO PRAZO."},
    {"237110100", "SUPERÁVITS OU DÉFICITS DO EXERCÍCIO", "C", "", "", "REGISTRA O RESULTADO APURADO NO ENCERRAMENTO DO EXERCÍCIO."},
    {"237110200", "SUPERÁVITS OU DÉFICITS DE EXERCÍCIOS ANTERIORES", "C", "", "", "REGISTRA O RESULTADO ACUMULADO DE EXERCÍCIOS ANTERIORES."},
    {"311110100", "VENCIMENTOS E SALÁRIOS - PESSOAL CIVIL", "D", "", "", "REGISTRA A REMUNERAÇÃO DO PESSOAL CIVIL."},
    {"311210100", "CONTRATAÇÃO POR TEMPO DETERMINADO", "D", "", "", "REGISTRA A REMUNERAÇÃO DOS CONTRATADOS POR TEMPO DETERMINADO."},
    {"312110100", "CONTRIBUIÇÕES PATRONAIS AO RPPS", "D", "", "", "REGISTRA AS CONTRIBUIÇÕES PATRONAIS AO REGIME PRÓPRIO."},
    {"312210100", "CONTRIBUIÇÕES PATRONAIS AO RGPS", "D", "", "", "REGISTRA AS CONTRIBUIÇÕES PATRONAIS AO INSS."},
    {"321110100", "APOSENTADORIAS DO RPPS", "D", "", "", "REGISTRA AS APOSENTADORIAS PAGAS PELO REGIME PRÓPRIO."},
    {"322110100", "PENSÕES DO RPPS", "D", "", "", "REGISTRA AS PENSÕES PAGAS PELO REGIME PRÓPRIO."},
    {"331110100", "CONSUMO DE MATERIAL", "D", "", "", "REGISTRA O CONSUMO DE MATERIAIS."},
    {"331110200", "MATERIAL PARA DISTRIBUIÇÃO GRATUITA", "D", "", "", "REGISTRA OS MATERIAIS DISTRIBUÍDOS GRATUITAMENTE."},
    {"332110100", "SERVIÇOS DE TERCEIROS - PESSOA FÍSICA", "D", "", "", "REGISTRA OS SERVIÇOS PRESTADOS POR PESSOAS FÍSICAS."},
    {"332310100", "SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA", "D", "", "", "REGISTRA OS SERVIÇOS PRESTADOS POR PESSOAS JURÍDICAS."},
    {"333110100", "DIÁRIAS", "D", "", "", "REGISTRA AS DIÁRIAS CONCEDIDAS."},
    {"333210100", "PASSAGENS E DESPESAS COM LOCOMOÇÃO", "D", "", "", "REGISTRA AS PASSAGENS ADQUIRIDAS."},
    {"341110100", "JUROS E ENCARGOS DE EMPRÉSTIMOS", "D", "", "", "REGISTRA OS JUROS DA DÍVIDA CONTRATUAL."},
    {"351120100", "TRANSFERÊNCIAS CONCEDIDAS PARA A EXECUÇÃO ORÇAMENTÁRIA", "D", "", "", "REGISTRA OS REPASSES FINANCEIROS CONCEDIDOS (DUODÉCIMOS)."},
    {"352210100", "TRANSFERÊNCIAS AO FUNDEB", "D", "", "", "REGISTRA AS DEDUÇÕES DAS TRANSFERÊNCIAS PARA A FORMAÇÃO DO FUNDEB."},
    {"352310100", "TRANSFERÊNCIAS A INSTITUIÇÕES PRIVADAS SEM FINS LUCRATIVOS", "D", "", "", "REGISTRA AS SUBVENÇÕES SOCIAIS."},
    {"371110100", "TRIBUTOS E CONTRIBUIÇÕES", "D", "", "", "REGISTRA AS OBRIGAÇÕES TRIBUTÁRIAS E CONTRIBUTIVAS."},
    {"399110100", "OUTRAS VARIAÇÕES PATRIMONIAIS DIMINUTIVAS", "D", "", "", "REGISTRA AS INDENIZAÇÕES, RESTITUIÇÕES E AUXÍLIOS."},
    {"411210100", "IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA", "C", "", "", "REGISTRA O IPTU, O ITBI E O IMPOSTO DE RENDA RETIDO."},
    {"411310100", "IMPOSTOS SOBRE A PRODUÇÃO E A CIRCULAÇÃO", "C", "", "", "REGISTRA O ISS."},
    {"411410100", "TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA", "C", "", "", "REGISTRA AS TAXAS ARRECADADAS."},
    {"412110100", "CONTRIBUIÇÃO PARA O CUSTEIO DA ILUMINAÇÃO PÚBLICA", "C", "", "", "REGISTRA A COSIP."},
    {"421110100", "CONTRIBUIÇÕES SOCIAIS - RPPS", "C", "", "", "REGISTRA AS CONTRIBUIÇÕES RECEBIDAS PELO REGIME PRÓPRIO."},
    {"443110100", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS E APLICAÇÕES FINANCEIRAS", "C", "", "", "REGISTRA OS RENDIMENTOS FINANCEIROS."},
    {"451120100", "TRANSFERÊNCIAS RECEBIDAS PARA A EXECUÇÃO ORÇAMENTÁRIA", "C", "", "", "REGISTRA OS REPASSES FINANCEIROS RECEBIDOS (DUODÉCIMOS)."},
    {"452110100", "TRANSFERÊNCIAS DA UNIÃO", "C", "", "", "REGISTRA AS TRANSFERÊNCIAS CORRENTES DA UNIÃO."},
    {"452120100", "TRANSFERÊNCIAS DE CONVÊNIOS DA UNIÃO", "C", "", "", "REGISTRA AS TRANSFERÊNCIAS DE CONVÊNIOS."},
    {"452210100", "TRANSFERÊNCIAS DO ESTADO", "C", "", "", "REGISTRA AS COTAS-PARTES DE TRIBUTOS ESTADUAIS."},
    {"452410100", "TRANSFERÊNCIAS DO FUNDEB", "C", "", "", "REGISTRA OS RECURSOS RECEBIDOS DO FUNDEB."},
    {"499110100", "OUTRAS VARIAÇÕES PATRIMONIAIS AUMENTATIVAS", "C", "", "", "REGISTRA AS DEMAIS VARIAÇÕES AUMENTATIVAS."},
    {"521110000", "PREVISÃO INICIAL DA RECEITA", "D", "(3) RECEITA E FONTE DE RECURSOS", "", "REGISTRA A PREVISÃO INICIAL DA RECEITA ORÇAMENTÁRIA."},
    {"522110000", "DOTAÇÃO ORÇAMENTÁRIA INICIAL", "D", "(2) CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA A DOTAÇÃO FIXADA NA LEI ORÇAMENTÁRIA."},
    {"522120100", "CRÉDITOS ADICIONAIS SUPLEMENTARES", "D", "(2) CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA OS CRÉDITOS SUPLEMENTARES ABERTOS."},
    {"522120200", "CRÉDITOS ADICIONAIS ESPECIAIS", "D", "(2) CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA OS CRÉDITOS ESPECIAIS ABERTOS."},
    {"522190400", "(-) CANCELAMENTO DE DOTAÇÕES", "C", "(2) CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA AS DOTAÇÕES ANULADAS PARA ABERTURA DE CRÉDITOS."},
    {"522920101", "EMPENHOS A LIQUIDAR", "D", "(2) CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA A EMISSÃO DE EMPENHOS."},
    {"531100000", "RP NÃO PROCESSADOS INSCRITOS", "D", "(4) EXERCÍCIO, CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA OS RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS."},
    {"532100000", "RP PROCESSADOS INSCRITOS", "D", "(4) EXERCÍCIO, CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA OS RESTOS A PAGAR PROCESSADOS INSCRITOS."},
    {"621100000", "RECEITA A REALIZAR", "C", "(3) RECEITA E FONTE DE RECURSOS", "", "REGISTRA A RECEITA PREVISTA AINDA NÃO ARRECADADA."},
    {"621200000", "RECEITA REALIZADA", "C", "(3) RECEITA E FONTE DE RECURSOS", "", "REGISTRA A RECEITA ARRECADADA."},
    {"621300000", "(-) DEDUÇÕES DA RECEITA REALIZADA", "D", "(3) RECEITA E FONTE DE RECURSOS", "", "REGISTRA AS DEDUÇÕES DA RECEITA PARA A FORMAÇÃO DO FUNDEB."},
    {"622110000", "CRÉDITO DISPONÍVEL", "C", "(2) CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA O CRÉDITO ORÇAMENTÁRIO DISPONÍVEL PARA EMPENHO."},
    {"622130100", "CRÉDITO EMPENHADO A LIQUIDAR", "C", "(2) CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA O CRÉDITO EMPENHADO AINDA NÃO LIQUIDADO."},
    {"622130300", "CRÉDITO EMPENHADO LIQUIDADO A PAGAR", "C", "(2) CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA O CRÉDITO EMPENHADO LIQUIDADO E NÃO PAGO."},
    {"622130400", "CRÉDITO EMPENHADO LIQUIDADO PAGO", "C", "(2) CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA O CRÉDITO EMPENHADO PAGO."},
    {"622920101", "EMPENHOS EMITIDOS", "C", "(2) CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA A CONTRAPARTIDA DA EMISSÃO DE EMPENHOS."},
    {"631100000", "RP NÃO PROCESSADOS A LIQUIDAR", "C", "(4) EXERCÍCIO, CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA OS RESTOS A PAGAR NÃO PROCESSADOS A LIQUIDAR."},
    {"631300000", "RP NÃO PROCESSADOS LIQUIDADOS A PAGAR", "C", "(4) EXERCÍCIO, CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA OS RESTOS A PAGAR NÃO PROCESSADOS LIQUIDADOS."},
    {"631400000", "RP NÃO PROCESSADOS PAGOS", "C", "(4) EXERCÍCIO, CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA OS RESTOS A PAGAR NÃO PROCESSADOS PAGOS."},
    {"631900000", "RP NÃO PROCESSADOS CANCELADOS", "C", "(4) EXERCÍCIO, CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA OS RESTOS A PAGAR NÃO PROCESSADOS CANCELADOS."},
    {"632100000", "RP PROCESSADOS A PAGAR", "C", "(4) EXERCÍCIO, CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA OS RESTOS A PAGAR PROCESSADOS A PAGAR."},
    {"632200000", "RP PROCESSADOS PAGOS", "C", "(4) EXERCÍCIO, CLASSIFICAÇÃO DA DESPESA E FONTE", "", "REGISTRA OS RESTOS A PAGAR PROCESSADOS PAGOS."},
    {"721110000", "CONTROLE DA DISPONIBILIDADE DE RECURSOS", "D", "(7) FONTE DE RECURSOS", "", "REGISTRA O CONTROLE DAS DISPONIBILIDADES POR FONTE."},
    {"821110100", "DISPONIBILIDADE POR DESTINAÇÃO DE RECURSOS", "C", "(7) FONTE DE RECURSOS", "", "REGISTRA A DISPONIBILIDADE DE RECURSOS A UTILIZAR."},
    {"821120100", "DDR COMPROMETIDA POR EMPENHO", "C", "(7) FONTE DE RECURSOS", "", "REGISTRA A DISPONIBILIDADE COMPROMETIDA POR EMPENHOS A LIQUIDAR."},
    {"821130100", "DDR COMPROMETIDA POR LIQUIDAÇÃO E ENTRADAS COMPENSATÓRIAS", "C", "(7) FONTE DE RECURSOS", "", "REGISTRA A DISPONIBILIDADE COMPROMETIDA POR LIQUIDAÇÃO."},
    {"821140000", "DDR UTILIZADA", "C", "(7) FONTE DE RECURSOS", "", "REGISTRA A DISPONIBILIDADE UTILIZADA."},
};

// Names of the synthetic levels of the court's chart.
const std::map<QString, QString>& tceParents()
{
    // Built on the first call and kept from then on. writeLedger looks up here each parent level
    // that kTce lacks; a level missing from this map takes the title of the account that first
    // needed it.
    static const std::map<QString, QString> names = {
        {"100000000", "ATIVO"}, {"110000000", "ATIVO CIRCULANTE"}, {"111000000", "CAIXA E EQUIVALENTES DE CAIXA"},
        {"111100000", "CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL"}, {"111110000", "CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL - CONSOLIDAÇÃO"},
        {"120000000", "ATIVO NÃO CIRCULANTE"}, {"123000000", "IMOBILIZADO"}, {"123100000", "BENS MÓVEIS"}, {"123110000", "BENS MÓVEIS - CONSOLIDAÇÃO"},
        {"123200000", "BENS IMÓVEIS"}, {"123210000", "BENS IMÓVEIS - CONSOLIDAÇÃO"},
        {"200000000", "PASSIVO E PATRIMÔNIO LÍQUIDO"}, {"210000000", "PASSIVO CIRCULANTE"},
        {"211000000", "OBRIGAÇÕES TRABALHISTAS, PREVIDENCIÁRIAS E ASSISTENCIAIS A PAGAR A CURTO PRAZO"}, {"211100000", "PESSOAL A PAGAR"},
        {"211110000", "PESSOAL A PAGAR - CONSOLIDAÇÃO"}, {"211400000", "ENCARGOS SOCIAIS A PAGAR"}, {"211410000", "ENCARGOS SOCIAIS A PAGAR - CONSOLIDAÇÃO"},
        {"213000000", "FORNECEDORES E CONTAS A PAGAR A CURTO PRAZO"}, {"213100000", "FORNECEDORES E CONTAS A PAGAR NACIONAIS"},
        {"213110000", "FORNECEDORES E CONTAS A PAGAR NACIONAIS - CONSOLIDAÇÃO"}, {"218000000", "DEMAIS OBRIGAÇÕES A CURTO PRAZO"},
        {"218800000", "VALORES RESTITUÍVEIS"}, {"218810000", "VALORES RESTITUÍVEIS - CONSOLIDAÇÃO"}, {"218810100", "CONSIGNAÇÕES"},
        {"220000000", "PASSIVO NÃO CIRCULANTE"}, {"222000000", "EMPRÉSTIMOS E FINANCIAMENTOS A LONGO PRAZO"},
        {"222100000", "EMPRÉSTIMOS A LONGO PRAZO - INTERNO"}, {"222110000", "EMPRÉSTIMOS A LONGO PRAZO - INTERNO - CONSOLIDAÇÃO"},
        {"230000000", "PATRIMÔNIO LÍQUIDO"}, {"237000000", "RESULTADOS ACUMULADOS"}, {"237100000", "SUPERÁVITS OU DÉFICITS ACUMULADOS"},
        {"237110000", "SUPERÁVITS OU DÉFICITS ACUMULADOS - CONSOLIDAÇÃO"},
        {"300000000", "VARIAÇÃO PATRIMONIAL DIMINUTIVA"}, {"310000000", "PESSOAL E ENCARGOS"}, {"320000000", "BENEFÍCIOS PREVIDENCIÁRIOS E ASSISTENCIAIS"},
        {"330000000", "USO DE BENS, SERVIÇOS E CONSUMO DE CAPITAL FIXO"}, {"340000000", "VARIAÇÕES PATRIMONIAIS DIMINUTIVAS FINANCEIRAS"},
        {"350000000", "TRANSFERÊNCIAS E DELEGAÇÕES CONCEDIDAS"}, {"370000000", "TRIBUTÁRIAS"}, {"390000000", "OUTRAS VARIAÇÕES PATRIMONIAIS DIMINUTIVAS"},
        {"400000000", "VARIAÇÃO PATRIMONIAL AUMENTATIVA"}, {"410000000", "IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA"}, {"420000000", "CONTRIBUIÇÕES"},
        {"440000000", "VARIAÇÕES PATRIMONIAIS AUMENTATIVAS FINANCEIRAS"}, {"450000000", "TRANSFERÊNCIAS E DELEGAÇÕES RECEBIDAS"},
        {"490000000", "OUTRAS VARIAÇÕES PATRIMONIAIS AUMENTATIVAS"},
        {"500000000", "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO"}, {"520000000", "ORÇAMENTO APROVADO"}, {"521000000", "PREVISÃO DA RECEITA"},
        {"522000000", "FIXAÇÃO DA DESPESA"}, {"530000000", "INSCRIÇÃO DE RESTOS A PAGAR"},
        {"600000000", "CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO"}, {"620000000", "EXECUÇÃO DO ORÇAMENTO"}, {"621000000", "EXECUÇÃO DA RECEITA"},
        {"622000000", "EXECUÇÃO DA DESPESA"}, {"630000000", "EXECUÇÃO DE RESTOS A PAGAR"},
        {"700000000", "CONTROLES DEVEDORES"}, {"720000000", "ADMINISTRAÇÃO FINANCEIRA"}, {"721000000", "DISPONIBILIDADES POR DESTINAÇÃO"},
        {"800000000", "CONTROLES CREDORES"}, {"820000000", "EXECUÇÃO DA ADMINISTRAÇÃO FINANCEIRA"}, {"821000000", "EXECUÇÃO DA DISPONIBILIDADE DE RECURSOS"},
    };
    return names;
}

// The synthetic parents of a nine-digit account, from the class down.
QStringList parentsOf(const QString& balco)
{
    QStringList out;
    // Keeping 1, 2, 3, 4, 5 and 7 leading digits and padding with zeros gives the levels. For
    // 218810101 that is 100000000, 210000000, 218000000, 218800000, 218810000 and 218810100.
    for (int keep : {1, 2, 3, 4, 5, 7}) {
        const QString p = balco.left(keep) + QString(9 - keep, u'0');
        // An account that already ends in zeros equals one of its own truncations: 521110000 kept
        // to 5 or 7 digits is itself. It is skipped so that it never becomes its own parent, and
        // repeats are dropped.
        if (p != balco && !out.contains(p)) out << p;
    }
    return out;
}

// ------------------------------------------------------------------ the accounting system's chart

struct QornAccount {
    // One account of the accounting system's six-digit chart: its number, its title and the side
    // written to D_C.
    const char *balco, *titco, *dc;
};
// writeLedger adds the 2111xx function accounts to these titles. Any account not listed here is
// written with side D.
const std::vector<QornAccount> kQorn = {
    {"200000", "SISTEMA FINANCEIRO", "D"},
    {"210000", "DESPESA", "D"}, {"211000", "DESPESA ORÇAMENTÁRIA", "D"}, {"211100", "DESPESA ORÇAMENTÁRIA POR FUNÇÃO", "D"},
    {"220000", "RECEITA", "C"}, {"221000", "RECEITA ORÇAMENTÁRIA", "C"}, {"221100", "RECEITAS CORRENTES", "C"},
    {"221101", "RECEITA TRIBUTÁRIA", "C"}, {"221102", "RECEITA DE CONTRIBUIÇÕES", "C"}, {"221103", "RECEITA PATRIMONIAL", "C"},
    {"221107", "TRANSFERÊNCIAS CORRENTES", "C"}, {"221109", "OUTRAS RECEITAS CORRENTES", "C"},
    {"221200", "RECEITAS DE CAPITAL", "C"}, {"221204", "TRANSFERÊNCIAS DE CAPITAL", "C"},
    {"221900", "DEDUÇÕES DA RECEITA", "D"}, {"221901", "DEDUÇÕES DA RECEITA PARA A FORMAÇÃO DO FUNDEB", "D"},
    {"230000", "DESPESA EXTRAORÇAMENTÁRIA", "D"}, {"231000", "RESTOS A PAGAR", "D"}, {"231100", "PAGAMENTO DE RESTOS A PAGAR", "D"},
    {"231101", "PAGAMENTO DE RESTOS A PAGAR", "D"}, {"232000", "EMPENHOS A PAGAR", "D"}, {"232100", "PAGAMENTO DE EMPENHOS DO EXERCÍCIO", "D"},
    {"232101", "PAGAMENTO DE EMPENHOS DO EXERCÍCIO", "D"}, {"233000", "DEPÓSITOS", "D"}, {"233100", "RECOLHIMENTO DE CONSIGNAÇÕES", "D"},
    {"233101", "RECOLHIMENTO DE CONSIGNAÇÕES", "D"}, {"234000", "OUTRAS OPERAÇÕES", "D"}, {"234100", "TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS", "D"},
    {"234101", "TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS", "D"},
    {"240000", "RECEITA EXTRAORÇAMENTÁRIA", "C"}, {"242000", "EMPENHOS A PAGAR", "C"}, {"242100", "INSCRIÇÃO DE EMPENHOS A PAGAR", "C"},
    {"242101", "EMPENHOS A PAGAR (CONTRAPARTIDA)", "C"}, {"243000", "DEPÓSITOS", "C"}, {"243100", "CONSIGNAÇÕES", "C"},
    {"243101", "CONSIGNAÇÕES RETIDAS", "C"}, {"244000", "OUTRAS OPERAÇÕES", "C"}, {"244100", "TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS", "C"},
    {"244101", "TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS", "C"},
    {"250000", "DISPONÍVEL", "D"}, {"251000", "DISPONÍVEL", "D"}, {"251100", "DISPONÍVEL EM CAIXA E BANCOS", "D"},
    {"251101", "CAIXA", "D"}, {"251102", "BANCOS CONTA MOVIMENTO", "D"}, {"251105", "BANCOS - CONTAS VINCULADAS", "D"},
    {"290000", "SALDOS DO EXERCÍCIO ANTERIOR", "C"}, {"291000", "SALDO FINANCEIRO DO EXERCÍCIO ANTERIOR", "C"},
    {"291100", "SALDO FINANCEIRO DO EXERCÍCIO ANTERIOR", "C"}, {"291101", "SALDO FINANCEIRO DO EXERCÍCIO ANTERIOR", "C"},
    {"300000", "SISTEMA PATRIMONIAL", "D"}, {"311100", "DISPONÍVEL EM CAIXA", "D"}, {"311101", "CAIXA", "D"},
    {"311200", "BANCOS CONTA MOVIMENTO", "D"}, {"311201", "BANCOS CONTA MOVIMENTO", "D"},
    {"312100", "BANCOS - CONTAS VINCULADAS", "D"}, {"312101", "BANCOS - CONTAS VINCULADAS", "D"},
    {"321100", "RESTOS A PAGAR", "C"}, {"321101", "RESTOS A PAGAR PROCESSADOS", "C"}, {"321102", "RESTOS A PAGAR NÃO PROCESSADOS", "C"},
    {"322100", "CONSIGNAÇÕES", "C"}, {"322101", "INSS RETIDO", "C"}, {"322102", "CONTRIBUIÇÃO AO RPPS RETIDA", "C"},
    {"322103", "PENSÃO ALIMENTÍCIA", "C"}, {"322104", "EMPRÉSTIMOS CONSIGNADOS", "C"}, {"322105", "IMPOSTO DE RENDA RETIDO", "C"},
    {"322106", "ISS RETIDO", "C"}, {"323700", "TRANSFERÊNCIAS FINANCEIRAS", "C"}, {"323701", "DUODÉCIMOS", "C"},
    {"313100", "REALIZÁVEL", "D"}, {"313101", "ADIANTAMENTOS CONCEDIDOS", "D"},
    {"324100", "OUTRAS OBRIGAÇÕES", "C"}, {"324101", "DEPÓSITOS E CAUÇÕES", "C"},
};

// ------------------------------------------------------------------ postings

struct Cc {
    // The current-account detail of one court posting. Each field fills one column of CONDIA_TCE;
    // for example, conta fills CONTA_XML and codlo fills CODLO.
    QString funcao, subfuncao, catec, vingrupo, vincodigo, codre, anoDoc, banco, agencia, dvAgencia, conta, dvConta, isf, fornTipo, fornIdent,
        codlo;
    // Stays 0 in a posting that has no budget line or resto behind it, such as a bank or a result
    // line.
    int fichaDes = 0;
    QString key() const
    {
        // Identity used to intern current accounts: all seventeen fields joined with the unit
        // separator 0x1f. Because of the separator, funcao "1" with subfuncao "23" and funcao "12"
        // with subfuncao "3" stay two different keys.
        return QStringList{funcao, subfuncao, catec, vingrupo, vincodigo, codre, anoDoc, banco, agencia, dvAgencia, conta, dvConta, isf, fornTipo, fornIdent, codlo,
                           QString::number(fichaDes)}
            .join(QChar(0x1f));
    }
};

// An entry line of the court's journal, summed: by day, entity, kind, account, side and
// current account (accounts and current accounts are kept once, by number).
// Sixteen bytes, a million of them in the largest year: entities, kinds and accounts are few.
struct TceKey {
    // day is a Julian day number. cc and balco are indexes into Books::ccs and Books::balcos, not
    // account numbers.
    std::int32_t day = 0, cc = 0;
    std::int16_t ug = 0, balco = 0;
    // ie is the kind of the entry (at most 34 in this file). side is 0 for a debit line and 1 for
    // a credit line.
    std::int8_t ie = 0, side = 0;
    TceKey() = default;
    TceKey(qint64 day, int ug, int ie, int balco, int side, int cc)
        : day(static_cast<std::int32_t>(day)), cc(cc), ug(static_cast<std::int16_t>(ug)), balco(static_cast<std::int16_t>(balco)),
          ie(static_cast<std::int8_t>(ie)), side(static_cast<std::int8_t>(side))
    {
    }
    // Orders by day first, then entity, kind, account index, side and current account. Indexes
    // follow first-posting order, so within a day and kind the accounts come out in the order they
    // were first posted, not by account number.
    bool operator<(const TceKey& o) const { return std::tie(day, ug, ie, balco, side, cc) < std::tie(o.day, o.ug, o.ie, o.balco, o.side, o.cc); }
};

// Cents summed under one journal key. The side is part of the key, so each line has either debit
// or credit at zero.
struct Amounts {
    Cents debit = 0, credit = 0;
};

// The court's journal summed by key and read in key order, as a map would keep it, at
// less than half a map's memory (a year of the largest demo has about a million lines):
// new lines gather in a small buffer that is sorted, summed and merged into the body
// whenever it fills, and before the journal is read.
class Journal {
public:
    using Line = std::pair<TceKey, Amounts>;

    // clear() keeps the capacity, so the buffer is allocated once here and never grows past
    // kBuffer.
    Journal() { m_pending.reserve(kBuffer); }

    void add(const TceKey& k, Cents debit, Cents credit)
    {
        m_pending.push_back({k, {debit, credit}});
        // At 65,536 pending lines the buffer is settled, which bounds how many unsummed duplicates
        // are held at once.
        if (m_pending.size() >= kBuffer) settle();
    }

    // Merges what is pending; the lines are in key order, each key once, after it.
    void settle()
    {
        if (m_pending.empty()) return;
        // Sorting and summing the batch leaves one line per key in it, so the merge below joins
        // two sorted runs that each have unique keys.
        std::sort(m_pending.begin(), m_pending.end(), byKey);
        m_pending.resize(static_cast<size_t>(sum(m_pending.begin(), m_pending.end()) - m_pending.begin()));
        // Marks where the old body ends and the appended batch begins, for the in-place merge.
        const auto middle = static_cast<std::ptrdiff_t>(m_lines.size());
        m_lines.insert(m_lines.end(), m_pending.begin(), m_pending.end());
        m_pending.clear();
        std::inplace_merge(m_lines.begin(), m_lines.begin() + middle, m_lines.end(), byKey);
        // A key present in both the body and the batch now sits twice in a row, and summing again
        // folds the pair. For example, body A(debit 5), B and batch A(debit 3) merge to A, A, B
        // and then sum to A(debit 8), B.
        m_lines.erase(sum(m_lines.begin(), m_lines.end()), m_lines.end());
    }

    // Reading settles what is pending first.
    std::deque<Line>::const_iterator begin()
    {
        // end() does not settle, so begin() must run first, as a range-for does. A settle moves
        // the lines, so nothing may be added while the journal is being read.
        settle();
        return m_lines.cbegin();
    }
    std::deque<Line>::const_iterator end() const { return m_lines.cend(); }

private:
    // 65,536 lines.
    static constexpr size_t kBuffer = 1 << 16;

    static bool byKey(const Line& a, const Line& b) { return a.first < b.first; }

    // Sums the sorted lines of one key into the first of them; returns the new end.
    template <typename It>
    static It sum(It first, It last)
    {
        // An empty range returns at once; otherwise out is the last distinct key written so far.
        if (first == last) return last;
        It out = first;
        for (It i = std::next(first); i != last; ++i) {
            // The input is sorted, so a key that is not greater than out's is equal to it: its
            // amounts are added to out. A greater key is copied to the slot after out.
            if (out->first < i->first) {
                *++out = *i;
            } else {
                out->second.debit += i->second.debit;
                out->second.credit += i->second.credit;
            }
        }
        // One past the last distinct key; the caller trims the container there.
        return std::next(out);
    }

    // The summed body, in key order and with unique keys. It is a deque so that appending a batch
    // does not move the lines already there.
    std::deque<Line> m_lines;
    // Lines added since the last settle: unsorted, and possibly repeating keys.
    std::vector<Line> m_pending;
};

// One summed line of the system's journal. The map key already holds the date, entity, kind and
// account; they are kept here again for writing the row.
struct QornRow {
    QDate date;
    int entity = 0, ie = 0;
    QString balco;
    Cents debit = 0, credit = 0;
};

// The accounts an expense element books its cost (or asset) and its liability on.
QString costAccount(const Element& e)
{
    // Running costs go to class 3 accounts, works and equipment to the class 1 asset accounts, and
    // amortization to the 222 loan account, so a liquidated loan repayment debits the debt.
    // Benefit with elemento 03 and Personnel with elemento 05 have accounts of their own. Every
    // other kind books to 332310100.
    switch (e.spend) {
    case Spend::Payroll: return QStringLiteral("311110100");
    case Spend::Temporary: return QStringLiteral("311210100");
    case Spend::EmployerRpps: return QStringLiteral("312110100");
    case Spend::EmployerInss: return QStringLiteral("312210100");
    case Spend::Benefit: return e.elemento == QStringLiteral("03") ? QStringLiteral("322110100") : QStringLiteral("321110100");
    case Spend::Personnel: return e.elemento == QStringLiteral("05") ? QStringLiteral("321110100") : QStringLiteral("311110100");
    case Spend::Material: return QStringLiteral("331110100");
    case Spend::Distribution: return QStringLiteral("331110200");
    case Spend::ServicePf:
    case Spend::Rent: return QStringLiteral("332110100");
    case Spend::Travel: return QStringLiteral("333110100");
    case Spend::Tickets: return QStringLiteral("333210100");
    case Spend::Interest: return QStringLiteral("341110100");
    case Spend::Grant: return QStringLiteral("352310100");
    case Spend::Taxes: return QStringLiteral("371110100");
    case Spend::Works: return QStringLiteral("123210100");
    case Spend::Equipment: return QStringLiteral("123110100");
    case Spend::Amortization: return QStringLiteral("222110100");
    case Spend::Aid:
    case Spend::Refund: return QStringLiteral("399110100");
    default: return QStringLiteral("332310100");
    }
}

QString liabilityAccount(const Element& e)
{
    // Wage-like spending is owed to staff (211110100) and employer contributions to social charges
    // (211410100). Every other kind, including benefits paid as services, is owed to suppliers
    // (213110100).
    switch (e.spend) {
    case Spend::Payroll:
    case Spend::Temporary:
    case Spend::Benefit:
    case Spend::Personnel: return QStringLiteral("211110100");
    case Spend::EmployerRpps:
    case Spend::EmployerInss: return QStringLiteral("211410100");
    default: return QStringLiteral("213110100");
    }
}

QString gainAccount(const QString& codre)
{
    static const std::map<QString, QString> byPrefix = {
        {"1112", "411210100"}, {"1113", "411310100"}, {"1121", "411410100"}, {"1230", "412110100"}, {"1210", "421110100"},
        {"7210", "421110100"}, {"1325", "443110100"}, {"1721", "452110100"}, {"1722", "452210100"}, {"1724", "452410100"},
        {"2471", "452120100"}, {"1931", "411210100"}};
    // Looks up only the first four characters of the code. For example, a code starting 1112 books
    // to 411210100; 1931 shares that account, and 1210 and 7210 share 421110100. Any prefix not
    // listed books to 499110100.
    auto it = byPrefix.find(codre.left(4));
    return it == byPrefix.end() ? QStringLiteral("499110100") : it->second;
}

// Posts one year of one municipality into both journals. It holds the municipality and the year by
// reference, so both must outlive it. build() must run before extraBudget(), as writeLedger does.
class Books {
public:
    Books(const Municipality& m, const Year& y) : m(m), y(y) {}

    void build()
    {
        // Opening balances and the budget are posted first, so decrees, revenue and commitments
        // move accounts that already hold them. closing() must come last because it reads every
        // balance posted before it.
        opening();
        budget();
        for (const Decree& d : y.decrees) decree(d);
        for (const RevenueEntry& r : y.revenue) revenue(r);
        for (const Commitment& c : y.commitments) commitment(c);
        closing();
        // Merges the closing's lines, so the journal is fully summed when build returns.
        tce.settle();
    }

    // The extra-budget accounts of the system's journal (313, 321-324): each consignment,
    // restos a pagar and duodécimo received under its item's account, against the
    // patrimonial account of the bank the money moves in, and the city hall's advances and
    // bidders' deposits. Paired within class 3: the financial system (class 2) that Annex I
    // reads stays as it is.
    void extraBudget();

    // The outputs read by writeLedger: the summed court journal, the account numbers and current
    // accounts its key indexes point into, and the system's journal keyed by date, entity, kind
    // and account.
    Journal tce;
    std::vector<QString> balcos;
    std::vector<Cc> ccs;
    std::map<QString, QornRow> qorn;

private:
    const Municipality& m;
    const Year& y;

    // One entry: a debit and a credit of the same amount (a negative amount reverses it).
    void pair(const QDate& d, int ug, int ie, const QString& debit, const Cc& ccDebit, const QString& credit, const Cc& ccCredit, Cents amount)
    {
        // Zero amounts post nothing, so no empty lines reach either journal.
        if (amount == 0) return;
        // A negative amount swaps both the accounts and their current accounts. For example,
        // pair(d, ..., A, ..., B, ..., -500) debits B and credits A 500.
        if (amount < 0) {
            pair(d, ug, ie, credit, ccCredit, debit, ccDebit, -amount);
            return;
        }
        post(d, ug, ie, debit, ccDebit, amount, 0);
        post(d, ug, ie, credit, ccCredit, 0, amount);
    }

    void post(const QDate& d, int ug, int ie, const QString& balco, const Cc& cc, Cents debit, Cents credit)
    {
        // The side is 0 only when debit is nonzero, so a line must carry exactly one nonzero side.
        // pair and closing() both make sure of that.
        tce.add({d.toJulianDay(), ug, ie, intern(balcoIds, balcos, balco, balco), debit ? 0 : 1, intern(ccIds, ccs, cc.key(), cc)}, debit, credit);
    }

    template <typename T>
    static int intern(std::map<QString, int>& ids, std::vector<T>& values, const QString& key, const T& value)
    {
        // Returns the index of key. The first time a key is seen it appends value and records the
        // new index (its position, size - 1), so ids and values always grow together.
        auto it = ids.find(key);
        if (it != ids.end()) return it->second;
        values.push_back(value);
        return ids[key] = static_cast<int>(values.size()) - 1;
    }

    // Interning maps: account number to its index in balcos, and Cc::key() to its index in ccs.
    std::map<QString, int> balcoIds, ccIds;

    void qpair(const QDate& d, int entity, int ie, const QString& debit, const QString& credit, Cents amount)
    {
        // The system's journal has no current accounts. A pair adds the amount to the debit of the
        // first account's row and to the credit of the second's.
        if (amount == 0) return;
        // A negative amount swaps the accounts, as in pair.
        if (amount < 0) return qpair(d, entity, ie, credit, debit, -amount);
        for (int side = 0; side < 2; ++side) {
            const QString& balco = side == 0 ? debit : credit;
            // Entity and kind go into the key as decimal text, so the map, and with it the CONDIA
            // row order, compares them as text: entity 10 sorts before entity 2.
            const QString k = d.toString(Qt::ISODate) + QChar(0x1f) + QString::number(entity) + QChar(0x1f) + QString::number(ie) + QChar(0x1f) + balco;
            QornRow& r = qorn[k];
            // Rewritten on every hit with the same values that the key encodes.
            r.date = d, r.entity = entity, r.ie = ie, r.balco = balco;
            (side == 0 ? r.debit : r.credit) += amount;
        }
    }

    // ---- current accounts

    Cc link(int l) const
    {
        // Only the resource group and code of link l; every other field stays empty.
        Cc c;
        c.vingrupo = m.links[static_cast<size_t>(l)].grupo;
        c.vincodigo = m.links[static_cast<size_t>(l)].codigo;
        return c;
    }

    Cc expense(const Commitment& c) const
    {
        // A commitment with a budget line takes its function, subfunction, unit code and ficha
        // from that line, and its catec from the element with its desdobro.
        Cc x = link(c.link);
        if (c.element >= 0) x.catec = m.elements[static_cast<size_t>(c.element)].catec(c.desdobro);
        if (c.line >= 0) {
            const BudgetLine& b = m.lines[static_cast<size_t>(c.line)];
            x.funcao = b.funcao;
            x.subfuncao = b.subfuncao;
            x.codlo = m.units[static_cast<size_t>(b.unit)].codlo;
            x.fichaDes = b.ficha;
        } else if (c.restos) {
            // Characters 0-1 and 3-5 of cfproAnt() give the function and subfunction.
            x.funcao = c.cfproAnt().mid(0, 2);
            x.subfuncao = c.cfproAnt().mid(3, 3);
            x.catec = c.catecAnt();
            x.codlo = c.codloAnt();
            x.anoDoc = c.anoResto();
            x.fichaDes = c.ficha;
        }
        return x;
    }

    Cc line(const BudgetLine& b) const
    {
        // The current account of a budget line itself, used by the budget and the decrees. Its
        // catec comes from the element without a desdobro.
        Cc x = link(b.link);
        x.funcao = b.funcao;
        x.subfuncao = b.subfuncao;
        x.catec = m.elements[static_cast<size_t>(b.element)].catec();
        x.codlo = m.units[static_cast<size_t>(b.unit)].codlo;
        x.fichaDes = b.ficha;
        return x;
    }

    Cc revenueCc(const RevenueRecord& r) const
    {
        Cc x = link(r.link);
        // A deduction record books under the code of the gross revenue record it deducts from. The
        // dots are removed from the code.
        const RevenueRecord* gross = r.deducts ? m.revenueRecord(r.deducts) : &r;
        x.codre = QString(gross->codre).remove(u'.');
        return x;
    }

    Cc bank(int account) const
    {
        // Cash gets only the financial-surplus flag F. Other accounts split their numbers around
        // the hyphen: agency 1234-5 gives 1234 and 5, and account 12345-6 gives 12345 and 6.
        const BankAccount& a = m.accounts[static_cast<size_t>(account)];
        Cc x;
        x.isf = QStringLiteral("F");
        if (a.kind == AccountKind::Cash) return x;
        x.banco = a.banco;
        x.agencia = QString(a.agencia).remove(u'-').left(4);
        x.dvAgencia = QString(a.agencia).remove(u'-').mid(4, 1);
        x.conta = a.conta.section(u'-', 0, 0);
        x.dvConta = a.conta.section(u'-', 1, 1);
        return x;
    }

    Cc financial(int codif = -1) const
    {
        // A financial-surplus liability (F). When codif is positive it also carries the supplier's
        // type, 2 for a company and 1 otherwise, and the supplier's digits.
        Cc x;
        x.isf = QStringLiteral("F");
        if (codif > 0) {
            const Supplier& s = m.suppliers[static_cast<size_t>(codif)];
            x.fornTipo = s.company ? QStringLiteral("2") : QStringLiteral("1");
            x.fornIdent = s.digits;
        }
        return x;
    }

    // ---- accounts by what moves

    QString liabilityOf(const Commitment& c) const
    {
        // A commitment without an element is owed to suppliers (213110100).
        return c.element < 0 ? QStringLiteral("213110100") : tceLiability(m.elements[static_cast<size_t>(c.element)]);
    }

    // Unlike liabilityOf, this assumes the commitment has an element.
    QString costOf(const Commitment& c) const { return tceCost(m.elements[static_cast<size_t>(c.element)]); }

    static QString gainOf(const QString& codre) { return tceGain(codre); }

    // The Law 4.320 line of a revenue code: current (1, 7) or capital (2, 8), by origin.
    static QString qornRevenue(const QString& codre)
    {
        // Codes starting with 2 or 8 go to capital revenue 2212 with origin 04. All others go to
        // current revenue 2211 with 0 followed by the code's second character. For example,
        // 1112... gives 221101 and 2471... gives 221204, both in kQorn.
        const QChar c = codre.at(0);
        const QString kind = (c == u'2' || c == u'8') ? QStringLiteral("2212") : QStringLiteral("2211");
        QString origin = QStringLiteral("0") + codre.mid(1, 1);
        if (kind == QStringLiteral("2212")) origin = QStringLiteral("04");
        return kind + origin;
    }

    // The court account of an extra-budget item, used for consignments carried over from the
    // previous year.
    QString consignmentAccount(int item) const { return m.extraItems[static_cast<size_t>(item)].balcoTce; }

    // ---- events

    // The journal's closing on 31 December: the year's results (classes 3 and 4) go to the
    // year's surplus or deficit (kind 33); the budget's planning and execution accounts
    // (classes 5 and 6), which only ever move against each other, close to zero (kind 34).
    // Each current account closes on its own.
    void closing()
    {
        // Balances are gathered completely before anything is posted, because posting adds to the
        // very journal being read.
        std::map<std::tuple<int, int, int>, Cents> balances;  // (entity, account, current account) -> debit - credit
        for (const auto& [k, a] : tce) {
            const QChar cls = balcos[static_cast<size_t>(k.balco)].at(0);
            // Only classes 3 to 6 are closed; the balances of classes 1, 2, 7 and 8 are left as
            // they stand.
            if (cls >= u'3' && cls <= u'6') balances[{k.ug, k.balco, k.cc}] += a.debit - a.credit;
        }
        const QDate d = y.dec31();
        std::map<int, Cents> result;
        for (const auto& [key, v] : balances) {
            // Zero balances post nothing.
            if (v == 0) continue;
            const auto& [ug, balco, cc] = key;
            const QString account = balcos[static_cast<size_t>(balco)];
            const bool ofResult = account.at(0) == u'3' || account.at(0) == u'4';
            // The closing line takes the side opposite the balance, with the same current account.
            // A debit balance of 700 is credited 700.
            post(d, ug, ofResult ? 33 : 34, account, ccs[static_cast<size_t>(cc)], v < 0 ? -v : 0, v > 0 ? v : 0);
            // Only the result accounts, classes 3 and 4, add to the entity's surplus or deficit.
            if (ofResult) result[ug] += v;
        }
        // The net result goes to 237110100 on the side that balances the closing lines. If
        // expenses exceed gains, v > 0 and the account is debited; a net gain is credited.
        for (const auto& [ug, v] : result)
            if (v != 0) post(d, ug, 33, QStringLiteral("237110100"), Cc(), v > 0 ? v : 0, v < 0 ? -v : 0);
    }

    void opening()
    {
        const QDate d = y.jan1();
        const QString pl = QStringLiteral("237110200");
        for (const auto& [account, value] : y.opening) {
            const BankAccount& a = m.accounts[static_cast<size_t>(account)];
            // Each opening bank balance stands against accumulated results (237110200) and is made
            // available by source (721110000 against 821110100). In the system's journal it stands
            // against the previous year's balance, 291101.
            pair(d, a.entity, 1, a.balcoTce(), bank(account), pl, Cc(), value);
            pair(d, a.entity, 1, QStringLiteral("721110000"), link(a.link), QStringLiteral("821110100"), link(a.link), value);
            qpair(d, a.entity, 1, a.condiaBalco(), QStringLiteral("291101"), value);
        }
        // The city hall's long-term loan.
        pair(d, 1, 1, pl, Cc(), QStringLiteral("222110100"), financial(), debtBalance(y));
        // Restos carried into the year are inscribed. Processed ones go to 532/632, with the
        // supplier liability standing again and the source committed by liquidation (821130100).
        // Unprocessed ones go to 531/631, with the source committed by commitment (821120100).
        for (const Commitment& c : y.commitments) {
            if (!c.restos) continue;
            const Cc cc = expense(c);
            if (c.processed) {
                pair(d, c.entity, 1, QStringLiteral("532100000"), cc, QStringLiteral("632100000"), cc, c.amount);
                pair(d, c.entity, 1, pl, Cc(), liabilityOf(c), financial(c.codif), c.amount);
                pair(d, c.entity, 1, QStringLiteral("821110100"), link(c.link), QStringLiteral("821130100"), link(c.link), c.amount);
            } else {
                pair(d, c.entity, 1, QStringLiteral("531100000"), cc, QStringLiteral("631100000"), cc, c.amount);
                pair(d, c.entity, 1, QStringLiteral("821110100"), link(c.link), QStringLiteral("821120100"), link(c.link), c.amount);
            }
        }
        // Consignments withheld in the previous year and not yet passed on, keyed by (entity,
        // extra item), are owed again from 1 January and hold their source.
        for (const auto& [key, value] : y.carriedRetentions) {
            const ExtraItem& x = m.extraItems[static_cast<size_t>(key.second)];
            pair(d, key.first, 1, pl, Cc(), consignmentAccount(key.second), financial(), value);
            pair(d, key.first, 1, QStringLiteral("821110100"), link(x.link), QStringLiteral("821130100"), link(x.link), value);
        }
    }

    // In cents, times the scale. At escala 1 the loan is 1.500.000,00 in the working year and
    // later years, and 1.980.000,00 in earlier ones.
    Cents debtBalance(const Year& year) const { return (year.year >= m.year ? 150000000 : 198000000) * static_cast<Cents>(m.escala); }

    void budget()
    {
        const QDate d = y.jan1();
        for (const RevenueRecord& r : m.revenue) {
            // Extra-budget records have no forecast. Records without a forecast, or with a zero
            // forecast, are skipped.
            if (r.extra) continue;
            auto it = y.forecast.find(r.ficha);
            if (it == y.forecast.end() || it->second == 0) continue;
            const Cc cc = revenueCc(r);
            pair(d, r.entity, 2, QStringLiteral("521110000"), cc, QStringLiteral("621100000"), cc, it->second);
        }
        for (const BudgetLine& b : m.lines) {
            // A line with no dotac entry posts nothing; neither does a zero amount, through pair.
            auto it = y.dotac.find(b.ficha);
            if (it != y.dotac.end()) pair(d, b.entity, 2, QStringLiteral("522110000"), line(b), QStringLiteral("622110000"), line(b), it->second);
        }
    }

    void decree(const Decree& d)
    {
        // A positive change opens that much credit on the line, supplementary (522120100) or
        // special (522120200). A negative change cancels allocation through 522190400, posted as a
        // positive amount.
        for (const BudgetChange& ch : d.changes) {
            const BudgetLine& b = m.lines[static_cast<size_t>(ch.line)];
            // A line the budget law did not have is opened by a special credit, whatever pays for it.
            if (ch.value > 0)
                pair(d.date, b.entity, 4, b.special ? QStringLiteral("522120200") : QStringLiteral("522120100"), line(b), QStringLiteral("622110000"), line(b), ch.value);
            else
                pair(d.date, b.entity, 4, QStringLiteral("622110000"), line(b), QStringLiteral("522190400"), line(b), -ch.value);
        }
    }

    void revenue(const RevenueEntry& e)
    {
        const RevenueRecord& r = *m.revenueRecord(e.ficha);
        const BankAccount& a = m.accounts[static_cast<size_t>(e.account)];
        const int ug = r.entity;
        // An extra-budget receipt touches only the bank, the source and the item's liability or
        // the transfer gain; it never reaches the budget accounts.
        if (r.extra) {
            const ExtraItem& x = m.extraItems[static_cast<size_t>(r.extraItem)];
            if (x.kind == ExtraKind::TransferIn) {
                // A duodécimo received is a transfer gain (451120100) and new money of its source.
                // In the system's journal it is 244101.
                pair(e.date, ug, 4, a.balcoTce(), bank(e.account), QStringLiteral("451120100"), Cc(), e.amount);
                pair(e.date, ug, 4, QStringLiteral("721110000"), link(r.link), QStringLiteral("821110100"), link(r.link), e.amount);
                qpair(e.date, ug, 4, a.condiaBalco(), QStringLiteral("244101"), e.amount);
            } else {
                // A withheld consignment raises the item's liability. In the system's journal it
                // is 243101.
                pair(e.date, ug, 4, a.balcoTce(), bank(e.account), x.balcoTce, financial(), e.amount);
                qpair(e.date, ug, 4, a.condiaBalco(), QStringLiteral("243101"), e.amount);
            }
            return;
        }
        const Cc cc = revenueCc(r);
        // Every pair negates the amount, so a deduction entered as a negative amount posts
        // forward: 621300000 is debited, the FUNDEB transfer 352210100 is debited against the
        // bank, and the source's availability goes down.
        if (r.inflow == Inflow::Deduction) {
            pair(e.date, ug, 4, QStringLiteral("621300000"), cc, QStringLiteral("621100000"), cc, -e.amount);
            pair(e.date, ug, 4, QStringLiteral("352210100"), Cc(), a.balcoTce(), bank(e.account), -e.amount);
            pair(e.date, ug, 4, QStringLiteral("821110100"), link(r.link), QStringLiteral("721110000"), link(r.link), -e.amount);
            qpair(e.date, ug, 4, QStringLiteral("221901"), a.condiaBalco(), -e.amount);
            return;
        }
        // Ordinary revenue moves from to-realize to realized and debits the bank against the gain
        // account of its code. It also adds to the source's availability and, in the system's
        // journal, credits the Law 4.320 revenue line.
        pair(e.date, ug, 4, QStringLiteral("621100000"), cc, QStringLiteral("621200000"), cc, e.amount);
        pair(e.date, ug, 4, a.balcoTce(), bank(e.account), gainOf(r.codre), Cc(), e.amount);
        pair(e.date, ug, 4, QStringLiteral("721110000"), link(r.link), QStringLiteral("821110100"), link(r.link), e.amount);
        qpair(e.date, ug, 4, a.condiaBalco(), qornRevenue(r.codre), e.amount);
    }

    void commitment(const Commitment& c)
    {
        const Cc cc = expense(c);
        const Cc src = link(c.link);
        const int ug = c.entity;
        if (c.extraItem >= 0) {  // an extra-budget payment: the consignment or the duodécimo leaves the bank
            const ExtraItem& x = m.extraItems[static_cast<size_t>(c.extraItem)];
            for (const Payment& p : c.payments) {
                const BankAccount& a = m.accounts[static_cast<size_t>(p.account)];
                // A duodécimo paid out is a transfer cost (351120100) and leaves the source's
                // availability. A consignment passed on clears the item's liability against the
                // paying bank.
                if (x.kind == ExtraKind::TransferOut) {
                    pair(p.date, ug, 4, QStringLiteral("351120100"), Cc(), a.balcoTce(), bank(p.account), p.value);
                    pair(p.date, ug, 4, QStringLiteral("821110100"), src, QStringLiteral("721110000"), src, p.value);
                    qpair(p.date, ug, 4, QStringLiteral("234101"), a.condiaBalco(), p.value);
                } else {
                    pair(p.date, ug, 4, x.balcoTce, financial(), a.balcoTce(), bank(p.account), p.value);
                    qpair(p.date, ug, 4, QStringLiteral("233101"), a.condiaBalco(), p.value);
                }
            }
            return;
        }
        // A commitment of the year commits credit (622110000 to 622130100), records the emission
        // (522920101 against 622920101) and commits the source. In the system's journal it debits
        // 2111 plus the line's function. Its changes post the same way, and a negative change
        // reverses them.
        if (!c.restos) {
            // Needs a budget line; restos and extra-budget commitments never reach this point.
            const QString function = QStringLiteral("2111") + m.lines[static_cast<size_t>(c.line)].funcao;
            auto commit = [&](const QDate& d, Cents v) {
                pair(d, ug, 4, QStringLiteral("622110000"), cc, QStringLiteral("622130100"), cc, v);
                pair(d, ug, 4, QStringLiteral("522920101"), cc, QStringLiteral("622920101"), cc, v);
                pair(d, ug, 4, QStringLiteral("821110100"), src, QStringLiteral("821120100"), src, v);
                qpair(d, ug, 4, function, QStringLiteral("242101"), v);
            };
            commit(c.date, c.amount);
            for (const Change& ch : c.changes) commit(ch.date, ch.amount);
        } else {
            for (const Change& ch : c.changes) {  // restos cancelled
                // Each change's amount is negated, so a negative change posts 631100000 to
                // 631900000 and gives its amount back to the source's availability (821110100).
                pair(ch.date, ug, 4, QStringLiteral("631100000"), cc, QStringLiteral("631900000"), cc, -ch.amount);
                pair(ch.date, ug, 4, QStringLiteral("821120100"), src, QStringLiteral("821110100"), src, -ch.amount);
            }
        }
        for (const SubEntry& s : c.subs) {
            if (c.restos && c.processed) continue;  // liquidated in the year of the commitment
            // A liquidation moves the commitment to liquidated (622130300, or 631300000 for a
            // resto). It also books cost against liability with the supplier's current account and
            // moves the source from committed to liquidated.
            pair(s.date, ug, 4, c.restos ? QStringLiteral("631100000") : QStringLiteral("622130100"), cc,
                 c.restos ? QStringLiteral("631300000") : QStringLiteral("622130300"), cc, s.amount);
            pair(s.date, ug, 4, costOf(c), Cc(), liabilityOf(c), financial(c.codif), s.amount);
            pair(s.date, ug, 4, QStringLiteral("821120100"), src, QStringLiteral("821130100"), src, s.amount);
        }
        for (const Payment& p : c.payments) {
            const BankAccount& a = m.accounts[static_cast<size_t>(p.account)];
            QString from = QStringLiteral("622130300"), to = QStringLiteral("622130400");
            // A payment moves liquidated to paid: 622130300 to 622130400 for the year's
            // commitments, 632100000 to 632200000 for processed restos, and 631300000 to 631400000
            // for unprocessed ones.
            if (c.restos) from = c.processed ? QStringLiteral("632100000") : QStringLiteral("631300000"), to = c.processed ? QStringLiteral("632200000") : QStringLiteral("631400000");
            pair(p.date, ug, 4, from, cc, to, cc, p.value);
            // The liability is paid from the bank named by the payment, and the source moves to
            // used (821140000). The system's journal records 231101 for restos and 232101
            // otherwise.
            pair(p.date, ug, 4, liabilityOf(c), financial(c.codif), a.balcoTce(), bank(p.account), p.value);
            pair(p.date, ug, 4, QStringLiteral("821130100"), src, QStringLiteral("821140000"), src, p.value);
            qpair(p.date, ug, 4, c.restos ? QStringLiteral("231101") : QStringLiteral("232101"), a.condiaBalco(), p.value);
        }
    }
};

void Books::extraBudget()
{
    // System-chart accounts: that of a bank account, that of an entity's main account, and the one
    // a resto is kept in.
    const auto bankOf = [&](int account) { return m.accounts[static_cast<size_t>(account)].balco(); };
    const auto mainBank = [&](int entity) { return bankOf(m.entity(entity).mainAccount); };
    const auto restosAccount = [&](const Commitment& c) {
        // A resto whose ficha matches an extra item of its own entity is kept in that item's
        // account. Otherwise it is kept in 321101 if processed or 321102 if not.
        for (const ExtraItem& x : m.extraItems)
            if (x.entity == c.entity && x.expenseFicha == c.ficha) return x.balco;
        return c.processed ? QStringLiteral("321101") : QStringLiteral("321102");
    };
    // What the year found owed: consignments withheld and restos a pagar.
    for (const auto& [key, value] : y.carriedRetentions)
        qpair(y.jan1(), key.first, 1, mainBank(key.first), m.extraItems[static_cast<size_t>(key.second)].balco, value);
    // Each resto is set aside on 1 January in the bank that pays it and is drawn down against the
    // paying bank as it is paid.
    for (const Commitment& c : y.commitments) {
        if (c.restos) {
            // Kept in the account that pays it.
            const QString payer = bankOf(m.accountFor(c.entity, c.link));
            qpair(y.jan1(), c.entity, 1, payer, restosAccount(c), c.amount);
            for (const Payment& p : c.payments) qpair(p.date, c.entity, 4, restosAccount(c), bankOf(p.account), p.value);
            // A cancelled resto frees the money kept for it.
            for (const Change& ch : c.changes) qpair(ch.date, c.entity, 4, payer, restosAccount(c), ch.amount);
            continue;
        }
        // Among the other commitments only extra-budget ones matter here. Consignments paid out
        // clear their item's account against the paying bank.
        if (c.extraItem < 0) continue;
        const ExtraItem& x = m.extraItems[static_cast<size_t>(c.extraItem)];
        if (x.kind == ExtraKind::TransferOut) continue;  // the chamber books the duodécimo it receives
        for (const Payment& p : c.payments) qpair(p.date, c.entity, 4, x.balco, bankOf(p.account), p.value);
    }
    for (const RevenueEntry& e : y.revenue) {
        const RevenueRecord& r = *m.revenueRecord(e.ficha);
        // An extra-budget receipt with an item puts money in the bank against that item's account.
        if (!r.extra || r.extraItem < 0) continue;
        qpair(e.date, r.entity, 4, bankOf(e.account), m.extraItems[static_cast<size_t>(r.extraItem)].balco, e.amount);
    }
    // The city hall advances money to its servants late in the month, accounted for early in
    // the next (none in December); bidders leave deposits in February and March and take them
    // back in October and November.
    const Cents escala = m.escala;
    // Months 1 to 11 only, so month + 1 never leaves the year. For example, month 3 at escala 1
    // advances 120000 + 12900 = 132900 cents, dated y.calendar.onOrAfter(22 March), and takes it
    // back dated onOrAfter(6 April).
    for (int month = 1; month <= 11; ++month) {
        const Cents advance = (120000 + 4300 * month) * escala;
        qpair(y.calendar.onOrAfter(QDate(y.year, month, 22)), 1, 4, QStringLiteral("313101"), mainBank(1), advance);
        qpair(y.calendar.onOrAfter(QDate(y.year, month + 1, 6)), 1, 4, mainBank(1), QStringLiteral("313101"), advance);
    }
    const Cents deposits[] = {350000 * escala, 425000 * escala};
    // Deposit i is received on or after the 15th of month 2 + i (February, March) and returned on
    // or after the 15th of month 10 + i (October, November).
    for (int i = 0; i < 2; ++i) {
        qpair(y.calendar.onOrAfter(QDate(y.year, 2 + i, 15)), 1, 4, mainBank(1), QStringLiteral("324101"), deposits[i]);
        qpair(y.calendar.onOrAfter(QDate(y.year, 10 + i, 15)), 1, 4, QStringLiteral("324101"), mainBank(1), deposits[i]);
    }
}

}  // namespace

// The court chart's analytic accounts. The vector lives as long as the program, so the reference
// stays valid.
const std::vector<TceAccount>& tceAccounts()
{
    return kTce;
}

QString tceCost(const Element& e)
{
    // Public names for the account choices in the anonymous namespace; Books reaches them through
    // costOf, liabilityOf and gainOf.
    return costAccount(e);
}

QString tceLiability(const Element& e)
{
    return liabilityAccount(e);
}

QString tceGain(const QString& codre)
{
    return gainAccount(codre);
}

void writeLedger(fb::Database& db, const Municipality& m, const Year& y)
{
    // extraBudget must follow build. It adds only to the system's journal, which is written below
    // after both have run.
    Books books(m, y);
    books.build();
    books.extraBudget();

    // The court's journal.
    {
        TableWriter w(db, QStringLiteral("CONDIA_TCE"),
                      {"UG", "BALCO", "DATAE", "IE", "DEBIT", "CREDI", "ISF", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO", "CODRE",
                       "ANO_DOC", "MES", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "FORN_TIPO", "FORN_IDENT", "CODLO", "FICHA_DES"});
        // Reads the summed journal in key order. The key's indexes become the account number and
        // the current-account columns again, and MES is the month padded to two digits.
        for (const auto& [k, r] : books.tce) {
            const Cc& c = books.ccs[static_cast<size_t>(k.cc)];
            const QDate d = QDate::fromJulianDay(k.day);
            w.add({k.ug, books.balcos[static_cast<size_t>(k.balco)], d, k.ie, money(r.debit), money(r.credit), text(c.isf), text(c.funcao), text(c.subfuncao), text(c.catec),
                   text(c.vingrupo), text(c.vincodigo), text(c.codre), text(c.anoDoc), QStringLiteral("%1").arg(d.month(), 2, 10, QChar(u'0')),
                   text(c.banco), text(c.agencia), text(c.dvAgencia), text(c.conta), text(c.dvConta), text(c.fornTipo), text(c.fornIdent), text(c.codlo),
                   key(c.fichaDes)});
        }
        w.finish();
    }
    // The court's chart, with the synthetic levels.
    std::map<QString, const TceAccount*> chart;
    // The analytic accounts by number, pointing into kTce, which outlives this function.
    for (const TceAccount& a : kTce) chart[a.balco] = &a;
    {
        TableWriter w(db, QStringLiteral("CONPLA_TCE"),
                      {"BALCO", "TITCO", "D_C", "TIPO", "ESCRITURACAO", "GRUPO", "ESPECIFIC", "IDENTIFICADOR_SUP_FINAN", "FUNCAO"});
        std::map<QString, QString> synthetic;
        // Each parent level that kTce lacks is named from tceParents, or else with the title of
        // the first account in kTce order that needs it.
        for (const TceAccount& a : kTce)
            for (const QString& p : parentsOf(a.balco))
                if (!chart.count(p) && !synthetic.count(p)) {
                    auto it = tceParents().find(p);
                    synthetic[p] = it != tceParents().end() ? it->second : a.titco;
                }
        // Every account once, in number order, flagged analytic (true) or synthetic (false).
        std::map<QString, bool> all;
        for (const auto& [b, a] : chart) all[b] = true;
        for (const auto& [b, n] : synthetic) all[b] = false;
        for (const auto& [balco, analytic] : all) {
            const QChar cls = balco.at(0);
            // grupo is O for classes 5 and 6, C for 7 and 8, and P for the rest. A synthetic level
            // is D in the odd classes 1, 3, 5 and 7 and C otherwise; analytic accounts keep the
            // side given in kTce.
            const QString grupo = (cls == u'5' || cls == u'6') ? QStringLiteral("O") : (cls == u'7' || cls == u'8') ? QStringLiteral("C") : QStringLiteral("P");
            const QString dc = (cls == u'1' || cls == u'3' || cls == u'5' || cls == u'7') ? QStringLiteral("D") : QStringLiteral("C");
            if (analytic) {
                const TceAccount& a = *chart[balco];
                w.add({balco, a.titco, a.dc, QStringLiteral("A"), QStringLiteral("S"), grupo, text(a.especific), text(a.isf), a.funcao});
            } else {
                // Synthetic rows are TIPO S and ESCRITURACAO N, with fb::Value() in the
                // specification and surplus-indicator columns.
                w.add({balco, synthetic[balco], dc, QStringLiteral("S"), QStringLiteral("N"), grupo, fb::Value(), fb::Value(),
                       QStringLiteral("CONTA SINTÉTICA QUE AGREGA ") + synthetic[balco] + u'.'});
            }
        }
        w.finish();
    }
    // The monthly trial balance of each entity: opening entries (1 January) count in
    // January's opening balance. After December, month 13 holds the balances before the
    // closing (the adjustments of kind 32, which the demo has none of) and month 14 the
    // closing entries (kinds 33 and 34).
    {
        struct Month {
            Cents debit = 0, credit = 0;
        };
        // Fifteen slots for each (entity, account): 0 for anything dated 1 January, 1 to 12 for
        // the months, 13 for kind 32 and 14 for kinds 33 and up.
        std::map<std::pair<int, QString>, std::array<Month, 15>> moves;  // index 0: 1 January
        for (const auto& [k, r] : books.tce) {
            const QDate d = QDate::fromJulianDay(k.day);
            // The kind is tested before the date, so closing lines dated 31 December land in slot
            // 14, not in December.
            const size_t month = k.ie >= 33 ? 14 : k.ie == 32 ? 13 : d == y.jan1() ? 0 : static_cast<size_t>(d.month());
            Month& mm = moves[{k.ug, books.balcos[static_cast<size_t>(k.balco)]}][month];
            mm.debit += r.debit;
            mm.credit += r.credit;
        }
        TableWriter w(db, QStringLiteral("CONPLA_TCE_MES"), {"MES", "UG", "BALCO", "SALDO_INICIAL", "DEBIT", "CREDI", "SALDO_FINAL"});
        for (const auto& [key, months] : moves) {
            // Month 01 opens with the 1 January movement. Each later month opens with the previous
            // month's final balance, so month 14 ends with the balance after the closing.
            Cents balance = months[0].debit - months[0].credit;
            for (int month = 1; month <= 14; ++month) {
                const Month& mm = months[static_cast<size_t>(month)];
                const Cents end = balance + mm.debit - mm.credit;
                // A month with no opening balance and no movement writes no row: an account first
                // moved in May has rows from 05 onward only.
                if (balance != 0 || mm.debit != 0 || mm.credit != 0)
                    w.add({QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')), key.first, key.second, money(balance), money(mm.debit), money(mm.credit), money(end)});
                balance = end;
            }
        }
        w.finish();
    }
    // The accounting system's journal and chart.
    {
        // The system chart's titles: the kQorn accounts plus one 2111-plus-function account for
        // each function of m.functions.
        std::map<QString, QString> titles;
        for (const QornAccount& a : kQorn) titles[QString::fromUtf8(a.balco)] = QString::fromUtf8(a.titco);
        for (const auto& [f, name] : m.functions) titles[QStringLiteral("2111") + f] = QStringLiteral("DESPESA - ") + name;
        TableWriter w(db, QStringLiteral("CONDIA"), {"EMPRESA", "BALCO", "TITCO", "DATAE", "IE", "DEBIT", "CREDI"});
        // Rows come in map-key order. titles[r.balco] also adds any posted account missing from
        // titles, with an empty title, so every posted account reaches the chart writers below.
        for (const auto& [k, r] : books.qorn) w.add({r.entity, r.balco, titles[r.balco], r.date, r.ie, money(r.debit), money(r.credit)});
        // The pension fund's patrimonial accounts (classes 33-38 and 41-48 with the closing
        // accounts 391101 and 491101), each entry paired within its class, every month: what
        // the fund's accounting statement reads. The chart gets them with their summary
        // accounts (CONPLA only: the entities' charts stay as they are), and the class and
        // group rows above the financial accounts of classes 31 and 32 (banks, advances,
        // payables), which the statement sums by class.
        std::map<QString, QString> patrimoniais;
        {
            struct Par {
                const char *debito, *tituloDebito, *credito, *tituloCredito;
                Cents base;
            };
            static const Par pares[] = {
                {"331101", "BENS MÓVEIS", "391101", "ATIVO REAL LÍQUIDO", 1250000},
                {"331101", "BENS MÓVEIS", "341101", "PROVISÕES MATEMÁTICAS PREVIDENCIÁRIAS", 480000},
                {"351101", "GARANTIAS DE VALORES", "361101", "CONTRAPARTIDA DE GARANTIAS", 90000},
                {"371101", "DIREITOS CONTRATUAIS", "381101", "CONTRAPARTIDA DE DIREITOS CONTRATUAIS", 35000},
                {"411101", "RECEITA ORÇAMENTÁRIA", "421101", "DESPESA ORÇAMENTÁRIA", 2100000},
                {"431101", "MUTAÇÕES ATIVAS", "441101", "MUTAÇÕES PASSIVAS", 310000},
                {"451101", "ACRÉSCIMOS PATRIMONIAIS", "461101", "DECRÉSCIMOS PATRIMONIAIS", 120000},
                {"471101", "VALORIZAÇÕES", "481101", "DESVALORIZAÇÕES", 45000},
                {"491101", "RESULTADO PATRIMONIAL", "421101", "DESPESA ORÇAMENTÁRIA", 260000},
            };
            // Ends as the code of the last pension-fund entity in m.entities, or 0 if there is
            // none.
            int fundo = 0;
            for (const Entity& e : m.entities)
                if (e.kind == EntityKind::PensionFund) fundo = e.code;
            for (int month = 1; month <= 12; ++month) {
                // Dated the (10 + month)th: 11 January up to 22 December.
                const QDate d(y.year, month, std::min(10 + month, 28));
                for (const Par& p : pares) {
                    // Grows by 1733 cents a month. The first pair posts 1250000 + 1733 = 1251733
                    // in January.
                    const Cents v = p.base + month * 1733;
                    // Written straight to CONDIA with kind 1, outside the summed qorn map and the
                    // court journal, so these rows are in no trial balance.
                    w.add({fundo, QString::fromLatin1(p.debito), QString::fromUtf8(p.tituloDebito), d, 1, money(v), money(0)});
                    w.add({fundo, QString::fromLatin1(p.credito), QString::fromUtf8(p.tituloCredito), d, 1, money(0), money(v)});
                    // Gathers each account used, together with its title, for CONPLA below.
                    patrimoniais[QString::fromLatin1(p.debito)] = QString::fromUtf8(p.tituloDebito);
                    patrimoniais[QString::fromLatin1(p.credito)] = QString::fromUtf8(p.tituloCredito);
                }
            }
            static const std::pair<const char*, const char*> resumos[] = {
                {"310000", "ATIVO FINANCEIRO"}, {"311000", "DISPONÍVEL"}, {"312000", "VINCULADO EM CONTA CORRENTE BANCÁRIA"},
                {"313000", "REALIZÁVEL A CURTO PRAZO"},
                {"320000", "PASSIVO FINANCEIRO"}, {"321000", "COMPROMISSOS A PAGAR"}, {"322000", "DEPÓSITOS"},
                {"323000", "OBRIGAÇÕES EM CIRCULAÇÃO"}, {"324000", "OUTRAS OBRIGAÇÕES FINANCEIRAS"},
                {"330000", "ATIVO PERMANENTE"}, {"331000", "BENS PATRIMONIAIS"}, {"331100", "BENS MÓVEIS E IMÓVEIS"},
                {"340000", "PASSIVO PERMANENTE"}, {"341000", "PROVISÕES"}, {"341100", "PROVISÕES MATEMÁTICAS"},
                {"350000", "ATIVO COMPENSADO"}, {"351000", "COMPENSAÇÕES ATIVAS"}, {"351100", "GARANTIAS"},
                {"360000", "PASSIVO COMPENSADO"}, {"361000", "COMPENSAÇÕES PASSIVAS"}, {"361100", "CONTRAPARTIDAS"},
                {"370000", "ATIVO - OUTRAS CONTAS"}, {"371000", "DIREITOS"}, {"371100", "DIREITOS CONTRATUAIS"},
                {"380000", "PASSIVO - OUTRAS CONTAS"}, {"381000", "OBRIGAÇÕES"}, {"381100", "OBRIGAÇÕES CONTRATUAIS"},
                {"410000", "VARIAÇÕES ATIVAS - RESULTANTES DA EXECUÇÃO ORÇAMENTÁRIA"}, {"411000", "RECEITAS"}, {"411100", "RECEITA ORÇAMENTÁRIA"},
                {"420000", "VARIAÇÕES PASSIVAS - RESULTANTES DA EXECUÇÃO ORÇAMENTÁRIA"}, {"421000", "DESPESAS"}, {"421100", "DESPESA ORÇAMENTÁRIA"},
                {"430000", "MUTAÇÕES PATRIMONIAIS ATIVAS"}, {"431000", "MUTAÇÕES ATIVAS"}, {"431100", "MUTAÇÕES DA DESPESA"},
                {"440000", "MUTAÇÕES PATRIMONIAIS PASSIVAS"}, {"441000", "MUTAÇÕES PASSIVAS"}, {"441100", "MUTAÇÕES DA RECEITA"},
                {"450000", "VARIAÇÕES ATIVAS - INDEPENDENTES DA EXECUÇÃO"}, {"451000", "ACRÉSCIMOS"}, {"451100", "ACRÉSCIMOS PATRIMONIAIS"},
                {"460000", "VARIAÇÕES PASSIVAS - INDEPENDENTES DA EXECUÇÃO"}, {"461000", "DECRÉSCIMOS"}, {"461100", "DECRÉSCIMOS PATRIMONIAIS"},
                {"470000", "VALORIZAÇÕES"}, {"471000", "VALORIZAÇÕES DE BENS"}, {"471100", "REAVALIAÇÕES"},
                {"480000", "DESVALORIZAÇÕES"}, {"481000", "DESVALORIZAÇÕES DE BENS"}, {"481100", "DEPRECIAÇÕES"},
            };
            // The summary levels join the fund's accounts for CONPLA.
            for (const auto& [b, t] : resumos) patrimoniais[QString::fromLatin1(b)] = QString::fromUtf8(t);
        }
        w.finish();
        TableWriter plan(db, QStringLiteral("CONPLA"), {"BALCO", "TITCO", "D_C", "DT_INSERIR"});
        for (const auto& [balco, title] : patrimoniais)
            if (!titles.count(balco)) plan.add({balco, title, balco.at(1).digitValue() % 2 ? QStringLiteral("D") : QStringLiteral("C"), y.jan1()});
        TableWriter perEntity(db, QStringLiteral("CONPLA_QORN"), {"EMPRESA", "BALCO", "TITCO", "D_C", "DT_INSERIR"});
        TableWriter functions(db, QStringLiteral("CONPLA_FUNCAO"), {"BALCO", "FUNCAO"});
        std::map<QString, QString> dcOf;
        for (const QornAccount& a : kQorn) dcOf[QString::fromUtf8(a.balco)] = QString::fromUtf8(a.dc);
        for (const auto& [balco, title] : titles) {
            // Accounts not in kQorn, such as the 2111 function accounts, take side D.
            const QString dc = dcOf.count(balco) ? dcOf[balco] : QStringLiteral("D");
            plan.add({balco, title, dc, y.jan1()});
            // Each account is repeated once for each entity in CONPLA_QORN.
            for (const Entity& e : m.entities) perEntity.add({e.code, balco, title, dc, y.jan1()});
            // Six-character 2111 accounts other than 211100 are function accounts. FUNCAO is the
            // part after 2111, so 211112 gives 12.
            if (balco.startsWith(QStringLiteral("2111")) && balco.size() == 6 && balco != QStringLiteral("211100")) functions.add({balco, balco.mid(4)});
        }
        // The fund or office a law of the year creates gets a linked bank account of its own
        // in its entity's chart, registered on the law's day (after January: the Law 4.320
        // file's chart records of later months).
        int linked = 1;
        for (const Unit& u : m.units) {
            // Only units with a valid creation date that y.has, so units created in other years
            // add no account.
            if (!u.created.isValid() || !y.has(u.created)) continue;
            const QString balco = QStringLiteral("3121%1").arg(++linked, 2, 10, QChar(u'0'));
            // The title is cut to 80 characters.
            const QString title = (QStringLiteral("BANCOS - CONTAS VINCULADAS - ") + u.nome).left(80);
            plan.add({balco, title, QStringLiteral("D"), y.registered(u.created)});
            perEntity.add({u.entity, balco, title, QStringLiteral("D"), y.registered(u.created)});
        }
        // The CONDIA writer was finished first. These three chart writers finish together here.
        plan.finish();
        perEntity.finish();
        functions.finish();
    }
}

}  // namespace demo

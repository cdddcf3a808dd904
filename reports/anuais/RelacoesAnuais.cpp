#include "reports/anuais/RelacoesAnuais.h"

#include "base/Funcoes.h"
#include "platform/db/SqlText.h"
#include "platform/report/Format.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <tuple>
#include <utility>

namespace anuais {

namespace {

const QString kMascaraVazia = QStringLiteral(". .  .  .");

bool semData(const QDate& d)
{
    return !d.isValid();
}

QString texto(const fb::Value& v)
{
    return v.isNull() ? QString() : v.toString();
}

Decimal valor(const fb::Value& v)
{
    return v.isNull() ? Decimal() : v.toDecimal();
}

// The amounts of the revenue and expense relations are texts in the Brazilian form, an
// empty amount as zero: "1.234,56".
QString quantia(const Decimal& d)
{
    return report::formatNumber(d, 2);
}

// Their dates: " DD/MM/YYYY", with the leading blank, only when there is one.
QString dataTexto(const fb::Value& v)
{
    return v.isNull() ? QString() : u' ' + report::formatDate(v.toDate());
}

void escreveTitulos(planilha::Pasta& pasta, Relacao r)
{
    const QStringList t = titulos(r);
    for (int c = 0; c < t.size(); ++c) pasta.celula(1, c + 1, t[c]);
}

// ---- commitments

// Where a result has a column, found by name once for all its rows rather than on each.
int coluna(const fb::Cursor& c, const char* nome)
{
    return c.columns().position(QString::fromLatin1(nome));
}

// The commitments' own fields come from their own statement, ordered as the rows (by NEMPG,
// then PKEMP), and are read beside them: only the current commitment's are held.
class CamposEmpenho {
public:
    CamposEmpenho(fb::Transaction& tr, const Pedido& p)
    {
        const Consulta q = consultaCamposEmpenhos(p);
        m_cursor = tr.query(q.sql, q.parametros);
        m_nempg = coluna(m_cursor, "ORDEM_NEMPG");
        m_pkemp = coluna(m_cursor, "PKEMP");
        m_tem = m_cursor.next();
    }

    int posicao(const char* nome) const { return coluna(m_cursor, nome); }

    // The fields of the commitment (nempg, pkemp), or nothing when it has none; the keys are
    // asked in the rows' order.
    const fb::Row* de(const fb::Value& nempg, int pkemp)
    {
        while (m_tem && antes(m_cursor[m_nempg], m_cursor[m_pkemp].toInt(), nempg, pkemp)) m_tem = m_cursor.next();
        if (m_tem && !antes(nempg, pkemp, m_cursor[m_nempg], m_cursor[m_pkemp].toInt())) return &m_cursor.row();
        return nullptr;
    }

private:
    // The statements' order: NEMPG with the empty one first, then PKEMP.
    static bool antes(const fb::Value& n1, int p1, const fb::Value& n2, int p2)
    {
        if (n1.isNull() != n2.isNull()) return n1.isNull();
        if (!n1.isNull() && n1.toInt64() != n2.toInt64()) return n1.toInt64() < n2.toInt64();
        return p1 < p2;
    }

    fb::Cursor m_cursor;
    int m_nempg = 0, m_pkemp = 0;
    bool m_tem = false;
};

// The commitments' columns wide enough for their headings, a date (dd/mm/yyyy), an amount
// up to hundreds of millions and the texts as long as they usually are.
const double kLargurasEmpenhos[] = {10, 6, 6, 11, 11, 11, 19, 45, 7, 9, 8, 11, 10, 9, 10,
                                    13, 7, 5, 16, 16, 16, 12, 12, 10, 7, 9, 14, 18, 60};

// The commitment's fields shown as they are, by the spreadsheet's column.
const std::pair<int, const char*> kCamposEmpenhos[] = {
    {3, "TPEM"},      {8, "NOME"},      {9, "PODER"},     {10, "ORGAO"},   {11, "FUNCAO"}, {12, "SUBFUNCAO"},
    {13, "PROGRAMA"}, {14, "PROJATIV"}, {15, "ELEMENTO"}, {16, "DESDOBRO"}, {17, "VINGRUPO"}, {18, "VINCODIGO"},
    {24, "CHEQN"},    {25, "BANCO"},    {26, "AGENCIA"},  {27, "CONTA"},   {28, "CONTAC"}, {29, "PRODU"}};

int geraEmpenhos(fb::Transaction& tr, const Pedido& p, planilha::Pasta& pasta, const std::function<void(int)>& passo)
{
    for (int c = 1; c <= static_cast<int>(std::size(kLargurasEmpenhos)); ++c)
        pasta.largura(planilha::letras(c) + u':' + planilha::letras(c), kLargurasEmpenhos[c - 1]);
    const Consulta q = consultaEmpenhos(p);
    CamposEmpenho campos(tr, p);
    fb::Cursor c = tr.query(q.sql, q.parametros);
    const int cNempg = coluna(c, "NEMPG"), cNumsub = coluna(c, "NUMSUB"), cPkemp = coluna(c, "PKEMP"), cDatae = coluna(c, "DATAE"),
              cV = coluna(c, "V"), cL = coluna(c, "L"), cP = coluna(c, "P");
    int diretos[std::size(kCamposEmpenhos)];
    for (size_t i = 0; i < std::size(kCamposEmpenhos); ++i) diretos[i] = campos.posicao(kCamposEmpenhos[i].second);
    const int cInsmf = campos.posicao("INSMF"), cNumlic = campos.posicao("NUMLIC"), cContrato = campos.posicao("CONTRATO");

    int linha = 1;
    while (c.next()) {
        const fb::Row& r = c.row();
        ++linha;
        const fb::Row* achado = campos.de(r[cNempg], r[cPkemp].toInt());
        // Each value whole, however long its column: a bidding number keeps its year's four
        // digits, an account its check digit, a name its last words.
        auto campo = [&](int i) { return achado ? texto((*achado)[i]) : QString(); };
        const Decimal v = valor(r[cV]), l = valor(r[cL]), pg = valor(r[cP]);
        const QDate data = r[cDatae].isNull() ? QDate() : r[cDatae].toDate();
        auto entreBrancos = [](const QString& s) { return s.trimmed().isEmpty() ? QString() : u' ' + s + u' '; };

        pasta.celula(linha, 1, texto(r[cNempg]));
        pasta.celula(linha, 2, texto(r[cNumsub]));
        if (!v.isZero()) pasta.celula(linha, 4, data);
        if (!l.isZero()) pasta.celula(linha, 5, data);
        if (!pg.isZero()) pasta.celula(linha, 6, data);
        pasta.celula(linha, 7, documentoFormatado(campo(cInsmf)));
        for (size_t i = 0; i < std::size(kCamposEmpenhos); ++i) pasta.celula(linha, kCamposEmpenhos[i].first, campo(diretos[i]));
        pasta.celula(linha, 19, planilha::Quantia{v});
        pasta.celula(linha, 20, planilha::Quantia{l});
        pasta.celula(linha, 21, planilha::Quantia{pg});
        pasta.celula(linha, 22, entreBrancos(campo(cNumlic)));
        pasta.celula(linha, 23, entreBrancos(campo(cContrato)));
        if (passo) passo(linha - 1);
    }
    return linha - 1;
}

// ---- revenue

int geraReceita(fb::Transaction& tr, const Pedido& p, planilha::Pasta& pasta, const std::function<void(int)>& passo)
{
    const Consulta q = consultaReceita(p);
    fb::Cursor c = tr.query(q.sql, q.parametros);
    // Each column found by name once, for all the rows.
    const int cCodre = coluna(c, "CODRE"), cVarec = coluna(c, "VAREC"), cDeduzido = coluna(c, "DEDUZIDO"), cFicha = coluna(c, "FICHA"),
              cDtlan = coluna(c, "DTLAN"), cConta = coluna(c, "CONTA"), cDeduz = coluna(c, "DEDUZ"), cDtrec = coluna(c, "DTREC"),
              cDtanula = coluna(c, "DTANULA"), cHisto = coluna(c, "HISTO"), cBanco = coluna(c, "BANCO"), cAgencia = coluna(c, "AGENCIA"),
              cContaCorrente = coluna(c, "CONTA_CORRENTE"), cFoninduso = coluna(c, "FONINDUSO"), cFongrupo = coluna(c, "FONGRUPO"),
              cFoncodigo = coluna(c, "FONCODIGO"), cEmpresa = coluna(c, "EMPRESA");

    static const Decimal kSaude(15, 2), kDeducao(20, 2);
    // The FUNDEB deduction of a record's day and account goes on its first entry of that day:
    // the days and accounts with a deduction already given.
    std::set<std::tuple<int, QDate, QString>> deduzidos;
    int linha = 1;
    while (c.next()) {
        const fb::Row& r = c.row();
        ++linha;
        const QString codre = texto(r[cCodre]);
        const bool extraOrc = codre.startsWith(QStringLiteral("9510"));
        const Decimal bruto = valor(r[cVarec]);
        const Decimal arrecadado = extraOrc ? -bruto : bruto;
        const Decimal anulado = bruto.isNegative() && !extraOrc ? -bruto : Decimal();
        Decimal fundeb;
        if (!r[cDeduzido].isNull() && deduzidos.insert(std::make_tuple(r[cFicha].toInt(), r[cDtlan].toDate(), texto(r[cConta]))).second)
            fundeb = -valor(r[cDeduzido]);
        // The health share is 15 % of the entry's own amount: a day's several entries share
        // the day's 15 % between them, and the column adds up to it once.
        const Decimal saude = codre.startsWith(QStringLiteral("1721.01.02")) ? bruto * kSaude : Decimal();
        const Decimal liquido = arrecadado - (r[cDeduz].toInt() ? bruto * kDeducao : Decimal()) - saude;

        pasta.celula(linha, 1, codre);
        pasta.celula(linha, 2, dataTexto(r[cDtrec]));
        pasta.celula(linha, 3, dataTexto(r[cDtlan]));
        pasta.celula(linha, 4, extraOrc ? QString() : dataTexto(r[cDtanula]));
        pasta.celula(linha, 5, texto(r[cHisto]));
        pasta.celula(linha, 6, quantia(arrecadado));
        pasta.celula(linha, 7, quantia(anulado));
        pasta.celula(linha, 8, quantia(fundeb));
        pasta.celula(linha, 9, quantia(saude));
        pasta.celula(linha, 10, quantia(liquido));
        pasta.celula(linha, 11, texto(r[cBanco]));
        pasta.celula(linha, 12, texto(r[cAgencia]));
        pasta.celula(linha, 13, texto(r[cContaCorrente]));
        pasta.celula(linha, 14, texto(r[cFoninduso]) + u'_' + texto(r[cFongrupo]) + u'_' + texto(r[cFoncodigo]));
        pasta.celula(linha, 15, static_cast<qint64>(r[cEmpresa].isNull() ? 0 : r[cEmpresa].toInt64()));
        if (passo) passo(linha - 1);
    }
    return linha - 1;
}

// ---- expense

int geraDespesa(fb::Transaction& tr, const Pedido& p, planilha::Pasta& pasta, const std::function<void(int)>& passo)
{
    using L = LinhasDespesa;
    LinhasDespesa r(tr, p);
    int linha = 1;
    while (r.proxima()) {
        ++linha;
        const QString lanc = texto(r.valor(L::Lanc));
        const bool empenho = lanc == QStringLiteral("EMPENHO"), liquidacao = lanc == QStringLiteral("LIQUIDACAO"),
                   pagamento = lanc == QStringLiteral("PAGAMENTO"), anulacao = lanc == QStringLiteral("ANULAÇÃO");
        const QString data = dataTexto(r.valor(L::Datae));

        pasta.celula(linha, 1, texto(r.valor(L::Nempg)));
        pasta.celula(linha, 2, texto(r.valor(L::Numsub)));
        pasta.celula(linha, 3, empenho ? data : QString());
        pasta.celula(linha, 4, liquidacao ? data : QString());
        pasta.celula(linha, 5, pagamento ? data : QString());
        pasta.celula(linha, 6, anulacao ? data : QString());
        pasta.celula(linha, 7, texto(r.valor(L::Tpem)));
        pasta.celula(linha, 8, texto(r.valor(L::Nome)));
        pasta.celula(linha, 9, texto(r.valor(L::Insmf)));
        pasta.celula(linha, 10, r.endereco());
        pasta.celula(linha, 11, texto(r.valor(L::Historico)));
        pasta.celula(linha, 12, texto(r.valor(L::Codlo)));
        pasta.celula(linha, 13, texto(r.valor(L::Cfpro)));
        pasta.celula(linha, 14, texto(r.valor(L::Catec)));
        pasta.celula(linha, 15, quantia(empenho ? valor(r.valor(L::Vadem)) : Decimal()));
        pasta.celula(linha, 16, quantia(valor(r.valor(L::Valiq))));
        pasta.celula(linha, 17, quantia(pagamento ? valor(r.valor(L::Vapag)) : Decimal()));
        pasta.celula(linha, 18, quantia(anulacao ? valor(r.valor(L::Vadem)) : Decimal()));
        for (int retido = L::Irrf; retido <= L::Outros; ++retido)
            pasta.celula(linha, 19 + retido - L::Irrf, quantia(valor(r.valor(static_cast<L::Coluna>(retido)))));
        pasta.celula(linha, 24, quantia(pagamento ? valor(r.valor(L::Vapag)) - valor(r.valor(L::Compensado)) : Decimal()));
        const fb::Value empresa = r.valor(L::Empresa);
        pasta.celula(linha, 25, static_cast<qint64>(empresa.isNull() ? 0 : empresa.toInt64()));
        if (passo) passo(linha - 1);
    }
    return linha - 1;
}

}  // namespace

std::optional<Recusa> confere(const Pedido& p)
{
    if (p.caminho.trimmed().isEmpty())
        return Recusa{QStringLiteral("Caminho do Arquivo não Informado ou Inválido."), false, Recusa::Campo::Caminho};
    if (semData(p.inicio)) return Recusa{QStringLiteral("Data Inicial Inválida!"), true, Recusa::Campo::Inicio};
    if (semData(p.fim)) return Recusa{QStringLiteral("Data Final Inválida!"), true, Recusa::Campo::Fim};
    if (p.inicio > p.fim)
        return Recusa{QStringLiteral("A Data Inicial não deve ser posterior a Data Final"), false, Recusa::Campo::Inicio};
    return std::nullopt;
}

QStringList titulos(Relacao r)
{
    switch (r) {
    case Relacao::Empenhos:
        return {"EMPENHO", "SUB",     "TIPO",     "EMISSAO",   "LIQUIDACAO", "PAGTO",    "CNPJ/CPF",  "NOME",      "ORGAO",       "UNIDADE",
                "FUNCAO",  "SUBFUNCAO", "PROGRAMA", "PROJETO", "ELEMENTO",   "SUBELEMENTO", "FONTE", "",          "EMPENHADO",   "LIQUIDADO",
                "PAGO",    "LICITACAO", "CONTRATO", "CHEQUE",  "BANCO",      "AGENCIA",  "CONTA",     "CONTA_COMPLETO", "HISTORICO"};
    case Relacao::Receita:
        return {"CODIGO_RECEITA", "DATA_ARRECACAO", "DATA_LANCADO", "DATA_ANULADO", "HISTORICO",  "VALOR_ARRECADO", "VALOR_ANULADO", "FUNDEB",
                "SAUDE",          "VLR_LIQPG",      "BANCO",        "AGENCIA",      "CONTA_CORRENTE", "FONTE_RECURSO", "ENTIDADE"};
    case Relacao::Despesa:
        return {"EMPENHO",        "SUBEMPENHO",      "DATA_EMPENHO",       "DATA_LIQUIDACAO",        "DATA_PAGTO",       "DATA_ANULADO",
                "TIPO_EMPENHO",   "FORNECEDOR_NOME", "CNPJ/CPF",           "FORNECEDOR_ENDERECO",    "HISTORICO",        "CODIGO_LOCAL",
                "FUNCIONAL_PROGRAMATICA", "CATEGORIA_ECONOMICA", "VALOR_EMPENHO", "VALOR_LIQUIDADO", "VALOR_PAGTO",      "VALOR_ANULADO",
                "IRRF",           "ISSQN",           "INSS",               "RPPS",                   "OUTROS",           "VALOR_LIQ_PAGO",
                "ENTIDADE"};
    }
    return {};
}

QString categoriaNaMascara(const QString& digitos)
{
    QString d;
    for (QChar ch : digitos)
        if (ch.isDigit()) d += ch;
    static const QString mascara = QStringLiteral("9.9.99.99.99");
    QString out;
    int i = 0;
    for (QChar m : mascara) {
        if (m == u'.')
            out += u'.';
        else
            out += i < d.size() ? d[i++] : QChar(u' ');
    }
    return out;
}

CondicaoEmpenhos condicaoEmpenhos(const Pedido& p)
{
    CondicaoEmpenhos c;
    switch (p.tipo) {
    case TipoEmpenho::Orcamentarios:
        c.sql += QStringLiteral(" AND DESDIS.EXTRA='N'");
        break;
    case TipoEmpenho::Extra:
        c.sql += QStringLiteral(" AND DESDIS.EXTRA='S' AND DESDIS.BALCO NOT LIKE '3211%'");
        break;
    case TipoEmpenho::Restos:
        c.sql += QStringLiteral(" AND DESDIS.EXTRA='S' AND DESDIS.BALCO LIKE '3211%'");
        break;
    case TipoEmpenho::Todos:
        break;
    }
    if (!p.categoria.trimmed().isEmpty() && p.categoria.trimmed() != kMascaraVazia) {
        c.sql += QStringLiteral(" AND COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) LIKE CAST(? AS VARCHAR(40))");
        c.categoria = funcoes::TrocaEspacos(p.categoria) + u'%';
    }
    return c;
}

namespace {

fb::Params comCategoria(fb::Params p, const CondicaoEmpenhos& cond)
{
    if (cond.categoria) p << *cond.categoria;
    return p;
}

}  // namespace

Consulta consultaEmpenhos(const Pedido& p)
{
    // A key joined as itself plus 0 is no index's: the commitments and their records are
    // read once into a hash and joined to the procedure's rows there, rather than looked up
    // through their primary keys for every row.
    const CondicaoEmpenhos cond = condicaoEmpenhos(p);
    return {QStringLiteral("SELECT A.PKEMP, DESPES.NEMPG, A.NUMSUB, A.DATAE, SUM(A.VADEM) AS V, SUM(A.VALIQ) AS L, SUM(A.VAPAG) AS P "
                           "FROM CALCULA_SITUACAO(?) A "
                           "INNER JOIN DESPES ON DESPES.PKEMP + 0 = A.PKEMP "
                           "INNER JOIN DESDIS ON DESDIS.FICHA + 0 = DESPES.FICHA "
                           "WHERE A.DATAE >= ?")
                + cond.sql
                + QStringLiteral(" GROUP BY A.PKEMP, DESPES.NEMPG, A.NUMSUB, A.DATAE "
                                 "ORDER BY DESPES.NEMPG NULLS FIRST, A.PKEMP, A.NUMSUB, A.DATAE"),
            comCategoria({p.fim, p.inicio}, cond)};
}

Consulta consultaCamposEmpenhos(const Pedido& p)
{
    // The first payment split of each commitment (its lowest ID), or none: every commitment
    // with the splits' IDs, grouped once, so that the join to it is an inner one. The records,
    // creditors and first splits are joined to the commitments by hash (a key plus 0), each
    // read once; only the split and its account, after the sort, by primary key.
    const CondicaoEmpenhos cond = condicaoEmpenhos(p);
    return {QStringLiteral("SELECT DESPES.PKEMP, DESPES.TPEM, DESFOR.INSMF, DESFOR.NOME, DESDIS.PODER, DESDIS.ORGAO, DESDIS.UNIDADE, "
                           "DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.PROGRAMA, DESDIS.PROJATIV, DESPES.ELEMENTO, DESPES.DESDOBRO, "
                           "DESPES.VINGRUPO, DESPES.VINCODIGO, CAST(SUBSTRING(DESPES.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS PRODU, "
                           "DESPES.PROCLIC AS NUMLIC, DESPES.CONTRATO, RP.CHEQN, DESCON.BANCO, DESCON.AGENCIA, DESCON.CONTA, DESCON.CONTAC, "
                           "DESPES.NEMPG AS ORDEM_NEMPG "
                           "FROM DESPES "
                           "INNER JOIN DESDIS ON DESDIS.FICHA + 0 = DESPES.FICHA "
                           "INNER JOIN DESFOR ON DESFOR.CODIF + 0 = DESPES.CODIF "
                           "INNER JOIN (SELECT U.PKEMP, MIN(U.ID) AS ID FROM "
                           "  (SELECT E.PKEMP, CAST(NULL AS INTEGER) AS ID FROM DESPES E "
                           "   UNION ALL SELECT X.PKEMP, X.ID FROM RATEIO_PAGAMENTO X) U "
                           "  GROUP BY U.PKEMP) R1 ON R1.PKEMP = DESPES.PKEMP + 0 "
                           "LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ID = R1.ID "
                           "LEFT JOIN DESCON ON DESCON.CONTA = RP.CONTA "
                           "WHERE DESPES.DATAE <= ?")
                + cond.sql + QStringLiteral(" ORDER BY DESPES.NEMPG NULLS FIRST, DESPES.PKEMP"),
            comCategoria({p.fim}, cond)};
}

namespace {

// The revenue entries the relation writes, and contaRegistros counts: R an entry of RECEIT, RCD
// its record; bound to the period's first and last days.
const QString kEntradasReceita = QStringLiteral("R.DTLAN >= ? AND R.DTLAN <= ? AND RCD.CODRE NOT LIKE '9510%'");
// The expense events the relation writes, and contaRegistros counts: C an event of
// CALCULA_SITUACAO, P its commitment; bound to the period's first day.
const QString kEventosDespesa = QStringLiteral("P.DATAE >= ? AND C.TPEM <> 'EX'");

}  // namespace

Consulta consultaReceita(const Pedido& p)
{
    // Each entry once with, over all the entries read once: its earliest annulment (the
    // entries that share its NLANC) and the deductions taken from its record on its day and
    // account (the deducting entries counted a second time under the record they deduct
    // from); its record, with whether the record's code is deducted, from the records and
    // the deducted codes read together once, so that the join to them is an inner one.
    return {QStringLiteral(
                "SELECT RCD.CODRE, R.FICHA, R.CONTA, R.DTREC, R.DTLAN, R.NLANC, R.DTANULA, "
                "CAST(SUBSTRING(R.HISTO FROM 1 FOR 255) AS VARCHAR(255)) AS HISTO, R.VAREC, R.DEDUZIDO, "
                "RCD.DEDUZ, "
                "DSC.BANCO, DSC.AGENCIA, DSC.CONTA AS CONTA_CORRENTE, RCD.FONINDUSO, RCD.FONGRUPO, RCD.FONCODIGO, RCD.EMPRESA "
                "FROM (SELECT U.PROPRIA, U.FICHA, U.CONTA, U.DTREC, U.DTLAN, U.NLANC, U.HISTO, U.VAREC, "
                "  CASE WHEN U.NLANC IS NOT NULL THEN "
                "    MIN(CASE WHEN U.PROPRIA = 1 AND U.VAREC < 0 THEN U.DTLAN END) OVER (PARTITION BY U.NLANC) END AS DTANULA, "
                "  CASE WHEN U.CHAVE IS NOT NULL AND U.DTLAN IS NOT NULL AND U.CONTA IS NOT NULL THEN "
                "    SUM(U.DEDUCAO) OVER (PARTITION BY U.CHAVE, U.DTLAN, U.CONTA) END AS DEDUZIDO "
                "  FROM (SELECT 1 AS PROPRIA, X.FICHA AS CHAVE, X.FICHA, X.CONTA, X.DTREC, X.DTLAN, X.NLANC, X.HISTO, X.VAREC, "
                "          CAST(NULL AS NUMERIC(15,2)) AS DEDUCAO FROM RECEIT X "
                "        UNION ALL SELECT 0, X.FICHADEDUZ, NULL, X.CONTA, NULL, X.DTLAN, NULL, NULL, NULL, X.VAREC "
                "          FROM RECEIT X WHERE X.FICHADEDUZ IS NOT NULL) U) R "
                "INNER JOIN (SELECT K.FICHA, K.CODRE, K.FONINDUSO, K.FONGRUPO, K.FONCODIGO, K.EMPRESA, K.DEDUZ "
                "  FROM (SELECT D.PROPRIA, D.FICHA, D.CODRE, D.FONINDUSO, D.FONGRUPO, D.FONCODIGO, D.EMPRESA, "
                "          MAX(D.DEDUZ) OVER (PARTITION BY D.CODRE) AS DEDUZ "
                "        FROM (SELECT 1 AS PROPRIA, RD.FICHA, RD.CODRE, RD.FONINDUSO, RD.FONGRUPO, RD.FONCODIGO, RD.EMPRESA, "
                "                0 AS DEDUZ FROM RECDIS RD "
                "              UNION ALL SELECT 0, NULL, RO.CODRE, NULL, NULL, NULL, NULL, 1 FROM RECORC_DEDUCOES RO) D) K "
                "  WHERE K.PROPRIA = 1) RCD ON RCD.FICHA = R.FICHA "
                "LEFT JOIN DESCON DSC ON DSC.CONTA = R.CONTA "

                "WHERE R.PROPRIA = 1 AND ")
                + kEntradasReceita + QStringLiteral(" ORDER BY RCD.EMPRESA, R.DTREC, R.DTLAN, RCD.CODRE, R.NLANC, R.VAREC DESC"),
            {p.inicio, p.fim}};
}

Consulta consultaDespesa(const Pedido& p)
{
    // Only keys, dates and amounts are sorted; the commitment's history is joined to the
    // sorted rows afterwards, by primary key, which keeps their order, and read only where
    // it is shown.
    return {QStringLiteral(
                "SELECT S.PKEMP, S.NEMPG, S.NUMSUB, S.LANC, S.DATAE, S.TPEM, S.CODIF, S.FICHA, S.VADEM, S.VALIQ, S.VAPAG, S.EMPRESA, "
                "CASE WHEN S.LANC NOT IN ('LIQUIDACAO', 'PAGAMENTO') THEN CAST(SUBSTRING(DP.PRODU FROM 1 FOR 255) AS VARCHAR(255)) END "
                "AS PRODU_EMPENHO "
                "FROM (SELECT C.PKEMP, C.NEMPG, C.NUMSUB, C.LANC, C.DATAE, "
                "  CASE WHEN C.LANC <> 'EMPENHO' AND C.TPEM <> 'OR' THEN 'S' WHEN C.TPEM = 'OR' THEN 'O' WHEN C.TPEM = 'GL' THEN 'G' "
                "  WHEN C.TPEM = 'ES' THEN 'E' ELSE C.TPEM END AS TPEM, "
                "  C.CODIF, C.FICHA, C.VADEM, C.VALIQ, C.VAPAG, E.EMPRESA "
                "  FROM CALCULA_SITUACAO(?) C "
                "  INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
                "  LEFT JOIN DESDIS E ON E.FICHA = C.FICHA "
                "  WHERE ")
                + kEventosDespesa + QStringLiteral(
                "   ORDER BY E.EMPRESA, C.NEMPG, C.FICHA, C.NUMSUB, C.TPEM, C.CODIF, C.DATAE, C.LANC) S "
                "LEFT JOIN DESPES DP ON DP.PKEMP = S.PKEMP"),
            {p.fim, p.inicio}};
}

QString consultaRetencoesDespesa()
{
    // A withholding counts under a mark when the revenue record that receives it is so marked;
    // OUTROS, when the record has none of the four.
    const std::pair<const char*, const char*> marcas[] = {
        {"R.IRRF = 'S'", "IRRF"},
        {"R.ISSQN = 'S'", "ISSQN"},
        {"R.INSS = 'S'", "INSS"},
        {"R.PREV = 'S'", "PREV"},
        {"R.FICHA IS NOT NULL AND COALESCE(R.PREV, '') <> 'S' AND COALESCE(R.INSS, '') <> 'S' AND COALESCE(R.ISSQN, '') <> 'S' "
         "AND COALESCE(R.IRRF, '') <> 'S'",
         "OUTROS"},
        {"Y.COMP = 'S'", "COMPENSADO"}};
    QString somas;
    for (const auto& [condicao, nome] : marcas)
        somas += QStringLiteral(", SUM(CASE WHEN %1 THEN Y.VALOR ELSE 0 END) AS %2").arg(QLatin1String(condicao), QLatin1String(nome));
    return QStringLiteral("SELECT Y.PKEMP, COALESCE(NULLIF(TRIM(Y.NUMSUB), ''), '1') AS NUMSUB") + somas
        + QStringLiteral(" FROM DESCSUB Y LEFT JOIN RECDIS R ON R.FICHA = Y.FICHA "
                         "WHERE Y.PKEMP IS NOT NULL GROUP BY Y.PKEMP, COALESCE(NULLIF(TRIM(Y.NUMSUB), ''), '1')");
}

namespace {

// Whether a is before b, the empty value first: two sub-commitments, days, orders or sequences.
bool antesDe(const fb::Value& a, const fb::Value& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && !b.isNull();
    switch (a.kind()) {
    case fb::Value::Kind::Date: return a.toDate() < b.toDate();
    case fb::Value::Kind::Text: return a.toString() < b.toString();
    case fb::Value::Kind::Dec: return a.toDecimal() < b.toDecimal();
    default: return a.toInt64() < b.toInt64();
    }
}

// The history of the first row of each PKEMP by its two keys (columns 1 and 2; the history
// is column 3), read once in the table's order: of rows with the same keys, the first read.
HistoricosDespesa::PorEmpenho primeiros(fb::Transaction& tr, const QString& sql)
{
    struct Primeiro {
        fb::Value a, b;
        std::optional<QByteArray> texto;
    };
    QHash<int, Primeiro> porEmpenho;
    // Equal texts are kept once: the arrays share their bytes. Each holds only its own bytes
    // (a conversion to UTF-8 reserves three for each character).
    QSet<QByteArray> textos;
    auto guardado = [&](const fb::Value& v) -> std::optional<QByteArray> {
        if (v.isNull()) return std::nullopt;
        QByteArray t = v.toString().toUtf8();
        t.squeeze();
        return *textos.insert(t);
    };
    fb::Cursor c = tr.query(sql);
    while (c.next()) {
        const fb::Row& r = c.row();
        if (r[0].isNull()) continue;
        const auto it = porEmpenho.find(r[0].toInt());
        if (it == porEmpenho.end())
            porEmpenho.insert(r[0].toInt(), Primeiro{r[1], r[2], guardado(r[3])});
        else if (antesDe(r[1], it->a) || (!antesDe(it->a, r[1]) && antesDe(r[2], it->b)))
            *it = Primeiro{r[1], r[2], guardado(r[3])};
    }
    textos.clear();
    HistoricosDespesa::PorEmpenho out;
    out.reserve(porEmpenho.size());
    for (auto it = porEmpenho.cbegin(); it != porEmpenho.cend(); ++it) out.insert(it.key(), it->texto);
    return out;
}

}  // namespace

fb::Value HistoricosDespesa::de(const PorEmpenho& h, int pkemp)
{
    const auto it = h.constFind(pkemp);
    if (it == h.cend() || !*it) return {};
    return QString::fromUtf8(**it);
}

HistoricosDespesa historicosDespesa(fb::Transaction& tr)
{
    return {primeiros(tr, QStringLiteral("SELECT V.PKEMP, V.NUMSUB, V.DATAE, CAST(SUBSTRING(V.PRODU FROM 1 FOR 255) AS VARCHAR(255)) "
                                         "FROM VIEWLIQ V")),
            primeiros(tr, QStringLiteral("SELECT S.PKEMP, S.ORDPG, O.ORDPGSEQ, CAST(SUBSTRING(O.PRODU FROM 1 FOR 255) AS VARCHAR(255)) "
                                         "FROM SUBORD S INNER JOIN ORDPAG O ON O.ORDPG = S.ORDPG"))};
}

namespace {

// The withholdings of a sub-commitment, by the key of its events: PKEMP and the number of the
// sub-commitment, which the withholdings write as text. A text that is not a number as the
// database writes one ("01", "1.0") is no event's.
quint64 chaveRetencao(int pkemp, int numsub)
{
    return (static_cast<quint64>(static_cast<quint32>(pkemp)) << 32) | static_cast<quint32>(numsub);
}
std::optional<quint64> chaveRetencao(int pkemp, const QString& numsub)
{
    bool ok = false;
    const int n = numsub.toInt(&ok);
    if (!ok || QString::number(n) != numsub) return std::nullopt;
    return chaveRetencao(pkemp, n);
}

QString juntaEndereco(const fb::Value* partes, int quantas)
{
    QStringList out;
    for (int i = 0; i < quantas; ++i) out << texto(partes[i]);
    return out.join(QStringLiteral(", "));
}

}  // namespace

struct LinhasDespesa::Dados {
    // A creditor's NOME, INSMF and address, ENDER to UF.
    struct Credor {
        fb::Value campos[Uf - Nome + 1];
        QString endereco;
    };
    // A record's CODLO, CFPRO and CATEC.
    struct Ficha {
        fb::Value campos[Catec - Codlo + 1];
    };
    using Retencoes = std::array<std::optional<Decimal>, Compensado - Irrf + 1>;

    explicit Dados(fb::Transaction& tr) : historicos(historicosDespesa(tr)) {}

    HistoricosDespesa historicos;
    QHash<int, Credor> credores;
    QHash<int, Ficha> fichas;
    QHash<quint64, Retencoes> retencoes;
    QString semEndereco;
    fb::Cursor c;
    int cPkemp = 0, cNumsub = 0, cLanc = 0, cCodif = 0, cFicha = 0, cProdu = 0;
    int doEvento[Colunas];  // the cursor's column of each of the event's own, -1 for the others
    // The current row's.
    const Credor* credor = nullptr;
    const Ficha* ficha = nullptr;
    const Retencoes* retidos = nullptr;
    fb::Value historico;
};

LinhasDespesa::LinhasDespesa(fb::Transaction& tr, const Pedido& p) : d(std::make_unique<Dados>(tr))
{
    {
        fb::Cursor c = tr.query(QStringLiteral("SELECT CODIF, NOME, INSMF, ENDER, NUMERO, BAIRRO, COMPL, CEP, CEPCI, UF FROM DESFOR"));
        while (c.next()) {
            if (c[0].isNull()) continue;
            Dados::Credor cr;
            for (int i = 0; i <= Uf - Nome; ++i) cr.campos[i] = c[1 + i];
            cr.endereco = juntaEndereco(cr.campos + (Ender - Nome), Uf - Ender + 1);
            d->credores.insert(c[0].toInt(), cr);
        }
    }
    {
        fb::Cursor c = tr.query(QStringLiteral("SELECT FICHA, CODLO, CFPRO, CATEC FROM DESDIS"));
        while (c.next()) {
            if (c[0].isNull()) continue;
            Dados::Ficha f;
            for (int i = 0; i <= Catec - Codlo; ++i) f.campos[i] = c[1 + i];
            d->fichas.insert(c[0].toInt(), f);
        }
    }
    {
        fb::Cursor c = tr.query(consultaRetencoesDespesa());
        while (c.next()) {
            const auto chave = chaveRetencao(c[0].toInt(), c[1].toString());
            if (!chave) continue;
            Dados::Retencoes r;
            for (int i = 0; i <= Compensado - Irrf; ++i)
                if (!c[2 + i].isNull()) r[i] = c[2 + i].toDecimal();
            d->retencoes.insert(*chave, r);
        }
    }
    const fb::Value vazias[Uf - Ender + 1];
    d->semEndereco = juntaEndereco(vazias, Uf - Ender + 1);

    const Consulta q = consultaDespesa(p);
    d->c = tr.query(q.sql, q.parametros);
    d->cPkemp = coluna(d->c, "PKEMP");
    d->cNumsub = coluna(d->c, "NUMSUB");
    d->cLanc = coluna(d->c, "LANC");
    d->cCodif = coluna(d->c, "CODIF");
    d->cFicha = coluna(d->c, "FICHA");
    d->cProdu = coluna(d->c, "PRODU_EMPENHO");
    std::fill(std::begin(d->doEvento), std::end(d->doEvento), -1);
    const std::pair<Coluna, const char*> doEvento[] = {{Pkemp, "PKEMP"}, {Nempg, "NEMPG"}, {Numsub, "NUMSUB"}, {Lanc, "LANC"},
                                                       {Datae, "DATAE"}, {Tpem, "TPEM"},     {Vadem, "VADEM"},   {Valiq, "VALIQ"},
                                                       {Vapag, "VAPAG"}, {Empresa, "EMPRESA"}};
    for (const auto& [col, nome] : doEvento) d->doEvento[col] = coluna(d->c, nome);
}

LinhasDespesa::~LinhasDespesa() = default;

bool LinhasDespesa::proxima()
{
    if (!d->c.next()) return false;
    const fb::Row& r = d->c.row();
    auto achado = [](const auto& hash, auto chave) { const auto it = hash.constFind(chave); return it == hash.cend() ? nullptr : &*it; };
    d->credor = r[d->cCodif].isNull() ? nullptr : achado(d->credores, r[d->cCodif].toInt());
    d->ficha = r[d->cFicha].isNull() ? nullptr : achado(d->fichas, r[d->cFicha].toInt());
    const int pkemp = r[d->cPkemp].toInt();
    d->retidos = r[d->cNumsub].isNull() ? nullptr : achado(d->retencoes, chaveRetencao(pkemp, r[d->cNumsub].toInt()));
    const QString lanc = texto(r[d->cLanc]);
    if (lanc == QStringLiteral("EMPENHO") || lanc == QStringLiteral("ANULAÇÃO"))
        d->historico = r[d->cProdu];
    else if (lanc == QStringLiteral("LIQUIDACAO"))
        d->historico = d->historicos.liquidacao(pkemp);
    else if (lanc == QStringLiteral("PAGAMENTO"))
        d->historico = d->historicos.pagamento(pkemp);
    else
        d->historico = fb::Value();
    return true;
}

fb::Value LinhasDespesa::valor(Coluna col) const
{
    if (d->doEvento[col] >= 0) return d->c.row()[d->doEvento[col]];
    if (col == Historico) return d->historico;
    if (col >= Nome && col <= Uf) return d->credor ? d->credor->campos[col - Nome] : fb::Value();
    if (col >= Codlo && col <= Catec) return d->ficha ? d->ficha->campos[col - Codlo] : fb::Value();
    if (col >= Irrf && col <= Compensado) return d->retidos ? fb::Value((*d->retidos)[col - Irrf]) : fb::Value();
    return {};
}

const QString& LinhasDespesa::endereco() const
{
    return d->credor ? d->credor->endereco : d->semEndereco;
}

QString documentoFormatado(const QString& insmf)
{
    QString d;
    for (QChar ch : insmf)
        if (ch.isDigit()) d += ch;
    const QStringView mascara = d.size() == 11 ? u"###.###.###-##" : d.size() == 14 ? u"##.###.###/####-##" : QStringView();
    if (mascara.isEmpty()) return insmf;
    QString out;
    out.reserve(mascara.size());
    qsizetype i = 0;
    for (QChar m : mascara) out += m == u'#' ? d[i++] : m;
    return out;
}

QString comExtensaoXlsx(const QString& nome)
{
    return nome.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? nome : nome + QStringLiteral(".xlsx");
}

int contaRegistros(Relacao r, fb::Transaction& tr, const Pedido& p)
{
    switch (r) {
    case Relacao::Empenhos: {
        const Consulta q = consultaEmpenhos(p);
        return tr.queryValue(fb::countOf(q.sql), q.parametros).toInt();
    }
    case Relacao::Receita:
        // The revenue rows are its entries of the period whose record is not extra-budget: the
        // annulment and the deductions are read over the entries, and the account joined by
        // primary key, none of which adds a row or takes one away.
        return tr.queryValue(QStringLiteral("SELECT COUNT(*) FROM RECEIT R INNER JOIN RECDIS RCD ON RCD.FICHA + 0 = R.FICHA WHERE ")
                                 + kEntradasReceita,
                             consultaReceita(p).parametros)
            .toInt();
    case Relacao::Despesa:
        // The expense rows are its events: the record and the commitment's history are joined to
        // them by primary key, which neither adds a row nor takes one away, and their order does
        // not change their number. Neither is read, nor are the events sorted, to count them.
        return tr.queryValue(QStringLiteral("SELECT COUNT(*) FROM CALCULA_SITUACAO(?) C INNER JOIN DESPES P ON P.PKEMP + 0 = C.PKEMP WHERE ")
                                 + kEventosDespesa,
                             consultaDespesa(p).parametros)
            .toInt();
    }
    return 0;
}

int gera(Relacao r, fb::Transaction& tr, const Pedido& p, planilha::Aplicacao& app, const std::function<void(int)>& passo)
{
    planilha::Pasta& pasta = app.adicionaPasta();
    escreveTitulos(pasta, r);
    int n = 0;
    switch (r) {
    case Relacao::Empenhos:
        n = geraEmpenhos(tr, p, pasta, passo);
        break;
    case Relacao::Receita:
        n = geraReceita(tr, p, pasta, passo);
        break;
    case Relacao::Despesa:
        n = geraDespesa(tr, p, pasta, passo);
        break;
    }
    pasta.salvarComo(p.caminho);
    pasta.fechar();
    return n;
}

QString mensagemSucesso(const QString& caminho)
{
    return QStringLiteral("Arquivo Criado com Sucesso:\r\r") + caminho;
}

// ---- marks

QString FichaMarcada::marca(Marca m) const
{
    switch (m) {
    case Marca::Inss: return inss;
    case Marca::Prev: return prev;
    case Marca::Irrf: return irrf;
    case Marca::Issqn: return issqn;
    }
    return {};
}

std::vector<FichaMarcada> fichasRetencao(fb::Transaction& tr)
{
    std::vector<FichaMarcada> out;
    fb::Cursor c = tr.query(QStringLiteral(
        "SELECT DISTINCT RECDIS.PREV, RECDIS.INSS, RECDIS.ISSQN, RECDIS.IRRF, RECDIS.FICHA, "
        "CAST(SUBSTRING(RECTAB.NOMRE FROM 1 FOR 60) AS VARCHAR(60)) AS NOMRE "
        "FROM RECDIS INNER JOIN RECTAB ON RECDIS.CODRE = RECTAB.CODRE "
        "INNER JOIN (SELECT DISTINCT FICHA FROM DESCSUB) DS ON DS.FICHA = RECDIS.FICHA "
        "WHERE RECDIS.EXTRA = 'S' OR RECTAB.CODRE LIKE '1113.05%' OR RECTAB.CODRE LIKE '1112.04%' "
        "ORDER BY RECDIS.FICHA"));
    while (c.next()) {
        FichaMarcada f;
        f.prev = texto(c["PREV"]);
        f.inss = texto(c["INSS"]);
        f.issqn = texto(c["ISSQN"]);
        f.irrf = texto(c["IRRF"]);
        f.ficha = c["FICHA"].toInt();
        f.nome = texto(c["NOMRE"]);
        out.push_back(f);
    }
    return out;
}

FichaMarcada clicaMarca(FichaMarcada f, Marca m)
{
    const bool estava = f.marca(m) == QStringLiteral("S");
    const QString n = QStringLiteral("N"), s = QStringLiteral("S");
    f.inss = f.prev = f.irrf = f.issqn = n;
    if (!estava) {
        switch (m) {
        case Marca::Inss: f.inss = s; break;
        case Marca::Prev: f.prev = s; break;
        case Marca::Irrf: f.irrf = s; break;
        case Marca::Issqn: f.issqn = s; break;
        }
    }
    return f;
}

void gravaMarcas(fb::Database& db, const FichaMarcada& f)
{
    fb::Transaction tr = db.startTransaction();
    tr.execute(QStringLiteral("UPDATE RECDIS SET INSS = ?, PREV = ?, IRRF = ?, ISSQN = ? WHERE FICHA = ?"),
               {f.inss, f.prev, f.irrf, f.issqn, f.ficha});
    tr.commit();
}

QString mensagemErroMarcas(const QString& erro)
{
    return QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r") + erro + QStringLiteral("\r\rOperação Cancelada !!!");
}

}  // namespace anuais

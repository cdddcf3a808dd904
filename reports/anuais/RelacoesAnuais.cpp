#include "reports/anuais/RelacoesAnuais.h"

#include "app/Funcoes.h"
#include "app/Recusas.h"
#include "platform/report/Format.h"

#include <QHash>
#include <set>
#include <tuple>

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

int geraEmpenhos(fb::Transaction& tr, const Pedido& p, planilha::Pasta& pasta, const std::function<void(int, int)>& passo)
{
    const CondicaoEmpenhos cond = condicaoEmpenhos(p);
    fb::Params extra;
    if (cond.categoria) extra << *cond.categoria;

    // The commitments' own fields, read once by PKEMP. The cheque and the bank are those of
    // the payment split with the lowest ID.
    fb::Params pl{p.fim};
    pl << extra;
    QHash<int, fb::Row> lookup;
    {
        fb::Cursor c = tr.query(
            QStringLiteral("SELECT DESPES.PKEMP, DESPES.TPEM, DESFOR.INSMF, DESFOR.NOME, DESDIS.PODER, DESDIS.ORGAO, DESDIS.UNIDADE, "
                           "DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.PROGRAMA, DESDIS.PROJATIV, DESPES.ELEMENTO, DESPES.DESDOBRO, "
                           "DESPES.VINGRUPO, DESPES.VINCODIGO, CAST(SUBSTRING(DESPES.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS PRODU, "
                           "DESPES.PROCLIC AS NUMLIC, DESPES.CONTRATO, RP.CHEQN, DESCON.BANCO, DESCON.AGENCIA, DESCON.CONTA, DESCON.CONTAC "
                           "FROM DESPES "
                           "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                           "INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
                           "LEFT JOIN (SELECT PKEMP, MIN(ID) AS ID FROM RATEIO_PAGAMENTO GROUP BY PKEMP) R1 ON R1.PKEMP = DESPES.PKEMP "
                           "LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ID = R1.ID "
                           "LEFT JOIN DESCON ON DESCON.CONTA = RP.CONTA "
                           "WHERE DESPES.DATAE <= ?")
                + cond.sql,
            pl);
        while (c.next()) lookup.insert(c["PKEMP"].toInt(), c.row());
    }

    fb::Params pq{p.fim, p.inicio};
    pq << extra;
    fb::Cursor c = tr.query(QStringLiteral("SELECT A.PKEMP, DESPES.NEMPG, A.NUMSUB, A.DATAE, SUM(A.VADEM) AS V, SUM(A.VALIQ) AS L, SUM(A.VAPAG) AS P "
                                           "FROM CALCULA_SITUACAO(?) A "
                                           "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
                                           "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                                           "WHERE A.DATAE >= ?")
                                + cond.sql
                                + QStringLiteral(" GROUP BY A.PKEMP, DESPES.NEMPG, A.NUMSUB, A.DATAE "
                                                 "ORDER BY DESPES.NEMPG, A.PKEMP, A.NUMSUB, A.DATAE"),
                            pq);
    std::vector<fb::Row> linhas;
    while (c.next()) linhas.push_back(c.row());

    int linha = 1;
    for (const fb::Row& r : linhas) {
        ++linha;
        const auto it = lookup.constFind(r["PKEMP"].toInt());
        const bool achou = it != lookup.constEnd();
        // Each value whole, however long its column: a bidding number keeps its year's four
        // digits, an account its check digit, a name its last words.
        auto campo = [&](const char* nome) { return achou ? texto((*it)[nome]) : QString(); };
        const Decimal v = valor(r["V"]), l = valor(r["L"]), pg = valor(r["P"]);
        const QDate data = r["DATAE"].isNull() ? QDate() : r["DATAE"].toDate();
        auto entreBrancos = [](const QString& s) { return s.trimmed().isEmpty() ? QString() : u' ' + s + u' '; };

        pasta.celula(linha, 1, texto(r["NEMPG"]));
        pasta.celula(linha, 2, texto(r["NUMSUB"]));
        pasta.celula(linha, 3, campo("TPEM"));
        if (!v.isZero()) pasta.celula(linha, 4, data);
        if (!l.isZero()) pasta.celula(linha, 5, data);
        if (!pg.isZero()) pasta.celula(linha, 6, data);
        pasta.celula(linha, 7, documentoFormatado(campo("INSMF")));
        pasta.celula(linha, 8, campo("NOME"));
        pasta.celula(linha, 9, campo("PODER"));
        pasta.celula(linha, 10, campo("ORGAO"));
        pasta.celula(linha, 11, campo("FUNCAO"));
        pasta.celula(linha, 12, campo("SUBFUNCAO"));
        pasta.celula(linha, 13, campo("PROGRAMA"));
        pasta.celula(linha, 14, campo("PROJATIV"));
        pasta.celula(linha, 15, campo("ELEMENTO"));
        pasta.celula(linha, 16, campo("DESDOBRO"));
        pasta.celula(linha, 17, campo("VINGRUPO"));
        pasta.celula(linha, 18, campo("VINCODIGO"));
        pasta.celula(linha, 19, v);
        pasta.celula(linha, 20, l);
        pasta.celula(linha, 21, pg);
        pasta.celula(linha, 22, entreBrancos(campo("NUMLIC")));
        pasta.celula(linha, 23, entreBrancos(campo("CONTRATO")));
        pasta.celula(linha, 24, campo("CHEQN"));
        pasta.celula(linha, 25, campo("BANCO"));
        pasta.celula(linha, 26, campo("AGENCIA"));
        pasta.celula(linha, 27, campo("CONTA"));
        pasta.celula(linha, 28, campo("CONTAC"));
        pasta.celula(linha, 29, campo("PRODU"));
        if (passo) passo(linha - 1, static_cast<int>(linhas.size()));
    }
    return static_cast<int>(linhas.size());
}

// ---- revenue

int geraReceita(fb::Transaction& tr, const Pedido& p, planilha::Pasta& pasta, const std::function<void(int, int)>& passo)
{
    // Each entry once; its earliest annulment (entries that share its NLANC), the deductions
    // taken from its record on its day and account, and whether its code is deducted.
    fb::Cursor c = tr.query(
        QStringLiteral("SELECT RCD.CODRE, R.FICHA, R.CONTA, R.DTREC, R.DTLAN, R.NLANC, AN.DTANULA, "
                       "CAST(SUBSTRING(R.HISTO FROM 1 FOR 255) AS VARCHAR(255)) AS HISTO, R.VAREC, FD.DEDUZIDO, "
                       "CASE WHEN DED.CODRE IS NULL THEN 0 ELSE 1 END AS DEDUZ, "
                       "DSC.BANCO, DSC.AGENCIA, DSC.CONTA AS CONTA_CORRENTE, RCD.FONINDUSO, RCD.FONGRUPO, RCD.FONCODIGO, RCD.EMPRESA "
                       "FROM RECEIT R "
                       "LEFT JOIN RECDIS RCD ON RCD.FICHA = R.FICHA "
                       "LEFT JOIN DESCON DSC ON DSC.CONTA = R.CONTA "
                       "LEFT JOIN (SELECT Z.NLANC, MIN(Z.DTLAN) AS DTANULA FROM RECEIT Z WHERE Z.VAREC < 0 GROUP BY Z.NLANC) AN "
                       "  ON AN.NLANC = R.NLANC "
                       "LEFT JOIN (SELECT X.FICHADEDUZ, X.DTLAN, X.CONTA, SUM(X.VAREC) AS DEDUZIDO FROM RECEIT X "
                       "  WHERE X.FICHADEDUZ IS NOT NULL GROUP BY X.FICHADEDUZ, X.DTLAN, X.CONTA) FD "
                       "  ON FD.FICHADEDUZ = R.FICHA AND FD.DTLAN = R.DTLAN AND FD.CONTA = R.CONTA "
                       "LEFT JOIN (SELECT DISTINCT CODRE FROM RECORC_DEDUCOES) DED ON DED.CODRE = RCD.CODRE "
                       "WHERE R.DTLAN >= ? AND R.DTLAN <= ? AND RCD.CODRE NOT LIKE '9510%' "
                       "ORDER BY RCD.EMPRESA, R.DTREC, R.DTLAN, RCD.CODRE, R.NLANC, R.VAREC DESC"),
        {p.inicio, p.fim});
    std::vector<fb::Row> linhas;
    while (c.next()) linhas.push_back(c.row());

    static const Decimal kSaude(15, 2), kDeducao(20, 2);
    // The FUNDEB deduction of a record's day and account goes on its first entry of that day.
    std::set<std::tuple<int, QDate, QString>> deduzidos;
    int linha = 1;
    for (const fb::Row& r : linhas) {
        ++linha;
        const QString codre = texto(r["CODRE"]);
        const bool extraOrc = codre.startsWith(QStringLiteral("9510"));
        const Decimal bruto = valor(r["VAREC"]);
        const Decimal arrecadado = extraOrc ? -bruto : bruto;
        const Decimal anulado = bruto.isNegative() && !extraOrc ? -bruto : Decimal();
        Decimal fundeb;
        const auto chave = std::make_tuple(r["FICHA"].toInt(), r["DTLAN"].toDate(), texto(r["CONTA"]));
        if (deduzidos.insert(chave).second) {
            fundeb = -valor(r["DEDUZIDO"]);
        }
        // The health share is 15 % of the entry's own amount: a day's several entries share
        // the day's 15 % between them, and the column adds up to it once.
        const Decimal saude = codre.startsWith(QStringLiteral("1721.01.02")) ? bruto * kSaude : Decimal();
        const Decimal liquido = arrecadado - (r["DEDUZ"].toInt() ? bruto * kDeducao : Decimal()) - saude;

        pasta.celula(linha, 1, codre);
        pasta.celula(linha, 2, dataTexto(r["DTREC"]));
        pasta.celula(linha, 3, dataTexto(r["DTLAN"]));
        pasta.celula(linha, 4, extraOrc ? QString() : dataTexto(r["DTANULA"]));
        pasta.celula(linha, 5, texto(r["HISTO"]));
        pasta.celula(linha, 6, quantia(arrecadado));
        pasta.celula(linha, 7, quantia(anulado));
        pasta.celula(linha, 8, quantia(fundeb));
        pasta.celula(linha, 9, quantia(saude));
        pasta.celula(linha, 10, quantia(liquido));
        pasta.celula(linha, 11, texto(r["BANCO"]));
        pasta.celula(linha, 12, texto(r["AGENCIA"]));
        pasta.celula(linha, 13, texto(r["CONTA_CORRENTE"]));
        pasta.celula(linha, 14, texto(r["FONINDUSO"]) + u'_' + texto(r["FONGRUPO"]) + u'_' + texto(r["FONCODIGO"]));
        pasta.celula(linha, 15, static_cast<qint64>(r["EMPRESA"].isNull() ? 0 : r["EMPRESA"].toInt64()));
        if (passo) passo(linha - 1, static_cast<int>(linhas.size()));
    }
    return static_cast<int>(linhas.size());
}

// ---- expense

int geraDespesa(fb::Transaction& tr, const Pedido& p, planilha::Pasta& pasta, const std::function<void(int, int)>& passo)
{
    // The histories of liquidations and payment orders, the first of each commitment, read
    // once each and joined in code.
    QHash<int, QString> histLiq, histPag;
    {
        fb::Cursor c = tr.query(QStringLiteral("SELECT V.PKEMP, CAST(SUBSTRING(V.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS PRODU "
                                               "FROM VIEWLIQ V ORDER BY V.PKEMP, V.NUMSUB, V.DATAE"));
        while (c.next())
            if (!histLiq.contains(c[0].toInt())) histLiq.insert(c[0].toInt(), texto(c[1]));
    }
    {
        fb::Cursor c = tr.query(QStringLiteral("SELECT S.PKEMP, CAST(SUBSTRING(O.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS PRODU "
                                               "FROM SUBORD S INNER JOIN ORDPAG O ON O.ORDPG = S.ORDPG "
                                               "ORDER BY S.PKEMP, S.ORDPG, O.ORDPGSEQ"));
        while (c.next())
            if (!histPag.contains(c[0].toInt())) histPag.insert(c[0].toInt(), texto(c[1]));
    }

    // A sub-commitment's withholdings by the mark of the revenue record that receives them;
    // DESCSUB.NUMSUB is text, empty or NULL standing for sub-commitment 1.
    fb::Cursor c = tr.query(
        QStringLiteral(
            "SELECT C.PKEMP, C.NEMPG, C.NUMSUB, C.LANC, C.DATAE, "
            "CASE WHEN C.LANC <> 'EMPENHO' AND C.TPEM <> 'OR' THEN 'S' WHEN C.TPEM = 'OR' THEN 'O' WHEN C.TPEM = 'GL' THEN 'G' "
            "WHEN C.TPEM = 'ES' THEN 'E' ELSE C.TPEM END AS TPEM, "
            "DF.NOME, DF.INSMF, DF.ENDER, DF.NUMERO, DF.BAIRRO, DF.COMPL, DF.CEP, DF.CEPCI, DF.UF, "
            "CAST(SUBSTRING(DP.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS PRODU_EMPENHO, "
            "DD.CODLO, DD.CFPRO, DD.CATEC, C.VADEM, C.VALIQ, C.VAPAG, "
            "W.IRRF, W.ISSQN, W.INSS, W.PREV, W.OUTROS, W.COMPENSADO, DD.EMPRESA "
            "FROM CALCULA_SITUACAO(?) C "
            "LEFT JOIN DESFOR DF ON C.CODIF = DF.CODIF "
            "LEFT JOIN DESPES DP ON C.PKEMP = DP.PKEMP "
            "LEFT JOIN DESDIS DD ON C.FICHA = DD.FICHA "
            "LEFT JOIN (SELECT Y.PKEMP, COALESCE(NULLIF(TRIM(Y.NUMSUB), ''), '1') AS NUMSUB, "
            "  SUM(CASE WHEN R.IRRF = 'S' THEN Y.VALOR ELSE 0 END) AS IRRF, "
            "  SUM(CASE WHEN R.ISSQN = 'S' THEN Y.VALOR ELSE 0 END) AS ISSQN, "
            "  SUM(CASE WHEN R.INSS = 'S' THEN Y.VALOR ELSE 0 END) AS INSS, "
            "  SUM(CASE WHEN R.PREV = 'S' THEN Y.VALOR ELSE 0 END) AS PREV, "
            "  SUM(CASE WHEN R.FICHA IS NOT NULL AND COALESCE(R.PREV, '') <> 'S' AND COALESCE(R.INSS, '') <> 'S' "
            "    AND COALESCE(R.ISSQN, '') <> 'S' AND COALESCE(R.IRRF, '') <> 'S' THEN Y.VALOR ELSE 0 END) AS OUTROS, "
            "  SUM(CASE WHEN Y.COMP = 'S' THEN Y.VALOR ELSE 0 END) AS COMPENSADO "
            "  FROM DESCSUB Y LEFT JOIN RECDIS R ON R.FICHA = Y.FICHA "
            "  GROUP BY Y.PKEMP, COALESCE(NULLIF(TRIM(Y.NUMSUB), ''), '1')) W "
            "  ON W.PKEMP = C.PKEMP AND W.NUMSUB = CAST(C.NUMSUB AS VARCHAR(10)) "
            "WHERE DP.DATAE >= ? AND C.TPEM <> 'EX' "
            "ORDER BY DD.EMPRESA, C.NEMPG, C.FICHA, C.NUMSUB, C.TPEM, C.CODIF, C.DATAE, C.LANC"),
        {p.fim, p.inicio});
    std::vector<fb::Row> linhas;
    while (c.next()) linhas.push_back(c.row());

    int linha = 1;
    for (const fb::Row& r : linhas) {
        ++linha;
        const QString lanc = texto(r["LANC"]);
        const bool empenho = lanc == QStringLiteral("EMPENHO"), liquidacao = lanc == QStringLiteral("LIQUIDACAO"),
                   pagamento = lanc == QStringLiteral("PAGAMENTO"), anulacao = lanc == QStringLiteral("ANULAÇÃO");
        const int pkemp = r["PKEMP"].toInt();
        QString historico;
        if (empenho || anulacao)
            historico = texto(r["PRODU_EMPENHO"]);
        else if (liquidacao)
            historico = histLiq.value(pkemp);
        else if (pagamento)
            historico = histPag.value(pkemp);
        QStringList endereco;
        for (const char* parte : {"ENDER", "NUMERO", "BAIRRO", "COMPL", "CEP", "CEPCI", "UF"}) endereco << texto(r[parte]);

        pasta.celula(linha, 1, texto(r["NEMPG"]));
        pasta.celula(linha, 2, texto(r["NUMSUB"]));
        pasta.celula(linha, 3, empenho ? dataTexto(r["DATAE"]) : QString());
        pasta.celula(linha, 4, liquidacao ? dataTexto(r["DATAE"]) : QString());
        pasta.celula(linha, 5, pagamento ? dataTexto(r["DATAE"]) : QString());
        pasta.celula(linha, 6, anulacao ? dataTexto(r["DATAE"]) : QString());
        pasta.celula(linha, 7, texto(r["TPEM"]));
        pasta.celula(linha, 8, texto(r["NOME"]));
        pasta.celula(linha, 9, texto(r["INSMF"]));
        pasta.celula(linha, 10, endereco.join(QStringLiteral(", ")));
        pasta.celula(linha, 11, historico);
        pasta.celula(linha, 12, texto(r["CODLO"]));
        pasta.celula(linha, 13, texto(r["CFPRO"]));
        pasta.celula(linha, 14, texto(r["CATEC"]));
        pasta.celula(linha, 15, quantia(empenho ? valor(r["VADEM"]) : Decimal()));
        pasta.celula(linha, 16, quantia(valor(r["VALIQ"])));
        pasta.celula(linha, 17, quantia(pagamento ? valor(r["VAPAG"]) : Decimal()));
        pasta.celula(linha, 18, quantia(anulacao ? valor(r["VADEM"]) : Decimal()));
        pasta.celula(linha, 19, quantia(valor(r["IRRF"])));
        pasta.celula(linha, 20, quantia(valor(r["ISSQN"])));
        pasta.celula(linha, 21, quantia(valor(r["INSS"])));
        pasta.celula(linha, 22, quantia(valor(r["PREV"])));
        pasta.celula(linha, 23, quantia(valor(r["OUTROS"])));
        pasta.celula(linha, 24, quantia(pagamento ? valor(r["VAPAG"]) - valor(r["COMPENSADO"]) : Decimal()));
        pasta.celula(linha, 25, static_cast<qint64>(r["EMPRESA"].isNull() ? 0 : r["EMPRESA"].toInt64()));
        if (passo) passo(linha - 1, static_cast<int>(linhas.size()));
    }
    return static_cast<int>(linhas.size());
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
    if (p.exercicio > 0)
        if (const auto fora = app::periodoForaDoExercicio(p.inicio, p.fim, p.exercicio))
            return Recusa{*fora, true, p.inicio.year() != p.exercicio ? Recusa::Campo::Inicio : Recusa::Campo::Fim};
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

QString documentoFormatado(const QString& insmf)
{
    QString d;
    for (QChar ch : insmf)
        if (ch.isDigit()) d += ch;
    if (d.size() == 11) return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    if (d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    return insmf;
}

QString comExtensaoXlsx(const QString& nome)
{
    return nome.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? nome : nome + QStringLiteral(".xlsx");
}

int gera(Relacao r, fb::Transaction& tr, const Pedido& p, planilha::Aplicacao& app, const std::function<void(int, int)>& passo)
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

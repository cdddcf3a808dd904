#include "sagres/PlanilhaTribunal.h"

#include "base/Recusas.h"
#include "base/FuncoesTce.h"
#include "platform/db/SqlText.h"

#include <QRegularExpression>

namespace sagres {

const QString kSemDadosPlanilha = QStringLiteral("Sem Dados para Exportar...");
const QString kErroTransferencia = QStringLiteral("\\Ocorreu erro ao executar a transferência\\");

QString mensagemFimPlanilha(const QString& caminho, bool aberta)
{
    QString m = QStringLiteral("Fim da Exportação! A planilha foi gravada em \"%1\"").arg(caminho);
    if (!aberta) m += QStringLiteral(", mas não foi possível abri-la no programa de planilhas");
    return m + u'.';
}

namespace {

// One part of the union: the aliases of its commitment (P), expense record (R) and creditor
// (F), the values of its own columns, its tables, and its condition around the period.
struct Parte {
    QString empresa, nempg, sub;
    int ordem;
    QString dataColuna;   // DATAE, DATALIQ, DATAPAG or DATAANULA
    QString data;         // its value
    QString p, r, f;      // the aliases of DESPES, DESDIS and DESFOR
    QString ordPag, contaBancaria;
    QStringList valores;  // "A.VADEM AS VEMP", ...
    QString origem;
    QString antesDoPeriodo, depoisDoPeriodo;  // "(A.VADEM > 0) AND " / "AND (A.DESCO > 0) "
    QString periodo;      // the period's column
};

const QStringList kDatas{QStringLiteral("DATAE"), QStringLiteral("DATALIQ"), QStringLiteral("DATAPAG"), QStringLiteral("DATAANULA")};
const QStringList kValores{QStringLiteral("VEMP"), QStringLiteral("VLIQ"),   QStringLiteral("VPAG"),  QStringLiteral("VANU"),
                           QStringLiteral("VIR"),  QStringLiteral("VISS"),   QStringLiteral("VINSS"), QStringLiteral("VRPPS"),
                           QStringLiteral("VOUTROS"), QStringLiteral("VLIQUIDO")};

QString select(const Parte& x, const QString& tipos, bool comEmpresa)
{
    QStringList c;
    c << x.empresa + QStringLiteral(" AS EMPRESA") << x.nempg + QStringLiteral(" AS NEMPG") << x.sub + QStringLiteral(" AS SUB")
      << QStringLiteral("%1 AS ORDEM").arg(x.ordem);
    for (const QString& d : kDatas) c << (d == x.dataColuna ? x.data : QStringLiteral("CAST(NULL AS DATE)")) + QStringLiteral(" AS ") + d;
    c << QStringLiteral("CASE WHEN %1.TPEM = 'ES' THEN 'E' WHEN %1.TPEM = 'GL' THEN 'G' WHEN %1.TPEM = 'OR' THEN 'O' WHEN %1.TPEM = 'AN' THEN 'A' "
                        "WHEN %2.EXTRA = 'S' THEN 'R' END AS TIPO")
             .arg(x.p, x.r);
    for (const QString& f : {QStringLiteral("NOME"), QStringLiteral("INSMF"), QStringLiteral("ENDER"), QStringLiteral("NUMERO"), QStringLiteral("BAIRRO"),
                             QStringLiteral("CEPCI"), QStringLiteral("UF")})
        c << QStringLiteral("%1.%2 AS %2").arg(x.f, f);
    c << QStringLiteral("SUBSTRING(%1.PRODU FROM 1 FOR 200) AS PRODU").arg(x.p)
      << QStringLiteral("COALESCE(%1.CODLO_ANT, %2.CODLO) AS CODLO").arg(x.p, x.r) << QStringLiteral("%1.FUNCAO AS FUNCAO").arg(x.r)
      << QStringLiteral("%1.SUBFUNCAO AS SUBFUNCAO").arg(x.r) << QStringLiteral("COALESCE(%1.CFPRO_ANT, %2.CFPRO) AS FUNCIONAL").arg(x.p, x.r)
      << QStringLiteral("COALESCE(%1.CATEC_ANT, %2.CATEC) AS CATEC").arg(x.p, x.r) << QStringLiteral("E.NOME AS ENTIDADE")
      << QStringLiteral("%1.PROCLIC AS PROCLIC").arg(x.p) << x.ordPag + QStringLiteral(" AS ORD_PAG")
      << x.contaBancaria + QStringLiteral(" AS CONTA_BANCARIA");
    for (const QString& v : kValores) {
        QString expr = QStringLiteral("CAST(0 AS NUMERIC(15,2))");
        for (const QString& dado : x.valores)
            if (dado.endsWith(QStringLiteral(" AS ") + v)) expr = dado.left(dado.size() - v.size() - 4);
        c << expr + QStringLiteral(" AS ") + v;
    }
    QString sql = QStringLiteral("SELECT DISTINCT ") + c.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + x.origem + QStringLiteral(" WHERE ") +
                  x.antesDoPeriodo + x.periodo + QStringLiteral(" >= ? AND ") + x.periodo + QStringLiteral(" <= ? ") + x.depoisDoPeriodo +
                  tipos.arg(x.r);
    if (comEmpresa) sql += QStringLiteral(" AND (E.EMPRESA = ?)");
    return sql;
}

const QString kDespesa = QStringLiteral(
    "DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA");
const QString kRateio = QStringLiteral(
    "RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESFOR D ON D.CODIF = B.CODIF INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA");
const QString kVazio = QStringLiteral("CAST('' AS VARCHAR(20))");

Parte empenhos()
{
    return {QStringLiteral("B.EMPRESA"), QStringLiteral("A.NEMPG"), QStringLiteral("0"), 1, QStringLiteral("DATAE"), QStringLiteral("A.DATAE"),
            QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), kVazio, kVazio, {QStringLiteral("A.VADEM AS VEMP")}, kDespesa,
            QStringLiteral("(A.VADEM > 0) AND "), QString(), QStringLiteral("A.DATAE")};
}

Parte liquidacoes()
{
    return {QStringLiteral("B.EMPRESA"), QStringLiteral("P.NEMPG"), QStringLiteral("A.NUMSUB"), 2, QStringLiteral("DATALIQ"), QStringLiteral("A.DATAE"),
            QStringLiteral("P"), QStringLiteral("B"), QStringLiteral("C"), kVazio, kVazio, {QStringLiteral("A.VADEM AS VLIQ")},
            QStringLiteral("VIEWLIQ A INNER JOIN DESPES P ON P.PKEMP = A.PKEMP INNER JOIN DESDIS B ON B.FICHA = P.FICHA INNER JOIN DESFOR C ON "
                           "C.CODIF = P.CODIF INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA"),
            QString(), QStringLiteral("AND (A.VADEM > 0) "), QStringLiteral("A.DATAE")};
}

Parte descontos()
{
    return {QStringLiteral("C.EMPRESA"), QStringLiteral("B.NEMPG"), QStringLiteral("A.NUMSUB"), 3, QStringLiteral("DATAPAG"), QStringLiteral("A.DTLAN"),
            QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("A.ORDPG"), QStringLiteral("A.CONTA"),
            {QStringLiteral("COALESCE(A.DESCO, 0) AS VOUTROS")}, kRateio, QString(), QStringLiteral("AND (A.DESCO > 0) "), QStringLiteral("A.DTLAN")};
}

Parte pagamentos()
{
    Parte x = descontos();
    x.ordem = 4;
    x.valores = {QStringLiteral("A.VALOR AS VPAG"), QStringLiteral("COALESCE(A.VALOR, 0) - COALESCE(A.ANULA, 0) - COALESCE(A.DESCO, 0) AS VLIQUIDO")};
    x.depoisDoPeriodo = QStringLiteral("AND (A.VALOR > 0) ");
    return x;
}

Parte anulacoes()
{
    Parte x = empenhos();
    x.ordem = 5;
    x.dataColuna = QStringLiteral("DATAANULA");
    x.valores = {QStringLiteral("A.VADEM AS VANU")};
    x.antesDoPeriodo = QStringLiteral("(A.VADEM < 0) AND ");
    return x;
}

QString texto(const fb::Value& v)
{
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

PeriodoLei4320 periodoPlanilha(const PedidoPlanilha& p)
{
    return periodoLei4320(p.referencia, p.dataIni, p.dataFim, p.ano);
}

std::optional<RecusaPlanilha> confere(const PedidoPlanilha& p)
{
    const PeriodoLei4320 periodo = periodoPlanilha(p);
    if (!periodo.aceito()) return RecusaPlanilha{periodo.mensagem, periodo.foco};
    static const QRegularExpression inteiro(QStringLiteral("^\\d{1,9}$"));
    const QString e = p.empresa.trimmed();
    if (!e.isEmpty() && !inteiro.match(e).hasMatch())
        return RecusaPlanilha{QStringLiteral("Entidade Contábil inválida: \"%1\". Informe o código numérico da entidade, ou deixe em branco para "
                                             "consolidar.")
                                  .arg(e),
                              CampoLei4320::Empresa};
    return std::nullopt;
}

std::optional<RecusaPlanilha> confere(fb::Transaction& tr, const PedidoPlanilha& p)
{
    if (auto r = confere(p)) return r;
    const QString e = p.empresa.trimmed();
    if (e.isEmpty()) return std::nullopt;
    if (const auto m = app::entidadeNaoCadastrada(tr, e.toInt())) return RecusaPlanilha{*m, CampoLei4320::Empresa};
    return std::nullopt;
}

ConsultaPlanilha consultaPlanilha(const PedidoPlanilha& p)
{
    const PeriodoLei4320 periodo = periodoPlanilha(p);
    const QString e = p.empresa.trimmed();
    const bool comEmpresa = !e.isEmpty();
    // The kinds of record: the budget ones, and with restos the carried-over ones too.
    const QString tipos = p.restos ? QStringLiteral("AND ((%1.EXTRA = 'N') OR ((%1.EXTRA = 'S') AND (%1.BALCO LIKE '3211%')))")
                                   : QStringLiteral("AND (%1.EXTRA = 'N')");
    std::vector<Parte> partes;
    if (!p.somentePagamentos) partes = {empenhos(), liquidacoes()};
    partes.push_back(descontos());
    partes.push_back(pagamentos());
    if (!p.somentePagamentos) partes.push_back(anulacoes());

    ConsultaPlanilha c;
    QStringList selects;
    for (const Parte& x : partes) {
        selects << select(x, tipos, comEmpresa);
        c.parametros << periodo.inicio << periodo.fim;
        if (comEmpresa) c.parametros << e.toInt();
    }
    c.sql = selects.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 2, 3, 4");
    return c;
}

fb::Cursor abreDespesas(fb::Transaction& tr, const PedidoPlanilha& p)
{
    const ConsultaPlanilha c = consultaPlanilha(p);
    return tr.query(c.sql, c.parametros);
}

int contaDespesas(fb::Transaction& tr, const PedidoPlanilha& p)
{
    const ConsultaPlanilha c = consultaPlanilha(p);
    return tr.queryValue(fb::countOf(c.sql), c.parametros).toInt();
}

const std::vector<ColunaPlanilha>& colunasPlanilha()
{
    static const std::vector<ColunaPlanilha> c{
        {QStringLiteral("EMPENHO"), 10},
        {QStringLiteral("SUB"), 8},
        {QStringLiteral("DATA EMPENHO"), 18},
        {QStringLiteral("DATA LIQUIDAÇÃO"), 18},
        {QStringLiteral("DATA PAGAMENTO"), 18},
        {QStringLiteral("DATA ANULAÇÃO"), 18},
        {QStringLiteral("TIPO"), 5},
        {QStringLiteral("NOME/RAZÃO SOCIAL DO CREDOR"), 52},
        {QStringLiteral("CPF/CNPJ DO CREDOR"), 20},
        {QStringLiteral("ENDEREÇO"), 26},
        {QStringLiteral("NUMERO"), 9},
        {QStringLiteral("BAIRRO"), 20},
        {QStringLiteral("CIDADE"), 30},
        {QStringLiteral("UF"), 3},
        {QStringLiteral("HISTÓRICO"), 70},
        {QStringLiteral("CLAS. INSTITUCIONAL"), 20},
        {QStringLiteral("CLAS. FUNCIONAL"), 20},
        {QStringLiteral("CLAS. PROGRAMÁTICA"), 20},
        {QStringLiteral("NATUREZA DA DESPESA"), 21},
        {QStringLiteral("VALOR DO EMPENHO"), 20},
        {QStringLiteral("VALOR LIQUIDAÇÃO"), 20},
        {QStringLiteral("VALOR BRUTO PAGO"), 20},
        {QStringLiteral("VALOR ANULADO"), 20},
        {QStringLiteral("IR NA FONTE"), 15},
        {QStringLiteral("ISS NA FONTE"), 15},
        {QStringLiteral("INSS NA FONTE"), 15},
        {QStringLiteral("RPPS NA FONTE"), 15},
        {QStringLiteral("OUTROS DESCONTOS NA FONTE"), 30},
        {QStringLiteral("VALOR LIQUÍDO PAGO"), 20},
        {QStringLiteral("LICITAÇÃO"), 15},
        {QStringLiteral("Nº PAGAMENTO"), 15},
        {QStringLiteral("CONTA BANCÁRIA"), 30},
    };
    return c;
}

QString letraColuna(int coluna)
{
    return planilha::letras(coluna);
}

namespace {

// Row 1: the headings in bold and the columns' widths.
void escreveCabecalho(planilha::Pasta& pasta)
{
    const auto& colunas = colunasPlanilha();
    for (int c = 1; c <= static_cast<int>(colunas.size()); ++c) pasta.negrito(1, c);
    for (int c = 1; c <= static_cast<int>(colunas.size()); ++c) {
        pasta.celula(1, c, colunas[static_cast<size_t>(c - 1)].titulo);
        const QString letra = letraColuna(c);
        pasta.largura(letra + u':' + letra, colunas[static_cast<size_t>(c - 1)].largura);
    }
}

// One row of the query at `linha`, after its entity's row when the entity changes; `linha`
// ends past what was written.
void escreveLinha(const LinhaDespesa& r, planilha::Pasta& pasta, int& linha, QString& entidadeAnterior)
{
    const QString entidade = texto(r["ENTIDADE"]);
    if (entidade != entidadeAnterior) {
        pasta.negrito(linha, 1);
        pasta.celula(linha, 1, QStringLiteral("ENTIDADE: ") + entidade);
        ++linha;
    }
    auto data = [&](int coluna, const char* nome) {
        if (!r[nome].isNull()) pasta.celula(linha, coluna, r[nome].toDate());
    };
    auto moeda = [&](int coluna, const char* nome) {
        pasta.celula(linha, coluna, planilha::Moeda{r[nome].isNull() ? Decimal() : r[nome].toDecimal()});
    };
    pasta.celula(linha, 1, texto(r["NEMPG"]));
    pasta.celula(linha, 2, texto(r["SUB"]));
    data(3, "DATAE");
    data(4, "DATALIQ");
    data(5, "DATAPAG");
    data(6, "DATAANULA");
    pasta.celula(linha, 7, texto(r["TIPO"]));
    pasta.celula(linha, 8, texto(r["NOME"]));
    pasta.celula(linha, 9, texto(r["INSMF"]));
    pasta.celula(linha, 10, texto(r["ENDER"]));
    pasta.celula(linha, 11, texto(r["NUMERO"]));
    pasta.celula(linha, 12, texto(r["BAIRRO"]));
    pasta.celula(linha, 13, texto(r["CEPCI"]));
    pasta.celula(linha, 14, texto(r["UF"]));
    pasta.celula(linha, 15, tce::RemoveEnter(texto(r["PRODU"])));
    pasta.celula(linha, 16, u'\'' + texto(r["CODLO"]));
    pasta.celula(linha, 17, u'\'' + texto(r["FUNCAO"]) + u'.' + texto(r["SUBFUNCAO"]));
    pasta.celula(linha, 18, u'\'' + texto(r["FUNCIONAL"]));
    pasta.celula(linha, 19, u'\'' + texto(r["CATEC"]));
    moeda(20, "VEMP");
    moeda(21, "VLIQ");
    moeda(22, "VPAG");
    moeda(23, "VANU");
    moeda(24, "VIR");
    moeda(25, "VISS");
    moeda(26, "VINSS");
    moeda(27, "VRPPS");
    moeda(28, "VOUTROS");
    moeda(29, "VLIQUIDO");
    pasta.celula(linha, 30, texto(r["PROCLIC"]));
    pasta.celula(linha, 31, texto(r["ORD_PAG"]));
    pasta.celula(linha, 32, texto(r["CONTA_BANCARIA"]));
    ++linha;
    entidadeAnterior = entidade;
}

}  // namespace

void preenchePlanilha(fb::Cursor& cursor, planilha::Pasta& pasta, const std::function<void(int, int)>& passo, int total)
{
    escreveCabecalho(pasta);
    int linha = 2;
    QString entidadeAnterior;
    int feitos = 0;
    do {
        escreveLinha(cursor.row(), pasta, linha, entidadeAnterior);
        if (passo) passo(++feitos, total);
    } while (cursor.next());
}

QString nomeSugeridoPlanilha(const PeriodoLei4320& periodo)
{
    return QStringLiteral("Planilha TCE %1 a %2.xlsx")
        .arg(periodo.inicio.toString(QStringLiteral("dd-MM-yyyy")), periodo.fim.toString(QStringLiteral("dd-MM-yyyy")));
}

}  // namespace sagres

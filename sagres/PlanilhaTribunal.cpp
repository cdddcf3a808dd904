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

// One part of the expense events: the aliases of its commitment (P) and expense record (R),
// the values of its own columns, its tables, and its condition around the period.
struct Parte {
    QString empresa, nempg, sub;
    int ordem;
    QString data;          // the event's date
    QString p, r;          // the aliases of DESPES and DESDIS
    QString leitura;       // the event's place in its table's reading, ascending as it is read
    QString ordPag, contaBancaria;
    QString valor;         // the event's amount (VEMP, VLIQ, VOUTROS, VPAG or VANU by ORDEM)
    QString liquido;       // VLIQUIDO
    QString origem;
    QString antesDoPeriodo, depoisDoPeriodo;  // "(A.VADEM > 0) AND " / "AND (A.DESCO > 0) "
};

const QString kZero = QStringLiteral("CAST(0 AS NUMERIC(15,2))");
const QString kVazio = QStringLiteral("CAST('' AS VARCHAR(20))");

// A record's number in its table from its RDB$DB_KEY (the table's two bytes, the number's
// high byte, a spare byte, the number's four low bytes from the least significant): a table
// read whole gives its records in this order.
QString numeroDoRegistro(const QString& alias)
{
    const QString k = alias + QStringLiteral(".RDB$DB_KEY");
    auto byte = [&](int posicao) { return QStringLiteral("ASCII_VAL(SUBSTRING(%1 FROM %2 FOR 1))").arg(k).arg(posicao); };
    return QStringLiteral("(%1 + 256 * %2 + 65536 * %3 + 16777216 * %4 + 4294967296 * %5)").arg(byte(5), byte(6), byte(7), byte(8), byte(3));
}

// The creditors in the order of their name and address fields, equal fields one rank.
const QString kCredores = QStringLiteral(
    "(SELECT D.CODIF, DENSE_RANK() OVER (ORDER BY D.NOME, D.INSMF, D.ENDER, D.NUMERO, D.BAIRRO, D.CEPCI, D.UF) AS CREDOR FROM DESFOR D)");

// One part's events with the columns that order them and tell them apart (see consultaPlanilha).
QString select(const Parte& x, const QString& tipos, bool comEmpresa)
{
    QStringList c;
    c << x.empresa + QStringLiteral(" AS EMPRESA") << x.nempg + QStringLiteral(" AS NEMPG") << x.sub + QStringLiteral(" AS SUB")
      << QStringLiteral("%1 AS ORDEM").arg(x.ordem) << x.data + QStringLiteral(" AS DATA")
      << QStringLiteral("CASE WHEN %1.TPEM = 'ES' THEN 'E' WHEN %1.TPEM = 'GL' THEN 'G' WHEN %1.TPEM = 'OR' THEN 'O' WHEN %1.TPEM = 'AN' THEN 'A' "
                        "WHEN %2.EXTRA = 'S' THEN 'R' END AS TIPO")
             .arg(x.p, x.r)
      << QStringLiteral("CASE WHEN %1.PRODU IS NULL THEN 0 ELSE 1 END AS COMHISTORICO").arg(x.p)
      << QStringLiteral("CASE WHEN %1.PRODU IS NOT NULL THEN %2 END AS LEITURA").arg(x.p, x.leitura)
      << QStringLiteral("COALESCE(%1.CODLO_ANT, %2.CODLO) AS CODLO").arg(x.p, x.r) << QStringLiteral("%1.FUNCAO AS FUNCAO").arg(x.r)
      << QStringLiteral("%1.SUBFUNCAO AS SUBFUNCAO").arg(x.r) << QStringLiteral("COALESCE(%1.CFPRO_ANT, %2.CFPRO) AS FUNCIONAL").arg(x.p, x.r)
      << QStringLiteral("COALESCE(%1.CATEC_ANT, %2.CATEC) AS CATEC").arg(x.p, x.r) << QStringLiteral("%1.PROCLIC AS PROCLIC").arg(x.p)
      << x.ordPag + QStringLiteral(" AS ORD_PAG") << x.contaBancaria + QStringLiteral(" AS CONTA_BANCARIA") << x.valor + QStringLiteral(" AS VALOR")
      << x.liquido + QStringLiteral(" AS VLIQUIDO") << QStringLiteral("%1.PKEMP AS PKEMP").arg(x.p) << QStringLiteral("%1.CODIF AS CODIF").arg(x.p);
    QString sql = QStringLiteral("SELECT ") + c.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + x.origem + QStringLiteral(" WHERE ") +
                  x.antesDoPeriodo + x.data + QStringLiteral(" >= ? AND ") + x.data + QStringLiteral(" <= ? ") + x.depoisDoPeriodo + tipos.arg(x.r);
    if (comEmpresa) sql += QStringLiteral(" AND (E.EMPRESA = ?)");
    // The creditor's rank joined once the part is read, so that the part's own table leads.
    return QStringLiteral("SELECT X.*, Q.CREDOR FROM (%1) X INNER JOIN %2 Q ON Q.CODIF = X.CODIF").arg(sql, kCredores);
}

const QString kDespesa = QStringLiteral("DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA");
const QString kRateio = QStringLiteral(
    "RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA");

Parte empenhos()
{
    return {QStringLiteral("B.EMPRESA"), QStringLiteral("A.NEMPG"), QStringLiteral("0"), 1, QStringLiteral("A.DATAE"), QStringLiteral("A"),
            QStringLiteral("B"), numeroDoRegistro(QStringLiteral("A")), kVazio, kVazio, QStringLiteral("A.VADEM"), kZero, kDespesa,
            QStringLiteral("(A.VADEM > 0) AND "), QString()};
}

Parte liquidacoes()
{
    // The view's rows numbered as it gives them (a view has no record number of its own).
    return {QStringLiteral("B.EMPRESA"), QStringLiteral("P.NEMPG"), QStringLiteral("A.NUMSUB"), 2, QStringLiteral("A.DATAE"), QStringLiteral("P"),
            QStringLiteral("B"), QStringLiteral("ROW_NUMBER() OVER ()"), kVazio, kVazio, QStringLiteral("A.VADEM"), kZero,
            QStringLiteral("VIEWLIQ A INNER JOIN DESPES P ON P.PKEMP = A.PKEMP INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
                           "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA"),
            QString(), QStringLiteral("AND (A.VADEM > 0) ")};
}

Parte descontos()
{
    return {QStringLiteral("C.EMPRESA"), QStringLiteral("B.NEMPG"), QStringLiteral("A.NUMSUB"), 3, QStringLiteral("A.DTLAN"), QStringLiteral("B"),
            QStringLiteral("C"), numeroDoRegistro(QStringLiteral("A")), QStringLiteral("A.ORDPG"), QStringLiteral("A.CONTA"),
            QStringLiteral("COALESCE(A.DESCO, 0)"), kZero, kRateio, QString(), QStringLiteral("AND (A.DESCO > 0) ")};
}

Parte pagamentos()
{
    Parte x = descontos();
    x.ordem = 4;
    x.valor = QStringLiteral("A.VALOR");
    x.liquido = QStringLiteral("COALESCE(A.VALOR, 0) - COALESCE(A.ANULA, 0) - COALESCE(A.DESCO, 0)");
    x.depoisDoPeriodo = QStringLiteral("AND (A.VALOR > 0) ");
    return x;
}

Parte anulacoes()
{
    Parte x = empenhos();
    x.ordem = 5;
    x.antesDoPeriodo = QStringLiteral("(A.VADEM < 0) AND ");
    return x;
}

// The amount of the event in its own column, 0 in the others.
QString valorNa(const QString& ordens)
{
    return QStringLiteral("CASE WHEN K.ORDEM %1 THEN K.VALOR ELSE %2 END").arg(ordens, kZero);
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
    // The rows come by entity, commitment, sub-number and kind; events alike in these, in their
    // date, type and creditor come as their table gives them, those of a commitment without
    // history first and in the order of their other columns. Events of a commitment without
    // history that are alike in every column are one row. (The sheet has always been so: its
    // rows were told apart and ordered by the history, a text object made anew for each row as
    // its table was read, and equal only when absent.) The sort holds only these short
    // columns: the creditor's and the entity's names are joined to the sorted rows by key, the
    // history is read apart (historicosPlanilha).
    const QString chave = QStringLiteral(
        "U.EMPRESA, U.NEMPG, U.SUB, U.ORDEM, U.DATA, U.TIPO, U.CREDOR, U.COMHISTORICO, U.LEITURA, U.CODLO, U.FUNCAO, U.SUBFUNCAO, "
        "U.FUNCIONAL, U.CATEC, U.PROCLIC, U.ORD_PAG, U.CONTA_BANCARIA, U.VALOR, U.VLIQUIDO");
    QStringList ordem;
    for (int i = 1; i <= 19; ++i) ordem << QString::number(i);
    const QString eventos = QStringLiteral("SELECT %1, MIN(U.PKEMP) AS PKEMP, MIN(U.CODIF) AS CODIF FROM (%2) U GROUP BY %1 ORDER BY %3")
                                .arg(chave, selects.join(QStringLiteral(" UNION ALL ")), ordem.join(QStringLiteral(", ")));
    c.sql = QStringLiteral(
                "SELECT K.EMPRESA, K.NEMPG, K.SUB, K.ORDEM, CASE WHEN K.ORDEM = 1 THEN K.DATA END AS DATAE, "
                "CASE WHEN K.ORDEM = 2 THEN K.DATA END AS DATALIQ, CASE WHEN K.ORDEM IN (3, 4) THEN K.DATA END AS DATAPAG, "
                "CASE WHEN K.ORDEM = 5 THEN K.DATA END AS DATAANULA, K.TIPO, F.NOME, F.INSMF, F.ENDER, F.NUMERO, F.BAIRRO, F.CEPCI, F.UF, "
                "K.PKEMP, K.CODLO, K.FUNCAO, K.SUBFUNCAO, K.FUNCIONAL, K.CATEC, E.NOME AS ENTIDADE, K.PROCLIC, K.ORD_PAG, K.CONTA_BANCARIA, "
                "%1 AS VEMP, %2 AS VLIQ, %3 AS VPAG, %4 AS VANU, %5 AS VIR, %5 AS VISS, %5 AS VINSS, %5 AS VRPPS, %6 AS VOUTROS, K.VLIQUIDO "
                "FROM (%7) K LEFT JOIN DESFOR F ON F.CODIF = K.CODIF LEFT JOIN TABEMPRESA E ON E.EMPRESA = K.EMPRESA")
                .arg(valorNa(QStringLiteral("= 1")), valorNa(QStringLiteral("= 2")), valorNa(QStringLiteral("= 4")), valorNa(QStringLiteral("= 5")),
                     kZero, valorNa(QStringLiteral("= 3")), eventos);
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

const QString kConsultaHistoricos =
    QStringLiteral("SELECT PKEMP, CAST(SUBSTRING(PRODU FROM 1 FOR 200) AS VARCHAR(200)) AS PRODU FROM DESPES WHERE PRODU IS NOT NULL");

HistoricosPlanilha historicosPlanilha(fb::Transaction& tr)
{
    HistoricosPlanilha h;
    fb::Cursor c = tr.query(kConsultaHistoricos);
    while (c.next()) h.insert(c[0].toInt(), c[1].toString().toUtf8());
    return h;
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

// The query's columns by position, found once.
struct ColunasDespesa {
    int nempg, sub, datas[4], tipo, credor[7], pkemp, codlo, funcao, subfuncao, funcional, catec, entidade, proclic, ordPag, conta, valores[10];

    explicit ColunasDespesa(const fb::Columns& c)
    {
        auto i = [&](const char* nome) { return c.position(QString::fromLatin1(nome)); };
        nempg = i("NEMPG");
        sub = i("SUB");
        const char* const nomesDatas[] = {"DATAE", "DATALIQ", "DATAPAG", "DATAANULA"};
        for (int k = 0; k < 4; ++k) datas[k] = i(nomesDatas[k]);
        tipo = i("TIPO");
        const char* const nomesCredor[] = {"NOME", "INSMF", "ENDER", "NUMERO", "BAIRRO", "CEPCI", "UF"};
        for (int k = 0; k < 7; ++k) credor[k] = i(nomesCredor[k]);
        pkemp = i("PKEMP");
        codlo = i("CODLO");
        funcao = i("FUNCAO");
        subfuncao = i("SUBFUNCAO");
        funcional = i("FUNCIONAL");
        catec = i("CATEC");
        entidade = i("ENTIDADE");
        proclic = i("PROCLIC");
        ordPag = i("ORD_PAG");
        conta = i("CONTA_BANCARIA");
        const char* const nomesValores[] = {"VEMP", "VLIQ", "VPAG", "VANU", "VIR", "VISS", "VINSS", "VRPPS", "VOUTROS", "VLIQUIDO"};
        for (int k = 0; k < 10; ++k) valores[k] = i(nomesValores[k]);
    }
};

// One row of the query at `linha`, after its entity's row when the entity changes; `linha`
// ends past what was written.
void escreveLinha(const LinhaDespesa& r, const ColunasDespesa& k, const HistoricosPlanilha& historicos, planilha::Pasta& pasta, int& linha,
                  QString& entidadeAnterior)
{
    const QString entidade = texto(r[k.entidade]);
    if (entidade != entidadeAnterior) {
        pasta.negrito(linha, 1);
        pasta.celula(linha, 1, QStringLiteral("ENTIDADE: ") + entidade);
        ++linha;
    }
    pasta.celula(linha, 1, texto(r[k.nempg]));
    pasta.celula(linha, 2, texto(r[k.sub]));
    for (int d = 0; d < 4; ++d)
        if (!r[k.datas[d]].isNull()) pasta.celula(linha, 3 + d, r[k.datas[d]].toDate());
    pasta.celula(linha, 7, texto(r[k.tipo]));
    for (int c = 0; c < 7; ++c) pasta.celula(linha, 8 + c, texto(r[k.credor[c]]));
    const fb::Value& pkemp = r[k.pkemp];
    const auto historico = pkemp.isNull() ? historicos.constEnd() : historicos.constFind(pkemp.toInt());
    pasta.celula(linha, 15, historico == historicos.constEnd() ? QString() : tce::RemoveEnter(QString::fromUtf8(*historico)));
    pasta.celula(linha, 16, u'\'' + texto(r[k.codlo]));
    pasta.celula(linha, 17, u'\'' + texto(r[k.funcao]) + u'.' + texto(r[k.subfuncao]));
    pasta.celula(linha, 18, u'\'' + texto(r[k.funcional]));
    pasta.celula(linha, 19, u'\'' + texto(r[k.catec]));
    for (int v = 0; v < 10; ++v) {
        const fb::Value& valor = r[k.valores[v]];
        pasta.celula(linha, 20 + v, planilha::Moeda{valor.isNull() ? Decimal() : valor.toDecimal()});
    }
    pasta.celula(linha, 30, texto(r[k.proclic]));
    pasta.celula(linha, 31, texto(r[k.ordPag]));
    pasta.celula(linha, 32, texto(r[k.conta]));
    ++linha;
    entidadeAnterior = entidade;
}

}  // namespace

void preenchePlanilha(fb::Cursor& cursor, const HistoricosPlanilha& historicos, planilha::Pasta& pasta, const std::function<void(int, int)>& passo,
                      int total)
{
    escreveCabecalho(pasta);
    const ColunasDespesa colunas(cursor.columns());
    int linha = 2;
    QString entidadeAnterior;
    int feitos = 0;
    do {
        escreveLinha(cursor.row(), colunas, historicos, pasta, linha, entidadeAnterior);
        if (passo) passo(++feitos, total);
    } while (cursor.next());
}

QString nomeSugeridoPlanilha(const PeriodoLei4320& periodo)
{
    return QStringLiteral("Planilha TCE %1 a %2.xlsx")
        .arg(periodo.inicio.toString(QStringLiteral("dd-MM-yyyy")), periodo.fim.toString(QStringLiteral("dd-MM-yyyy")));
}

}  // namespace sagres

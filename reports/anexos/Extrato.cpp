/*
 * Produces the current-account statement. Command-line options choose an account or a bank, the
 * ordering and three yes/no switches, and valida refuses bad input. consulta turns that state into
 * the bound arguments of the EXTRATO procedure. monta runs the query and regroups the rows by
 * account into one table for the listing. layoutExtrato builds that listing: grouped by account
 * with a header per account, per-account and grand totals, and a closing balance line under each
 * account.
 */
#include "reports/anexos/Extrato.h"

#include "base/Recusas.h"
#include "platform/report/Listing.h"
#include "platform/report/Measure.h"
#include "reports/Periodo.h"

#include <map>

namespace relatorios {

namespace {

const Decimal kZero(0, 2);

Decimal valor(const fb::Value& v)
{
    // Each amount is brought to two decimals, and a NULL amount counts as zero, so every money
    // cell has a value.
    return v.isNull() ? kZero : v.toDecimal().rescaled(2);
}

// "sim"/"nao" (and their usual spellings) as a choice; RelatorioRecusado otherwise.
bool simOuNao(const QString& nome, const QString& valor)
{
    // Trimmed and lower-cased first, so " SIM " is accepted.
    const QString v = valor.trimmed().toLower();
    if (v == u"sim" || v == u"s" || v == u"1" || v == u"true") return true;
    if (v == u"nao" || v == u"não" || v == u"n" || v == u"0" || v == u"false") return false;
    // Any other text refuses the report, naming the option.
    throw RelatorioRecusado(QStringLiteral("Valor inválido em --%1: %2 (use sim ou nao).").arg(nome, valor));
}

// The order numbers of a movement as the statement prints them: "OP 00012", "OC 00003",
// "TR 00007"; a missing number prints nothing.
QString ordens(const fb::Row& r)
{
    QStringList t;
    // The three numbers print in this order, each after its prefix.
    const std::pair<const char*, const char*> campos[] = {{"ORDPG", "OP"}, {"ORDCRE", "OC"}, {"NTRANSF", "TR"}};
    for (const auto& [campo, sigla] : campos)
        if (!r[campo].isNull()) t << QStringLiteral("%1 %2").arg(QString::fromLatin1(sigla)).arg(r[campo].toInt64(), 5, 10, QChar(u'0'));
    return t.join(u' ');
}

}  // namespace

QString ConsultaExtrato::sql() const
{
    // The literal 'A' is the procedure's fifth argument; parametros binds the six placeholders in
    // the same order.
    QString s = QStringLiteral(
        "SELECT A.NLANC, A.CONTA, A.CHEQN, A.DATA, A.HISTO, A.DEBIT, A.CREDIT, A.SALDO, A.SALDOA, A.ORDPG, A.ORDCRE, "
        "A.NTRANSF, A.BANCO, A.BANCONOME, A.BALCO, A.RECUR, A.TIPO, A.TITCO, C.AGENCIA "
        "FROM EXTRATO(?, ?, ?, ?, 'A', ?, ?) A INNER JOIN DESCON C ON A.CONTA = C.CONTA");
    if (semCaixa) s += QStringLiteral(" WHERE C.BALCO NOT LIKE '3111%'");
    return s;
}

fb::Params ConsultaExtrato::parametros() const
{
    // Must match the placeholders of sql(): account, bank, start, end, order, discount flag.
    return {conta, banco, inicio, fim, ordem, desconto};
}

std::vector<Opcao> Extrato::opcoes() const
{
    return {
        {QStringLiteral("conta"), QStringLiteral("a conta corrente (padrão: todas)"), {}},
        {QStringLiteral("banco"), QStringLiteral("as contas do banco (padrão: todos)"), {}},
        {QStringLiteral("ordem"), QStringLiteral("cheque (padrão) ou valor"), {}},
        {QStringLiteral("sem-caixa"), QStringLiteral("sim: não mostra as contas de tesouraria/caixa"), {}},
        {QStringLiteral("sem-descontos"), QStringLiteral("sim: não mostra os lançamentos de descontos"), {}},
        {QStringLiteral("pagina-por-conta"), QStringLiteral("sim: cada conta numa página nova"), {}},
    };
}

void Extrato::defineOpcao(const QString& nome, const QString& valor)
{
    // Account and bank exclude each other: whichever option comes last decides which one filters.
    if (nome == u"conta") {
        porBanco = false;
        conta = valor;
    } else if (nome == u"banco") {
        porBanco = true;
        banco = valor;
    } else if (nome == u"ordem") {
        // Accepted case-insensitively, with surrounding blanks ignored.
        const QString v = valor.trimmed().toLower();
        if (v != u"cheque" && v != u"valor")
            throw RelatorioRecusado(QStringLiteral("Ordem inválida: %1 (use cheque ou valor).").arg(valor));
        porValor = v == u"valor";
    } else if (nome == u"sem-caixa") {
        semCaixa = simOuNao(nome, valor);
    } else if (nome == u"sem-descontos") {
        semDescontos = simOuNao(nome, valor);
    } else if (nome == u"pagina-por-conta") {
        paginaPorConta = simOuNao(nome, valor);
    } else {
        Relatorio::defineOpcao(nome, valor);
    }
}

void Extrato::valida() const
{
    // Checks run in this order: empty dates, invalid dates, an inverted period, then code lengths.
    // The first failure refuses the report.
    if (dataVazia(DTAINICIO)) throw RelatorioRecusado(QStringLiteral("Entre com a data inicial"));
    if (dataVazia(DTAFIM)) throw RelatorioRecusado(QStringLiteral("Entre com a data final"));
    // The message shows the date as typed, with dots turned into slashes.
    if (!inicio().isValid()) throw RelatorioRecusado(QStringLiteral("Data Inválida! (%1)").arg(QString(DTAINICIO).replace(u'.', u'/')));
    if (!fim().isValid()) throw RelatorioRecusado(QStringLiteral("Data Inválida! (%1)").arg(QString(DTAFIM).replace(u'.', u'/')));
    if (const auto invertido = app::periodoInvertido(inicio(), fim())) throw RelatorioRecusado(*invertido);
    // What the accounts' and banks' codes can hold: a longer one is no account of the database.
    if (!porBanco && conta.trimmed().size() > kTamanhoConta)
        throw RelatorioRecusado(QStringLiteral("Conta corrente inválida: %1 (no máximo %2 caracteres).").arg(conta.trimmed()).arg(kTamanhoConta));
    // The bank code is measured as given, without trimming, unlike the account.
    if (porBanco && banco.size() > kTamanhoBanco)
        throw RelatorioRecusado(QStringLiteral("Banco inválido: %1 (no máximo %2 caracteres).").arg(banco).arg(kTamanhoBanco));
}

ConsultaExtrato Extrato::consulta() const
{
    ConsultaExtrato c;
    // A blank code leaves the field at its default instead of sending blanks.
    if (!porBanco && !conta.trimmed().isEmpty()) c.conta = conta.trimmed();
    if (porBanco && !banco.isEmpty()) c.banco = banco;
    c.inicio = inicio();
    c.fim = fim();
    // V orders by amount and C by cheque; D asks to leave out the discount entries, and an empty
    // string keeps them.
    c.ordem = porValor ? QStringLiteral("V") : QStringLiteral("C");
    c.desconto = semDescontos ? QStringLiteral("D") : QString();
    c.semCaixa = semCaixa;
    return c;
}

QString Extrato::mensagemSemMovimento()
{
    return QStringLiteral("Não existe movimentação no periodo especificado!");
}

bool Extrato::bancoCadastrado(fb::Transaction& tr, const QString& banco)
{
    // The cast gives the placeholder a fixed text type; all that matters is whether a row comes
    // back.
    return tr.queryRow(QStringLiteral("SELECT NOME FROM BANCOS WHERE BANCO = CAST(? AS VARCHAR(60))"), {banco}).has_value();
}

bool Extrato::contaCadastrada(fb::Transaction& tr, const QString& conta)
{
    return tr.queryRow(QStringLiteral("SELECT CONTA FROM DESCON WHERE CONTA = CAST(? AS VARCHAR(60))"), {conta}).has_value();
}

std::vector<Impressao> Extrato::monta(fb::Transaction& tr, const Cliente& cliente)
{
    // The open database holds the working year only: a period without a day in it is refused.
    if (const auto fora = app::periodoForaDoExercicio(inicio(), fim(), cliente.MEXER.toInt())) throw RelatorioRecusado(*fora);
    const ConsultaExtrato c = consulta();
    fb::Cursor cur = tr.query(c.sql(), c.parametros());

    // The procedure's order inside each account; the accounts in the order they first come
    // (the join may interleave them).
    report::Table t({"CONTA", "TITCO", "BANCO", "BANCONOME", "AGENCIA", "SALDOA", "NLANC", "DATA", "ORDEM", "CHEQN", "HISTO", "DEBIT",
                     "CREDIT", "SALDO", "CABECALHO"});
    // Accounts in the order they first appear; the map only collects their rows.
    std::vector<QString> ordemContas;
    std::map<QString, std::vector<std::vector<report::Value>>> porConta;
    while (cur.next()) {
        const fb::Row& r = cur.row();
        const QString conta = r["CONTA"].toString();
        // try_emplace creates an account's row list only on its first row, which is when its code
        // is recorded.
        auto [it, nova] = porConta.try_emplace(conta);
        if (nova) ordemContas.push_back(conta);
        const Decimal saldoA = valor(r["SALDOA"]);
        // Built on every row from that row's own fields; the group header template {CABECALHO}
        // prints this field.
        const QString cabecalho = QStringLiteral("Conta: %1 - %2     Banco: %3 %4     Agência: %5     Saldo Anterior . . . %6")
                                      .arg(conta, r["TITCO"].toString().trimmed(), r["BANCO"].toString(), r["BANCONOME"].toString().trimmed(),
                                           r["AGENCIA"].toString().trimmed(), report::formatNumber(saldoA));
        // Fifteen values in exactly the table's column order; ORDEM holds the formatted order
        // numbers, and a NULL number or date stays an empty value.
        it->second.push_back({conta, r["TITCO"].toString(), r["BANCO"].toString(), r["BANCONOME"].toString(), r["AGENCIA"].toString(), saldoA,
                              r["NLANC"].isNull() ? report::Value() : report::Value(qint64(r["NLANC"].toInt64())),
                              r["DATA"].isNull() ? report::Value() : report::Value(r["DATA"].toDate()), ordens(r), r["CHEQN"].toString(),
                              r["HISTO"].toString(), valor(r["DEBIT"]), valor(r["CREDIT"]), valor(r["SALDO"]), cabecalho});
    }
    // With no row at all the report is refused instead of printing an empty listing.
    if (ordemContas.empty()) throw RelatorioRecusado(mensagemSemMovimento());
    for (const QString& conta : ordemContas)
        for (std::vector<report::Value>& linha : porConta[conta]) t.addRow(std::move(linha));

    report::Data d(std::move(t));
    // The period caption uses the dates as typed, with dots turned into slashes.
    d.params.insert(QStringLiteral("TITPERIODO"), QStringLiteral("Periodo de %1 ate %2").arg(QString(DTAINICIO).replace(u'.', u'/'),
                                                                                               QString(DTAFIM).replace(u'.', u'/')));
    return {{layoutExtrato(paginaPorConta), std::move(d)}};
}

report::Report layoutExtrato(bool paginaPorConta)
{
    using report::Column;
    const report::Format dinheiro = report::Format::money();
    report::CourtHeader cab;
    cab.title = QStringLiteral("EXTRATO DE CONTAS CORRENTES");
    cab.period = QStringLiteral("{TITPERIODO}");
    // The last column, Saldo, is 30 wide; the closing balance line below reuses that width.
    report::Report r = report::Listing(QStringLiteral("EXTRATO DE CONTAS CORRENTES"), report::PageSetup::a4(report::Orientation::Landscape))
                           .courtHeader(cab)
                           .columns({
                               {.caption = QStringLiteral("NLanc"), .field = QStringLiteral("NLANC"), .width = 14, .format = report::Format::integer(5)},
                               {.caption = QStringLiteral("Dtlan"), .field = QStringLiteral("DATA"), .width = 20, .format = report::Format::date()},
                               {.caption = QStringLiteral("Ordem"), .field = QStringLiteral("ORDEM"), .width = 34},
                               {.caption = QStringLiteral("Cheque"), .field = QStringLiteral("CHEQN"), .width = 22},
                               {.caption = QStringLiteral("Histórico"), .field = QStringLiteral("HISTO"), .width = 0, .wrap = true},
                               {.caption = QStringLiteral("Debito"), .field = QStringLiteral("DEBIT"), .width = 30, .align = Qt::AlignRight, .format = dinheiro, .total = true},
                               {.caption = QStringLiteral("Crédito"), .field = QStringLiteral("CREDIT"), .width = 30, .align = Qt::AlignRight, .format = dinheiro, .total = true},
                               {.caption = QStringLiteral("Saldo"), .field = QStringLiteral("SALDO"), .width = 30, .align = Qt::AlignRight, .format = dinheiro},
                           })
                           .group(QStringLiteral("CONTA"), QStringLiteral("{CABECALHO}"), QStringLiteral("Total . . "))
                           .totals(QStringLiteral("Total Geral . . "))
                           .build();
    // The only group added above, by CONTA.
    report::Section& s = r.section();
    report::Group& g = s.groups.front();
    // When set, each account starts on a new page.
    g.newPage = paginaPorConta;
    // "Saldo Atual": the balance after the account's last movement, under the totals.
    const double largura = r.page.bodyWidth();
    const report::Style negrito = report::styled(8, Qt::AlignRight | Qt::AlignVCenter, true);
    // Line height of the bold 8-point style plus a little padding.
    const double linha = report::detail::lineHeight(report::detail::font(negrito)) + 0.8;
    // The new line goes below whatever the footer already holds, the account totals.
    const double topo = g.footer.height;
    g.footer.addText(QRectF(0, topo, largura - 30, linha), report::text(QStringLiteral("Saldo Atual . . . ")), negrito);
    // Right-aligned in the last 30 of the width, under the Saldo column.
    g.footer.addText(QRectF(largura - 30, topo, 30, linha), report::field(QStringLiteral("SALDO")), negrito, dinheiro);
    // The footer grows by the line plus a small gap, so the line is not cut off.
    g.footer.height = topo + linha + 1.0;
    return r;
}

}  // namespace relatorios

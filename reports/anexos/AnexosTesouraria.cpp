/*
 * Builds the data and layouts of the treasury annexes VII and XV. For Annex VII,
 * movimentosAnexoVII joins each movement to its cheque's payment orders and their creditors in
 * memory. linhasAnexoVII then walks those rows in account, date and number order, carrying each
 * account's running balance and sums from the balance it had before the period. For Annex XV, each
 * account's balance up to the month's end feeds the listing, and their total feeds the
 * attestation's text. The monta methods pair each layout with its data, and XV gives the listing
 * first and the attestation second.
 */
#include "reports/anexos/AnexosTesouraria.h"

#include "base/Extenso.h"
#include "platform/report/Format.h"

#include "platform/report/DbTable.h"
#include "reports/anexos/Buscas.h"
#include "reports/anexos/Formularios.h"

#include <QHash>
#include <QSet>

namespace anexos {

namespace {

using report::Value;

// Turns a UTF-8 literal into a QString, for the captions and texts that carry accents.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// Every movement of the period once, whatever it records (a payment through its cheque, a
// receipt, a transfer, a bank's yield), with its account's title and bank where they exist.
// A payment names its creditor; any other movement its own name; its cheque's order and the
// order's creditor are looked up apart (movimentosAnexoVII). Each account's movements
// run by date, then number: one registered late for an earlier day falls on its day, so each
// day prints once and its balance is the balance at that day's end.
const char* const kMovimentos =
    "SELECT OC.CONTA, OC.ORDPG, OC.CHEQORD, DC.RECUR, DC.BANCO, BC.NOME AS BANCONOME, OC.REG, OC.DTLAN, OC.NOME, "
    "CAST(COALESCE(OC.DEBIT, 0) AS NUMERIC(15,2)) AS DEBIT, CAST(COALESCE(OC.CREDI, 0) AS NUMERIC(15,2)) AS CREDI "
    "FROM ORDCAI OC LEFT JOIN DESCON DC ON DC.CONTA = OC.CONTA LEFT JOIN BANCOS BC ON BC.BANCO = DC.BANCO "
    "WHERE OC.DTLAN >= ? AND OC.DTLAN <= ? ORDER BY OC.CONTA, OC.DTLAN, OC.REG";

// The balance of each account before the period; a null side counts zero.
const char* const kSaldoAnterior =
    "SELECT CONTA, SUM(CAST(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0) AS NUMERIC(15,2))) FROM ORDCAI WHERE DTLAN < ? GROUP BY CONTA";

// What each payment order settled in the period: its commitments with their sub-commitment and
// document, all orders at once.
const char* const kLiquidados =
    "SELECT VW.ORDPG, DP.NEMPG, VW.NUMSUB, DP.DOCUM FROM VIEWVAPAG_ORDPG(?, ?) VW INNER JOIN DESPES DP ON DP.PKEMP = VW.PKEMP "
    "ORDER BY VW.ORDPG, DP.NEMPG, VW.NUMSUB";

// Every account with movements up to the date, with its bank where it has one.
const char* const kSaldosXV =
    "SELECT BC.BANCO, BC.SIGLA, OC.CONTA, DC.RECUR, SUM(CAST(COALESCE(OC.CREDI, 0) - COALESCE(OC.DEBIT, 0) AS NUMERIC(15,2))) AS TOTAL "
    "FROM ORDCAI OC LEFT JOIN DESCON DC ON DC.CONTA = OC.CONTA LEFT JOIN BANCOS BC ON BC.BANCO = DC.BANCO "
    "WHERE OC.DTLAN <= ? GROUP BY BC.BANCO, BC.SIGLA, OC.CONTA, DC.RECUR ORDER BY BC.BANCO, OC.CONTA";

}  // namespace

std::vector<QList<fb::Value>> movimentosAnexoVII(fb::Transaction& tr, const QDate& inicio, const QDate& fim)
{
    // The columns of kMovimentos in its select order; every index below goes by this.
    enum { Conta, OrdemDoMovimento, Cheque, Recur, Banco, BancoNome, Reg, Dtlan, Nome, Debit, Credi };
    // The cheque column's non-null values become lidos.chaves, and only those cheques have their
    // orders fetched.
    const LinhasLidas lidos = leLinhas(tr, QString::fromLatin1(kMovimentos), {inicio, fim}, Cheque);
    // A payment's order is its cheque's (each row of the cheque's key), else the movement's own.
    const QMultiHash<qint64, fb::Value> ordensDosCheques =
        valoresDasChaves(tr, QStringLiteral("SELECT CHEQORD, ORDPG FROM CHEQORD WHERE CHEQORD BETWEEN ? AND ?"), lidos.chaves);
    // Every chosen order is gathered before the creditors are read, so credores comes from one
    // query; the second loop below repeats the same choice of order.
    QSet<qint64> ordens;
    for (const QList<fb::Value>& m : lidos.linhas)
        for (const fb::Value& ordem : valoresOuNulo(ordensDosCheques, m[Cheque])) {
            const fb::Value& o = ordem.isNull() ? m[OrdemDoMovimento] : ordem;
            if (!o.isNull()) ordens.insert(o.toInt64());
        }
    // The creditor of each row of the order.
    const QMultiHash<qint64, fb::Value> credores =
        valoresDasChaves(tr, QStringLiteral("SELECT OP.ORDPG, DF.NOME FROM ORDPAG OP LEFT JOIN DESFOR DF ON DF.CODIF = OP.CODIF WHERE OP.ORDPG BETWEEN ? AND ?"), ordens);

    // Each movement yields one row per row of its cheque times one per creditor of the chosen
    // order, and valoresOuNulo gives one null when there is none, so no movement is dropped. For
    // example, take a movement whose cheque has orders 5 and 7, where 5 has one creditor and 7 has
    // no ORDPAG row. It gives two rows: order 5 with that creditor, and order 7 with the
    // movement's own name.
    std::vector<QList<fb::Value>> linhas;
    linhas.reserve(lidos.linhas.size());
    for (const QList<fb::Value>& m : lidos.linhas)
        for (const fb::Value& ordemDoCheque : valoresOuNulo(ordensDosCheques, m[Cheque])) {
            const fb::Value ordem = ordemDoCheque.isNull() ? m[OrdemDoMovimento] : ordemDoCheque;
            // A movement with no order at all is written with order 0, which linhasAnexoVII reads
            // as having no documents.
            for (const fb::Value& credor : valoresOuNulo(credores, ordem))
                linhas.push_back({m[Conta], ordem.isNull() ? fb::Value(0) : ordem, m[Recur], m[Banco], m[BancoNome], m[Reg], m[Dtlan],
                                  m[Nome], credor.isNull() ? m[Nome] : credor, m[Debit], m[Credi]});
        }
    return linhas;
}

report::Table linhasAnexoXV(fb::Transaction& tr, const QDate& fim)
{
    // Each row is already one account with its bank and its balance up to fim, in bank then
    // account order, as the listing groups them.
    fb::Cursor c = tr.query(QString::fromLatin1(kSaldosXV), {fim});
    return report::readTable(c);
}

QString textoTermoXV(const QDate& fim, const Decimal& total)
{
    // Built on the first call only; it supplies the Portuguese month name in the date.
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Only a negative total adds the word, and zero does not count as negative.
    const QString devedor = total.isNegative() ? QStringLiteral(" \"devedor\"") : QString();
    return QStringLiteral("         Em ") + brasil.toString(fim, QStringLiteral("dd 'de' MMMM 'de' yyyy")) +
           u8(", procedeu-se a apuração de saldo das operações registradas até a data, que acusa a existência de R$ ") +
           report::formatNumber(total) + QStringLiteral(" ( ") + funcoes::ValorPorExtenso(total) + devedor + QStringLiteral(" ), ") +
           u8("conforme discriminamos no ANEXO TC-15 - Quadro de Detalhamento por Conta Bancária que integra o PRESENTE TERMO.");
}

report::Report layoutAnexoXV()
{
    const double w = 32;
    // The specification column has width 0 and wraps, printing the account and its resource
    // together.
    return report::Listing(u8("QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA"), report::PageSetup::letter())
        .courtHeader({.annex = QStringLiteral("ANEXO TC-15")})
        .columns({{.caption = u8("Especificação"), .width = 0, .wrap = true, .content = report::templ(QStringLiteral("{CONTA}  {RECUR}"))},
                  // Each account's balance is a part; the bank's and the grand totals go under "Total".
                  colunaValor(QStringLiteral("Parcial"), QStringLiteral("TOTAL"), w, false),
                  [&] {
                      report::Column c = colunaValor(QStringLiteral("Total"), QStringLiteral("TOTAL"), w);
                      // With inDetail false this column stays blank on each account's line and
                      // prints only in the bank footers and TOTAL GERAL, while Parcial holds each
                      // account's amount.
                      c.inDetail = false;
                      return c;
                  }()})
        .captionOver(1, 2, QStringLiteral("VALORES"))
        .group(QStringLiteral("BANCO"), QStringLiteral("Banco: {BANCO} {SIGLA}"), QStringLiteral("Total: {SIGLA}"))
        .totals(QStringLiteral("TOTAL GERAL"))
        .fontSize(8)
        .build();
}

report::Report layoutTermoXV()
{
    using namespace report;
    Report r;
    r.name = u8("ANEXO TC-15 - TERMO DE CONFERÊNCIA DE SALDO");
    r.page = PageSetup::letter();
    const double largura = r.page.bodyWidth();
    CourtHeader cabecalho;
    cabecalho.annex = QStringLiteral("ANEXO TC-15");
    cabecalho.title = u8("TERMO DE CONFERÊNCIA DE SALDO");
    // addTo draws the court header and returns its bottom; the rule sits 1 below it and the header
    // band ends 1 below the rule.
    const double y = cabecalho.addTo(r.pageHeader, largura);
    r.pageHeader.addLine(QPointF(0, y + 1.0), QPointF(largura, y + 1.0), 0.4);
    r.pageHeader.height = y + 2.0;

    // The whole attestation goes in the summary band, since the data's table has no rows.
    Band& b = r.section().summary;
    const Style corpo = styled(11, Qt::AlignLeft | Qt::AlignTop);
    // The text box runs 30 high from 15 and wraps; the place and date line starts at 55, below it,
    // aligned right.
    b.addText(QRectF(0, 15, largura, 30), param(QStringLiteral("Texto")), corpo).wrap = true;
    b.addText(QRectF(0, 55, largura, 6), param(QStringLiteral("LocalEData")), styled(11, Qt::AlignRight | Qt::AlignVCenter));
    // The signatures are placed from this height, 10 below the band's 62.
    b.height = 62;
    Signatures sig;
    // Two signers, whose names and titles come from the {nome2}/{cargo2} and {nome3}/{cargo3}
    // fields.
    sig.nameAndTitle = {{QStringLiteral("{nome2}"), QStringLiteral("{cargo2}")}, {QStringLiteral("{nome3}"), QStringLiteral("{cargo3}")}};
    sig.pointSize = 10;
    sig.addTo(b, b.height + 10, largura);
    return r;
}

report::Table linhasAnexoVII(fb::Transaction& tr, const QDate& inicio, const QDate& fim)
{
    // Each account's balance before inicio, keyed by the account alone (one key column); an
    // account with no earlier movement has no entry and starts at zero.
    Buscas anterior(tr);
    anterior.adiciona(QStringLiteral("SALDO"), QString::fromLatin1(kSaldoAnterior), {inicio});

    // Per payment order, its settled items in query order as "NEMPG/NUMSUB" texts and as
    // documents, kept in step so the two columns line up line by line.
    QHash<qint64, QStringList> empSub, documentos;
    {
        fb::Cursor c = tr.query(QString::fromLatin1(kLiquidados), {inicio, fim});
        while (c.next()) {
            const qint64 ordem = c[0].toInt64();
            empSub[ordem] << c[1].toString().trimmed() + QLatin1Char('/') + c[2].toString().trimmed();
            documentos[ordem] << c[3].toString().trimmed();
        }
    }

    report::Table t({"CONTA", "RECUR", "BANCO", "BANCONOME", "REG", "DTLAN", "NOME", "DOCUM", "EMPSUB", "FORNECEDOR", "DEBIT", "CREDI", "VALOR", "SINAL",
                     "SALDOANTERIOR", "ANTERIOR", "SINALANTERIOR", "SALDOATUAL", "SALDODIA", "SINALDIA", "DEBITOS", "CREDITOS"});
    // Magnitude and sign print apart; a zero balance gets "+".
    const auto magnitude = [](const Decimal& d) { return Value(d.abs()); };
    const auto sinal = [](const Decimal& d) { return Value(d.isNegative() ? QStringLiteral("-") : QStringLiteral("+")); };

    // The account of the current run of rows, to which the running sums belong.
    QString conta;
    // primeira forces the first row to initialise even when its account's text equals the empty
    // starting value of conta.
    bool primeira = true;
    Decimal saldo = zero2(), saldoAnterior = zero2(), debitos = zero2(), creditos = zero2();
    for (const QList<fb::Value>& m : movimentosAnexoVII(tr, inicio, fim)) {
        enum { Conta, Ordem, Recur, Banco, BancoNome, Reg, Dtlan, Nome, Fornecedor, Debit, Credi };
        const QString estaConta = m[Conta].toString();
        // Rows come sorted by account, so each account's rows form one run and this resets once
        // per account: the balance starts from the prior balance, the sums from zero.
        if (primeira || estaConta != conta) {
            primeira = false;
            conta = estaConta;
            saldoAnterior = anterior.ouZero(QStringLiteral("SALDO"), Buscas::chave({m[Conta]}));
            saldo = saldoAnterior;
            debitos = creditos = zero2();
        }
        const Decimal debito = m[Debit].toDecimal(), credito = m[Credi].toDecimal();
        // Example: from a prior balance of 100.00, a debit of 30.00 gives 70.00 with VALOR 30.00
        // "-". A following credit of 50.00 gives 120.00 with "+", and DEBITOS and CREDITOS then
        // read 30.00 and 50.00.
        saldo += credito - debito;
        debitos += debito;
        creditos += credito;
        const qint64 ordem = m[Ordem].toInt64();
        // A row counts as a debit when its debit is above zero, so one with both sides shows only
        // its debit under VALOR, while the balance takes both.
        const bool eDebito = debito > zero2();
        // An order of 0 leaves DOCUM and EMPSUB null, while an order that settled nothing in the
        // period gives empty texts instead.
        t.addRow({report::fromDb(m[Conta]), report::fromDb(m[Recur]), report::fromDb(m[Banco]), report::fromDb(m[BancoNome]),
                  report::fromDb(m[Reg]), report::fromDb(m[Dtlan]), report::fromDb(m[Nome]),
                  ordem > 0 ? Value(documentos.value(ordem).join(QLatin1Char('\n'))) : Value(),
                  ordem > 0 ? Value(empSub.value(ordem).join(QLatin1Char('\n'))) : Value(), report::fromDb(m[Fornecedor]), debito, credito,
                  eDebito ? debito : credito, Value(eDebito ? QStringLiteral("-") : QStringLiteral("+")), saldoAnterior, magnitude(saldoAnterior),
                  sinal(saldoAnterior), saldo, magnitude(saldo), sinal(saldo), debitos, creditos});
    }
    return t;
}

report::Report layoutAnexoVII()
{
    // Two nested groups: each account has its prior balance in the header and its summary in the
    // footer, then each day has a footer showing SALDODIA with its sign.
    report::Report r =
        report::Listing(u8("RAZÃO DE BANCO/CAIXA"), report::PageSetup::letter())
            .courtHeader({.annex = QStringLiteral("ANEXO TC-07")})
            .columns({{.caption = u8("Número"), .field = QStringLiteral("REG"), .width = 14, .align = Qt::AlignRight},
                      {.caption = u8("Histórico"), .field = QStringLiteral("NOME"), .width = 0, .wrap = true},
                      {.caption = QStringLiteral("Documento"), .field = QStringLiteral("DOCUM"), .width = 26, .wrap = true},
                      {.caption = QStringLiteral("Emp/Sub"), .field = QStringLiteral("EMPSUB"), .width = 18, .wrap = true},
                      {.caption = QStringLiteral("Contrapartida"), .field = QStringLiteral("FORNECEDOR"), .width = 45, .wrap = true},
                      colunaValor(QStringLiteral("Valor"), QStringLiteral("VALOR"), 24, false),
                      {.caption = QString(), .field = QStringLiteral("SINAL"), .width = 4}})
            .group(QStringLiteral("CONTA"), u8("Conta: {CONTA}  {RECUR}  Banco: {BANCO} {BANCONOME}     Saldo Anterior: {ANTERIOR} {SINALANTERIOR}"),
                   u8("Resumo:   Saldo Anterior = {SALDOANTERIOR}   Débitos = {DEBITOS}   Créditos = {CREDITOS}   Saldo Atual = {SALDOATUAL}"))
            .group(QStringLiteral("DTLAN"), QStringLiteral("{DTLAN}"), QStringLiteral("Saldo Atual: {SALDODIA} {SINALDIA}"))
            .signatures(assinaturas(3))
            .fontSize(7)
            .build();
    // A day belongs to its account: the same date under the next account is a new day.
    r.section().groups.at(1).keys = {QStringLiteral("CONTA"), QStringLiteral("DTLAN")};
    return r;
}

}  // namespace anexos

namespace relatorios {

std::vector<Impressao> AnexoVII::monta(fb::Transaction& tr, const Cliente&)
{
    // One print: the ledger over the report's period.
    return {{anexos::layoutAnexoVII(), report::Data(anexos::linhasAnexoVII(tr, inicio(), fim()))}};
}

std::vector<Impressao> AnexoXV::monta(fb::Transaction& tr, const Cliente& cliente)
{
    // The month's last day in the working year.
    bool ok = false;
    // The working year comes from cliente.MEXER when that is a positive number, else from the year
    // of the period's end.
    const int ano = cliente.MEXER.toInt(&ok);
    // Example: March of 2016 gives 1.3.2016, plus a month 1.4.2016, less a day 31.3.2016; February
    // of 2016 gives 29.2.2016.
    const QDate fimDoMes = QDate(ok && ano > 0 ? ano : fim().year(), mes(), 1).addMonths(1).addDays(-1);
    report::Table saldos = anexos::linhasAnexoXV(tr, fimDoMes);
    // The attested balance is the listing's "TOTAL GERAL".
    Decimal total = anexos::zero2();
    // Summed over every account's line, with a null TOTAL counting zero.
    for (int i = 0; i < saldos.rowCount(); ++i) total += anexos::ouZero(saldos.value(i, QStringLiteral("TOTAL")));
    // The attestation's data is a table of no rows; what it prints comes from the parameters
    // below.
    report::Data termo{report::Table({QStringLiteral("TEXTO")})};
    termo.params.insert(QStringLiteral("Texto"), anexos::textoTermoXV(fimDoMes, total));
    // "Vitória de Santo Antão - PE, quinta-feira, 31 de março de 2016"; the state alone
    // when the entity names no city.
    const QString cidade = cliente.CID.trimmed();
    // "PE" is written in every case; the city and its dash are written only when CID is not blank.
    termo.params.insert(QStringLiteral("LocalEData"),
                        (cidade.isEmpty() ? QString() : cidade + QStringLiteral(" - ")) + QStringLiteral("PE, ") + report::formatLongDate(fimDoMes));
    termo.params.insert(QStringLiteral("Total"), total);
    // Listing first, attestation second.
    return {{anexos::layoutAnexoXV(), report::Data(std::move(saldos))}, {anexos::layoutTermoXV(), std::move(termo)}};
}

}  // namespace relatorios

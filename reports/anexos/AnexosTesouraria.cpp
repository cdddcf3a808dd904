#include "reports/anexos/AnexosTesouraria.h"

#include "platform/report/DbTable.h"
#include "reports/anexos/Buscas.h"
#include "reports/anexos/Formularios.h"

#include <QHash>

namespace anexos {

namespace {

using report::Value;

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// Every movement of the period once, whatever it records (a payment through its cheque, a
// receipt, a transfer, a bank's yield), with its account's title and bank where they exist.
// A payment names its creditor; any other movement its own name.
const char* const kMovimentos =
    "SELECT OC.CONTA, COALESCE(CH.ORDPG, OC.ORDPG, 0) AS ORDPG, DC.RECUR, DC.BANCO, BC.NOME AS BANCONOME, OC.REG, OC.DTLAN, OC.NOME, "
    "COALESCE(DF.NOME, OC.NOME) AS FORNECEDOR, CAST(COALESCE(OC.DEBIT, 0) AS NUMERIC(15,2)) AS DEBIT, "
    "CAST(COALESCE(OC.CREDI, 0) AS NUMERIC(15,2)) AS CREDI "
    "FROM ORDCAI OC LEFT JOIN DESCON DC ON DC.CONTA = OC.CONTA LEFT JOIN BANCOS BC ON BC.BANCO = DC.BANCO "
    "LEFT JOIN CHEQORD CH ON CH.CHEQORD = OC.CHEQORD "
    "LEFT JOIN ORDPAG OP ON OP.ORDPG = COALESCE(CH.ORDPG, OC.ORDPG) LEFT JOIN DESFOR DF ON DF.CODIF = OP.CODIF "
    "WHERE OC.DTLAN >= ? AND OC.DTLAN <= ? ORDER BY OC.CONTA, OC.DTLAN, OC.REG";

// The balance of each account before the period; a null side counts zero.
const char* const kSaldoAnterior =
    "SELECT CONTA, SUM(CAST(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0) AS NUMERIC(15,2))) FROM ORDCAI WHERE DTLAN < ? GROUP BY CONTA";

// What each payment order settled in the period: its commitments with their sub-commitment and
// document, all orders at once.
const char* const kLiquidados =
    "SELECT VW.ORDPG, DP.NEMPG, VW.NUMSUB, DP.DOCUM FROM VIEWVAPAG_ORDPG(?, ?) VW INNER JOIN DESPES DP ON DP.PKEMP = VW.PKEMP "
    "ORDER BY VW.ORDPG, DP.NEMPG, VW.NUMSUB";

}  // namespace

report::Table linhasAnexoVII(fb::Transaction& tr, const QDate& inicio, const QDate& fim)
{
    Buscas anterior(tr);
    anterior.adiciona(QStringLiteral("SALDO"), QString::fromLatin1(kSaldoAnterior), {inicio});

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
    const auto magnitude = [](const Decimal& d) { return Value(d.abs()); };
    const auto sinal = [](const Decimal& d) { return Value(d.isNegative() ? QStringLiteral("-") : QStringLiteral("+")); };

    fb::Cursor c = tr.query(QString::fromLatin1(kMovimentos), {inicio, fim});
    QString conta;
    bool primeira = true;
    Decimal saldo = zero2(), saldoAnterior = zero2(), debitos = zero2(), creditos = zero2();
    while (c.next()) {
        const QString estaConta = c["CONTA"].toString();
        if (primeira || estaConta != conta) {
            primeira = false;
            conta = estaConta;
            saldoAnterior = anterior.ouZero(QStringLiteral("SALDO"), Buscas::chave({c["CONTA"]}));
            saldo = saldoAnterior;
            debitos = creditos = zero2();
        }
        const Decimal debito = c["DEBIT"].toDecimal(), credito = c["CREDI"].toDecimal();
        saldo += credito - debito;
        debitos += debito;
        creditos += credito;
        const qint64 ordem = c["ORDPG"].toInt64();
        const bool eDebito = debito > zero2();
        t.addRow({report::fromDb(c["CONTA"]), report::fromDb(c["RECUR"]), report::fromDb(c["BANCO"]), report::fromDb(c["BANCONOME"]),
                  report::fromDb(c["REG"]), report::fromDb(c["DTLAN"]), report::fromDb(c["NOME"]),
                  ordem > 0 ? Value(documentos.value(ordem).join(QLatin1Char('\n'))) : Value(),
                  ordem > 0 ? Value(empSub.value(ordem).join(QLatin1Char('\n'))) : Value(), report::fromDb(c["FORNECEDOR"]), debito, credito,
                  eDebito ? debito : credito, Value(eDebito ? QStringLiteral("-") : QStringLiteral("+")), saldoAnterior, magnitude(saldoAnterior),
                  sinal(saldoAnterior), saldo, magnitude(saldo), sinal(saldo), debitos, creditos});
    }
    return t;
}

report::Report layoutAnexoVII()
{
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
    return {{anexos::layoutAnexoVII(), report::Data(anexos::linhasAnexoVII(tr, inicio(), fim()))}};
}

}  // namespace relatorios

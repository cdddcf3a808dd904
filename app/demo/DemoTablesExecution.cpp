// The year's expense and treasury, written to the year's database.
#include "app/demo/DemoTables.h"
#include "app/demo/DemoWriter.h"

namespace demo {

namespace {

QString itemNumber(int n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QChar(u'0'));
}

}  // namespace

void writeExpense(fb::Database& db, const Municipality& m, const Year& y)
{
    TableWriter w(db, QStringLiteral("DESPES"),
                  {"PKEMP", "PKEMPA", "FICHA", "NEMPG", "CODIF", "DATAE", "VADEM", "VAPAG", "DTPAG", "DTLIQ", "VENCI", "SUBEM", "REFORCO", "TPEM",
                   "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "VINGRUPO", "VINCODIGO", "CODOBRA", "LICIT", "PROCLIC", "CONTRATO", "PROC",
                   "DOCUM", "PRODU", "CODLO_ANT", "CFPRO_ANT", "CATEC_ANT", "ANO_RESTO", "CATEC", "TIPO"});
    TableWriter sub(db, QStringLiteral("DESSUB"), {"PKEMP", "NUMSUB", "NUMSUBA", "DOC", "DATAE", "VADEM", "VAPAG", "DTPAG"});
    TableWriter disc(db, QStringLiteral("DESCSUB"), {"PKEMP", "NUMSUB", "FICHA", "VALOR", "COMP"});
    TableWriter pay(db, QStringLiteral("RATEIO_PAGAMENTO"),
                    {"ID", "PKEMP", "NEMPG", "NUMSUB", "ORDPG", "EMPRESA", "DTLAN", "VALOR", "DESCO", "ANULA", "CONTA", "CHEQN", "ITEM"});
    for (const Commitment& c : y.commitments) {
        const Link& l = m.links[static_cast<size_t>(c.link)];
        const Element* e = c.element >= 0 ? &m.elements[static_cast<size_t>(c.element)] : nullptr;
        const QDate liquidated = c.firstLiquidation();
        auto row = [&](int pkemp, int pkempa, const QDate& d, Cents amount, Cents paid, const QDate& paidOn, int subem, const QString& reforco,
                       const QString& history) {
            w.add({pkemp, key(pkempa), c.ficha, c.nempg, c.codif, d, money(amount), money(paid), date(paidOn), date(pkempa ? QDate() : liquidated),
                   date(pkempa || !liquidated.isValid() ? QDate() : liquidated.addDays(30)), subem, text(reforco), c.tpem, text(e ? e->categoria : QString()),
                   text(e ? e->grupo : QString()), text(e ? e->modalidade : QString()), text(e ? e->elemento : QString()), text(e ? c.desdobro : QString()),
                   l.grupo, l.codigo, key(c.codobra), text(c.licit), text(c.proclic), text(c.contrato), text(c.proc), text(c.docum), history,
                   text(c.codloAnt), text(c.cfproAnt), text(c.catecAnt), text(c.anoResto),
                   text(e && !c.restos ? e->catec(c.desdobro) : QString()), text(c.tipo)});
        };
        row(c.pkemp, 0, c.date, c.amount, c.paid(), c.paid() > 0 ? c.lastPayment() : QDate(), static_cast<int>(c.subs.size()), QString(), c.history);
        for (const Change& ch : c.changes)
            row(ch.pkemp, c.pkemp, ch.date, ch.amount, 0, QDate(), 0, ch.amount > 0 ? QStringLiteral("S") : QString(), ch.history);
        for (const SubEntry& s : c.subs)
            sub.add({c.pkemp, s.numsub, key(s.numsuba), text(s.doc), s.date, money(s.amount), money(s.paid), date(s.paidOn)});
        for (const Retention& r : c.retentions)
            if (r.date.isValid() && r.ficha) disc.add({c.pkemp, QString::number(r.numsub), r.ficha, money(r.amount), QStringLiteral("S")});
        for (const Payment& p : c.payments)
            pay.add({p.id, c.pkemp, c.nempg, p.numsub, p.order, c.entity, p.date, money(p.value), money(p.discount), money(p.annulled),
                     m.accounts[static_cast<size_t>(p.account)].conta, p.cheque, itemNumber(1)});
    }
    w.finish();
    sub.finish();
    disc.finish();
    pay.finish();
}

void writeTreasury(fb::Database& db, const Municipality& m, const Year& y)
{
    {
        // The short names the bank balances group under.
        const auto sigla = [](const QString& code) {
            return code == u"000" ? QStringLiteral("TESOURARIA") : code == u"001" ? QStringLiteral("BB") : code == u"104" ? QStringLiteral("CEF") : QStringLiteral("BRADESCO");
        };
        TableWriter w(db, QStringLiteral("BANCOS"), {"BANCO", "NOME", "SIGLA"});
        for (const auto& [code, name] : banks()) w.add({code, name, sigla(code)});
        w.finish();
    }
    {
        TableWriter w(db, QStringLiteral("DESCON"),
                      {"CONTA", "CONTAC", "BANCO", "AGENCIA", "RECUR", "EMPRESA", "BALCO", "BALCO_TCE", "CLASSPI", "SALDOINICIAL", "DTLAN", "VINGRUPO",
                       "VINCODIGO", "DT_INSERIR"});
        for (size_t i = 0; i < m.accounts.size(); ++i) {
            const BankAccount& a = m.accounts[i];
            if (!y.has(a.created)) continue;
            const Link& l = m.links[static_cast<size_t>(a.link)];
            const auto open = y.opening.find(static_cast<int>(i));
            w.add({a.conta, a.contac, a.banco, a.agencia, a.recur.left(60), a.entity, a.balco(), a.balcoTce(), a.classpi,
                   money(open == y.opening.end() ? 0 : open->second), a.opened, l.grupo, l.codigo, y.registered(a.created)});
        }
        w.finish();
    }
    {
        TableWriter o(db, QStringLiteral("ORDPAG"), {"ORDPG", "ORDPGSEQ", "EMPRESA", "DTPAG", "COMP", "PRODU", "CODIF"});
        TableWriter ch(db, QStringLiteral("CHEQORD"), {"ORDPG", "CONTA", "CHEQN", "CHEQORD"});
        TableWriter so(db, QStringLiteral("SUBORD"), {"ORDPG", "PKEMP"});
        for (const PaymentOrder& p : y.orders) {
            const Commitment& c = y.commitments[static_cast<size_t>(p.commitment)];
            const QString who = m.suppliers[static_cast<size_t>(c.codif)].name;
            const QString what = (p.annulment ? QStringLiteral("ESTORNO DO PAGAMENTO DA PARCELA %1 DO EMPENHO %2 A ") : QStringLiteral("PAGAMENTO DA PARCELA %1 DO EMPENHO %2 A "))
                                     .arg(p.numsub)
                                     .arg(c.nempg) +
                                 who + QStringLiteral(". ") + c.history;
            o.add({p.ordpg, p.seq, p.entity, p.date, QStringLiteral("S"), what, c.codif});
            // The cheque's key is the order's number: one cheque an order.
            ch.add({p.ordpg, m.accounts[static_cast<size_t>(p.account)].conta, p.cheque, p.ordpg});
            so.add({p.ordpg, c.pkemp});
        }
        o.finish();
        ch.finish();
        so.finish();
    }
    {
        TableWriter w(db, QStringLiteral("ORDCAI"), {"CONTA", "DTLAN", "CREDI", "DEBIT", "NOME", "ORDPG", "REG", "ORDCRE", "CHEQORD"});
        for (const CashMove& c : y.cash)
            w.add({m.accounts[static_cast<size_t>(c.account)].conta, c.date, money(c.credit), money(c.debit), c.name, key(c.ordpg), c.seq, key(c.ordcre),
                   key(c.ordpg)});
        w.finish();
        TableWriter r(db, QStringLiteral("ORDCRE"), {"ORDCRE", "CONTA", "DTLAN", "VALOR"});
        for (const RevenueEntry& e : y.revenue)
            if (e.ordcre) r.add({e.ordcre, m.accounts[static_cast<size_t>(e.account)].conta, e.date, money(e.amount)});
        r.finish();
        TableWriter t(db, QStringLiteral("TRANSFENTIDADE"), {"ENTIDADEORIGEM", "ENTIDADEDESTINO", "CONTAORIGEM", "CONTADESTINO", "VALOR", "DTLAN"});
        for (const Transfer& x : y.transfers)
            t.add({x.from, x.to, m.accounts[static_cast<size_t>(x.fromAccount)].conta, m.accounts[static_cast<size_t>(x.toAccount)].conta, money(x.value), x.date});
        t.finish();
    }
}

}  // namespace demo

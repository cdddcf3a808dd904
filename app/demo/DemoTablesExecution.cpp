// The year's expense and treasury, written to the year's database.
#include "app/demo/DemoTables.h"
#include "app/demo/DemoTreasury.h"
#include "app/demo/DemoWriter.h"
#include "platform/db/Firebird.h"
#include "sagres/Fornecedores.h"
#include "base/FuncoesTce.h"

#include <map>
#include <set>

#include <algorithm>
#include <map>

namespace demo {

namespace {

// Pads n with zeros to five decimal digits, so 1 gives "00001" and 2 gives "00002"; a number with
// more than five digits is not cut.
QString itemNumber(int n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QChar(u'0'));
}

// The IDs of the discount lines, past those of the payments.
constexpr int kIdDesconto = 900000000;

}  // namespace

void writeExpense(fb::Database& db, const Municipality& m, const Year& y)
{
    // Each add must give its values in the order of its writer's column list. All four writers
    // stay open across the loop over commitments and are finished only after it.
    TableWriter w(db, QStringLiteral("DESPES"),
                  {"PKEMP", "PKEMPA", "FICHA", "NEMPG", "CODIF", "DATAE", "VADEM", "VAPAG", "DTPAG", "DTLIQ", "VENCI", "SUBEM", "REFORCO", "TPEM",
                   "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "VINGRUPO", "VINCODIGO", "CODOBRA", "LICIT", "PROCLIC", "CONTRATO", "PROC",
                   "DOCUM", "PRODU", "CODLO_ANT", "CFPRO_ANT", "CATEC_ANT", "ANO_RESTO", "CATEC", "TIPO"});
    TableWriter sub(db, QStringLiteral("DESSUB"), {"PKEMP", "NUMSUB", "NUMSUBA", "DOC", "DATAE", "VADEM", "VAPAG", "DTPAG"});
    TableWriter disc(db, QStringLiteral("DESCSUB"), {"PKEMP", "NUMSUB", "FICHA", "VALOR", "COMP"});
    TableWriter pay(db, QStringLiteral("RATEIO_PAGAMENTO"),
                    {"ID", "PKEMP", "NEMPG", "NUMSUB", "ORDPG", "EMPRESA", "DTLAN", "VALOR", "DESCO", "ANULA", "CONTA", "CHEQN", "ITEM"});
    for (const Commitment& c : y.commitments) {
        // c.link and c.element are indices into the municipality's vectors. An element index below
        // zero means the commitment has none, and every element-derived column is then written
        // empty.
        const Link& l = m.links[static_cast<size_t>(c.link)];
        const Element* e = c.element >= 0 ? &m.elements[static_cast<size_t>(c.element)] : nullptr;
        // This date feeds two columns of the commitment's own line: DTLIQ, only when the whole
        // commitment is liquidated, and VENCI, which is the same date plus 30 days.
        const QDate liquidated = c.firstLiquidation();
        // Writes one DESPES line. pkempa is zero for the commitment itself and is the parent's
        // PKEMP for a change. Any nonzero pkempa blanks DTLIQ and VENCI, so only the original line
        // carries them: a first liquidation on 10 March gives VENCI 9 April.
        auto row = [&](int pkemp, int pkempa, const QDate& d, Cents amount, Cents paid, const QDate& paidOn, int subem, const QString& reforco,
                       const QString& history) {
            // CATEC is left empty for restos and for commitments without an element. DESDOBRO is
            // empty only when there is no element.
            w.add({pkemp, key(pkempa), c.ficha, c.nempg, c.codif, d, money(amount), money(paid), date(paidOn), date(pkempa || !c.liquidatedWhole() ? QDate() : liquidated),
                   date(pkempa || !liquidated.isValid() ? QDate() : liquidated.addDays(30)), subem, text(reforco), c.tpem, text(e ? e->categoria : QString()),
                   text(e ? e->grupo : QString()), text(e ? e->modalidade : QString()), text(e ? e->elemento : QString()), text(e ? c.desdobro : QString()),
                   l.grupo, l.codigo, key(c.codobra), text(c.licit), text(c.proclic), text(c.contrato), text(c.proc), text(c.docum), history,
                   text(c.codloAnt()), text(c.cfproAnt()), text(c.catecAnt()), text(c.anoResto()),
                   text(e && !c.restos ? e->catec(c.desdobro) : QString()), text(c.tipo)});
        };
        // The commitment's own line: SUBEM is its count of sub-entries, and DTPAG is the last
        // payment's date only when something has been paid.
        row(c.pkemp, 0, c.date, c.amount, c.paid(), c.paid() > 0 ? c.lastPayment() : QDate(), static_cast<int>(c.subs.size()), QString(), c.history);
        // Each change becomes a line of its own, keyed by the change's pkemp, with pkempa pointing
        // at the commitment and nothing paid. REFORCO is "S" only for a positive amount, so a
        // reduction leaves it empty.
        for (const Change& ch : c.changes)
            row(ch.pkemp, c.pkemp, ch.date, ch.amount, 0, QDate(), 0, ch.amount > 0 ? QStringLiteral("S") : QString(), ch.history);
        for (const SubEntry& s : c.subs)
            sub.add({c.pkemp, s.numsub, key(s.numsuba), text(s.doc), s.date, money(s.amount), money(s.paid), date(s.paidOn)});
        // Only retentions that already have a date and a nonzero ficha are written. The treasury's
        // withhold sets both, and it leaves the ficha at zero where the entity has no item for
        // that kind of retention.
        for (const Retention& r : c.retentions)
            if (r.date.isValid() && r.ficha) disc.add({c.pkemp, QString::number(r.numsub), r.ficha, money(r.amount), QStringLiteral("S")});
        for (const Payment& p : c.payments) {
            const QString& conta = m.accounts[static_cast<size_t>(p.account)].conta;
            // Now and then a tenth of a payment of the year without withholdings, never
            // annulled, is settled by a discount: a line of its own, "DESCONTO" in place of the
            // cheque.
            const bool anulado = std::any_of(c.payments.begin(), c.payments.end(),
                                             [&](const Payment& q) { return q.value < 0 && q.numsub == p.numsub; });
            // For example, a payment of 1000 with id 74 (74 % 37 == 0), no discount, on a year's
            // commitment without an extra item, gives 100. Its first line then carries 900 and a
            // second line carries 100. Values below 100 are never split.
            const Cents desconto =
                !c.restos && c.extraItem < 0 && p.value >= 100 && p.discount == 0 && !anulado && p.id % 37 == 0 ? p.value / 10 : 0;
            // DESCO carries the payment's withheld total and ANULA its annulled amount. ITEM 00001
            // marks the payment's first, or only, line.
            pay.add({p.id, c.pkemp, c.nempg, p.numsub, p.order, c.entity, p.date, money(p.value - desconto), money(p.discount),
                     money(p.annulled), conta, p.cheque, itemNumber(1)});
            // The discount line repeats the payment's order, entity and account, with zero
            // discount and annulment, as ITEM 00002.
            if (desconto)
                pay.add({kIdDesconto + p.id, c.pkemp, c.nempg, p.numsub, p.order, c.entity, p.date, money(desconto), money(0), money(0),
                         conta, QStringLiteral("DESCONTO"), itemNumber(2)});
        }
    }
    // Written in the order the writers were created: commitments, then sub-entries, discounts and
    // payment shares.
    w.finish();
    sub.finish();
    disc.finish();
    pay.finish();
}

void writeTreasury(fb::Database& db, const Municipality& m, const Year& y)
{
    {
        TableWriter w(db, QStringLiteral("BANCOS"), {"BANCO", "NOME", "SIGLA", "DTINIC", "CONVENIO"});
        int n = 0;
        // n counts the banks from 1. The nth bank gets DTINIC on 2 January of 1990 + n, and a
        // CONVENIO only for odd n: n=1 gives "100037", and n=2 gives a null value.
        for (const auto& [code, name] : banks()) {
            // The initials of the bank's name ("BANCO DO BRASIL S.A." gives "BDBSA").
            QString sigla;
            // Takes the first letter of each word; SkipEmptyParts stops doubled spaces from adding
            // anything. left(10) then caps the result at ten letters.
            for (const QString& p : name.split(u' ', Qt::SkipEmptyParts)) sigla += p.at(0);
            ++n;
            w.add({code, name, sigla.left(10), QDate(1990 + n, 1, 2), n % 2 ? fb::Value(QStringLiteral("%1").arg(100000 + 37 * n)) : fb::Value()});
        }
        w.finish();
    }
    {
        TableWriter w(db, QStringLiteral("DESCON"),
                      {"CONTA", "CONTAC", "BANCO", "AGENCIA", "RECUR", "EMPRESA", "BALCO", "BALCO_TCE", "CLASSPI", "SALDOINICIAL", "DTLAN", "VINGRUPO",
                       "VINCODIGO", "DT_INSERIR", "TIPO", "CREDI", "DEBIT", "SALDO"});
        // The year's movement of each account, as the bank-account look-up shows it.
        std::map<int, std::pair<Cents, Cents>> movimento;
        for (const CashMove& c : y.cash) {
            movimento[c.account].first += c.credit;
            movimento[c.account].second += c.debit;
        }
        for (size_t i = 0; i < m.accounts.size(); ++i) {
            const BankAccount& a = m.accounts[i];
            // Accounts that y.has rejects for their creation date get no row.
            if (!y.has(a.created)) continue;
            const Link& l = m.links[static_cast<size_t>(a.link)];
            const auto open = y.opening.find(static_cast<int>(i));
            // An account missing from y.opening starts at zero.
            const Cents inicial = open == y.opening.end() ? 0 : open->second;
            // operator[] inserts a zero pair for an account with no movement, so such an account
            // shows zero credit and debit.
            const auto [credito, debito] = movimento[static_cast<int>(i)];
            // Cash accounts are typed EI, linked accounts FO, and any other kind FM.
            const QString tipo = a.kind == AccountKind::Cash ? QStringLiteral("EI") : a.kind == AccountKind::Linked ? QStringLiteral("FO") : QStringLiteral("FM");
            // RECUR is capped at 60 characters. SALDO is derived from the opening value and the
            // summed credits and debits written beside it.
            w.add({a.conta, a.contac, a.banco, a.agencia, a.recur.left(60), a.entity, a.balco(), a.balcoTce(), a.classpi, money(inicial), a.opened, l.grupo,
                   l.codigo, y.registered(a.created), tipo, money(credito), money(debito), money(inicial + credito - debito)});
        }
        w.finish();
    }
    {
        // Each payment order gives one ORDPAG row, one SUBORD row, and one CHEQORD row, or two
        // when it has a second cheque.
        TableWriter o(db, QStringLiteral("ORDPAG"), {"ORDPG", "ORDPGSEQ", "EMPRESA", "DTPAG", "COMP", "PRODU", "CODIF"});
        TableWriter ch(db, QStringLiteral("CHEQORD"), {"ORDPG", "CONTA", "CHEQN", "CHEQORD"});
        TableWriter so(db, QStringLiteral("SUBORD"), {"ORDPG", "PKEMP"});
        for (const PaymentOrder& p : y.orders) {
            // p.commitment indexes y.commitments, and the commitment's codif indexes m.suppliers.
            const Commitment& c = y.commitments[static_cast<size_t>(p.commitment)];
            const QString who = m.suppliers[static_cast<size_t>(c.codif)].name;
            // For example, parcel 2 of commitment number 15 to supplier X reads "PAGAMENTO DA
            // PARCELA 2 DO EMPENHO 15 A X. " followed by the commitment's history. An annulment
            // order starts with "ESTORNO DO" instead.
            const QString what = (p.annulment ? QStringLiteral("ESTORNO DO PAGAMENTO DA PARCELA %1 DO EMPENHO %2 A ") : QStringLiteral("PAGAMENTO DA PARCELA %1 DO EMPENHO %2 A "))
                                     .arg(p.numsub)
                                     .arg(c.nempg) +
                                 who + QStringLiteral(". ") + c.history;
            o.add({p.ordpg, p.seq, p.entity, p.date, QStringLiteral("S"), what, c.codif});
            // The cheque's key is the order's number: one cheque an order.
            ch.add({p.ordpg, m.accounts[static_cast<size_t>(p.account)].conta, p.cheque, p.ordpg});
            // Only treasuryDocuments sets a second cheque. It goes on the same account, and its
            // CHEQORD key is kSecondCheque plus the order number, the same value treasuryDocuments
            // puts on the split cash movement.
            if (!p.secondCheque.isEmpty()) ch.add({p.ordpg, m.accounts[static_cast<size_t>(p.account)].conta, p.secondCheque, kSecondCheque + p.ordpg});
            so.add({p.ordpg, c.pkemp});
        }
        o.finish();
        ch.finish();
        so.finish();
    }
    {
        // One row per cash movement. CHEQORD falls back to the movement's order number when it has
        // no cheqord, which matches the first-cheque key written to CHEQORD above.
        TableWriter w(db, QStringLiteral("ORDCAI"), {"CONTA", "DTLAN", "CREDI", "DEBIT", "NOME", "ORDPG", "REG", "ORDCRE", "CHEQORD", "NTRANSF"});
        for (const CashMove& c : y.cash)
            w.add({m.accounts[static_cast<size_t>(c.account)].conta, c.date, money(c.credit), money(c.debit), c.name, key(c.ordpg), c.seq, key(c.ordcre),
                   key(c.cheqord ? c.cheqord : c.ordpg), key(c.ntransf)});
        w.finish();
        TableWriter r(db, QStringLiteral("ORDCRE"), {"ORDCRE", "CONTA", "DTLAN", "VALOR"});
        // Only entries numbered by numberReceipts (positive amounts not tied to a commitment) have
        // a nonzero ordcre and get a row.
        for (const RevenueEntry& e : y.revenue)
            if (e.ordcre) r.add({e.ordcre, m.accounts[static_cast<size_t>(e.account)].conta, e.date, money(e.amount)});
        r.finish();
        TableWriter t(db, QStringLiteral("TRANSFENTIDADE"), {"ENTIDADEORIGEM", "ENTIDADEDESTINO", "CONTAORIGEM", "CONTADESTINO", "VALOR", "DTLAN"});
        // Transfers are written as stored, including negative ones such as the July annulment
        // added by runTreasury.
        for (const Transfer& x : y.transfers)
            t.add({x.from, x.to, m.accounts[static_cast<size_t>(x.fromAccount)].conta, m.accounts[static_cast<size_t>(x.toAccount)].conta, money(x.value), x.date});
        t.finish();
    }
}

// All work runs in one transaction, committed only at the end. Two queries find each creditor's
// first month, a third reads the creditors, and then the inserts follow.
void writeSuppliersSent(fb::Database& db, const Year& y)
{
    // Each creditor's first month: of its commitments (budget lines and restos, the restos
    // in January; the payroll's creditor stays out, the year having personnel commitments),
    // or of the court journal's entries that name it.
    std::map<int, int> month;
    // Any date before the year counts as January. A creditor noted twice keeps the earlier month:
    // a prior-year date gives 1, and a later note of month 4 leaves it at 1.
    const auto note = [&](int codif, const QDate& d) {
        const int mm = d.year() < y.year ? 1 : d.month();
        auto [it, novo] = month.emplace(codif, mm);
        if (!novo) it->second = std::min(it->second, mm);
    };
    fb::Transaction tr = db.startTransaction();
    // Covers creditors of CODTIP 01 or 02 with a nonzero commitment on a ficha that is a budget
    // line (EXTRA = 'N') or has a BALCO starting 3211. Dates up to 31 December count, earlier
    // years included, and each creditor gets its earliest date.
    fb::Cursor c = tr.query(QStringLiteral(
        "SELECT A.CODIF, MIN(E.DATAE) FROM DESFOR A INNER JOIN DESPES E ON E.CODIF = A.CODIF INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
        "WHERE ((D.EXTRA = 'N') OR (D.BALCO LIKE '3211%')) AND (E.VADEM <> 0) AND (A.CODTIP IN ('01','02')) AND E.DATAE <= ? GROUP BY A.CODIF"),
                            {y.dec31()});
    while (c.next()) note(c[0].toInt(), c[1].toDate());
    c.close();
    // Covers creditors with a non-empty INSMF, matched to the journal through AUDESP_NUMERO,
    // limited to entries within the year.
    c = tr.query(QStringLiteral("SELECT A.CODIF, MIN(E.DATAE) FROM DESFOR A INNER JOIN CONDIA_TCE E ON E.FORN_IDENT = A.AUDESP_NUMERO "
                                "WHERE (NOT A.INSMF IS NULL) AND (A.INSMF <> '') AND E.DATAE BETWEEN ? AND ? GROUP BY A.CODIF"),
                 {y.jan1(), y.dec31()});
    while (c.next()) note(c[0].toInt(), c[1].toDate());
    c.close();

    // Stored as the gathering stores them, in the order of the months.
    fb::Statement insere = tr.prepare(QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME, ENDERECO, NUMERO, BAIRRO, CEP, FONE, TIPO, "
                                                     "UF, CIDADE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // A multimap keeps rows with equal keys in insertion order. The loop therefore visits months
    // in ascending order and, within a month, creditors in DESFOR's CODIF order.
    std::multimap<int, fb::Row> porMes;
    c = tr.query(QStringLiteral("SELECT CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, UF, CEPCI FROM DESFOR ORDER BY CODIF"));
    // Only creditors noted by one of the two queries are kept.
    while (c.next())
        if (auto m = month.find(c[0].toInt()); m != month.end()) porMes.emplace(m->second, c.row());
    c.close();
    std::set<QString> chaves;
    for (const auto& [mm, r] : porMes) {
        const sagres::DocumentoFornecedor doc = sagres::documentoFornecedor(r["INSMF"].toString(), r["CODIF"].toString());
        // A document key seen before is skipped. Since months ascend, a key shared by several
        // creditors is stored once, under its earliest month.
        if (!chaves.insert(doc.chave).second) continue;
        // REF is the two-digit month, a dot, then the year: month 3 gives "03." followed by the
        // year.
        insere.execute({doc.chave, QStringLiteral("%1.%2").arg(mm, 2, 10, QLatin1Char('0')).arg(y.year), tce::LimpaTexto(r["NOME"].toString()),
                        r["ENDER"], r["NUMERO"], r["BAIRRO"], r["CEP"], r["TELEF"], doc.TIPO, tce::LimpaTexto(r["UF"].toString()),
                        tce::LimpaTexto(r["CEPCI"].toString())});
    }
    // Releases the prepared statement before the transaction commits.
    insere = fb::Statement();
    tr.commit();
}

}  // namespace demo

#pragma once
// The demo municipality in memory: its structure (entities, budget units, programmes,
// links, budget lines, revenue records, bank accounts, suppliers, registers), shared by
// both years, and the events of one year (commitments with their liquidations and
// payments, revenue entries, budget changes, cash movements). The areas of DemoData
// build it in order and then write it to the databases.

#include "app/demo/DemoCalendar.h"
#include "app/demo/DemoNames.h"
#include "app/demo/DemoRandom.h"

#include <QDate>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace demo {

// ------------------------------------------------------------------ structure

enum class EntityKind { CityHall, Chamber, PensionFund };

struct Entity {
    int code = 0;           // TABEMPRESA.EMPRESA
    EntityKind kind = EntityKind::CityHall;
    int tipo = 1;           // 1 city hall, 2 chamber, 8 pension fund
    QString name;
    QString cnpj;           // digits
    int codaudesp = 0;
    QString domain;         // e-mail domain
    int supplier = -1;      // the entity as a creditor (index into suppliers)
    int mainUnit = -1;      // unit of its extra-budget records
    int cashAccount = -1;   // its cash (tesouraria) account
    int mainAccount = -1;   // its ordinary movement account
};

struct Organ {
    QString poder, orgao, nome;
    int entity = 0;
};

// What a unit does, which decides its functions, links and spending.
enum class Area { Legislative, Administration, Finance, Education, Health, Social, Works, Agriculture, Culture, Environment, Pension };

struct Unit {
    QString poder, orgao, unidade, codlo, nome;
    int entity = 0;
    Area area = Area::Administration;
    int payrollWeight = 0;  // share of the entity's payroll
    int officer = -1;       // political agent who orders its expense (until officerUntil)
    int newOfficer = -1;    // who takes over after officerUntil, or -1
    QDate officerUntil;
    int manager = -1;
    QDate created;          // the day a law created it; invalid: older than the demo's years
};

struct Program {
    QString code, name, objective;
    QDate created;          // as Unit::created
};

struct Action {
    QString code, name, indicator;
    int tipo = 2;           // 1 project, 2 activity, 3 special operation
    int program = 0;
    QDate created;          // as Unit::created
};

// What the commitments of an element are like.
enum class Spend {
    Payroll, Temporary, EmployerRpps, EmployerInss, Benefit, Material, ServicePj, ServicePf, Travel,
    Distribution, Tickets, Aid, Grant, Taxes, Refund, Works, Equipment, Interest, Amortization, Utility, Rent, Technology,
    // The other personnel expense of the personnel expense statement: outsourced labour, family
    // allowance, judicial sentences, labour indemnities, the fund's other benefits.
    Personnel,
    // The pension fund's lines that only its own plan commits (tickets, consultancy, taxes,
    // refunds, securities): no purchase is drawn on them.
    FundOwn
};

struct Element {
    QString categoria, grupo, modalidade, elemento, name;
    Spend spend = Spend::Material;
    std::vector<std::pair<QString, QString>> subElements;  // (desdobro, name)
    QString catec(const QString& desdobro = QStringLiteral("00")) const
    {
        return categoria + u'.' + grupo + u'.' + modalidade + u'.' + elemento + u'.' + desdobro;
    }
};

struct Link {
    QString grupo, codigo, name, tipo, tce;  // tipo 'R' ordinary, 'U' linked; tce: the court's source
    // 'A': a link of the indirect administration (tipo then 'A' autarchy, 'F' foundation, 'E'
    // dependent company), which only revenue uses.
    QString classe;
    QDate created;  // the day a law created it (registered that day); invalid: registered on 1 January
    bool indireta() const { return classe == u"A"; }
    QString key() const { return grupo + codigo; }
};

struct BudgetLine {
    int ficha = 0;
    int entity = 0;
    int unit = 0;
    QString funcao, subfuncao;
    int action = 0;
    int element = 0;
    int link = 0;
    QString fongrupo;
    Spend spend = Spend::Material;  // what is bought on it
    bool special = false;   // opened by a special credit during the year
    QString tipo;           // DESDIS.TIPO: 'ID', 'DV', 'DJ', 'PR' or none
    QDate created;          // the law that created its unit or action opened it that day; invalid:
                            // a line of the budget law, or a special credit opened when first needed
};

// Advance: money advanced to servants, to be accounted for (an asset of the journal).
enum class ExtraKind { Inss, Rpps, Irrf, Iss, Alimony, Loans, TransferOut, TransferIn, RestosProcessed, RestosUnprocessed, Advance };

// An extra-budget item (EXTRA) with its expense and revenue records.
struct ExtraItem {
    int code = 0;
    int entity = 0;
    ExtraKind kind = ExtraKind::Inss;
    QString name, balcoTce, balco, codTceRevenue, codTceExpense;
    int expenseFicha = 0;   // DESDIS record, 0 when none
    int revenueFicha = 0;   // RECDIS record, 0 when none
    int link = 0;
    int creditor = -1;      // who the retained money is paid to
};

// Revenue kinds decide when the money comes in.
enum class Inflow { Tax, Retention, Fpm, Icms, Monthly, Seasonal, Weekly, Yield, Grant, Deduction, FromEntity, Extra };

struct RevenueRecord {
    int ficha = 0;
    int entity = 0;
    QString codre;
    bool extra = false;
    int link = 0;
    Inflow inflow = Inflow::Monthly;
    int weight = 0;         // share of its link's revenue
    int deducts = 0;        // for a deduction record: the first record of the code it deducts from
    int extraItem = -1;
    QString balco, balcoTce, codTce, fongrupo;
    bool irrf = false, issqn = false, inss = false, prev = false;
    QString tipo;           // RECDIS.TIPO: 'TI', 'CS', 'CF', 'FU', 'RP', 'OD' or none
    int seasonFrom = 1, seasonTo = 12;
    QDate created;          // registered on the day a law created its unit; invalid: older than
                            // the demo's years
};

struct RevenueName {
    QString codre, name;
    bool valid = true;
};

enum class AccountKind { Cash, Movement, Linked };

struct BankAccount {
    QString conta, contac, banco, agencia, recur;
    int entity = 0;
    AccountKind kind = AccountKind::Movement;
    int link = 0;
    QString classpi;
    QDate opened;
    QDate created;          // opened and registered on the day a law created its unit; invalid:
                            // older than the demo's years
    QString balco() const;
    QString balcoTce() const;
    QString condiaBalco() const;  // the journal's cash account
};

// The banks of the accounts: (code, name).
const std::vector<std::pair<QString, QString>>& banks();

struct Supplier {
    int codif = 0;
    QString name, doc, digits;   // doc: the CPF or CNPJ as typed; digits: without punctuation
    QString codtip;              // '01' person, '02' company, '03' internal
    bool company = true;
    Address address;
    QString trade;               // what it sells
};

struct Agent {
    int code = 0;
    QString cpf, rg, orgao, nome, municipio, uf, email, tipo;
    QDate data;
};

struct Technician {
    int code = 0;
    QString cpf, crc, nome, tipo, razao, cnpj, ddd, fone, celular, email, endereco, numero, complemento, bairro,
        municipio, estado, cep, ativo;
};

struct Work {
    int seq = 0;
    QString name;
};

// A bidding process of an entity, with the supplier that won it.
struct Bidding {
    QString licit, number;      // "PREGÃO PRESENCIAL", "012/2016"
    int supplier = -1;
};

struct Municipality {
    int escala = 1;
    int year = 2016;        // the working year
    std::vector<Entity> entities;
    std::vector<Organ> organs;
    std::vector<Unit> units;
    std::vector<Program> programs;
    std::vector<Action> actions;
    std::vector<std::pair<QString, int>> unitActions;  // DESORC: (projativ, unit)
    std::vector<Element> elements;
    std::vector<Link> links;
    std::vector<BudgetLine> lines;
    std::vector<ExtraItem> extraItems;
    std::vector<RevenueRecord> revenue;
    std::vector<RevenueName> revenueNames;
    std::vector<BankAccount> accounts;
    std::vector<Supplier> suppliers;
    std::vector<Agent> agents;
    std::vector<Technician> technicians;
    std::vector<Work> works;
    QString treasurer;
    std::map<QString, QString> functions, subfunctions;  // code -> name

    const Entity& entity(int code) const { return entities[static_cast<size_t>(code - 1)]; }
    int linkIndex(const QString& grupo, const QString& codigo) const;
    int accountFor(int entity, int link) const;  // the account that moves a link's money
    const RevenueRecord* revenueRecord(int ficha) const;
    // The deduction record that takes the FUNDEB's share of a budget revenue record's code,
    // or null: every record of a deducted code (one per link) is deducted by it.
    const RevenueRecord* deductionOf(const RevenueRecord& r) const;
    int supplierOfTrade(const QString& trade) const;  // the first supplier of a trade (CODIF)
    const RevenueName* revenueName(const QString& codre) const;
};

// ------------------------------------------------------------------ one year's events

// A liquidation (a DESSUB row) or its annulment (a negative amount naming the annulled one).
struct SubEntry {
    int numsub = 0;
    int numsuba = 0;
    QDate date;
    Cents amount = 0;
    QString doc, history;
    Cents paid = 0;         // DESSUB.VAPAG, net of payment annulments
    QDate paidOn;
    // plan
    QDate plannedPay;       // invalid: not paid this year
    bool bounce = false;    // its payment is annulled and made again
};

enum class RetentionKind { IrrfWork, IrrfOther, Iss, Inss, Rpps, Alimony, Loans };

struct Retention {
    int numsub = 0;
    RetentionKind kind = RetentionKind::Iss;
    Cents amount = 0;
    int ficha = 0;          // the revenue record it goes to (set by the treasury)
    QDate date;
};

// A RATEIO_PAGAMENTO row: a payment of a sub-entry, or its annulment (negative value).
struct Payment {
    int id = 0;
    int numsub = 0;
    int order = 0;
    int account = 0;
    QDate date;
    Cents value = 0, discount = 0, annulled = 0;
    QString cheque;         // number, or "TRANSF" for an electronic transfer
    QDate cleared;          // when the bank took it
};

// An annulment (negative) or a reinforcement (positive) of a commitment: a DESPES row of its own.
struct Change {
    int pkemp = 0;
    QDate date;
    Cents amount = 0;
    QString history;
};

// Where a restos a pagar record came from in the previous year; the records carried from one
// commitment share it.
struct RestosOrigin {
    QString codlo, cfpro, catec, ano;
};

struct Commitment {
    int pkemp = 0, nempg = 0;
    int entity = 0;
    int ficha = 0;
    int line = -1;          // budget line, or -1 for extra-budget and restos records
    int extraItem = -1;     // an extra-budget payment: the item it settles
    int element = 0;
    int seq = 0;            // creation order, to number the rows
    QString desdobro = QStringLiteral("01");
    int link = 0;
    int codif = 0;
    QDate date;
    Cents amount = 0;
    QString tpem = QStringLiteral("OR");
    QString tipo;           // DESPES.TIPO: 'PE' a judicial sentence of the period, or none
    QString licit, proclic, contrato, proc, docum, history;
    int codobra = 0;
    // restos a pagar (a commitment of the previous year)
    bool restos = false, processed = false;
    std::shared_ptr<const RestosOrigin> origin;  // restos only
    std::vector<Change> changes;
    std::vector<SubEntry> subs;
    std::vector<Payment> payments;
    std::vector<Retention> retentions;

    Cents net() const;          // amount with its changes
    Cents liquidated() const;   // sum of the sub-entries
    Cents paid() const;         // sum of the payments
    const SubEntry* sub(int numsub) const;
    SubEntry* sub(int numsub);
    QDate firstLiquidation() const;
    // Liquidated whole: one liquidation, never annulled, of all that was committed, and no
    // change to the commitment. Only such a commitment carries its liquidation's date
    // (DESPES.DTLIQ); one liquidated in instalments has them in DESSUB alone.
    bool liquidatedWhole() const;
    QDate lastPayment() const;
    const QString& codloAnt() const { return origin ? origin->codlo : semOrigem(); }
    const QString& cfproAnt() const { return origin ? origin->cfpro : semOrigem(); }
    const QString& catecAnt() const { return origin ? origin->catec : semOrigem(); }
    const QString& anoResto() const { return origin ? origin->ano : semOrigem(); }

private:
    static const QString& semOrigem()
    {
        static const QString vazio;
        return vazio;
    }
};

struct RevenueEntry {
    int ficha = 0;
    int seq = 0;
    QDate date;
    Cents amount = 0;
    int account = 0;
    int fichadeduz = 0;     // a deduction: the record of the revenue it deducts from
    int commitment = -1;    // a retention: the commitment it was withheld from (index)
    int numsub = 0;
    int ordcre = 0;
    QString history;
};

struct BudgetChange {
    int line = 0;
    int ie = 1;             // 1 supplementary (+) or reduction (-), 2 special credit
    Cents value = 0;
};

struct Decree {
    QString number, lei;
    QDate date;
    std::vector<BudgetChange> changes;
};

struct PaymentOrder {
    int ordpg = 0, seq = 0, entity = 0;
    QDate date;
    int account = 0;
    QString cheque;
    int commitment = 0, numsub = 0;  // what it pays (index into the commitments)
    bool annulment = false;
    QString secondCheque;   // a second cheque that pays part of it, or empty
};

struct Transfer {
    int from = 0, to = 0, fromAccount = 0, toAccount = 0;
    QDate date;
    Cents value = 0;
};

struct CashMove {
    int account = 0;
    QDate date;
    Cents credit = 0, debit = 0;
    QString name, cheque;
    int ordpg = 0, ordcre = 0;
    int seq = 0;
    int ntransf = 0;        // the transfer between entities it is a side of, or 0
    int cheqord = 0;        // its cheque's key when not the order's number, or 0
};

struct Year {
    int year = 2016;
    int pricePercent = 100;  // the previous year's money is worth a little less
    Calendar calendar{2016};
    std::vector<Commitment> commitments;
    std::vector<RevenueEntry> revenue;
    std::vector<Decree> decrees;
    std::vector<PaymentOrder> orders;
    std::vector<Transfer> transfers;
    std::vector<CashMove> cash;
    std::map<int, Cents> dotac;          // ficha -> initial appropriation
    std::map<int, QDate> lineCreated;    // ficha -> when a special credit opened it
    std::map<int, Cents> forecast;       // revenue ficha -> forecast
    std::map<int, Cents> opening;        // account -> balance on 1 January
    std::map<int, Cents> closing;        // account -> balance on 31 December
    // Consignments withheld and not yet paid to their creditors: (entity, extra item) ->
    // amount; what the previous year left, and what this year leaves.
    std::map<std::pair<int, int>, Cents> carriedRetentions, unsettledRetentions;
    int nextSeq = 1;

    explicit Year(int y) : year(y), calendar(y) {}
    QDate jan1() const { return QDate(year, 1, 1); }
    QDate dec31() const { return QDate(year, 12, 31); }
    // Whether a register row created on `created` (invalid: before the demo's years) is in
    // the year's database, and the day it counts as registered there (DT_INSERIR): what the
    // year found registered counts from 1 January.
    bool has(const QDate& created) const { return !created.isValid() || created.year() <= year; }
    QDate registered(const QDate& created) const { return created.isValid() && created.year() == year ? created : jan1(); }
};

// The chart-of-accounts entry of an account of the court's chart.
struct TceAccount {
    QString balco, titco, dc, especific, isf, funcao;
};

}  // namespace demo

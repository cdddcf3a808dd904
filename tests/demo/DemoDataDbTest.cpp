// The demo installation: a municipality's two years of data, the same for the same scale,
// whose amounts, references, dates, books and stand-ins hold together, and which the
// program's own checks of the generation run find nothing wrong with.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "app/cli/DemoCommand.h"
#include "app/cli/Lei4320Command.h"
#include "app/cli/SagresCommand.h"
#include "app/demo/DemoData.h"
#include "app/demo/DemoNames.h"
#include "pcasp/PCASP.h"
#include "platform/db/Firebird.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/Format.h"
#include "registers/RelatorioUnidade.h"
#include "reports/Periodo.h"
#include "reports/anexos/AnexosDespesa.h"
#include "reports/anexos/AnexosListagem.h"
#include "reports/anexos/AnexosTesouraria.h"
#include "reports/anexos/AnexosReceita.h"
#include "reports/anexos/CalculoAnexoI.h"
#include "reports/anexos/FunPrev.h"
#include "reports/anexos/RestosAPagar.h"
#include "reports/anuais/RelacoesAnuais.h"
#include "reports/lc101/Dtp.h"
#include "reports/lc101/Rcl.h"
#include "reports/regionais/ProcessoLicitatorio.h"
#include "reports/regionais/Tabelas.h"
#include "sagres/Arquivos.h"
#include "sagres/ContextoGeracao.h"
#include "sagres/ExecucaoSagres.h"
#include "sagres/Gerador.h"
#include "sagres/Lei4320.h"
#include "sagres/LogErros.h"
#include "tests/support/PlanilhaGravada.h"
#include "tests/support/Statements.h"
#include "tests/support/ContextoTeste.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

namespace {

// Tests that the demo installation holds consistent data and that the program's reports,
// command-line tools and generation run work on it; kYear is the working year, and kYear - 1 is
// the previous year's database. The DemoDataDb fixture builds the installation once per suite, and
// each of its tests opens the working year's database, plus the previous year's or the reference
// database where needed. Most checks are SQL counts of rows that break a rule, passed to
// expectNone, which expects zero from each. The DemoGenerationRunDb, DemoSuppliersDb,
// DemoCommitmentsDb and DemoChangesDb tests build their own installation instead of using the
// shared, read-only one. tableDigests lets two installations be compared table by table, and
// guessParameters supplies bind values so that every SELECT the program holds can be run.
constexpr int kYear = 2016;

// Lists the user tables sorted by name; a system flag of 0 drops system tables, a null view BLR
// drops views, and TRIM strips the padding of the fixed-width relation name.
QStringList userTables(fb::Database& db)
{
    QStringList out;
    // One transaction, used only to read the catalogue, which is gone when the function returns.
    fb::Transaction tr = db.startTransaction();
    fb::Cursor c = tr.query(QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
    while (c.next()) out << c[0].toString();
    return out;
}

// Each table's rows as text, sorted (the order they were written in does not count) and
// hashed, by table.
std::map<QString, QString> tableDigests(const fb::ConnectParams& p)
{
    // Opens its own connection from the parameters, so the caller may pass either a freshly made
    // installation or the suite's one; it is detached before returning.
    fb::Database db(p);
    std::map<QString, QString> out;
    // A new transaction per table, so each table is read on its own.
    for (const QString& table : userTables(db)) {
        QStringList rows;
        fb::Transaction tr = db.startTransaction();
        fb::Cursor c = tr.query(QStringLiteral("SELECT * FROM ") + table);
        while (c.next()) {
            QStringList values;
            // NULL is written as the control character 0x01, so a NULL and an empty string give
            // different rows; fields are then joined with 0x1f, so adjacent values cannot merge
            // into the same text.
            for (const fb::Value& v : c.row().values()) values << (v.isNull() ? QStringLiteral("\x01") : v.toString());
            rows << values.join(QChar(0x1f));
        }
        // Sorting makes the digest independent of the order the server returns rows in, so two
        // databases filled with the same rows in a different order still match.
        rows.sort();
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QString& r : rows) h.addData(r.toUtf8() + '\n');
        // The digest is the row count, a space and the first 16 hex digits of the SHA-256; for
        // example, a table of 120 rows gives "120 " followed by 16 hex characters. A count
        // difference is thus readable in a failure message even when the hash alone would not say
        // why.
        out[table] = QString::number(rows.size()) + u' ' + QString::fromLatin1(h.result().toHex().left(16));
    }
    db.detach();
    return out;
}

// A rule checked against the data: a label shown when it fails and a query that counts the rows
// breaking the rule, so a count of zero means the rule holds.
struct Check {
    const char* what;
    const char* sql;  // counts the rows that break the rule
};

// Fixture for the read-only checks: the installation is static and shared across the suite, while
// each test gets its own connection to the working year through the year member.
class DemoDataDb : public ::testing::Test {
protected:
    // The demo is made once for this build of the test program (embedded); the suite's
    // tests share a copy of it and only read.
    static void SetUpTestSuite() { install = new TestInstall(demoInstallOptions()); }
    // Frees the shared installation after the last test of the suite and resets the pointer, so a
    // stray later use fails on null instead of reading freed memory.
    static void TearDownTestSuite()
    {
        delete install;
        install = nullptr;
    }

    // Runs a single-value query in a fresh transaction and returns it as a 64-bit integer; every
    // counting check in the file goes through here.
    static std::int64_t number(fb::Database& db, const QString& sql, const fb::Params& params = {})
    {
        fb::Transaction tr = db.startTransaction();
        return tr.queryValue(sql, params).toInt64();
    }
    // Like number, but returns the value as a Decimal brought to two decimal places, so amounts
    // read from columns of different scales compare equal when their values are (10.5 and 10.50,
    // say).
    static Decimal amount(fb::Database& db, const QString& sql, const fb::Params& params = {})
    {
        fb::Transaction tr = db.startTransaction();
        return tr.queryValue(sql, params).toDecimal().rescaled(2);
    }
    // Each check gets as many of the parameters as it has marks.
    void expectNone(fb::Database& db, std::initializer_list<Check> checks, const fb::Params& params = {})
    {
        // Each check is given only as many leading parameters as its text has question marks. With
        // params {first, last}, a two-mark query gets both, a one-mark query gets first, and a
        // query with none gets an empty list, so one parameter list can serve a mixed set of
        // checks.
        for (const Check& c : checks) {
            const QString sql = QString::fromUtf8(c.sql);
            // Expects a count of zero; on failure the check's label is printed with the count.
            EXPECT_EQ(number(db, sql, params.mid(0, sql.count(u'?'))), 0) << c.what;
        }
    }

    // Created in SetUpTestSuite and deleted in TearDownTestSuite; it is null outside the suite, so
    // the year member below may only be built while the suite is running.
    static TestInstall* install;
    // Built from the shared installation when each test's fixture is constructed, which is why
    // SetUpTestSuite must have run first.
    fb::Database year{install->yearParams()};
};

// Out-of-class definition of the static member, starting null.
TestInstall* DemoDataDb::install = nullptr;

// In both years.
TEST_F(DemoDataDb, NoCommitmentIsLiquidatedOrPaidBeyondWhatCameBefore)
{
    // The previous year's database is opened here because the same amount rules must hold in both
    // years.
    fb::Database previous(install->previousYearParams());
    // The loop runs the same checks on each database; SCOPED_TRACE names the year in any failure.
    for (fb::Database* db : {&year, &previous}) {
        SCOPED_TRACE(db == &year ? "working year" : "previous year");
        // An original commitment is a DESPES row with PKEMPA null; its reinforcements and
        // annulments are rows whose PKEMPA names it, and their VADEM adds to or takes from its
        // amount. Liquidations are DESSUB rows and payments are RATEIO_PAGAMENTO rows of the same
        // PKEMP. For example, 100 committed, 20 reinforced and -30 annulled leave 90, which the
        // liquidations may not exceed and which the payments may not exceed in turn. DESCSUB keeps
        // NUMSUB as text, hence the casts.
        expectNone(*db, {
            {"liquidated beyond what was committed",
             "SELECT COUNT(*) FROM DESPES P WHERE P.PKEMPA IS NULL AND (SELECT COALESCE(SUM(S.VADEM), 0) FROM DESSUB S WHERE S.PKEMP = P.PKEMP)"
             " > P.VADEM + COALESCE((SELECT SUM(C.VADEM) FROM DESPES C WHERE C.PKEMPA = P.PKEMP), 0)"},
            {"paid beyond what was liquidated",
             "SELECT COUNT(*) FROM DESPES P WHERE P.PKEMPA IS NULL AND (SELECT COALESCE(SUM(R.VALOR), 0) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = P.PKEMP)"
             " > (SELECT COALESCE(SUM(S.VADEM), 0) FROM DESSUB S WHERE S.PKEMP = P.PKEMP)"},
            {"annulled below zero",
             "SELECT COUNT(*) FROM DESPES P WHERE P.PKEMPA IS NULL AND P.VADEM + COALESCE((SELECT SUM(C.VADEM) FROM DESPES C WHERE C.PKEMPA = P.PKEMP), 0) < 0"},
            {"a sub-entry paid beyond its amount", "SELECT COUNT(*) FROM DESSUB WHERE VAPAG > VADEM AND VADEM > 0"},
            {"a sub-entry whose paid amount is not what its payments add up to",
             "SELECT COUNT(*) FROM DESSUB S WHERE S.VAPAG <> (SELECT COALESCE(SUM(R.VALOR), 0) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = S.PKEMP AND R.NUMSUB = S.NUMSUB)"},
            {"a payment withholding more than it pays", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE VALOR > 0 AND DESCO > VALOR"},
            {"a withholding without its payment",
             "SELECT COUNT(*) FROM DESCSUB D WHERE NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = D.PKEMP AND R.NUMSUB = CAST(D.NUMSUB AS INTEGER) AND R.VALOR > 0)"},
            {"withholdings of a payment that differ from its discount",
             "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R WHERE R.VALOR > 0 AND R.DESCO <> (SELECT COALESCE(SUM(D.VALOR), 0) FROM DESCSUB D WHERE D.PKEMP = R.PKEMP AND D.NUMSUB = CAST(R.NUMSUB AS VARCHAR(10)))"},
            {"a payment annulment without the payment it annuls",
             "SELECT COUNT(*) FROM RATEIO_PAGAMENTO A WHERE A.VALOR < 0 AND NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = A.PKEMP AND P.NUMSUB = A.NUMSUB AND P.VALOR = -A.VALOR AND P.DTLAN <= A.DTLAN)"},
            {"a liquidation annulment of nothing",
             "SELECT COUNT(*) FROM DESSUB A WHERE A.VADEM < 0 AND NOT EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUBA AND S.VADEM = -A.VADEM)"},
            {"a budget line committed beyond its appropriation and credits",
             "SELECT COUNT(*) FROM DESDIS D WHERE D.EXTRA = 'N' AND D.DOTAC + COALESCE((SELECT SUM(A.VALOR) FROM DESALD A WHERE A.FICHA = D.FICHA), 0)"
             " < (SELECT COALESCE(SUM(P.VADEM), 0) FROM DESPES P WHERE P.FICHA = D.FICHA)"},
            {"a decree that takes more than it gives", "SELECT COUNT(*) FROM (SELECT DECRETO FROM DESALD GROUP BY DECRETO HAVING SUM(VALOR) < 0)"},
        });
    }
}

TEST_F(DemoDataDb, EveryReferenceResolves)
{
    // Every check counts the rows whose reference finds no row in the table it points at, in the
    // working year only. Classification checks skip extra-budget lines (EXTRA = 'S'), which carry
    // an extra-budget item instead. For restos, the action is read from characters 13 to 16 of
    // CFPRO_ANT.
    expectNone(year, {
        {"commitment of an unknown creditor", "SELECT COUNT(*) FROM DESPES P WHERE NOT EXISTS (SELECT 1 FROM DESFOR F WHERE F.CODIF = P.CODIF)"},
        {"commitment of an unknown record", "SELECT COUNT(*) FROM DESPES P WHERE NOT EXISTS (SELECT 1 FROM DESDIS D WHERE D.FICHA = P.FICHA)"},
        {"change of an unknown commitment", "SELECT COUNT(*) FROM DESPES P WHERE P.PKEMPA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DESPES C WHERE C.PKEMP = P.PKEMPA)"},
        {"commitment with an unknown link",
         "SELECT COUNT(*) FROM DESPES P WHERE NOT EXISTS (SELECT 1 FROM VINCODIGO V WHERE V.VINGRUPO = P.VINGRUPO AND V.VINCODIGO = P.VINCODIGO)"},
        {"restos of an unknown unit", "SELECT COUNT(*) FROM DESPES P WHERE P.CODLO_ANT IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TABUNIDADE T WHERE T.CODLO = P.CODLO_ANT)"},
        {"restos of an unknown action",
         "SELECT COUNT(*) FROM DESPES P WHERE P.CFPRO_ANT IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TABPROJATIV A WHERE A.PROJATIV = SUBSTRING(P.CFPRO_ANT FROM 13 FOR 4))"},
        {"work of a commitment not registered", "SELECT COUNT(*) FROM DESPES P WHERE P.CODOBRA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CADOBRA O WHERE O.SEQUENCIAL = P.CODOBRA)"},
        {"sub-entry of an unknown commitment", "SELECT COUNT(*) FROM DESSUB S WHERE NOT EXISTS (SELECT 1 FROM DESPES P WHERE P.PKEMP = S.PKEMP AND P.PKEMPA IS NULL)"},
        {"payment of an unknown sub-entry",
         "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R WHERE NOT EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB)"},
        {"payment from an unknown account", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R WHERE NOT EXISTS (SELECT 1 FROM DESCON D WHERE D.CONTA = R.CONTA)"},
        {"payment of an unknown order", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R WHERE NOT EXISTS (SELECT 1 FROM ORDPAG O WHERE O.ORDPG = R.ORDPG)"},
        {"payment order without its split", "SELECT COUNT(*) FROM ORDPAG O WHERE O.COMP = 'S' AND NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.ORDPG = O.ORDPG)"},
        {"withholding into an unknown revenue record", "SELECT COUNT(*) FROM DESCSUB D WHERE NOT EXISTS (SELECT 1 FROM RECDIS R WHERE R.FICHA = D.FICHA)"},
        {"budget line of an unknown unit", "SELECT COUNT(*) FROM DESDIS D WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE T WHERE T.CODLO = D.CODLO)"},
        {"budget line of an unknown action", "SELECT COUNT(*) FROM DESDIS D WHERE D.EXTRA = 'N' AND NOT EXISTS (SELECT 1 FROM TABPROJATIV A WHERE A.PROJATIV = D.PROJATIV)"},
        {"budget line of an unknown programme", "SELECT COUNT(*) FROM DESDIS D WHERE D.EXTRA = 'N' AND NOT EXISTS (SELECT 1 FROM TABPROGRAMA A WHERE A.PROGRAMA = D.PROGRAMA)"},
        {"budget line of an unknown function", "SELECT COUNT(*) FROM DESDIS D WHERE D.EXTRA = 'N' AND NOT EXISTS (SELECT 1 FROM TABFUNCAO F WHERE F.FUNCAO = D.FUNCAO)"},
        {"budget line of an unknown subfunction", "SELECT COUNT(*) FROM DESDIS D WHERE D.EXTRA = 'N' AND NOT EXISTS (SELECT 1 FROM TABSUBFUNCAO F WHERE F.SUBFUNCAO = D.SUBFUNCAO)"},
        {"budget line of an unknown category",
         "SELECT COUNT(*) FROM DESDIS D WHERE D.EXTRA = 'N' AND NOT EXISTS (SELECT 1 FROM TABCATEC T WHERE T.CATEGORIA = D.CATEGORIA AND T.GRUPO = D.GRUPO"
         " AND T.MODALIDADE = D.MODALIDADE AND T.ELEMENTO = D.ELEMENTO AND T.DESDOBRO = D.DESDOBRO)"},
        {"record of an unknown link", "SELECT COUNT(*) FROM DESDIS D WHERE NOT EXISTS (SELECT 1 FROM VINCODIGO V WHERE V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO)"},
        {"extra-budget record of an unknown item",
         "SELECT COUNT(*) FROM DESDIS D WHERE D.EXTRA = 'S' AND NOT EXISTS (SELECT 1 FROM EXTRA X WHERE X.EXTRA = D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA)"},
        {"budget change of an unknown line", "SELECT COUNT(*) FROM DESALD A WHERE NOT EXISTS (SELECT 1 FROM DESDIS D WHERE D.FICHA = A.FICHA AND D.EXTRA = 'N')"},
        {"budget change of an unknown decree", "SELECT COUNT(*) FROM DESALD A WHERE NOT EXISTS (SELECT 1 FROM CADDECRETO D WHERE D.DECRETO = A.DECRETO)"},
        {"revenue entry of an unknown record", "SELECT COUNT(*) FROM RECEIT R WHERE NOT EXISTS (SELECT 1 FROM RECDIS D WHERE D.FICHA = R.FICHA)"},
        {"withheld revenue of an unknown commitment", "SELECT COUNT(*) FROM RECEIT R WHERE R.PKEMP IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DESPES P WHERE P.PKEMP = R.PKEMP)"},
        {"deduction entry of an unknown deduction", "SELECT COUNT(*) FROM RECEIT R WHERE R.FICHADEDUZ IS NOT NULL AND NOT EXISTS (SELECT 1 FROM RECORC_DEDUCOES D WHERE D.FICHA = R.FICHADEDUZ)"},
        {"revenue record of a code not in the table", "SELECT COUNT(*) FROM RECDIS R WHERE NOT EXISTS (SELECT 1 FROM RECTAB T WHERE T.CODRE = R.CODRE)"},
        {"deduction of a code not in the table", "SELECT COUNT(*) FROM RECORC_DEDUCOES D WHERE NOT EXISTS (SELECT 1 FROM RECTAB T WHERE T.CODRE = D.CODRE)"},
        {"movement of an unknown account", "SELECT COUNT(*) FROM ORDCAI O WHERE NOT EXISTS (SELECT 1 FROM DESCON D WHERE D.CONTA = O.CONTA)"},
        {"receipt order into an unknown account", "SELECT COUNT(*) FROM ORDCRE O WHERE NOT EXISTS (SELECT 1 FROM DESCON D WHERE D.CONTA = O.CONTA)"},
        {"cheque of an unknown order", "SELECT COUNT(*) FROM CHEQORD C WHERE NOT EXISTS (SELECT 1 FROM ORDPAG O WHERE O.ORDPG = C.ORDPG)"},
        {"account of an unknown bank", "SELECT COUNT(*) FROM DESCON D WHERE NOT EXISTS (SELECT 1 FROM BANCOS B WHERE B.BANCO = D.BANCO)"},
        {"transfer between unknown accounts",
         "SELECT COUNT(*) FROM TRANSFENTIDADE T WHERE NOT EXISTS (SELECT 1 FROM DESCON D WHERE D.CONTA = T.CONTAORIGEM AND D.EMPRESA = T.ENTIDADEORIGEM)"
         " OR NOT EXISTS (SELECT 1 FROM DESCON D WHERE D.CONTA = T.CONTADESTINO AND D.EMPRESA = T.ENTIDADEDESTINO)"},
        {"unit of an unknown organ", "SELECT COUNT(*) FROM TABUNIDADE T WHERE NOT EXISTS (SELECT 1 FROM TABORGAO O WHERE O.PODER = T.PODER AND O.ORGAO = T.ORGAO)"},
        {"action of a unit not registered", "SELECT COUNT(*) FROM DESORC D WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE T WHERE T.CODLO = D.CODLO)"},
        {"journal entry in an account the court's chart lacks", "SELECT COUNT(*) FROM CONDIA_TCE C WHERE NOT EXISTS (SELECT 1 FROM CONPLA_TCE P WHERE P.BALCO = C.BALCO)"},
        {"journal entry of an unknown entity", "SELECT COUNT(*) FROM CONDIA_TCE C WHERE NOT EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = C.UG)"},
        {"journal entry in an account the system's chart lacks", "SELECT COUNT(*) FROM CONDIA C WHERE NOT EXISTS (SELECT 1 FROM CONPLA P WHERE P.BALCO = C.BALCO)"},
        {"officer of an unknown unit", "SELECT COUNT(*) FROM QUELT_ORDENADOR O WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE T WHERE T.CODLO = O.UNIDADE)"},
        {"manager of an unknown unit", "SELECT COUNT(*) FROM QUELT_GESTOR O WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE T WHERE T.CODLO = O.UNIDADE)"},
    });
}

TEST_F(DemoDataDb, EventsFallInTheYearAndTheOpeningOnItsFirstDay)
{
    // The year's own events start on 2 January because 1 January holds only the opening. Cash
    // movements may fall on 1 January itself, since they open with each account's balance.
    const QDate first(kYear, 1, 2), last(kYear, 12, 31), opening(kYear, 1, 1);
    // Each query has two marks, so each gets the pair (2 January, 31 December). Commitments with
    // ANO_RESTO set are restos inscribed from the previous year, and they are excluded from the
    // first check.
    expectNone(year, {
        {"a commitment of the year outside it", "SELECT COUNT(*) FROM DESPES WHERE ANO_RESTO IS NULL AND (DATAE < ? OR DATAE > ?)"},
        {"a change of a commitment outside the year", "SELECT COUNT(*) FROM DESPES WHERE PKEMPA IS NOT NULL AND (DATAE < ? OR DATAE > ?)"},
        {"a payment outside the year", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE DTLAN < ? OR DTLAN > ?"},
        {"a revenue entry outside the year", "SELECT COUNT(*) FROM RECEIT WHERE DTLAN < ? OR DTLAN > ?"},
        {"a decree outside the year", "SELECT COUNT(*) FROM CADDECRETO WHERE DTLAN < ? OR DTLAN > ?"},
        {"a transfer outside the year", "SELECT COUNT(*) FROM TRANSFENTIDADE WHERE DTLAN < ? OR DTLAN > ?"},
    }, {first, last});
    // Movements, unlike other events, may sit on the opening day, so the range starts on 1
    // January.
    expectNone(year, {
        {"a movement before the opening or after the year", "SELECT COUNT(*) FROM ORDCAI WHERE DTLAN < ? OR DTLAN > ?"},
    }, {opening, last});
    // Kinds 1 and 2 (opening and budget) must fall on 1 January, and kinds above 3 must fall after
    // it; these two checks leave kind 3's date unconstrained.
    expectNone(year, {
        {"an opening or budget entry on another day than 1 January", "SELECT COUNT(*) FROM CONDIA_TCE WHERE IE IN (1, 2) AND DATAE <> ?"},
        {"a routine entry on 1 January", "SELECT COUNT(*) FROM CONDIA_TCE WHERE IE > 3 AND DATAE <= ?"},
    }, {opening});
    // Inscribed restos are original commitments (PKEMPA null) dated in the previous year; the year
    // is bound as an integer to compare with EXTRACT.
    expectNone(year, {
        {"restos a pagar of another year than the previous one", "SELECT COUNT(*) FROM DESPES WHERE ANO_RESTO IS NOT NULL AND PKEMPA IS NULL AND EXTRACT(YEAR FROM DATAE) <> ?"},
    }, {kYear - 1});
}

// In both years.
TEST_F(DemoDataDb, TheBooksBalanceAndTheMonthlyBalancesFollowFromThem)
{
    // The balance rules are checked in the previous year too, since its closing feeds the working
    // year's opening.
    fb::Database previous(install->previousYearParams());
    // Each database is paired with its year, so the dates bound below fall in that year.
    const std::pair<fb::Database*, int> years[] = {{&year, kYear}, {&previous, kYear - 1}};
    for (const auto& [db, y] : years) {
        SCOPED_TRACE(y);
        // Only the opening-movement check has a mark, so only it takes the bound 1 January. In the
        // bank check the inner SUM totals each account's day, and the windowed SUM keeps a running
        // balance by date. For example, 1000 credited on 1 January and 300 debited on 5 January
        // run 1000 and then 700, while a day ending at -50 is counted. The last check compares the
        // journal's bank accounts (11111...) with the cash movements of each entity.
        expectNone(*db, {
            {"court journal: debits differ from credits on a day, entity and kind",
             "SELECT COUNT(*) FROM (SELECT DATAE, UG, IE FROM CONDIA_TCE GROUP BY DATAE, UG, IE HAVING SUM(DEBIT) <> SUM(CREDI))"},
            {"system journal: debits differ from credits on a day and entity",
             "SELECT COUNT(*) FROM (SELECT DATAE, EMPRESA FROM CONDIA GROUP BY DATAE, EMPRESA HAVING SUM(DEBIT) <> SUM(CREDI))"},
            {"a monthly balance that does not close", "SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE SALDO_FINAL <> SALDO_INICIAL - CREDI + DEBIT"},
            {"a month that does not open with the previous month's close",
             "SELECT COUNT(*) FROM CONPLA_TCE_MES A JOIN CONPLA_TCE_MES B ON B.UG = A.UG AND B.BALCO = A.BALCO"
             " AND CAST(B.MES AS INTEGER) = CAST(A.MES AS INTEGER) + 1 WHERE B.SALDO_INICIAL <> A.SALDO_FINAL"},
            {"a bank account whose balance goes below zero at the end of a day",
             "SELECT COUNT(*) FROM (SELECT SUM(SUM(CREDI) - SUM(DEBIT)) OVER (PARTITION BY CONTA ORDER BY DTLAN) AS SALDO FROM ORDCAI GROUP BY CONTA, DTLAN) WHERE SALDO < 0"},
            {"an account whose opening movement is not its opening balance",
             "SELECT COUNT(*) FROM DESCON D WHERE D.SALDOINICIAL <> (SELECT COALESCE(SUM(O.CREDI - O.DEBIT), 0) FROM ORDCAI O WHERE O.CONTA = D.CONTA AND O.DTLAN = ?)"},
            {"bank balances of the journal that differ from the movements",
             "SELECT COUNT(*) FROM TABEMPRESA E WHERE (SELECT COALESCE(SUM(C.DEBIT - C.CREDI), 0) FROM CONDIA_TCE C WHERE C.UG = E.EMPRESA AND C.BALCO LIKE '11111%')"
             " <> (SELECT COALESCE(SUM(O.CREDI - O.DEBIT), 0) FROM ORDCAI O JOIN DESCON D ON D.CONTA = O.CONTA WHERE D.EMPRESA = E.EMPRESA)"},
        }, {QDate(y, 1, 1)});
        // Each month's movement of an account is what its entries of the month add up to;
        // month 14's, what the closing entries of 31 December add up to.
        std::map<QString, QString> entries, balances;
        // One transaction reads both sides of the comparison, so both see the same data.
        fb::Transaction tr = db->startTransaction();
        // Entries are keyed "UG BALCO month" with the value "debits/credits". Kinds 1 and 2
        // (opening and budget) are left out; kinds 33 and up are put under month 14, where the
        // monthly balances keep the closing.
        fb::Cursor e = tr.query(QStringLiteral(
            "SELECT UG, BALCO, CASE WHEN IE >= 33 THEN 14 ELSE EXTRACT(MONTH FROM DATAE) END, SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE WHERE IE > 2 GROUP BY 1, 2, 3"));
        while (e.next()) entries[e[0].toString() + u' ' + e[1].toString() + u' ' + QString::number(e[2].toInt())] = e[3].toString() + u'/' + e[4].toString();
        // Months with no movement are left out, since the entries side has no key for them; both
        // sides format their amounts through toString, so the map comparison also needs the same
        // text for the same amount.
        fb::Cursor b = tr.query(QStringLiteral("SELECT UG, BALCO, CAST(MES AS INTEGER), DEBIT, CREDI FROM CONPLA_TCE_MES WHERE DEBIT <> 0 OR CREDI <> 0"));
        while (b.next()) balances[b[0].toString() + u' ' + b[1].toString() + u' ' + QString::number(b[2].toInt())] = b[3].toString() + u'/' + b[4].toString();
        // Without this, two empty maps would pass the equality below.
        EXPECT_FALSE(balances.empty());
        EXPECT_EQ(balances, entries);
        // The closing leaves the results and the budget's accounts at nothing, and the
        // year's result in the surplus or deficit of the year.
        expectNone(*db, {
            {"a result or budget account left open by the closing",
             "SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = '14' AND SUBSTRING(BALCO FROM 1 FOR 1) BETWEEN '3' AND '6' AND SALDO_FINAL <> 0"},
            {"a closing entry on another day than 31 December", "SELECT COUNT(*) FROM CONDIA_TCE WHERE IE >= 32 AND DATAE <> ?"},
            {"a closing entry outside the results, the budget's accounts and the year's surplus",
             "SELECT COUNT(*) FROM CONDIA_TCE WHERE (IE = 33 AND SUBSTRING(BALCO FROM 1 FOR 1) NOT IN ('3', '4') AND BALCO <> '237110100')"
             " OR (IE = 34 AND SUBSTRING(BALCO FROM 1 FOR 1) NOT IN ('5', '6'))"},
        }, {QDate(y, 12, 31)});
        // Each of the three entities must have both closing kinds. By the check above, kind 33
        // closes classes 3 and 4 into the year's surplus account, and kind 34 closes the budget's
        // classes 5 and 6.
        for (int entity = 1; entity <= 3; ++entity)
            for (int ie : {33, 34})
                EXPECT_GT(number(*db, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = ? AND IE = ?"), {entity, ie}), 0)
                    << "entity " << entity << ", kind " << ie;
    }
}

// The checks the generation run makes before it writes the court's files, each month and
// for the annual reference 13 (whose period is 31 December).
TEST_F(DemoDataDb, TheGenerationRunFindsNothingToComplainAbout)
{
    // The three entities, appended to the period for statements that take an entity list.
    const fb::Params entities{1, 2, 3};
    // Statements are read by name from the program's own statement files, so the test asks exactly
    // what the generation run asks.
    EXPECT_EQ(number(year, programStatement(QStringLiteral("run.entidades_sem_codigo"))), 0);
    EXPECT_GT(number(year, programStatement(QStringLiteral("run.tabela_da_receita"))), 0);
    for (const char* name : {"run.agentes", "run.ordenadores", "run.gestores"}) EXPECT_GT(number(year, programStatement(QString::fromUtf8(name))), 0) << name;
    fb::Transaction tr = year.startTransaction();
    // queryRow gives an empty optional when there is no row, so EXPECT_FALSE means the statement
    // found nothing to complain about.
    EXPECT_FALSE(tr.queryRow(programStatement(QStringLiteral("run.unidades_de_restos")), {QDate(kYear, 1, 1)})) << "restos of a unit that no longer exists";
    EXPECT_FALSE(tr.queryRow(programStatement(QStringLiteral("run.restos_no_exercicio")))) << "restos dated in the working year";
    // The banks credit December's yield on its last day.
    EXPECT_EQ(tr.queryValue(programStatement(QStringLiteral("run.ultimo_lancamento"))).toDate(), QDate(kYear, 12, 31));
    // Here a row is needed: it shows that the closing of 31 December was written to the journal.
    EXPECT_TRUE(tr.queryRow(programStatement(QStringLiteral("run.finalizacao_do_diario")), {QDate(kYear, 12, 31)})) << "the journal was not closed";
    // Months 1 to 12 and reference 13, the annual reference.
    for (int month = 1; month <= 13; ++month) {
        // A month runs from its first day to the day before the next month's first. February 2016
        // gives 1 to 29 February, since 2016 is a leap year, and reference 13 gives 31 December to
        // 31 December.
        const QDate from = month == 13 ? QDate(kYear, 12, 31) : QDate(kYear, month, 1), to = month == 13 ? from : from.addMonths(1).addDays(-1);
        const QString when = QStringLiteral("month %1: ").arg(month);
        // The statement takes the month number, so reference 13 is checked as month 12.
        EXPECT_EQ(tr.queryValue(programStatement(QStringLiteral("run.ordenadores_sem_unidade")), {from.month()}).toInt64(), 0) << qPrintable(when);
        // The statement uses the period twice, hence four values.
        EXPECT_FALSE(tr.queryRow(programStatement(QStringLiteral("run.rateio_diferente")), {from, to, from, to})) << qPrintable(when) << "splits differ from payments";
        // The Params sum gives five values: from, to, 1, 2 and 3.
        EXPECT_FALSE(tr.queryRow(programStatement(QStringLiteral("run.unidades_com_varios_ordenadores")), fb::Params{from, to} + entities))
            << qPrintable(when) << "a unit with two officers";
        EXPECT_FALSE(tr.queryRow(programStatement(QStringLiteral("run.ordens_com_varios_cheques")), fb::Params{from, to} + entities))
            << qPrintable(when) << "an order paid with several cheques";
        // Every period, including the one-day annual reference, must have journal entries.
        EXPECT_GT(tr.queryValue(programStatement(QStringLiteral("run.lancamentos_do_periodo")), {from, to}).toInt64(), 0) << qPrintable(when);
        for (int entity = 1; entity <= 3; ++entity) {
            const QString who = when + QStringLiteral("entity %1: ").arg(entity);
            // Per entity: no payment without its split, and the revenue and commitment totals
            // equal what the journal holds for the same period.
            EXPECT_FALSE(tr.queryRow(programStatement(QStringLiteral("run.pagamentos_sem_rateio")), {entity, from, to})) << qPrintable(who);
            EXPECT_EQ(tr.queryValue(programStatement(QStringLiteral("run.total_receita")), {from, to, entity}).toDecimal(),
                      tr.queryValue(programStatement(QStringLiteral("run.total_receita_no_diario")), {from, to, entity}).toDecimal())
                << qPrintable(who) << "revenue against the journal";
            EXPECT_EQ(tr.queryValue(programStatement(QStringLiteral("run.total_despesa")), {from, to, entity}).toDecimal(),
                      tr.queryValue(programStatement(QStringLiteral("run.total_despesa_no_diario")), {from, to, entity}).toDecimal())
                << qPrintable(who) << "commitments against the journal";
            // The monthly balances are keyed by a two-digit month text, so month 3 becomes "03"
            // and reference 13 is looked up as "12".
            EXPECT_GT(tr.queryValue(programStatement(QStringLiteral("run.balancete_do_mes")), {QStringLiteral("%1").arg(from.month(), 2, 10, QChar(u'0')), entity}).toInt64(), 0)
                << qPrintable(who) << "no monthly balance";
        }
    }
}

// What the budget files send each month: in January the budget law and the whole register;
// from February on, what the month's laws created (a unit, its programme and action, the
// lines a special credit opened), dated in the month.
TEST_F(DemoDataDb, TheBudgetFilesSendEachMonthWhatWasRegisteredInIt)
{
    // The generated files go to a temporary folder, which QTemporaryDir removes when the test
    // ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The first five court files by number; their statuses come back in this order, so index 0 is
    // file 1.
    const QList<const sagres::Arquivo*> files = {sagres::arquivoSagres(1), sagres::arquivoSagres(2), sagres::arquivoSagres(3),
                                                 sagres::arquivoSagres(4), sagres::arquivoSagres(5)};
    for (int month = 1; month <= 12; ++month) {
        // The request wants the month as two digits, for example "03".
        const QString mes = QStringLiteral("%1").arg(month, 2, 10, QChar(u'0'));
        SCOPED_TRACE(qPrintable(mes));
        // A request for entity 1 (the city hall), writing into the temporary folder.
        sagres::PedidoGeracao p;
        p.mes = mes;
        p.empresa = 1;
        p.pasta = dir.path();
        sagres::ContextoGeracao ctx;
        {
            // The transaction lives only while the context is prepared; the generator is then
            // given the database itself.
            fb::Transaction tr = year.startTransaction();
            ctx = sagres::preparaGeracao(tr, p);
        }
        // The list of expense elements allowed in the files, read from the installation's
        // table-definition folder.
        ctx.elementosDespesa = sagres::codigosDaLista(install->layout().tabdefDir() + QStringLiteral("MIROV_ELEMENTODESP_2015.XML"));
        sagres::LogErros log;
        sagres::Gerador g(year, ctx, log);
        g.escreve(files);
        // One status per file asked for.
        ASSERT_EQ(g.status().size(), 5);
        // File 1 goes in January only ("Não Exportar Arquivos Iniciais" is checked later).
        EXPECT_EQ(g.status()[0].estado, month == 1 ? sagres::EstadoArquivo::Sucesso : sagres::EstadoArquivo::NenhumaInformacao);
        // Files 2 to 5 succeed every month. From February on, each holds at most five lines,
        // because a month sends only what its laws registered and not the whole register.
        for (int i = 1; i < 5; ++i) {
            EXPECT_EQ(g.status()[i].estado, sagres::EstadoArquivo::Sucesso) << qPrintable(g.status()[i].arquivo);
            if (month > 1) {
                EXPECT_LE(g.status()[i].linhas.toInt(), 5) << qPrintable(g.status()[i].arquivo) << ": more than the month registered";
            }
        }
        // An empty error log is expected; if not, the first error's text is shown.
        EXPECT_TRUE(log.linhas().isEmpty()) << qPrintable(log.linhas().isEmpty() ? QString() : log.linhas().front().ERRO);
    }
    // The previous year knew nothing of them.
    fb::Database previous(install->previousYearParams());
    // In the previous year every row of these registers carries its first day, so the year created
    // nothing. The working year must have at least 11 rows per table registered after 1 January.
    for (const char* table : {"TABUNIDADE", "TABPROGRAMA", "TABPROJATIV"}) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DT_INSERIR <> ?").arg(QLatin1String(table));
        EXPECT_EQ(number(previous, sql, {QDate(kYear - 1, 1, 1)}), 0) << table;
        EXPECT_GE(number(year, sql, {QDate(kYear, 1, 1)}), 11) << table;
    }
    // A unit the year created orders its expense from its first day, and spends after it.
    expectNone(year, {
        {"a unit created in the year without an officer from its first day",
         "SELECT COUNT(*) FROM TABUNIDADE T WHERE T.DT_INSERIR > ? AND NOT EXISTS (SELECT 1 FROM QUELT_ORDENADOR O WHERE O.UNIDADE = T.CODLO AND O.DTINI = T.DT_INSERIR)"},
        {"a commitment before its line was opened",
         "SELECT COUNT(*) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.EXTRA = 'N' AND P.DATAE < D.DT_INSERIR"},
        {"a line opened without its special credit",
         "SELECT COUNT(*) FROM DESDIS D WHERE D.EXTRA = 'N' AND D.DT_INSERIR > ? AND NOT EXISTS (SELECT 1 FROM DESALD A WHERE A.FICHA = D.FICHA AND A.DTLAN = D.DT_INSERIR AND A.VALOR > 0)"},
    }, {QDate(kYear, 1, 1)});
}

// Annex I balances its two sides in every month the annex menu offers, for each kind of sheet.
TEST_F(DemoDataDb, AnnexIBalancesEveryMonth)
{
    // One transaction serves all three sheet kinds and the twelve months.
    fb::Transaction tr = year.startTransaction();
    for (anexos::TipoBalancete tipo : {anexos::TipoBalancete::Orcamentario, anexos::TipoBalancete::Funcao, anexos::TipoBalancete::Grupo}) {
        for (int month = 1; month <= 12; ++month) {
            // Only the month is given, with empty dates, so the period is worked out from the
            // month; aceito() confirms it was accepted before its dates are used.
            const relatorios::ResultadoPeriodo p = relatorios::calculaPeriodo({.mes = month, .dtIni = {}, .dtFim = {}, .exercicio = kYear});
            ASSERT_TRUE(p.aceito());
            // A new calculator each time, for the month's first and last days as calculaPeriodo
            // gave them.
            const anexos::Balancete b =
                anexos::CalculoAnexoI(tr).calcula(tipo, {relatorios::dataDoPeriodo(p.inicial), relatorios::dataDoPeriodo(p.final), month});
            // The two sides must be equal, and the next check needs them above zero, so an empty
            // month showing 0 = 0 does not pass.
            EXPECT_EQ(b.totalReceita, b.totalDespesa) << qPrintable(anexos::tituloBalancete(tipo)) << ", month " << month;
            EXPECT_GT(b.totalReceita, Decimal(0, 2)) << qPrintable(anexos::tituloBalancete(tipo)) << ", month " << month;
        }
    }
}

TEST_F(DemoDataDb, EachEntityHasItsOwnYear)
{
    // Each entity must have rows of every kind below, so none of the three is left empty in any
    // part of the data.
    for (int entity = 1; entity <= 3; ++entity) {
        // The last query finds the entity's own supplier record: the CGC has its dots, slash and
        // dash removed before comparing with the digits-only document, so "11.222.333/0001-81"
        // matches "11222333000181".
        for (const char* sql : {"SELECT COUNT(*) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.EMPRESA = ? AND D.EXTRA = 'N'",
                                "SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE EMPRESA = ? AND VALOR > 0",
                                "SELECT COUNT(*) FROM RECEIT X JOIN RECDIS R ON R.FICHA = X.FICHA WHERE R.EMPRESA = ?",
                                "SELECT COUNT(*) FROM DESCON WHERE EMPRESA = ?",
                                "SELECT COUNT(*) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.EMPRESA = ? AND D.BALCO LIKE '3211%'",
                                "SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = ? AND IE > 3",
                                "SELECT COUNT(*) FROM CONDIA WHERE EMPRESA = ?",
                                "SELECT COUNT(*) FROM DESFOR F JOIN TABEMPRESA E ON REPLACE(REPLACE(REPLACE(E.CGC, '.', ''), '/', ''), '-', '') = F.AUDESP_NUMERO WHERE E.EMPRESA = ?"})
            EXPECT_GT(number(year, QString::fromUtf8(sql), {entity}), 0) << "entity " << entity << ": " << sql;
    }
    // The city hall pays the chamber's duodécimo every month.
    EXPECT_EQ(number(year, QStringLiteral("SELECT COUNT(DISTINCT EXTRACT(MONTH FROM DTLAN)) FROM TRANSFENTIDADE WHERE ENTIDADEORIGEM = 1 AND ENTIDADEDESTINO = 2")), 12);
}

TEST_F(DemoDataDb, CourtCodesAreFilledAsTheRelationshipsLeaveThem)
{
    // COALESCE treats a null code as zero or empty, so a missing code and a blank code both fail.
    // Deductions need a court code starting with 9 and a reference code starting with 9510.
    // Records with RPROC set belong to restos and must sit under account 3211.
    expectNone(year, {
        {"an entity without its court code", "SELECT COUNT(*) FROM TABEMPRESA WHERE COALESCE(CODAUDESP, 0) = 0"},
        {"a link without its court source", "SELECT COUNT(*) FROM VINCODIGO WHERE COALESCE(VINCODIGO_TCE, '') = ''"},
        {"an extra-budget record not related to the court's code",
         "SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'S' AND (COALESCE(COD_TCE, '') = '' OR EXP_TCE IS DISTINCT FROM 'S')"},
        {"an extra-budget revenue record not related", "SELECT COUNT(*) FROM RECDIS WHERE EXTRA = 'S' AND (COALESCE(COD_TCE, '') = '' OR EXP_TCE IS DISTINCT FROM 'S')"},
        {"a deduction without a court code beginning with 9", "SELECT COUNT(*) FROM RECORC_DEDUCOES WHERE COD_TCE NOT LIKE '9%' OR CODRE_REF NOT LIKE '9510%'"},
        {"restos records outside account 3211", "SELECT COUNT(*) FROM DESDIS WHERE RPROC IS NOT NULL AND BALCO NOT LIKE '3211%'"},
    });
}

TEST_F(DemoDataDb, SuppliersHaveValidDocumentsAndBrazilianNames)
{
    fb::Transaction tr = year.startTransaction();
    // INSMF is the formatted document and AUDESP_NUMERO holds its digits only; both are checked
    // against each other below.
    fb::Cursor c = tr.query(QStringLiteral("SELECT CODIF, NOME, INSMF, AUDESP_NUMERO, CODTIP FROM DESFOR"));
    QSet<QString> seen;
    bool apostrophe = false, accents = false;
    int people = 0, companies = 0;
    while (c.next()) {
        const QString name = c[1].toString(), document = c[2].toString(), digits = c[3].toString();
        // The name checks only need one creditor with an apostrophe and one with an accented
        // capital anywhere in the table, so the flags are OR-ed row by row.
        apostrophe = apostrophe || name.contains(u'\'');
        accents = accents || name.contains(QRegularExpression(QStringLiteral("[ÁÂÃÉÊÍÓÔÕÚÇ]")));
        // Creditor code 0 is exempt from the document checks but still counts for the name flags
        // above.
        if (c[0].toInt() == 0) continue;  // the payroll's internal creditor has no document
        // Uniqueness is checked on the digits, so the same document written two ways still counts
        // as a repeat.
        EXPECT_FALSE(seen.contains(digits)) << "repeated document " << qPrintable(document);
        seen.insert(digits);
        // The formatted length tells the two apart: a CPF "123.456.789-09" has 14 characters and a
        // CNPJ "11.222.333/0001-81" has 18.
        if (document.size() == 14) {
            ++people;
            EXPECT_TRUE(demo::doc::validCpf(digits)) << qPrintable(document);
            EXPECT_EQ(demo::doc::formatCpf(digits), document);
        } else {
            ++companies;
            EXPECT_TRUE(demo::doc::validCnpj(digits)) << qPrintable(document);
            EXPECT_EQ(demo::doc::formatCnpj(digits), document);
        }
    }
    // Both name features must occur at least once, and both kinds of document must occur more than
    // ten times each.
    EXPECT_TRUE(apostrophe);
    EXPECT_TRUE(accents);
    EXPECT_GT(people, 10);
    EXPECT_GT(companies, 10);
    // The known documents, to be sure the check digits are the national ones.
    EXPECT_TRUE(demo::doc::validCpf(QStringLiteral("12345678909")));
    EXPECT_TRUE(demo::doc::validCnpj(QStringLiteral("11222333000181")));
    EXPECT_FALSE(demo::doc::validCnpj(QStringLiteral("11222333000182")));
}

// The suppliers the court heard of, each under its first month, and the units report, which
// consistent data leave empty for every unit.
TEST_F(DemoDataDb, SuppliersSentByMonthAndNoUnitWithAnotherEntity)
{
    fb::Transaction tr = year.startTransaction();
    // REF holds the month a supplier was first sent, so at least six distinct months must have
    // sent some.
    EXPECT_GE(tr.queryValue(QStringLiteral("SELECT COUNT(DISTINCT REF) FROM SAGRES_FORNECEDOR")).toInt64(), 6);
    // A creditor named with an apostrophe is among them, its name cleaned as the court's files
    // take it ("D'ÁVILA" as "D AVILA").
    EXPECT_GT(tr.queryValue(QStringLiteral("SELECT COUNT(*) FROM DESFOR A INNER JOIN SAGRES_FORNECEDOR S ON S.CPFCNPJ = A.AUDESP_NUMERO "
                                           "WHERE A.NOME CONTAINING ? AND S.NOME CONTAINING ?"),
                            {QStringLiteral("D'"), QStringLiteral("D ")})
                  .toInt64(),
              0);
    // Every reference has the form two characters, a dot and the year, as in "03.2016".
    EXPECT_EQ(tr.queryValue(QStringLiteral("SELECT COUNT(*) FROM SAGRES_FORNECEDOR WHERE REF NOT LIKE '__.2016'")).toInt64(), 0);
    QStringList unidades;
    // The units' codes are collected first and the cursor is closed before the per-unit report
    // queries run in the same transaction.
    fb::Cursor c = tr.query(QStringLiteral("SELECT DISTINCT CODLO FROM TABUNIDADE"));
    while (c.next()) unidades << c[0].toString();
    c.close();
    int comCodigo = 0;
    for (const QString& u : unidades) {
        // Units without a code are skipped; more than five must have one for the check to mean
        // anything.
        const std::optional<int> codigo = relatorio_unidade::codigoDaUnidade(tr, u);
        if (!codigo) continue;
        ++comCodigo;
        // An empty report for every coded unit is what consistent data give.
        EXPECT_EQ(relatorio_unidade::empenhos(tr, u, *codigo, QString::number(kYear)).rowCount(), 0) << u.toStdString();
    }
    EXPECT_GT(comCodigo, 5);
}

TEST_F(DemoDataDb, StandInsAgreeWithTheTablesTheyStandFor)
{
    const QDate jan1(kYear, 1, 1), dec31(kYear, 12, 31);
    // The views must give the same totals as the tables they summarize: liquidations from DESSUB
    // and payments from RATEIO_PAGAMENTO.
    EXPECT_EQ(amount(year, QStringLiteral("SELECT SUM(VADEM) FROM VIEWLIQ")), amount(year, QStringLiteral("SELECT SUM(VADEM) FROM DESSUB")));
    EXPECT_EQ(amount(year, QStringLiteral("SELECT SUM(VAPAG) FROM VIEWVAPAG")), amount(year, QStringLiteral("SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO")));
    // RECEITA_NIVEL over the whole year must give each budget revenue record the sum of its
    // entries.
    expectNone(year, {
        {"yearly revenue of a record that differs from its entries",
         "SELECT COUNT(*) FROM RECDIS R WHERE R.EXTRA = 'N' AND (SELECT A.ATUAL FROM RECEITA_NIVEL(?, ?) A WHERE A.FICHA = R.FICHA)"
         " <> (SELECT COALESCE(SUM(X.VAREC), 0) FROM RECEIT X WHERE X.FICHA = R.FICHA)"},
    }, {jan1, dec31});
    // CALCULA_APAGAR at 31 December gives, per commitment, the amount left unpaid (committed with
    // changes, less paid) and the processed part (liquidated, less paid). For example, 100
    // committed, 60 liquidated and 40 paid give 60 and 20. CALCULA_SITUACAO's events, summed per
    // commitment, must match its rows. The statement's last balance, taken from the latest date
    // and entry number, must match the sum of all the account's movements.
    expectNone(year, {
        {"a payable at the end of the year that differs from the commitment",
         "SELECT COUNT(*) FROM CALCULA_APAGAR(?) A JOIN DESPES P ON P.PKEMP = A.PKEMP WHERE A.VADEM <> P.VADEM"
         " + COALESCE((SELECT SUM(C.VADEM) FROM DESPES C WHERE C.PKEMPA = P.PKEMP), 0) - COALESCE((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = P.PKEMP), 0)"
         " OR A.PROCESSADO <> (SELECT COALESCE(SUM(S.VADEM), 0) FROM DESSUB S WHERE S.PKEMP = P.PKEMP) - COALESCE((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = P.PKEMP), 0)"},
        {"events of a commitment up to the year's end that differ from its rows",
         "SELECT COUNT(*) FROM (SELECT A.PKEMP, SUM(A.VADEM) E, SUM(A.VALIQ) L, SUM(A.VAPAG) G FROM CALCULA_SITUACAO(?) A GROUP BY A.PKEMP) X JOIN DESPES P ON P.PKEMP = X.PKEMP"
         " WHERE X.E <> P.VADEM + COALESCE((SELECT SUM(C.VADEM) FROM DESPES C WHERE C.PKEMPA = P.PKEMP), 0)"
         " OR X.L <> (SELECT COALESCE(SUM(S.VADEM), 0) FROM DESSUB S WHERE S.PKEMP = P.PKEMP)"
         " OR X.G <> (SELECT COALESCE(SUM(R.VALOR), 0) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = P.PKEMP)"},
        {"a bank statement whose last balance differs from the account's",
         "SELECT COUNT(*) FROM DESCON D WHERE (SELECT FIRST 1 E.SALDO FROM EXTRATO(D.CONTA, '%', '01.12.2016', ?, 'A', 'C', '') E ORDER BY E.DATA DESC, E.NLANC DESC)"
         " <> (SELECT SUM(O.CREDI - O.DEBIT) FROM ORDCAI O WHERE O.CONTA = D.CONTA)"},
    }, {dec31});
    // On 1 January the payables are the restos a pagar, processed and not.
    EXPECT_EQ(amount(year, QStringLiteral("SELECT SUM(VADEM) FROM CALCULA_APAGAR(?)"), {jan1}),
              amount(year, QStringLiteral("SELECT SUM(VADEM) FROM DESPES WHERE ANO_RESTO IS NOT NULL AND PKEMPA IS NULL")));
    // The processed restos are those whose budget line is marked RPROC = 'S'.
    EXPECT_EQ(amount(year, QStringLiteral("SELECT SUM(PROCESSADO) FROM CALCULA_APAGAR(?)"), {jan1}),
              amount(year, QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.RPROC = 'S' AND P.PKEMPA IS NULL")));
}

// The previous year's database holds a year of its own, and what it left unpaid is what
// the working year inscribed as restos a pagar; its accounts close where the working
// year's open.
TEST_F(DemoDataDb, ThePreviousYearLeadsIntoTheWorkingYear)
{
    fb::Database previous(install->previousYearParams());
    // The previous year's database is set up for its own year, as exactly one CADCLI row with that
    // year shows.
    EXPECT_EQ(number(previous, QStringLiteral("SELECT COUNT(*) FROM CADCLI WHERE MEXER = ?"), {QString::number(kYear - 1)}), 1);
    // The previous year must be a full year of data: more than 500 commitments, all dated in that
    // year.
    EXPECT_GT(number(previous, QStringLiteral("SELECT COUNT(*) FROM DESPES")), 500);
    EXPECT_EQ(number(previous, QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE EXTRACT(YEAR FROM DATAE) <> ?"), {kYear - 1}), 0);
    for (int entity = 1; entity <= 3; ++entity) {
        // Per entity, what the previous year left unpaid: each original commitment on a budget
        // line with its changes added and its payments taken off, summed.
        const Decimal unpaid = amount(previous, QStringLiteral(
            "SELECT SUM(P.VADEM + COALESCE((SELECT SUM(C.VADEM) FROM DESPES C WHERE C.PKEMPA = P.PKEMP), 0)"
            " - COALESCE((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = P.PKEMP), 0))"
            " FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE P.PKEMPA IS NULL AND D.EXTRA = 'N' AND D.EMPRESA = ?"), {entity});
        // In the working year the same amount must appear as inscribed restos, the original
        // commitments on lines of account 3211.
        const Decimal restos = amount(year, QStringLiteral(
            "SELECT COALESCE(SUM(P.VADEM), 0) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE P.PKEMPA IS NULL AND D.BALCO LIKE '3211%' AND D.EMPRESA = ?"), {entity});
        EXPECT_EQ(unpaid, restos) << "entity " << entity;
    }
    fb::Transaction tr = previous.startTransaction();
    // Each account's closing balance in the previous year, credits less debits over all its
    // movements.
    fb::Cursor c = tr.query(QStringLiteral("SELECT CONTA, SUM(CREDI - DEBIT) FROM ORDCAI GROUP BY CONTA"));
    int accounts = 0;
    while (c.next()) {
        ++accounts;
        // It must be the opening balance of the same account in the working year, compared at two
        // decimal places.
        EXPECT_EQ(amount(year, QStringLiteral("SELECT SALDOINICIAL FROM DESCON WHERE CONTA = ?"), {c[0]}), c[1].toDecimal().rescaled(2)) << qPrintable(c[0].toString());
    }
    // The loop must have covered more than five accounts, so an empty cursor does not pass.
    EXPECT_GT(accounts, 5);
}

TEST_F(DemoDataDb, TheReferenceDatabaseMapsPernambuco)
{
    // The reference database that maps each state onto the standard charts.
    fb::Database reference(install->pcaspParams());
    fb::Transaction tr = reference.startTransaction();
    const auto pe = tr.queryRow(QStringLiteral("SELECT UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, UTILIZA_PLANO_PADRAO, EXERC_INICIAL FROM ESTADOS_PCASP WHERE UF = 'PE'"));
    ASSERT_TRUE(pe);
    // The state's three flags and first year are concatenated: none of the standard revenue,
    // expense or chart, from 2015 on.
    EXPECT_EQ((*pe)[0].toString() + (*pe)[1].toString() + (*pe)[2].toString() + (*pe)[3].toString(), QStringLiteral("NNN2015"));
    // One row per federal unit.
    EXPECT_EQ(tr.queryValue(QStringLiteral("SELECT COUNT(*) FROM ESTADOS_PCASP")).toInt(), 27);
    // Every category the year commits on maps onto the court's chart.
    fb::Transaction yt = year.startTransaction();
    // Each category committed on is made of its five parts with "00" appended; parts 3, 3, 90, 30
    // and 01 give 3390300100.
    fb::Cursor c = yt.query(QStringLiteral("SELECT DISTINCT CATEGORIA || GRUPO || MODALIDADE || ELEMENTO || DESDOBRO || '00' FROM DESPES WHERE ELEMENTO IS NOT NULL"));
    int categories = 0;
    while (c.next()) {
        ++categories;
        // The mapping is looked up in the reference database for the state and the year, the year
        // bound as text.
        const auto row = tr.queryRow(QStringLiteral("SELECT CONTA_VARIACAO, EMPENHO_DEBITO FROM TABCATEC WHERE CATEC = ? AND UF = 'PE' AND ANO = ?"),
                                     {c[0], QString::number(kYear)});
        ASSERT_TRUE(row) << qPrintable(c[0].toString());
        EXPECT_TRUE((*row)[1].toString().contains(QStringLiteral("/*CONTA*/")));
        // The variation account the mapping names must exist once in the working year's court
        // chart.
        EXPECT_EQ(number(year, QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO = ?"), {(*row)[0]}), 1) << qPrintable((*row)[0].toString());
    }
    EXPECT_GT(categories, 10);
}

// A value for each "?" of one of the program's statements, by what stands before it: a
// date for periods and the procedures' dates, the three entities for an entity list, the
// month for a month, a pattern for LIKE, March of the year where a reference is asked.
fb::Params guessParameters(const QString& sql)
{
    // Periods default to March of the working year, so a period's start and end are 1 and 31
    // March.
    const QDate from(kYear, 3, 1), to(kYear, 3, 31);
    fb::Params out;
    int entity = 0;
    // The text is uppercased once; each "?" is found from left to right, and the text before it,
    // with spacing collapsed, decides its value.
    QString before = sql.toUpper();
    qsizetype at = -1;
    while ((at = before.indexOf(u'?', at + 1)) >= 0) {
        QString left = before.left(at).simplified();
        // A value bound through a cast stands for the column it is compared with.
        if (left.endsWith(QStringLiteral("CAST("))) left = left.chopped(5).simplified();
        // So does one compared through UPPER (the word filters).
        if (left.endsWith(QStringLiteral("UPPER("))) left = left.chopped(6).simplified();
        // Puts spaces around a lone "=" but not the "=" of "<=", ">=" or "!=", so "CODLO=?" is
        // read as "CODLO =" and matches the column rules.
        static const QRegularExpression equals(QStringLiteral("(?<![<>!])="));
        left = left.replace(equals, QStringLiteral(" = ")).simplified();
        // Helper for testing the end of the text before the current mark.
        auto ends = [&](const char* s) { return left.endsWith(QString::fromUtf8(s)); };
        // Only the last 60 characters are searched for an open IN list, so an IN further back does
        // not make a later comma look like a list item.
        const QString tail = left.right(60);
        // Marks in an IN list get 1, 2, 3 and then start again, so "IN (?, ?, ?, ?)" binds 1, 2, 3
        // and 1.
        if (ends("IN (") || ends("IN (?,") || (ends(",") && tail.contains(QStringLiteral(" IN (?")))) {
            out << (++entity > 3 ? (entity = 1) : entity);
            continue;
        }
        // Any other mark resets the counter, so the next list starts again at 1.
        entity = 0;
        // A comparison with EXTRACT(MONTH FROM ...) gets 3, the month of the default period.
        static const QRegularExpression month(QStringLiteral("MONTH FROM [A-Z_.]+\\)+ (=|<|<=)$"));
        // Captures the column name before a trailing " =", for the table of codes below.
        static const QRegularExpression column(QStringLiteral("([A-Z_]+) =$"));
        // Code values that take the place of columns with known codes, so lookups by code are
        // given a value of the right shape.
        static const std::map<QString, fb::Value> codes = {
            {"PROJATIV", "2001"}, {"PROGRAMA", "0001"}, {"FUNCAO", "04"}, {"GRUPO", "3"},  {"CODLO", "02001"},   {"VINGRUPO", "001"},
            {"VINCODIGO", "000"}, {"CATEC", "3390300100"}, {"CODRE", "11120200"}, {"NOMEARQ", "X"}, {"CONTA", "CAIXA01"}, {"CPF", "X"}};
        const auto col = column.match(left);
        // The rules are tried in order, and the first that fits wins: LIKE gets "%", MES gets
        // "03", REF gets "03.2016", UF gets "PE", ANO gets the year, and columns holding entities
        // or keys get 1. A "<" or "<=" gets the period's end; an opening "(" or a ">" or ">=" gets
        // its start, while a bare "=" or "," gets the end. Anything else, such as the first mark
        // of BETWEEN, gets the start.
        if (ends("LIKE")) out << QStringLiteral("%");
        else if (month.match(left).hasMatch()) out << 3;
        else if (col.hasMatch() && codes.count(col.captured(1))) out << codes.at(col.captured(1));
        else if (ends("MES =")) out << QStringLiteral("03");
        else if (ends("REF =")) out << QStringLiteral("03.%1").arg(kYear);
        else if (ends("UF =")) out << QStringLiteral("PE");
        else if (ends("ANO =")) out << QString::number(kYear);
        else if (ends("EMPRESA =") || ends("UG =") || ends("CODIGO =") || ends("PKEMP =") || ends("FICHA =") || ends("SEQUENCIAL =") ||
                 ends("CODAUDESP =") || ends("CODAUDESP <>") || ends("DESTINO =") || ends("ORIGEM ="))
            out << 1;
        else if (ends("<=") || ends("<")) out << to;
        else if (ends("(") || ends(",") || ends(">=") || ends(">") || ends("=")) out << (ends("(") || ends(">=") || ends(">") ? from : to);
        else out << from;
    }
    return out;
}

// Every query of the program runs on the demo data (nothing fails on a value it holds).
TEST_F(DemoDataDb, EveryQueryOfTheProgramRunsOnTheDemoData)
{
    // Statements of the pcasp.sql file run on the reference database; all others run on the
    // working year.
    fb::Database reference(install->pcaspParams());
    // ran counts statements that executed and empty those that returned no rows, which is allowed.
    int ran = 0, empty = 0;
    for (const QString& file : statementFiles()) {
        QStringList problems;
        // Statement files that do not read cleanly leave their problems in the list, which this
        // test does not check.
        for (const NamedStatement& s : readStatements(TestInstall::fixtureText(QStringLiteral("statements/") + file), problems)) {
            // Only reading statements are run, so the shared installation is not changed.
            if (!s.sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive)) continue;
            fb::Database& db = file == QStringLiteral("pcasp.sql") ? reference : year;
            // Each statement runs in its own transaction.
            fb::Transaction tr = db.startTransaction();
            try {
                // Opening the cursor and fetching once is enough to show that the statement runs
                // with the guessed values.
                fb::Cursor c = tr.query(s.sql, guessParameters(s.sql));
                if (!c.next()) ++empty;
                ++ran;
            } catch (const fb::Error& e) {
                ADD_FAILURE() << qPrintable(s.name) << ": " << qPrintable(e.message());
            }
        }
    }
    // Both counts go into the test report's properties, so the share of empty results can be
    // followed.
    RecordProperty("queries", ran);
    RecordProperty("without rows", empty);
    // More than 100 statements must have run, so a failure to find the statement files does not
    // pass.
    EXPECT_GT(ran, 100);
}

// mirov-cli lei4320 on the demo, month by month: every record has its group's length, and a
// month after January has chart records (the accounts of the funds its law opened).
TEST_F(DemoDataDb, TheLaw4320FileOfEachMonthKeepsItsRecordLengths)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Record type character to record length.
    QMap<QChar, int> comprimento;
    // Position i of this text is the type whose length is comprimentos()[i]; the first type is a
    // space.
    const QString tipos = QStringLiteral(" RDUBCT1234EMO");
    for (int i = 0; i < tipos.size(); ++i) comprimento[tipos.at(i)] = sagres::lei4320::comprimentos().at(i);
    for (int mes = 1; mes <= 12; ++mes) {
        const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QChar(u'0'));
        // One output file per month in the temporary folder, for example Lei4320-03.txt.
        const QString saida = dir.filePath(QStringLiteral("Lei4320-%1.txt").arg(mm));
        QString out, err;
        QTextStream o(&out), e(&err);
        // Runs the command as the command line would, for entity 1 and the month; an exit code
        // other than 0 stops the test with what it printed on the error stream.
        ASSERT_EQ(cli::runLei4320({QStringLiteral("--ini"), install->iniPath(), QStringLiteral("--empresa"), QStringLiteral("1"),
                                   QStringLiteral("--mes"), mm, QStringLiteral("--saida"), saida},
                                  o, e),
                  0)
            << qPrintable(err);
        QFile f(saida);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QMap<QChar, int> porTipo;
        // Lines are split on "\n", and each must end in "\r", so records end in CR LF.
        for (const QByteArray& linha : f.readAll().split('\n')) {
            if (linha.isEmpty()) continue;
            ASSERT_TRUE(linha.endsWith('\r')) << qPrintable(mm);
            const QChar tipo = QChar::fromLatin1(linha.at(0));
            ASSERT_TRUE(comprimento.contains(tipo)) << qPrintable(mm) << " " << linha.left(20).constData();
            // The line's length without the "\r" must be its type's length.
            EXPECT_EQ(linha.size() - 1, comprimento[tipo]) << qPrintable(mm) << " " << linha.left(20).constData();
            ++porTipo[tipo];
        }
        // These types must occur every month; "B" is required only in February, and "O" is not
        // required at all.
        for (QChar t : {u' ', u'R', u'D', u'U', u'C', u'T', u'1', u'2', u'3', u'4', u'E', u'M'}) EXPECT_GT(porTipo[t], 0) << qPrintable(mm) << " " << t.toLatin1();
        if (mes == 2) EXPECT_GT(porTipo[u'B'], 0) << "the fund February's law created";
    }
}

// The command makes the same installation as the fill, byte for byte, and the database
// tools read it once the program has let go of it.
TEST_F(DemoDataDb, TheCommandMakesTheSameInstallationAndIsqlReadsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The command is given a folder that does not exist yet, under the temporary one.
    const QString root = dir.path() + QStringLiteral("/demo");
    // Builds the installation at scale 1, which must succeed with exit code 0.
    ASSERT_EQ(cli::runDemo({root, QStringLiteral("--escala"), QStringLiteral("1")}), 0);
    // Where the command put the files, for the working year.
    InstallationLayout made{root, kYear};
    // The ini file and the three databases must all exist.
    for (const QString& f : {made.iniPath(), made.yearDb(), made.previousYearDb(), made.pcaspDb()}) EXPECT_TRUE(QFileInfo::exists(f)) << qPrintable(f);
    // Filled without forced writes, the databases are left with them on, as any other.
    for (const QString& f : {made.yearDb(), made.previousYearDb(), made.pcaspDb()}) {
        // A fresh connection to each database made, to read its forced-writes flag from the
        // monitoring table.
        fb::Database db(installation::connectParams(f));
        fb::Transaction tr = db.startTransaction();
        EXPECT_EQ(tr.queryValue(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")).toInt(), 1) << qPrintable(f);
        tr.commit();
    }
    // A second time it refuses and leaves the installation alone.
    EXPECT_EQ(cli::runDemo({root}), 1);

    // The command-line isql is looked up on the PATH; the test stops if it is not installed.
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    ASSERT_FALSE(isql.isEmpty()) << "isql-fb is installed by scripts/setup";
    QProcess p;
    // Quiet mode, a user name and the working year's database as the command-line arguments.
    p.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("MVNQORN8"), made.yearDb()});
    ASSERT_TRUE(p.waitForStarted());
    // Closing the write channel ends isql's input, so it exits after the one command.
    p.write("show tables;\n");
    p.closeWriteChannel();
    // Allows a minute for isql to finish.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString shown = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << qPrintable(QString::fromLocal8Bit(p.readAllStandardError()));

    // The table digests of the database the command made.
    const auto madeYear = tableDigests(installation::connectParams(made.yearDb()));
    // The working year must hold exactly 66 user tables.
    EXPECT_EQ(madeYear.size(), 66u);
    // Every table the digests list must appear in isql's output.
    for (const auto& [table, digest] : madeYear) EXPECT_TRUE(shown.contains(table)) << "isql does not list " << qPrintable(table);
    // Each database the command made is compared with the suite's installation, which was built in
    // the test setup.
    const std::pair<QString, fb::ConnectParams> pairs[] = {
        {made.yearDb(), install->yearParams()}, {made.previousYearDb(), install->previousYearParams()}, {made.pcaspDb(), install->pcaspParams()}};
    for (const auto& [file, params] : pairs) {
        const auto a = tableDigests(installation::connectParams(file));
        const auto b = tableDigests(params);
        // The table counts must match first; at() below then looks up each name in the other map
        // and throws if it is missing.
        ASSERT_EQ(a.size(), b.size());
        // Equal digests mean equal row counts and equal sorted rows, table by table.
        for (const auto& [table, digest] : a) EXPECT_EQ(digest, b.at(table)) << qPrintable(file) << ": " << qPrintable(table);
    }
}

// The generation run on a copy of the demo, as the window starts it, for a few months, the
// annual reference and January (last: its stamps are the run's only change to the
// registers): every question would be answered so as to go on, and none is asked; each run
// writes its files without a logged error and moves the diary lock forward (never back).
TEST(DemoGenerationRunDb, EndsWithoutStoppingInEveryReferenceTried)
{
    // An installation of its own, because the run changes the registers (the January stamps, among
    // others).
    TestInstall demo(demoInstallOptions());
    // Points the program's settings at this installation; the setting is cleared at the end of the
    // test.
    DefineLocalINI(demo.iniPath());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    fb::Database db(demo.yearParams());

    // Answers that never stop the run: "no" to "stop?", "yes" to "go on?", the split
    // dialogs closed.
    class SemParar : public msg::RecordingSink {
    public:
        // Every message is recorded. A message without an id gets its default answer, and a split
        // dialog ("rateio-...") is closed. A known run question is answered the other way from the
        // answer that stops the run: if Yes stops it, the answer is No, and otherwise it is Yes.
        // Any message with an id is also listed in perguntas, which must stay empty.
        ModalResult show(const msg::Message& m) override
        {
            shown.append(m);
            if (m.id.isEmpty()) return msg::defaultAnswer(m);
            perguntas << m.id;
            if (m.id.startsWith(QStringLiteral("rateio-"))) return ModalResult::Close;
            for (const sagres::PerguntaExecucao& p : sagres::perguntasDaExecucao())
                if (p.chave == m.id) return p.interrompe == ModalResult::Yes ? ModalResult::No : ModalResult::Yes;
            return msg::defaultAnswer(m);
        }
        // The ids of the questions asked during one run.
        QStringList perguntas;
    } respostas;

    // The latest month end a run has locked the diary to; it starts as an empty date.
    QDate trava;
    // The order matters: January runs last, after the annual reference, so its lock date is
    // earlier than the one already set.
    for (const char* mes : {"02", "07", "12", "13", "01"}) {
        SCOPED_TRACE(mes);
        sagres::PedidoExecucao p;
        p.referencia = QString::fromLatin1(mes);
        p.empresa = QStringLiteral("1");
        // The unit whose code starts the names of the written files.
        p.unidade = QStringLiteral("108001");
        // Each reference writes into its own folder, so the files of one run do not mix with
        // another's.
        p.pasta = dir.path() + u'/' + QString::fromLatin1(mes) + u'/';
        ASSERT_TRUE(QDir().mkpath(p.pasta));
        // All runs share one error log path.
        p.logErros = dir.path() + QStringLiteral("/LOG_ERROS.XML");
        respostas.shown.clear();
        respostas.perguntas.clear();

        // A new run object each time, on the same connection.
        sagres::ExecucaoSagres run(db);
        // The run builds its chart object from the state and year read from the first CADCLI row.
        run.definePcasp([&db] {
            fb::Transaction tr = db.startTransaction();
            const std::optional<fb::Row> c = tr.queryRow(QStringLiteral("SELECT FIRST 1 EST, MEXER FROM CADCLI"));
            return pcasp::cria((*c)["EST"].toString(), (*c)["MEXER"].toString(),
                               std::make_shared<pcasp::TPCASPDataQORN>(db, &Tdm::ConexaoPCASPBeforeConnect));
        });
        // Runs the whole generation for the request, answering questions through the sink above.
        const sagres::ResultadoExecucao r = run.executa(p);

        // The run must reach the end; if it does not, the step it stopped at is printed.
        EXPECT_EQ(r.desfecho, sagres::Desfecho::Concluida) << "stopped at step " << r.parada.passo;
        EXPECT_TRUE(respostas.perguntas.isEmpty()) << qPrintable(respostas.perguntas.join(u' '));
        EXPECT_FALSE(r.comErros) << qPrintable(run.log().linhas().isEmpty() ? QString() : run.log().linhas().front().ERRO);
        EXPECT_TRUE(r.exportou);
        // The month's last day, or 31 December for reference 13; "07" gives 31 July.
        const QDate fim = QString::fromLatin1(mes) == u"13" ? QDate(kYear, 12, 31) : QDate(kYear, QString::fromLatin1(mes).toInt(), 1).addMonths(1).addDays(-1);
        // The lock moves to the month's end only when that end is not before the current lock, and
        // otherwise no lock date is returned. Traced: 02 locks 29 February, 07 locks 31 July, 12
        // and 13 both lock 31 December, and 01, whose 31 January is earlier, gets an empty date.
        EXPECT_EQ(r.travaDiario.value_or(QDate()), fim >= trava ? fim : QDate());
        // Keeps the latest lock for the next run.
        trava = std::max(trava, fim);
        // Every file built for the reference was written, and has rows: outside January
        // but the opening files (the budget law, the forecast, the opening balances) and the
        // chart, which the month's defaults leave out, and the restos inscribed, sent in January
        // only.
        EXPECT_EQ(run.status().size(), run.arquivosDaReferencia(p.referencia).size());
        // One status per file of the reference, checked against the state its file should be in.
        for (const sagres::LinhaStatus& l : run.status()) {
            // Files that carry opening data, the chart or inscribed restos, which have rows only
            // in January.
            const bool soEmJaneiro = l.arquivo.endsWith(QStringLiteral("Orcamento.txt")) || l.arquivo.endsWith(QStringLiteral("ElencoContas.txt")) ||
                                     l.arquivo.endsWith(QStringLiteral("PrevisaoReceita.txt")) ||
                                     l.arquivo.endsWith(QStringLiteral("SaldoInicial.txt")) ||
                                     l.arquivo.endsWith(QStringLiteral("RestosInscritos.txt"));
            // The annual files of the elected agents' pay and the pension contributions
            // are always empty: the program holds no data for them.
            const bool semDados = l.arquivo.endsWith(QStringLiteral("RemuneracaoAgentesEletivos.txt")) ||
                                  l.arquivo.endsWith(QStringLiteral("ContribuicaoPrevidenciaria.txt"));
            // Files without data always report no information. The January-only files report
            // success in January and no information in other months. All others must succeed; for
            // example, in "07" the budget file reports no information while the commitment files
            // succeed.
            EXPECT_EQ(l.estado, !semDados && (!soEmJaneiro || QString::fromLatin1(mes) == u"01") ? sagres::EstadoArquivo::Sucesso
                                                                                                  : sagres::EstadoArquivo::NenhumaInformacao)
                << qPrintable(l.arquivo);
        }
    }
    DefineLocalINI(QString());
}


// mirov-cli sagres on a copy of the demo: the files `arquivos` of the city hall's month
// `mes`, written to `pasta`; its exit status, what it printed in `saida` and `erros`.
int sagresNaDemo(const TestInstall& demo, const QString& mes, const QString& pasta, const char* arquivos, QString& saida, QString& erros)
{
    // The streams write straight into the caller's strings.
    QTextStream out(&saida), err(&erros);
    // Entity 1, the month, the output folder and the file numbers as text, with the error log
    // inside the output folder.
    const int rc = cli::runSagres({QStringLiteral("--ini"), demo.iniPath(), QStringLiteral("--empresa"), QStringLiteral("1"),
                                   QStringLiteral("--mes"), mes, QStringLiteral("--pasta"), pasta, QStringLiteral("--arquivos"),
                                   QString::fromLatin1(arquivos), QStringLiteral("--log-erros"), pasta + QStringLiteral("/LOG_ERROS.XML")},
                                  out, err);
    // Flushed so that everything written reaches the strings before they are read.
    out.flush();
    err.flush();
    // Clears the program's settings path, so a later test does not use this installation's.
    DefineLocalINI(QString());
    return rc;
}

// mirov-cli writes the suppliers file alone on a copy of the demo, February then July: each
// file holds only the creditors first sent in its month (January's, gathered during
// February, in neither), and the run logs no error.
TEST(DemoSuppliersDb, EachMonthSendsOnlyItsNewCreditors)
{
    TestInstall demo(demoInstallOptions());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The 14-digit documents already sent, to catch a creditor sent in two months.
    QSet<QByteArray> enviados;
    // The number of records written for each month, compared with the table afterwards.
    QHash<QString, qsizetype> porMes;
    for (const char* mes : {"02", "07"}) {
        SCOPED_TRACE(mes);
        const QString pasta = dir.path() + u'/' + QString::fromLatin1(mes);
        ASSERT_TRUE(QDir().mkpath(pasta));
        QString saida, erros;
        // File 32 is the suppliers file.
        const int rc = sagresNaDemo(demo, QString::fromLatin1(mes), pasta, "32", saida, erros);
        ASSERT_EQ(rc, 0) << erros.toStdString();
        // The status row in state 1, and an empty error log.
        const QStringList linhas = saida.split(u'\n');
        ASSERT_EQ(linhas.size(), 5) << saida.toStdString();
        // The status row begins with the file name (unit, month, year and the file's name) and a
        // tab, and ends in state 1.
        EXPECT_TRUE(linhas.at(1).startsWith(QStringLiteral("108001") + QString::fromLatin1(mes) + QStringLiteral("2016Fornecedores.txt\t")));
        EXPECT_TRUE(linhas.at(1).endsWith(QStringLiteral("\t1"))) << linhas.at(1).toStdString();
        EXPECT_TRUE(linhas.at(3).startsWith(QStringLiteral("SEQ\t")));

        QFile f(pasta + QStringLiteral("/108001") + QString::fromLatin1(mes) + QStringLiteral("2016Fornecedores.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file ends with "\n", so the last piece of the split must be empty and is dropped.
        QList<QByteArray> registros = f.readAll().split('\n');
        ASSERT_EQ(registros.takeLast(), QByteArray());
        EXPECT_FALSE(registros.isEmpty());
        for (const QByteArray& r : registros) {
            // 169 characters and the carriage return.
            EXPECT_EQ(r.size(), 170) << r.constData();  // 169 and the carriage return
            // Characters 6 to 19 hold the creditor's 14-digit document.
            const QByteArray chave = r.mid(6, 14);
            EXPECT_FALSE(enviados.contains(chave)) << chave.constData() << " sent twice";
            enviados.insert(chave);
        }
        porMes[QString::fromLatin1(mes)] = registros.size();
    }
    // The table holds what the files sent under their months, and January's creditors.
    fb::Database db(demo.yearParams());
    fb::Transaction tr = db.startTransaction();
    // Counts the table's suppliers recorded under one month's reference.
    auto contagem = [&tr](const char* ref) {
        return tr.queryValue(QStringLiteral("SELECT COUNT(*) FROM SAGRES_FORNECEDOR WHERE REF = ?"), {QString::fromLatin1(ref)}).toInt64();
    };
    // The table must hold exactly as many as each file wrote, and January must have its own.
    EXPECT_EQ(contagem("02.2016"), porMes.value(QStringLiteral("02")));
    EXPECT_EQ(contagem("07.2016"), porMes.value(QStringLiteral("07")));
    EXPECT_GT(contagem("01.2016"), 0);
    fb::Cursor c = tr.query(QStringLiteral("SELECT CPFCNPJ FROM SAGRES_FORNECEDOR WHERE REF = '01.2016'"));
    while (c.next()) {
        // January's documents are padded to 14 digits with leading zeros, as the files write them;
        // an 11-digit CPF gains three zeros, so none of them may be among those sent.
        const QByteArray chave = c[0].toString().rightJustified(14, u'0').toLatin1();
        EXPECT_FALSE(enviados.contains(chave)) << chave.constData() << " of January sent later";
    }
}

// mirov-cli writes the commitment files alone on a copy of the demo in January: the month's
// commitments and the restos a pagar of 2015, every record of its width, and no error (the
// demo's sub-element list has what its commitments carry).
TEST(DemoCommitmentsDb, JanuarySendsTheCommitmentsAndTheRestosWithoutErrors)
{
    TestInstall demo(demoInstallOptions());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString saida, erros;
    // Files 14 and 24, for January.
    const int rc = sagresNaDemo(demo, QStringLiteral("01"), dir.path(), "14,24", saida, erros);
    ASSERT_EQ(rc, 0) << erros.toStdString() << saida.toStdString();
    const QStringList linhas = saida.split(u'\n');
    // Two status rows, the error list's header and an empty remainder make six pieces.
    ASSERT_EQ(linhas.size(), 6) << saida.toStdString();  // two status rows, an empty error list
    for (int i : {1, 2}) EXPECT_TRUE(linhas.at(i).endsWith(QStringLiteral("\t1"))) << linhas.at(i).toStdString();
    const struct {
        const char* nome;
        int largura;
    } arquivos[] = {{"Empenhos.txt", 643}, {"RestosInscritos.txt", 686}};
    for (const auto& a : arquivos) {
        // The name is the unit, "01", the year and the file's name.
        QFile f(dir.path() + QStringLiteral("/108001012016") + QString::fromLatin1(a.nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << a.nome;
        QList<QByteArray> registros = f.readAll().split('\n');
        ASSERT_EQ(registros.takeLast(), QByteArray());
        EXPECT_GT(registros.size(), 10) << a.nome;
        // Every record is its width plus the carriage return.
        for (const QByteArray& r : registros) EXPECT_EQ(r.size(), a.largura + 1) << a.nome << " " << r.left(60).constData();
    }
}

// mirov-cli writes the changes of commitments and the liquidations alone on a copy of the
// demo: in January, February, July and December each of the seven files has rows, every
// record of its width, and the run exits 0 without errors.
TEST(DemoChangesDb, EveryMonthTriedHasEveryChangeAndLiquidationFile)
{
    TestInstall demo(demoInstallOptions());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* nome;
        int largura;
    } arquivos[] = {{"EmpenhoEstorno.txt", 214},    {"EmpenhoReforco.txt", 214},    {"Liquidacao.txt", 608},
                    {"EstornoRestos.txt", 188},     {"LiquidacaoEstorno.txt", 214}, {"LiquidacaoRestos.txt", 583},
                    {"LiquidacaoRestosEstorno.txt", 217}};
    // January, two middle months and December.
    for (const char* mes : {"01", "02", "07", "12"}) {
        SCOPED_TRACE(mes);
        const QString pasta = dir.path() + u'/' + QString::fromLatin1(mes);
        ASSERT_TRUE(QDir().mkpath(pasta));
        QString saida, erros;
        // The numbers of the seven files, written in one run.
        const int rc = sagresNaDemo(demo, QString::fromLatin1(mes), pasta, "15,16,17,25,34,43,44", saida, erros);
        ASSERT_EQ(rc, 0) << erros.toStdString() << saida.toStdString();
        for (const auto& a : arquivos) {
            // Each file is looked for in the month's folder, under the unit, month and year
            // prefix.
            QFile f(pasta + QStringLiteral("/108001") + QString::fromLatin1(mes) + QStringLiteral("2016") + QString::fromLatin1(a.nome));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << a.nome;
            QList<QByteArray> registros = f.readAll().split('\n');
            ASSERT_EQ(registros.takeLast(), QByteArray());
            EXPECT_FALSE(registros.isEmpty()) << a.nome;
            // Every record is its width plus the carriage return.
            for (const QByteArray& r : registros) EXPECT_EQ(r.size(), a.largura + 1) << a.nome << " " << r.left(60).constData();
        }
    }
}

}  // namespace

// The pension fund's budget execution (the annex menu's row 19): each of its 41 lines has an
// amount in some month of the year, and each but the two TOTALs a name.
TEST_F(DemoDataDb, ThePensionFundsBudgetExecutionHasEveryLineInSomeMonth)
{
    // One transaction for all twelve months.
    fb::Transaction tr = year.startTransaction();
    // A line key maps to whether any month gave it a non-zero amount.
    std::map<QString, bool> comValor;
    for (int mes = 1; mes <= 12; ++mes) {
        // Each month is computed from its first to its last day.
        const funprev::Execucao e = funprev::calculaExecucao(tr, QDate(kYear, mes, 1), QDate(kYear, mes, 1).addMonths(1).addDays(-1));
        // Each side's lines are keyed with a prefix, so the same account on the revenue and
        // expense sides counts as two lines.
        for (const auto& [lado, linhas] : {std::pair{"receita ", &e.receitas}, std::pair{"despesa ", &e.despesas}})
            for (const funprev::LinhaExecucao& l : *linhas) {
                // OR-ing keeps a line marked once any month has given it an amount.
                comValor[QString::fromLatin1(lado) + l.conta] |= !l.valMes.isZero();
                // The TOTAL lines are exempt from needing a name.
                if (l.conta != u"TOTAL") {
                    EXPECT_FALSE(l.nome.trimmed().isEmpty()) << qPrintable(l.conta);
                }
            }
    }
    // The union of the months' lines must come to exactly 41 distinct keys.
    EXPECT_EQ(comValor.size(), 41u);
    for (const auto& [linha, visto] : comValor) EXPECT_TRUE(visto) << linha.toStdString();
}

// The net current revenue of July (the LC 101 menu's first report): every value line has
// revenue in some month of its fourteen, from both years' databases.
TEST_F(DemoDataDb, TheNetCurrentRevenueHasEveryValueLineInSomeMonth)
{
    // The line tables this run writes go into a temporary folder.
    QTemporaryDir pasta;  // the line tables of the run; the demo's own stay as they are
    ASSERT_TRUE(pasta.isValid());
    // Line tables for both years, written into that folder.
    const lc101::TabelaLinhas ano = lc101::atualizaTabelaLinhas(pasta.path() + u'/', kYear);
    const lc101::TabelaLinhas anterior = lc101::atualizaTabelaLinhas(pasta.path() + u'/', kYear - 1);
    fb::Database previous(install->previousYearParams());
    fb::Transaction tr = year.startTransaction();
    fb::Transaction trAnt = previous.startTransaction();
    // The previous year's sums, read from its own database and passed by pointer to the
    // calculation.
    const lc101::SomasDoAno somasAnt = lc101::leSomas(trAnt);
    // July's report of the working year, using both line tables.
    const lc101::TabelaRcl t = lc101::CalculoRcl(tr, &somasAnt, false).calcula(lc101::MapaRcl::doMes(7, kYear), ano, anterior);
    int linhas = 0;
    for (const lc101::LinhaRcl& l : t.linhas) {
        // Only value lines count; titles and the like are skipped.
        if (!l.ehValor()) continue;
        ++linhas;
        // A value line must have a non-zero amount in at least one of its months.
        EXPECT_TRUE(std::any_of(l.MES.begin(), l.MES.end(), [](const std::optional<Decimal>& v) { return v && !v->isZero(); }))
            << qPrintable(l.ID) << " " << qPrintable(l.NOME);
        // The previous year's months too, for the lines the previous year has.
        if (l.ID != u"00120")
            EXPECT_TRUE(l.MES[13] && !l.MES[13]->isZero()) << qPrintable(l.ID) << " in July of the previous year";
    }
    // Exactly ten value lines.
    EXPECT_EQ(linhas, 10);
}

// The revenue and expense annexes (II, VIII, III, V, VI and XI): every amount column is other
// than zero on some line of some month (III: some bimester).
TEST_F(DemoDataDb, EveryAmountColumnOfTheRevenueAndExpenseAnnexesHasAValue)
{
    fb::Transaction tr = year.startTransaction();
    std::map<QString, bool> comValor;
    // Marks each named column of an annex as seen once any row holds a non-zero decimal in it.
    // Because the flag is a reference into the map, a column seen in one month stays seen, and its
    // later scans stop at once.
    const auto confere = [&](const char* anexo, const report::Table& t, std::initializer_list<const char*> colunas) {
        for (const char* c : colunas) {
            bool& visto = comValor[QString::fromLatin1(anexo) + u' ' + QString::fromLatin1(c)];
            for (int i = 0; i < t.rowCount() && !visto; ++i)
                if (const Decimal* d = std::get_if<Decimal>(&t.value(i, QString::fromLatin1(c)))) visto = !d->isZero();
        }
    };
    for (int mes = 1; mes <= 12; ++mes) {
        // January starts on the 2nd, after the opening; the other months start on the 1st.
        const QDate inicio(kYear, mes, mes == 1 ? 2 : 1), fim = QDate(kYear, mes, 1).addMonths(1).addDays(-1);
        confere("II", anexos::linhasAnexoII(tr, inicio, fim), {"PREVISTO", "MES", "ATUAL", "ARRECADAR"});
        confere("VIII", anexos::linhasAnexoVIII(tr, inicio, fim), {"PREVISTO", "MES", "ATUAL", "DIFMAIS", "DIFMENOS"});
        confere("V", anexos::linhasAnexoV(tr, mes), {"DOTACAOATU", "EMPMES", "PAGOSMES", "EMPACU", "PAGOSACU", "SALDODISPONIVEL", "EMPRESERVA"});
        const report::Table vi = anexos::linhasAnexoVI(tr, mes);
        // Annex VI's columns come from the annex's own list.
        for (const QString& c : anexos::camposAnexoVI()) confere("VI", vi, {c.toLatin1().constData()});
        confere("XI", anexos::linhasAnexoXI(tr, mes),
                {"DOTAC", "SUPLEMES", "SUPLEMENTACAOACU", "DOTACAOATU", "EMPMES", "EMPACU", "SALDODISPONIVEL", "PAGOSMES", "PAGOSACU", "RESTOSPAGAR"});
    }
    // Annex III is computed by bimester, six in a year.
    for (int b = 1; b <= 6; ++b) {
        const anexos::AnexoIIICalculado a = anexos::calculaAnexoIII(tr, b, kYear);
        confere("III", a.linhas, {"PREVISTO", "METABIM", "METAANO", "ARRECBIM", "ARRECANO", "DIFBIM", "DIFANO"});
        confere("III Resumo", a.resumo, {"METABIM", "ARRECBIM", "DIFERENCA", "ACUMULADA"});
    }
    // The fixed lists give 4 + 5 + 7 + 10 + 7 + 4 = 37 columns, so a total of 52 also requires 15
    // distinct columns from Annex VI's list.
    EXPECT_EQ(comValor.size(), 52u);
    for (const auto& [coluna, visto] : comValor) EXPECT_TRUE(visto) << coluna.toStdString();
}

// Annex III: the demo's forecast repeats codes (a row per revenue record: 1325.01.02,
// 1721.01.02...) and holds codes under others (1210.46.00 over 1210.46.01, 1922.99.00 over
// 1922.99.01), and every budget record's code has its line: the Total's collection of each
// bimester is its summary's, each record counted once, and one line per code.
TEST_F(DemoDataDb, AnnexIIITotalCollectsWhatItsSummarySays)
{
    // One transaction for all six bimesters.
    fb::Transaction tr = year.startTransaction();
    for (int b = 1; b <= 6; ++b) {
        SCOPED_TRACE(b);
        const anexos::AnexoIIICalculado a = anexos::calculaAnexoIII(tr, b, kYear);
        // The Total's collection for the bimester must be the summary's row b - 1; both are
        // compared as formatted text.
        EXPECT_EQ(report::formatNumber(std::get<Decimal>(a.totais.value(QStringLiteral("lblSumArrecBim")))),
                  report::formatNumber(std::get<Decimal>(a.resumo.value(b - 1, QStringLiteral("ARRECBIM")))));
        QSet<QString> codigos;
        // Each code occurs on one line only, so repeated forecast codes are merged.
        for (int i = 0; i < a.linhas.rowCount(); ++i) codigos.insert(report::toText(a.linhas.value(i, QStringLiteral("CODRE"))));
        EXPECT_EQ(codigos.size(), a.linhas.rowCount());
    }
    // The forecast does repeat codes, so the merging above is put to the test.
    EXPECT_GT(number(year, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT CODRE) FROM PREREC")), 0);
}

// The personnel expense statement (the LC 101 menu's second report): every value line has an
// amount in some month of the twenty-four, and the previous year's months are read too.
TEST_F(DemoDataDb, ThePersonnelExpenseHasEveryValueLineInSomeMonth)
{
    fb::Database previous(install->previousYearParams());
    fb::Transaction tr = year.startTransaction();
    fb::Transaction trAnt = previous.startTransaction();
    // One calculator reads both years' sums and computes December's report.
    const lc101::CalculoDtp calculo(false);
    const lc101::SomasDtp somasAnt = calculo.leAno(trAnt);
    const lc101::TabelaDtp t = calculo.calcula(lc101::MapaDtp{12, kYear}, calculo.leAno(tr), &somasAnt);
    int linhas = 0;
    for (const lc101::LinhaDtp& l : t.linhas) {
        // Title lines are skipped; every other line must have an amount in some month.
        if (l.ehTitulo()) continue;
        ++linhas;
        EXPECT_TRUE(std::any_of(l.VALOR.begin(), l.VALOR.end(), [](const std::optional<Decimal>& v) { return v && !v->isZero(); }))
            << qPrintable(l.ID) << " " << qPrintable(l.NOME);
    }
    // Exactly 16 such lines.
    EXPECT_EQ(linhas, 16);
    EXPECT_FALSE(t.linha(QStringLiteral("00020"))->valor(1).isZero());  // January of the previous year
}

// The treasury and listing annexes (IV, VII, IX, X, XII, XIII, XIV, XV, XVI, XVII): every amount
// column is other than zero on some line of some month, and the payment movements name what their
// order settled. The cash movements name their transfers, one order is paid by two cheques and the
// credits are of every kind.
TEST_F(DemoDataDb, EveryAmountColumnOfTheTreasuryAndListingAnnexesHasAValue)
{
    fb::Transaction tr = year.startTransaction();
    std::map<QString, bool> comValor;
    // As in the revenue annexes, but a column also counts as seen when it holds non-empty text or
    // a valid date.
    const auto confere = [&](const char* anexo, const report::Table& t, std::initializer_list<const char*> colunas) {
        for (const char* c : colunas) {
            bool& visto = comValor[QString::fromLatin1(anexo) + u' ' + QString::fromLatin1(c)];
            for (int i = 0; i < t.rowCount() && !visto; ++i) {
                const report::Value& v = t.value(i, QString::fromLatin1(c));
                if (const Decimal* d = std::get_if<Decimal>(&v)) visto = !d->isZero();
                if (const QString* s = std::get_if<QString>(&v)) visto = !s->isEmpty();
                if (const QDate* d = std::get_if<QDate>(&v)) visto = d->isValid();
            }
        }
    };
    for (int mes = 1; mes <= 12; ++mes) {
        // January starts on the 2nd, after the opening.
        const QDate inicio(kYear, mes, mes == 1 ? 2 : 1), fim = QDate(kYear, mes, 1).addMonths(1).addDays(-1);
        confere("VII", anexos::linhasAnexoVII(tr, inicio, fim), {"DEBIT", "CREDI", "SALDOANTERIOR", "SALDOATUAL", "EMPSUB", "BANCONOME"});
        confere("IX", anexos::linhasAnexoIX(tr, fim), {"ORCAMENTARIO", "EXTRAORCAMENTARIO", "TOTAL", "REALIZADA", "DIFERENCA"});
        confere("X", anexos::linhasAnexoX(tr, mes), {"SUPLEPOSPER", "SUPLENEGPER", "SUPLEPOSATU", "SUPLENEGATU"});
        confere("XII", anexos::linhasAnexoXII(tr, inicio, fim), {"VAPAG", "CONTA", "NOME"});
        confere("XIII", anexos::linhasAnexoXIII(tr, inicio, fim), {"VAPAG", "CONTA", "CHEQN", "PRODU"});
        confere("XIV", anexos::linhasAnexoXIV(tr, mes), {"EMP_NO_MES", "EMP_ATE_MES", "PAG_NO_MES", "PAG_ATE_MES"});
        confere("XV", anexos::linhasAnexoXV(tr, fim), {"TOTAL", "SIGLA"});
        confere("XVI", anexos::linhasAnexoXVI(tr, mes), {"VALOR", "SUPLEMENTAR", "ESPECIAL", "DTLEI"});
        confere("IV", anexos::linhasAnexoIV(tr, inicio, fim), {"ANTCRE", "ANTDEB", "INSCRICAO", "BAIXA", "ATUCRED", "ATUDEV"});
        // Annex XVII is listed once without and once with write-offs, each with its own columns.
        confere("XVII inscricao", anexos::linhasAnexoXVII(tr, inicio, fim, false), {"ANTERIOR", "INSCRICAO", "ATUAL"});
        confere("XVII baixa", anexos::linhasAnexoXVII(tr, inicio, fim, true), {"ANTERIOR", "INSCRICAO", "BAIXA", "ATUAL"});
    }
    // No total is checked here; every column named must have been seen.
    for (const auto& [coluna, visto] : comValor) EXPECT_TRUE(visto) << coluna.toStdString();
    // Each account of the extra-budget relation in some month, and every kind of credit.
    const QSet<QString> contas = [&] {
        QSet<QString> c;
        for (int mes = 1; mes <= 12; ++mes) {
            const report::Table t = anexos::linhasAnexoXVII(tr, QDate(kYear, mes, 1), QDate(kYear, mes, 1).addMonths(1).addDays(-1), true);
            for (int i = 0; i < t.rowCount(); ++i) c << report::toText(t.value(i, QStringLiteral("BALCO"))).left(3);
        }
        return c;
    }();
    // Exactly these five account groups must occur.
    EXPECT_EQ(contas, QSet<QString>({"313", "321", "322", "323", "324"}));
    // All five kinds of credit, IE 1 to 5, have a positive change.
    EXPECT_EQ(number(year, QStringLiteral("SELECT COUNT(DISTINCT IE) FROM DESALD WHERE VALOR > 0 AND IE BETWEEN 1 AND 5")), 5);
    // Some cash movement names its transfer, and some order is paid with more than one cheque.
    EXPECT_GT(number(year, QStringLiteral("SELECT COUNT(*) FROM ORDCAI WHERE NTRANSF IS NOT NULL")), 0);
    EXPECT_GT(number(year, QStringLiteral("SELECT COUNT(*) FROM (SELECT ORDPG FROM CHEQORD GROUP BY ORDPG HAVING COUNT(*) > 1)")), 0);
}

// The payables annexes of December and the regional tables of March show the kinds of row
// they tell apart (the health function's payables are all of linked resources).
TEST_F(DemoDataDb, ThePayablesAnnexesAndRegionalTablesShowEachKindOfRow)
{
    // The reports read the program's settings, so they are pointed at the installation for the
    // length of the test.
    DefineLocalINI(install->iniPath());
    // Gives the report its month through Tag and returns the unnamed table of the first part it
    // prepares.
    auto tabela = [&](relatorios::Relatorio& r, int mes) {
        r.Tag = mes;
        return r.prepara(year).front().dados.tables.value(QString());
    };
    // The distinct texts of one column, for checking which kinds of row occur.
    auto valores = [](const report::Table& t, const char* coluna) {
        QSet<QString> v;
        for (int i = 0; i < t.rowCount(); ++i) v << report::toText(t.value(i, QString::fromLatin1(coluna)));
        return v;
    };
    relatorios::AnexoTC5A va;
    const report::Table a = tabela(va, 12);
    // December's payables show all three orders of row.
    EXPECT_EQ(valores(a, "ORDEM"), QSet<QString>({"1", "2", "3"}));
    const QSet<QString> recursos = valores(a, "TIPO_RECUR");
    for (const char* r : {"Fundeb 40%", "Fundeb 60%", "Recursos Próprios"}) EXPECT_TRUE(recursos.contains(QString::fromUtf8(r))) << r;
    // One resource kind ends with the linked resources' suffix.
    EXPECT_TRUE(std::any_of(recursos.begin(), recursos.end(), [](const QString& r) { return r.endsWith(QStringLiteral("(SUS, Convênios, etc.)")); }));
    relatorios::AnexoTC5B vb;
    EXPECT_GT(tabela(vb, 12).rowCount(), 0);
    relatorios::AnexoTC6 vi;
    const report::Table b = tabela(vi, 12);
    // The demo cancels only restos not processed.
    for (const char* c : {"PAGOPROCESSADO", "PAGONAOPROCESSADO", "ANULANAOPROCESSADO"}) EXPECT_GT(valores(b, c).size(), 1) << c;

    relatorios::Tabela_I t1;
    // March's first table shows "não há" for the bidding.
    EXPECT_TRUE(valores(tabela(t1, 3), "cpLicitacao").contains(QStringLiteral("não há")));
    relatorios::Tabela_II t2;
    EXPECT_GT(tabela(t2, 3).rowCount(), 0);
    relatorios::Tabela_III t3;
    EXPECT_GT(tabela(t3, 3).rowCount(), 0);
    relatorios::AnexoExtra ax;
    // Each kind of commitment is given its own list, which must have rows.
    for (relatorios::TipoEmpenhos k : {relatorios::TipoEmpenhos::Orcamentarios, relatorios::TipoEmpenhos::Extra, relatorios::TipoEmpenhos::Restos}) {
        ax.tipo = k;
        EXPECT_GT(tabela(ax, 3).rowCount(), 0) << static_cast<int>(k);
    }
    DefineLocalINI(QString());
}

namespace {

// Two amounts equal, each shown in the failure's message.
::testing::AssertionResult iguais(const Decimal& a, const Decimal& b)
{
    // On failure both amounts are shown, which a bare boolean check would not print.
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.toString().toStdString() << " <> " << b.toString().toStdString();
}

QDate ultimoDia(int mes)
{
    // The last day of a month of the working year; 2 gives 29 February.
    return QDate(kYear, mes, 1).addMonths(1).addDays(-1);
}

}  // namespace

// Annex VI counts a commitment with DTLIQ whole in that month, and the DESSUB rows of one
// without it: only a commitment liquidated whole carries the date, so "Liquidado no Mês" and
// "Liquidado no Ano" are the liquidations in DESSUB of the annex's budget records.
TEST_F(DemoDataDb, OnlyACommitmentLiquidatedWholeCarriesItsLiquidationDate)
{
    // A liquidation date is allowed only on an original commitment with no changes and exactly one
    // liquidation equal to its whole amount.
    expectNone(year, {
        {"liquidation date on a commitment not liquidated whole",
         "SELECT COUNT(*) FROM DESPES P WHERE P.DTLIQ IS NOT NULL AND (P.PKEMPA IS NOT NULL"
         " OR (SELECT COUNT(*) FROM DESSUB S WHERE S.PKEMP = P.PKEMP) <> 1"
         " OR (SELECT SUM(S.VADEM) FROM DESSUB S WHERE S.PKEMP = P.PKEMP) <> P.VADEM"
         " OR EXISTS (SELECT 1 FROM DESPES C WHERE C.PKEMPA = P.PKEMP))"},
    });
    // Both kinds are there.
    EXPECT_GT(number(year, QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE DTLIQ IS NOT NULL")), 0);
    // Commitments liquidated in parts must exist too, so both counting paths of the annex are
    // exercised.
    EXPECT_GT(number(year, QStringLiteral("SELECT COUNT(*) FROM DESPES P WHERE (SELECT COUNT(*) FROM DESSUB S WHERE S.PKEMP = P.PKEMP) > 1")), 0);

    fb::Transaction tr = year.startTransaction();
    // The month comparison is left open: "=" gives the month's liquidations and "<=" the year's up
    // to that month, counting only lines with an action and a category.
    const QString dessub = QStringLiteral(
        "SELECT COALESCE(SUM(S.VADEM), 0) FROM DESSUB S INNER JOIN DESPES P ON P.PKEMP = S.PKEMP INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
        "WHERE D.CFPRO IS NOT NULL AND D.CATEC IS NOT NULL AND EXTRACT(MONTH FROM S.DATAE) %1 ?");
    for (int mes = 1; mes <= 12; ++mes) {
        SCOPED_TRACE(mes);
        const report::Table t = anexos::linhasAnexoVI(tr, mes);
        // The annex's columns, summed over its rows.
        Decimal noMes(0, 2), noAno(0, 2);
        for (int i = 0; i < t.rowCount(); ++i) {
            noMes += std::get<Decimal>(t.value(i, QStringLiteral("LIQUIDADOMES")));
            noAno += std::get<Decimal>(t.value(i, QStringLiteral("LIQUIDADOACU")));
        }
        // The month's column and the year-to-date column must each equal what DESSUB gives for the
        // same lines.
        EXPECT_TRUE(iguais(noMes, tr.queryValue(dessub.arg(QStringLiteral("=")), {mes}).toDecimal()));
        EXPECT_TRUE(iguais(noAno, tr.queryValue(dessub.arg(QStringLiteral("<=")), {mes}).toDecimal()));
    }
}

// The revenue relation's FUNDEB column gives each entry the deductions that name its record,
// of its day and account: every deduction names the budget revenue record of the code it
// deducts from, and the column adds up to each month's deductions of Annex II.
TEST_F(DemoDataDb, EachDeductionNamesTheRevenueItDeductsFrom)
{
    // A deduction's record code must be "9510." followed by the code of the budget revenue record
    // it names; an entry that is not a deduction may not name one.
    expectNone(year, {
        {"deduction that names no revenue record of its code",
         "SELECT COUNT(*) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA WHERE D.CODRE LIKE '9510%'"
         " AND NOT EXISTS (SELECT 1 FROM RECDIS G WHERE G.FICHA = R.FICHADEDUZ AND G.EXTRA = 'N' AND D.CODRE = '9510.' || G.CODRE)"},
        {"entry other than a deduction that names a record deducted from",
         "SELECT COUNT(*) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA WHERE D.CODRE NOT LIKE '9510%' AND R.FICHADEDUZ IS NOT NULL"},
    });

    fb::Transaction tr = year.startTransaction();
    // A recorded workbook in place of a spreadsheet application, read back below by row and
    // column.
    PlanilhaGravada app;
    anuais::Pedido ano;
    ano.caminho = QStringLiteral("/tmp/receita.xlsx");
    ano.inicio = QDate(kYear, 1, 1);
    ano.fim = QDate(kYear, 12, 31);
    // The revenue relation for the whole working year.
    anuais::gera(anuais::Relacao::Receita, tr, ano, app);
    const PastaGravada& pasta = app.pasta();
    // Row 1 is the header, and column 8 must be the FUNDEB column.
    ASSERT_EQ(pasta.texto(1, 8), QStringLiteral("FUNDEB"));
    // Thirteen slots, so months index directly from 1 to 12.
    std::vector<Decimal> fundeb(13, Decimal(0, 2));
    for (int l = 2; l <= pasta.linhas(); ++l) {
        // Column 3 holds the entry's date as dd/MM/yyyy; each row's FUNDEB amount is added to its
        // month.
        const QDate lancado = QDate::fromString(pasta.texto(l, 3).trimmed(), QStringLiteral("dd/MM/yyyy"));
        ASSERT_TRUE(lancado.isValid()) << l;
        fundeb[static_cast<size_t>(lancado.month())] += Decimal::parse(pasta.texto(l, 8)).value();
    }
    for (int mes = 1; mes <= 12; ++mes) {
        SCOPED_TRACE(mes);
        const report::Table ii = anexos::linhasAnexoII(tr, QDate(kYear, mes, 1), ultimoDia(mes));
        std::optional<Decimal> deduzido;
        for (int i = 0; i < ii.rowCount(); ++i)
            if (report::toText(ii.value(i, QStringLiteral("NIVEL"))).trimmed() == u"9000.00.00") deduzido = std::get<Decimal>(ii.value(i, QStringLiteral("MES")));
        // Annex II's row 9000.00.00 holds the month's deductions as a negative amount.
        ASSERT_TRUE(deduzido && deduzido->isNegative());
        // The FUNDEB column must add up to the same amount with the sign turned; deductions of
        // -1200.00 in March need the column's March rows to total 1200.00.
        EXPECT_TRUE(iguais(fundeb[static_cast<size_t>(mes)], -*deduzido));
    }
}

// The fund's accounting statement sums only its class rows (characters 3-6 "0000"), which come
// from the chart: with the summary rows above every account listed, each "SOMA: " row gives
// the balances of the accounts its two sections list, of the month and of the year.
TEST_F(DemoDataDb, TheChartHoldsTheClassRowsThePensionFundsStatementSums)
{
    // Every account of these classes in the system journal needs summary rows at its 2-, 3- and
    // 4-character prefixes, padded with zeros to six; an account beginning 4112 needs 410000,
    // 411000 and 411200.
    expectNone(year, {
        {"account of the statement without a summary row above it",
         "SELECT COUNT(*) FROM (SELECT DISTINCT BALCO FROM CONDIA WHERE SUBSTRING(BALCO FROM 1 FOR 2) IN "
         "('31','32','33','34','35','36','37','38','41','42','43','44','45','46','47','48')) A "
         "WHERE NOT EXISTS (SELECT 1 FROM CONPLA P WHERE P.BALCO = SUBSTRING(A.BALCO FROM 1 FOR 2) || '0000') "
         "OR NOT EXISTS (SELECT 1 FROM CONPLA P WHERE P.BALCO = SUBSTRING(A.BALCO FROM 1 FOR 3) || '000') "
         "OR NOT EXISTS (SELECT 1 FROM CONPLA P WHERE P.BALCO = SUBSTRING(A.BALCO FROM 1 FOR 4) || '00')"},
    });

    using funprev::Secao;
    fb::Transaction tr = year.startTransaction();
    for (int mes = 1; mes <= 12; ++mes) {
        SCOPED_TRACE(mes);
        // The fund's statement for each month, from its first to its last day.
        const funprev::Contabil c = funprev::calculaContabil(tr, QDate(kYear, mes, 1), ultimoDia(mes));
        // Assets against liabilities and positive against negative variations; the debit section
        // comes first and the credit section second.
        for (const auto& [devedora, credora] : {std::pair{Secao::Ativo, Secao::Passivo}, std::pair{Secao::VarAtiva, Secao::VarPassiva}}) {
            SCOPED_TRACE(static_cast<int>(credora));
            // The accounts of both sections (no summary row), the closing rows among them: a
            // deficit is a debit in the section of credits.
            const auto listadas = [&](Decimal funprev::LinhaContabil::*campo) {
                Decimal v(0, 2);
                for (Secao s : {devedora, credora})
                    for (const funprev::LinhaContabil& l : c.secoes[static_cast<int>(s)])
                        if (!l.soma && !l.balco.endsWith(QStringLiteral("00"))) v += l.*campo;
                return v;
            };
            // The credit section's last row must be its SOMA row.
            const funprev::LinhaContabil& soma = c.secoes[static_cast<int>(credora)].back();
            ASSERT_TRUE(soma.soma);
            // It must hold a non-zero monthly debit, so an empty statement does not pass.
            EXPECT_FALSE(soma.devMes.isZero());
            // Each of the four columns, month and year for debit and credit, must equal the sum of
            // the accounts listed.
            EXPECT_TRUE(iguais(soma.devMes, listadas(&funprev::LinhaContabil::devMes)));
            EXPECT_TRUE(iguais(soma.devAcu, listadas(&funprev::LinhaContabil::devAcu)));
            EXPECT_TRUE(iguais(soma.creMes, listadas(&funprev::LinhaContabil::creMes)));
            EXPECT_TRUE(iguais(soma.creAcu, listadas(&funprev::LinhaContabil::creAcu)));
        }
    }
}

#include "app/demo/DemoData.h"

#include "app/demo/DemoBudget.h"
#include "app/demo/DemoCodeLists.h"
#include "app/demo/DemoExpense.h"
#include "app/demo/DemoLc101.h"
#include "app/demo/DemoLedger.h"
#include "app/demo/DemoMemory.h"
#include "app/demo/DemoRegionais.h"
#include "app/demo/DemoRevenue.h"
#include "app/demo/DemoStructure.h"
#include "app/demo/DemoTables.h"
#include "app/demo/DemoTreasury.h"

#include "platform/db/Firebird.h"

namespace demo {

namespace {

// A year from plan to books: commitments, revenue, the money day by day, the numbers of
// the commitments, the budget that fits them.
void live(Municipality& m, Year& y, std::vector<Commitment> restos, bool firstYear)
{
    planExpense(m, y, std::move(restos));
    compact(y);
    if (firstYear) openAccounts(m, y);
    planRevenue(m, y);
    runTreasury(m, y);
    numberCommitments(y);
    sizeBudget(m, y);
    openOtherCredits(m, y);
    if (!firstYear) reserveAllocations(m, y);
    compact(y);
}

void write(const QString& file, const Municipality& m, const Year& y)
{
    fb::Database db(installation::connectParams(file));
    writeStructure(db, m, y);
    writeRegisters(db, m, y);
    writeBudget(db, m, y);
    writeRevenue(db, m, y);
    writeExpense(db, m, y);
    writeTreasury(db, m, y);
    writeLedger(db, m, y);
    writeStandIns(db, m, y);
    db.detach();
}

}  // namespace

void fill(const InstallationLayout& layout, int escala)
{
    Municipality m = buildMunicipality(escala, layout.year);
    std::vector<Commitment> restos;
    std::map<int, Cents> closing;
    std::map<std::pair<int, int>, Cents> unsettled;
    size_t previousCommitments = 0;
    {
        Year previous(layout.year - 1);
        previous.pricePercent = 94;
        live(m, previous, {}, true);
        write(layout.previousYearDb(), m, previous);
        restos = carryRestos(m, previous, Calendar(layout.year));
        advancesRecord(m);
        closing = previous.closing;
        unsettled = previous.unsettledRetentions;
        previousCommitments = previous.commitments.size();
    }
    releaseFreedMemory();
    restos = relocate(std::move(restos));
    releaseFreedMemory();
    {
        Year year(layout.year);
        year.opening = closing;
        year.carriedRetentions = unsettled;
        // Room for about as many commitments as the year before: the list does not double
        // (a copy beside the old one) when it is nearly full.
        year.commitments.reserve(previousCommitments + previousCommitments / 8 + restos.size());
        live(m, year, std::move(restos), false);
        write(layout.yearDb(), m, year);
        writeProcurementProcesses(layout, m, year);
    }
    releaseFreedMemory();
    {
        // What the court heard of comes from the year's database: of the year in memory it
        // wants only the dates, and the engine's sorts of a million journal lines need the
        // room the year's events held.
        fb::Database db(installation::connectParams(layout.yearDb()));
        writeSuppliersSent(db, Year(layout.year));
        db.detach();
    }
    fb::Database reference(installation::connectParams(layout.pcaspDb()));
    writeReference(reference, m);
    reference.detach();
    writeCodeLists(layout, m);
    writeLc101Tables(layout);
}

}  // namespace demo

#pragma once
// Writing a year of the demo municipality to its database, one function per subject
// (the ledger's is in DemoLedger.h). Each writes its tables through TableWriter.

#include "app/demo/DemoModel.h"

namespace fb {
class Database;
}

namespace demo {

// The installation's row, the entities, powers, organs, units, functions, programmes,
// actions, expense categories, links and sources, suppliers, works and funded debt.
void writeStructure(fb::Database& db, const Municipality& m, const Year& y);
// The module's registers: political agents, ordering officers and managers by unit and
// period, the technicians responsible for the court's files.
void writeRegisters(fb::Database& db, const Municipality& m, const Year& y);
// Budget lines and extra-budget records (DESDIS, EXTRA), decrees and their changes.
void writeBudget(fb::Database& db, const Municipality& m, const Year& y);
// The revenue table, records, monthly forecast, deductions and entries.
void writeRevenue(fb::Database& db, const Municipality& m, const Year& y);
// Commitments and their changes, sub-entries, withholdings and payments.
void writeExpense(fb::Database& db, const Municipality& m, const Year& y);
// Banks, accounts, payment and receipt orders, cheques, cash movements, transfers.
void writeTreasury(fb::Database& db, const Municipality& m, const Year& y);
// The suppliers the court heard of in the year (SAGRES_FORNECEDOR), each under the month of
// its first sending, as the monthly generation of the whole year leaves them.
void writeSuppliersSent(fb::Database& db, const Year& y);
// The rows behind the views and procedures that the accounting system computes.
void writeStandIns(fb::Database& db, const Municipality& m, const Year& y);
// The reference database: the states' settings and the Pernambuco mappings.
void writeReference(fb::Database& db, const Municipality& m);

// The dates and periods the stand-in procedures answer for: the first and the last day of
// every month, 1 January; each month, January from its second day, and the whole year.
std::vector<QDate> standInDates(const Year& y, bool firstDays);
std::vector<std::pair<QDate, QDate>> standInPeriods(const Year& y, bool wholeYear);

}  // namespace demo

#pragma once
// The year's books, from its events: the court's journal in the national chart (CONDIA_TCE,
// with the current-account columns of the Pernambuco plan), the accounting system's own
// journal (CONDIA, the financial system of Law 4.320 that Annex I reads), both charts
// and the monthly trial balance of the court's chart. Every entry is a debit and a credit
// of the same amount; entries of a day, an entity, a kind and an account are summed.

#include "app/demo/DemoModel.h"

namespace fb {
class Database;
}

namespace demo {

// The accounts of the court's chart the demo books on (analytic ones; their synthetic
// parents are derived).
const std::vector<TceAccount>& tceAccounts();

// Where an expense element books its cost (or asset) and its liability, and where a
// revenue code books its gain.
QString tceCost(const Element& e);
QString tceLiability(const Element& e);
QString tceGain(const QString& codre);

void writeLedger(fb::Database& db, const Municipality& m, const Year& y);

}  // namespace demo

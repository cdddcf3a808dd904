#pragma once
// The year's revenue: what each revenue record collects and when, sized so that each
// link of the city hall takes in a little more than it commits; the FUNDEB deductions of
// the transfers; the opening balances of the first year. Retentions, transfers between
// entities and the yield of the accounts come in through the treasury (DemoTreasury).

#include "app/demo/DemoModel.h"

namespace demo {

// Plans the revenue entries of the year (after planExpense).
void planRevenue(const Municipality& m, Year& y);

// Opening balances of the accounts for a year without a previous one (after planExpense).
void openAccounts(const Municipality& m, Year& y);

// The chamber's yearly share of the city hall's revenue (its duodécimo).
Cents chamberShare(const Year& y, int escala);

}  // namespace demo

#pragma once
// The year's money, day by day over the three entities: revenue comes into its account,
// each planned payment leaves its account when the balance allows (otherwise it waits
// for the next money that comes in, or stays unpaid), withholdings come back as revenue
// and are paid to their creditors on the 20th of the next month, the city hall pays the
// chamber's duodécimo, the fund receives the contributions that the others pay it, and
// the accounts earn their yield. Leaves the payments, payment orders, cash movements,
// transfers and the closing balances.

#include "app/demo/DemoModel.h"

namespace demo {

void runTreasury(const Municipality& m, Year& y);

// The key of an order's second cheque (CHEQORD.CHEQORD): past the orders' numbers, which
// key their first cheques.
constexpr int kSecondCheque = 800000000;

}  // namespace demo

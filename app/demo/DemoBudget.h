#pragma once
// The year's budget, sized after what the year committed and collected: the initial
// appropriation of each budget line (a little above or below what it will commit), the
// decrees that supplement the lines that run short (by reducing lines with room, on the
// day the credit is first needed), the special credits that open new lines (on the day
// the law that created their unit or action was signed, for the lines it opened), and the
// revenue forecast with its monthly schedule.

#include "app/demo/DemoModel.h"

namespace demo {

void sizeBudget(const Municipality& m, Year& y);

// Credits of the kinds no line's shortage opens (financial surplus, credit operation,
// surplus of a forecast): one decree each, in March.
void openOtherCredits(const Municipality& m, Year& y);

// The monthly forecast of a revenue record (twelve amounts adding up to its forecast).
std::vector<Cents> monthlyForecast(const Year& y, int ficha);

// A revenue record whose code the FUNDEB deduction takes a share of (RECORC_DEDUCOES): the
// record, its deduction record, and the part of the deduction's forecast that falls to it
// (the deduction's forecast split by what was deducted from each of its records).
struct DeductedRevenue {
    const RevenueRecord* revenue = nullptr;
    const RevenueRecord* deduction = nullptr;
    Cents forecast = 0;
};
std::vector<DeductedRevenue> deductedRevenue(const Municipality& m, const Year& y);

// The budget law and the laws that opened special credits.
QString budgetLaw(int year);

}  // namespace demo

#pragma once
// The year's expense: the commitments of the three entities with their liquidations,
// the day each liquidation expects to be paid and what its payment withholds; and the
// restos a pagar that one year leaves to the next.

#include "app/demo/DemoModel.h"

namespace demo {

// Plans the commitments of the year. `restos` (the previous year's unpaid commitments,
// already planned for this year) come first.
void planExpense(Municipality& m, Year& y, std::vector<Commitment> restos);

// The restos a pagar that `previous` leaves: the unpaid part of each commitment, split in
// what was liquidated (processed) and what was not, with its plan for the next year.
std::vector<Commitment> carryRestos(Municipality& m, const Year& previous, const Calendar& next);

// Gives the year's commitments and their changes their numbers: PKEMP in order of date
// over all entities, NEMPG in order of date within each entity (restos keep theirs).
void numberCommitments(Year& y);

// Adds the year's allocation reservations (kind 'RD'), once the year is numbered and its
// budget sized: they take the last numbers and change nothing else of the year.
void reserveAllocations(Municipality& m, Year& y);

// Money of the year, in cents, for the scale (the previous year is a little cheaper).
Cents yearAmount(const Year& y, int escala, Cents baseAtScaleOne);

// A working day between two dates (both included), drawn evenly.
QDate randomWorkingDay(Rng& rng, const Calendar& c, const QDate& from, const QDate& to);

// Month names as the histories spell them.
QString monthName(int month);

}  // namespace demo

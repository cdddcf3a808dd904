#pragma once
// Keeping the demo's year in as little memory as its rows need: the largest scale holds a
// hundred thousand commitments with their texts while it writes them.

#include "app/demo/DemoModel.h"

namespace demo {

// Makes equal texts of the year's events share one copy (most histories, documents and
// names repeat) and gives back the room a commitment's lists grew into. The values stay as
// they were. Done as the year is planned, the room freed serves what is planned next.
void compact(Year& y);

// The commitments copied into memory taken now, each text once: what a year carries over
// into the next no longer holds the pages of the year it came from.
std::vector<Commitment> relocate(std::vector<Commitment> commitments);

// Returns the memory freed so far to the system, so that what comes next (the database
// engine's cache among it) does not add to what the year left behind.
void releaseFreedMemory();

}  // namespace demo

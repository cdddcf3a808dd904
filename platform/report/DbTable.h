#pragma once
// Report data read from the database: the rows of a query become a Table whose columns are
// the query's, amounts kept exact.

#include "platform/db/Firebird.h"
#include "platform/report/Data.h"

namespace report {

// A database value as a report prints it: text, whole numbers, exact amounts, dates and
// timestamps as they are; a time as "HH:mm:ss"; a boolean as 1 or 0; a double through its
// 15 significant digits.
Value fromDb(const fb::Value& value);

// Reads what is left of the cursor.
Table readTable(fb::Cursor& cursor);

}  // namespace report

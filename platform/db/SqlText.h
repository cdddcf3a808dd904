#pragma once
// Scanning SQL text. Quoted text ('...' and "...", a doubled quote staying inside) and
// comments (-- to the end of the line, /* ... */) are passed over whole, so that what they
// hold is never taken for a parameter mark, a terminator or a comma.

#include <QString>

namespace fb {

// Where the quoted text that opens at `i` (a ' or a ") ends: the index of its closing
// quote, or the text's size when it is never closed.
qsizetype quotedEnd(const QString& sql, qsizetype i);

// Where the comment that opens at `i` ends: the index just after it (the line's end stays
// outside a "--" comment), or -1 when no comment opens at `i`.
qsizetype commentEnd(const QString& sql, qsizetype i);

// The statement that counts the rows of a SELECT: its own last " ORDER BY " clause left out
// (one inside a derived table stays), the rest wrapped in SELECT COUNT(*). Same parameters.
QString countOf(const QString& select);

}  // namespace fb

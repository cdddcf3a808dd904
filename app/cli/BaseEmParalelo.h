#pragma once
// The working year's database beside a report's other fixed costs: attached while the fonts
// get ready, detached while the files are written. A short report feels each of these costs,
// and neither waits for the other.
#include "platform/db/Firebird.h"

#include <future>

namespace cli {

// The working year's database attached as Tdm::AbreBaseDoAno attaches it (its checks, and its
// messages when it does not open), on a thread of its own, while this thread gets ready what
// a report lays its text out with: the font database read and the report font opened, plain
// and bold.
// Returns once both are done, with the attachment or with what the attachment threw.
//
// The fonts are readied on this thread because a report is made here: what the font machinery
// keeps of a font, it keeps for the thread that opened it.
fb::Database abreBaseDoAnoComFontes();

// Detaches `db` on a thread of its own (a detachment writes the database's header to the
// disk); the future is ready once it is detached, and waits for it when destroyed. For a
// database with nothing left open on it and nothing left to do.
std::future<void> desanexaAoLado(fb::Database db);

}  // namespace cli

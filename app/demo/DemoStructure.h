#pragma once
// The municipality's structure for a scale: entities, budget units, programmes and
// actions, expense elements, application links, budget lines, extra-budget items,
// revenue records, bank accounts, suppliers and the module's registers. It grows slowly
// with the scale (about its square root); the same for both years of the installation.

#include "app/demo/DemoModel.h"

namespace demo {

Municipality buildMunicipality(int escala, int year);

// The extra-budget records of the restos a pagar of an entity: one per kind (processed or
// not) and per area of the commitment's link, created when the year first needs them.
int restosRecord(Municipality& m, int entity, bool processed, int link);

// The city hall's extra-budget record of the advances to its servants (journal account
// 313101), past the other records; its expense record (FICHA).
int advancesRecord(Municipality& m);

}  // namespace demo

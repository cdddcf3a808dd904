#pragma once
// A municipality's year of plausible accounting data, the same for the same scale: a city
// hall, its chamber and its pension fund, with the working year's data in its database and
// the previous year's in its own (whose unpaid commitments become the restos a pagar of the
// working year), and the reference database's rows for Pernambuco.

#include "app/demo/Installation.h"

namespace demo {

// Fills the three databases of a freshly created installation. Scale 1 is about a
// thousand commitments a year; the events grow in proportion to the scale, the structure
// (units, programmes, suppliers) about with its square root. The databases are opened
// embedded.
void fill(const InstallationLayout& layout, int escala);

}  // namespace demo

#pragma once
// A municipality's year of plausible accounting data, the same for the same scale.

#include "app/demo/Installation.h"

namespace demo {

// Fills the three databases of a freshly created installation. Scale 1 is about a
// thousand commitments a year; the volume grows in proportion to the scale.
void fill(const InstallationLayout& layout, int escala);

}  // namespace demo

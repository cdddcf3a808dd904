#pragma once
// The LC 101 reports' line tables in the demo's data folder: the working year's net current
// revenue table with one adjustment typed in, as the accounting system's data entry leaves it.

#include "app/demo/Installation.h"

namespace demo {

void writeLc101Tables(const InstallationLayout& layout);

}  // namespace demo

#pragma once

#include "app/demo/DemoModel.h"
#include "app/demo/Installation.h"

namespace demo {

// Writes the court's code lists the generation reads into the table-definitions folder.
void writeCodeLists(const InstallationLayout& layout, const Municipality& m);

}  // namespace demo

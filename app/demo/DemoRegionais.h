#pragma once
// The procurement processes of the regional menu's Table III in the demo's data folder
// (MIROVLICITPROCESSO.XML), as a user would have typed them: the year's biddings with their
// winners, other bidders and the value of the commitments made under each.

#include "app/demo/DemoModel.h"
#include "app/demo/Installation.h"

namespace demo {

void writeProcurementProcesses(const InstallationLayout& layout, const Municipality& m, const Year& y);

}  // namespace demo

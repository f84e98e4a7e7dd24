#pragma once
// What the window shows for the chosen fuel and display type ("Fuel Type" and "Display
// Type" menus): menu marks, captions and scales. The choice itself is the caller's.

#include "MonitorView.h"
#include "Units.h"

namespace uego {

// The captions' numbers (Other's ratio) are written with `decimalSymbol`.
UnitsState unitsState(Units units, const std::string &decimalSymbol);

} // namespace uego

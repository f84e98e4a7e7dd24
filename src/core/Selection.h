#pragma once
// What the window shows for the chosen fuel and display type ("Fuel Type" and "Display
// Type" menus): menu marks, captions and scales. The choice itself is the caller's.

#include "MonitorView.h"
#include "Units.h"

namespace uego {

UnitsState unitsState(Units units);

} // namespace uego

#pragma once
// What the window shows for the chosen fuel and display type ("Fuel Type" and "Display
// Type" menus). The choice itself is the caller's.

#include "GraphCanvas.h"
#include "MonitorView.h"
#include "Units.h"

namespace uego {

// Marks, caption and scale of `fuel`.
void ShowFuel(Fuel fuel, MonitorView &view);

// Marks, captions and scales of `display`, with `fuel` the fuel chosen. Repaints the graph,
// whose grid follows the display type.
void ShowDisplay(DisplayMode display, Fuel fuel, MonitorView &view, GraphCanvas &graph);

} // namespace uego

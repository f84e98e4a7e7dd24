#pragma once
// The "Fuel Type" and "Display Type" menu actions.

#include "app/MonitorState.h"
#include "app/MonitorView.h"
#include "view/GraphCanvas.h"

namespace uego {

// Petrol2Click, Methanol1Click, Propane1Click: fuel is kFuelPetrol, kFuelMethanol or
// kFuelPropane.
void SelectFuel(std::int32_t fuel, MonitorState &state, MonitorView &view);

// AirFuelRatio1Click, Lambda1Click: mode is kDisplayAfr or kDisplayLambda. Repaints the graph.
void SelectDisplay(std::int32_t mode, MonitorState &state, MonitorView &view, GraphCanvas &graph);

} // namespace uego

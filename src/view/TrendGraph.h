#pragma once
// The trend graph: a strip chart of the petrol-scale air/fuel ratio across the 400 x 200
// paint box, one 3-pixel step per sample tick, with the grid of the chosen display type.
// It also drives the low-voltage lamp.

#include "app/MonitorState.h"
#include "app/MonitorView.h"
#include "view/GraphCanvas.h"

#include <cstdint>

namespace uego {

inline constexpr int kGraphWidth = 400;
inline constexpr int kGraphHeight = 200;
inline constexpr int kGraphStep = 3;

// The row a mixture byte plots on (0 = air/fuel ratio 10, 199 = 17 and above).
int PlotRow(std::uint8_t afrByte);

// One graph step (DrawGraph).
void DrawGraph(MonitorState &state, MonitorView &view, GraphCanvas &canvas);
// The dotted grid of the checked display type(s) (DrawGraphGrid).
void DrawGraphGrid(const MonitorView &view, GraphCanvas &canvas);
// The paint handler (PaintBox1Paint): restart the sweep, draw the grid, no trace.
void PaintGraph(MonitorState &state, const MonitorView &view, GraphCanvas &canvas);

// Interval of the sample timer for a position of the sample-rate track bar (1 = fast).
int SampleIntervalMs(int trackBarPosition);

} // namespace uego

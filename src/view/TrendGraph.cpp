#include "view/TrendGraph.h"

namespace uego {
int PlotRow(std::uint8_t) { return 0; }
void DrawGraph(MonitorState &, MonitorView &, GraphCanvas &) {}
void DrawGraphGrid(const MonitorView &, GraphCanvas &) {}
void PaintGraph(MonitorState &, const MonitorView &, GraphCanvas &) {}
int SampleIntervalMs(int) { return 100; }
} // namespace uego

#include "view/TrendGraph.h"

#include <array>
#include <cmath>

namespace uego {

namespace {

constexpr double kByteScale = 0.1;
constexpr double kPlotMin = 10.0; // air/fuel ratio on the top row
constexpr double kPlotMax = 20.0;
constexpr double kRowsPerRatioUnit = 28.57142857; // 200 rows for 7 units of ratio
constexpr int kLastRow = kGraphHeight - 1;

// Supply-voltage band of the low-voltage lamp: red below the low mark, off above the high
// mark, unchanged in between.
constexpr double kLowVoltsOn = 12.0;
constexpr double kLowVoltsOff = 12.1;

constexpr std::array kAfrGridRows{28, 57, 86, 114, 143, 171}; // ratios 11 .. 16
constexpr std::array kLambdaGridRows{8, 50, 92, 134, 176};    // lambda 0.70 .. 1.1

template <std::size_t N> void DrawDottedRows(GraphCanvas &canvas, const std::array<int, N> &rows)
{
    canvas.SetPenStyle(PenStyle::Dotted);
    for (int y : rows)
        canvas.Line(0, y, kGraphWidth, y);
    canvas.SetPenStyle(PenStyle::Solid);
}

void UpdateLowVoltsLamp(double supplyVolts, MonitorView &view)
{
    if (supplyVolts < kLowVoltsOn)
        view.SetLamp(Lamp::LowVolts, LampColour::Red);
    else if (supplyVolts > kLowVoltsOff)
        view.SetLamp(Lamp::LowVolts, LampColour::Off);
}

} // namespace

int PlotRow(std::uint8_t afrByte)
{
    double t = afrByte * kByteScale;
    if (t < kPlotMin)
        t = kPlotMin;
    if (t > kPlotMax)
        t = kPlotMax;
    // Nearest row, an exact half to the even one (the default rounding mode).
    const int row = static_cast<int>(std::nearbyint((t - kPlotMin) * kRowsPerRatioUnit));
    return row > kLastRow ? kLastRow : row;
}

void DrawGraph(MonitorState &state, MonitorView &view, GraphCanvas &canvas)
{
    if (state.GraphX == 1)
        DrawGraphGrid(view, canvas);

    UpdateLowVoltsLamp(state.SupplyVolts, view);

    state.GraphY = PlotRow(state.AfrByte);
    state.GraphX += kGraphStep;

    canvas.SetPenColour(kBlue);
    canvas.Line(state.GraphPrevX, state.GraphPrevY, state.GraphX, state.GraphY);
    canvas.SetPenColour(kBlack);

    state.GraphPrevY = state.GraphY;
    state.GraphPrevX = state.GraphX;

    if (state.GraphX > kGraphWidth) {
        // The repaint runs PaintGraph before returning; its restart is overridden here so
        // the next step begins the new sweep at the left edge. GraphPrevY carries over.
        canvas.Repaint();
        state.GraphX = 1;
        state.GraphPrevX = 1;
    }
}

void DrawGraphGrid(const MonitorView &view, GraphCanvas &canvas)
{
    if (view.Checked(MenuItem::AirFuelRatio1))
        DrawDottedRows(canvas, kAfrGridRows);
    if (view.Checked(MenuItem::Lambda1))
        DrawDottedRows(canvas, kLambdaGridRows);
}

void PaintGraph(MonitorState &state, const MonitorView &view, GraphCanvas &canvas)
{
    // Past the right edge: the next step wraps and restarts the sweep.
    state.GraphX = kGraphWidth + 1;
    DrawGraphGrid(view, canvas);
}

int SampleIntervalMs(int trackBarPosition)
{
    return trackBarPosition == 1 ? 50 : 100;
}

} // namespace uego

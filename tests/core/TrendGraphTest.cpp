// The trend graph: plot rows, the sweep and its wrap, the grid.

#include "TrendGraph.h"

#include "Fakes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace uego {
namespace {

using test::RecordingCanvas;
using Segment = RecordingCanvas::Segment;

const std::vector<int> kAfrGrid{28, 57, 86, 114, 143, 171};
const std::vector<int> kLambdaGrid{8, 50, 92, 134, 176};

// Keeps every segment ever drawn, across clears, besides what is on the surface now.
class HistoryCanvas : public RecordingCanvas
{
public:
    void line(int x1, int y1, int x2, int y2) override
    {
        RecordingCanvas::line(x1, y1, x2, y2);
        history.push_back(segments.back());
    }
    std::vector<Segment> history;
};

// The rows of the dotted black full-width lines among `segments`, in drawing order.
std::vector<int> gridRows(const std::vector<Segment> &segments)
{
    std::vector<int> rows;
    for (const Segment &s : segments) {
        if (s.style != PenStyle::Dotted)
            continue;
        EXPECT_EQ(s.x1, 0);
        EXPECT_EQ(s.x2, 400);
        EXPECT_EQ(s.y1, s.y2);
        EXPECT_EQ(s.colour, kBlack);
        rows.push_back(s.y1);
    }
    return rows;
}

std::vector<int> concat(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void expectTraceSegment(const Segment &s, int x1, int y1, int x2, int y2)
{
    EXPECT_EQ(s.x1, x1);
    EXPECT_EQ(s.y1, y1);
    EXPECT_EQ(s.x2, x2);
    EXPECT_EQ(s.y2, y2);
    EXPECT_EQ(s.colour, kBlue);
    EXPECT_EQ(s.style, PenStyle::Solid);
}

TEST(PlotRow, SelectedBytes)
{
    const struct
    {
        int afrByte;
        int row;
    } cases[] = {
        {0, 0},     {50, 0},    {100, 0},   {101, 3},   {107, 20},  {110, 29},  {140, 114},
        {147, 134}, {169, 197}, {170, 199}, {200, 199}, {254, 199}, {255, 199},
    };
    for (const auto &c : cases)
        EXPECT_EQ(plotRow(static_cast<std::uint8_t>(c.afrByte)), c.row) << "byte " << c.afrByte;
}

// Between the clamps the row is the nearest integer to (byte - 100) x 20 / 7; no byte
// lands on a half.
TEST(PlotRow, EveryByteOnTheScale)
{
    for (int b = 0; b <= 255; ++b) {
        int expected = 0;
        if (b >= 170)
            expected = 199;
        else if (b > 100)
            expected = static_cast<int>(std::lround((b - 100) * 20.0 / 7.0));
        EXPECT_EQ(plotRow(static_cast<std::uint8_t>(b)), expected) << "byte " << b;
    }
}

using Cursor = uego::TrendGraph::Cursor;

class TrendGraphSweep : public ::testing::Test
{
protected:
    TrendGraphSweep() { m_reading.supplyVolts = 12.5; }

    void stepGraph() { m_graph.step(m_reading, m_display, m_canvas); }
    const Cursor &at() const { return m_graph.position(); }

    // The graph at the start of a sweep, the previous point at the left edge on the row of
    // `mixture`, as the wrap of a restarted graph's first step leaves it; the canvas's record
    // then starts afresh.
    void startSweepFrom(std::uint8_t mixture)
    {
        m_graph.restart(m_display, m_canvas);
        m_reading.mixture = mixture;
        stepGraph();
        ASSERT_EQ(at().x, 1);
        m_canvas.segments.clear();
        m_canvas.history.clear();
        m_canvas.clears = 0;
    }

    uego::TrendGraph m_graph; // at the sweep start, as after window creation
    Reading m_reading;
    DisplayMode m_display = DisplayMode::AirFuelRatio;
    HistoryCanvas m_canvas;
};

// A step plots the petrol-scale ratio whatever the fuel and display type.
TEST_F(TrendGraphSweep, StepPlotsTheRowOfTheMixtureByte)
{
    const struct
    {
        int afrByte;
        int row;
    } cases[] = {{0, 0}, {101, 3}, {110, 29}, {147, 134}, {169, 197}, {254, 199}};
    startSweepFrom(100); // row 0
    stepGraph();         // mid-sweep from here on: x 4, row 0
    ASSERT_EQ(at().x, 4);
    ASSERT_EQ(at().prevY, 0);
    m_display = DisplayMode::Lambda;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.afrByte);
        const int prevX = at().x;
        const int prevY = at().prevY;
        m_reading.mixture = static_cast<std::uint8_t>(c.afrByte);
        m_canvas.history.clear();

        stepGraph();

        EXPECT_EQ(at().y, c.row);
        EXPECT_EQ(at().prevY, c.row);
        EXPECT_EQ(at().x, prevX + kGraphStep);
        EXPECT_EQ(at().prevX, at().x);
        ASSERT_EQ(m_canvas.history.size(), 1u) << "mid-sweep: one segment, no grid";
        expectTraceSegment(m_canvas.history[0], prevX, prevY, prevX + 3, c.row);
        EXPECT_EQ(m_canvas.pen, kBlack) << "pen back to black";
        EXPECT_EQ(m_canvas.style, PenStyle::Solid);
    }
}

// From a sweep start: the grid, then 133 steps to x 400 without a clear; the 134th moves
// past the edge, wraps, clears the surface to the grid; the step after it draws the grid
// again and the first segment from x 1 to x 4, from the wrapping step's height.
TEST_F(TrendGraphSweep, SweepGeometry)
{
    startSweepFrom(118); // row 51
    m_reading.mixture = 147;

    stepGraph();
    ASSERT_EQ(m_canvas.history.size(), kAfrGrid.size() + 1);
    EXPECT_EQ(gridRows(m_canvas.history), kAfrGrid) << "grid first";
    expectTraceSegment(m_canvas.history.back(), 1, 51, 4, 134);

    for (int step = 2; step <= 133; ++step) {
        stepGraph();
        ASSERT_EQ(at().x, 1 + 3 * step);
    }
    EXPECT_EQ(at().x, 400);
    EXPECT_EQ(m_canvas.clears, 0);
    EXPECT_EQ(gridRows(m_canvas.segments), kAfrGrid) << "grid drawn once in the sweep";

    m_reading.mixture = 110;
    m_canvas.history.clear();
    stepGraph(); // the 134th
    ASSERT_FALSE(m_canvas.history.empty());
    expectTraceSegment(m_canvas.history[0], 400, 134, 403, 29);
    EXPECT_EQ(m_canvas.clears, 1);
    EXPECT_EQ(at().x, 1);
    EXPECT_EQ(at().prevX, 1);
    EXPECT_EQ(at().y, 29);
    EXPECT_EQ(at().prevY, 29);
    EXPECT_EQ(gridRows(m_canvas.segments), kAfrGrid) << "the wrap leaves only the grid";
    EXPECT_EQ(m_canvas.segments.size(), kAfrGrid.size());

    m_reading.mixture = 147;
    stepGraph();
    EXPECT_EQ(m_canvas.clears, 1);
    EXPECT_EQ(at().x, 4);
    ASSERT_EQ(m_canvas.segments.size(), 2 * kAfrGrid.size() + 1);
    EXPECT_EQ(gridRows(m_canvas.segments), concat(kAfrGrid, kAfrGrid));
    expectTraceSegment(m_canvas.segments.back(), 1, 29, 4, 134);
}

// A restart in mid-sweep (the display type chosen) leaves only the grid; the next step wraps
// from x 404 and the one after starts at x 1 from the height of the wrapping step.
TEST_F(TrendGraphSweep, RestartInMidSweep)
{
    m_reading.mixture = 147;
    for (int step = 0; step < 83; ++step)
        stepGraph();
    ASSERT_EQ(at().x, 250);

    m_graph.restart(m_display, m_canvas);
    EXPECT_EQ(at().x, 401);
    EXPECT_EQ(m_canvas.segments.size(), kAfrGrid.size());
    EXPECT_EQ(gridRows(m_canvas.segments), kAfrGrid) << "only the grid, no trace";

    m_reading.mixture = 160;
    m_canvas.history.clear();
    stepGraph();
    EXPECT_EQ(m_canvas.clears, 2) << "the step wrapped";
    ASSERT_FALSE(m_canvas.history.empty());
    EXPECT_EQ(m_canvas.history[0].style, PenStyle::Solid) << "no grid before a wrap step";
    expectTraceSegment(m_canvas.history[0], 250, 134, 404, 171);
    EXPECT_EQ(at().x, 1);
    EXPECT_EQ(at().prevX, 1);
    EXPECT_EQ(at().prevY, 171);
    EXPECT_EQ(gridRows(m_canvas.segments), kAfrGrid);

    m_reading.mixture = 147;
    stepGraph();
    EXPECT_EQ(m_canvas.clears, 2);
    EXPECT_EQ(gridRows(m_canvas.segments), concat(kAfrGrid, kAfrGrid));
    expectTraceSegment(m_canvas.segments.back(), 1, 171, 4, 134);
}

// Program start: the cursor at x 1, the start-up restarts the graph, the first step draws
// from (0, 0) to x 404 and wraps at once, and the regular sweep begins with the step after it.
TEST_F(TrendGraphSweep, ProgramStartSequence)
{
    ASSERT_EQ(at().x, 1); // the fixture's graph is fresh: the other cursor fields are 0
    ASSERT_EQ(at().prevX, 0);
    ASSERT_EQ(at().prevY, 0);
    m_reading.mixture = 147;

    m_graph.restart(m_display, m_canvas);
    EXPECT_EQ(at().x, 401);
    EXPECT_EQ(gridRows(m_canvas.segments), kAfrGrid);

    m_canvas.history.clear();
    stepGraph();
    ASSERT_EQ(m_canvas.history.size(), 1u + kAfrGrid.size()) << "segment, then the wrap's grid";
    expectTraceSegment(m_canvas.history[0], 0, 0, 404, 134);
    EXPECT_EQ(m_canvas.clears, 2);
    EXPECT_EQ(at().x, 1);
    EXPECT_EQ(at().prevX, 1);
    EXPECT_EQ(at().prevY, 134);

    stepGraph();
    EXPECT_EQ(at().x, 4);
    expectTraceSegment(m_canvas.segments.back(), 1, 134, 4, 134);
}

// The grid follows the display type.
TEST_F(TrendGraphSweep, GridByDisplayType)
{
    const struct
    {
        const char *name;
        DisplayMode display;
        std::vector<int> rows;
    } cases[] = {
        {"air/fuel ratio", DisplayMode::AirFuelRatio, kAfrGrid},
        {"lambda", DisplayMode::Lambda, kLambdaGrid},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_display = c.display;

        m_canvas.segments.clear();
        drawGraphGrid(m_display, m_canvas);
        EXPECT_EQ(m_canvas.segments.size(), c.rows.size());
        EXPECT_EQ(gridRows(m_canvas.segments), c.rows);
        EXPECT_EQ(m_canvas.style, PenStyle::Solid) << "pen style restored";
        EXPECT_EQ(m_canvas.pen, kBlack);

        // A restart and a sweep start draw the same grid.
        m_graph.restart(m_display, m_canvas);
        EXPECT_EQ(gridRows(m_canvas.segments), c.rows);
        m_graph = uego::TrendGraph();
        m_canvas.segments.clear();
        stepGraph();
        ASSERT_EQ(m_canvas.segments.size(), c.rows.size() + 1);
        EXPECT_EQ(gridRows(m_canvas.segments), c.rows);
        EXPECT_EQ(m_canvas.segments.back().colour, kBlue);
        EXPECT_EQ(m_canvas.segments.back().style, PenStyle::Solid);
    }
}

} // namespace
} // namespace uego

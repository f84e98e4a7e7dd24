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

// Keeps every segment ever drawn, across repaints, besides what is on screen now.
class HistoryCanvas : public RecordingCanvas
{
public:
    void Line(int x1, int y1, int x2, int y2) override
    {
        RecordingCanvas::Line(x1, y1, x2, y2);
        history.push_back(segments.back());
    }
    std::vector<Segment> history;
};

// The rows of the dotted black full-width lines among `segments`, in drawing order.
std::vector<int> GridRows(const std::vector<Segment> &segments)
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

std::vector<int> Concat(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void ExpectTraceSegment(const Segment &s, int x1, int y1, int x2, int y2)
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
        EXPECT_EQ(PlotRow(static_cast<std::uint8_t>(c.afrByte)), c.row) << "byte " << c.afrByte;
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
        EXPECT_EQ(PlotRow(static_cast<std::uint8_t>(b)), expected) << "byte " << b;
    }
}

using Cursor = uego::TrendGraph::Cursor;

class TrendGraphSweep : public ::testing::Test
{
protected:
    TrendGraphSweep()
    {
        // The surface repaints synchronously: the paint handler runs inside Repaint.
        canvas.onPaint = [this] { graph.paint(display, canvas); };
        reading.supplyVolts = 12.5;
    }

    void Step() { graph.step(reading, display, canvas); }
    const Cursor &At() const { return graph.position(); }

    uego::TrendGraph graph; // at the sweep start, as after window creation
    Reading reading;
    DisplayMode display = DisplayMode::AirFuelRatio;
    HistoryCanvas canvas;
};

// A step plots the petrol-scale ratio whatever the fuel and display type.
TEST_F(TrendGraphSweep, StepPlotsTheRowOfTheMixtureByte)
{
    const struct
    {
        int afrByte;
        int row;
    } cases[] = {{0, 0}, {101, 3}, {110, 29}, {147, 134}, {169, 197}, {254, 199}};
    graph = uego::TrendGraph(Cursor{4, 0, 4, 0});
    display = DisplayMode::Lambda;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.afrByte);
        const int prevX = At().x;
        const int prevY = At().prevY;
        reading.mixture = static_cast<std::uint8_t>(c.afrByte);
        canvas.history.clear();

        Step();

        EXPECT_EQ(At().y, c.row);
        EXPECT_EQ(At().prevY, c.row);
        EXPECT_EQ(At().x, prevX + kGraphStep);
        EXPECT_EQ(At().prevX, At().x);
        ASSERT_EQ(canvas.history.size(), 1u) << "mid-sweep: one segment, no grid";
        ExpectTraceSegment(canvas.history[0], prevX, prevY, prevX + 3, c.row);
        EXPECT_EQ(canvas.pen, kBlack) << "pen back to black";
        EXPECT_EQ(canvas.style, PenStyle::Solid);
    }
}

// From a sweep start: the grid, then 133 steps to x 400 without a repaint; the 134th moves
// past the edge, wraps with one repaint and leaves only the grid; the step after it draws
// the grid again and the first segment from x 1 to x 4, from the wrapping step's height.
TEST_F(TrendGraphSweep, SweepGeometry)
{
    graph = uego::TrendGraph(Cursor{1, 0, 1, 50});
    reading.mixture = 147;

    Step();
    ASSERT_EQ(canvas.history.size(), kAfrGrid.size() + 1);
    EXPECT_EQ(GridRows(canvas.history), kAfrGrid) << "grid first";
    ExpectTraceSegment(canvas.history.back(), 1, 50, 4, 134);

    for (int step = 2; step <= 133; ++step) {
        Step();
        ASSERT_EQ(At().x, 1 + 3 * step);
    }
    EXPECT_EQ(At().x, 400);
    EXPECT_EQ(canvas.repaints, 0);
    EXPECT_EQ(GridRows(canvas.segments), kAfrGrid) << "grid drawn once in the sweep";

    reading.mixture = 110;
    canvas.history.clear();
    Step(); // the 134th
    ASSERT_FALSE(canvas.history.empty());
    ExpectTraceSegment(canvas.history[0], 400, 134, 403, 29);
    EXPECT_EQ(canvas.repaints, 1);
    EXPECT_EQ(At().x, 1);
    EXPECT_EQ(At().prevX, 1);
    EXPECT_EQ(At().y, 29);
    EXPECT_EQ(At().prevY, 29);
    EXPECT_EQ(GridRows(canvas.segments), kAfrGrid) << "the repaint leaves only the grid";
    EXPECT_EQ(canvas.segments.size(), kAfrGrid.size());

    reading.mixture = 147;
    Step();
    EXPECT_EQ(canvas.repaints, 1);
    EXPECT_EQ(At().x, 4);
    ASSERT_EQ(canvas.segments.size(), 2 * kAfrGrid.size() + 1);
    EXPECT_EQ(GridRows(canvas.segments), Concat(kAfrGrid, kAfrGrid));
    ExpectTraceSegment(canvas.segments.back(), 1, 29, 4, 134);
}

// A paint in mid-sweep leaves only the grid; the next step wraps from x 404 and the one
// after starts at x 1 from the height of the wrapping step.
TEST_F(TrendGraphSweep, PaintInMidSweep)
{
    reading.mixture = 147;
    for (int step = 0; step < 83; ++step)
        Step();
    ASSERT_EQ(At().x, 250);

    canvas.Repaint(); // the window system paints the graph surface
    EXPECT_EQ(At().x, 401);
    EXPECT_EQ(canvas.segments.size(), kAfrGrid.size());
    EXPECT_EQ(GridRows(canvas.segments), kAfrGrid) << "only the grid, no trace";

    reading.mixture = 160;
    canvas.history.clear();
    Step();
    EXPECT_EQ(canvas.repaints, 2) << "the step wrapped";
    ASSERT_FALSE(canvas.history.empty());
    EXPECT_EQ(canvas.history[0].style, PenStyle::Solid) << "no grid before a wrap step";
    ExpectTraceSegment(canvas.history[0], 250, 134, 404, 171);
    EXPECT_EQ(At().x, 1);
    EXPECT_EQ(At().prevX, 1);
    EXPECT_EQ(At().prevY, 171);
    EXPECT_EQ(GridRows(canvas.segments), kAfrGrid);

    reading.mixture = 147;
    Step();
    EXPECT_EQ(canvas.repaints, 2);
    EXPECT_EQ(GridRows(canvas.segments), Concat(kAfrGrid, kAfrGrid));
    ExpectTraceSegment(canvas.segments.back(), 1, 171, 4, 134);
}

// Program start: GraphX 1, the first showing paints, the first step draws from (0, 0) to
// x 404 and wraps at once, and the regular sweep begins with the step after it.
TEST_F(TrendGraphSweep, ProgramStartSequence)
{
    ASSERT_EQ(At().x, 1); // the fixture's graph is fresh: the other cursor fields are 0
    ASSERT_EQ(At().prevX, 0);
    ASSERT_EQ(At().prevY, 0);
    reading.mixture = 147;

    canvas.Repaint();
    EXPECT_EQ(At().x, 401);
    EXPECT_EQ(GridRows(canvas.segments), kAfrGrid);

    canvas.history.clear();
    Step();
    ASSERT_EQ(canvas.history.size(), 1u + kAfrGrid.size()) << "segment, then the repaint's grid";
    ExpectTraceSegment(canvas.history[0], 0, 0, 404, 134);
    EXPECT_EQ(canvas.repaints, 2);
    EXPECT_EQ(At().x, 1);
    EXPECT_EQ(At().prevX, 1);
    EXPECT_EQ(At().prevY, 134);

    Step();
    EXPECT_EQ(At().x, 4);
    ExpectTraceSegment(canvas.segments.back(), 1, 134, 4, 134);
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
        display = c.display;

        canvas.segments.clear();
        DrawGraphGrid(display, canvas);
        EXPECT_EQ(canvas.segments.size(), c.rows.size());
        EXPECT_EQ(GridRows(canvas.segments), c.rows);
        EXPECT_EQ(canvas.style, PenStyle::Solid) << "pen style restored";
        EXPECT_EQ(canvas.pen, kBlack);

        // The paint handler and a sweep start draw the same grid.
        canvas.Repaint();
        EXPECT_EQ(GridRows(canvas.segments), c.rows);
        graph = uego::TrendGraph();
        canvas.segments.clear();
        Step();
        ASSERT_EQ(canvas.segments.size(), c.rows.size() + 1);
        EXPECT_EQ(GridRows(canvas.segments), c.rows);
        EXPECT_EQ(canvas.segments.back().colour, kBlue);
        EXPECT_EQ(canvas.segments.back().style, PenStyle::Solid);
    }
}

} // namespace
} // namespace uego

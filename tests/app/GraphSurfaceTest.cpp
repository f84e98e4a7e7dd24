// The trend graph drawn by the real window onto its graph surface: where the trace and the
// grid lines land in pixels, and what a display change leaves. The window reads its frames
// from a pseudo-terminal as from a serial port; the test runs its ticks.
#include "controls/GraphSurface.h"

#include "MainWindowFixture.h"
#include "WidgetLookup.h"
#include "WindowLine.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using uego::test::child;

const QColor kTrace(0, 0, 255);

class GraphSurfaceTest : public uego::test::MainWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_line.ok()) << "no pseudo-terminal";
        MainWindowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(showExposed());
        ASSERT_TRUE(m_line.attach(*m_form));
    }
    // The window goes before its line.
    void TearDown() override { m_form.reset(); }

    // The graph box as it shows itself.
    QImage surface() const { return child<GraphSurface>(*m_form, "PaintBox1")->grab().toImage(); }

    // Graph steps (sample ticks) with the mixture byte held; the first after a restart wraps.
    void steps(int count, std::uint8_t mixture)
    {
        if (m_received != mixture) {
            ASSERT_TRUE(m_line.deliver(*m_form, mixture)) << "frame not received";
            m_received = mixture;
        }
        uego::test::tickTimer(*m_form, "Timer1", count);
    }

    int darkOnRow(int y) const
    {
        const QImage shown = surface();
        int n = 0;
        for (int x = 0; x < 400; ++x)
            n += shown.pixelColor(x, y) == QColor(Qt::black);
        return n;
    }

    int traceAnywhere() const
    {
        const QImage shown = surface();
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x)
                n += shown.pixelColor(x, y) == kTrace;
        return n;
    }

    // The rightmost column that holds the trace, or -1.
    int traceRightEdge() const
    {
        const QImage shown = surface();
        for (int x = 399; x >= 0; --x)
            for (int y = 0; y < 200; ++y)
                if (shown.pixelColor(x, y) == kTrace)
                    return x;
        return -1;
    }

    uego::test::WindowLine m_line; // made before the window: it points the window at its line
    int m_received = -1;           // the mixture byte the window last showed
};

TEST_F(GraphSurfaceTest, TraceLiesOnTheRowOfItsReading)
{
    struct Case
    {
        std::uint8_t afrByte;
        int row;
    };
    // 147 is 14.7, row 134; 110 is 11.0, row 29; 255 is clamped to the bottom row.
    for (const Case c : {Case{147, 134}, Case{110, 29}, Case{255, 199}}) {
        SCOPED_TRACE(int(c.afrByte));
        child<QAction>(*m_form, "Lambda1")
            ->trigger(); // a restart: the trace is gone, the sweep starts over
        child<QAction>(*m_form, "AirFuelRatio1")->trigger();
        steps(1 + 20, c.afrByte); // the wrap, then 20 steps from x 1 to x 61
        const QImage shown = surface();
        for (int x = 10; x <= 60; x += 5)
            EXPECT_EQ(shown.pixelColor(x, c.row), kTrace) << "x " << x;
        EXPECT_NE(shown.pixelColor(80, c.row), kTrace) << "beyond the last point";
        EXPECT_GE(traceRightEdge(), 60) << "the last point is x 61";
        EXPECT_LE(traceRightEdge(), 61);
    }
}

TEST_F(GraphSurfaceTest, EachDisplayTypeDrawsOnlyItsGrid)
{
    struct Grid
    {
        QAction *item;
        int lineRow;  // a grid line of this display type
        int otherRow; // a grid line of the other one
    };
    for (const Grid g : {Grid{child<QAction>(*m_form, "AirFuelRatio1"), 28, 8},
                         Grid{child<QAction>(*m_form, "Lambda1"), 8, 28},
                         Grid{child<QAction>(*m_form, "AirFuelRatio1"), 171, 176}}) {
        SCOPED_TRACE(g.item->text().toStdString());
        steps(10, 147);
        EXPECT_GT(traceAnywhere(), 0);
        g.item->trigger();
        EXPECT_EQ(traceAnywhere(), 0) << "the display change leaves only the grid";
        EXPECT_GT(darkOnRow(g.lineRow), 100) << "a dotted line";
        EXPECT_LT(darkOnRow(g.lineRow), 400) << "dotted, not solid";
        EXPECT_EQ(darkOnRow(g.otherRow), 0);
    }
}

TEST_F(GraphSurfaceTest, WrapClearsTheTraceAndTheNextSweepStartsAtTheLeft)
{
    steps(1 + 133, 147); // the wrap after the start-up's restart, then a sweep to x 400
    EXPECT_EQ(traceRightEdge(), 399) << "the last column of the box";
    EXPECT_EQ(surface().pixelColor(395, 134), kTrace);
    steps(1, 147); // the 134th step wraps
    EXPECT_EQ(traceAnywhere(), 0);
    EXPECT_GT(darkOnRow(28), 100) << "the wrap draws the grid";
    steps(1, 120); // from the height where the old sweep ended (row 134) to row 57 at x 4
    const QImage shown = surface();
    EXPECT_EQ(shown.pixelColor(1, 134), kTrace);
    bool crossesRow95 = false;
    for (int x = 1; x <= 4; ++x)
        crossesRow95 = crossesRow95 || shown.pixelColor(x, 95) == kTrace;
    EXPECT_TRUE(crossesRow95) << "the first segment climbs from row 134 to row 57";
}

} // namespace

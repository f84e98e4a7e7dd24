// The trend graph drawn by the real window onto its graph surface: where the trace and the
// grid lines land in pixels, and what a display change leaves. The window reads its frames
// from a pseudo-terminal as from a serial port; the test runs its sample ticks.
#include "controls/GraphSurface.h"

#include "MainWindow.h"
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

using uego::test::Child;

const QColor kTrace(0, 0, 255);

class GraphSurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(line.Ok()) << "no pseudo-terminal";
        form = std::make_unique<MainWindow>();
        Child<QTimer>(*form, "Timer1")->stop();
        Child<QTimer>(*form, "OnlineTimer")->stop();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents(); // the first showing paints: the sweep restarts
        ASSERT_TRUE(line.Attach(*form));
    }

    const QImage &Surface() const { return Child<GraphSurface>(*form, "PaintBox1")->Surface(); }
    int GraphX() const { return form->Logic().graph().position().x; }

    // Graph steps (sample ticks) with the mixture byte held; the first after a paint wraps.
    void Steps(int count, std::uint8_t mixture)
    {
        if (!received || form->Logic().readout().latest().mixture != mixture) {
            ASSERT_TRUE(line.Deliver(*form, mixture)) << "frame not received";
            received = true;
        }
        for (int i = 0; i < count; ++i)
            QMetaObject::invokeMethod(form.get(), "onSampleTick");
    }

    int DarkOnRow(int y) const
    {
        int n = 0;
        for (int x = 0; x < 400; ++x)
            n += Surface().pixelColor(x, y) == QColor(Qt::black);
        return n;
    }

    int TraceAnywhere() const
    {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x)
                n += Surface().pixelColor(x, y) == kTrace;
        return n;
    }

    uego::test::WindowLine line;
    std::unique_ptr<MainWindow> form;
    bool received = false;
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
        Child<QAction>(*form, "Lambda1")
            ->trigger(); // a repaint: the trace is gone, the sweep restarts
        Child<QAction>(*form, "AirFuelRatio1")->trigger();
        Steps(1 + 20, c.afrByte); // the wrap, then 20 steps from x 1 to x 61
        EXPECT_EQ(GraphX(), 61);
        for (int x = 10; x <= 60; x += 5)
            EXPECT_EQ(Surface().pixelColor(x, c.row), kTrace) << "x " << x;
        EXPECT_NE(Surface().pixelColor(80, c.row), kTrace) << "beyond the last point";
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
    for (const Grid g : {Grid{Child<QAction>(*form, "AirFuelRatio1"), 28, 8},
                         Grid{Child<QAction>(*form, "Lambda1"), 8, 28},
                         Grid{Child<QAction>(*form, "AirFuelRatio1"), 171, 176}}) {
        SCOPED_TRACE(g.item->text().toStdString());
        Steps(10, 147);
        EXPECT_GT(TraceAnywhere(), 0);
        g.item->trigger();
        EXPECT_EQ(TraceAnywhere(), 0) << "the display change leaves only the grid";
        EXPECT_GT(DarkOnRow(g.lineRow), 100) << "a dotted line";
        EXPECT_LT(DarkOnRow(g.lineRow), 400) << "dotted, not solid";
        EXPECT_EQ(DarkOnRow(g.otherRow), 0);
    }
}

TEST_F(GraphSurfaceTest, WrapClearsTheTraceAndTheNextSweepStartsAtTheLeft)
{
    Steps(1 + 133, 147); // the wrap after the first paint, then a sweep to x 400
    EXPECT_EQ(GraphX(), 400);
    EXPECT_EQ(Surface().pixelColor(395, 134), kTrace);
    Steps(1, 147); // the 134th step wraps
    EXPECT_EQ(GraphX(), 1);
    EXPECT_EQ(TraceAnywhere(), 0);
    EXPECT_GT(DarkOnRow(28), 100) << "the wrap's repaint draws the grid";
    Steps(1, 120); // from the height where the old sweep ended (row 134) to row 57 at x 4
    EXPECT_EQ(Surface().pixelColor(1, 134), kTrace);
    bool crossesRow95 = false;
    for (int x = 1; x <= 4; ++x)
        crossesRow95 = crossesRow95 || Surface().pixelColor(x, 95) == kTrace;
    EXPECT_TRUE(crossesRow95) << "the first segment climbs from row 134 to row 57";
}

} // namespace

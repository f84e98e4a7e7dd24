// The main window on a desktop scaled 2x (this test's QT_SCALE_FACTOR): the layout keeps its
// logical pixels and shows at twice the size, the trend graph is drawn at the screen's
// resolution rather than stretched, and no text of the fixed layout is cut off.
#include "MainWindowFixture.h"
#include "WidgetLookup.h"
#include "WindowLine.h"
#include "controls/Controls.h"
#include "controls/GraphSurface.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

using uego::test::child;

const QColor kTrace(0, 0, 255);

class ScaledWindowTest : public uego::test::MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(showExposed());
        ASSERT_EQ(m_form->windowHandle()->devicePixelRatio(), 2.0) << "not a 2x desktop";
    }
    // The window goes before its line.
    void TearDown() override { m_form.reset(); }

    uego::test::WindowLine m_line; // made before the window: it points the window at its line
};

TEST_F(ScaledWindowTest, LayoutKeepsItsLogicalPixelsAtTwiceTheSize)
{
    const QWidget *client = m_form->centralWidget();
    EXPECT_EQ(client->size(), QSize(632, 402));
    EXPECT_EQ(m_form->width(), 632);
    EXPECT_EQ(m_form->height(), m_form->menuBar()->height() + 402 + 22);
    EXPECT_EQ(child<GraphSurface>(*m_form, "PaintBox1")->geometry(), QRect(104, 46, 400, 200));
    EXPECT_EQ(child<QPushButton>(*m_form, "LogStart")->geometry(), QRect(528, 111, 81, 28));
    EXPECT_EQ(child<LampShape>(*m_form, "OnlineLED")->geometry(), QRect(542, 322, 37, 17));

    const QImage shown = m_form->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(2 * m_form->width(), 2 * m_form->height()));
}

TEST_F(ScaledWindowTest, GraphIsDrawnAtTheScreensResolution)
{
    ASSERT_TRUE(m_line.ok()) << "no pseudo-terminal";
    ASSERT_TRUE(m_line.attach(*m_form));
    ASSERT_TRUE(m_line.deliver(*m_form, 147)); // 14.7: row 134 of the graph's 200
    // The wrap after the start-up's restart, then x 1 to x 61.
    uego::test::tickTimer(*m_form, "Timer1", 1 + 20);
    QCoreApplication::processEvents();

    // The box as it shows itself.
    const QImage surface = child<GraphSurface>(*m_form, "PaintBox1")->grab().toImage();
    EXPECT_EQ(surface.size(), QSize(800, 400));
    EXPECT_EQ(surface.devicePixelRatio(), 2.0);
    // The 1-pixel trace on row 134 fills device rows 268 and 269, exactly.
    for (int x = 20; x <= 120; x += 10) {
        SCOPED_TRACE(x);
        EXPECT_NE(surface.pixelColor(x, 267), kTrace);
        EXPECT_EQ(surface.pixelColor(x, 268), kTrace);
        EXPECT_EQ(surface.pixelColor(x, 269), kTrace);
        EXPECT_NE(surface.pixelColor(x, 270), kTrace);
    }
    // The frame beneath, along the box's edges, is two device pixels wide there too.
    EXPECT_EQ(surface.pixelColor(400, 0), surface.pixelColor(400, 1));
    EXPECT_NE(surface.pixelColor(400, 1), surface.pixelColor(400, 2));
    EXPECT_EQ(surface.pixelColor(0, 200), surface.pixelColor(1, 200));
    EXPECT_NE(surface.pixelColor(1, 200), surface.pixelColor(2, 200));
}

// The darkest-ink pixels of a control's text along the edges of its picture: a text cut off by
// the control's bounds leaves ink on the edge it runs into.
int inkOnEdges(const QImage &shown, const QColor &ground)
{
    const auto ink = [&](int x, int y) {
        const QColor c = shown.pixelColor(x, y);
        return std::abs(c.lightness() - ground.lightness()) > 96;
    };
    int n = 0;
    for (int x = 0; x < shown.width(); ++x)
        n += ink(x, 0) + ink(x, shown.height() - 1);
    for (int y = 0; y < shown.height(); ++y)
        n += ink(0, y) + ink(shown.width() - 1, y);
    return n;
}

TEST_F(ScaledWindowTest, NoTextIsCutOff)
{
    int checked = 0;
    for (QWidget *label : m_form->centralWidget()->findChildren<QWidget *>()) {
        const QString text = label->property("text").toString();
        const auto *frame = qobject_cast<const QFrame *>(label);
        if (qobject_cast<const QAbstractButton *>(label) || text.trimmed().isEmpty() ||
            !label->isVisible() || (frame && frame->frameWidth() > 0))
            continue;
        SCOPED_TRACE(label->objectName().toStdString() + " " + text.toStdString());
        const QImage shown = label->grab().toImage();
        EXPECT_EQ(shown.size(), 2 * label->size());
        EXPECT_EQ(inkOnEdges(shown, label->palette().color(QPalette::Window)), 0);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "the layout's texts were not found";
}

} // namespace

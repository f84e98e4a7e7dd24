// The main window on a desktop scaled 2x (this test's QT_SCALE_FACTOR): the layout keeps its
// logical pixels and shows at twice the size, the trend graph is drawn at the screen's
// resolution rather than stretched, and no text of the fixed layout is cut off.
#include "app/TForm1.h"
#include "app/controls/Controls.h"
#include "app/controls/PaintBox.h"

#include <QFontMetricsF>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QColor kTrace(0, 0, 255);

class ScaledWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        form->Timer1->stop();
        form->OnlineTimer->stop();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
        ASSERT_EQ(form->windowHandle()->devicePixelRatio(), 2.0) << "not a 2x desktop";
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(ScaledWindowTest, LayoutKeepsItsLogicalPixelsAtTwiceTheSize)
{
    const QWidget *client = form->centralWidget();
    EXPECT_EQ(client->size(), QSize(632, 402));
    EXPECT_EQ(form->width(), 632);
    EXPECT_EQ(form->height(), form->menuBar()->height() + 402 + 22);
    EXPECT_EQ(form->PaintBox1->geometry(), QRect(104, 46, 400, 200));
    EXPECT_EQ(form->LogStart->geometry(), QRect(528, 111, 81, 28));
    EXPECT_EQ(form->OnlineLED->geometry(), QRect(542, 322, 37, 17));

    const QImage shown = form->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(2 * form->width(), 2 * form->height()));
}

TEST_F(ScaledWindowTest, GraphIsDrawnAtTheScreensResolution)
{
    form->State().AfrByte = 147; // 14.7: row 134 of the graph's 200
    form->State().SupplyVolts = 12.5;
    for (int i = 0; i < 1 + 20; ++i) // the wrap after the first paint, then x 1 to x 61
        form->DrawGraph();
    QCoreApplication::processEvents();

    const QImage &surface = form->PaintBox1->Surface();
    EXPECT_EQ(surface.size(), QSize(800, 400));
    EXPECT_EQ(surface.devicePixelRatio(), 2.0);
    // The 1-pixel trace on row 134 covers device rows 268 and 269.
    for (int x = 20; x <= 120; x += 10) {
        EXPECT_EQ(surface.pixelColor(x, 268), kTrace) << "x " << x;
        EXPECT_EQ(surface.pixelColor(x, 269), kTrace) << "x " << x;
        EXPECT_NE(surface.pixelColor(x, 266), kTrace) << "x " << x;
        EXPECT_NE(surface.pixelColor(x, 271), kTrace) << "x " << x;
    }
    // The box shows its surface pixel for pixel (a grab is a paint from the window system:
    // the surface is cleared and painted first).
    const QImage shown = form->PaintBox1->grab().toImage().convertToFormat(surface.format());
    ASSERT_EQ(shown.size(), surface.size());
    int differ = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 800; ++x)
            differ += shown.pixel(x, y) != surface.pixel(x, y);
    EXPECT_EQ(differ, 0) << "the box does not show its surface as it is";
}

TEST_F(ScaledWindowTest, NoTextIsCutOff)
{
    int checked = 0;
    for (const QLabel *label : form->centralWidget()->findChildren<QLabel *>()) {
        const QString text = label->text();
        if (text.trimmed().isEmpty() || !label->isVisible())
            continue;
        SCOPED_TRACE(label->objectName().toStdString());
        const QFontMetricsF metrics(label->font());
        const QRect room = label->contentsRect();
        EXPECT_LE(metrics.horizontalAdvance(text), room.width() + 0.01) << text.toStdString();
        EXPECT_LE(metrics.ascent() + metrics.descent(), room.height() + 0.01);
        ++checked;
    }
    EXPECT_GE(checked, 20) << "the layout's texts were not found";
    for (const QPushButton *button : {form->LogStart, form->LogStop}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_LE(QFontMetricsF(button->font()).horizontalAdvance(button->text()),
                  button->width() - 8);
    }
}

} // namespace

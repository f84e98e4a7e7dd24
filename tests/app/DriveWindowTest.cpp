// A test drive's controls in the main window: M and Log > Mark in both views and the
// confirmation they bring, "Keep the Last Minute", and the save dialog's second file type,
// which writes the log with elapsed time.
#include "MainWindow.h"
#include "TempFolder.h"
#include "WidgetLookup.h"
#include "controls/GraphSurface.h"
#include "controls/StatusLine.h"
#include "gauge/GaugeView.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using uego::test::child;

namespace {

class DriveWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_form = std::make_unique<MainWindow>();
        child<QTimer>(*m_form, "OnlineTimer")->stop();
        m_form->show();
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        QCoreApplication::processEvents();
    }

    QAction *action(const char *name) const { return child<QAction>(*m_form, name); }
    QString notice() const { return child<StatusLine>(*m_form, "StatusBar1")->notice(); }
    GaugeView *gauge() const { return child<GaugeView>(*m_form, "Gauge"); }
    QMenu *logMenu() const { return child<QMenu>(*m_form, "Log1"); }

    std::unique_ptr<MainWindow> m_form;
};

// The menu's entries and keys are in MainWindowTest's menu tree.
TEST_F(DriveWindowTest, MMarksOnceWhenHeldAndKeepTheLastMinuteIsCheckedByTheLog)
{
    EXPECT_FALSE(action("Mark1")->autoRepeat()) << "held down, M marks once";
    EXPECT_EQ(action("Mark1")->shortcutContext(), Qt::WindowShortcut);

    QAction *keep = action("KeepLastMinute1");
    EXPECT_TRUE(keep->isCheckable());
    EXPECT_FALSE(keep->isChecked()) << "off at every start";
    keep->trigger();
    EXPECT_TRUE(keep->isChecked());
    keep->trigger();
    EXPECT_FALSE(keep->isChecked());
}

TEST_F(DriveWindowTest, MInEitherViewMarksAndTheScreenSaysSo)
{
    // No controller here: the mark waits for a reading, and both views say so.
    int marks = 0;
    QObject::connect(action("Mark1"), &QAction::triggered, [&marks] { ++marks; });
    QTest::keyClick(m_form.get(), Qt::Key_M);
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(notice(), QStringLiteral("Mark waiting for a reading"));

    QTest::keyClick(m_form.get(), Qt::Key_F11);
    ASSERT_TRUE(gauge()->isVisible());
    m_form->menuBar()->hide();
    QTest::keyClick(m_form.get(), Qt::Key_M);
    EXPECT_EQ(marks, 2);
    // The gauge has it at the next sample tick.
    QTRY_COMPARE(QString::fromStdString(gauge()->state().markNotice),
                 QStringLiteral("2 marks waiting for a reading"));
    m_form->menuBar()->show();

    // The menu's entry does the same.
    logMenu()->menuAction()->trigger();
    action("Mark1")->trigger();
    EXPECT_EQ(marks, 3);
    QTRY_COMPARE(QString::fromStdString(gauge()->state().markNotice),
                 QStringLiteral("3 marks waiting for a reading"));
}

TEST_F(DriveWindowTest, TheSecondFileTypeWritesTheLogWithElapsedTime)
{
    const uego::test::TempFolder folder;
    const struct
    {
        const char *filter;
        const char *header;
    } cases[] = {
        {"Data log with elapsed time (*.csv *.txt)",
         "Brolin UEGO datalog\r\nTime,AFR/LAMBDA,Elapsed,Mark\r\n"},
        {"Data logs (*.csv *.txt)", "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n"},
    };
    int run = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        child<QPushButton>(*m_form, "LogStart")->click();
        auto *dialog = child<QFileDialog>(*m_form, "CreateDiskFile");
        ASSERT_NE(dialog, nullptr);
        // The dialog proposes the type chosen last: the first one at first.
        EXPECT_EQ(dialog->selectedNameFilter(),
                  QLatin1String(run == 0 ? "Data logs (*.csv *.txt)"
                                         : "Data log with elapsed time (*.csv *.txt)"));
        dialog->selectNameFilter(QLatin1String(c.filter));
        const QString path =
            QString::fromStdString(folder / ("run" + std::to_string(++run) + ".csv"));
        dialog->selectFile(path);
        QCoreApplication::processEvents(); // the type's change is applied, as for a user
        static_cast<QDialog *>(dialog)->accept();
        QCoreApplication::processEvents();
        child<QPushButton>(*m_form, "LogStop")->click();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(file.readAll(), QByteArray(c.header));
    }
}

// A mark's line on the trend graph and on the gauge's strip, each with its label.
TEST(DriveDrawing, MarksAreDrawnAcrossTheGraphAndTheStrip)
{
    const auto countOf = [](const QImage &image, const QColor &colour, int &columns) {
        int pixels = 0;
        QSet<int> xs;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == colour) {
                    ++pixels;
                    xs.insert(x);
                }
            }
        }
        columns = static_cast<int>(xs.size());
        return pixels;
    };

    GraphSurface graph;
    graph.resize(400, 200);
    graph.setPenColour(uego::kMarkColour);
    graph.line(200, 0, 200, 199);
    graph.text(202, 1, "M3");
    int columns = 0;
    const QColor purple(176, 0, 176);
    // The line's 200 pixels in one column, and the label's beside it.
    EXPECT_GT(countOf(graph.grab().toImage(), purple, columns), 200);
    EXPECT_GT(columns, 4);

    GaugeView gauge;
    gauge.resize(800, 480);
    uego::GaugeState state;
    state.trend.scale = uego::trendScale({}, ".");
    state.trend.marks = {{0.5, "M1"}};
    gauge.setState(state);
    const QImage strip = gauge.grab().toImage();
    const QColor mark(150, 0, 150); // by day on a light base
    EXPECT_GT(countOf(strip, mark, columns), 100);
    EXPECT_GT(columns, 4) << "a line and its label";

    // The confirmation over the strip, in the same colour.
    state.markNotice = "Mark 1 at 14:05:19";
    gauge.setState(state);
    QTest::qWait(300); // the gauge repaints at most every 250 ms
    int noticeColumns = 0;
    EXPECT_GT(countOf(gauge.grab().toImage(), mark, noticeColumns), 0);
    EXPECT_GT(noticeColumns, columns + 20);
}

} // namespace

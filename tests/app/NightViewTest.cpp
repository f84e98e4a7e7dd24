// The night view (View > Night, --night) over the real main window: one dark palette on the
// gauge, the menu bar, the status bar and every window the program opens (the alarm's
// settings, the file dialogs, the message boxes, the review window and its export dialog, the
// help windows), read off those windows' palettes and drawn pixels; on the gauge's screen
// nothing outshines the digits; the laid-out controls keep their colours; and switched off,
// the day's palettes come back as they were.
#include "CommandLine.h"
#include "HelpWindows.h"
#include "MainWindow.h"
#include "MainWindowFixture.h"
#include "TempFolder.h"
#include "WidgetLookup.h"
#include "gauge/GaugeView.h"
#include "review/LogPlot.h"
#include "review/LogReviewWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using uego::test::child;

namespace {

// Relative luminance, 0 (black) to 1 (white).
double luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The mean grey of `image`'s rows `top` to `bottom` (all of it by default), 0 to 255, outside
// `left` (nothing by default).
double meanGrey(const QImage &image, int top = 0, int bottom = -1, const QRect &left = {})
{
    if (bottom < 0)
        bottom = image.height() - 1;
    double sum = 0.0;
    int pixels = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (left.contains(x, y))
                continue;
            sum += qGray(image.pixel(x, y));
            ++pixels;
        }
    }
    return sum / pixels;
}

QImage drawn(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The night's palette on `widget`, and drawn so: faces and base near black, text a light grey
// short of white, and the window dark as a whole (but for `left`, a part with colours of its
// own).
void expectNight(QWidget &widget, const char *what, const QRect &left = {})
{
    SCOPED_TRACE(what);
    const QPalette &palette = widget.palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        EXPECT_LT(palette.color(role).lightness(), 60) << role;
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        EXPECT_GE(palette.color(role).lightness(), 150) << role;
        EXPECT_LE(palette.color(role).lightness(), 200) << role;
    }
    EXPECT_LT(meanGrey(drawn(widget), 0, -1, left), 60.0);
}

// The day's: a light face with dark text, light as a whole.
void expectDay(QWidget &widget, const char *what)
{
    SCOPED_TRACE(what);
    EXPECT_GT(widget.palette().color(QPalette::Window).lightness(), 200);
    EXPECT_LT(widget.palette().color(QPalette::WindowText).lightness(), 60);
    EXPECT_GT(meanGrey(drawn(widget)), 180.0);
}

// 2:05:08 PM on, ten records a second for three seconds.
QByteArray aRun()
{
    QByteArray text = "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n";
    for (const char *time : {"2:05:08 PM", "2:05:09 PM", "2:05:10 PM"}) {
        for (int i = 0; i < 10; ++i)
            text += QByteArray(time) + (i % 2 ? ",14.7\r\n" : ",16.0\r\n");
    }
    return text;
}

class NightViewTest : public uego::test::MainWindowFixture
{
protected:
    QAction *action(const char *name) const { return child<QAction>(*m_form, name); }
    QWidget *client() const { return child<QWidget>(*m_form, "ClientArea"); }

    QString write(const char *name, const QByteArray &bytes) const
    {
        const QString path = QString::fromStdString(m_folder / name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The review of `path` beside the window, once read.
    static LogReviewWindow *reviewOf(const QString &path, QWidget *monitor)
    {
        LogReviewWindow *review = LogReviewWindow::open(path, monitor);
        QSignalSpy finished(review, &LogReviewWindow::loadFinished);
        EXPECT_TRUE(review->loaded() || finished.wait(10000));
        QCoreApplication::processEvents();
        return review;
    }

    uego::test::TempFolder m_folder{"uego-night"};
};

TEST_F(NightViewTest, EveryWindowTakesTheNightPaletteAndTheDayComesBack)
{
    showActive();
    const QPalette dayApplication = QApplication::palette();
    const QPalette dayWindow = m_form->palette();
    const QPalette dayClient = client()->palette();
    const QColor navy =
        child<QWidget>(*m_form, "StaticText6")->palette().color(QPalette::WindowText);

    action("Night1")->trigger();
    ASSERT_TRUE(action("Night1")->isChecked());
    QCoreApplication::processEvents();

    // The main window's bars; its laid-out controls keep their colours.
    expectNight(*m_form->menuBar(), "menu bar");
    expectNight(*m_form->statusBar(), "status bar");
    EXPECT_EQ(client()->palette().color(QPalette::Window), dayClient.color(QPalette::Window));
    EXPECT_EQ(client()->palette().color(QPalette::WindowText),
              dayClient.color(QPalette::WindowText));
    EXPECT_EQ(child<QWidget>(*m_form, "StaticText6")->palette().color(QPalette::WindowText), navy);
    expectNight(*child<QWidget>(*m_form, "Gauge"), "gauge");

    // View > Alarm...
    action("Alarm1")->trigger();
    auto *alarm = child<QDialog>(*m_form, "AlarmDialog");
    ASSERT_NE(alarm, nullptr);
    expectNight(*alarm, "alarm settings");
    alarm->reject();

    // START's save dialog.
    child<QPushButton>(*m_form, "LogStart")->click();
    auto *save = child<QFileDialog>(*m_form, "CreateDiskFile");
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->testOption(QFileDialog::DontUseNativeDialog));
    expectNight(*save, "save dialog");
    save->reject();

    // Log > Review Log...
    action("ReviewLog1")->trigger();
    auto *open = child<QFileDialog>(*m_form, "ReviewLogDialog");
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->testOption(QFileDialog::DontUseNativeDialog));
    expectNight(*open, "review's file dialog");
    open->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A review window, and its Export PNG... dialog.
    LogReviewWindow *review = reviewOf(write("run1.txt", aRun()), m_form.get());
    ASSERT_TRUE(review->isVisible());
    // The plot keeps the colours it is exported in: a white picture.
    expectNight(*review, "review window", review->plot()->geometry());
    child<QPushButton>(*review, "ExportPicture")->click();
    auto *exportDialog = child<QFileDialog>(*review, "ExportPlotDialog");
    ASSERT_NE(exportDialog, nullptr);
    expectNight(*exportDialog, "export dialog");
    exportDialog->reject();
    review->close();

    // The message box of a file that is no log.
    reviewOf(write("notes.txt", "shopping,list\r\n"), m_form.get());
    auto *refused = child<QMessageBox>(*m_form, "LogReviewRefused");
    ASSERT_NE(refused, nullptr);
    expectNight(*refused, "message box");
    refused->button(QMessageBox::Ok)->click();

    // The help windows.
    AboutWindow about;
    LogHelpWindow logHelp;
    about.show();
    logHelp.show();
    expectNight(about, "About");
    expectNight(logHelp, "About log to disk");
    about.hide();
    logHelp.hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Off: the palettes as they were, and the windows light again (a window hears of the
    // application's palette from the event loop).
    action("Night1")->trigger();
    ASSERT_FALSE(action("Night1")->isChecked());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::palette(), dayApplication);
    EXPECT_EQ(m_form->palette(), dayWindow);
    EXPECT_EQ(m_form->palette().resolveMask(), dayWindow.resolveMask());
    EXPECT_EQ(client()->palette(), dayClient);
    expectDay(*m_form->menuBar(), "menu bar by day");
    action("Alarm1")->trigger();
    alarm = child<QDialog>(*m_form, "AlarmDialog");
    ASSERT_NE(alarm, nullptr);
    expectDay(*alarm, "alarm settings by day");
    alarm->reject();
    about.show();
    expectDay(about, "About by day");
}

// --night --gauge from the command line: the gauge's screen is dark, its top rows (the menu
// bar) as much as the rest; no pixel of it is brighter than the digits' grey, which is well
// short of white; and a report of a failure at start (--log to a file that is there) is dark
// too.
TEST_F(NightViewTest, AtNightNothingOnTheGaugesScreenOutshinesItsDigits)
{
    uego::CommandLine line;
    line.night = true;
    line.gauge = true;
    line.logPath = (m_folder / "taken.csv");
    write("taken.csv", "a log already\r\n");
    m_form->applyStartOptions(line);
    m_form->showAtStart();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    ASSERT_TRUE(m_form->isFullScreen());
    QCoreApplication::processEvents();

    auto *report = child<QMessageBox>(*m_form, "ErrorReport");
    ASSERT_NE(report, nullptr);
    expectNight(*report, "error report");

    auto *gauge = child<GaugeView>(*m_form, "Gauge");
    ASSERT_TRUE(gauge->isVisible());
    const QColor digits = gauge->palette().color(QPalette::Text);
    EXPECT_LE(std::max({digits.red(), digits.green(), digits.blue()}), 200);
    EXPECT_GE(digits.lightness(), 150);

    const QImage screen = drawn(*m_form);
    EXPECT_LT(meanGrey(screen, 0, 39), 0.20 * 255) << "the top 40 rows";
    double brightest = 0.0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x)
            brightest = std::max(brightest, luminance(screen.pixel(x, y)));
    }
    EXPECT_LE(brightest, luminance(digits.rgb()) + 0.001);
    report->button(QMessageBox::Ok)->click();
}

} // namespace

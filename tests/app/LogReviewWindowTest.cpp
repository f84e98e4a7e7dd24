// The log review window, offscreen: a known log's summary, the plot's zoom and way back, the
// cursor's readout, a file that is no log, and the main window's ways in (menu, drop).
#include "review/LogReviewWindow.h"

#include "MainWindow.h"
#include "TempFolder.h"
#include "WindowDialogs.h"
#include "review/BandBar.h"
#include "review/LogPlot.h"
#include "review/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// 2:05:08 PM to 2:05:14 PM, ten a second, nothing at 2:05:11 and 2:05:12: in each second
// four readings of 16.0, three of 12.5 and three of 14.7.
QByteArray knownRun()
{
    QByteArray text = "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n";
    for (const char *time :
         {"2:05:08 PM", "2:05:09 PM", "2:05:10 PM", "2:05:13 PM", "2:05:14 PM"}) {
        for (const char *reading :
             {"16.0", "16.0", "16.0", "16.0", "12.5", "12.5", "12.5", "14.7", "14.7", "14.7"})
            text += QByteArray(time) + "," + reading + "\r\n";
    }
    return text;
}

// The known run with Mark 1 on the first record of 2:05:09 PM.
QByteArray markedRun()
{
    QByteArray text = knownRun();
    const QByteArray first = "2:05:09 PM,16.0\r\n";
    text.insert(text.indexOf(first) + first.size() - 2, ",Mark 1");
    return text;
}

// An extended log in lambda from 9:00:00, ten records a second for three seconds, at 1.00;
// Mark 1 at 1.500 s, Mark 2 at 2.500 s.
QByteArray extendedRun()
{
    QByteArray text = "Brolin UEGO datalog\r\nTime,AFR/LAMBDA,Elapsed,Mark\r\n";
    for (int i = 0; i < 30; ++i) {
        const QByteArray mark = i == 15 ? "Mark 1" : i == 25 ? "Mark 2" : "";
        text += QStringLiteral("9:00:0%1,1.00,%2.%3,")
                    .arg(i / 10)
                    .arg(i / 10)
                    .arg(i % 10 * 100, 3, 10, QLatin1Char('0'))
                    .toLatin1() +
                mark + "\r\n";
    }
    return text;
}

// Pixels of exactly `colour` in `image`.
int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

class LogReviewWindowTest : public ::testing::Test
{
protected:
    // `name` in the test's folder.
    QString inFolder(const QString &name) const
    {
        return QString::fromStdString(m_folder / name.toStdString());
    }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = inFolder(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A review of `path`, shown and read.
    std::unique_ptr<LogReviewWindow> review(const QString &path)
    {
        auto window = std::make_unique<LogReviewWindow>(path);
        QSignalSpy finished(window.get(), &LogReviewWindow::loadFinished);
        window->resize(1000, 500);
        window->show();
        EXPECT_TRUE(window->loaded() || finished.wait(10000));
        return window;
    }

    uego::test::TempFolder m_folder;
};

TEST_F(LogReviewWindowTest, AKnownLogShowsItsSummary)
{
    const auto window = review(write(QStringLiteral("run1.txt"), knownRun()));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("run1.txt - Log Review"));
    const struct
    {
        const char *name;
        const char *value;
    } expected[] = {
        {"start", "2:05:08 PM"}, {"end", "2:05:14 PM"}, {"duration", "0:00:06"},
        {"records", "50"},       {"gaps", "1"},         {"gap time", "0:00:02"},
        {"minimum", "12.5"},     {"maximum", "16.0"},   {"mean", "14.56"},
        {"lean", "40.0 %"},      {"rich", "30.0 %"},    {"skipped lines", "0"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(window->summaryValue(QString::fromLatin1(e.name)), QString::fromLatin1(e.value))
            << e.name;
    EXPECT_FALSE(window->findChild<QLabel *>(QStringLiteral("LogProblem"))->isVisible());

    // Another fuel and margin change the lean and rich shares, never the data.
    auto *fuel = window->findChild<QComboBox *>(QStringLiteral("ReviewFuel"));
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(fuel->currentText(), QStringLiteral("Petrol (Gasoline)"));
    fuel->setCurrentIndex(1); // methanol, 6.4
    EXPECT_EQ(window->summaryValue(QStringLiteral("lean")), QStringLiteral("100.0 %"));
    EXPECT_EQ(window->summaryValue(QStringLiteral("mean")), QStringLiteral("14.56"));
    fuel->setCurrentIndex(0);
    window->findChild<QDoubleSpinBox *>(QStringLiteral("ReviewMargin"))->setValue(20.0);
    EXPECT_EQ(window->summaryValue(QStringLiteral("lean")), QStringLiteral("0.0 %"));
    EXPECT_EQ(window->summaryValue(QStringLiteral("rich")), QStringLiteral("0.0 %"));
}

// The fuels of the Fuel Type menu, Other asking for its ratio as there; the run is judged by
// the one chosen.
TEST_F(LogReviewWindowTest, TheFuelsOfTheMenuAndOthersRatio)
{
    const auto window = review(write(QStringLiteral("run1.txt"), knownRun()));
    auto *fuel = window->findChild<QComboBox *>(QStringLiteral("ReviewFuel"));
    ASSERT_NE(fuel, nullptr);
    QStringList offered;
    for (int i = 0; i < fuel->count(); ++i)
        offered << fuel->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Petrol (Gasoline)", "Methanol/Alcohol", "Propane (LPG)", "E85",
                                    "Ethanol (E100)", "Diesel", "CNG (Natural Gas)",
                                    QStringLiteral("Other\u2026")}));
    const auto lean = [&] { return window->summaryValue(QStringLiteral("lean")); };
    const auto rich = [&] { return window->summaryValue(QStringLiteral("rich")); };

    fuel->setCurrentIndex(3); // E85, 9.765: every reading lean
    EXPECT_EQ(lean(), QStringLiteral("100.0 %"));

    // "Other…": the fuel stays until a ratio is given; Cancel keeps it.
    const auto otherDialog = [&]() -> QDialog * {
        QCoreApplication::processEvents();
        QDialog *found = nullptr;
        for (QDialog *dialog : window->findChildren<QDialog *>(QStringLiteral("OtherFuelDialog")))
            found = dialog->isVisible() ? dialog : found;
        return found;
    };
    fuel->setCurrentIndex(7);
    QDialog *dialog = otherDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(fuel->currentText(), QStringLiteral("E85"));
    dialog->reject();
    EXPECT_EQ(fuel->currentText(), QStringLiteral("E85"));
    EXPECT_EQ(lean(), QStringLiteral("100.0 %"));

    fuel->setCurrentIndex(7);
    dialog = otherDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit *>(QStringLiteral("OtherRatio"))->setText(QStringLiteral("12.5"));
    dialog->accept();
    // 16.0 and 14.7 are leaner than 12.5 by more than 5 %; nothing is richer.
    EXPECT_EQ(fuel->currentText(), QStringLiteral("Other (12.5:1)"));
    EXPECT_EQ(lean(), QStringLiteral("70.0 %"));
    EXPECT_EQ(rich(), QStringLiteral("0.0 %"));
    EXPECT_TRUE(pictureTitle(window->plot()->view()).contains(QStringLiteral("other (12.5:1)")));

    // As the monitor or --fuel hands it over.
    window->setFuel(uego::FuelChoice::other(15.0));
    EXPECT_EQ(fuel->currentText(), QStringLiteral("Other (15.0:1)"));
    EXPECT_EQ(lean(), QStringLiteral("40.0 %"));
    EXPECT_EQ(rich(), QStringLiteral("30.0 %"));
    window->setFuel(uego::Fuel::Petrol);
    EXPECT_EQ(fuel->currentText(), QStringLiteral("Petrol (Gasoline)"));
    EXPECT_EQ(lean(), QStringLiteral("40.0 %"));
}

TEST_F(LogReviewWindowTest, ZoomAndBackGiveTheSameView)
{
    const auto window = review(write(QStringLiteral("run1.txt"), knownRun()));
    LogPlot *plot = window->plot();
    QCoreApplication::processEvents();
    const QImage whole = plot->picture();
    const uego::TimeSpan run = plot->wholeRun();
    EXPECT_NEAR(run.to - run.from, 7.0, 1e-9); // 2:05:08 to the end of 2:05:14
    ASSERT_TRUE(plot->showsWholeRun());

    // The wheel zooms about the mouse; Home goes back.
    const QPoint middle = plot->rect().center();
    QWheelEvent wheel(middle, plot->mapToGlobal(middle), {}, QPoint(0, 360), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &wheel);
    EXPECT_FALSE(plot->showsWholeRun());
    EXPECT_LT(plot->view().span.to - plot->view().span.from, 7.0 * 0.6);
    EXPECT_NE(plot->picture(), whole);
    QTest::keyClick(plot, Qt::Key_Home);
    EXPECT_TRUE(plot->showsWholeRun());
    EXPECT_EQ(plot->picture(), whole);

    // A rectangle dragged with the right button zooms time and value; the button goes back.
    QTest::mousePress(plot, Qt::RightButton, {}, QPoint(200, 60));
    QTest::mouseMove(plot, QPoint(500, 200));
    QTest::mouseRelease(plot, Qt::RightButton, {}, QPoint(500, 200));
    EXPECT_FALSE(plot->showsWholeRun());
    const auto [low, high] = plot->view().valueSpans.at(0);
    EXPECT_GT(low, 12.0);
    EXPECT_LT(high, 16.0);
    // Dragging with the left button pans by as much time as the mouse moved.
    const uego::TimeSpan zoomed = plot->view().span;
    QTest::mousePress(plot, Qt::LeftButton, {}, QPoint(400, 150));
    QTest::mouseMove(plot, QPoint(380, 150));
    QTest::mouseRelease(plot, Qt::LeftButton, {}, QPoint(380, 150));
    EXPECT_GT(plot->view().span.from, zoomed.from);
    EXPECT_NEAR(plot->view().span.to - plot->view().span.from, zoomed.to - zoomed.from, 1e-9);

    window->findChild<QPushButton *>(QStringLiteral("WholeRun"))->click();
    EXPECT_TRUE(plot->showsWholeRun());
    EXPECT_EQ(plot->picture(), whole);

    // The picture at another size, as the export writes it.
    EXPECT_EQ(plot->picture(QSize(640, 320)).size(), QSize(640, 320));
}

TEST_F(LogReviewWindowTest, TheCursorReadsTimeAndValue)
{
    const auto window = review(write(QStringLiteral("run1.txt"), knownRun()));
    LogPlot *plot = window->plot();
    const QRect frame = LogPlotPainter::panelRect(plot->size(), 0, 1);
    QSignalSpy moved(plot, &LogPlot::cursorMoved);
    // The first pixel column of the frame is 2:05:08 PM and its first reading, 16.0.
    QTest::mouseMove(plot, QPoint(frame.left(), frame.center().y()));
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.last().at(0).toString(), QStringLiteral("2:05:08 PM   16.0 AFR"));
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("CursorReadout"))->text(),
              QStringLiteral("2:05:08 PM   16.0 AFR"));
}

// The line under the plot reads the reading under the pointer as soon as the plot moves under
// it (a box zoom, Home), not only once the pointer moves again.
TEST_F(LogReviewWindowTest, TheCursorReadingFollowsAZoomAtOnce)
{
    const auto window = review(write(QStringLiteral("run1.txt"), knownRun()));
    LogPlot *plot = window->plot();
    const auto *readout = window->findChild<QLabel *>(QStringLiteral("CursorReadout"));
    const QRect frame = LogPlotPainter::panelRect(plot->size(), 0, 1);
    const QPoint from(frame.left() + frame.width() / 10, frame.center().y());
    const QPoint to(frame.left() + frame.width() / 2, frame.center().y() + 20);
    // What the line reads at `at` once the pointer has moved there afresh.
    const auto readingAt = [plot, readout](const QPoint &at) {
        QTest::mouseMove(plot, at + QPoint(1, 0));
        QTest::mouseMove(plot, at);
        return readout->text();
    };

    QTest::mousePress(plot, Qt::RightButton, {}, from);
    QTest::mouseMove(plot, to);
    const QString beforeZoom = readout->text();
    QTest::mouseRelease(plot, Qt::RightButton, {}, to);
    ASSERT_FALSE(plot->showsWholeRun());
    const QString afterZoom = readout->text();
    EXPECT_NE(afterZoom, beforeZoom); // the time under the pointer is another now
    EXPECT_EQ(afterZoom, readingAt(to));

    QTest::keyClick(plot, Qt::Key_Home);
    ASSERT_TRUE(plot->showsWholeRun());
    const QString afterHome = readout->text();
    EXPECT_NE(afterHome, afterZoom);
    EXPECT_EQ(afterHome, readingAt(to));
}

// The message box that says why a file is no log, once it shows (waiting up to `waitMs`).
QMessageBox *refusal(int waitMs = 5000)
{
    QMessageBox *box = nullptr;
    const auto find = [&box] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("LogReviewRefused") && widget->isVisible())
                box = static_cast<QMessageBox *>(widget);
        }
        return box != nullptr;
    };
    for (int waited = 0; !find() && waited < waitMs; waited += 25)
        QTest::qWait(25);
    return box;
}

// Runs the deletions due until `window` has gone, for a while at most.
void waitUntilGone(const QPointer<LogReviewWindow> &window)
{
    for (int i = 0; i < 100 && !window.isNull(); ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(10);
    }
}

TEST_F(LogReviewWindowTest, AFileThatIsNoLogOpensNoPlotButAMessageBox)
{
    const QString folderPath = QString::fromStdString(m_folder.utf8());
    const QString longName = QString(120, QLatin1Char('n')) + QStringLiteral(".txt");
    const struct
    {
        QString path;
        QString message;
    } cases[] = {
        {write(QStringLiteral("notes.txt"), "shopping,list\r\nmilk\r\n"),
         QStringLiteral("notes.txt is not a data log: line 1 reads \"shopping,list\".")},
        // A program: no escaped bytes that would widen the box.
        {write(QStringLiteral("prog"), QByteArray("\x7f"
                                                  "ELF\x02\x01\x01\0\0\0",
                                                  10) +
                                           QByteArray(4000, '\x01') + "\n"),
         QStringLiteral("prog is not a data log: it holds binary data.")},
        {folderPath, folderPath + QStringLiteral(" is not a data log: it is not a file.")},
        {write(longName, "<b>bold</b>\r\n"),
         QStringLiteral("nnnnnnnnnnnnnnnnnnnnnnnn\u2026nnnnnnnnnnnnnnnnnnn.txt is not a data "
                        "log: line 1 reads \"<b>bold</b>\".")},
    };
    QWidget monitor;
    monitor.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QPointer<LogReviewWindow> window = LogReviewWindow::open(c.path, &monitor);
        QMessageBox *box = refusal();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), &monitor); // over the monitor's window
        // No plot: the review window never shows.
        ASSERT_FALSE(window.isNull());
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->readable());
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        if (c.path != folderPath)
            EXPECT_EQ(box->text(), c.message);
        else // the folder's path is longer than a line may be: shortened, but named
            EXPECT_TRUE(
                box->text().endsWith(QStringLiteral(" is not a data log: it is not a file.")))
                << box->text().toStdString();
        EXPECT_EQ(box->textFormat(), Qt::PlainText); // a name is never read as markup
        EXPECT_LE(box->width(), 640);

        // Closed with Return: the box and the review window go.
        QTest::keyClick(box, Qt::Key_Return);
        waitUntilGone(window);
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(refusal(0), nullptr);
    }

    // A file that cannot be opened is said to be so, with the system's reason.
    QPointer<LogReviewWindow> missing =
        LogReviewWindow::open(inFolder(QStringLiteral("gone.txt")), &monitor);
    QMessageBox *box = refusal();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("cannot read ")))
        << box->text().toStdString();
    EXPECT_TRUE(box->text().contains(QStringLiteral("gone.txt"))) << box->text().toStdString();
#ifdef _WIN32
    EXPECT_TRUE(
        box->text().endsWith(QStringLiteral(": the system cannot find the file specified.")))
        << box->text().toStdString();
#else
    // In the system's words as every other message has them: no capital.
    EXPECT_TRUE(box->text().endsWith(QStringLiteral(": no such file or directory.")))
        << box->text().toStdString();
#endif
    box->done(QMessageBox::Ok);
    waitUntilGone(missing);
    EXPECT_TRUE(missing.isNull());
}

TEST_F(LogReviewWindowTest, ALogWithABadLineIsShownWithTheLineNamed)
{
    const auto bad = review(write(QStringLiteral("bad.txt"), knownRun() + "14:05:15,x\r\n"));
    EXPECT_EQ(bad->findChild<QLabel *>(QStringLiteral("LogProblem"))->text(),
              QStringLiteral("bad.txt: line 53 is not a record (\"14:05:15,x\"); 1 line skipped"));
    EXPECT_EQ(bad->summaryValue(QStringLiteral("records")), QStringLiteral("50"));
    EXPECT_TRUE(bad->findChild<QPushButton *>(QStringLiteral("ExportPicture"))->isEnabled());
}

// Export PNG asks for the file name without waiting: the dialog is modal to the review, which
// writes the picture once a name is confirmed.
// Compare With... reads a second log and draws it over the first in its own colour, its
// summary and band bar beside the first's; the runs align at their starts or at a mark of each,
// and [ and ] step from mark to mark of both.
TEST_F(LogReviewWindowTest, CompareWithDrawsASecondRunBesideTheFirst)
{
    const auto window = review(write(QStringLiteral("a.csv"), markedRun()));
    const QString second = write(QStringLiteral("b.csv"), extendedRun());
    // Before a comparison: the first run's bands alone, nothing to align.
    EXPECT_EQ(window->bandBar(0)->text(), QStringLiteral("rich 0.0 %, normal 60.0 %, lean 40.0 %"));
    EXPECT_FALSE(window->bandBar(1)->isVisible());
    EXPECT_FALSE(window->findChild<QComboBox *>(QStringLiteral("ReviewAlignment"))->isVisible());

    window->findChild<QPushButton *>(QStringLiteral("CompareWith"))->click();
    auto *dialog = window->findChild<QFileDialog *>(QStringLiteral("CompareDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    QSignalSpy compared(window.get(), &LogReviewWindow::compareFinished);
    dialog->selectFile(second);
    static_cast<QDialog *>(dialog)->accept();
    ASSERT_TRUE(compared.wait(10000));
    ASSERT_TRUE(window->comparing());

    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("SummaryFile1"))->text(), "a.csv");
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("SummaryFile2"))->text(), "b.csv");
    EXPECT_EQ(window->summaryValue(QStringLiteral("records")), QStringLiteral("50"));
    EXPECT_EQ(window->summaryValue(QStringLiteral("records"), 1), QStringLiteral("30"));
    EXPECT_EQ(window->summaryValue(QStringLiteral("start"), 1), QStringLiteral("9:00:00"));
    EXPECT_EQ(window->summaryValue(QStringLiteral("quantity"), 1), QStringLiteral("lambda"));
    EXPECT_TRUE(window->bandBar(1)->isVisible());
    EXPECT_EQ(window->bandBar(1)->text(), QStringLiteral("rich 0.0 %, normal 100.0 %, lean 0.0 %"));

    // At their starts: 9:00:00 on 2:05:08 PM, 18,308 s later.
    LogPlot *plot = window->plot();
    EXPECT_DOUBLE_EQ(plot->view().comparedOffset, 18308.0);
    EXPECT_EQ(pictureTitle(plot->view()),
              QStringLiteral("a.csv and b.csv \u2014 petrol, margin 5.0 %"));
    const QImage picture = plot->picture();
    EXPECT_GT(pixelsOf(picture, QColor(0, 0, 160)), 50);   // the first run's line
    EXPECT_GT(pixelsOf(picture, QColor(220, 100, 0)), 50); // the second's

    // At a mark of each: the first's Mark 1 (2:05:09 PM) on the second's Mark 2 (9:00:02.5).
    auto *alignment = window->findChild<QComboBox *>(QStringLiteral("ReviewAlignment"));
    auto *secondMarks = window->findChild<QComboBox *>(QStringLiteral("AlignMark2"));
    ASSERT_TRUE(alignment->isEnabled());
    ASSERT_EQ(secondMarks->count(), 2);
    EXPECT_EQ(secondMarks->itemText(1), QStringLiteral("M2  9:00:02"));
    alignment->setCurrentIndex(1);
    secondMarks->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(plot->view().comparedOffset, 18306.5);
    EXPECT_EQ(plot->wholeRun(), (uego::TimeSpan{50706.5, 50715.0}));

    // The marks on the axis: the second's M1 at 50708.0, both M1 and M2 at 50709.0.
    plot->showSpan({50706.5, 50707.5});
    plot->setFocus();
    const auto centre = [plot] { return (plot->view().span.from + plot->view().span.to) / 2; };
    QTest::keyClick(plot, Qt::Key_BracketRight);
    EXPECT_DOUBLE_EQ(centre(), 50708.0);
    QTest::keyClick(plot, Qt::Key_BracketRight);
    EXPECT_DOUBLE_EQ(centre(), 50709.0);
    QTest::keyClick(plot, Qt::Key_BracketRight); // none after it
    EXPECT_DOUBLE_EQ(centre(), 50709.0);
    QTest::keyClick(plot, Qt::Key_BracketLeft);
    EXPECT_DOUBLE_EQ(centre(), 50708.0);
    EXPECT_DOUBLE_EQ(plot->view().span.to - plot->view().span.from, 1.0); // the zoom kept
}

// A second log that cannot be read leaves the first as it was, and says why.
TEST_F(LogReviewWindowTest, ASecondLogThatIsNoLogIsNotCompared)
{
    const auto window = review(write(QStringLiteral("a.csv"), knownRun()));
    QSignalSpy compared(window.get(), &LogReviewWindow::compareFinished);
    window->compareWith(write(QStringLiteral("notes.txt"), "shopping,list\n"));
    ASSERT_TRUE(compared.wait(10000));
    EXPECT_FALSE(window->comparing());
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("LogProblem"))->text(),
              QStringLiteral("notes.txt is not a data log: line 1 reads \"shopping,list\""));
    EXPECT_EQ(window->plot()->view().compared, nullptr);
    EXPECT_TRUE(window->findChild<QPushButton *>(QStringLiteral("CompareWith"))->isEnabled());
}

TEST_F(LogReviewWindowTest, ExportAsksForTheNameThenWritesThePicture)
{
    const auto window = review(write(QStringLiteral("run1.txt"), knownRun()));
    // The plot at the size shown when Export is pressed (the line below it that says where the
    // picture went may take some of its height afterwards).
    const QSize shown = window->plot()->size();
    window->findChild<QPushButton *>(QStringLiteral("ExportPicture"))->click();
    auto *dialog = window->findChild<QFileDialog *>(QStringLiteral("ExportPlotDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("run1.png"));

    const QString target = inFolder(QStringLiteral("plot.png"));
    dialog->selectFile(target);
    static_cast<QDialog *>(dialog)->accept();
    auto *problem = window->findChild<QLabel *>(QStringLiteral("LogProblem"));
    ASSERT_TRUE(QTest::qWaitFor([problem] { return problem->text().startsWith("Saved"); }, 10000));
    // The path whole where it fits the line, else cut in the middle (its end, the name, stays).
    if (target.size() <= 48)
        EXPECT_EQ(problem->text(), QStringLiteral("Saved ") + target);
    else
        EXPECT_TRUE(problem->text().endsWith(QStringLiteral("plot.png")))
            << problem->text().toStdString();
    EXPECT_EQ(QImage(target).size(), shown);
}

// A second export right after the first: Export is disabled while a picture is written and
// comes back once it is; both pictures are written whole.
TEST_F(LogReviewWindowTest, TwoExportsInARow)
{
    const auto window = review(write(QStringLiteral("run1.txt"), knownRun()));
    auto *exportButton = window->findChild<QPushButton *>(QStringLiteral("ExportPicture"));
    auto *problem = window->findChild<QLabel *>(QStringLiteral("LogProblem"));
    for (const QString &name : {QStringLiteral("first.png"), QStringLiteral("second.png")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(QTest::qWaitFor([exportButton] { return exportButton->isEnabled(); }, 10000));
        const QSize shown = window->plot()->size();
        exportButton->click();
        auto *dialog = window->findChild<QFileDialog *>(QStringLiteral("ExportPlotDialog"));
        ASSERT_NE(dialog, nullptr);
        const QString target = inFolder(name);
        dialog->selectFile(target);
        static_cast<QDialog *>(dialog)->accept();
        // At once, before the picture is written: one at a time.
        EXPECT_FALSE(exportButton->isEnabled());
        // A long path is cut in the middle to fit the line (as a temporary folder under Wine
        // is); its start and the file's name stay.
        ASSERT_TRUE(QTest::qWaitFor(
            [problem, name] {
                return problem->text().startsWith(QStringLiteral("Saved ")) &&
                       problem->text().endsWith(name);
            },
            10000));
        EXPECT_TRUE(exportButton->isEnabled());
        EXPECT_EQ(QImage(target).size(), shown);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the dialog
    }
}

// A window closed while its log is still being read goes at once; the read ends on its own and
// its result reaches nothing.
TEST_F(LogReviewWindowTest, ClosingWhileReadingDoesNotWait)
{
    QByteArray big = "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n";
    for (int second = 0; second < 20000; ++second) {
        const QByteArray time =
            QString::asprintf("%d:%02d:%02d", 10 + second / 3600, second / 60 % 60, second % 60)
                .toLatin1();
        for (int i = 0; i < 10; ++i)
            big += time + ",14.7\r\n";
    }
    const QString path = write(QStringLiteral("big.txt"), big);
    QWidget monitor;
    monitor.show();
    for (int attempt = 0; attempt < 3; ++attempt) {
        QPointer<LogReviewWindow> window = LogReviewWindow::open(path, &monitor);
        window->show();
        window->close();
        waitUntilGone(window);
        EXPECT_TRUE(window.isNull());
    }
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents(); // the results, which find their windows gone
}

// Where a review window goes: beside the monitor where the screen has room, else wholly on
// the screen.
TEST(ReviewWindowPlacement, BesideTheMonitorWhereThereIsRoom)
{
    const QRect wide(0, 0, 1920, 1080);
    const QRect small(0, 0, 1024, 768);
    const QSize review(960, 560);
    const struct
    {
        const char *what;
        QRect screen;
        std::optional<QRect> monitor;
        QPoint expected;
    } cases[] = {
        {"room on the right", wide, QRect(100, 200, 650, 480), {750, 200}},
        {"no room on the right: on the left", wide, QRect(1100, 100, 650, 480), {140, 100}},
        {"level with the monitor as far as the screen allows",
         wide,
         QRect(100, 800, 650, 200),
         {750, 520}},
        {"room only below", QRect(0, 0, 1280, 1200), QRect(300, 0, 650, 480), {300, 480}},
        {"no room anywhere: the roomiest side, on the screen",
         small,
         QRect(187, 144, 650, 480),
         {64, 208}},
        {"a screen that does not start at 0",
         QRect(1920, 40, 1920, 1040),
         QRect(2000, 100, 650, 480),
         {2650, 100}},
        {"the review alone: in the middle", wide, std::nullopt, {480, 260}},
        {"alone on a screen smaller than the window", QRect(0, 0, 800, 500), std::nullopt, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = placeBeside(c.screen, review, c.monitor);
        EXPECT_EQ(at, c.expected);
        if (review.width() <= c.screen.width() && review.height() <= c.screen.height()) {
            EXPECT_TRUE(c.screen.contains(QRect(at, review))) << at.x() << "," << at.y();
        }
    }
}

// On the small offscreen screen (800 x 600) the review beside the monitor is wholly on it.
TEST_F(LogReviewWindowTest, AReviewOpensWhollyOnASmallScreen)
{
    MainWindow monitor;
    monitor.show();
    const QRect screen = monitor.screen()->availableGeometry();
    QPointer<LogReviewWindow> window =
        LogReviewWindow::open(write(QStringLiteral("run1.txt"), knownRun()), &monitor);
    QSignalSpy finished(window.data(), &LogReviewWindow::loadFinished);
    ASSERT_TRUE(window->loaded() || finished.wait(10000));
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    window->close();
    waitUntilGone(window);
}

// The review windows open, shown or (still reading) not yet.
QList<QWidget *> reviewWindows(bool shownOnly = true)
{
    QList<QWidget *> reviews;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("LogReview") &&
            (widget->isVisible() || !shownOnly))
            reviews.append(widget);
    }
    return reviews;
}

// Closes a refusal with Return: the review window behind it goes with it, never shown.
void closeRefusal(QMessageBox *box)
{
    QTest::keyClick(box, Qt::Key_Return);
    for (int i = 0; i < 100 && !reviewWindows(false).isEmpty(); ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(10);
    }
    EXPECT_TRUE(reviewWindows(false).isEmpty());
}

TEST_F(LogReviewWindowTest, ALogDroppedOnTheMainWindowOpensItsReview)
{
    const QString path = write(QStringLiteral("dropped.txt"), knownRun());
    MainWindow monitor;
    ASSERT_TRUE(monitor.acceptDrops());

    // The review judges the run by the monitor's fuel.
    monitor.findChild<QAction *>(QStringLiteral("E85Fuel1"))->trigger();

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(&monitor, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QMimeData words;
    words.setText(QStringLiteral("not a file"));
    QDragEnterEvent refused(QPoint(300, 200), Qt::CopyAction, &words, Qt::LeftButton, {});
    QApplication::sendEvent(&monitor, &refused);
    EXPECT_FALSE(refused.isAccepted());

    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(&monitor, &drop);
    // The window shows once the log has been read.
    const QList<QWidget *> reviews = reviewWindows(false);
    ASSERT_EQ(reviews.size(), 1);
    auto *review = static_cast<LogReviewWindow *>(reviews.first());
    EXPECT_EQ(review->windowTitle(), QStringLiteral("dropped.txt - Log Review"));
    // A window of its own, which does not keep the program running once the monitor is
    // closed.
    EXPECT_FALSE(review->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(review->testAttribute(Qt::WA_DeleteOnClose));
    QSignalSpy finished(review, &LogReviewWindow::loadFinished);
    ASSERT_TRUE(review->loaded() || finished.wait(10000));
    EXPECT_EQ(reviewWindows(), reviews);
    EXPECT_EQ(review->findChild<QComboBox *>(QStringLiteral("ReviewFuel"))->currentText(),
              QStringLiteral("E85"));
    EXPECT_EQ(review->summaryValue(QStringLiteral("lean")), QStringLiteral("100.0 %"));
    review->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reviewWindows().isEmpty());
}

TEST_F(LogReviewWindowTest, AFileThatIsNoLogDroppedOnTheMonitorIsRefusedOverIt)
{
    MainWindow monitor;
    monitor.show();
    monitor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&monitor));

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(
        write(QStringLiteral("photo.jpg"), QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\n", 11)))});
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(&monitor, &enter);
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(&monitor, &drop);
    QMessageBox *box = refusal();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), &monitor);
    EXPECT_EQ(box->text(), QStringLiteral("photo.jpg is not a data log: it holds binary data."));
    EXPECT_TRUE(reviewWindows().isEmpty());
    // The monitor goes on meanwhile: nothing waits for the box.
    EXPECT_TRUE(monitor.isVisible());
    closeRefusal(box);
}

// Log -> Review Log... on a file that is no log: the same message box as a drop or --review
// shows, over the monitor, naming the file; the monitor goes on.
TEST_F(LogReviewWindowTest, ReviewLogFromTheMenuSaysWhyAFileIsNoLog)
{
    const QString notes = write(QStringLiteral("notes.txt"), "shopping,list\r\n");
    MainWindow monitor;
    monitor.show();
    monitor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&monitor));
    monitor.findChild<QAction *>(QStringLiteral("ReviewLog1"))->trigger();
    auto *dialog = monitor.findChild<QFileDialog *>(QStringLiteral("ReviewLogDialog"));
    ASSERT_NE(dialog, nullptr);
    // The dialog is active as it is accepted, and goes right after.
    dialog->activateWindow();
    dialog->selectFile(notes);
    static_cast<QDialog *>(dialog)->accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QMessageBox *box = refusal();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), &monitor);
    EXPECT_EQ(box->text(),
              QStringLiteral("notes.txt is not a data log: line 1 reads \"shopping,list\"."));
    EXPECT_TRUE(monitor.isVisible());
    closeRefusal(box);
}

// Review Log... opens in the folder of the log last written or reviewed; before either, in the
// documents folder (the home folder without one).
TEST_F(LogReviewWindowTest, ReviewLogStartsInTheFolderOfTheLastLog)
{
    MainWindow monitor;
    const auto folderOfDialog = [&monitor] {
        monitor.findChild<QAction *>(QStringLiteral("ReviewLog1"))->trigger();
        auto *dialog = monitor.findChild<QFileDialog *>(QStringLiteral("ReviewLogDialog"));
        const QString folder = dialog != nullptr ? dialog->directory().absolutePath() : QString();
        delete dialog;
        return folder;
    };
    EXPECT_EQ(folderOfDialog(), QDir(proposedLogFolder(QString())).absolutePath());

    // A log reviewed (dropped on the window).
    const QString reviewedFolder = inFolder(QStringLiteral("reviewed"));
    ASSERT_TRUE(QDir().mkpath(reviewedFolder));
    const QString reviewed = write(QStringLiteral("reviewed/run1.txt"), knownRun());
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(reviewed)});
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(&monitor, &enter);
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(&monitor, &drop);
    ASSERT_TRUE(drop.isAccepted());
    EXPECT_EQ(folderOfDialog(), QDir(reviewedFolder).absolutePath());

    // A log written: START, then the file confirmed in the save dialog.
    const QString writtenFolder = inFolder(QStringLiteral("written"));
    ASSERT_TRUE(QDir().mkpath(writtenFolder));
    monitor.findChild<QPushButton *>(QStringLiteral("LogStart"))->click();
    auto *save = monitor.findChild<QFileDialog *>(QStringLiteral("CreateDiskFile"));
    ASSERT_NE(save, nullptr);
    save->selectFile(writtenFolder + QStringLiteral("/run2.csv"));
    static_cast<QDialog *>(save)->accept();
    ASSERT_TRUE(monitor.findChild<QPushButton *>(QStringLiteral("LogStop"))->isEnabled());
    monitor.findChild<QPushButton *>(QStringLiteral("LogStop"))->click();
    EXPECT_EQ(folderOfDialog(), QDir(writtenFolder).absolutePath());

    for (QWidget *review : reviewWindows(false))
        review->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(LogReviewWindowTest, TheLogMenuFollowsDisplayType)
{
    MainWindow monitor;
    const QList<QAction *> bar = monitor.menuBar()->actions();
    QStringList titles;
    for (const QAction *menu : bar)
        titles.append(menu->text());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&Select Port"), QStringLiteral("&Fuel Type"),
                                   QStringLiteral("&Display Type"), QStringLiteral("&View"),
                                   QStringLiteral("&Log"), QStringLiteral("&Help")}));
    const QMenu *log = monitor.findChild<QMenu *>(QStringLiteral("Log1"));
    ASSERT_NE(log, nullptr);
    // Review Log... first, before the entries of a log being written (the menu tree test has
    // them all).
    ASSERT_FALSE(log->actions().isEmpty());
    EXPECT_EQ(log->actions().first()->text(), QString::fromUtf8("&Review Log\u2026"));
}

} // namespace

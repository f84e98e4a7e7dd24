// The main window's view and dialogs over the window as laid out, driven through the
// interfaces the monitor uses (MonitorView, UserDialogs): what each published state does to the
// controls, and the dialogs the monitor asks for.
#include "MainView.h"

#include "MainLayout.h"
#include "TempFolder.h"
#include "WidgetLookup.h"
#include "WindowDialogs.h"
#include "controls/Controls.h"
#include "gauge/GaugeView.h"
#include "platform/OutputFile.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>

using uego::test::child;

namespace {

// The data-log group as the data log publishes it: whether a file is open, and the status text.
uego::LogState logState(bool fileOpen, std::string statusText = {})
{
    // Fields other than the two set here keep the defaults of LogState, so a test that uses this
    // helper varies nothing but the open file and its text.
    uego::LogState state;
    state.fileOpen = fileOpen;
    // The text comes in by value and is moved on, so a caller's literal becomes one string that
    // ends up in the state without a second copy.
    state.statusText = std::move(statusText);
    return state;
}

class MainViewTest : public ::testing::Test
{
protected:
    // Publishing both default states before each test gives the controls a known starting point.
    // The lamp test relies on it when it first expects the background colour, before it has lit
    // anything.
    void SetUp() override
    {
        // As the monitor's start shows them: lamps off, STOP disabled.
        m_view.showReadout(uego::ReadoutState{});
        m_view.showLog(uego::LogState{});
    }

    // The tests publish states through the interface type, as the monitor does. Calls that belong
    // to the concrete view, such as setGauge, go to m_view directly.
    uego::MonitorView &view() { return m_view; }
    uego::UserDialogs &dialogs() { return m_dialogs; }

    // The order of these members matters. The layout fills the form and returns the controls, the
    // view needs both, and the dialogs need the form. Destruction runs the other way, so the view
    // and the dialogs are gone before the window they refer to.
    std::unique_ptr<QMainWindow> m_form = std::make_unique<QMainWindow>();
    MainControls m_controls = layOutMainWindow(*m_form);
    MainView m_view{*m_form, m_controls};
    WindowDialogs m_dialogs{*m_form};
};

TEST_F(MainViewTest, MenuMarksAndFuelMenuThroughTheView)
{
    // Entry names by port number, port 1 at index 0, hence the port - 1 below. The names are
    // spelled unevenly ("COM11" but "Com21") and the lookup goes by the exact object name.
    const char *const ports[] = {"COM11", "Com21", "Com31", "Com41",
                                 "Com51", "Com61", "Com71", "Com81"};
    for (int chosen = 1; chosen <= 8; ++chosen) {
        SCOPED_TRACE(chosen);
        view().showPort({chosen, "Com1 Port Open"});
        // Checking eight entries for each chosen port shows both that the new mark is set and that
        // the previous one is cleared. With port 3 chosen, the entry at index 2 must be the one
        // that is checked.
        for (int port = 1; port <= 8; ++port)
            EXPECT_EQ(child<QAction>(*m_form, ports[port - 1])->isChecked(), port == chosen);
    }

    // "Petrol2" is the entry for petrol. "Petrol1", looked up further down, is the menu that holds
    // the fuel entries.
    const std::pair<uego::Fuel, const char *> fuels[] = {{uego::Fuel::Petrol, "Petrol2"},
                                                         {uego::Fuel::Methanol, "Methanol1"},
                                                         {uego::Fuel::Propane, "Propane1"}};
    const std::pair<uego::DisplayMode, const char *> displays[] = {
        {uego::DisplayMode::AirFuelRatio, "AirFuelRatio1"}, {uego::DisplayMode::Lambda, "Lambda1"}};
    for (const auto &[fuel, fuelEntry] : fuels) {
        // Each fuel is combined with each display, six states in all, so a mark that depended on
        // the other group would show up in one of the combinations.
        for (const auto &[display, displayEntry] : displays) {
            SCOPED_TRACE(std::string(fuelEntry) + " " + displayEntry);
            uego::UnitsState units;
            units.fuel = fuel;
            units.display = display;
            // The test decides this flag itself. The view is expected to copy it to the menu, and
            // the check below compares with the flag and not with the display.
            units.fuelMenuEnabled = display == uego::DisplayMode::AirFuelRatio;
            view().showUnits(units);
            for (const auto &[other, name] : fuels)
                EXPECT_EQ(child<QAction>(*m_form, name)->isChecked(), other == fuel) << name;
            for (const auto &[other, name] : displays)
                EXPECT_EQ(child<QAction>(*m_form, name)->isChecked(), other == display) << name;
            // A menu is greyed out in the menu bar through its menuAction, so that is the object
            // whose enabled state is read.
            EXPECT_EQ(child<QMenu>(*m_form, "Petrol1")->menuAction()->isEnabled(),
                      units.fuelMenuEnabled);
        }
    }
}

// --- The view the logic drives ---

// Lit, the low-voltage lamp is red and the others green; unlit, a lamp has the background.
TEST_F(MainViewTest, LampsTakeTheirColours)
{
    // The unlit colour is taken from the window's palette and not written as a constant, because
    // it depends on the platform's style.
    const QColor off = m_form->palette().color(QPalette::Button);
    const QColor green(0, 128, 0);
    const QColor red(255, 0, 0);
    using uego::ReadoutState;
    // One row per lamp: its object name, its lit colour and a function that publishes the state
    // switching it. The log lamp hangs on showLog and the other three on showReadout, and the
    // function hides that difference from the loop.
    const struct
    {
        const char *lamp;
        QColor lit;
        std::function<void(uego::MonitorView &, bool)> light;
    } lamps[] = {
        {"OnlineLED", green,
         [](uego::MonitorView &v, bool on) {
             // Starting from a fresh state leaves the other lamp flags at their defaults, so just
             // this lamp may change when the state is shown.
             ReadoutState state;
             state.onlineLamp = on;
             v.showReadout(state);
         }},
        {"WarmupLED", green,
         [](uego::MonitorView &v, bool on) {
             ReadoutState state;
             state.warmupLamp = on;
             v.showReadout(state);
         }},
        {"LowVoltsLED", red,
         [](uego::MonitorView &v, bool on) {
             ReadoutState state;
             state.lowVoltsLamp = on;
             v.showReadout(state);
         }},
        {"LogToDiskLED", green, [](uego::MonitorView &v, bool on) { v.showLog(logState(on)); }},
    };
    for (const auto &lamp : lamps) {
        SCOPED_TRACE(lamp.lamp);
        EXPECT_EQ(child<LampShape>(*m_form, lamp.lamp)->brushColour(), off) << "not off";
        lamp.light(view(), true);
        // After one lamp is lit the whole table is looked at again, so a lamp wired to the wrong
        // flag fails here even if its own colour is right.
        for (const auto &other : lamps) {
            // The rows are told apart by address. That works because both loops bind references to
            // the same array; a loop over copies would never find its own row.
            EXPECT_EQ(child<LampShape>(*m_form, other.lamp)->brushColour(),
                      &other == &lamp ? lamp.lit : off)
                << other.lamp;
        }
        lamp.light(view(), false);
        EXPECT_EQ(child<LampShape>(*m_form, lamp.lamp)->brushColour(), off);
    }
}

TEST_F(MainViewTest, ReadoutGrowsLeftFromX394AndVoltsGrowRightFromX121)
{
    uego::ReadoutState state;
    // Texts of different lengths make the label change its width. QRect::right() is left + width -
    // 1, so adding 1 gives the edge just past the label: laid out at x 374 with width 20, it ends
    // at 394.
    for (const char *reading : {"14.7", "1.00", "8.7", "00.0"}) {
        state.readingText = reading;
        view().showReadout(state);
        EXPECT_EQ(child<TextLabel>(*m_form, "DigitalDisplay")->text(), QLatin1String(reading));
        EXPECT_EQ(child<TextLabel>(*m_form, "DigitalDisplay")->geometry().right() + 1, 394)
            << reading;
    }
    // The texts go from short to long, and each width must be at least the one before. Equal
    // widths pass, since two readings with the same number of characters may need the same room.
    int previousWidth = 0;
    for (const char *volts : {"n/a ", "12.5 V", "16.0 V"}) {
        state.voltsText = volts;
        view().showReadout(state);
        EXPECT_EQ(child<TextLabel>(*m_form, "VoltsDisplay")->text(), QLatin1String(volts));
        // The left edge is what stays put here, the mirror image of the reading above, whose right
        // edge is fixed.
        EXPECT_EQ(child<TextLabel>(*m_form, "VoltsDisplay")->x(), 121) << volts;
        EXPECT_GE(child<TextLabel>(*m_form, "VoltsDisplay")->width(), previousWidth) << volts;
        previousWidth = child<TextLabel>(*m_form, "VoltsDisplay")->width();
    }

    // The same state object goes on with its last texts, so just the enabled flags change. Each
    // flag is switched off while the other is on, which shows that the two displays are greyed
    // independently.
    state.readingLive = false;
    view().showReadout(state);
    EXPECT_FALSE(child<TextLabel>(*m_form, "DigitalDisplay")->isEnabled());
    EXPECT_TRUE(child<TextLabel>(*m_form, "VoltsDisplay")->isEnabled());
    state.readingLive = true;
    state.voltsEnabled = false;
    view().showReadout(state);
    EXPECT_TRUE(child<TextLabel>(*m_form, "DigitalDisplay")->isEnabled());
    EXPECT_FALSE(child<TextLabel>(*m_form, "VoltsDisplay")->isEnabled());

    state.warmupMessage = true;
    view().showReadout(state);
    // The window is never shown in this test, so isVisible() would be false for any control.
    // isVisibleTo() asks whether the control would be seen if the window were.
    EXPECT_TRUE(child<TextLabel>(*m_form, "WarmupMessage")->isVisibleTo(m_form.get()));
}

TEST_F(MainViewTest, ScaleLabelsCaptionsAndLogButtons)
{
    const std::vector<QWidget *> afr = {
        child<TextLabel>(*m_form, "Label1"),  child<TextLabel>(*m_form, "Label4"),
        child<TextLabel>(*m_form, "Label5"),  child<TextLabel>(*m_form, "Label6"),
        child<TextLabel>(*m_form, "Label10"), child<TextLabel>(*m_form, "Label11"),
        child<TextLabel>(*m_form, "Label12"), child<TextLabel>(*m_form, "Label13")};
    const std::vector<QWidget *> lambda = {
        child<TextLabel>(*m_form, "Label7"), child<TextLabel>(*m_form, "Label8"),
        child<TextLabel>(*m_form, "Label9"), child<TextLabel>(*m_form, "Label14"),
        child<TextLabel>(*m_form, "Label15")};
    // True when each label in the list has the visibility asked for. shown(afr, false) therefore
    // means that the whole scale is hidden, which is stronger than "not all of it is shown".
    const auto shown = [this](const std::vector<QWidget *> &labels, bool visible) {
        for (const QWidget *label : labels) {
            if (label->isVisibleTo(m_form.get()) != visible)
                return false;
        }
        return true;
    };
    // The two scales have a flag each. The display type stays at its default while the flags are
    // swapped, so the labels are seen to follow the flags and not the display type.
    uego::UnitsState units;
    units.afrScaleVisible = false;
    units.lambdaScaleVisible = true;
    view().showUnits(units);
    EXPECT_TRUE(shown(afr, false));
    EXPECT_TRUE(shown(lambda, true));
    units.afrScaleVisible = true;
    units.lambdaScaleVisible = false;
    view().showUnits(units);
    EXPECT_TRUE(shown(afr, true));
    EXPECT_TRUE(shown(lambda, false));

    // Lambda: its caption stands three spaces in, as laid out.
    units.display = uego::DisplayMode::Lambda;
    units.lambdaSymbolVisible = true;
    units.fuelCaptionVisible = false;
    // The state carries the bare word; the view adds the three leading spaces. The indent is made
    // of text, so the label itself stays at x 266, as checked below.
    units.quantityCaption = "Lambda";
    units.graphAxisCaption = " ";
    units.fuelCaption = "Methanol/Alcohol";
    view().showUnits(units);
    EXPECT_TRUE(child<Picture>(*m_form, "LambdaPIC")->isVisibleTo(m_form.get()));
    // The fuel caption is hidden here, yet its text is checked a few lines down: the view keeps
    // the text up to date even while the label can't be seen.
    EXPECT_FALSE(child<TextLabel>(*m_form, "FuelTypeLabel")->isVisibleTo(m_form.get()));
    EXPECT_EQ(child<TextLabel>(*m_form, "Label3")->text(), QStringLiteral("   Lambda"));
    EXPECT_EQ(child<TextLabel>(*m_form, "Label3")->x(), 266);
    EXPECT_EQ(child<TextLabel>(*m_form, "GraphYLabel")->text(), QStringLiteral(" "));
    EXPECT_EQ(child<TextLabel>(*m_form, "GraphYLabel")->x(), 32);
    EXPECT_EQ(child<TextLabel>(*m_form, "FuelTypeLabel")->text(),
              QStringLiteral("Methanol/Alcohol"));
    EXPECT_EQ(child<TextLabel>(*m_form, "FuelTypeLabel")->x(), 273);
    units.display = uego::DisplayMode::AirFuelRatio;
    // Going back to the ratio must also drop the indent, so the expected text has no leading
    // spaces.
    units.quantityCaption = "Air Fuel Ratio";
    view().showUnits(units);
    EXPECT_EQ(child<TextLabel>(*m_form, "Label3")->text(), QStringLiteral("Air Fuel Ratio"));

    // START and STOP are opposites: whichever state is published, one of them is enabled and the
    // other is not. An open file must block a second start.
    view().showLog(logState(true));
    EXPECT_FALSE(child<QPushButton>(*m_form, "LogStart")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(*m_form, "LogStop")->isEnabled());
    view().showLog(logState(false));
    EXPECT_TRUE(child<QPushButton>(*m_form, "LogStart")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*m_form, "LogStop")->isEnabled());
}

TEST_F(MainViewTest, ApplicationTitleIsTheIconTextAndTheReadingIsTheCaptionToo)
{
    // The title published and the window caption expected for it. They agree for a reading and
    // differ for the idle title.
    struct Case
    {
        const char *title;
        const char *caption;
    };
    // A reading shows in the caption as well (most taskbars show the caption); the idle title
    // brings back the caption as laid out.
    for (const Case c :
         {Case{" AFR = 14.7", " AFR = 14.7"}, Case{"Brolin UEGO", "Brolin MIXLINK"},
          Case{" LAMBDA = 1.00", " LAMBDA = 1.00"}, Case{"Brolin UEGO", "Brolin MIXLINK"}}) {
        SCOPED_TRACE(c.title);
        uego::ReadoutState state;
        state.taskbarTitle = c.title;
        view().showReadout(state);
        EXPECT_EQ(m_form->windowIconText(), QLatin1String(c.title));
        EXPECT_EQ(m_form->windowTitle(), QLatin1String(c.caption));
    }
    // The expected value is asked from Qt at run time, because whether the test program is the
    // active application depends on the desktop it runs on.
    EXPECT_EQ(dialogs().applicationActive(),
              QGuiApplication::applicationState() == Qt::ApplicationActive);
}

// The log's own status text sits at the right of the status bar, beside the port's text,
// and is gone while empty.
TEST_F(MainViewTest, LogStatusTextBesideThePortsText)
{
    // The window has to be on screen here: the label's position is given by the status bar's
    // layout, and isVisible() is true just for a label inside a shown window.
    m_form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    auto *bar = m_form->findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    auto *label = m_form->findChild<QLabel *>(QStringLiteral("LogStatus"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(label, nullptr);
    view().showPort(uego::PortState{1, "Com1 Port Open", 1});
    EXPECT_TRUE(label->isHidden());

    view().showLog(logState(true, "Logging to run1.csv  0:00:05"));
    // Showing the label makes the status bar arrange itself again. The pending events are handled
    // first, so that the geometry read below is the final one.
    QCoreApplication::processEvents();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Logging to run1.csv  0:00:05"));
    // The log text has a label of its own. The port's text is the bar's current message, and it
    // must remain there both while the log text is shown and after it has gone.
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Com1 Port Open"));
    EXPECT_GT(label->geometry().left(), bar->width() / 2) << "at the right";

    view().showLog(logState(false));
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Com1 Port Open"));
}

// Each dialog opens modal to the window and returns at once; its answer comes back as a signal.
TEST_F(MainViewTest, TheReadingIsRedWhileTheLeanAlarmIsOnAndTheGaugeGetsItsState)
{
    auto *reading = child<TextLabel>(*m_form, "DigitalDisplay");
    // The colour is remembered before any alarm is shown, so that the check after the alarm can
    // tell that the original colour came back and not merely some colour other than red.
    const QColor laidOut = reading->palette().color(QPalette::Active, QPalette::WindowText);
    view().showAlarm({true, true, false});
    EXPECT_EQ(reading->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
    // Qt picks the inactive colour group when the window loses the focus, so red has to be set
    // there too, or the reading would lose its alarm colour behind another window.
    EXPECT_EQ(reading->palette().color(QPalette::Inactive, QPalette::WindowText),
              QColor(255, 0, 0));
    view().showAlarm({true, false, false});
    EXPECT_EQ(reading->palette().color(QPalette::Active, QPalette::WindowText), laidOut);

    // The gauge is a local that goes before the fixture's view does, so no gauge state may be
    // published through the view after this test's body ends.
    GaugeView gauge;
    m_view.setGauge(&gauge);
    uego::GaugeState state;
    state.face = uego::GaugeState::Face::Reading;
    state.readingText = "16.2";
    state.alarm = true;
    view().showGauge(state);
    // The states are compared whole, so the face, the text and the alarm flag must all arrive
    // unchanged.
    EXPECT_EQ(gauge.state(), state);
}

// A muted alarm: the reading stays red, and the status bar says "MUTED" beside the port's
// text, as long as the alarm is on with its bell muted.
TEST_F(MainViewTest, AMutedAlarmStaysRedAndTheStatusBarSaysMuted)
{
    auto *reading = child<TextLabel>(*m_form, "DigitalDisplay");
    auto *note = child<QLabel>(*m_form, "AlarmNote");
    ASSERT_NE(note, nullptr);
    view().showPort({1, "Com1 Port Open"});
    // isHidden() tells whether the note itself was hidden, which can be judged although the window
    // is never shown here.
    EXPECT_TRUE(note->isHidden());

    // Muting by itself must not bring up the note; it takes the alarm and the mute together.
    view().showAlarm({true, false, true, false}); // muted, no alarm on
    EXPECT_TRUE(note->isHidden());
    view().showAlarm({true, true, true, true});
    EXPECT_EQ(reading->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), QStringLiteral("MUTED"));
    EXPECT_TRUE(note->font().bold());
    EXPECT_EQ(m_form->statusBar()->currentMessage(), QStringLiteral("Com1 Port Open"));
    // Taking the mute away while the alarm goes on removes the note but leaves the reading red, so
    // the two follow separate conditions.
    view().showAlarm({true, true, false, false}); // unmuted
    EXPECT_TRUE(note->isHidden());
    EXPECT_EQ(reading->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(MainViewTest, ErrorReportIsAWindowModalCriticalBoxWithTheApplicationTitle)
{
    m_form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    int closed = 0;
    QObject::connect(&m_dialogs, &WindowDialogs::reportsClosed, [&closed] { ++closed; });

    // The call must come back with the box still open. If it ran an event loop of its own, the
    // test would wait here for an answer that nobody gives.
    dialogs().showErrorReport("Cannot create run1.csv: read-only file system."); // returns at once

    auto *box = child<QMessageBox>(*m_form, "ErrorReport");
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Brolin UEGO"));
    EXPECT_EQ(box->text(), QStringLiteral("Cannot create run1.csv: read-only file system."));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(m_dialogs.openReports(), 1);

    // The click stands for the user's answer. The count of open reports and the signal are checked
    // straight afterwards, without running events, so both must be settled while the box closes.
    box->button(QMessageBox::Ok)->click();
    EXPECT_EQ(m_dialogs.openReports(), 0);
    EXPECT_EQ(closed, 1);
    // An object released with deleteLater() goes when its deferred-delete event is delivered. No
    // event loop runs in the test, so those events are sent by hand before the box is looked for
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(child<QMessageBox>(*m_form, "ErrorReport"), nullptr) << "the box goes once closed";
}

// The save dialog asked for: its settings, the name it proposes, the path it confirms.
class SaveDialogTest : public MainViewTest
{
protected:
    void SetUp() override
    {
        // The base set-up publishes the starting states. The signal is connected before any dialog
        // can open, so no chosen path is missed.
        MainViewTest::SetUp();
        QObject::connect(&m_dialogs, &WindowDialogs::logFileChosen,
                         [this](const QString &path) { m_chosen.push_back(path); });
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // Asks for the log file, `lastPath` (UTF-8) having been chosen before; the dialog it
    // opened.
    QFileDialog *ask(const QString &lastPath)
    {
        // The interface takes a UTF-8 std::string. The length is passed on explicitly, and an
        // empty QString gives an empty string, which stands for "nothing chosen yet".
        const QByteArray utf8 = lastPath.toUtf8();
        dialogs().askForLogFile(std::string(utf8.constData(), std::size_t(utf8.size())),
                                uego::LogLayout::Classic);
        return child<QFileDialog>(*m_form, "CreateDiskFile");
    }

    // The confirmed paths in the order they were signalled. Tests look at its size as well as its
    // contents, to see that a cancelled dialog added nothing.
    std::vector<QString> m_chosen;
};

TEST_F(SaveDialogTest, OpensModalToTheWindowAndIsKeptForTheNextStart)
{
    EXPECT_EQ(child<QFileDialog>(*m_form, "CreateDiskFile"), nullptr) << "made at its first use";
    QFileDialog *dialog = ask(QString());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // Qt adds the default suffix just to a name typed without one, so the proposed name, which
    // ends in .csv, keeps its own.
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("txt"));
    EXPECT_EQ(dialog->nameFilters(),
              (QStringList{QStringLiteral("Data logs (*.csv *.txt)"),
                           QStringLiteral("Data log with elapsed time (*.csv *.txt)"),
                           QStringLiteral("All files (*)")}));
    // Qt's own dialog is a widget tree in this process, so the test can read its selection and
    // answer it.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    // With this option off, the dialog asks before an existing file is replaced.
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly));
    EXPECT_NE(qobject_cast<const SaveDialog *>(dialog), nullptr) << "the folder must exist";
    dialog->reject();
    // The second request must return the very same object, so a cancelled dialog is hidden and
    // used again, not made anew.
    EXPECT_EQ(ask(QString()), dialog) << "one dialog, kept";
    dialog->reject();
    EXPECT_TRUE(m_chosen.empty()) << "a cancelled dialog brings nothing";
}

// The dialog proposes uego-YYYY-MM-DD-HHMM.csv of the moment it opens, in the folder of the
// file last chosen (never that file itself), or the user's documents folder the first time.
TEST_F(SaveDialogTest, ProposesAFreshDatedNameAndSignalsTheConfirmedPath)
{
    const uego::test::TempFolder dir;
    const QString folder = QString::fromStdString(dir.utf8());
    const auto expectProposed = [](QFileDialog *dialog, const QString &inFolder) {
        // The clock is read after the dialog has made its name, so the minute may have turned in
        // between. A dialog opened at 10:04:59 proposes 1004 while the clock here may already say
        // 10:05; the minute before is therefore accepted too.
        const QDateTime before = QDateTime::currentDateTime();
        // value(0) gives an empty string when nothing is selected, which then fails the comparison
        // instead of reading past the end of the list.
        const QString proposed = dialog->selectedFiles().value(0);
        QStringList candidates;
        for (const QDateTime &at : {before.addSecs(-60), before})
            candidates.append(inFolder + QStringLiteral("/uego-") +
                              at.toString(QStringLiteral("yyyy-MM-dd-HHmm")) +
                              QStringLiteral(".csv"));
        EXPECT_TRUE(candidates.contains(proposed)) << proposed.toStdString();
        return proposed;
    };

    QFileDialog *dialog = ask(QString());
    ASSERT_NE(dialog, nullptr);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder is the expected fallback when the documents folder doesn't exist on the
    // machine running the test.
    expectProposed(dialog, QDir(documents).exists() ? documents : QDir::homePath());
    dialog->reject();

    // run1.txt is never created. Its folder is what counts, and the proposal must be a dated name
    // in that folder.
    dialog = ask(folder + QStringLiteral("/run1.txt"));
    const QString proposed = expectProposed(dialog, folder);
    EXPECT_TRUE(m_chosen.empty()) << "nothing before the user answers";
    // accept() is protected in QFileDialog but public in QDialog, so the call goes through the
    // base class. It is virtual, so the dialog's own version still runs.
    static_cast<QDialog *>(dialog)->accept();
    EXPECT_EQ(m_chosen, std::vector<QString>{proposed});

    // The path just confirmed is handed back as the last one, and the dialog is cancelled. The
    // list must still hold a single entry.
    ask(proposed)->reject();
    EXPECT_EQ(m_chosen.size(), 1u);
}

// The chosen name reaches the core's file as UTF-8, on Windows too, where the local 8-bit code
// page cannot hold these names; the core's file then creates and writes it under that name.
TEST_F(SaveDialogTest, ChosenNonAsciiLogNameIsCreatedAndWrittenByTheCore)
{
    const uego::test::TempFolder dir;
    const QString folder = QString::fromStdString(dir.utf8());
    // The first name below lies in this folder, and the folder has to exist before a log can be
    // saved into it.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral(u"L\u00e4ufe")));
    const QString names[] = {
        QStringLiteral(u"L\u00e4ufe/\u00d6ltemp.txt"),
        QStringLiteral(u"\u041f\u0440\u043e\u0431\u0435\u0433.txt"), // Cyrillic
        QStringLiteral(u"\u8d70\u884c\u8a18\u9332.txt"),             // CJK
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = folder + QLatin1Char('/') + name;
        QFileDialog *dialog = ask(path);
        ASSERT_NE(dialog, nullptr);
        // The dialog opened with a dated name, so the wanted name has to be put in its place
        // before accepting.
        dialog->selectFile(path); // typed over the name proposed
        EXPECT_EQ(dialog->selectedFiles().value(0), path);
        static_cast<QDialog *>(dialog)->accept();
        // back() on an empty vector is undefined, so the test stops here if no path was signalled.
        ASSERT_FALSE(m_chosen.empty());
        EXPECT_EQ(m_chosen.back(), path);

        const QByteArray utf8 = m_chosen.back().toUtf8();
        uego::platform::OutputFile file;
        // The core's file calls return 0 for success. Creation is a fatal check, because writing
        // and reading back make no sense without the file.
        ASSERT_EQ(file.create(std::string(utf8.constData(), std::size_t(utf8.size()))), 0);
        std::size_t written = 0;
        // The length is the number of bytes: four for "14.7" and two for the line end.
        EXPECT_EQ(file.write("14.7\r\n", 6, written), 0);
        EXPECT_EQ(file.close(), 0);
        QFile created(path);
        ASSERT_TRUE(created.open(QIODevice::ReadOnly)) << "no file under the chosen name";
        // The file is opened without QIODevice::Text, so Qt does not translate the line end and
        // the bytes can be compared as they were written.
        EXPECT_EQ(created.readAll(), QByteArray("14.7\r\n"));
    }
}

} // namespace

/*
 * Builds the window, the monitor and the parts the monitor works through, then routes events
 * between them. Signals from menus, buttons, the slider, the timers and the serial link become
 * monitor calls, and the monitor answers through the view. Construction order matters, since the
 * monitor is handed objects that must already exist and is started last. After construction, the
 * start options are applied before the first showing; focus changes then decide when the monitor
 * is activated, and closing stops the timers before the monitor exits.
 */
#include "MainWindow.h"

#include "CoreText.h"
#include "DesktopEvents.h"
#include "Fuels.h"
#include "HelpWindows.h"
#include "OtherFuelDialog.h"
#include "PortMenu.h"
#include "QtRegionalSettings.h"
#include "ReviewOpener.h"
#include "SerialLinkObject.h"
#include "WindowDialogs.h"
#include "controls/GraphSurface.h"
#include "gauge/GaugeView.h"
#include "platform/SteadyClock.h"
#include "view/AlarmDialog.h"
#include "view/GaugeScreen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QWindow>

using uego::DisplayMode;
using uego::Fuel;

namespace {

// The top-level widget a window of the application belongs to.
QWidget *widgetOf(const QWindow *window)
{
    // A widget that has no native window yet has a null handle, so a null argument could match it;
    // the caller rules null out first.
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevels) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

} // namespace

// The view reads a colour from the laid-out controls and keeps a reference to them, so m_controls
// must be declared before m_view.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), m_controls(layOutMainWindow(*this)), m_view(*this, m_controls)
{
    m_viewControls = addViewMenu(*this);
    m_gauge = new GaugeView(this);
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gaugeScreen = new GaugeScreen(*this, *m_gauge);
    // The lambda looks up m_monitor when it runs, not here, where the monitor does not exist yet.
    m_reviews = new ReviewOpener(*this, [this] { return m_monitor->units().fuel; });
    m_desktop = new DesktopEvents(*this);
    m_view.setGauge(m_gauge);
    m_view.setLogStarted([this](const QString &path) { m_reviews->setRecentLog(path); });
    m_dialogs = new WindowDialogs(*this);
    m_serialLink = createSerialLink(this);
    m_serialLink->setObjectName(QStringLiteral("CommPortDriver1"));
    m_regional = uego::readSystemRegionalSettings();
    m_log = std::make_unique<uego::DataLog>(*m_dialogs, m_clock, m_regional);
    m_monitor = std::make_unique<uego::Monitor>(m_view, *m_dialogs, *m_serialLink,
                                                *m_controls.graph, *m_log, m_regional);
    createTimers();
    connectControls();
    connectView();
    // Comes after all the connections, so that no signal it sets off is missed. The timers are
    // already started, but they tick from the event loop and so not before this call.
    m_monitor->start();
}

void MainWindow::connectView()
{
    const ViewControls &v = m_viewControls;
    // triggered comes from the user's choice only, so the setChecked in onGaugeShown does not
    // enter or leave the gauge a second time. Night and mute use toggled, which also fires on
    // setChecked; the night start option relies on that.
    connect(v.gauge, &QAction::triggered, this, [this](bool checked) {
        if (checked)
            m_gaugeScreen->enter();
        else
            m_gaugeScreen->leave();
    });
    connect(v.leaveGauge, &QAction::triggered, m_gaugeScreen, &GaugeScreen::leave);
    connect(m_gaugeScreen, &GaugeScreen::shownChanged, this, &MainWindow::onGaugeShown);
    connect(v.night, &QAction::toggled, this, [this](bool night) { m_night.setOn(night); });
    connect(v.alarm, &QAction::triggered, this, &MainWindow::openAlarmDialog);
    connect(v.mute, &QAction::toggled, this,
            [this](bool muted) { m_monitor->onAlarmMuted(muted); });
}

// Driven by the gauge screen's own signal, so the menu mark follows the screen whether the gauge
// was entered from the menu or at start.
void MainWindow::onGaugeShown(bool shown)
{
    m_viewControls.gauge->setChecked(shown);
    m_viewControls.leaveGauge->setEnabled(shown);
    m_monitor->onGaugeShown(shown, uego::platform::steadyMs());
}

// open() returns at once and the choice arrives later by signal, so the dialog lives on the heap
// and deletes itself on closing. Each opening starts from the settings and units then in force.
void MainWindow::openAlarmDialog()
{
    auto *dialog = new AlarmDialog(this, m_monitor->alarmSettings(), m_monitor->units());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &AlarmDialog::settingsChosen, this,
            [this](const uego::AlarmSettings &settings) {
                m_monitor->onAlarmSettingsChosen(settings);
            });
    dialog->open();
}

// Choosing Other does not change the fuel by itself: the monitor is told only when the dialog
// sends a ratio.
void MainWindow::openOtherFuelDialog()
{
    auto *dialog = new OtherFuelDialog(this, m_monitor->units().fuel, m_regional.decimalSymbol);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &OtherFuelDialog::ratioChosen, this,
            [this](double ratio) { m_monitor->onFuelChosen(uego::FuelChoice::other(ratio)); });
    dialog->open();
}

// Call before showAtStart: the gauge and log options are only stored here and acted on there. The
// other options reach the monitor or the menu at once.
void MainWindow::applyStartOptions(const uego::CommandLine &line)
{
    if (line.night)
        m_viewControls.night->setChecked(true);
    if (line.leanAlarm) {
        // The limit is an air/fuel ratio of petrol, whatever the fuel chosen.
        uego::AlarmSettings settings = m_monitor->alarmSettings();
        // Only the limit and the enabled flag change; the rest of the current settings is kept.
        // The scale is fixed, so the fuel chosen further down does not shift the limit.
        settings.limits.leanLambda = uego::limitAsLambda(
            *line.leanAlarm, uego::Units{uego::DisplayMode::AirFuelRatio, uego::kMixtureScaleFuel});
        settings.enabled = true;
        m_monitor->onAlarmSettingsChosen(settings);
    }
    m_monitor->onFuelChosen(line.fuel);
    m_gaugeAtStart = line.gauge;
    m_monitor->onLogLayoutChosen(line.logLayout);
    // Zero means the option was not given, and the monitor's setting is left alone.
    if (line.preRecordSeconds > 0)
        m_monitor->onPreRecordChosen(line.preRecordSeconds);
    m_logAtStart = line.logPath;
}

void MainWindow::showAtStart()
{
    // Shown as laid out first, as every start: the first showing centres the window and its
    // activation opens the port; the gauge then takes the screen.
    show();
    if (m_gaugeAtStart)
        m_gaugeScreen->enter();
    // --log: the file is made now, and a failure reported over the window; the records
    // follow once the port opens and the readings come.
    if (!m_logAtStart.empty())
        m_monitor->onLogAtStart(m_logAtStart);
}

// The members, the monitor among them, are destroyed before the QWidget part, while the connection
// would last until the QObject part goes. A focus change in between would reach a monitor that no
// longer exists.
MainWindow::~MainWindow()
{
    // No activation handling while the window and its help windows go away.
    disconnect(qGuiApp, &QGuiApplication::focusWindowChanged, this, nullptr);
}

// Either may be null, and its menu entry then does nothing. The entries test the pointers when
// chosen, so this may be called after the connections are made.
void MainWindow::setHelpWindows(AboutWindow *about, LogHelpWindow *logHelp)
{
    m_about = about;
    m_logHelp = logHelp;
}

void MainWindow::connectControls()
{
    const MainControls &c = m_controls;
    for (std::size_t i = 0; i < c.portActions.size(); ++i) {
        // Captured by value, so each entry keeps its own number: index 2 sends port 3, the same
        // count showPort uses for the marks.
        const int port = static_cast<int>(i) + 1;
        connect(c.portActions[i], &QAction::triggered, this,
                [this, port] { m_monitor->onPortChosen(port); });
    }
    // Each entry says what is behind it as the menu opens, so a cable just plugged in shows.
    connect(c.portMenu, &QMenu::aboutToShow, this,
            [this] { showPortEntries(m_controls.portActions); });
    for (std::size_t i = 0; i < c.fuelActions.size(); ++i) {
        const auto fuel = static_cast<Fuel>(i);
        // Other needs a ratio before it means anything, so it opens the dialog; the rest go
        // straight to the monitor.
        if (fuel == Fuel::Other)
            connect(c.fuelActions[i], &QAction::triggered, this, &MainWindow::openOtherFuelDialog);
        else
            connect(c.fuelActions[i], &QAction::triggered, this,
                    [this, fuel] { m_monitor->onFuelChosen(fuel); });
    }
    for (std::size_t i = 0; i < c.displayActions.size(); ++i) {
        const auto mode = static_cast<DisplayMode>(i);
        connect(c.displayActions[i], &QAction::triggered, this,
                [this, mode] { m_monitor->onDisplayChosen(mode); });
    }
    connect(c.reviewLog, &QAction::triggered, m_reviews, &ReviewOpener::choose);
    connect(m_desktop, &DesktopEvents::filesDropped, m_reviews, &ReviewOpener::open);
    connect(c.logHelp, &QAction::triggered, this, [this] {
        if (m_logHelp)
            m_logHelp->present();
    });
    connect(c.about, &QAction::triggered, this, [this] {
        if (m_about)
            m_about->present();
    });

    connect(c.logStart, &QPushButton::clicked, this, [this] { m_monitor->onLogStart(); });
    // The chosen file comes back as a signal rather than as a return value, so nothing here waits
    // for the dialog.
    connect(m_dialogs, &WindowDialogs::logFileChosen, this,
            [this](const QString &path, uego::LogLayout layout) {
                m_monitor->onLogFileChosen(toCore(path), layout);
            });
    connect(c.mark, &QAction::triggered, this, [this] { m_monitor->onMark(); });
    connect(c.keepLastMinute, &QAction::triggered, this, [this](bool checked) {
        m_monitor->onPreRecordChosen(checked ? uego::kLastMinuteSeconds : 0);
    });
    connect(c.logStop, &QPushButton::clicked, this, [this] { m_monitor->onLogStop(); });
    connect(c.logStartStop, &QAction::triggered, this, [this] { m_monitor->onLogStartOrStop(); });
    connect(c.openMenuBar, &QAction::triggered, this, [this] {
        // Calling first() on an empty list is undefined, hence the test.
        const QList<QAction *> menus = menuBar()->actions();
        if (!menus.isEmpty())
            menuBar()->setActiveAction(menus.first());
    });
    connect(c.sampleRate, &QSlider::valueChanged, this, &MainWindow::onSampleRateChanged);

    connect(m_serialLink, &SerialLinkObject::bytesArrived, this, &MainWindow::onBytesArrived);
    connect(m_serialLink, &SerialLinkObject::portLost, this, [this] { m_monitor->onPortLost(); });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &MainWindow::onFocusWindowChanged);
}

void MainWindow::createTimers()
{
    m_sampleTimer = new QTimer(this);
    m_sampleTimer->setObjectName(QStringLiteral("Timer1"));
    // Qt's default coarse timers may stray by about 5 percent, 50 ms in a second, which would make
    // the sampling uneven.
    m_sampleTimer->setTimerType(Qt::PreciseTimer);
    // The first interval comes from the slider as laid out; later ones come through
    // onSampleRateChanged.
    m_sampleTimer->start(uego::sampleIntervalMs(m_controls.sampleRate->value()));
    connect(m_sampleTimer, &QTimer::timeout, this,
            [this] { m_monitor->onSampleTick(uego::platform::steadyMs()); });

    m_watchdogTimer = new QTimer(this);
    m_watchdogTimer->setObjectName(QStringLiteral("OnlineTimer"));
    m_watchdogTimer->setTimerType(Qt::PreciseTimer);
    m_watchdogTimer->start(uego::kWatchdogTickMs);
    connect(m_watchdogTimer, &QTimer::timeout, this, [this] { m_monitor->onWatchdogTick(); });
}

void MainWindow::onBytesArrived(const QByteArray &bytes, qint64 atMs)
{
    // The bytes are viewed in place, not copied, so the pointer holds only while the QByteArray
    // does.
    const auto *first = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    m_monitor->onBytesArrived({first, static_cast<std::size_t>(bytes.size())}, atMs);
}

void MainWindow::onSampleRateChanged(int position)
{
    const int interval = m_monitor->onSampleRateChosen(position);
    // start() begins the period afresh. With 100 ms set and 60 ms gone, starting again at 100
    // would move the tick to 160, and dragging the slider could keep putting it off.
    if (interval != m_sampleTimer->interval())
        m_sampleTimer->start(interval); // a new interval restarts the period at once
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // This event can come more than once, because a close may be refused below; the flag keeps the
    // shutdown to a single run.
    if (!m_closing) {
        m_closing = true;
        // No more ticks: nothing is sampled once the log is closed.
        m_sampleTimer->stop();
        m_watchdogTimer->stop();
        m_monitor->onExit();
    }
    // Tested after onExit, so a report raised during it holds the window open too.
    if (m_dialogs->openReports() > 0) {
        event->ignore();
        // Queued, so the close runs from the event loop after the signal has been delivered;
        // single-shot, so the connection goes after one use. Combining the two flags yields an
        // integer, hence the cast.
        connect(m_dialogs, &WindowDialogs::reportsClosed, this, &QWidget::close,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    QMainWindow::closeEvent(event);
}

// The window is activated (the port opens) when the focus comes to it from another of the
// program's windows, or from none of them: at its first showing and on coming back from a
// help window. Coming back from another program, or from a dialog box, does not activate it.
void MainWindow::onFocusWindowChanged(QWindow *focusWindow)
{
    // No window of the program has the focus. The flags stay as they are, so a passage from a help
    // window through no focus to this window still counts as a return.
    if (focusWindow == nullptr)
        return;
    if (focusWindow == windowHandle()) {
        // The first focus passes because m_activatedBefore is false. Coming back from another
        // program finds it true with no return pending and stops here; coming back from a help
        // window finds the return pending and activates again.
        if (m_activatedBefore && !m_returningFromOwnWindow)
            return;
        m_activatedBefore = true;
        m_returningFromOwnWindow = false;
        m_monitor->onActivated();
    } else if (qobject_cast<HelpWindow *>(widgetOf(focusWindow))) {
        // Only help windows set this, which is why a closed dialog box does not activate the
        // window.
        m_returningFromOwnWindow = true;
    }
}

bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        // The status bar shows its simple text only, not the menus' hints.
        return true;
    case QEvent::Show:
        // Show events recur, for instance after hiding, and only the first may place the window;
        // later ones leave it where the user moved it.
        if (!m_placedOnScreen) {
            m_placedOnScreen = true;
            // Full screen (the gauge at start), it is centred when the gauge is left.
            const QScreen *shown = isFullScreen() ? nullptr : screen();
            // The frame is centred in the area free of taskbars: a 640 by 480 frame in 1920 by
            // 1040 at the origin goes to (640, 280).
            if (shown != nullptr)
                move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(),
                                         shown->availableGeometry())
                         .topLeft());
        }
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    // The dialog for another fuel reads the decimal symbol from m_regional on opening, so its next
    // opening follows the new locale.
    if (event->type() == QEvent::LocaleChange)
        m_regional = uego::readSystemRegionalSettings();
    QMainWindow::changeEvent(event);
}

#pragma once
// The main window: the window itself and the wiring of its parts. Its controls are laid out
// by layOutMainWindow, the View menu by addViewMenu; the gauge view is switched in by
// GaugeScreen, the night palette by NightView; the monitor's states are shown by its view
// (MainView) and its questions answered by its dialogs (WindowDialogs); reviews are opened by
// ReviewOpener, the desktop's drops and X11's destruction of the window come from
// DesktopEvents, the port menu's captions from showPortEntries; every event (menus, buttons,
// the sample-rate control, timers, the serial link, activation, closing) goes to the monitor's
// logic.

#include "CommandLine.h"
#include "DataLog.h"
#include "MainLayout.h"
#include "MainView.h"
#include "Monitor.h"
#include "RegionalSettings.h"
#include "TimeOfDay.h"
#include "view/NightView.h"
#include "view/ViewMenu.h"

#include <QMainWindow>
#include <memory>
#include <string>

class AboutWindow;
class DesktopEvents;
class GaugeScreen;
class GaugeView;
class LogHelpWindow;
class QTimer;
class QWindow;
class ReviewOpener;
class SerialLinkObject;
class WindowDialogs;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The help windows, made after the main window.
    void setHelpWindows(AboutWindow *about, LogHelpWindow *logHelp);
    // The command line's fuel, view, alarm and log options (--fuel, --gauge, --night,
    // --lean-alarm, --log-format, --pre-record, --log), before the window is first shown. With
    // --gauge the window then shows full screen; --log starts logging once it is shown.
    void applyStartOptions(const uego::CommandLine &line);
    // Shows the window as the start options ask: as laid out, or the gauge full screen.
    void showAtStart();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Closing the window closes an open log. A failure to close it is reported, and the window
    // goes once the user has closed the report.
    void closeEvent(QCloseEvent *event) override;

private:
    void connectControls();
    void createTimers();
    void onBytesArrived(const QByteArray &bytes, qint64 atMs);
    void onSampleRateChanged(int position);
    void onFocusWindowChanged(QWindow *focusWindow);
    void connectView();
    void openAlarmDialog();
    // "Other…" of the Fuel Type menu: asks for the ratio; Cancel keeps the fuel.
    void openOtherFuelDialog();
    void onGaugeShown(bool shown);

    MainControls m_controls;
    MainView m_view;
    WindowDialogs *m_dialogs = nullptr;
    SerialLinkObject *m_serialLink = nullptr;
    QTimer *m_sampleTimer = nullptr;
    QTimer *m_watchdogTimer = nullptr;
    ViewControls m_viewControls;
    GaugeView *m_gauge = nullptr;
    GaugeScreen *m_gaugeScreen = nullptr;
    NightView m_night{*this};
    ReviewOpener *m_reviews = nullptr;
    DesktopEvents *m_desktop = nullptr;

    uego::RegionalSettings m_regional;
    uego::SystemTimeSource m_clock;
    std::unique_ptr<uego::DataLog> m_log;
    std::unique_ptr<uego::Monitor> m_monitor;
    AboutWindow *m_about = nullptr;
    LogHelpWindow *m_logHelp = nullptr;
    bool m_activatedBefore = false;
    bool m_returningFromOwnWindow = false;
    bool m_placedOnScreen = false; // centred at the first showing
    bool m_closing = false;        // the log was closed for the window's close
    bool m_gaugeAtStart = false;   // --gauge
    std::string m_logAtStart;      // --log
};

#pragma once
// The monitor's logic: the one door through which every event of the window reaches the core
// (menus, buttons, the sample-rate control, timers, the serial link), and the one that shows
// the result. Data flows one way: the decoder turns the bytes the link reads into Readings,
// each of which reloads the link watchdog and goes to the readout; the sample tick hands the
// readout's latest reading to the data log and the trend graph, and the reading as received
// (LiveReading) to the lean alarm and the gauge's trend strip. Each part keeps its own state
// and owns one part of what the window shows; after each event Monitor hands the view every
// state that has changed.

#include "FrameDecoder.h"
#include "GaugeState.h"
#include "GraphCanvas.h"
#include "LeanAlarm.h"
#include "LinkWatchdog.h"
#include "MonitorView.h"
#include "PortConnection.h"
#include "Readout.h"
#include "RecordLog.h"
#include "RegionalSettings.h"
#include "SerialLink.h"
#include "TrendGraph.h"
#include "TrendStrip.h"
#include "Units.h"

#include <cstdint>
#include <span>
#include <string>

namespace uego {

// Interval of the sample tick for a position of the sample-rate control (1 = fast).
constexpr int sampleIntervalMs(int ratePosition)
{
    return ratePosition == 1 ? 50 : 100;
}

class Monitor
{
public:
    Monitor(MonitorView &view, UserDialogs &dialogs, SerialLink &link, GraphCanvas &graph,
            RecordLog &log, const RegionalSettings &regional);

    // The window is made: idle title, petrol, air/fuel ratio, COM1 chosen; shows every state.
    void start();
    // The window's first showing, and coming back to it from a help window: open the port.
    void onActivated();
    // A "Select Port" entry (1..8).
    void onPortChosen(int port);
    void onFuelChosen(Fuel fuel);
    void onDisplayChosen(DisplayMode display);
    // The data log's START button: the save dialog opens.
    void onLogStart();
    // The save dialog's answer: the full path the user confirmed. The log starts.
    void onLogFileChosen(const std::string &path);
    // The data log's STOP button.
    void onLogStop();
    // The window's key for the log: STOP while logging, otherwise START.
    void onLogStartOrStop();
    // The sample-rate control moved to `position`: the sample tick's interval from now on.
    int onSampleRateChosen(int position);
    // The window closes: an open log is closed.
    void onExit();

    // The link read `bytes` at `atMs` (milliseconds of a monotonic clock). Every good frame
    // they complete goes live in turn.
    void onBytesArrived(std::span<const std::uint8_t> bytes, std::int64_t atMs);
    // The link closed the open port because its device went away.
    void onPortLost();
    // The watchdog tick (every kWatchdogTickMs): count the watchdog down, refresh the readout,
    // try a lost port.
    void onWatchdogTick();
    // The sample tick at `nowMs` (the clock of onBytesArrived): one log record and one graph
    // step of the latest reading; the lean alarm looks at it (and rings the bell when a beep is
    // due), the trend strip takes it, and the gauge, while shown, gets its state.
    void onSampleTick(std::int64_t nowMs);

    // The alarm's settings from the user or the command line; they last for the run.
    void onAlarmSettingsChosen(const AlarmSettings &settings);
    // "Mute Alarm": no beeps while muted; the alarm still shows.
    void onAlarmMuted(bool muted);
    // The gauge view shown or left: the gauge's state is worked out only while it is shown,
    // and at once when it is.
    void onGaugeShown(bool shown, std::int64_t nowMs);

    const AlarmSettings &alarmSettings() const { return m_alarm.settings(); }
    Units units() const { return m_units; }

private:
    // Hands the view each state that differs from the one it shows. The units change only
    // at the fuel and display menus, which publish them alone; the ticks and reads leave
    // them out.
    // The sample tick's log record and graph step.
    void sample();
    void publish();
    void publishUnits();
    // The reading as the readout, the watchdog and the port judge it.
    LiveReading liveReading() const;
    // The readout's state as shown: its title marked while the alarm is on.
    ReadoutState readoutShown() const;
    AlarmState alarmState() const;
    void publishGauge(std::int64_t nowMs);

    MonitorView &m_view;
    UserDialogs &m_dialogs;
    SerialLink &m_link;
    GraphCanvas &m_canvas;
    RecordLog &m_log;
    const RegionalSettings &m_regional;

    Units m_units;
    PortConnection m_port;
    FrameDecoder m_decoder;
    LinkWatchdog m_watchdog;
    Readout m_readout;
    TrendGraph m_graph;
    LeanAlarm m_alarm;
    TrendStrip m_strip;
    bool m_gaugeShown = false;

    // What the view shows.
    ReadoutState m_shownReadout;
    UnitsState m_shownUnits;
    PortState m_shownPort;
    LogState m_shownLog;
    AlarmState m_shownAlarm;
};

} // namespace uego

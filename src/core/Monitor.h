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
#include "Marks.h"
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
    // A fuel of the "Fuel Type" menu, or Other with the ratio the user gave.
    void onFuelChosen(FuelChoice fuel);
    void onDisplayChosen(DisplayMode display);
    // The data log's START button: the save dialog opens.
    void onLogStart();
    // The save dialog's answer: the full path the user confirmed, and the file type chosen
    // (the form of this log and of the next ones). The log starts.
    void onLogFileChosen(const std::string &path, LogLayout layout = LogLayout::Classic);
    // The data log's STOP button.
    void onLogStop();
    // The window's key for the log: STOP while logging, otherwise START, or once logging was
    // started from the command line a fresh dated file in the same folder without the dialog.
    void onLogStartOrStop();
    // --log PATH at start-up: logging starts without the dialog, to the file PATH (never
    // replacing one) or a fresh dated name in the folder PATH.
    void onLogAtStart(const std::string &path);
    // The form of the logs started from now on (--log-format); the save dialog proposes it.
    void onLogLayoutChosen(LogLayout layout);
    // The records of the last `seconds` are kept while not logging and begin the next log
    // (--pre-record; "Keep the Last Minute": 60, or 0 for off).
    void onPreRecordChosen(int seconds);
    // M, or Log > Mark: a mark on the next record (see Marks).
    void onMark();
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
    // The sample tick's log record and graph step, and the mark that falls on it.
    void sample(std::int64_t nowMs);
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
    Marks m_marks;
    bool m_gaugeShown = false;

    // What the view shows.
    ReadoutState m_shownReadout;
    UnitsState m_shownUnits;
    PortState m_shownPort;
    LogState m_shownLog;
    AlarmState m_shownAlarm;
    MarkState m_shownMark;
};

} // namespace uego

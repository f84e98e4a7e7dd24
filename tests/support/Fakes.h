#pragma once
// Stand-ins for the window, the serial link and the graph surface, so the monitor's logic can
// be driven and inspected without a display or a port.

#include "ControllerFrame.h"
#include "GraphCanvas.h"
#include "Monitor.h"
#include "MonitorView.h"
#include "RecordLog.h"
#include "SerialLink.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace uego::test {

// The window as the logic's states render on it, and the user's answers to its dialogs.
class FakeView : public MonitorView, public UserDialogs
{
public:
    FakeView();

    // MonitorView: the latest state of each part, and the controls as they show it.
    void showReadout(const ReadoutState &state) override;
    void showUnits(const UnitsState &state) override;
    void showPort(const PortState &state) override;
    void showLog(const LogState &state) override;
    void showAlarm(const AlarmState &state) override { alarm = state; }
    void showMark(const MarkState &state) override { markNotices.push_back(state.notice); }
    void showGauge(const GaugeState &state) override
    {
        gauge = state;
        ++gaugeShows;
    }

    // UserDialogs
    bool applicationActive() const override { return active; }
    void beep() override { ++beeps; }
    void askForLogFile(const std::string &proposed, LogLayout layout) override
    {
        proposedPaths.push_back(proposed);
        proposedLayouts.push_back(layout);
    }
    void showErrorReport(const std::string &message) override { errorReports.push_back(message); }

    // The check marks as the menus show them (an entry never set is unchecked).
    bool portChecked(int entry) const;
    bool fuelChecked(Fuel fuel) const;
    bool displayChecked(DisplayMode display) const;
    LampColour lampOf(uego::Lamp lamp) const { return lamps.at(lamp); }
    const std::string &title() const { return readout.taskbarTitle; }
    std::string lastStatus() const { return statusTexts.empty() ? "" : statusTexts.back(); }

    // The latest states shown; as laid out until then.
    ReadoutState readout;
    UnitsState units;
    PortState port;
    LogState log;
    AlarmState alarm;
    GaugeState gauge;
    int gaugeShows = 0;

    // The controls: the window as laid out, lamps off, readout " ", both readouts enabled,
    // no marks.
    std::map<uego::Lamp, LampColour> lamps;
    std::string digitalText = " ";
    bool digitalEnabled = true;
    std::string voltsText;
    bool voltsEnabled = true;
    bool warmupMessageVisible = false;
    int titleChanges = 0;
    std::vector<std::string> statusTexts; // each text written to the status bar, in turn
    std::map<int, bool> portChecks;
    std::map<Fuel, bool> fuelChecks;
    std::map<DisplayMode, bool> displayChecks;
    bool fuelMenuEnabled = true;
    std::string fuelTypeLabel;
    bool fuelTypeLabelVisible = true;
    std::string quantityLabel = "Air Fuel Ratio";
    std::string graphYLabel = "AFR";
    bool afrScaleVisible = true;
    bool lambdaScaleVisible = true;
    bool lambdaPicVisible = false;
    bool logStartEnabled = true;
    bool logStopEnabled = false;

    // The user and the system.
    bool active = true; // the application is the active one
    int beeps = 0;
    std::vector<std::string> proposedPaths; // each save dialog opened, with the name proposed
    std::vector<LogLayout> proposedLayouts; // and the file type proposed
    std::vector<std::string> markNotices;   // each mark state shown, in turn
    std::vector<std::string> errorReports;
};

// Records the readings handed to the log while logging; fails the writes listed in `failures`
// (by call). START counts the dialogs asked for; the file chosen opens the log at once, STOP
// closes it. A mark on a record written is numbered from 1 at its time "14:05:19".
class FakeRecordLog : public RecordLog
{
public:
    void start() override { ++starts; }
    void startFromKey() override { ++keyStarts; }
    void startAt(const std::string &path) override { create(path); }
    void create(const std::string &path) override
    {
        fileName = path;
        isLogging = true;
        marks = 0;
    }
    void stop() override { isLogging = false; }
    void closeAtExit() override {}
    bool logging() const override { return isLogging; }
    void clockTick(std::int64_t) override {}
    RecordTaken takeRecord(const SampleRecord &record) override;
    void setLayout(LogLayout layout) override { chosenLayout = layout; }
    LogLayout layout() const override { return chosenLayout; }
    void setPreRecord(int seconds) override { preRecordSeconds = seconds; }
    LogState state() const override
    {
        LogState state;
        state.fileOpen = isLogging;
        state.preRecording = preRecordSeconds > 0;
        return state;
    }

    bool isLogging = false;
    int starts = 0;
    int keyStarts = 0;
    std::string fileName;
    std::vector<std::string> records;
    std::vector<SampleRecord> taken; // every record handed over, logging or not
    std::vector<int> failures;
    int calls = 0;
    int marks = 0;
    LogLayout chosenLayout = LogLayout::Classic;
    int preRecordSeconds = 0;
};

// One record of `reading`, unmarked, handed to `log` as a sample tick would: true when it was
// written to an open log.
inline bool writeRecord(RecordLog &log, const std::string &reading)
{
    const bool open = log.logging();
    return !log.takeRecord({reading}).failed && open;
}

// A serial link whose ports 1..8 are there or not; it counts opens and closes.
class FakeLink : public SerialLink
{
public:
    void setComPort(int port) override { chosenPort = port; }
    int comPort() const override { return chosenPort; }
    bool openPort() override;
    void closePort() override
    {
        ++closes;
        open = false;
    }
    PortFailure openFailure() const override { return failure; }

    int chosenPort = 1;
    bool open = false;
    std::array<bool, 9> portPresent{};          // index 1..8: OpenPort succeeds for these ports
    PortFailure failure = PortFailure::Unknown; // why the others fail
    int opens = 0;
    int closes = 0;
};

// Records the drawing calls of the graph logic since the surface was last cleared.
class RecordingCanvas : public GraphCanvas
{
public:
    struct Segment
    {
        int x1, y1, x2, y2;
        Rgb colour;
        PenStyle style;
    };

    void setPenColour(Rgb colour) override { pen = colour; }
    void setPenStyle(PenStyle s) override { style = s; }
    void line(int x1, int y1, int x2, int y2) override
    {
        segments.push_back({x1, y1, x2, y2, pen, style});
    }
    void text(int x, int y, const std::string &text) override
    {
        texts.push_back({x, y, text, pen});
    }
    void clear() override
    {
        ++clears;
        segments.clear();
        texts.clear();
    }

    struct Text
    {
        int x, y;
        std::string text;
        Rgb colour;
    };

    Rgb pen = kBlack;
    PenStyle style = PenStyle::Solid;
    std::vector<Segment> segments; // since the last clear
    std::vector<Text> texts;       // since the last clear
    int clears = 0;
};

// The monitor's logic over fakes, brought to a state through its own events.
template <class Link = FakeLink> struct MonitorRig
{
    MonitorRig() = default;
    MonitorRig(const MonitorRig &) = delete;
    MonitorRig &operator=(const MonitorRig &) = delete;

    // The window's activation with COM1 present.
    void openPort()
    {
        link.portPresent[1] = true;
        monitor.onActivated();
    }
    // A good frame carrying `mixture` and `volts`, received.
    void receive(std::uint8_t mixture, std::uint8_t volts)
    {
        push(controllerFrame(mixture, volts));
    }
    // Bytes read from the line now.
    void push(const std::vector<std::uint8_t> &bytes) { monitor.onBytesArrived(bytes, nowMs); }
    // START, and the file `path` chosen in the save dialog.
    void startLog(const std::string &path = "run1.txt")
    {
        monitor.onLogStart();
        monitor.onLogFileChosen(path);
    }
    // The watchdog's count: the ticks until the link counts as lost and the online lamp goes
    // out (0: lost already). Ticks the count away, with no time passing on the clock of the
    // bytes.
    int ticksUntilLost()
    {
        int ticks = 0;
        while (view.lampOf(Lamp::Online) != LampColour::Off && ticks < 8) {
            monitor.onWatchdogTick();
            ++ticks;
        }
        return ticks;
    }
    // The sample tick now.
    void sampleTick() { monitor.onSampleTick(nowMs); }
    // Each tick is 250 ms of the clock that stamps the bytes.
    void watchdogTicks(int count)
    {
        for (int tick = 0; tick < count; ++tick) {
            nowMs += 250;
            monitor.onWatchdogTick();
        }
    }

    std::int64_t nowMs = 1000; // the monotonic clock of the bytes read
    FakeView view;
    Link link;
    RecordingCanvas canvas;
    FakeRecordLog log;
    RegionalSettings regional;
    Monitor monitor{view, view, link, canvas, log, regional};
};

} // namespace uego::test

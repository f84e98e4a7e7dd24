#pragma once
// Stand-ins for the window, the serial link and the graph surface, so the monitor's logic can
// be driven and inspected without a display or a port.

#include "FrameDecoder.h"
#include "GraphCanvas.h"
#include "Monitor.h"
#include "MonitorView.h"
#include "SampleClock.h"
#include "SerialLink.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace uego::test {

// Holds the state each MonitorView call sets, as the real window would show it.
class FakeView : public MonitorView
{
public:
    FakeView();

    void SetLamp(Lamp lamp, LampColour colour) override { lamps[lamp] = colour; }
    void SetReadingText(const std::string &text) override { digitalText = text; }
    void SetReadingEnabled(bool enabled) override { digitalEnabled = enabled; }
    void SetVoltsText(const std::string &text) override { voltsText = text; }
    void SetVoltsEnabled(bool enabled) override { voltsEnabled = enabled; }
    void SetWarmupMessageVisible(bool visible) override { warmupMessageVisible = visible; }
    void SetApplicationTitle(const std::string &title) override
    {
        title_ = title;
        ++titleWrites;
    }
    bool ApplicationActive() const override { return active; }
    void SetStatusText(const std::string &text) override { statusTexts.push_back(text); }
    void Beep() override { ++beeps; }
    void SetPortChecked(int port, bool checked) override { portChecks[port] = checked; }
    void SetFuelChecked(Fuel fuel, bool checked) override { fuelChecks[fuel] = checked; }
    void SetDisplayChecked(DisplayMode display, bool checked) override
    {
        displayChecks[display] = checked;
    }
    void SetFuelMenuEnabled(bool enabled) override { fuelMenuEnabled = enabled; }
    void SetFuelCaptionText(const std::string &text) override { fuelTypeLabel = text; }
    void SetFuelCaptionVisible(bool visible) override { fuelTypeLabelVisible = visible; }
    void SetQuantityText(const std::string &text) override { quantityLabel = text; }
    void SetGraphAxisText(const std::string &text) override { graphYLabel = text; }
    void SetAfrScaleVisible(bool visible) override { afrScaleVisible = visible; }
    void SetLambdaScaleVisible(bool visible) override { lambdaScaleVisible = visible; }
    void SetLambdaSymbolVisible(bool visible) override { lambdaPicVisible = visible; }
    void SetLogStartEnabled(bool enabled) override { logStartEnabled = enabled; }
    void SetLogStopEnabled(bool enabled) override { logStopEnabled = enabled; }
    std::optional<std::string> ChooseLogFile(const std::string &proposed) override
    {
        proposedPaths.push_back(proposed);
        return dialogAnswer;
    }
    void ShowErrorReport(const std::string &message) override { errorReports.push_back(message); }

    // The check marks as the menus show them (an entry never set is unchecked).
    bool PortChecked(int port) const;
    bool FuelChecked(Fuel fuel) const;
    bool DisplayChecked(DisplayMode display) const;
    LampColour LampOf(uego::Lamp lamp) const { return lamps.at(lamp); }
    const std::string &Title() const { return title_; }
    std::string LastStatus() const { return statusTexts.empty() ? "" : statusTexts.back(); }

    // The window as it is laid out: lamps off, readout " ", both readouts enabled, no marks.
    std::map<uego::Lamp, LampColour> lamps;
    std::string digitalText = " ";
    bool digitalEnabled = true;
    std::string voltsText;
    bool voltsEnabled = true;
    bool warmupMessageVisible = false;
    std::string title_;
    int titleWrites = 0;
    bool active = true;
    std::vector<std::string> statusTexts;
    int beeps = 0;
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
    std::optional<std::string> dialogAnswer; // what the save dialog returns
    std::vector<std::string> proposedPaths;
    std::vector<std::string> errorReports;
};

// Records the readings handed to the log; fails the writes listed in `failures` (by call).
class FakeRecordWriter : public RecordWriter
{
public:
    bool Logging() const override { return logging; }
    bool WriteRecord(const std::string &reading) override;

    bool logging = false;
    std::vector<std::string> records;
    std::vector<int> failures;
    int calls = 0;
};

// A serial link whose ports 1..8 are there or not; it counts opens and closes.
class FakeLink : public SerialLink
{
public:
    void SetComPort(int port) override { comPort = port; }
    int ComPort() const override { return comPort; }
    bool OpenPort() override;
    void ClosePort() override
    {
        ++closes;
        open = false;
    }
    bool Connected() const override { return open; }

    int comPort = 1;
    bool open = false;
    std::array<bool, 9> portPresent{}; // index 1..8: OpenPort succeeds for these ports
    int opens = 0;
    int closes = 0;
};

// Records the drawing calls of the graph logic.
class RecordingCanvas : public GraphCanvas
{
public:
    struct Segment
    {
        int x1, y1, x2, y2;
        Rgb colour;
        PenStyle style;
    };

    void SetPenColour(Rgb colour) override { pen = colour; }
    void SetPenStyle(PenStyle s) override { style = s; }
    void Line(int x1, int y1, int x2, int y2) override
    {
        segments.push_back({x1, y1, x2, y2, pen, style});
    }
    void Repaint() override
    {
        ++repaints;
        segments.clear();
        if (onPaint)
            onPaint();
    }

    Rgb pen = kBlack;
    PenStyle style = PenStyle::Solid;
    std::vector<Segment> segments; // since the last repaint
    int repaints = 0;
    std::function<void()> onPaint; // the paint handler, run inside Repaint
};

// The monitor's logic over fakes, brought to a state through its own events.
template <class Link = FakeLink> struct MonitorRig
{
    MonitorRig()
    {
        canvas.onPaint = [this] { monitor.OnGraphPaint(); };
    }
    MonitorRig(const MonitorRig &) = delete;
    MonitorRig &operator=(const MonitorRig &) = delete;

    // The window's activation with COM1 present.
    void OpenPort()
    {
        link.portPresent[1] = true;
        monitor.OnActivated();
    }
    // A good frame carrying `mixture` and `volts`, received.
    void Receive(std::uint8_t mixture, std::uint8_t volts)
    {
        Push({kSyncByte, mixture, volts, FrameCheck(kSyncByte, mixture, volts)});
    }
    // Bytes read from the line now.
    DecodeResult Push(const std::vector<std::uint8_t> &bytes)
    {
        return monitor.OnBytesArrived(bytes, nowMs);
    }
    // Each tick is 250 ms of the clock that stamps the bytes.
    void WatchdogTicks(int count)
    {
        for (int tick = 0; tick < count; ++tick) {
            nowMs += 250;
            monitor.OnWatchdogTick();
        }
    }

    std::int64_t nowMs = 1000; // the monotonic clock of the bytes read
    FakeView view;
    Link link;
    RecordingCanvas canvas;
    FakeRecordWriter log;
    RegionalSettings regional;
    Monitor monitor{view, link, canvas, log, regional};
};

} // namespace uego::test

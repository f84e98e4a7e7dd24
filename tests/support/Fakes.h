#pragma once
// Stand-ins for the window, the serial link and the graph surface, so the monitor's logic can
// be driven and inspected without a display or a port.

#include "app/MonitorView.h"
#include "link/SerialLink.h"
#include "view/GraphCanvas.h"

#include <array>
#include <cstdint>
#include <deque>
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
    void SetDigitalDisplayText(const std::string &text) override { digitalText = text; }
    void SetDigitalDisplayEnabled(bool enabled) override { digitalEnabled = enabled; }
    bool DigitalDisplayEnabled() const override { return digitalEnabled; }
    void SetVoltsDisplayText(const std::string &text) override { voltsText = text; }
    void SetVoltsDisplayEnabled(bool enabled) override { voltsEnabled = enabled; }
    void SetWarmupMessageVisible(bool visible) override { warmupMessageVisible = visible; }
    void SetApplicationTitle(const std::string &title) override
    {
        title_ = title;
        ++titleWrites;
    }
    bool ApplicationActive() const override { return active; }
    void SetStatusText(const std::string &text) override { statusTexts.push_back(text); }
    void Beep() override { ++beeps; }
    void SetChecked(MenuItem item, bool checked) override { checks[item] = checked; }
    bool Checked(MenuItem item) const override;
    void SetFuelMenuEnabled(bool enabled) override { fuelMenuEnabled = enabled; }
    void SetFuelTypeLabelText(const std::string &text) override { fuelTypeLabel = text; }
    void SetFuelTypeLabelVisible(bool visible) override { fuelTypeLabelVisible = visible; }
    void SetQuantityLabelText(const std::string &text) override { quantityLabel = text; }
    void SetGraphYLabelText(const std::string &text) override { graphYLabel = text; }
    void SetAfrScaleVisible(bool visible) override { afrScaleVisible = visible; }
    void SetLambdaScaleVisible(bool visible) override { lambdaScaleVisible = visible; }
    void SetLambdaPicVisible(bool visible) override { lambdaPicVisible = visible; }
    void SetLogStartEnabled(bool enabled) override { logStartEnabled = enabled; }
    void SetLogStopEnabled(bool enabled) override { logStopEnabled = enabled; }
    std::optional<std::string> ChooseLogFile(const std::string &proposed) override
    {
        proposedPaths.push_back(proposed);
        return dialogAnswer;
    }
    void ShowErrorReport(const std::string &message) override { errorReports.push_back(message); }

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
    std::map<MenuItem, bool> checks;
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

// A serial link that plays a script: each ReadOneByte takes the next byte, or, where the
// script holds a time-out (or has run dry), returns false and leaves the byte alone.
class ScriptedLink : public SerialLink
{
public:
    static constexpr int kTimeout = -1;

    ScriptedLink() = default;
    explicit ScriptedLink(std::vector<int> script) { Feed(std::move(script)); }

    void Feed(std::vector<int> script);
    void FeedBytes(const std::vector<std::uint8_t> &bytes);

    void SetComPort(int port) override { comPort = port; }
    int ComPort() const override { return comPort; }
    bool OpenPort() override;
    void ClosePort() override
    {
        ++closes;
        open = false;
    }
    bool Connected() const override { return open; }
    void HoldPolling() override { ++holdCount; }
    void ResumePolling() override { --holdCount; }
    bool ReadOneByte(std::uint8_t &byte) override;
    void PurgeBuffers(bool input, bool output) override;

    int comPort = 1;
    bool open = false;
    std::array<bool, 9> portPresent{}; // index 1..8: OpenPort succeeds for these ports
    int opens = 0;
    int closes = 0;
    int holdCount = 0;
    int maxHoldDuringRead = 0;
    int reads = 0;
    int timeouts = 0;
    int inputPurges = 0;
    std::deque<int> script;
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

} // namespace uego::test

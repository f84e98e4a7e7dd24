#pragma once
// What the monitor's logic does to its main window. MainWindow implements it over its
// widgets; the logic tests use FakeView (tests/support), which records the state of each
// control. Every call sets one control's property and has no other effect: the logic keeps
// its own state and never reads it back from the window.

#include "Units.h"

#include <optional>
#include <string>

namespace uego {

enum class Lamp
{
    Online,
    Warmup,
    LowVolts,
    LogToDisk,
};

// Off is the button-face colour: an unlit lamp shows as an empty circle.
enum class LampColour
{
    Off,
    Green, // red 0, green 128, blue 0
    Red,   // red 255, green 0, blue 0
};

class MonitorView
{
public:
    virtual ~MonitorView() = default;

    virtual void SetLamp(Lamp lamp, LampColour colour) = 0;

    // The big reading, and the supply-voltage text beside it. Greyed while not live.
    virtual void SetReadingText(const std::string &text) = 0;
    virtual void SetReadingEnabled(bool enabled) = 0;
    virtual void SetVoltsText(const std::string &text) = 0;
    virtual void SetVoltsEnabled(bool enabled) = 0;
    // "PLEASE WAIT WARMUP " above the graph.
    virtual void SetWarmupMessageVisible(bool visible) = 0;

    // The application title (taskbar text) and whether the application is active.
    virtual void SetApplicationTitle(const std::string &title) = 0;
    virtual bool ApplicationActive() const = 0;

    // The status bar's text, and the system's message beep.
    virtual void SetStatusText(const std::string &text) = 0;
    virtual void Beep() = 0;

    // Check marks of the menu entries, and the enabled state of the "Fuel Type" menu.
    virtual void SetPortChecked(int port, bool checked) = 0; // port 1..8
    virtual void SetFuelChecked(Fuel fuel, bool checked) = 0;
    virtual void SetDisplayChecked(DisplayMode display, bool checked) = 0;
    virtual void SetFuelMenuEnabled(bool enabled) = 0;

    // Captions and scale labels that follow the fuel and display choice.
    virtual void SetFuelCaptionText(const std::string &text) = 0;
    virtual void SetFuelCaptionVisible(bool visible) = 0;
    virtual void SetQuantityText(const std::string &text) = 0; // below the reading
    virtual void SetGraphAxisText(const std::string &text) = 0;
    virtual void SetAfrScaleVisible(bool visible) = 0;
    virtual void SetLambdaScaleVisible(bool visible) = 0;
    virtual void SetLambdaSymbolVisible(bool visible) = 0;

    // The data-log group.
    virtual void SetLogStartEnabled(bool enabled) = 0;
    virtual void SetLogStopEnabled(bool enabled) = 0;
    // Shows the save dialog proposing `proposed`; the confirmed full path, or nothing when
    // the user cancels. Paths are UTF-8.
    virtual std::optional<std::string> ChooseLogFile(const std::string &proposed) = 0;
    // The application's error report: modal, captioned with the application title,
    // critical icon, OK; `message` is shown followed by a full stop.
    virtual void ShowErrorReport(const std::string &message) = 0;
};

} // namespace uego

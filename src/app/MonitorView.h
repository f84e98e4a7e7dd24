#pragma once
// What the monitor's logic does to its main window. TForm1 implements it over its widgets;
// the logic tests use FakeView (tests/support), which records the state of each control.
// Every call is a plain set or get of one control's property: no call has side effects
// beyond that control.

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

// The check items of the main menu, named after their menu entries.
enum class MenuItem
{
    COM11,
    Com21,
    Com31,
    Com41,
    Com51,
    Com61,
    Com71,
    Com81,
    Petrol2,
    Methanol1,
    Propane1,
    AirFuelRatio1,
    Lambda1,
};

// The port entry of port n (1..8).
constexpr MenuItem PortMenuItem(int port)
{
    return static_cast<MenuItem>(static_cast<int>(MenuItem::COM11) + port - 1);
}

class MonitorView
{
public:
    virtual ~MonitorView() = default;

    // Status lamps (OnlineLED, WarmupLED, LowVoltsLED, LogToDiskLED).
    virtual void SetLamp(Lamp lamp, LampColour colour) = 0;

    // The big readout DigitalDisplay; its enabled state is the readings-live flag.
    virtual void SetDigitalDisplayText(const std::string &text) = 0;
    virtual void SetDigitalDisplayEnabled(bool enabled) = 0;
    virtual bool DigitalDisplayEnabled() const = 0;
    // The supply-voltage text VoltsDisplay.
    virtual void SetVoltsDisplayText(const std::string &text) = 0;
    virtual void SetVoltsDisplayEnabled(bool enabled) = 0;
    // "PLEASE WAIT WARMUP " above the graph.
    virtual void SetWarmupMessageVisible(bool visible) = 0;

    // The application title (taskbar text) and the application's active flag.
    virtual void SetApplicationTitle(const std::string &title) = 0;
    virtual bool ApplicationActive() const = 0;

    // StatusBar1's simple text, and the system's message beep.
    virtual void SetStatusText(const std::string &text) = 0;
    virtual void Beep() = 0;

    // Menu check marks, and the enabled state of the "Fuel Type" menu (Petrol1).
    virtual void SetChecked(MenuItem item, bool checked) = 0;
    virtual bool Checked(MenuItem item) const = 0;
    virtual void SetFuelMenuEnabled(bool enabled) = 0;

    // Captions and scale labels that follow the fuel and display choice.
    virtual void SetFuelTypeLabelText(const std::string &text) = 0;
    virtual void SetFuelTypeLabelVisible(bool visible) = 0;
    virtual void SetQuantityLabelText(const std::string &text) = 0; // Label3
    virtual void SetGraphYLabelText(const std::string &text) = 0;
    virtual void SetAfrScaleVisible(bool visible) = 0;    // Label1, 4, 5, 6, 10, 11, 12, 13
    virtual void SetLambdaScaleVisible(bool visible) = 0; // Label7, 8, 9, 14, 15
    virtual void SetLambdaPicVisible(bool visible) = 0;   // LambdaPIC

    // The data-log group.
    virtual void SetLogStartEnabled(bool enabled) = 0;
    virtual void SetLogStopEnabled(bool enabled) = 0;
    // Shows the save dialog CreateDiskFile proposing `proposed`; the confirmed full path,
    // or nothing when the user cancels.
    virtual std::optional<std::string> ChooseLogFile(const std::string &proposed) = 0;
    // The application's error report: modal, captioned with the application title,
    // critical icon, OK; `message` is shown followed by a full stop.
    virtual void ShowErrorReport(const std::string &message) = 0;
};

} // namespace uego

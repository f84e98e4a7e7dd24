#pragma once
// What the monitor shows, as plain values, and the view that shows them. Each part of the
// core owns one of the states below and is the only one to change it; Monitor hands a state to
// the view whenever it has changed. The window's view renders them over its widgets; the logic
// tests use FakeView (tests/support). Questions and dialogs for the user go through
// UserDialogs, whose answers come back as Monitor's events.

#include "GaugeState.h"
#include "LogFormat.h"
#include "Quantities.h"
#include "Units.h"

#include <string>

namespace uego {

inline const std::string kIdleTitle = "Brolin UEGO";

enum class Lamp
{
    Online,
    Warmup,
    LowVolts,
    LogToDisk,
};

// Off is the window's background colour: an unlit lamp shows as an empty circle.
enum class LampColour
{
    Off,
    Green, // red 0, green 128, blue 0
    Red,   // red 255, green 0, blue 0
};

// The colour of every lamp: the low-voltage lamp is a warning and lights red, the others
// light green.
constexpr LampColour lampColour(Lamp lamp, bool lit)
{
    if (!lit)
        return LampColour::Off;
    return lamp == Lamp::LowVolts ? LampColour::Red : LampColour::Green;
}

// The readout and the status lamps beside it; owned by Readout. As laid out: the reading
// " ", both texts enabled, lamps off, the idle title.
struct ReadoutState
{
    std::string readingText = " "; // the big reading
    bool readingLive = true;       // greyed while not live
    std::string voltsText;         // the supply voltage beside it
    bool voltsEnabled = true;
    bool warmupMessage = false; // "PLEASE WAIT WARMUP " above the graph
    bool onlineLamp = false;
    bool warmupLamp = false;
    bool lowVoltsLamp = false;
    std::string taskbarTitle = kIdleTitle; // carries the reading while in the background

    friend bool operator==(const ReadoutState &, const ReadoutState &) = default;
};

// The fuel and display type chosen, with the captions and scales that follow them; owned by
// Monitor (its units), filled in by unitsState() (Selection.h).
struct UnitsState
{
    Fuel fuel = Fuel::Petrol;
    DisplayMode display = DisplayMode::AirFuelRatio;
    std::string fuelCaption;
    bool fuelCaptionVisible = true;
    std::string quantityCaption = "Air Fuel Ratio"; // below the reading
    std::string graphAxisCaption = quantityFacts(Quantity::AirFuelRatio).unit;
    bool afrScaleVisible = true;
    bool lambdaScaleVisible = false;
    bool lambdaSymbolVisible = false;
    bool fuelMenuEnabled = true; // the "Fuel Type" menu

    friend bool operator==(const UnitsState &, const UnitsState &) = default;
};

// The port chosen in "Select Port" (1..8) and the status bar's text (UTF-8); owned by
// PortConnection. Each report of the port's state writes the status bar again, also with the
// text it already shows.
struct PortState
{
    int chosenPort = 1;
    std::string statusText;
    int reports = 0;

    friend bool operator==(const PortState &, const PortState &) = default;
};

// The data-log group; owned by DataLog. While a log file is open the lamp is lit, START is
// disabled and STOP enabled. The status text says, while logging, the file's name and how long
// it has been logging, and after a failure what ended the log, until the next START. The Log
// menu's "Keep the Last Minute" is checked while the records before START are kept.
struct LogState
{
    bool fileOpen = false;
    std::string statusText;
    bool preRecording = false;
    std::string filePath; // the file of the last log started in this run (UTF-8), kept after it

    friend bool operator==(const LogState &, const LogState &) = default;
};

// The confirmation of a mark ("Mark 3 at 14:05:19"), or that one waits for a reading; empty
// when there is nothing to say. Owned by Monitor (its Marks).
struct MarkState
{
    std::string notice;

    friend bool operator==(const MarkState &, const MarkState &) = default;
};

// The lean alarm as the window shows it; owned by Monitor (its LeanAlarm). While it is on the
// big reading is red and the taskbar title carries the mark ("! AFR = 16.2"); while it is on
// with its bell muted the status bar says "MUTED", as the title does ("! AFR = 16.2 MUTED").
struct AlarmState
{
    bool enabled = false; // off unless the user turns it on
    bool alarming = false;
    bool muted = false;    // for the run: no beeps, the alarm still shows
    bool silenced = false; // on with its bell muted (LeanAlarm::silenced)

    friend bool operator==(const AlarmState &, const AlarmState &) = default;
};

class MonitorView
{
public:
    virtual ~MonitorView() = default;

    virtual void showReadout(const ReadoutState &state) = 0;
    virtual void showUnits(const UnitsState &state) = 0;
    virtual void showPort(const PortState &state) = 0;
    virtual void showLog(const LogState &state) = 0;
    virtual void showAlarm(const AlarmState &state) = 0;
    // In the status bar; the gauge has it in its own state.
    virtual void showMark(const MarkState &state) = 0;
    // Handed on each sample tick while the gauge is shown (Monitor::onGaugeShown).
    virtual void showGauge(const GaugeState &state) = 0;
};

// What the logic asks of the user, or tells them outside the window's controls.
class UserDialogs
{
public:
    virtual ~UserDialogs() = default;

    // The application is the active one (its taskbar title then stays idle).
    virtual bool applicationActive() const = 0;
    // The system's message beep; also the lean alarm's bell.
    virtual void beep() = 0;
    // Opens the save dialog and returns at once. `lastPath` is the file last chosen in this
    // run (empty the first time): the dialog proposes a fresh name in its folder, and the
    // file type of `layout`. The full path the user confirms and the type chosen come back as
    // Monitor::onLogFileChosen; a cancelled dialog brings nothing. While the dialog is open
    // the window takes no input. Paths are UTF-8.
    virtual void askForLogFile(const std::string &lastPath, LogLayout layout) = 0;
    // The application's error report: modal to the window, captioned with the application
    // title, critical icon, OK; `message` is shown as it is (whole sentences). It returns at
    // once, without waiting for the report to be closed.
    virtual void showErrorReport(const std::string &message) = 0;
};

} // namespace uego

/*
 * Spreads each state the logic shows over the fields that stand for controls, so a test can check
 * lamps, menu marks and captions one by one. A later call overwrites the earlier look, while
 * status texts pile up in order. The log and link fakes answer from flags and lists the test sets
 * beforehand, and count calls as they go.
 */
#include "Fakes.h"

#include "Fuels.h"

namespace uego::test {

FakeView::FakeView()
{
    // lampOf() reads with at(), which throws on a missing key, so these lamps need an entry before
    // any state is shown.
    for (auto lamp : {Lamp::Online, Lamp::Warmup, Lamp::LowVolts, Lamp::LogToDisk})
        lamps[lamp] = LampColour::Off;
}

namespace {

template <class Key> bool isChecked(const std::map<Key, bool> &checks, Key key)
{
    const auto it = checks.find(key);
    return it != checks.end() && it->second;
}

} // namespace

void FakeView::showReadout(const ReadoutState &state)
{
    // Compared before readout is overwritten; showing the same title again adds nothing to the
    // count.
    if (state.taskbarTitle != readout.taskbarTitle)
        ++titleChanges;
    readout = state;
    digitalText = state.readingText;
    digitalEnabled = state.readingLive;
    voltsText = state.voltsText;
    voltsEnabled = state.voltsEnabled;
    warmupMessageVisible = state.warmupMessage;
    lamps[Lamp::Online] = lampColour(Lamp::Online, state.onlineLamp);
    lamps[Lamp::Warmup] = lampColour(Lamp::Warmup, state.warmupLamp);
    lamps[Lamp::LowVolts] = lampColour(Lamp::LowVolts, state.lowVoltsLamp);
}

void FakeView::showUnits(const UnitsState &state)
{
    units = state;
    for (const FuelFacts &fuel : kFuels)
        fuelChecks[fuel.fuel] = fuel.fuel == state.fuel;
    for (const DisplayMode display : {DisplayMode::AirFuelRatio, DisplayMode::Lambda})
        displayChecks[display] = display == state.display;
    fuelMenuEnabled = state.fuelMenuEnabled;
    fuelTypeLabel = state.fuelCaption;
    fuelTypeLabelVisible = state.fuelCaptionVisible;
    quantityLabel = state.quantityCaption;
    graphYLabel = state.graphAxisCaption;
    afrScaleVisible = state.afrScaleVisible;
    lambdaScaleVisible = state.lambdaScaleVisible;
    lambdaPicVisible = state.lambdaSymbolVisible;
}

void FakeView::showPort(const PortState &state)
{
    statusTexts.push_back(state.statusText);
    port = state;
    // All eight entries are rewritten, so the old mark goes; a chosen port outside 1 to 8 leaves
    // none checked.
    for (int entry = 1; entry <= 8; ++entry)
        portChecks[entry] = entry == state.chosenPort;
}

void FakeView::showLog(const LogState &state)
{
    log = state;
    lamps[Lamp::LogToDisk] = lampColour(Lamp::LogToDisk, state.fileOpen);
    logStartEnabled = !state.fileOpen;
    logStopEnabled = state.fileOpen;
}

bool FakeView::portChecked(int entry) const
{
    return isChecked(portChecks, entry);
}

bool FakeView::fuelChecked(Fuel fuel) const
{
    return isChecked(fuelChecks, fuel);
}

bool FakeView::displayChecked(DisplayMode display) const
{
    return isChecked(displayChecks, display);
}

RecordTaken FakeRecordLog::takeRecord(const SampleRecord &record)
{
    taken.push_back(record);
    RecordTaken result;
    if (record.marked)
        result.timeText = "14:05:19";
    // With no log open the call counter stays put, so failures counts only calls made while
    // logging.
    if (!isLogging)
        return result;
    // Counted from 0: failures {1} fails the second call. A failed record is not stored and uses
    // up no mark number.
    const int call = calls++;
    for (int failing : failures) {
        if (failing == call) {
            result.failed = true;
            return result;
        }
    }
    records.push_back(record.reading);
    if (record.marked)
        result.markNumber = ++marks;
    return result;
}

bool FakeLink::openPort()
{
    ++opens;
    if (open)
        return true;
    // The range test must come first: portPresent has nine elements, so port 9 would index past
    // its end.
    open = chosenPort >= 1 && chosenPort <= 8 && portPresent[chosenPort];
    return open;
}

} // namespace uego::test

// What the gauge shows for each state of the reading and the line: the number or the word in
// its place, the units, the voltage, the band, the alarm and the port's state.
#include "GaugeState.h"

#include "Readings.h"

#include <gtest/gtest.h>
#include <string>

namespace uego {
namespace {

using Face = GaugeState::Face;

using namespace test;

// Readings built by received() are passed with units, regional settings, an alarm, a port text, a
// trend strip and a time to gaugeState, and the returned GaugeState is checked field by field.
// Small helpers switch off one flag of a reading to stage a lost link or a closed port. The alarm
// keeps state between calls: it comes on only through update(), and gaugeState then shows it for
// the time it is given. Tests of a ringing alarm therefore bring it on first and ask for the state
// afterwards.
LiveReading linkLost(LiveReading live)
{
    live.linkAlive = false;
    return live;
}

// Takes the reading by value, so the caller's stays as it was. linkAlive is left as received() set
// it, which shows that a closed port alone is enough for NO SIGNAL.
LiveReading portClosed(LiveReading live)
{
    live.portOpen = false;
    return live;
}

TEST(GaugeState, FaceTextsAndBand)
{
    struct Case
    {
        const char *name;
        LiveReading live;
        Units units;
        const char *decimalSymbol;
        // What the caller passes in as the port's state. The port field below is what the gauge
        // should show of it: nothing while there is a signal, the same text when there is none.
        const char *portText;
        Face face;
        const char *reading;
        const char *unit;
        const char *volts;
        const char *port;
        MixtureBand band;
    };
    const char *open = "Com1 Port Open";
    // The raw value is ten times the petrol ratio, and other units are scaled from it. For 162
    // with Other at 9.765, 16.2 / 14.7 * 9.765 = 10.76, shown as "10,8", while the unit caption
    // keeps all the decimals of the ratio. The band does not follow the displayed number: 199 in
    // methanol reads 8.7, far below 15.5, and is still Lean because it stands for 19.9 on the
    // petrol scale. From 200 up the word FUEL CUT replaces the number, and 254 means warming up;
    // both leave the band Normal.
    const Case cases[] = {
        {"petrol", received(147), kPetrol, ".", open, Face::Reading, "14.7", "AFR petrol", "12.5 V",
         "", MixtureBand::Normal},
        {"methanol", received(147), kMethanol, ".", open, Face::Reading, "6.4", "AFR methanol",
         "12.5 V", "", MixtureBand::Normal},
        {"propane", received(147), kPropane, ".", open, Face::Reading, "15.5", "AFR propane",
         "12.5 V", "", MixtureBand::Normal},
        {"lambda", received(147), kLambda, ".", open, Face::Reading, "1.00", "\u03bb", "12.5 V", "",
         MixtureBand::Normal},
        {"E85", received(147), kE85, ".", open, Face::Reading, "9.8", "AFR E85", "12.5 V", "",
         MixtureBand::Normal},
        {"CNG",
         received(147),
         {DisplayMode::AirFuelRatio, Fuel::Cng},
         ".",
         open,
         Face::Reading,
         "17.2",
         "AFR CNG",
         "12.5 V",
         "",
         MixtureBand::Normal},
        {"other",
         received(147),
         {DisplayMode::AirFuelRatio, FuelChoice::other(12.5)},
         ".",
         open,
         Face::Reading,
         "12.5",
         "AFR 12.5:1",
         "12.5 V",
         "",
         MixtureBand::Normal},
        {"other, decimal comma",
         received(162),
         {DisplayMode::AirFuelRatio, FuelChoice::other(9.765)},
         ",",
         open,
         Face::Reading,
         "10,8",
         "AFR 9,765:1",
         "12,5 V",
         "",
         MixtureBand::Lean},
        {"other, lambda",
         received(147),
         {DisplayMode::Lambda, FuelChoice::other(12.5)},
         ".",
         open,
         Face::Reading,
         "1.00",
         "\u03bb",
         "12.5 V",
         "",
         MixtureBand::Normal},
        {"decimal comma", received(147), kPetrol, ",", open, Face::Reading, "14,7", "AFR petrol",
         "12,5 V", "", MixtureBand::Normal},
        {"lean", received(162, 15.99999), kPetrol, ".", open, Face::Reading, "16.2", "AFR petrol",
         "16.0 V", "", MixtureBand::Lean},
        {"lean in lambda", received(162), kLambda, ".", open, Face::Reading, "1.10", "\u03bb",
         "12.5 V", "", MixtureBand::Lean},
        {"rich", received(110, 9.41), kPetrol, ".", open, Face::Reading, "11.0", "AFR petrol",
         "9.4 V", "", MixtureBand::Rich},
        {"top of the range: a fuel cut", received(200), kPetrol, ".", open, Face::FuelCut,
         "FUEL CUT", "AFR petrol", "12.5 V", "", MixtureBand::Normal},
        {"above the top, lambda", received(230), kLambda, ".", open, Face::FuelCut, "FUEL CUT",
         "\u03bb", "12.5 V", "", MixtureBand::Normal},
        {"just under the top", received(199), kMethanol, ".", open, Face::Reading, "8.7",
         "AFR methanol", "12.5 V", "", MixtureBand::Lean},
        {"warming up", received(254), kPetrol, ".", open, Face::WarmingUp, "WARMING UP",
         "AFR petrol", "12.5 V", "", MixtureBand::Normal},
        {"warming up, lambda", received(254), kLambda, ".", open, Face::WarmingUp, "WARMING UP",
         "\u03bb", "12.5 V", "", MixtureBand::Normal},
        // The last reading is never shown once the line is quiet, lean or not.
        {"link lost", linkLost(received(162)), kPetrol, ".", open, Face::NoSignal, "NO SIGNAL",
         "AFR petrol", "", "Com1 Port Open", MixtureBand::Normal},
        {"link lost while warming up", linkLost(received(254)), kPetrol, ".", open, Face::NoSignal,
         "NO SIGNAL", "AFR petrol", "", "Com1 Port Open", MixtureBand::Normal},
        {"port lost", linkLost(received(147)), kPetrol, ".",
         "Com1 lost: waiting for it to come back", Face::NoSignal, "NO SIGNAL", "AFR petrol", "",
         "Com1 lost: waiting for it to come back", MixtureBand::Normal},
        {"port closed", portClosed(received(147)), kLambda, ".", "Error: could not open Com1",
         Face::NoSignal, "NO SIGNAL", "\u03bb", "", "Error: could not open Com1",
         MixtureBand::Normal},
        {"nothing received", LiveReading{}, kPetrol, ".", open, Face::NoSignal, "NO SIGNAL",
         "AFR petrol", "", "Com1 Port Open", MixtureBand::Normal},
        {"readout not live",
         [] {
             // The lambda is called on the spot to build a reading with just this one flag off.
             // The link and port flags stay as received() set them, so readoutLive by itself must
             // lead to NO SIGNAL.
             LiveReading live = received(147);
             live.readoutLive = false;
             return live;
         }(),
         kPetrol, ".", open, Face::NoSignal, "NO SIGNAL", "AFR petrol", "", "Com1 Port Open",
         MixtureBand::Normal},
    };
    // This alarm never gets an update(), so it cannot come on, and even the lean cases expect
    // state.alarm to be false. Here it supplies only the limits for the band.
    const LeanAlarm alarm; // default limits: lean past 15.5, rich past 11.5
    const TrendStrip strip;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so a decimal comma does not carry over into the next one.
        RegionalSettings regional;
        regional.decimalSymbol = c.decimalSymbol;
        const GaugeState state = gaugeState(c.live, c.units, regional, alarm, c.portText, strip, 0);
        EXPECT_EQ(state.face, c.face);
        // Only Face::Reading counts as a number; for the other faces readingText holds a word.
        EXPECT_EQ(state.showsNumber(), c.face == Face::Reading);
        EXPECT_EQ(state.readingText, c.reading);
        EXPECT_EQ(state.unitCaption, c.unit);
        EXPECT_EQ(state.voltsText, c.volts);
        EXPECT_EQ(state.portText, c.port);
        EXPECT_EQ(state.band, c.band);
        EXPECT_FALSE(state.alarm);
    }
}

TEST(GaugeState, ShowsTheAlarmAndItsFlashOnTheNumber)
{
    LeanAlarm alarm = alarmRingingFrom600();
    const TrendStrip strip;
    const RegionalSettings regional;

    // The flash depends on the time passed in: lit at 600, when the alarm came on, and dark 500 ms
    // later at 1100. The alarm itself is not updated between the two calls.
    GaugeState state = gaugeState(received(170), kPetrol, regional, alarm, "", strip, 600);
    EXPECT_TRUE(state.alarm);
    EXPECT_TRUE(state.flashLit);
    EXPECT_EQ(state.band, MixtureBand::Lean);
    state = gaugeState(received(170), kPetrol, regional, alarm, "", strip, 1100);
    EXPECT_TRUE(state.alarm);
    EXPECT_FALSE(state.flashLit);

    // Leaner still, to the top of the range, while the alarm is on: the number, not FUEL CUT.
    alarm.update(received(200), 1100);
    // The same raw 200 gives FUEL CUT in the table of faces, where no alarm is on. With the alarm
    // ringing the number stays, 200 / 10 = "20.0", so the driver sees the value that the alarm is
    // about.
    state = gaugeState(received(200), kPetrol, regional, alarm, "", strip, 1100);
    EXPECT_EQ(state.face, GaugeState::Face::Reading);
    EXPECT_EQ(state.readingText, "20.0");
    EXPECT_TRUE(state.alarm);

    // Before the alarm has looked at a lost link, the gauge already shows no alarm with its
    // word.
    state = gaugeState(linkLost(received(170)), kPetrol, regional, alarm, "", strip, 1200);
    // The alarm was last updated at 1100 with a good reading and still counts as on. gaugeState
    // has to drop the alarm and its flash from the state of the link alone.
    EXPECT_EQ(state.readingText, "NO SIGNAL");
    EXPECT_FALSE(state.alarm);
    EXPECT_FALSE(state.flashLit);
}

// The supply as the LOW VOLTS lamp judges it (its threshold and hysteresis are the readout's,
// see AlarmWiring.TheGaugeWarnsOfALowSupplyAsTheLampDoes): "LOW VOLTS" beside the voltage
// whenever the voltage shows and the lamp is lit.
TEST(GaugeState, WarnsOfALowSupplyWhileTheLampIsLit)
{
    struct Case
    {
        const char *name;
        LiveReading live;
        bool lampLit;
        const char *volts;
        const char *warning;
    };
    // 12.047 V appears twice with opposite lamps, and the warning differs: it follows the lamp's
    // flag and not the voltage. The last case has the lamp lit but no signal, so neither the
    // voltage nor its warning shows.
    const Case cases[] = {
        {"11.3 V, lamp lit", received(147, 11.294), true, "11.3 V", "LOW VOLTS"},
        {"13.8 V, lamp out", received(147, 13.804), false, "13.8 V", ""},
        {"12.05 V, lamp still lit", received(147, 12.047), true, "12.0 V", "LOW VOLTS"},
        {"12.05 V, lamp still out", received(147, 12.047), false, "12.0 V", ""},
        {"lean reading", received(170, 11.294), true, "11.3 V", "LOW VOLTS"},
        {"warming up", received(254, 11.294), true, "11.3 V", "LOW VOLTS"},
        {"fuel cut", received(200, 11.294), true, "11.3 V", "LOW VOLTS"},
        {"no signal: no voltage to warn of", linkLost(received(147, 11.294)), true, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case is const, so the lamp's flag is set on a copy.
        LiveReading live = c.live;
        live.lowSupply = c.lampLit;
        const GaugeState state =
            gaugeState(live, kPetrol, RegionalSettings{}, LeanAlarm{}, "", TrendStrip{}, 0);
        EXPECT_EQ(state.voltsText, c.volts);
        EXPECT_EQ(state.supplyWarning, c.warning);
    }
}

// A muted alarm shows as such: red, "MUTED", and no flash; unmuted, the flash comes back.
TEST(GaugeState, AMutedAlarmSaysSoAndDoesNotFlash)
{
    LeanAlarm alarm;
    AlarmSettings settings;
    settings.holdMs = 500;
    settings.enabled = true;
    alarm.setSettings(settings);
    // Muted before the alarm comes on, to show that muting does not keep it from coming on and
    // that the mute still holds when it does.
    alarm.mute();
    const TrendStrip strip;
    const RegionalSettings regional;

    // Muted before any alarm: nothing to say yet.
    GaugeState state = gaugeState(received(170), kPetrol, regional, alarm, "", strip, 0);
    // The reading is lean, but the alarm has had no update() yet, so it is off and the mute alone
    // brings no note.
    EXPECT_FALSE(state.alarm);
    EXPECT_EQ(state.alarmNote, "");

    // The alarm needs a run of lean readings longer than the hold of 500 ms. Steps of 100 ms from
    // 0 to 600 give it that; a single update would not show the hold being passed.
    for (std::int64_t t = 0; t <= 600; t += 100)
        alarm.update(received(170), t); // on at 600
    // Steps of 500 ms land on both phases of the flash. Unmuted, it would be lit at 600 and at
    // 1600, so flashLit staying false at all of these times is due to the mute and not to the
    // moment chosen.
    for (const std::int64_t t : {600, 1100, 1600, 2100}) {
        SCOPED_TRACE(t);
        state = gaugeState(received(170), kPetrol, regional, alarm, "", strip, t);
        EXPECT_TRUE(state.alarm);
        EXPECT_FALSE(state.flashLit);
        EXPECT_EQ(state.alarmNote, "MUTED");
        EXPECT_EQ(state.band, MixtureBand::Lean);
    }

    // Without a signal the word replaces the number, and the note goes with the alarm's red.
    state = gaugeState(linkLost(received(170)), kPetrol, regional, alarm, "", strip, 2200);
    EXPECT_EQ(state.alarmNote, "");

    alarm.unmute();
    // Goes back to 1600, a time that was dark in the muted loop, so unmuting is the only
    // difference. The earlier time does no harm, as the alarm is not updated again.
    state = gaugeState(received(170), kPetrol, regional, alarm, "", strip, 1600);
    EXPECT_TRUE(state.flashLit);
    EXPECT_EQ(state.alarmNote, "");
}

TEST(GaugeState, CarriesTheTrendOfTheUnitsShown)
{
    TrendStrip strip;
    strip.add(received(140), 0);
    const GaugeState state =
        gaugeState(received(140), kLambda, RegionalSettings{}, LeanAlarm{}, "", strip, 0);
    // One reading added to the strip must arrive as one point. ASSERT stops the test here if the
    // trend was not carried over.
    ASSERT_EQ(state.trend.points.size(), 1u);
    // A first tick of "0.7" fits only a lambda scale: the reading of 140 is 14.0 / 14.7 = 0.95 in
    // lambda but 14.0 in petrol units. This shows that the trend is scaled in the units passed to
    // gaugeState.
    EXPECT_EQ(state.trend.scale.ticks.front().label, "0.7");
}

} // namespace
} // namespace uego

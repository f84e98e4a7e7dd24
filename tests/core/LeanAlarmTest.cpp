// The lean alarm: when it goes on and off, what never sets it off (a fuel cut on the overrun
// among them), its beeps, the mute and the taskbar's mark.
#include "LeanAlarm.h"

#include "Readings.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace uego {
namespace {

using namespace test;

// The alarm on, the lean limit typed in `units`, the rich limit the default.
AlarmSettings alarmAt(double lean, Units units = kPetrol, std::int64_t holdMs = 500)
{
    AlarmSettings settings;
    settings.limits.leanLambda = limitAsLambda(lean, units);
    settings.holdMs = holdMs;
    settings.enabled = true;
    return settings;
}

// A reading held from time 0, looked at every `stepMs` up to and including `untilMs`.
struct Spell
{
    bool alarming = false;
    std::vector<std::int64_t> beeps; // times a beep fell due
};

Spell hold(LeanAlarm &alarm, const LiveReading &live, std::int64_t untilMs,
           std::int64_t stepMs = 100, std::int64_t fromMs = 0)
{
    Spell run;
    for (std::int64_t t = fromMs; t <= untilMs; t += stepMs) {
        if (alarm.update(live, t))
            run.beeps.push_back(t);
    }
    run.alarming = alarm.alarming();
    return run;
}

TEST(LeanAlarm, ByReadingUnitsStateAndHold)
{
    struct Case
    {
        const char *name;
        AlarmSettings settings;
        LiveReading live;
        std::int64_t heldMs;
        bool alarming;
        std::vector<std::int64_t> beeps;
    };
    auto with = [](LiveReading live, auto change) {
        change(live);
        return live;
    };
    const LiveReading lean = received(162); // 16.2 petrol
    const Case cases[] = {
        // Hold 0.5 s: lean at 0, 100, ..., 500 ms is not longer than it; at 600 it is.
        {"lean just the hold time", alarmAt(15.5), lean, 500, false, {}},
        {"lean longer than the hold", alarmAt(15.5), lean, 600, true, {600}},
        {"lean 2.6 s: a beep a second", alarmAt(15.5), lean, 2600, true, {600, 1600, 2600}},
        {"hold 2 s, lean 2 s", alarmAt(15.5, kPetrol, 2000), lean, 2000, false, {}},
        {"hold 2 s, lean 2.1 s", alarmAt(15.5, kPetrol, 2000), lean, 2100, true, {2100}},
        {"no hold: at the first look", alarmAt(15.5, kPetrol, 0), lean, 0, true, {0}},
        {"normal mixture", alarmAt(15.5), received(147), 3000, false, {}},
        {"rich mixture", alarmAt(15.5), received(105), 3000, false, {}},
        {"on the lean limit", alarmAt(15.5), received(155), 3000, false, {}},
        {"just past the lean limit", alarmAt(15.5), received(156), 600, true, {600}},
        // The same limits in the other units: 6.7 methanol is 15.39 petrol, 16.5 propane
        // 15.65, lambda 1.05 15.435.
        {"methanol, 15.4 past 6.7", alarmAt(6.7, kMethanol), received(154), 600, true, {600}},
        {"methanol, 15.3 short of 6.7", alarmAt(6.7, kMethanol), received(153), 600, false, {}},
        {"propane, 15.7 past 16.5", alarmAt(16.5, kPropane), received(157), 600, true, {600}},
        {"propane, 15.6 short of 16.5", alarmAt(16.5, kPropane), received(156), 600, false, {}},
        {"lambda, 15.5 past 1.05", alarmAt(1.05, kLambda), received(155), 600, true, {600}},
        {"lambda, 15.4 short of 1.05", alarmAt(1.05, kLambda), received(154), 600, false, {}},
        // The top of the range is a fuel cut, whatever the limit.
        {"top of the range", alarmAt(15.5), received(200), 3000, false, {}},
        {"above the top", alarmAt(15.5), received(255), 3000, false, {}},
        {"just under the top, limit 20.0", alarmAt(20.0), received(199), 600, false, {}},
        {"top of the range, lambda 1.40", alarmAt(1.40, kLambda), received(200), 3000, false, {}},
        // Never from a reading that was not received.
        {"warming up (the code reads 20.0)", alarmAt(15.5), received(254), 3000, false, {}},
        {"link lost",
         alarmAt(15.5),
         with(lean, [](LiveReading &l) { l.linkAlive = false; }),
         3000,
         false,
         {}},
        {"port closed",
         alarmAt(15.5),
         with(lean, [](LiveReading &l) { l.portOpen = false; }),
         3000,
         false,
         {}},
        {"readout not live",
         alarmAt(15.5),
         with(lean, [](LiveReading &l) { l.readoutLive = false; }),
         3000,
         false,
         {}},
        {"nothing received yet",
         alarmAt(15.5),
         with(lean,
              [](LiveReading &l) {
                  l.linkAlive = false; // the watchdog is fed by the first good frame
                  l.readoutLive = false;
              }),
         3000,
         false,
         {}},
        {"nothing received, port open", alarmAt(15.5), LiveReading{}, 3000, false, {}},
        {"alarm off",
         [] {
             AlarmSettings s = alarmAt(15.5);
             s.enabled = false;
             return s;
         }(),
         lean,
         3000,
         false,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LeanAlarm alarm;
        alarm.setSettings(c.settings);
        const Spell run = hold(alarm, c.live, c.heldMs);
        EXPECT_EQ(run.alarming, c.alarming);
        EXPECT_EQ(run.beeps, c.beeps);
    }
}

TEST(LeanAlarm, IsOffByDefaultWithTheDefaultLimits)
{
    LeanAlarm alarm;
    EXPECT_FALSE(alarm.settings().enabled);
    EXPECT_EQ(alarm.settings().holdMs, 1000);
    EXPECT_EQ(alarm.settings().fuelCutQuietMs, 2000);
    EXPECT_EQ(limitText(alarm.settings().limits.leanLambda, kPetrol, "."), "15.5");
    EXPECT_EQ(limitText(alarm.settings().limits.richLambda, kPetrol, "."), "11.5");
    EXPECT_FALSE(hold(alarm, received(170), 5000).alarming);
}

TEST(LeanAlarm, EndsWhenTheMixtureComesBackAndHoldsAgainAfter)
{
    LeanAlarm alarm;
    alarm.setSettings(alarmAt(15.5));
    ASSERT_TRUE(hold(alarm, received(170), 1000).alarming);

    EXPECT_FALSE(alarm.update(received(147), 1100));
    EXPECT_FALSE(alarm.alarming());

    // Lean again: a new spell, held again before it alarms, and it rings at once then.
    EXPECT_FALSE(hold(alarm, received(170), 1700, 100, 1200).alarming);
    const Spell again = hold(alarm, received(170), 1800, 100, 1800);
    EXPECT_TRUE(again.alarming);
    EXPECT_EQ(again.beeps, (std::vector<std::int64_t>{1800}));
}

TEST(LeanAlarm, ASingleNormalOrMissingReadingRestartsTheHold)
{
    for (const LiveReading &interruption : {received(147), received(254), LiveReading{}}) {
        LeanAlarm alarm;
        alarm.setSettings(alarmAt(15.5));
        hold(alarm, received(170), 400);
        alarm.update(interruption, 500);
        EXPECT_FALSE(hold(alarm, received(170), 1100, 100, 600).alarming);
        EXPECT_TRUE(hold(alarm, received(170), 1200, 100, 1200).alarming);
    }
}

TEST(LeanAlarm, LostLinkEndsTheAlarm)
{
    LeanAlarm alarm;
    alarm.setSettings(alarmAt(15.5));
    ASSERT_TRUE(hold(alarm, received(170), 1000).alarming);
    LiveReading lost = received(170);
    lost.linkAlive = false;
    EXPECT_FALSE(alarm.update(lost, 1100));
    EXPECT_FALSE(alarm.alarming());
}

// The beeps fall about once a second whatever the pace of the looks.
TEST(LeanAlarm, BeepsOnceASecondAtEachPace)
{
    struct Case
    {
        std::int64_t stepMs;
        std::vector<std::int64_t> beeps;
    };
    const Case cases[] = {
        {50, {550, 1550, 2550}},
        {100, {600, 1600, 2600}},
        {250, {750, 1750, 2750}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stepMs);
        LeanAlarm alarm;
        alarm.setSettings(alarmAt(15.5));
        EXPECT_EQ(hold(alarm, received(170), 3000, c.stepMs).beeps, c.beeps);
    }
}

TEST(LeanAlarm, MutedForTheRunUntilUnmuted)
{
    LeanAlarm alarm;
    alarm.setSettings(alarmAt(15.5));
    ASSERT_EQ(hold(alarm, received(170), 600).beeps, (std::vector<std::int64_t>{600}));

    alarm.mute();
    Spell run = hold(alarm, received(170), 3000, 100, 700);
    EXPECT_TRUE(run.alarming) << "muted, the alarm still shows";
    EXPECT_TRUE(run.beeps.empty());

    // A later alarm in the same run stays quiet too.
    alarm.update(received(147), 3100);
    run = hold(alarm, received(170), 5000, 100, 3200);
    EXPECT_TRUE(run.alarming);
    EXPECT_TRUE(run.beeps.empty());

    // Unmuted during an alarm: a beep at the next look, then once a second.
    alarm.unmute();
    run = hold(alarm, received(170), 7100, 100, 5100);
    EXPECT_EQ(run.beeps, (std::vector<std::int64_t>{5100, 6100, 7100}));
    EXPECT_FALSE(alarm.muted());
}

TEST(LeanAlarm, NewSettingsStartTheHoldAgain)
{
    LeanAlarm alarm;
    alarm.setSettings(alarmAt(15.5));
    ASSERT_TRUE(hold(alarm, received(160), 1000).alarming);

    // The limit raised past the reading: off at once.
    alarm.setSettings(alarmAt(16.5));
    EXPECT_FALSE(alarm.alarming());
    EXPECT_FALSE(hold(alarm, received(160), 3000, 100, 1100).alarming);

    // Lowered again: held again before it alarms.
    alarm.setSettings(alarmAt(15.5));
    EXPECT_FALSE(hold(alarm, received(160), 3600, 100, 3100).alarming);
    EXPECT_TRUE(hold(alarm, received(160), 3700, 100, 3700).alarming);
}

TEST(LeanAlarm, FlashesLitForHalfOfEachSecond)
{
    LeanAlarm alarm;
    alarm.setSettings(alarmAt(15.5));
    EXPECT_FALSE(alarm.flashLit(0)) << "not alarming";
    hold(alarm, received(170), 600); // on at 600
    const std::vector<std::pair<std::int64_t, bool>> phases = {
        {600, true}, {1099, true}, {1100, false}, {1599, false}, {1600, true}, {2100, false},
    };
    for (const auto &[t, lit] : phases) {
        SCOPED_TRACE(t);
        EXPECT_EQ(alarm.flashLit(t), lit);
    }

    // Muted, it stays on without flashing; unmuted, the flash keeps its phase.
    alarm.mute();
    EXPECT_TRUE(alarm.alarming());
    EXPECT_TRUE(alarm.silenced());
    for (const std::int64_t t : {600, 1099, 1600, 2600})
        EXPECT_FALSE(alarm.flashLit(t)) << t;
    alarm.unmute();
    EXPECT_FALSE(alarm.silenced());
    EXPECT_TRUE(alarm.flashLit(2600));
    EXPECT_FALSE(alarm.flashLit(3100));
}

TEST(LeanAlarm, SilencedOnlyWhileOnAndMuted)
{
    LeanAlarm alarm;
    alarm.setSettings(alarmAt(15.5));
    alarm.mute();
    EXPECT_FALSE(alarm.silenced()) << "muted, but nothing to silence";
    hold(alarm, received(170), 600);
    EXPECT_TRUE(alarm.silenced());
    alarm.update(received(147), 700);
    EXPECT_FALSE(alarm.silenced()) << "the alarm ended";
    EXPECT_TRUE(alarm.muted()) << "the mute lasts for the run";
}

// The rule on short stretches of driving, looked at every 100 ms: each stretch a mixture held
// for a time (-1: no signal), at the defaults (lean past 15.5, hold 1 s, quiet 2 s after a
// fuel cut). Expected: when each alarm began and when it ended (-1: still on at the end).
TEST(LeanAlarm, TellsALiftOffFromALeanSpell)
{
    struct Stretch
    {
        int mixture;
        std::int64_t ms;
    };
    using Alarm = std::pair<std::int64_t, std::int64_t>; // began, ended
    struct Case
    {
        const char *name;
        std::vector<Stretch> drive;
        std::vector<Alarm> alarms;
    };
    const Case cases[] = {
        {"a lift-off to the top of the range and back",
         {{147, 2000}, {172, 200}, {200, 4000}, {181, 200}, {163, 200}, {147, 2000}},
         {}},
        {"a fuel cut flickering at its edge",
         {{147, 1000}, {200, 1500}, {185, 1500}, {200, 1000}, {168, 1500}, {147, 1000}},
         {}},
        {"the fuel back after a cut, still lean: rings when the quiet time is out",
         {{147, 1000}, {200, 2000}, {165, 3000}},
         {{4900, -1}}},
        {"overrun at 17 without a cut, under a second",
         {{147, 2000}, {170, 1000}, {147, 1000}},
         {}},
        {"overrun at 17 without a cut, held",
         {{147, 1000}, {170, 3000}, {147, 500}},
         {{2100, 4000}}},
        {"a lean spell under load after a rich phase",
         {{120, 2000}, {162, 2500}, {125, 1000}},
         {{3100, 4500}}},
        {"a tip-in's lean spike", {{147, 1000}, {120, 300}, {165, 600}, {130, 1000}}, {}},
        {"a lean spell going to the top of the range rings on through it",
         {{147, 1000}, {165, 1500}, {200, 2000}, {165, 500}, {147, 1000}},
         {{2100, 5000}}},
        {"warm-up, its code above the top of the range, then lean",
         {{254, 3000}, {170, 1500}},
         {{4100, -1}}},
        {"silence in a lean spell: the hold starts again",
         {{170, 800}, {-1, 500}, {170, 1500}},
         {{2400, -1}}},
        {"silence during an alarm ends it", {{170, 1500}, {-1, 500}, {170, 500}}, {{1100, 1500}}},
    };
    AlarmSettings on;
    on.enabled = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LeanAlarm alarm;
        alarm.setSettings(on);
        std::vector<Alarm> alarms;
        std::int64_t t = 0;
        for (const Stretch &stretch : c.drive) {
            const LiveReading live =
                stretch.mixture < 0 ? LiveReading{} : received(stretch.mixture);
            for (const std::int64_t end = t + stretch.ms; t < end; t += 100) {
                const bool was = alarm.alarming();
                alarm.update(live, t);
                if (!was && alarm.alarming())
                    alarms.push_back({t, -1});
                if (was && !alarm.alarming())
                    alarms.back().second = t;
            }
        }
        EXPECT_EQ(alarms, c.alarms);
    }
}

// A fuel cut is told as such to the gauge whether the alarm is enabled or not; once the alarm
// is on, the top of the range is no fuel cut but a leaner reading still.
TEST(LeanAlarm, TellsAFuelCut)
{
    LeanAlarm alarm;
    EXPECT_TRUE(alarm.isFuelCut(received(200)));
    EXPECT_TRUE(alarm.isFuelCut(received(255)));
    EXPECT_FALSE(alarm.isFuelCut(received(199)));
    EXPECT_FALSE(alarm.isFuelCut(received(254))) << "the warm-up code";
    LiveReading lost = received(200);
    lost.linkAlive = false;
    EXPECT_FALSE(alarm.isFuelCut(lost));

    alarm.setSettings(alarmAt(15.5));
    ASSERT_TRUE(hold(alarm, received(170), 1000).alarming);
    EXPECT_FALSE(alarm.isFuelCut(received(200)));
}

TEST(LeanAlarm, TitleMark)
{
    EXPECT_EQ(alarmedTitle(" AFR = 16.2"), "! AFR = 16.2");
    EXPECT_EQ(alarmedTitle(" LAMBDA = 1.10"), "! LAMBDA = 1.10");
    EXPECT_EQ(alarmedTitle("UEGO monitor"), "! UEGO monitor") << "a title without the blank";
    EXPECT_EQ(alarmedTitle("! AFR = 16.2"), "! AFR = 16.2") << "marked once";
    // The bell muted: said after the reading.
    EXPECT_EQ(alarmedTitle(" AFR = 16.2", true), "! AFR = 16.2 MUTED");
    EXPECT_EQ(alarmedTitle(" LAMBDA = 1.10", true), "! LAMBDA = 1.10 MUTED");
    EXPECT_EQ(alarmedTitle("! AFR = 16.2 MUTED", true), "! AFR = 16.2 MUTED") << "marked once";
}

} // namespace
} // namespace uego

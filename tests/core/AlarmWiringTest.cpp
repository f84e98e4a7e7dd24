// The lean alarm and the gauge as the monitor drives them: each sample tick looks at the
// reading as received, rings the bell when a beep is due, marks the taskbar title, and hands
// the gauge its state while it is shown.
#include "Fakes.h"
#include "Monitor.h"

#include <gtest/gtest.h>
#include <vector>

namespace uego::test {
namespace {

// The monitor with COM1 open, a good frame each 50 ms sample tick at the fast rate, and the
// watchdog ticking every 250 ms, as the window's timers do.
struct AlarmRig : MonitorRig<>
{
    explicit AlarmRig(bool alarmOn = true)
    {
        monitor.start();
        openPort();
        AlarmSettings settings; // lean past 15.5 for longer than 0.5 s
        settings.holdMs = 500;
        settings.enabled = alarmOn;
        monitor.onAlarmSettingsChosen(settings);
        run(147, 1000); // on target for a second
    }

    // `ms` of frames carrying `mixture` (and the volts byte `volts`, 200: 12.5 V), one a tick;
    // the times of the beeps rung meanwhile, from the start of the run.
    std::vector<std::int64_t> run(std::uint8_t mixture, std::int64_t ms, bool frames = true)
    {
        std::vector<std::int64_t> beepsAt;
        const std::int64_t start = nowMs;
        for (std::int64_t t = 50; t <= ms; t += 50) {
            nowMs += 50;
            if (frames)
                receive(mixture, volts);
            if (++ticks % 5 == 0)
                monitor.onWatchdogTick();
            const int before = view.beeps;
            sampleTick();
            if (view.beeps > before)
                beepsAt.push_back(nowMs - start);
        }
        return beepsAt;
    }

    int ticks = 0;
    std::uint8_t volts = 200;
};

TEST(AlarmWiring, LeanPastTheHoldTimeBeepsThenOnceASecond)
{
    AlarmRig rig;
    // 17.0 from now: lean for 0.5 s is not yet an alarm; the next look rings, then each second.
    // The first lean frame comes at 50 ms.
    EXPECT_EQ(rig.run(170, 3000), (std::vector<std::int64_t>{600, 1600, 2600}));
    EXPECT_TRUE(rig.view.alarm.alarming);

    // Back on target: it ends by itself, and rings no more.
    EXPECT_TRUE(rig.run(147, 2000).empty());
    EXPECT_FALSE(rig.view.alarm.alarming);
    // A new lean spell waits out the hold time again.
    EXPECT_EQ(rig.run(170, 1000), (std::vector<std::int64_t>{600}));
}

TEST(AlarmWiring, NothingRingsWithoutAReceivedLeanReading)
{
    const struct
    {
        const char *what;
        bool alarmOn;
        std::uint8_t mixture;
        bool frames;
        bool muted;
    } cases[] = {
        {"alarm off, as at start", false, 170, true, false},
        {"on target", true, 155, true, false}, // exactly at the limit is not past it
        {"warming up", true, kWarmupCode, true, false},
        {"no signal: the adapter is gone", true, 170, false, false},
        {"muted", true, 170, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AlarmRig rig(c.alarmOn);
        if (!c.frames) {
            rig.run(170, 300); // lean, but gone before the hold time is out
            rig.monitor.onPortLost();
        }
        rig.monitor.onAlarmMuted(c.muted);
        EXPECT_TRUE(rig.run(c.mixture, 5000, c.frames).empty());
        EXPECT_EQ(rig.view.alarm.alarming, c.muted);
        EXPECT_EQ(rig.view.alarm.muted, c.muted);
    }
}

// A lift-off with a fuel cut: the top of the range rings nothing, and the gauge says why.
TEST(AlarmWiring, AFuelCutRingsNothingAndTheGaugeSaysSo)
{
    AlarmRig rig;
    rig.monitor.onGaugeShown(true, rig.nowMs);
    EXPECT_TRUE(rig.run(200, 5000).empty());
    EXPECT_FALSE(rig.view.alarm.alarming);
    EXPECT_EQ(rig.view.gauge.readingText, "FUEL CUT");
    EXPECT_FALSE(rig.view.gauge.alarm);
    // The fuel back, lean for a while as it comes: quiet for 2 s after the cut.
    EXPECT_TRUE(rig.run(170, 1500).empty());
    EXPECT_EQ(rig.view.gauge.readingText, "17.0");
    EXPECT_EQ(rig.run(170, 1000), (std::vector<std::int64_t>{500}));
}

TEST(AlarmWiring, UnmutingRingsAtOnceWhileTheAlarmLasts)
{
    AlarmRig rig;
    rig.monitor.onAlarmMuted(true);
    EXPECT_TRUE(rig.run(170, 2000).empty());
    rig.monitor.onAlarmMuted(false);
    EXPECT_EQ(rig.run(170, 1500), (std::vector<std::int64_t>{50, 1050}));
}

TEST(AlarmWiring, TheTaskbarTitleCarriesTheMarkWhileAlarming)
{
    AlarmRig rig;
    rig.view.active = false; // another program in front: the title carries the reading
    rig.run(170, 400);
    EXPECT_EQ(rig.view.title(), " AFR = 17.0");
    rig.run(170, 500);
    EXPECT_EQ(rig.view.title(), "! AFR = 17.0");
    rig.run(147, 500);
    EXPECT_EQ(rig.view.title(), " AFR = 14.7");

    // In front, the title is the idle one and stays unmarked: the window shows the alarm.
    rig.view.active = true;
    rig.run(170, 1500);
    EXPECT_TRUE(rig.view.alarm.alarming);
    EXPECT_EQ(rig.view.title(), "Brolin UEGO");
}

TEST(AlarmWiring, TheGaugeIsFedOnlyWhileShown)
{
    AlarmRig rig;
    EXPECT_EQ(rig.view.gaugeShows, 0);

    rig.monitor.onGaugeShown(true, rig.nowMs);
    EXPECT_EQ(rig.view.gaugeShows, 1); // at once
    EXPECT_EQ(rig.view.gauge.readingText, "14.7");
    rig.run(170, 1000);
    EXPECT_EQ(rig.view.gaugeShows, 21);
    EXPECT_EQ(rig.view.gauge.readingText, "17.0");
    EXPECT_EQ(rig.view.gauge.band, MixtureBand::Lean);
    EXPECT_TRUE(rig.view.gauge.alarm);
    // The strip holds the samples from before the gauge was shown too.
    EXPECT_GE(rig.view.gauge.trend.points.size(), 40u);

    // The frames stop: NO SIGNAL within the watchdog's five ticks, with the port's state.
    rig.run(170, 1500, false);
    EXPECT_EQ(rig.view.gauge.readingText, "NO SIGNAL");
    EXPECT_EQ(rig.view.gauge.portText, "Com1 Port Open");
    EXPECT_FALSE(rig.view.gauge.alarm);

    rig.monitor.onGaugeShown(false, rig.nowMs);
    const int shows = rig.view.gaugeShows;
    rig.run(147, 1000);
    EXPECT_EQ(rig.view.gaugeShows, shows);
}

// The gauge's LOW VOLTS follows the main window's LOW VOLTS lamp, threshold and hysteresis
// alike: lit below 12.0 V, out above 12.1 V, unchanged in between (0.0627 V a count).
TEST(AlarmWiring, TheGaugeWarnsOfALowSupplyAsTheLampDoes)
{
    AlarmRig rig(false);
    rig.monitor.onGaugeShown(true, rig.nowMs);
    const struct
    {
        std::uint8_t volts;
        const char *text;
        bool low;
    } steps[] = {
        {220, "13.8 V", false}, {180, "11.3 V", true},  {192, "12.0 V", true},
        {193, "12.1 V", false}, {192, "12.0 V", false}, {191, "12.0 V", true},
        {220, "13.8 V", false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.text);
        rig.volts = step.volts;
        rig.run(147, 200);
        EXPECT_EQ(rig.view.gauge.voltsText, step.text);
        EXPECT_EQ(rig.view.gauge.supplyWarning, step.low ? "LOW VOLTS" : "");
        EXPECT_EQ(rig.view.lampOf(Lamp::LowVolts), step.low ? LampColour::Red : LampColour::Off);
    }

    // The frames stop: the lamp goes out with the signal, and the gauge warns of nothing.
    rig.volts = 180;
    rig.run(147, 200);
    rig.run(147, 1500, false);
    EXPECT_EQ(rig.view.gauge.readingText, "NO SIGNAL");
    EXPECT_EQ(rig.view.gauge.supplyWarning, "");
    EXPECT_EQ(rig.view.lampOf(Lamp::LowVolts), LampColour::Off);
}

// Muted during an alarm: no bell and no flash; the gauge says MUTED, the main window's status
// bar does too (AlarmState::silenced), the reading stays red in both, and the taskbar text
// says it after the reading. Unmuted, the bell and the flash come back.
TEST(AlarmWiring, AMutedAlarmShowsAsMutedInEveryView)
{
    AlarmRig rig;
    rig.view.active = false; // the taskbar carries the reading
    rig.monitor.onGaugeShown(true, rig.nowMs);
    rig.run(170, 1000);
    ASSERT_TRUE(rig.view.alarm.alarming);
    EXPECT_EQ(rig.view.title(), "! AFR = 17.0");

    // Each sample tick for `ms`: how many of them the gauge showed the flash lit.
    const auto litTicks = [&rig](std::int64_t ms) {
        int lit = 0;
        for (std::int64_t t = 0; t < ms; t += 50) {
            rig.run(170, 50);
            lit += rig.view.gauge.flashLit ? 1 : 0;
        }
        return lit;
    };
    rig.monitor.onAlarmMuted(true);
    const int beeps = rig.view.beeps;
    EXPECT_EQ(litTicks(2000), 0);
    EXPECT_EQ(rig.view.beeps, beeps);
    EXPECT_TRUE(rig.view.gauge.alarm);
    EXPECT_EQ(rig.view.gauge.alarmNote, "MUTED");
    EXPECT_TRUE(rig.view.alarm.alarming);
    EXPECT_TRUE(rig.view.alarm.silenced);
    EXPECT_EQ(rig.view.title(), "! AFR = 17.0 MUTED");

    rig.monitor.onAlarmMuted(false);
    EXPECT_EQ(litTicks(2000), 20); // lit for half of each second
    EXPECT_GT(rig.view.beeps, beeps);
    EXPECT_EQ(rig.view.gauge.alarmNote, "");
    EXPECT_FALSE(rig.view.alarm.silenced);
    EXPECT_EQ(rig.view.title(), "! AFR = 17.0");

    // Muted with no alarm on: nothing to say, in any view.
    rig.monitor.onAlarmMuted(true);
    rig.run(147, 500);
    EXPECT_FALSE(rig.view.alarm.silenced);
    EXPECT_EQ(rig.view.gauge.alarmNote, "");
    EXPECT_EQ(rig.view.title(), " AFR = 14.7");
}

} // namespace
} // namespace uego::test

// Opening the port at activation and moving it with the "Select Port" entries.
#include "PortConnection.h"

#include "Fakes.h"
#include "Monitor.h"

#include <gtest/gtest.h>
#include <vector>

namespace uego::test {
namespace {

class PortSelection : public testing::Test
{
protected:
    // The port is in use: the sample tick leaves a live readout alone rather than resetting it
    // as for a closed port. (A good frame is received, then a sample tick runs.)
    bool portInUse()
    {
        const std::vector<std::uint8_t> frame = controllerFrame(147, 200);
        m_monitor.onBytesArrived(frame, m_nowMs += 100);
        m_monitor.onSampleTick(m_nowMs);
        return m_view.lampOf(Lamp::Online) == LampColour::Green;
    }

    // The entries that carry a check mark, by port number.
    std::vector<int> checkedPorts() const
    {
        std::vector<int> ports;
        for (int port = 1; port <= 8; ++port) {
            if (m_view.portChecked(port))
                ports.push_back(port);
        }
        return ports;
    }

    FakeView m_view;
    FakeLink m_link;
    RecordingCanvas m_canvas;
    FakeRecordLog m_log;
    RegionalSettings m_regional;
    Monitor m_monitor{m_view, m_view, m_link, m_canvas, m_log, m_regional};
    std::int64_t m_nowMs = 1000;
};

TEST_F(PortSelection, StartWithComOnePresent)
{
    m_link.portPresent[1] = true;

    m_monitor.onActivated();

    EXPECT_EQ(m_view.statusTexts, std::vector<std::string>{"Com1 Port Open"});
    EXPECT_TRUE(portInUse());
    EXPECT_TRUE(m_link.open);
    EXPECT_EQ(m_view.beeps, 0);
}

TEST_F(PortSelection, StartWithComOneMissingRetriesAtEveryActivation)
{
    m_monitor.onActivated();
    EXPECT_EQ(m_view.lastStatus(), "Error: could not open Com1");
    EXPECT_EQ(m_view.beeps, 1);
    EXPECT_FALSE(portInUse());

    m_monitor.onActivated();
    EXPECT_EQ(m_view.statusTexts, (std::vector<std::string>{"Error: could not open Com1",
                                                            "Error: could not open Com1"}));
    EXPECT_EQ(m_view.beeps, 2);
    EXPECT_EQ(m_link.opens, 2);
    EXPECT_FALSE(portInUse());
}

TEST_F(PortSelection, ChoosingAPresentPort)
{
    m_link.portPresent[1] = m_link.portPresent[3] = true;
    m_monitor.onActivated();

    m_monitor.onPortChosen(3);

    EXPECT_EQ(m_view.statusTexts, (std::vector<std::string>{"Com1 Port Open", "Com3 Port Open"}));
    EXPECT_EQ(checkedPorts(), std::vector<int>{3});
    EXPECT_EQ(m_link.comPort(), 3);
    EXPECT_EQ(m_link.closes, 1);
    EXPECT_TRUE(portInUse());

    // A later activation finds the port open and leaves it so.
    m_monitor.onActivated();
    EXPECT_EQ(m_view.lastStatus(), "Com3 Port Open");
    EXPECT_EQ(m_link.closes, 1);
    EXPECT_TRUE(m_link.open);
    EXPECT_EQ(m_view.beeps, 0);
}

TEST_F(PortSelection, ChoosingAMissingPortClosesTheOpenOne)
{
    m_link.portPresent[1] = true;
    m_monitor.onActivated();

    m_monitor.onPortChosen(5);

    EXPECT_EQ(m_link.closes, 1);
    EXPECT_FALSE(m_link.open);
    EXPECT_EQ(m_view.statusTexts,
              (std::vector<std::string>{"Com1 Port Open", "Error: could not open Com5"}));
    EXPECT_EQ(m_view.beeps, 1);
    EXPECT_EQ(checkedPorts(), std::vector<int>{5});
    EXPECT_FALSE(portInUse());

    m_monitor.onActivated();
    EXPECT_EQ(m_view.lastStatus(), "Error: could not open Com5");
    EXPECT_EQ(m_view.beeps, 2);
    EXPECT_FALSE(portInUse());
}

TEST_F(PortSelection, ChoosingTheOpenPortReopensIt)
{
    m_link.portPresent[1] = true;
    m_monitor.onActivated();

    m_monitor.onPortChosen(1);

    EXPECT_EQ(m_link.closes, 1);
    EXPECT_EQ(m_link.opens, 2);
    EXPECT_EQ(m_view.lastStatus(), "Com1 Port Open");
    EXPECT_EQ(checkedPorts(), std::vector<int>{1});
}

TEST_F(PortSelection, EveryEntryHasItsOwnTexts)
{
    m_link.portPresent[8] = true;
    for (int port = 1; port <= 8; ++port) {
        m_monitor.onPortChosen(port);
        EXPECT_EQ(checkedPorts(), std::vector<int>{port});
        EXPECT_EQ(m_view.lastStatus(),
                  port == 8 ? std::string("Com8 Port Open") : portFailText(port));
    }
    EXPECT_EQ(portOpenText(8), "Com8 Port Open");
    EXPECT_EQ(portFailText(2), "Error: could not open Com2");
    EXPECT_EQ(m_view.beeps, 7);
}

// A failed open says why, after the port's failure text, at a menu choice and at activation
// alike; the beep and the check mark are as for any failure.
TEST_F(PortSelection, FailureTextEndsWithTheReasonTheLinkGives)
{
    const struct
    {
        PortFailure reason;
        const char *text;
    } cases[] = {
        {PortFailure::Unknown, "Error: could not open Com2"},
        {PortFailure::NoSuchPort, "Error: could not open Com2 — no such port"},
        {PortFailure::PermissionDenied, "Error: could not open Com2 — permission denied: add "
                                        "your user to the dialout group and log in again"},
        {PortFailure::InUse, "Error: could not open Com2 — in use by another program"},
    };
    int beeps = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        m_link.failure = c.reason;
        m_monitor.onPortChosen(2);
        EXPECT_EQ(m_view.lastStatus(), c.text);
        EXPECT_EQ(m_view.beeps, ++beeps);
        EXPECT_EQ(checkedPorts(), std::vector<int>{2});
        EXPECT_FALSE(portInUse());

        m_monitor.onActivated();
        EXPECT_EQ(m_view.lastStatus(), c.text);
        EXPECT_EQ(m_view.beeps, ++beeps);
    }
}

// A lost port and the quiet tries to open it again. Each case runs a few steps and then
// looks at what the user saw and whether the monitor is still waiting.
struct RetryCase
{
    const char *name;
    std::vector<const char *> steps;
    std::vector<std::string> statusTexts; // after the first "Com1 Port Open" or its failure
    int beeps;
    bool waiting;
    bool portOpen;
    int opens; // open attempts after the first one
};

class LostPortRetries : public PortSelection, public testing::WithParamInterface<RetryCase>
{
protected:
    // "open": COM1 opened at activation; "fail": COM1 missing at activation; "lost": its
    // device goes away; "gone"/"back": COM1 missing/present again; "tick": one 250 ms
    // watchdog tick;
    // "second": four ticks; "select3"/"select5": the user chooses COM3 (present)/COM5 (missing);
    // "activate": the window is activated again.
    void perform(const char *step)
    {
        const std::string s = step;
        if (s == "open" || s == "fail") {
            m_link.portPresent[1] = s == "open";
            m_monitor.onActivated();
            m_view.statusTexts.clear();
            m_view.beeps = 0;
            m_link.opens = 0;
        } else if (s == "lost") {
            m_link.open = false;
            m_monitor.onPortLost();
        } else if (s == "gone" || s == "back") {
            m_link.portPresent[1] = s == "back";
        } else if (s == "tick") {
            m_monitor.onWatchdogTick();
        } else if (s == "second") {
            for (int i = 0; i < 4; ++i)
                m_monitor.onWatchdogTick();
        } else if (s == "select3") {
            m_link.portPresent[3] = true;
            m_monitor.onPortChosen(3);
        } else if (s == "select5") {
            m_monitor.onPortChosen(5);
        } else if (s == "activate") {
            m_monitor.onActivated();
        } else {
            FAIL() << "unknown step " << s;
        }
    }
};

TEST_P(LostPortRetries, Steps)
{
    const RetryCase &c = GetParam();
    for (const char *step : c.steps)
        perform(step);
    EXPECT_EQ(m_view.statusTexts, c.statusTexts);
    EXPECT_EQ(m_view.beeps, c.beeps);
    EXPECT_EQ(m_link.opens, c.opens);
    EXPECT_EQ(portInUse(), c.portOpen);
    // Waiting for the port: the next second tries it once more.
    perform("second");
    EXPECT_EQ(m_link.opens, c.opens + (c.waiting ? 1 : 0));
}

const char *const kLost = "Com1 lost: waiting for it to come back";

INSTANTIATE_TEST_SUITE_P(
    Table, LostPortRetries,
    testing::Values(
        // Lost while open: tried about once a second (every fourth tick), quietly, for as
        // long as it stays away. The readout sees an open, silent port meanwhile.
        RetryCase{"LostWhileOpenRetries",
                  {"open", "lost", "gone", "tick", "tick", "tick", "second", "second"},
                  {kLost},
                  0,
                  true,
                  true,
                  2},
        RetryCase{"NoTryBeforeASecond",
                  {"open", "lost", "gone", "tick", "tick", "tick"},
                  {kLost},
                  0,
                  true,
                  true,
                  0},
        // The port comes back: one "Port Open" text, no beep, and no more tries.
        RetryCase{"ComesBack",
                  {"open", "lost", "gone", "second", "back", "second", "second", "second"},
                  {kLost, "Com1 Port Open"},
                  0,
                  false,
                  true,
                  2},
        // A port that failed when the user chose it is never retried.
        RetryCase{"FailedAtTheUsersChoiceNoRetries",
                  {"fail", "back", "second", "second", "second"},
                  {},
                  0,
                  false,
                  false,
                  0},
        // Nor once its device is reported gone: only a port that was open is awaited.
        RetryCase{"FailedAtTheUsersChoiceNotRetriedWhenReportedLost",
                  {"fail", "lost", "back", "second", "second"},
                  {},
                  0,
                  false,
                  false,
                  0},
        RetryCase{"FailedAtTheMenuNotRetriedWhenReportedLost",
                  {"open", "select5", "lost", "second", "second"},
                  {"Error: could not open Com5"},
                  1,
                  false,
                  false,
                  1},
        RetryCase{"FailedAtTheMenuWhileWaitingNoRetries",
                  {"open", "lost", "gone", "select5", "back", "second", "second"},
                  {kLost, "Error: could not open Com5"},
                  1,
                  false,
                  false,
                  1},
        // The user chooses a port while waiting: the wait ends with the menu's own texts.
        RetryCase{"ChoosingAPortEndsTheWait",
                  {"open", "lost", "gone", "select3", "back", "second", "second"},
                  {kLost, "Com3 Port Open"},
                  0,
                  false,
                  true,
                  1},
        // Activating the window while waiting is one more quiet try, not a failure report.
        RetryCase{"ActivationWhileWaitingIsAQuietTry",
                  {"open", "lost", "gone", "activate", "back", "activate", "second"},
                  {kLost, "Com1 Port Open"},
                  0,
                  false,
                  true,
                  2},
        // A loss reported again while already waiting changes nothing.
        RetryCase{
            "LostTwice", {"open", "lost", "lost", "gone", "second"}, {kLost}, 0, true, true, 1}),
    [](const testing::TestParamInfo<RetryCase> &tested) { return std::string(tested.param.name); });

// The lost device takes the link with it at once: the next watchdog tick greys the readout,
// and no sample is taken meanwhile, without waiting out the five ticks of a silent line.
TEST_F(PortSelection, LostPortEndsTheLinkAtOnce)
{
    m_link.portPresent[1] = true;
    m_monitor.onActivated();
    m_monitor.onLogStart();
    m_monitor.onLogFileChosen("run1.txt");
    m_monitor.onBytesArrived(controllerFrame(147, 200), 1000);
    m_monitor.onSampleTick(m_nowMs);
    ASSERT_EQ(m_log.records, std::vector<std::string>{"14.7"});

    m_link.open = false;
    m_monitor.onPortLost();

    m_monitor.onSampleTick(m_nowMs);
    EXPECT_EQ(m_log.records.size(), 1u) << "no sample until the line is back";
    EXPECT_EQ(m_view.lampOf(Lamp::Online), LampColour::Green)
        << "the port stays in use: the readout goes on as for a silent line";
    m_monitor.onWatchdogTick();
    EXPECT_EQ(m_view.lampOf(Lamp::Online), LampColour::Off) << "the next tick greys it";
    EXPECT_FALSE(m_view.digitalEnabled);
}

TEST_F(PortSelection, LostTextOfEachPort)
{
    EXPECT_EQ(portLostText(1), "Com1 lost: waiting for it to come back");
    EXPECT_EQ(portLostText(8), "Com8 lost: waiting for it to come back");
}

} // namespace
} // namespace uego::test

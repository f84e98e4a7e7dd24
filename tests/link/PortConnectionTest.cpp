// Opening the port at activation and moving it with the "Select Port" entries.
#include "link/PortConnection.h"

#include "Fakes.h"

#include <gtest/gtest.h>
#include <vector>

namespace uego::test {
namespace {

// GoogleTest builds a new fixture for each test, so the state, the recorded status texts and the
// counters cover one test's calls alone and can be compared with exact totals.
class PortConnection : public testing::Test
{
protected:
    // The entries that carry a check mark, by port number.
    std::vector<int> CheckedPorts() const
    {
        std::vector<int> ports;
        // Every entry is asked, so a mark left on the previous port shows up: after moving from
        // Com1 to Com3, a stale mark would give {1, 3} instead of {3}.
        for (int port = 1; port <= kPortCount; ++port) {
            if (view.Checked(PortMenuItem(port)))
                ports.push_back(port);
        }
        return ports;
    }

    MonitorState state;
    FakeView view;
    ScriptedLink link;
};

TEST_F(PortConnection, StartWithComOnePresent)
{
    // The index is the port number itself, 1 for Com1.
    link.portPresent[1] = true;

    OpenComms(state, link, view);

    EXPECT_EQ(view.statusTexts, std::vector<std::string>{"Com1 Port Open"});
    EXPECT_TRUE(state.PortOpen);
    EXPECT_TRUE(link.open);
    EXPECT_EQ(view.beeps, 0);
}

TEST_F(PortConnection, StartWithComOneMissingRetriesAtEveryActivation)
{
    OpenComms(state, link, view);
    EXPECT_EQ(view.LastStatus(), "Error: could not open Com1");
    EXPECT_EQ(view.beeps, 1);
    EXPECT_FALSE(state.PortOpen);

    OpenComms(state, link, view);
    EXPECT_EQ(view.statusTexts, (std::vector<std::string>{"Error: could not open Com1",
                                                          "Error: could not open Com1"}));
    EXPECT_EQ(view.beeps, 2);
    // Attempts are counted, not successes: both opens failed.
    EXPECT_EQ(link.opens, 2);
    EXPECT_FALSE(state.PortOpen);
}

TEST_F(PortConnection, ChoosingAPresentPort)
{
    link.portPresent[1] = link.portPresent[3] = true;
    OpenComms(state, link, view);

    SelectPort(3, state, link, view);

    // Comparing the whole list pins the order too: the change is announced before the new port's
    // result.
    EXPECT_EQ(view.statusTexts,
              (std::vector<std::string>{"Com1 Port Open", "Change Com Port", "Com3 Port Open"}));
    EXPECT_EQ(CheckedPorts(), std::vector<int>{3});
    EXPECT_EQ(link.ComPort(), 3);
    EXPECT_EQ(link.closes, 1);
    EXPECT_TRUE(state.PortOpen);

    // A later activation finds the port open and leaves it so.
    OpenComms(state, link, view);
    EXPECT_EQ(view.LastStatus(), "Com3 Port Open");
    EXPECT_EQ(link.closes, 1);
    EXPECT_TRUE(link.open);
    EXPECT_EQ(view.beeps, 0);
}

TEST_F(PortConnection, ChoosingAMissingPortClosesTheOpenOne)
{
    link.portPresent[1] = true;
    OpenComms(state, link, view);

    SelectPort(5, state, link, view);

    // The open port is given up before the new one is tried, so a failed choice leaves nothing
    // open.
    EXPECT_EQ(link.closes, 1);
    EXPECT_FALSE(link.open);
    EXPECT_EQ(view.statusTexts, (std::vector<std::string>{"Com1 Port Open", "Change Com Port",
                                                          "Error: could not open Com5"}));
    EXPECT_EQ(view.beeps, 1);
    EXPECT_EQ(CheckedPorts(), std::vector<int>{5});
    EXPECT_FALSE(state.PortOpen);

    // The failed choice sticks: the retry goes to Com5 and does not fall back to Com1, though that
    // port is present.
    OpenComms(state, link, view);
    EXPECT_EQ(view.LastStatus(), "Error: could not open Com5");
    EXPECT_EQ(view.beeps, 2);
    EXPECT_FALSE(state.PortOpen);
}

TEST_F(PortConnection, ChoosingTheOpenPortReopensIt)
{
    link.portPresent[1] = true;
    OpenComms(state, link, view);

    SelectPort(1, state, link, view);

    // Choosing the current port still closes it and opens it again, hence one close and two opens.
    EXPECT_EQ(link.closes, 1);
    EXPECT_EQ(link.opens, 2);
    EXPECT_EQ(view.LastStatus(), "Com1 Port Open");
    EXPECT_EQ(CheckedPorts(), std::vector<int>{1});
}

TEST_F(PortConnection, EveryEntryHasItsOwnTexts)
{
    link.portPresent[8] = true;
    for (int port = 1; port <= kPortCount; ++port) {
        SelectPort(port, state, link, view);
        EXPECT_EQ(CheckedPorts(), std::vector<int>{port});
        EXPECT_EQ(view.LastStatus(), port == 8 ? PortOpenText(8) : PortFailText(port));
    }
    // The loop compares against these same functions, so literal texts are needed to pin the
    // wording itself.
    EXPECT_EQ(PortOpenText(8), "Com8 Port Open");
    EXPECT_EQ(PortFailText(2), "Error: could not open Com2");
    // One beep for each missing port, 1 to 7; opening Com8 adds none.
    EXPECT_EQ(view.beeps, 7);
}

} // namespace
} // namespace uego::test

// Opening the port at activation and moving it with the "Select Port" entries.
#include "PortSelection.h"

#include "Fakes.h"
#include "Monitor.h"

#include <gtest/gtest.h>
#include <vector>

namespace uego::test {
namespace {

// Runs a Monitor against fakes and checks which serial port it opens, what it reports and which
// menu entry is checked. Each test first sets which ports exist in link.portPresent, then sends
// activations or port choices to the monitor. The results are read back from the view's status
// texts, beeps and check marks and from the link's open and close counts.
class PortSelection : public testing::Test
{
protected:
    // The entries that carry a check mark, by port number.
    std::vector<int> CheckedPorts() const
    {
        // Returning the whole list in ascending order lets a comparison with one port also fail
        // when a second entry stays checked or none is.
        std::vector<int> ports;
        for (int port = 1; port <= kPortCount; ++port) {
            if (view.PortChecked(port))
                ports.push_back(port);
        }
        return ports;
    }

    FakeView view;
    ScriptedLink link;
    RecordingCanvas canvas;
    FakeRecordWriter log;
    RegionalSettings regional;
    // Must stay last: members are built in declaration order, so the fakes exist before the
    // monitor's constructor receives them and are destroyed after it.
    Monitor monitor{view, link, canvas, log, regional};
};

TEST_F(PortSelection, StartWithComOnePresent)
{
    link.portPresent[1] = true;

    monitor.OnActivated();

    EXPECT_EQ(view.statusTexts, std::vector<std::string>{"Com1 Port Open"});
    EXPECT_TRUE(monitor.PortOpen());
    EXPECT_TRUE(link.open);
    EXPECT_EQ(view.beeps, 0);
}

TEST_F(PortSelection, StartWithComOneMissingRetriesAtEveryActivation)
{
    monitor.OnActivated();
    EXPECT_EQ(view.LastStatus(), "Error: could not open Com1");
    EXPECT_EQ(view.beeps, 1);
    EXPECT_FALSE(monitor.PortOpen());

    monitor.OnActivated();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(view.statusTexts, (std::vector<std::string>{"Error: could not open Com1",
                                                          "Error: could not open Com1"}));
    EXPECT_EQ(view.beeps, 2);
    // Failed attempts count as opens too, one for each activation.
    EXPECT_EQ(link.opens, 2);
    EXPECT_FALSE(monitor.PortOpen());
}

TEST_F(PortSelection, ChoosingAPresentPort)
{
    link.portPresent[1] = link.portPresent[3] = true;
    monitor.OnActivated();

    monitor.OnPortChosen(3);

    EXPECT_EQ(view.statusTexts,
              (std::vector<std::string>{"Com1 Port Open", "Change Com Port", "Com3 Port Open"}));
    EXPECT_EQ(CheckedPorts(), std::vector<int>{3});
    EXPECT_EQ(link.ComPort(), 3);
    EXPECT_EQ(link.closes, 1);
    EXPECT_TRUE(monitor.PortOpen());

    // A later activation finds the port open and leaves it so.
    monitor.OnActivated();
    EXPECT_EQ(view.LastStatus(), "Com3 Port Open");
    // The status text would read the same after a reopening; the unchanged close count shows there
    // was none.
    EXPECT_EQ(link.closes, 1);
    EXPECT_TRUE(link.open);
    EXPECT_EQ(view.beeps, 0);
}

TEST_F(PortSelection, ChoosingAMissingPortClosesTheOpenOne)
{
    link.portPresent[1] = true;
    monitor.OnActivated();

    monitor.OnPortChosen(5);

    // Com1 is given up before Com5 is tried, and the failure does not bring it back.
    EXPECT_EQ(link.closes, 1);
    EXPECT_FALSE(link.open);
    EXPECT_EQ(view.statusTexts, (std::vector<std::string>{"Com1 Port Open", "Change Com Port",
                                                          "Error: could not open Com5"}));
    EXPECT_EQ(view.beeps, 1);
    EXPECT_EQ(CheckedPorts(), std::vector<int>{5});
    EXPECT_FALSE(monitor.PortOpen());

    // The retry goes to the chosen Com5, although Com1 is still present.
    monitor.OnActivated();
    EXPECT_EQ(view.LastStatus(), "Error: could not open Com5");
    EXPECT_EQ(view.beeps, 2);
    EXPECT_FALSE(monitor.PortOpen());
}

TEST_F(PortSelection, ChoosingTheOpenPortReopensIt)
{
    link.portPresent[1] = true;
    monitor.OnActivated();

    monitor.OnPortChosen(1);

    // One open at activation, then a close and a second open for the choice.
    EXPECT_EQ(link.closes, 1);
    EXPECT_EQ(link.opens, 2);
    EXPECT_EQ(view.LastStatus(), "Com1 Port Open");
    EXPECT_EQ(CheckedPorts(), std::vector<int>{1});
}

TEST_F(PortSelection, EveryEntryHasItsOwnTexts)
{
    link.portPresent[8] = true;
    for (int port = 1; port <= kPortCount; ++port) {
        monitor.OnPortChosen(port);
        EXPECT_EQ(CheckedPorts(), std::vector<int>{port});
        EXPECT_EQ(view.LastStatus(), port == 8 ? PortOpenText(8) : PortFailText(port));
    }
    EXPECT_EQ(PortOpenText(8), "Com8 Port Open");
    EXPECT_EQ(PortFailText(2), "Error: could not open Com2");
    // Ports 1 to 7 are missing and beep once each; Com8 opens silently.
    EXPECT_EQ(view.beeps, 7);
}

} // namespace
} // namespace uego::test

/*
 * Checks how a COM port number becomes a device path. A link of that number in the ports folder
 * decides first, even when it leads nowhere; without one, the number counts into the sorted list
 * of system ports. The tests pass that list in themselves, so the results don't depend on the
 * machine's own ports. Each test gets a fresh fixture with its own folder, and the default
 * folder's test changes environment variables only for the length of a scope.
 */
#include "PortNames.h"

#include "PortsFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Sets or removes an environment variable and puts the earlier state back at the end of the scope.
// The environment belongs to the whole process, so a value left behind would reach later tests.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const char *value) : m_name(name)
    {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // that getenv returned.
        if (const char *old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        // A variable that was absent is removed again, as being set to an empty text is a
        // different state.
        if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

class PortNamesTest : public ::testing::Test
{
protected:
    uego::test::PortsFolder m_ports; // its root holds the devices that the links lead to
};

TEST_F(PortNamesTest, DefaultFolderFollowsXdgDataHomeThenHome)
{
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/here");
        EXPECT_EQ(uego::defaultPortsDir(), fs::path("/data/here/uego-monitor/ports"));
    }
    ScopedEnv home("HOME", "/home/someone");
    // Unset, empty and relative values all fall back to HOME. The cast gives the list one element
    // type, which a bare nullptr beside string literals would not.
    for (const char *xdg : {static_cast<const char *>(nullptr), "", "relative/path"}) {
        ScopedEnv unset("XDG_DATA_HOME", xdg);
        EXPECT_EQ(uego::defaultPortsDir(),
                  fs::path("/home/someone/.local/share/uego-monitor/ports"))
            << "XDG_DATA_HOME=" << (xdg ? xdg : "(unset)");
    }
}

TEST_F(PortNamesTest, LinkInThePortsFolderComesFirstAndIsFollowedToTheDevice)
{
    const fs::path device = m_ports.root() / "ttyFAKE3";
    // The temporary stream closes at the end of this statement, so the file exists before anything
    // resolves to it.
    std::ofstream(device).put('x');
    m_ports.link(3, device);
    // A relative link resolves against the folder.
    m_ports.link(4, "../ttyFAKE3");

    EXPECT_EQ(
        uego::resolvePortDevice(3, m_ports.path(), {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2"}),
        fs::canonical(device).string());
    // With no system ports given, only the link can supply this result.
    EXPECT_EQ(uego::resolvePortDevice(4, m_ports.path(), {}), fs::canonical(device).string());
}

TEST_F(PortNamesTest, DanglingLinkStillDecidesSoTheOpenFails)
{
    m_ports.link(1, m_ports.root() / "gone");
    const std::optional<std::string> device =
        uego::resolvePortDevice(1, m_ports.path(), {"/dev/ttyUSB0"});
    ASSERT_TRUE(device.has_value());
    // The target comes back as the link states it, and "/dev/ttyUSB0" is not used in its place.
    EXPECT_EQ(*device, (m_ports.root() / "gone").string());
}

TEST_F(PortNamesTest, WithoutLinkTheNthSystemPortInPathOrder)
{
    const std::vector<std::string> system = {"/dev/ttyUSB0", "/dev/ttyS10", "/dev/ttyS2",
                                             "/dev/ttyACM0", "/dev/ttyS0"};
    // Numbers inside names compare by value: ttyS2 comes before ttyS10, which a plain string
    // comparison would reverse.
    const std::vector<std::string> expected = {"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS2",
                                               "/dev/ttyS10", "/dev/ttyUSB0"};
    for (int port = 1; port <= 5; ++port)
        EXPECT_EQ(uego::resolvePortDevice(port, m_ports.path(), system), expected[port - 1])
            << "COM" << port;
    EXPECT_EQ(uego::resolvePortDevice(6, m_ports.path(), system), std::nullopt);
    // A link for another port does not shift the numbering.
    m_ports.link(1, "/dev/null");
    // Port 2 is still the second of the whole sorted list, not the first port left over after the
    // link.
    EXPECT_EQ(uego::resolvePortDevice(2, m_ports.path(), system), "/dev/ttyS0");
}

// How the device was found, for the menu's entries: through the link (and whether anything is
// at its end) or as the system's n-th port.
TEST_F(PortNamesTest, ResolutionTellsHowTheDeviceWasFound)
{
    const fs::path device = m_ports.root() / "ttyFAKE1";
    std::ofstream(device).put('x');
    m_ports.link(1, device);
    m_ports.link(2, "gone");
    const std::vector<std::string> system = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"};

    const auto linked = uego::resolvePort(1, m_ports.path(), system);
    ASSERT_TRUE(linked.has_value());
    EXPECT_EQ(linked->path, fs::canonical(device).string());
    EXPECT_TRUE(linked->throughLink);
    EXPECT_TRUE(linked->exists);

    const auto dangling = uego::resolvePort(2, m_ports.path(), system);
    ASSERT_TRUE(dangling.has_value());
    // The relative target is joined to the ports folder, although nothing exists there.
    EXPECT_EQ(dangling->path, (m_ports.path() / "gone").string());
    EXPECT_TRUE(dangling->throughLink);
    EXPECT_FALSE(dangling->exists);

    const auto third = uego::resolvePort(3, m_ports.path(), system);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->path, "/dev/ttyUSB0");
    EXPECT_FALSE(third->throughLink);
    // A port from the system list counts as existing because it is listed; the test creates no
    // such device.
    EXPECT_TRUE(third->exists);
}

TEST_F(PortNamesTest, NothingToResolve)
{
    EXPECT_EQ(uego::resolvePortDevice(1, m_ports.path(), {}), std::nullopt);
    EXPECT_EQ(uego::resolvePortDevice(1, m_ports.root() / "no-such-folder", {}), std::nullopt);
    // Numbering starts at 1, so port 0 gives nothing even with a system port available.
    EXPECT_EQ(uego::resolvePortDevice(0, m_ports.path(), {"/dev/ttyS0"}), std::nullopt);
}

} // namespace

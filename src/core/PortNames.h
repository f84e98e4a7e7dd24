#pragma once
// Maps the port numbers COM1..COM8 onto this machine's serial devices: first a link named
// comN in the user's ports folder, then the n-th serial port the system reports.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace uego {

// $XDG_DATA_HOME/uego-monitor/ports, or ~/.local/share/uego-monitor/ports.
std::filesystem::path defaultPortsDir();

// The device that port `port` (1..8) stands for, and how it was found.
struct PortDevice
{
    // The device path, with every link followed. For a link that leads nowhere, its target.
    std::string path;
    bool throughLink = false; // found through the comN link in the ports folder
    bool exists = false;      // something is there (false only for a link that leads nowhere)
};

// The device for port `port` (1..8), or nothing. `systemPorts` are the device paths the
// system reports, in any order; they are taken in the order of their paths.
std::optional<PortDevice> resolvePort(int port, const std::filesystem::path &portsDir,
                                      std::vector<std::string> systemPorts);

// ResolvePort's device path alone.
std::optional<std::string> resolvePortDevice(int port, const std::filesystem::path &portsDir,
                                             std::vector<std::string> systemPorts);

} // namespace uego

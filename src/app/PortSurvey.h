#pragma once
// What stands behind each of the ports COM1..COM8 right now, for the "Select Port" entries.
// Each is found as an open would find it, so that an entry names the device its open takes.

#include "PortConnection.h"
#include "PortEntry.h"

#include <array>
#include <filesystem>

namespace uego {

// The eight ports; `portsDir` is the folder of comN links where the platform has one.
std::array<PortEntry, kPortCount> surveyPorts(const std::filesystem::path &portsDir);

} // namespace uego

// The ports of Windows: COMn is the device of that name; its description and maker are the
// ones its driver gives. There is no folder of links.
#include "PortSurvey.h"

#include "platform/ComPort.h"

#include <vector>

namespace uego {

std::array<PortEntry, kPortCount> surveyPorts(const std::filesystem::path &)
{
    std::vector<int> ports;
    for (int port = 1; port <= kPortCount; ++port)
        ports.push_back(port);
    const std::vector<platform::ComPortDescription> described = platform::describeComPorts(ports);

    std::array<PortEntry, kPortCount> entries;
    for (std::size_t i = 0; i < entries.size() && i < described.size(); ++i) {
        PortEntry &entry = entries[i];
        entry.port = described[i].port;
        entry.present = described[i].present;
        // The port's own name says it all: no device path beside it.
        entry.description = described[i].description;
        entry.manufacturer = described[i].manufacturer;
    }
    return entries;
}

} // namespace uego

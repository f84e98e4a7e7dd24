// The ports of a POSIX system: the comN link in the ports folder, else the n-th port that
// the system reports, described as the system describes it.
#include "PortSurvey.h"

#include "PortNames.h"
#include "SystemPorts.h"

#include <string>
#include <vector>

namespace uego {

std::array<PortEntry, kPortCount> surveyPorts(const std::filesystem::path &portsDir)
{
    const std::vector<SystemPort> reported = systemPorts();
    const std::vector<std::string> devices = devicePathsOf(reported);

    std::array<PortEntry, kPortCount> entries;
    for (int port = 1; port <= kPortCount; ++port) {
        PortEntry &entry = entries[static_cast<std::size_t>(port - 1)];
        entry.port = port;
        const std::optional<PortDevice> device = resolvePort(port, portsDir, devices);
        if (!device)
            continue;
        entry.device = device->path;
        entry.present = device->exists;
        entry.throughLink = device->throughLink;
        // A link to a port the system reports (a /dev/serial/by-id/ name, say) is described
        // as that port.
        for (const SystemPort &system : reported) {
            if (system.device == device->path) {
                entry.description = system.description;
                entry.manufacturer = system.manufacturer;
                break;
            }
        }
    }
    return entries;
}

} // namespace uego

#include "PortNames.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace uego {

namespace {

// Device paths in a natural order: runs of digits compare by their value, so that
// /dev/ttyS2 comes before /dev/ttyS10 and /dev/ttyUSB0 after all of /dev/ttyS*.
bool naturalLess(const std::string &a, const std::string &b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool digitB = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (digitA && digitB) {
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA])))
                ++endA;
            while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB])))
                ++endB;
            // Compare the runs by value: strip leading zeros, then by length, then digits.
            std::size_t startA = i;
            std::size_t startB = j;
            while (startA + 1 < endA && a[startA] == '0')
                ++startA;
            while (startB + 1 < endB && b[startB] == '0')
                ++startB;
            const std::size_t lenA = endA - startA;
            const std::size_t lenB = endB - startB;
            if (lenA != lenB)
                return lenA < lenB;
            const int cmp = a.compare(startA, lenA, b, startB, lenB);
            if (cmp != 0)
                return cmp < 0;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    if (i == a.size() && j == b.size())
        return a < b; // equal by value ("tty01" and "tty1"): any fixed order
    return i == a.size();
}

} // namespace

fs::path defaultPortsDir()
{
    fs::path base;
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else if (const char *home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = fs::path(".local") / "share";
    }
    return base / "uego-monitor" / "ports";
}

std::optional<PortDevice> resolvePort(int port, const fs::path &portsDir,
                                      std::vector<std::string> systemPorts)
{
    if (port < 1)
        return std::nullopt;

    // 1. The link comN in the ports folder. Once it exists it decides, even when it leads
    // nowhere: the open then fails as for a missing port. The link is followed to the device
    // itself, so that the device's lock is the same whichever name it is opened by.
    if (!portsDir.empty()) {
        const fs::path link = portsDir / ("com" + std::to_string(port));
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(link, ec);
        if (!ec && fs::exists(status)) {
            const fs::path device = fs::canonical(link, ec);
            if (!ec)
                return PortDevice{device.string(), true, true};
            // A dangling link: its target, which does not exist.
            if (fs::is_symlink(status)) {
                fs::path target = fs::read_symlink(link, ec);
                if (!ec) {
                    if (target.is_relative())
                        target = portsDir / target;
                    return PortDevice{target.lexically_normal().string(), true, false};
                }
            }
            return PortDevice{link.string(), true, false};
        }
    }

    // 2. The n-th serial port the system reports.
    std::sort(systemPorts.begin(), systemPorts.end(), naturalLess);
    systemPorts.erase(std::unique(systemPorts.begin(), systemPorts.end()), systemPorts.end());
    if (static_cast<std::size_t>(port) <= systemPorts.size())
        return PortDevice{systemPorts[static_cast<std::size_t>(port) - 1], false, true};

    // 3. None.
    return std::nullopt;
}

std::optional<std::string> resolvePortDevice(int port, const fs::path &portsDir,
                                             std::vector<std::string> systemPorts)
{
    std::optional<PortDevice> device = resolvePort(port, portsDir, std::move(systemPorts));
    if (!device)
        return std::nullopt;
    return std::move(device->path);
}

} // namespace uego

/*
 * Gives an empty path as the default folder and an empty optional for every port number.
 */
#include "link/PortNames.h"

namespace uego {
std::filesystem::path DefaultPortsDir() { return {}; }
std::optional<std::string> ResolvePortDevice(int, const std::filesystem::path &,
                                             std::vector<std::string>)
{
    return {};
}
} // namespace uego

#pragma once
// A ports folder as the monitor and the emulator use it on Linux: comN links leading to the
// devices, in a temporary folder of its own that can also hold what the links lead to.

#include "TempFolder.h"

#include <filesystem>
#include <string>

namespace uego::test {

class PortsFolder
{
public:
    PortsFolder() { std::filesystem::create_directory(m_ports); }

    // The folder of links: "ports" inside the temporary folder.
    const std::filesystem::path &path() const { return m_ports; }
    // The temporary folder around it, for whatever the links are to lead to.
    const std::filesystem::path &root() const { return m_root.path(); }

    // Makes comN lead to `target`, replacing a link of that name; returns the link.
    std::filesystem::path link(int port, const std::filesystem::path &target) const
    {
        const std::filesystem::path name = m_ports / ("com" + std::to_string(port));
        std::filesystem::remove(name);
        std::filesystem::create_symlink(target, name);
        return name;
    }

private:
    TempFolder m_root{"uego-ports"};
    std::filesystem::path m_ports = m_root.path() / "ports";
};

} // namespace uego::test

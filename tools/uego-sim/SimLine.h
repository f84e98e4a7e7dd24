#pragma once
// The emulator's end of the serial line: a pseudo-terminal whose slave side the monitor opens
// as its serial port, and the comN link that names it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace uego::sim {

class SimLine
{
public:
    SimLine() = default;
    ~SimLine();
    SimLine(const SimLine &) = delete;
    SimLine &operator=(const SimLine &) = delete;

    // Opens the pseudo-terminal, raw at 9600 baud. False with `error` on failure.
    bool open(std::string &error);
    // Opens a pseudo-terminal whose device path is not `other`'s (the system hands out the
    // number just freed again, so a new line would otherwise often come back under the old
    // name).
    bool openOtherThan(const std::string &other, std::string &error);
    // Closes the master side: whoever has the device open sees a hang-up.
    void close();
    const std::string &devicePath() const { return m_devicePath; }

    // Sends bytes when someone has the line open; as on a real line, bytes sent while
    // nobody listens, or while the receiver's buffer is full, are lost.
    void send(const std::uint8_t *data, std::size_t size);

private:
    bool listened();

    int m_master = -1;
    bool m_listened = false;
    double m_checkedAt = -1.0; // monotonic seconds of the last look at the far end
    std::string m_devicePath;
};

// The link comN -> device in the ports folder, removed again on destruction if it still
// leads to this device.
class PortLink
{
public:
    PortLink() = default;
    ~PortLink();
    PortLink(const PortLink &) = delete;
    PortLink &operator=(const PortLink &) = delete;

    // Makes the link, in place of any link of that name; `replaced` is where that one led
    // (empty when there was none).
    bool create(const std::filesystem::path &dir, int port, const std::string &device,
                std::string &error, std::filesystem::path &replaced);
    const std::filesystem::path &path() const { return m_link; }
    void remove();

private:
    std::filesystem::path m_link;
    std::string m_device;
};

} // namespace uego::sim

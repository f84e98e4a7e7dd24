#pragma once
// Which emulator streams as COMn: a lock file beside the link (".comN.lock" in the ports
// folder), locked for as long as its emulator runs and naming it (process id and device).
// The lock goes with the process however it ends, so a file that nobody holds locked is a
// stale record, and a link to the device it records is a stale link.

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace uego::sim {

class PortClaim
{
public:
    PortClaim() = default;
    ~PortClaim();
    PortClaim(const PortClaim &) = delete;
    PortClaim &operator=(const PortClaim &) = delete;

    // What the lock file says of the emulator that holds, or held, the port.
    struct Record
    {
        pid_t pid = 0;
        std::string device;
    };

    enum class Outcome
    {
        Taken,   // ours now; `previous` is what a stale record said, if any
        Held,    // a running emulator has it; `holder` says which
        Refused, // the holder did not let go when asked to stop (`replace`)
        Failed,  // the lock file cannot be made or locked: `error` says why
    };

    // Claims COMn in `dir`. A running emulator's claim is taken over only with `replace`: it is
    // asked to stop (SIGTERM), and the claim is taken once it has let go, within a few seconds.
    Outcome take(const std::filesystem::path &dir, int port, bool replace, std::string &error);

    // What the record said before this emulator took it (empty device: none), and who holds
    // the claim when take() did not get it.
    const Record &previous() const { return m_previous; }
    const Record &holder() const { return m_holder; }

    // Records the device now streamed as COMn.
    void record(const std::string &device);
    // Lets go: the lock file is removed, if it is still this claim's, and unlocked.
    void release();

private:
    bool lockedFileIsOurs() const;

    int m_fd = -1;
    std::filesystem::path m_path;
    Record m_previous;
    Record m_holder;
};

} // namespace uego::sim

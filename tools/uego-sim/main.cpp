// uego-sim: emulates the UEGO controller on a pseudo-terminal linked as COMn.
#include "PortClaim.h"
#include "PortNames.h"
#include "Scenario.h"
#include "SimLine.h"
#include "SimOptions.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace uego::sim;

// Behind by more than this (the process was stopped or starved), the stream carries on from
// now rather than rushing out what it missed.
constexpr double kMaxLagSeconds = 0.25;

double now()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A signal taken from the blocked set: true for a stop signal; SIGUSR1 goes to the scenario.
bool isStop(int signal, Scenario &scenario)
{
    if (signal != SIGUSR1)
        return true;
    if (scenario.signalled())
        std::fprintf(stderr, "uego-sim: SIGUSR1: the scenario goes on to its second part\n");
    return false;
}

// Sleeps until the monotonic time `until` (at once when it has passed). True when a stop
// signal came meanwhile; SIGUSR1 goes to `scenario` and the wait goes on.
bool waitUntil(double until, const sigset_t &stopSignals, Scenario &scenario)
{
    for (;;) {
        timespec timeout{};
        const double left = until - now();
        if (left > 0) {
            timeout.tv_sec = static_cast<time_t>(left);
            timeout.tv_nsec = static_cast<long>((left - static_cast<double>(timeout.tv_sec)) * 1e9);
        }
        const int signal = ::sigtimedwait(&stopSignals, nullptr, &timeout);
        if (signal > 0) {
            if (isStop(signal, scenario))
                return true;
            continue;
        }
        if (errno != EINTR)
            return false; // EAGAIN: the time has come
    }
}

// The emulator's line and its comN link (none with --print-only), which can vanish and come
// back under a new device path.
class Line
{
public:
    explicit Line(const SimOptions &options) : m_options(options) {}

    // Claims COMn, opens the line and links it. 0, or the exit status after saying why on
    // standard error: 2 when another emulator streams as COMn (unless --replace), 1 when the
    // line or its link cannot be made.
    int open()
    {
        std::string error;
        if (!m_options.printOnly) {
            switch (m_claim.take(portsDir(), m_options.port, m_options.replace, error)) {
            case PortClaim::Outcome::Taken:
                break;
            case PortClaim::Outcome::Held:
                std::fprintf(stderr,
                             "uego-sim: COM%d belongs to another uego-sim (process %d%s%s); "
                             "stop it, choose another --port, or give --replace to stop it "
                             "and take COM%d over\n",
                             m_options.port, static_cast<int>(m_claim.holder().pid),
                             m_claim.holder().device.empty() ? "" : ", streaming on ",
                             m_claim.holder().device.c_str(), m_options.port);
                return 2;
            case PortClaim::Outcome::Refused:
                std::fprintf(stderr,
                             "uego-sim: the uego-sim on COM%d (process %d) did not stop when "
                             "asked to; COM%d left to it\n",
                             m_options.port, static_cast<int>(m_claim.holder().pid),
                             m_options.port);
                return 1;
            case PortClaim::Outcome::Failed:
                fail(error);
                return 1;
            }
        }
        if (!m_line.open(error)) {
            fail(error);
            return 1;
        }
        return link() ? 0 : 1;
    }

    // Removes the link (unless --keep-link) and closes the line, in that order: by the time
    // the far end sees the hang-up, the name is gone too.
    void vanish(double seconds)
    {
        const std::string device = m_line.devicePath();
        const std::string link = m_link.path().string();
        if (!m_options.keepLink)
            m_link.remove();
        m_line.close();
        if (m_options.printOnly)
            std::fprintf(stderr, "uego-sim: line vanished: %s closed; back in %g s\n",
                         device.c_str(), seconds);
        else
            std::fprintf(stderr, "uego-sim: line vanished: %s %s, %s closed; back in %g s\n",
                         link.c_str(), m_options.keepLink ? "kept" : "removed", device.c_str(),
                         seconds);
    }

    // A new pseudo-terminal under a new device path, linked again. Its path goes to standard
    // output as a line of its own.
    bool returnLine()
    {
        std::string error;
        const std::string old = m_line.devicePath();
        if (!m_line.openOtherThan(old, error) || !link())
            return fail(error);
        std::printf("%s\n", m_line.devicePath().c_str());
        std::fflush(stdout);
        if (m_options.printOnly)
            std::fprintf(stderr, "uego-sim: line back: %s\n", m_line.devicePath().c_str());
        else
            std::fprintf(stderr, "uego-sim: line back: COM%d is %s (%s)\n", m_options.port,
                         m_line.devicePath().c_str(), m_link.path().c_str());
        return true;
    }

    void send(const std::uint8_t *data, std::size_t size) { m_line.send(data, size); }
    const std::string &devicePath() const { return m_line.devicePath(); }
    const std::filesystem::path &linkPath() const { return m_link.path(); }
    // Removes the link, then lets go of COMn.
    void removeLink()
    {
        m_link.remove();
        m_claim.release();
    }

private:
    std::filesystem::path portsDir() const
    {
        return m_options.portsDir.empty() ? uego::defaultPortsDir() : m_options.portsDir;
    }

    bool link()
    {
        if (m_options.printOnly)
            return true;
        m_claim.record(m_line.devicePath());
        std::string error;
        std::filesystem::path replaced;
        // Replaced quietly: our own link, kept over an outage, and one an emulator that has
        // gone left behind. Any other is named.
        const bool ours = !m_link.path().empty();
        if (!m_link.create(portsDir(), m_options.port, m_line.devicePath(), error, replaced))
            return fail(error);
        const bool stale = !m_claim.previous().device.empty() &&
                           replaced == std::filesystem::path(m_claim.previous().device);
        if (!replaced.empty() && !ours && !stale)
            std::fprintf(stderr, "uego-sim: warning: replacing the link %s -> %s\n",
                         m_link.path().c_str(), replaced.c_str());
        return true;
    }

    static bool fail(const std::string &error)
    {
        std::fprintf(stderr, "uego-sim: %s\n", error.c_str());
        return false;
    }

    const SimOptions &m_options;
    PortClaim m_claim; // let go of last, once the link has gone
    SimLine m_line;
    PortLink m_link;
};

// Streams the scenario into the line until it ends, the duration is over or a stop signal
// comes. The bytes go out a frame's worth at a time, each write when its last byte would have
// arrived on a 9600-baud line (as a receiver with a small FIFO sees them); the process sleeps
// in between, so the pace comes from absolute deadlines and costs a wake-up per frame.
// With --vanish-after the line vanishes once and comes back; the scenario runs on meanwhile,
// its bytes lost as on a real line. The exit status: 1 when the line cannot come back.
int stream(Scenario &scenario, Line &line, const SimOptions &options, const sigset_t &stopSignals)
{
    constexpr std::size_t kBytesPerWrite = 4;
    const std::optional<double> duration = options.duration;
    double start = now();
    double lineTime = 0.0; // when the next byte starts, in seconds after `start`
    std::vector<std::uint8_t> pending;
    std::size_t next = 0;
    double silence = 0.0;
    bool vanishes = options.vanishAfter.has_value();
    const double vanishAt = options.vanishAfter.value_or(0.0);
    double lostUntil = 0.0; // line time up to which the bytes are lost

    for (;;) {
        if (duration && lineTime >= *duration) {
            waitUntil(start + *duration, stopSignals, scenario);
            return 0;
        }
        if (vanishes && lineTime >= vanishAt) {
            const double back = vanishAt + options.vanishFor;
            vanishes = false;
            line.vanish(options.vanishFor);
            if (duration && *duration <= back) {
                waitUntil(start + *duration, stopSignals, scenario);
                return 0;
            }
            if (waitUntil(start + back, stopSignals, scenario))
                return 0;
            if (!line.returnLine())
                return 1;
            lostUntil = back;
        }
        if (next >= pending.size()) {
            lineTime += silence;
            silence = 0.0;
            if (duration && lineTime >= *duration)
                continue;
            std::optional<Burst> burst = scenario.next(lineTime);
            if (!burst) {
                waitUntil(start + lineTime, stopSignals, scenario);
                return 0;
            }
            pending = std::move(burst->bytes);
            next = 0;
            silence = burst->silenceAfter;
            continue;
        }

        const std::size_t count = std::min(kBytesPerWrite, pending.size() - next);
        if (lineTime >= lostUntil) {
            const double due = start + lineTime + static_cast<double>(count) * kByteSeconds;
            const double time = now();
            if (time < due) {
                if (waitUntil(due, stopSignals, scenario))
                    return 0;
            } else {
                if (time - due > kMaxLagSeconds)
                    start += time - due;
                const timespec none{};
                const int signal = ::sigtimedwait(&stopSignals, nullptr, &none);
                if (signal > 0 && isStop(signal, scenario))
                    return 0;
            }
            line.send(pending.data() + next, count);
        }
        next += count;
        lineTime += static_cast<double>(count) * kByteSeconds;
    }
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedOptions parsed = parseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "uego-sim: %s\nTry 'uego-sim --help' for more information.\n",
                     parsed.error.c_str());
        return 2;
    }
    const SimOptions &options = *parsed.options;
    if (options.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }

    std::string error;
    std::vector<std::string> warnings;
    const std::unique_ptr<Scenario> scenario = makeScenario(options, error, warnings);
    for (const std::string &warning : warnings)
        std::fprintf(stderr, "uego-sim: warning: %s\n", warning.c_str());
    if (!scenario) {
        std::fprintf(stderr, "uego-sim: %s\n", error.c_str());
        return 2;
    }

    // Stop signals, and SIGUSR1 for the scenario, are taken synchronously by the pacing loop's
    // waits; blocked from here on so that none is lost between two waits.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    sigaddset(&stopSignals, SIGUSR1);
    ::sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    Line line(options);
    if (const int status = line.open(); status != 0)
        return status;

    std::printf("%s\n", line.devicePath().c_str());
    std::fflush(stdout);
    if (options.printOnly)
        std::fprintf(stderr, "uego-sim: streaming '%s' on %s; Ctrl-C stops\n",
                     options.scenario.c_str(), line.devicePath().c_str());
    else
        std::fprintf(stderr, "uego-sim: COM%d is %s (%s); streaming '%s'; Ctrl-C stops\n",
                     options.port, line.devicePath().c_str(), line.linkPath().c_str(),
                     options.scenario.c_str());

    const int status = stream(*scenario, line, options, stopSignals);
    line.removeLink();
    return status;
}

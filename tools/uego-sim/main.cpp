// uego-sim: emulates the UEGO controller on a pseudo-terminal linked as COMn.
#include "Frames.h"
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

double Now()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Sleeps until the monotonic time `until` (at once when it has passed). True when a stop
// signal came meanwhile.
bool WaitUntil(double until, const sigset_t &stopSignals)
{
    for (;;) {
        timespec timeout{};
        const double left = until - Now();
        if (left > 0) {
            timeout.tv_sec = static_cast<time_t>(left);
            timeout.tv_nsec = static_cast<long>((left - static_cast<double>(timeout.tv_sec)) * 1e9);
        }
        if (::sigtimedwait(&stopSignals, nullptr, &timeout) > 0)
            return true;
        if (errno != EINTR)
            return false; // EAGAIN: the time has come
    }
}

// Streams the scenario into the line until it ends, the duration is over or a stop signal
// comes. The bytes go out a frame's worth at a time, each write when its last byte would have
// arrived on a 9600-baud line (as a receiver with a small FIFO sees them); the process sleeps
// in between, so the pace comes from absolute deadlines and costs a wake-up per frame.
void Stream(Scenario &scenario, SimLine &line, std::optional<double> duration,
            const sigset_t &stopSignals)
{
    constexpr std::size_t kBytesPerWrite = 4;
    double start = Now();
    double lineTime = 0.0; // when the next byte starts, in seconds after `start`
    std::vector<std::uint8_t> pending;
    std::size_t next = 0;
    double silence = 0.0;

    for (;;) {
        if (duration && lineTime >= *duration) {
            WaitUntil(start + *duration, stopSignals);
            return;
        }
        if (next >= pending.size()) {
            lineTime += silence;
            silence = 0.0;
            if (duration && lineTime >= *duration)
                continue;
            std::optional<Burst> burst = scenario.Next(lineTime);
            if (!burst) {
                WaitUntil(start + lineTime, stopSignals);
                return;
            }
            pending = std::move(burst->bytes);
            next = 0;
            silence = burst->silenceAfter;
            continue;
        }

        const std::size_t count = std::min(kBytesPerWrite, pending.size() - next);
        const double due = start + lineTime + static_cast<double>(count) * kByteSeconds;
        const double now = Now();
        if (now < due) {
            if (WaitUntil(due, stopSignals))
                return;
        } else {
            if (now - due > kMaxLagSeconds)
                start += now - due;
            const timespec none{};
            if (::sigtimedwait(&stopSignals, nullptr, &none) > 0)
                return;
        }
        line.Send(pending.data() + next, count);
        next += count;
        lineTime += static_cast<double>(count) * kByteSeconds;
    }
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedOptions parsed = ParseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "uego-sim: %s\nTry 'uego-sim --help' for more information.\n",
                     parsed.error.c_str());
        return 2;
    }
    const SimOptions &options = *parsed.options;
    if (options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }

    std::string error;
    std::vector<std::string> warnings;
    const std::unique_ptr<Scenario> scenario = MakeScenario(options, error, warnings);
    for (const std::string &warning : warnings)
        std::fprintf(stderr, "uego-sim: warning: %s\n", warning.c_str());
    if (!scenario) {
        std::fprintf(stderr, "uego-sim: %s\n", error.c_str());
        return 2;
    }

    // Stop signals are taken synchronously by the pacing loop's waits; blocked from here on
    // so that none is lost between two waits.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    ::sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    SimLine line;
    if (!line.Open(error)) {
        std::fprintf(stderr, "uego-sim: %s\n", error.c_str());
        return 1;
    }
    PortLink link;
    if (!options.printOnly) {
        const std::filesystem::path dir =
            options.portsDir.empty() ? uego::DefaultPortsDir() : options.portsDir;
        std::string warning;
        if (!link.Create(dir, options.port, line.DevicePath(), error, warning)) {
            std::fprintf(stderr, "uego-sim: %s\n", error.c_str());
            return 1;
        }
        if (!warning.empty())
            std::fprintf(stderr, "uego-sim: warning: %s\n", warning.c_str());
    }

    std::printf("%s\n", line.DevicePath().c_str());
    std::fflush(stdout);
    if (options.printOnly)
        std::fprintf(stderr, "uego-sim: streaming '%s' on %s; Ctrl-C stops\n",
                     options.scenario.c_str(), line.DevicePath().c_str());
    else
        std::fprintf(stderr, "uego-sim: COM%d is %s (%s); streaming '%s'; Ctrl-C stops\n",
                     options.port, line.DevicePath().c_str(), link.Path().c_str(),
                     options.scenario.c_str());

    Stream(*scenario, line, options.duration, stopSignals);
    link.Remove();
    return 0;
}

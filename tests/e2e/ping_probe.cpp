// ping-probe WINDOW SECONDS [INTERVAL_MS]: asks a window "are you alive?" as a window manager
// does, with the _NET_WM_PING message of the EWMH, every INTERVAL_MS (default 20) for SECONDS,
// and measures how long each answer takes. A client answers by sending the message back to
// the root window, which it can do only from its event loop: the time to answer is how long
// that loop was busy.
//
// Beside it the probe pings a control: a window of a child process of its own that does
// nothing but answer. Its answers take as long as the machine takes to run a process that is
// woken up (and the X server to pass the messages on): on a quiet machine a millisecond or so,
// on a busy one much more. The window's answers can be judged against it.
//
// Prints one line: "pings N answered M longest L ms median D ms control longest C ms median
// E ms", with L (and C) counting a ping that never got its answer as waiting until the end.
// Exit status 0, or 2 for a bad command line or no display.
#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The control: makes a window on a connection of its own, writes its id to `out` and answers
// every ping as a client does, until it is killed.
[[noreturn]] void runControl(int out)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        _exit(1);
    const Window root = DefaultRootWindow(display);
    const Window window = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    XFlush(display);
    const unsigned long id = window;
    if (write(out, &id, sizeof id) != sizeof id)
        _exit(1);
    close(out);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == ping) {
            event.xclient.window = root;
            XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask,
                       &event);
            XFlush(display);
        }
    }
}

struct Answers
{
    std::map<long, Clock::time_point> waiting; // by serial, sent and not yet answered
    std::vector<double> times;

    // The longest answer, a ping still waiting counting once it has waited longer than the
    // interval (the last one sent may simply not have had its time), and the median.
    std::pair<double, double> longestAndMedian(Clock::time_point stop, int intervalMs)
    {
        double longest = 0;
        for (double answer : times)
            longest = std::max(longest, answer);
        for (const auto &[number, sent] : waiting)
            if (msBetween(sent, stop) > intervalMs)
                longest = std::max(longest, msBetween(sent, stop));
        double median = 0;
        if (!times.empty()) {
            std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
            median = times[times.size() / 2];
        }
        return {longest, median};
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WINDOW SECONDS [INTERVAL_MS]\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const double seconds = std::atof(argv[2]);
    const int intervalMs = argc > 3 ? std::atoi(argv[3]) : 20;
    Display *display = XOpenDisplay(nullptr);
    if (!display || window == 0 || seconds <= 0 || intervalMs <= 0) {
        std::fprintf(stderr, "ping-probe: no display, or a bad window or duration\n");
        return 2;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return 2;
    const pid_t control = fork();
    if (control == 0) {
        close(pipeEnds[0]);
        runControl(pipeEnds[1]);
    }
    close(pipeEnds[1]);
    unsigned long controlId = 0;
    if (control < 0 || read(pipeEnds[0], &controlId, sizeof controlId) != sizeof controlId) {
        std::fprintf(stderr, "ping-probe: no control window\n");
        return 2;
    }
    close(pipeEnds[0]);
    const Window controlWindow = controlId;

    const Window root = DefaultRootWindow(display);
    // The answers go to the root window with the substructure masks.
    XSelectInput(display, root, SubstructureNotifyMask | StructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);

    const auto send = [&](Window to, long serial) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = to;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(ping);
        event.xclient.data.l[1] = serial; // the timestamp field: here the ping's number
        event.xclient.data.l[2] = long(to);
        XSendEvent(display, to, False, NoEventMask, &event);
    };

    Answers target;
    Answers reference;
    long serial = 1;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::milliseconds(long(seconds * 1000));
    Clock::time_point nextPing = start;
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= end)
            break;
        if (now >= nextPing) {
            send(window, serial);
            send(controlWindow, serial);
            XFlush(display);
            const Clock::time_point sent = Clock::now();
            target.waiting[serial] = sent;
            reference.waiting[serial] = sent;
            ++serial;
            nextPing += std::chrono::milliseconds(intervalMs);
        }
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != ClientMessage || event.xclient.message_type != protocols ||
                Atom(event.xclient.data.l[0]) != ping)
                continue;
            const Window from = Window(event.xclient.data.l[2]);
            Answers *answers = from == window          ? &target
                               : from == controlWindow ? &reference
                                                       : nullptr;
            if (!answers)
                continue;
            const auto sent = answers->waiting.find(event.xclient.data.l[1]);
            if (sent == answers->waiting.end())
                continue;
            answers->times.push_back(msBetween(sent->second, Clock::now()));
            answers->waiting.erase(sent);
        }
        const double untilPing = msBetween(Clock::now(), std::min(nextPing, end));
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, std::max(0, int(untilPing + 0.5)));
    }

    const Clock::time_point stop = Clock::now();
    const std::size_t answered = target.times.size();
    const auto [longest, median] = target.longestAndMedian(stop, intervalMs);
    const auto [controlLongest, controlMedian] = reference.longestAndMedian(stop, intervalMs);
    std::printf("pings %ld answered %zu longest %.1f ms median %.1f ms control longest %.1f ms "
                "median %.1f ms\n",
                serial - 1, answered, longest, median, controlLongest, controlMedian);
    kill(control, SIGKILL);
    waitpid(control, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}

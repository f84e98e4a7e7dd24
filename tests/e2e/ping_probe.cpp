// ping-probe WINDOW SECONDS [INTERVAL_MS]: asks a window "are you alive?" as a window manager
// does, with the _NET_WM_PING message of the EWMH, every INTERVAL_MS (default 20) for SECONDS,
// and measures how long each answer takes. A client answers by sending the message back to
// the root window, which it can do only from its event loop: the time to answer is how long
// that loop was busy.
//
// Prints one line: "pings N answered M longest L ms median D ms", with L counting a ping that
// never got its answer as waiting until the end. Exit status 0, or 2 for a bad command line
// or no display.
#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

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
    const Window root = DefaultRootWindow(display);
    // The answer goes to the root window with the substructure masks.
    XSelectInput(display, root, SubstructureNotifyMask | StructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);

    std::map<long, Clock::time_point> waiting; // by serial, sent and not yet answered
    std::vector<double> answers;
    long serial = 1;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::milliseconds(long(seconds * 1000));
    Clock::time_point nextPing = start;
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= end)
            break;
        if (now >= nextPing) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = long(ping);
            event.xclient.data.l[1] = serial; // the timestamp field: here the ping's number
            event.xclient.data.l[2] = long(window);
            XSendEvent(display, window, False, NoEventMask, &event);
            XFlush(display);
            waiting[serial++] = Clock::now();
            nextPing += std::chrono::milliseconds(intervalMs);
        }
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != ClientMessage || event.xclient.message_type != protocols ||
                Atom(event.xclient.data.l[0]) != ping || Window(event.xclient.data.l[2]) != window)
                continue;
            const auto sent = waiting.find(event.xclient.data.l[1]);
            if (sent == waiting.end())
                continue;
            answers.push_back(MsBetween(sent->second, Clock::now()));
            waiting.erase(sent);
        }
        const double untilPing = MsBetween(Clock::now(), std::min(nextPing, end));
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, std::max(0, int(untilPing + 0.5)));
    }

    const std::size_t answered = answers.size();
    const Clock::time_point stop = Clock::now();
    double longest = 0;
    for (double answer : answers)
        longest = std::max(longest, answer);
    // A ping still waiting counts only once it has waited longer than the interval: the last
    // one sent may simply not have had its time.
    for (const auto &[number, sent] : waiting)
        if (MsBetween(sent, stop) > intervalMs)
            longest = std::max(longest, MsBetween(sent, stop));
    double median = 0;
    if (!answers.empty()) {
        std::nth_element(answers.begin(), answers.begin() + long(answers.size() / 2),
                         answers.end());
        median = answers[answers.size() / 2];
    }
    std::printf("pings %ld answered %zu longest %.1f ms median %.1f ms\n", serial - 1, answered,
                longest, median);
    XCloseDisplay(display);
    return 0;
}

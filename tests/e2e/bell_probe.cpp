// An outside observer of the X bell: prints one line, "bell <milliseconds>", for each XKB bell
// event on the display (whoever rings it: a program's XBell and the core Bell request alike),
// the time by the server's clock. Runs until killed.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <cstdio>

int main()
{
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    Display *display = XkbOpenDisplay(nullptr, &eventBase, &errorBase, &major, &minor, nullptr);
    if (display == nullptr ||
        !XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor)) {
        std::fputs("bell-probe: no display with the XKB extension\n", stderr);
        return 1;
    }
    XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != eventBase)
            continue;
        const auto *xkb = reinterpret_cast<const XkbAnyEvent *>(&event);
        if (xkb->xkb_type == XkbBellNotify) {
            std::printf("bell %lu\n", xkb->time);
            std::fflush(stdout);
        }
    }
}

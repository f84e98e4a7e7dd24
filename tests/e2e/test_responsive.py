"""The window answers at once whatever the line does: the window manager's "are you alive?"
(_NET_WM_PING), sent every 20 ms from outside, is answered from the window's event loop, so
the longest wait for an answer is the longest time that loop was busy. A line with noise,
frames cut short by silence, or a stray byte followed by silence must never hold it."""

import os
import time
import unittest

from harness import PING_PROBE, DesktopTest, Monitor, Sim, wait_until

# The longest answer allowed. A quiet machine answers within a few milliseconds; 50 ms is
# well above that, and far below the waits of a window that blocks on the line for bytes
# that do not come (one 50 ms read time-out already exceeds it). On a machine kept busy by
# other work the probe's and the window's own wake-ups are late too: UEGO_PING_LIMIT_MS may
# raise the limit there.
LIMIT_MS = float(os.environ.get("UEGO_PING_LIMIT_MS", "50"))
SECONDS = 4


class ResponsiveWindowTest(DesktopTest):
    def setUp(self):
        super().setUp()
        if not os.path.exists(PING_PROBE):
            self.fail(f"{PING_PROBE} is not built")

    def answers_while(self, *sim_args):
        Sim(self.desktop, *sim_args)
        monitor = Monitor(self.desktop)
        wait_until(lambda: monitor.status_text() == "Com1 Port Open", what="COM1 open")
        time.sleep(1)  # past the window's start-up
        pings, answered, longest, median = monitor.ping_answers(SECONDS)
        print(f"\n{sim_args[1]}: {pings} pings, {answered} answered, longest {longest:.1f} ms, "
              f"median {median:.1f} ms", flush=True)
        self.assertGreater(pings, SECONDS * 1000 / 20 * 0.8)
        self.assertGreaterEqual(answered, pings - 1, "pings left unanswered")
        self.assertLess(longest, LIMIT_MS, f"the window was busy for {longest:.1f} ms")
        monitor.close()

    def test_steady_stream(self):
        self.answers_while("--scenario", "steady")

    def test_noise(self):
        self.answers_while("--scenario", "noise", "--baud", "19200")

    def test_frames_cut_short(self):
        self.answers_while("--scenario", "cutshort", "--every", "0.3", "--gap", "0.2")

    def test_stray_byte_then_silence(self):
        self.answers_while("--scenario", "straypause", "--every", "0.5", "--gap", "1")


if __name__ == "__main__":
    unittest.main()

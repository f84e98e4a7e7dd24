"""The window answers at once whatever the line does: the window manager's "are you alive?"
(_NET_WM_PING), sent every 20 ms from outside, is answered from the window's event loop, so
the longest wait for an answer is the longest time that loop was busy. A line with noise,
frames cut short by silence, or a stray byte followed by silence must never hold it."""

import os
import time
import unittest

from harness import PING_PROBE, DesktopTest, Monitor, Sim, wait_until

# The longest answer allowed: 50 ms more than a window that does nothing but answer takes at
# the same time (the probe's control). On a quiet machine the control answers within a
# millisecond or two, so the limit is about 50 ms: far below the waits of a window that blocks
# on the line for bytes that do not come (one 50 ms read time-out already exceeds it). On a
# machine kept busy by other work every process is woken late, the control too, and the limit
# grows by as much. UEGO_PING_LIMIT_MS sets the 50 ms.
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
        a = monitor.ping_answers(SECONDS)
        print(f"\n{sim_args[1]}: {a['pings']} pings, {a['answered']} answered, longest "
              f"{a['longest']:.1f} ms, median {a['median']:.1f} ms; control longest "
              f"{a['control_longest']:.1f} ms, median {a['control_median']:.1f} ms", flush=True)
        self.assertGreater(a["pings"], SECONDS * 1000 / 20 * 0.8)
        self.assertGreaterEqual(a["answered"], a["pings"] - 1, "pings left unanswered")
        limit = LIMIT_MS + a["control_longest"]
        self.assertLess(a["longest"], limit,
                        f"the window was busy for {a['longest']:.1f} ms (limit {limit:.1f} ms)")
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

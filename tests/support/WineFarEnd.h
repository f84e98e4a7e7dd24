#pragma once
// The far end of a Windows serial port under Wine: a pseudo-terminal that
// tests/platform/win32/com_far_end.py keeps behind COMn. That script starts the test program
// with --far-end=N and answers the requests the program writes to its standard output.

#include <cstdint>
#include <string>
#include <vector>

namespace uego::test {

// n of the COMn with a far end, or 0 when the program runs without one.
int farEndPort();
// Takes --far-end=N from the command line and waits until COMn shows under Wine (its mount
// manager re-creates the COM links as a prefix starts). False when it never does.
bool setUpFarEnd(int argc, char **argv);

// One request and its answer ("ok" when done): "connect" puts a fresh pseudo-terminal behind
// the port, "hangup" closes the far end, "settings" tells the line's settings.
std::string farEnd(const std::string &request);
// The far end sends `bytes`; "ok" when done.
std::string farEndSend(const std::vector<std::uint8_t> &bytes);

} // namespace uego::test

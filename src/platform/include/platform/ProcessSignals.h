#pragma once
// How the process is set up for signals at start.

namespace uego::platform {

// A write into a pipe whose reader has gone must fail with an error the caller reports, not
// end the program (POSIX: SIGPIPE is ignored; Windows raises no signal for it).
void ignoreBrokenPipe();

} // namespace uego::platform

#pragma once
// How much of the processor a thread asks for.

namespace uego::platform {

// The calling thread yields to the program's other threads from now on, for good: work in the
// background (reading a long log for review) must not hold up the window's thread and its
// sample clock, least of all on a busy machine. A thread lowered once stays as low when this
// is called again, and so does a thread that one lowered has made. (Linux gives each thread a
// nice value of its own, which a new thread takes from the one that made it; this one's
// becomes the process's plus 10. Windows: below normal priority.)
void lowerThisThreadsPriority();

} // namespace uego::platform

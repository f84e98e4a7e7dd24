#pragma once
// How much of the processor a thread asks for.

namespace uego::platform {

// The calling thread yields to the program's other threads from now on, for good: work in the
// background (reading a long log for review) must not hold up the window's thread and its
// sample clock, least of all on a busy machine. (Linux gives each thread a nice value of its
// own; this one's goes up by 10. Windows: below normal priority.)
void lowerThisThreadsPriority();

} // namespace uego::platform

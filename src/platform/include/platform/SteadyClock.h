#pragma once
// Milliseconds of the steady clock (std::chrono::steady_clock), which never goes back: the
// serial links stamp the bytes they read with it and the window its timers' ticks, so that
// the times of both compare. The same on every platform.

#include <chrono>
#include <cstdint>

namespace uego::platform {

inline std::int64_t steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace uego::platform

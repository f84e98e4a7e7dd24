#pragma once
// Serial ports as the system reports them.

#include <cstdint>

namespace uego::platform {

// Whether the line behind an open serial port's native handle (a descriptor on POSIX, a
// HANDLE on Windows) has gone: the far end hung up or the device was removed. A handle that
// is no handle at all counts as gone. On Windows GetLastError() then tells how it showed.
bool serialLineGone(std::intptr_t handle);

} // namespace uego::platform

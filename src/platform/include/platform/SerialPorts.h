#pragma once
// Serial ports as the system names and reports them.

#include <cstdint>
#include <optional>
#include <string>

namespace uego::platform {

// The device of port COMn where the system itself names its serial ports COMn (Windows:
// "COMn"). Nothing where ports go by other names and COMn has to be looked up.
std::optional<std::string> ownComPortName(int port);

// Whether the line behind an open serial port's native handle (a descriptor on POSIX, a
// HANDLE on Windows) has gone: the far end hung up or the device was removed. A handle that
// is no handle at all counts as gone. On Windows GetLastError() then tells how it showed.
bool serialLineGone(std::intptr_t handle);

} // namespace uego::platform

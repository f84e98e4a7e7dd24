#pragma once
// The text shown for a system error of a file operation, without the full stop: "File not
// found", "Invalid filename", "Too many open files", "File access denied", otherwise
// "I/O error N" with the system's own number N (errno on POSIX, GetLastError() on Windows).

#include <string>

namespace uego::platform {

std::string fileErrorMessage(int error);

} // namespace uego::platform

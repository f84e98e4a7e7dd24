#pragma once
// The program's command-line arguments as UTF-8, whatever the system passes: POSIX systems
// pass the bytes the user typed (UTF-8 on every desktop of today), Windows passes main() its
// arguments in the ANSI code page, which cannot hold most names, and keeps them whole as UTF-16.

#include <string>
#include <vector>

namespace uego::platform {

// The arguments after the program's name.
std::vector<std::string> programArguments(int argc, char **argv);

} // namespace uego::platform

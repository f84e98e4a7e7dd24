#pragma once
// Files a test program reads from the sources or the build (a captured line, the emulator, a
// manual page), named by the build relative to the test program's own folder: an absolute path
// compiled in would differ in every clone and keep the compiler cache from serving it.
// Linux only (/proc/self/exe), like the tests that use it.

#include <filesystem>

namespace uego::test {

inline std::filesystem::path besideTestProgram(const char *relative)
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / relative;
}

} // namespace uego::test

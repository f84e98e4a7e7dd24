#pragma once
// A fresh folder of a test's own in the system's temporary folder ($TMPDIR or /tmp; %TEMP% on
// Windows), removed with everything in it when the object goes. Plain C++, so the core's,
// the emulator's and the window's tests all make their folders the same way.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace uego::test {

class TempFolder
{
public:
    // Makes "<prefix>-<random number>", readable and writable by its owner only. Throws
    // std::runtime_error where no folder can be made.
    explicit TempFolder(std::string_view prefix = "uego-test");
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    // The folder as UTF-8 text with '/' between its parts, as the log, the file dialogs and
    // QString take paths.
    const std::string &utf8() const { return m_utf8; }
    // `name` (UTF-8, may hold '/') inside the folder, as UTF-8 text.
    std::string operator/(std::string_view name) const;

private:
    std::filesystem::path m_path;
    std::string m_utf8;
};

// The names (UTF-8) of what `folder` holds, files, links and folders alike, sorted.
std::vector<std::string> entryNames(const std::filesystem::path &folder);

} // namespace uego::test

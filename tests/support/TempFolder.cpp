/*
 * Claims a randomly named folder at construction, caches its path as UTF-8 for building file
 * names, and deletes the whole tree at destruction.
 */
#include "TempFolder.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <system_error>

namespace uego::test {

namespace {

std::string utf8Of(const std::filesystem::path &path)
{
    // u8string() yields char8_t, which std::string does not take directly, hence the copy by
    // iterators.
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

TempFolder::TempFolder(std::string_view prefix)
{
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path();
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::uint32_t> digits(0, 0xffffff);
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        const fs::path folder = base / (std::string(prefix) + "-" + std::to_string(digits(random)));
        std::error_code error;
        // Returns false without an error when the folder already exists, so a name in use is never
        // adopted; the loop draws another, up to 100 times.
        if (fs::create_directory(folder, error))
            m_path = folder;
    }
    if (m_path.empty())
        throw std::runtime_error("cannot make a folder in " + utf8Of(base));
    std::error_code ignored; // Windows keeps no such bits: the folder stays as made
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::replace, ignored);
    m_utf8 = utf8Of(m_path);
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> entryNames(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(utf8Of(entry.path().filename()));
    // Directory iteration has no specified order; sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

std::string TempFolder::operator/(std::string_view name) const
{
    return m_utf8 + "/" + std::string(name);
}

} // namespace uego::test

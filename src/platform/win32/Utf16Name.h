#pragma once
// File names for Windows' wide API: a path comes as UTF-8, Windows takes UTF-16.

#include <climits>
#include <string>
#include <windows.h>

namespace uego::platform {

// `utf8` as UTF-16 in `wide`. A name that is not valid UTF-8 is an invalid name.
inline int toUtf16Name(const std::string &utf8, std::wstring &wide)
{
    wide.clear();
    if (utf8.empty())
        return 0;
    if (utf8.size() > static_cast<std::size_t>(INT_MAX))
        return ERROR_FILENAME_EXCED_RANGE;
    const int size = static_cast<int>(utf8.size());
    const int length =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0)
        return ERROR_INVALID_NAME;
    wide.resize(static_cast<std::size_t>(length));
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return 0;
}

} // namespace uego::platform

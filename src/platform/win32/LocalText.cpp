/*
 * Converts between UTF-8 and the ANSI code page by way of UTF-16, the form that the Windows calls
 * convert to and from. ASCII text is the same in both and skips the conversion. Empty text counts
 * as ASCII, so the two conversion helpers are not called with it.
 */
#include "platform/LocalText.h"

#include <algorithm>
#include <windows.h>

namespace uego::platform {

namespace {

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// `text` in code page `from` as UTF-16.
std::wstring wideOf(std::string_view text, UINT from)
{
    // The first call has no buffer and only measures. The size is passed in, so the text needs no
    // terminator and none is counted.
    const int length =
        ::MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// UTF-16 text in code page `to`.
std::string narrowOf(const std::wstring &wide, UINT to)
{
    // Measured anew, as the count of bytes can differ from that of UTF-16 units: U+00E9 is one
    // unit but two bytes in UTF-8.
    const int length = ::WideCharToMultiByte(to, 0, wide.data(), static_cast<int>(wide.size()),
                                             nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(to, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(), length,
                          nullptr, nullptr);
    return narrow;
}

} // namespace

std::string localTextOf(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8);
    return narrowOf(wideOf(utf8, CP_UTF8), CP_ACP);
}

void utf8FromLocalText(std::string &text)
{
    if (isAscii(text))
        return;
    text = narrowOf(wideOf(text, CP_ACP), CP_UTF8);
}

std::string_view utf8OfLocalText(std::string_view text, std::string &room)
{
    if (isAscii(text))
        return text;
    // The view returned points into room, so it holds only until room is next changed or
    // destroyed.
    room = narrowOf(wideOf(text, CP_ACP), CP_UTF8);
    return room;
}

} // namespace uego::platform

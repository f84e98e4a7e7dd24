#include "PortEntry.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace uego {

namespace {

// A device path as the user knows it: without the /dev/ that all of them share.
std::string shortDeviceName(std::string_view path)
{
    constexpr std::string_view kDev = "/dev/";
    if (path.size() > kDev.size() && path.substr(0, kDev.size()) == kDev)
        path.remove_prefix(kDev.size());
    return std::string(path);
}

// A text from the system on one line: control characters (a description may end in a line
// feed) become spaces, and runs of spaces and the ends are trimmed.
std::string oneLine(std::string_view text)
{
    std::string out;
    bool space = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || byte == ' ') {
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    return out;
}

bool containsIgnoringCase(std::string_view text, std::string_view part)
{
    const auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

} // namespace

std::string portEntryText(const PortEntry &entry)
{
    std::string text = "COM" + std::to_string(entry.port) + " — ";
    const std::string device = oneLine(shortDeviceName(entry.device));

    if (!entry.present) {
        text += "nothing here";
        if (entry.throughLink && !device.empty())
            text += " (link to " + device + ")";
        return text;
    }

    std::string what = device;
    if (entry.throughLink)
        what = "link to " + what;
    const std::string description = oneLine(entry.description);
    const std::string maker = oneLine(entry.manufacturer);
    if (!description.empty() && description != device)
        what += (what.empty() ? "" : ", ") + description;
    // A maker that the description names already is left out.
    if (!maker.empty() && !containsIgnoringCase(description, maker)) {
        if (!description.empty())
            what += " (" + maker + ")";
        else
            what += (what.empty() ? "" : ", ") + maker;
    }
    return text + (what.empty() ? "serial port" : what);
}

} // namespace uego

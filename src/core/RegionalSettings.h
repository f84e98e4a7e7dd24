#pragma once
// The user's regional settings as the formatting code needs them. The Qt layer fills
// this from the process locale; the defaults are the ones used where a setting is missing.

#include <string>

namespace uego {

struct RegionalSettings
{
    std::string decimalSymbol = ".";
    std::string timeSeparator = ":";
    bool twentyFourHour = false;   // false: 12-hour clock
    bool hourLeadingZero = false;  // "09" rather than "9"
    bool designatorBefore = false; // "AM 9:05:03" rather than "9:05:03 AM"
    std::string amDesignator = "am";
    std::string pmDesignator = "pm";
};

} // namespace uego

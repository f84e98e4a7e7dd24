#pragma once
// The user's regional settings as the formatting code needs them. The Qt layer fills
// this from the process locale; the defaults are the ones used where a setting is missing.

#include <string>

namespace uego {

struct RegionalSettings
{
    std::string DecimalSymbol = ".";
    std::string TimeSeparator = ":";
    bool TwentyFourHour = false;   // false: 12-hour clock
    bool HourLeadingZero = false;  // "09" rather than "9"
    bool DesignatorBefore = false; // "AM 9:05:03" rather than "9:05:03 AM"
    std::string AmDesignator = "am";
    std::string PmDesignator = "pm";
};

} // namespace uego

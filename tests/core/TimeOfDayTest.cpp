// The time text of a record, and the clock settings read from a locale's time format.
#include "TimeOfDay.h"

#include "LogFormat.h"

#include <gtest/gtest.h>

namespace uego::test {
namespace {

// Two tables of named cases feed two parameterised tests that share RegionalSettings:
// formatTimeOfDay takes it as input, and parseTimeFormat returns it. The formatting cases build
// their settings with the small helpers here instead of parsing a format, so a mistake in the
// parser can't upset them. The parsing cases look at the clock's layout and also check that the
// remaining settings keep their defaults.
RegionalSettings clock12(bool leadingZero = false, bool designatorBefore = false)
{
    RegionalSettings settings;
    settings.twentyFourHour = false;
    settings.hourLeadingZero = leadingZero;
    settings.designatorBefore = designatorBefore;
    // Upper case on purpose of the check: the defaults are "am" and "pm", so "AM" in a result
    // shows that the text came from the settings.
    settings.amDesignator = "AM";
    settings.pmDesignator = "PM";
    return settings;
}

RegionalSettings clock24(bool leadingZero)
{
    // Keeps the AM and PM texts and puts them in front, so that a designator let through would
    // show: midnight would read "AM 0:00:00" instead of "0:00:00".
    RegionalSettings settings = clock12(leadingZero, /*designatorBefore=*/true);
    // Has to follow the call above, which sets the 12-hour clock.
    settings.twentyFourHour = true;
    return settings;
}

RegionalSettings german12()
{
    RegionalSettings settings = clock12();
    // Differs from the default ":", so the expected "2.05.09 nachm." holds only if both separators
    // come from the settings.
    settings.timeSeparator = ".";
    settings.amDesignator = "vorm.";
    settings.pmDesignator = "nachm.";
    return settings;
}

struct TimeCase
{
    // Used as the test's name suffix, so it must be unique here and hold only letters, digits or
    // underscores.
    const char *name;
    RegionalSettings regional;
    TimeOfDay time;
    const char *text;
};

class FormatTimeOfDayTest : public testing::TestWithParam<TimeCase>
{
};

TEST_P(FormatTimeOfDayTest, Text)
{
    EXPECT_EQ(formatTimeOfDay(GetParam().time, GetParam().regional), GetParam().text);
}

// The braces hold hour, minute and second. On the 12-hour clock hour 0 prints as 12 with AM, 12
// stays 12 with PM, and 21 prints as 9. Minutes and seconds keep two digits even when the hour has
// no leading zero: {1, 2, 3} gives "1:02:03 AM".
INSTANTIATE_TEST_SUITE_P(
    Clocks, FormatTimeOfDayTest,
    testing::Values(
        // The 12-hour clock around its two turning points.
        TimeCase{"MidnightIs12Am", clock12(), {0, 0, 0}, "12:00:00 AM"},
        TimeCase{"OneInTheNight", clock12(), {1, 2, 3}, "1:02:03 AM"},
        TimeCase{"LastMorningSecond", clock12(), {11, 59, 59}, "11:59:59 AM"},
        TimeCase{"NoonIs12Pm", clock12(), {12, 0, 0}, "12:00:00 PM"},
        TimeCase{"OneAfterNoon", clock12(), {13, 0, 0}, "1:00:00 PM"},
        TimeCase{"LastSecondOfTheDay", clock12(), {23, 59, 59}, "11:59:59 PM"},
        TimeCase{"LeadingZero12", clock12(true), {21, 5, 3}, "09:05:03 PM"},
        TimeCase{"DesignatorBefore", clock12(false, true), {9, 5, 3}, "AM 9:05:03"},
        TimeCase{"DesignatorBeforeAfternoon", clock12(false, true), {14, 5, 9}, "PM 2:05:09"},
        // Nothing set: 12-hour clock, no leading zero, ":", am/pm after the time.
        TimeCase{"Defaults", RegionalSettings{}, {21, 30, 0}, "9:30:00 pm"},
        TimeCase{"LocaleSeparatorAndDesignators", german12(), {14, 5, 9}, "2.05.09 nachm."},
        // The 24-hour clock never carries a designator, wherever it is set to go.
        TimeCase{"Midnight24", clock24(false), {0, 0, 0}, "0:00:00"},
        TimeCase{"Midnight24LeadingZero", clock24(true), {0, 0, 0}, "00:00:00"},
        TimeCase{"Morning24LeadingZero", clock24(true), {9, 5, 3}, "09:05:03"},
        TimeCase{"LastSecond24", clock24(false), {23, 59, 59}, "23:59:59"}),
    [](const testing::TestParamInfo<TimeCase> &tested) { return tested.param.name; });

struct FormatCase
{
    const char *name;
    const char *format;
    // False for the rows with an am/pm letter and for the empty format. The rest expect true, even
    // "mm:ss", which has no hour field.
    bool twentyFourHour;
    // Follows the doubled hour letter, in either case: "HH" and "hh" give true, "H" and "h" false.
    bool leadingZero;
    // Expected without the format's quotes: "HH' h 'mm" gives " h " with its spaces, and a doubled
    // quote stands for one quote character.
    const char *separator;
    // Only the side of the hour counts, not a space between: "Ah:mm:ss" gives true just as "AP
    // h:mm:ss" does.
    bool designatorBefore;
};

class ParseTimeFormatTest : public testing::TestWithParam<FormatCase>
{
};

TEST_P(ParseTimeFormatTest, ClockSettings)
{
    const FormatCase &c = GetParam();
    const RegionalSettings settings = parseTimeFormat(c.format);
    EXPECT_EQ(settings.twentyFourHour, c.twentyFourHour) << c.format;
    EXPECT_EQ(settings.hourLeadingZero, c.leadingZero) << c.format;
    EXPECT_EQ(settings.timeSeparator, c.separator) << c.format;
    EXPECT_EQ(settings.designatorBefore, c.designatorBefore) << c.format;
    // The format gives no decimal symbol and no designator texts: those stay the defaults.
    EXPECT_EQ(settings.decimalSymbol, ".");
    // Stays lower case even for formats that write "AP"; the letters' case in the format is not
    // carried into the texts.
    EXPECT_EQ(settings.amDesignator, "am");
    EXPECT_EQ(settings.pmDesignator, "pm");
}

// A trailing "t" changes nothing: "H:mm:ss t" expects the same as "H:mm:ss". When adding rows with
// byte escapes, note that a hex escape takes in every hex digit after it, so a following digit or
// a letter from a to f needs a split literal.
INSTANTIATE_TEST_SUITE_P(
    LocaleFormats, ParseTimeFormatTest,
    testing::Values(FormatCase{"Empty_Defaults", "", false, false, ":", false},
                    FormatCase{"British", "HH:mm:ss", true, true, ":", false},
                    FormatCase{"NoLeadingZero24", "H:mm:ss", true, false, ":", false},
                    FormatCase{"ZoneAfter24", "H:mm:ss t", true, false, ":", false},
                    FormatCase{"American", "h:mm:ss AP", false, false, ":", false},
                    FormatCase{"AmericanWithZone", "h:mm:ss AP t", false, false, ":", false},
                    FormatCase{"LowerCaseDesignator", "hh:mm:ss ap", false, true, ":", false},
                    FormatCase{"SingleLetterDesignator", "hh:mm:ss a", false, true, ":", false},
                    FormatCase{"DesignatorFirst", "AP h:mm:ss", false, false, ":", true},
                    FormatCase{"DesignatorFirstNoSpace", "Ah:mm:ss", false, false, ":", true},
                    FormatCase{"DesignatorFirstMixedCase", "aP hh:mm:ss", false, true, ":", true},
                    FormatCase{"Dots", "hh.mm.ss", true, true, ".", false},
                    FormatCase{"DotsNoLeadingZero", "H.mm.ss", true, false, ".", false},
                    FormatCase{"QuotedSeparator", "HH' h 'mm' h 'ss", true, true, " h ", false},
                    FormatCase{"DoubledQuote", "HH''mm''ss", true, true, "'", false},
                    FormatCase{"QuotedFieldLetters", "H'hm'mm", true, false, "hm", false},
                    FormatCase{"NonAsciiSeparator", "H\xE6\x99\x82mm\xE6\x99\x82ss", true, false,
                               "\xE6\x99\x82", false},
                    FormatCase{"NoSecondsField", "HH.mm", true, true, ".", false},
                    // Unit markers after each field are no separator: the default stands.
                    FormatCase{"JapaneseUnits", "H\xE6\x99\x82mm\xE5\x88\x86ss\xE7\xA7\x92 t", true,
                               false, ":", false},
                    FormatCase{"KoreanUnits", "AP h\xEC\x8B\x9C m\xEB\xB6\x84 s\xEC\xB4\x88 t",
                               false, false, ":", true},
                    FormatCase{"QuotedUnits", "HH 'h' mm 'min' ss 's' t", true, true, ":", false},
                    // No text between hour and minute, or no hour at all: the defaults stand.
                    FormatCase{"NoSeparator", "HHmmss", true, true, ":", false},
                    FormatCase{"NoHour", "mm:ss", true, false, ":", false}),
    [](const testing::TestParamInfo<FormatCase> &tested) { return tested.param.name; });

} // namespace
} // namespace uego::test

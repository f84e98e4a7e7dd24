// The record line as the data log writes it and as the review and the emulator split it again.
#include "LogFormat.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace uego {
namespace {

TEST(LogFormat, FieldsOfALineQuotedOrNot)
{
    using Fields = std::vector<std::pair<std::string, bool>>; // text, quoted
    const struct
    {
        const char *line;
        Fields fields; // empty: not a line of a record
    } cases[] = {
        {"5:11:35 AM,14.7", {{"5:11:35 AM", false}, {"14.7", false}}},
        {"05:11:28,\"14,7\"", {{"05:11:28", false}, {"14,7", true}}},
        {"05:11:28,14,7", {{"05:11:28", false}, {"14", false}, {"7", false}}},
        {"\"05:11:28\",\"1,00\"", {{"05:11:28", true}, {"1,00", true}}},
        {"05:11:28,", {{"05:11:28", false}, {"", false}}},
        {"", {{"", false}}},
        {"05:11:28,14,7,1.250,Mark 1",
         {{"05:11:28", false}, {"14", false}, {"7", false}, {"1.250", false}, {"Mark 1", false}}},
        {"05:11:28,\"14,7\",\"1,250\",",
         {{"05:11:28", false}, {"14,7", true}, {"1,250", true}, {"", false}}},
        {"1,2,3,4,5,6,7", {}},        // seven fields
        {"05:11:28,\"14,7", {}},      // a quote never closed
        {"05:11:28,\"14,7\"x", {}},   // text behind the closing quote
        {"a,\"say \"\"hi\"\"\"", {}}, // a doubled quote: in no time and no reading
    };
    for (const auto &c : cases) {
        const std::optional<LogLineFields> fields = splitLogLine(c.line);
        if (c.fields.empty()) {
            EXPECT_FALSE(fields.has_value()) << c.line;
            continue;
        }
        ASSERT_TRUE(fields.has_value()) << c.line;
        Fields got;
        for (std::size_t i = 0; i < fields->count; ++i)
            got.emplace_back(std::string(fields->text[i]), fields->quoted[i]);
        EXPECT_EQ(got, c.fields) << c.line;
    }
}

// What the writer makes of a record, and that the reader's splitter and time parser take it
// back: the comma of a decimal comma stays inside one quoted field.
TEST(LogFormat, RecordLinesTheWriterMakesSplitBackIntoTimeAndReading)
{
    RegionalSettings point;
    RegionalSettings comma;
    comma.decimalSymbol = ",";
    comma.twentyFourHour = true;
    comma.hourLeadingZero = true;
    RegionalSettings before = point;
    before.designatorBefore = true;
    before.amDesignator = "\xE5\x8D\x88\xE5\x89\x8D"; // 午前
    before.pmDesignator = "\xE5\x8D\x88\xE5\xBE\x8C"; // 午後
    const struct
    {
        RegionalSettings regional;
        const char *reading;
        const char *line;
        int hour; // as written
    } cases[] = {
        {point, "14.7", "2:05:08 pm,14.7\r\n", 2},
        {comma, "14,7", "14:05:08,\"14,7\"\r\n", 14},
        {comma, "1,00", "14:05:08,\"1,00\"\r\n", 14},
        {before, "1.00", "\xE5\x8D\x88\xE5\xBE\x8C 2:05:08,1.00\r\n", 2},
    };
    for (const auto &c : cases) {
        const std::string line = logRecordLine(formatTimeOfDay({14, 5, 8}, c.regional), c.reading);
        EXPECT_EQ(line, c.line);
        const std::string withoutLineEnd = line.substr(0, line.size() - 2);
        const std::optional<LogLineFields> fields = splitLogLine(withoutLineEnd);
        ASSERT_TRUE(fields.has_value()) << c.line;
        ASSERT_EQ(fields->count, 2u) << c.line;
        EXPECT_EQ(fields->text[1], c.reading);
        const std::optional<LogTimeText> time = parseLogTime(fields->text[0]);
        ASSERT_TRUE(time.has_value()) << c.line;
        EXPECT_EQ(time->hour, c.hour);
        EXPECT_EQ(time->minute, 5);
        EXPECT_EQ(time->second, 8);
    }
    EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
}

} // namespace
} // namespace uego

// The log's two forms as the writer lays out a record: classic (with or without a mark) and
// extended, in a point and a comma locale.
#include "LogFormat.h"

#include <gtest/gtest.h>
#include <string>

namespace uego {
namespace {

TEST(LogForms, RecordLinesOfEachFormInBothDecimalSymbols)
{
    const struct
    {
        const char *name;
        LogLayout layout;
        LogRecordText record;
        const char *line;
    } cases[] = {
        // Classic: byte for byte the two fields of old, a mark the third on its record only.
        {"ClassicPoint", LogLayout::Classic, {"14:05:09", "14.7", "", ""}, "14:05:09,14.7\r\n"},
        {"ClassicComma", LogLayout::Classic, {"14:05:09", "14,7", "", ""}, "14:05:09,\"14,7\"\r\n"},
        {"ClassicMarkPoint",
         LogLayout::Classic,
         {"14:05:19", "14.7", "", "Mark 3"},
         "14:05:19,14.7,Mark 3\r\n"},
        {"ClassicMarkComma",
         LogLayout::Classic,
         {"14:05:19", "14,7", "", "Mark 3"},
         "14:05:19,\"14,7\",Mark 3\r\n"},
        // The elapsed text of a classic record is not written.
        {"ClassicIgnoresElapsed",
         LogLayout::Classic,
         {"14:05:09", "14.7", "0.000", ""},
         "14:05:09,14.7\r\n"},
        // Extended: four fields on every record, the mark's empty where there is none.
        {"ExtendedPoint",
         LogLayout::Extended,
         {"14:05:09", "14.7", "0.000", ""},
         "14:05:09,14.7,0.000,\r\n"},
        {"ExtendedMarkPoint",
         LogLayout::Extended,
         {"14:05:21", "14.8", "12.350", "Mark 2"},
         "14:05:21,14.8,12.350,Mark 2\r\n"},
        {"ExtendedComma",
         LogLayout::Extended,
         {"14:05:09", "14,7", "0,000", ""},
         "14:05:09,\"14,7\",\"0,000\",\r\n"},
        {"ExtendedMarkComma",
         LogLayout::Extended,
         {"14:05:21", "1,00", "12,350", "Mark 2"},
         "14:05:21,\"1,00\",\"12,350\",Mark 2\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(logRecordLine(c.layout, c.record), c.line) << c.name;
}

TEST(LogForms, HeaderLinesMarksAndElapsedTexts)
{
    EXPECT_EQ(logHeader2(LogLayout::Classic), "Time,AFR/LAMBDA");
    EXPECT_EQ(logHeader2(LogLayout::Extended), "Time,AFR/LAMBDA,Elapsed,Mark");
    EXPECT_EQ(logMarkText(1), "Mark 1");
    EXPECT_EQ(logMarkText(12), "Mark 12");

    const struct
    {
        std::int64_t ms;
        const char *symbol;
        const char *text;
    } elapsed[] = {
        {0, ".", "0.000"},
        {50, ".", "0.050"},
        {100, ",", "0,100"},
        {12350, ".", "12.350"},
        {12350, ",", "12,350"},
        {599999, ".", "599.999"},
        {36000000, ".", "36000.000"}, // ten hours
        {-5, ".", "0.000"},           // never before the first record
    };
    for (const auto &e : elapsed)
        EXPECT_EQ(logElapsedText(e.ms, e.symbol), e.text) << e.ms << e.symbol;
}

} // namespace
} // namespace uego

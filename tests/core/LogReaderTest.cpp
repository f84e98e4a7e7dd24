#include "LogReader.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uego {
namespace {

// The two lines logOf writes with CR LF, alone: a log that has its header and no record yet.
const std::string kHeader = "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n";

// Every line gets the line end, the last one included. A caller that appends text to the result
// therefore starts a new line, which is how the tests below make a last record that is cut short.
std::string logOf(const std::vector<std::string> &lines, const char *end = "\r\n")
{
    std::string text = "Brolin UEGO datalog";
    text += end;
    text += "Time,AFR/LAMBDA";
    text += end;
    for (const std::string &line : lines)
        text += line + end;
    return text;
}

// For example at(14, 5, 9) is 50400 + 300 + 9 = 50709. Midnight is 0 and 23:59:59 is 86399;
// nothing here checks the ranges.
constexpr int at(int hour, int minute, int second)
{
    return hour * 3600 + minute * 60 + second;
}

// A row's times are read as one log, because what a designator means can depend on the other
// records. In the row that begins with "11:59:59 xyz" only the second record's "a. m." is known,
// yet the first must come out as 86399, so a half of the day can be settled by a later line. Hour
// 12 counts as 0 in the morning: "12:30:00 a.m." is 1800, while "1:00:00 p.m." is 46800.
TEST(LogReader, TimesInEveryRegionalFormatTheWriterProduces)
{
    const struct
    {
        std::vector<std::string> times; // one run's times as one format writes them
        std::vector<int> seconds;       // second of the day of each
        // Pairs of designators given to readLog along with the text, the morning's first and the
        // afternoon's second.
        std::vector<DesignatorHint> hints;
    } cases[] = {
        {{"14:05:09", "23:59:59"}, {at(14, 5, 9), at(23, 59, 59)}, {}},
        {{"09:05:03", "00:00:00"}, {at(9, 5, 3), 0}, {}},
        {{"9.05.03", "21.05.03"}, {at(9, 5, 3), at(21, 5, 3)}, {}},
        {{"2:05:08 PM", "11:59:59 PM"}, {at(14, 5, 8), at(23, 59, 59)}, {}},
        {{"AM 9:05:03", "PM 9:05:03"}, {at(9, 5, 3), at(21, 5, 3)}, {}},
        {{"12:00:00 AM", "12:00:00 PM"}, {0, at(12, 0, 0)}, {}},
        {{"12:30:00 a.m.", "1:00:00 p.m."}, {at(0, 30, 0), at(13, 0, 0)}, {}},
        {{"02:05:08 pm"}, {at(14, 5, 8)}, {}},
        {{"\xE5\x8D\x88\xE5\xBE\x8C 2:05:08"}, {at(14, 5, 8)}, {}},  // 午後
        {{"\xEC\x98\xA4\xEC\xA0\x84 11:05:08"}, {at(11, 5, 8)}, {}}, // 오전
        {{"2:05:08 nachm."}, {at(14, 5, 8)}, {{"vorm.", "nachm."}}},
        // Of two designators, the one known tells which half the other is.
        {{"11:59:59 a. m.", "12:00:00 xyz"}, {at(11, 59, 59), at(12, 0, 0)}, {}},
        {{"11:59:59 xyz", "12:00:00 a. m."}, {at(23, 59, 59), 0}, {}},
        // Neither known: the first met is the morning.
        {{"11:59:59 xx", "12:00:00 yy"}, {at(11, 59, 59), at(12, 0, 0)}, {}},
        {{"9:05:03"}, {at(9, 5, 3)}, {}},
        {{"09-05-03"}, {at(9, 5, 3)}, {}},
    };
    for (const auto &c : cases) {
        std::vector<std::string> lines;
        // The reading is the same good one throughout, so only the time can make a line fail.
        for (const std::string &time : c.times)
            lines.push_back(time + ",14.7");
        const LogContents log = readLog(logOf(lines), c.hints);
        // This has to stop the test on a mismatch, since the loop below indexes the records by the
        // row's times.
        ASSERT_EQ(log.records.size(), c.times.size()) << c.times.front();
        EXPECT_TRUE(log.badLines.empty()) << c.times.front();
        for (std::size_t i = 0; i < c.times.size(); ++i)
            EXPECT_EQ(log.records[i].secondOfDay, c.seconds[i]) << c.times[i];
    }
}

// The texts break different rules: hour 24, hour 13 beside a designator, minute or second 60, two
// or four numbers instead of three, an hour of three digits, two different separators, a
// designator on both sides, and no digits whatever.
TEST(LogReader, TimeTextsThatAreNotTimes)
{
    for (const char *text : {"24:00:00", "13:00:00 PM", "14:60:00", "14:05:60", "14:05",
                             "14:05:09:01", "140:05:09", "14:05.09", "AM 9:05:03 PM", "", "PM"})
        EXPECT_FALSE(parseLogTime(text).has_value()) << text;
}

// The format is gathered from the records themselves, so the lines are chosen to show each trait
// at least once.
TEST(LogReader, TheLogsOwnFormatIsKeptForShowingItsTimes)
{
    // The readings are quoted because the comma is both the decimal symbol and the separator of
    // the fields.
    const LogContents twelve =
        readLog(logOf({"AM 9:05:03,\"14,7\"", "AM 11:05:03,\"14,7\"", "PM 1:05:03,\"14,7\""}));
    EXPECT_EQ(twelve.format.timeSeparator, ":");
    EXPECT_FALSE(twelve.format.twentyFourHour);
    EXPECT_TRUE(twelve.format.designatorBefore);
    // Only the 9 and the 1 o'clock records tell: 11 has two digits with or without a leading zero.
    EXPECT_FALSE(twelve.format.hourLeadingZero);
    EXPECT_EQ(twelve.format.amDesignator, "AM");
    EXPECT_EQ(twelve.format.pmDesignator, "PM");
    EXPECT_EQ(twelve.format.decimalSymbol, ",");

    // Here the point separates the parts of the time and is the decimal symbol too; the two are
    // reported separately.
    const LogContents dots = readLog(logOf({"14.05.09,1.00", "09.05.10,1.00"}));
    EXPECT_EQ(dots.format.timeSeparator, ".");
    // No record carries a designator, which is what makes this a 24-hour log.
    EXPECT_TRUE(dots.format.twentyFourHour);
    // This follows from 09.05.10, as 14.05.09 would look the same either way.
    EXPECT_TRUE(dots.format.hourLeadingZero);
    EXPECT_EQ(dots.format.decimalSymbol, ".");
}

// Builds the same four records in three spellings and takes the one with the decimal point as the
// measure for the other two.
TEST(LogReader, PointQuotedAndOldCommaFormsOfOneRunReadTheSame)
{
    // One second occurs twice and the run passes midnight, so the last record's second of the day
    // is 1, less than the one before it.
    const std::vector<std::string> times = {"23:59:58", "23:59:59", "23:59:59", "0:00:01"};
    // The number of decimals decides the quantity: one for an air/fuel ratio, two for lambda. That
    // is why 1.00 must not be shortened to 1.0.
    const std::vector<std::string> readings = {"14.7", "9.8", "1.00", "0.85"};
    std::vector<std::string> point;
    std::vector<std::string> quoted;
    std::vector<std::string> oldComma;
    for (std::size_t i = 0; i < times.size(); ++i) {
        std::string comma = readings[i];
        // The index is valid only because each reading above contains a point; a reading without
        // one would make find return npos.
        comma[comma.find('.')] = ',';
        point.push_back(times[i] + "," + readings[i]);
        quoted.push_back(times[i] + ",\"" + comma + "\"");
        // Unquoted, the decimal comma looks like a field separator: "23:59:58,14,7" has three
        // fields, and the reader must join the last two into 14.7.
        oldComma.push_back(times[i] + "," + comma);
    }
    const LogContents fromPoint = readLog(logOf(point));
    ASSERT_EQ(fromPoint.records.size(), 4u);
    EXPECT_TRUE(fromPoint.badLines.empty());
    const double values[] = {14.7, 9.8, 1.00, 0.85};
    // Matches the readings by index: 14.7 and 9.8 have one decimal, 1.00 and 0.85 have two.
    const DisplayMode quantities[] = {DisplayMode::AirFuelRatio, DisplayMode::AirFuelRatio,
                                      DisplayMode::Lambda, DisplayMode::Lambda};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(fromPoint.records[i].reading.value(), values[i]) << i;
        EXPECT_EQ(fromPoint.records[i].reading.quantity(), quantities[i]) << i;
        EXPECT_EQ(fromPoint.records[i].line, static_cast<int>(i) + 3);
    }
    for (const auto &other : {quoted, oldComma}) {
        const LogContents log = readLog(logOf(other));
        ASSERT_EQ(log.records.size(), 4u);
        EXPECT_TRUE(log.badLines.empty());
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(log.records[i].secondOfDay, fromPoint.records[i].secondOfDay) << i;
            EXPECT_EQ(log.records[i].reading.scaled, fromPoint.records[i].reading.scaled) << i;
            // The scaled number alone is not enough: 147 is 14.7 with one decimal and 1.47 with
            // two.
            EXPECT_EQ(log.records[i].reading.decimals, fromPoint.records[i].reading.decimals);
        }
        EXPECT_EQ(log.format.decimalSymbol, ",");
    }
}

// Only a line whose line end has arrived is taken as a record. What follows the last line end is
// held to be unfinished, not wrong.
TEST(LogReader, LineEndsAndALastRecordCutShort)
{
    const std::vector<std::string> lines = {"14:05:09,14.7", "14:05:09,14.6"};
    const LogContents crlf = readLog(logOf(lines, "\r\n"));
    const LogContents lf = readLog(logOf(lines, "\n"));
    ASSERT_EQ(crlf.records.size(), 2u);
    ASSERT_EQ(lf.records.size(), 2u);
    // 146 is 14.6 with one decimal, read the same whether or not a CR comes before the LF.
    EXPECT_EQ(lf.records[1].reading.scaled, 146);
    EXPECT_FALSE(crlf.lastLineCut);

    // A log still being written ends where its last 128-byte block did: anywhere in a record,
    // even between CR and LF. "1.0" cut from "1.00" must not pass for an air/fuel ratio.
    for (const char *tail : {"14:05:1", "14:05:10,1.0", "14:05:10,\"14", "14:05:10,1.00\r"}) {
        const LogContents log = readLog(logOf(lines) + tail);
        EXPECT_EQ(log.records.size(), 2u) << tail;
        EXPECT_TRUE(log.badLines.empty()) << tail;
        // The flag is the only trace of the tail: it is neither a record nor a bad line, and the
        // message stays empty.
        EXPECT_TRUE(log.lastLineCut) << tail;
        EXPECT_EQ(logProblemText("run.txt", log), "") << tail;
    }
}

// A header is enough to make a text a data log, even with no record; an empty text has neither.
// The messages differ to match: none for the first, a reason for the second.
TEST(LogReader, HeaderOnlyAndEmptyFiles)
{
    const LogContents header = readLog(kHeader);
    EXPECT_TRUE(isDataLog(header));
    EXPECT_TRUE(header.records.empty());
    EXPECT_TRUE(header.badLines.empty());
    EXPECT_EQ(logProblemText("run.txt", header), "");

    const LogContents empty = readLog("");
    EXPECT_FALSE(isDataLog(empty));
    EXPECT_EQ(logProblemText("empty.txt", empty),
              "empty.txt is not a data log: it holds no records");
}

// A bad line costs only itself: reading goes on after it, its number is kept, and the message
// quotes the first one and counts them together.
TEST(LogReader, BadLinesAreNamedAndCounted)
{
    const LogContents log =
        readLog(logOf({"14:05:09,14.7", "garbage", "14:05:10,", "\x01\x02", "14:05:10,14.7,1",
                       "14:05:11,\"14\",7", "14:05:12,14.8"}));
    ASSERT_EQ(log.records.size(), 2u);
    // Skipped lines still count, so the second record carries its place in the file, 9, and not 4.
    EXPECT_EQ(log.records[1].line, 9);
    EXPECT_EQ(log.badLines, std::vector<int>({4, 5, 6, 7, 8}));
    EXPECT_EQ(logProblemText("run.txt", log),
              "run.txt: line 4 is not a record (\"garbage\"); 5 lines skipped");

    // With a single bad line the message says "1 line", not "lines".
    const LogContents one = readLog(logOf({"14:05:09,14.7", "14:05:09,14;7"}));
    EXPECT_EQ(logProblemText("run.txt", one),
              "run.txt: line 4 is not a record (\"14:05:09,14;7\"); 1 line skipped");

    // Not a log at all: no header and no record. Long lines are shortened; a tab is text.
    const LogContents notes = readLog("hello,world\r\nsecond line\r\n");
    EXPECT_FALSE(isDataLog(notes));
    EXPECT_EQ(logProblemText("notes.txt", notes),
              "notes.txt is not a data log: line 1 reads \"hello,world\"");
    // The text is cut to 40 characters and the three dots come on top of them.
    const LogContents wide = readLog(std::string(60, 'x') + "\r\n");
    EXPECT_EQ(logProblemText("wide.txt", wide),
              "wide.txt is not a data log: line 1 reads \"" + std::string(40, 'x') + "...\"");
    // The tab does not make the text binary; the message spells it out as \x09.
    EXPECT_EQ(logProblemText("tabs.tsv", readLog("time\treading\n")),
              "tabs.tsv is not a data log: line 1 reads \"time\\x09reading\"");
}

// The first literal is split after \x7f because E is a hex digit and would be taken into the
// escape. Its length, 10, is passed because a string built from a bare pointer would end at the
// first zero byte.
TEST(LogReader, BytesThatAreNotTextAreCalledBinaryData)
{
    // A program, a picture, a log's tail of zeros after a crash: named as binary data, never
    // shown byte by byte.
    const std::string elf = std::string("\x7f"
                                        "ELF\x02\x01\x01\0\0\0",
                                        10) +
                            std::string(60, 'x') + "\n";
    // P is no hex digit, so this literal needs no split. The zeros are added as a counted string
    // for the same reason as above.
    const std::string png = "\x89PNG\r\n\x1a\n" + std::string(8, '\0');
    const struct
    {
        const char *name;
        // A std::string rather than a pointer, as several rows hold zero bytes that must count as
        // content.
        std::string text;
        const char *problem;
    } cases[] = {
        {"a.out", elf, "a.out is not a data log: it holds binary data"},
        {"plot.png", png, "plot.png is not a data log: it holds binary data"},
        {"escape", "\x1b[1mbold\x1b[0m\n", "escape is not a data log: it holds binary data"},
        {"no-line-end", std::string("\0\0\0\0", 4),
         "no-line-end is not a data log: it holds binary data"},
        {"run.txt", logOf({"14:05:09,14.7", std::string(12, '\0'), "14:05:10,14.8"}),
         "run.txt: line 4 is not a record (binary data); 1 line skipped"},
        {"run.txt", logOf({"14:05:09,14.7", "garbage", std::string(3, '\x7f')}),
         "run.txt: line 4 is not a record (\"garbage\"); 2 lines skipped"},
    };
    // Binary bytes change the message in two ways. With no header or record the whole file is
    // called binary; in a real log only the first bad line is described so, and if that line is
    // text, it is quoted and the binary one merely counted.
    for (const auto &c : cases) {
        const LogContents log = readLog(c.text);
        EXPECT_EQ(logProblemText(c.name, log), c.problem) << c.name;
        EXPECT_EQ(log.firstBadText.find("\\x"), std::string::npos) << c.name;
    }
    // A log still being written whose last block is not yet filled in reads as it is.
    const LogContents writing = readLog(logOf({"14:05:09,14.7"}) + std::string(5, '\0'));
    EXPECT_TRUE(isDataLog(writing));
    EXPECT_EQ(logProblemText("run.txt", writing), "");
}

// Marks and elapsed times may follow a reading in any of its spellings. An old comma reading with
// a mark has four fields: "14:05:19,14,7,Mark 1" is 14.7 with mark 1.
TEST(LogReader, MarkedAndExtendedRecordsInEveryForm)
{
    // The three lists of a row must have the same length, because the loop below indexes them
    // together.
    const struct
    {
        const char *name;
        std::string text;
        std::vector<int> scaled;  // each record's reading, x10 or x100
        std::vector<int> marks;   // each record's mark, 0 for none
        std::vector<int> elapsed; // each record's milliseconds, -1 for none
        // Marks alone leave the layout Classic; the rows that expect Extended have the Elapsed and
        // Mark columns in their header.
        LogLayout layout;
        const char *symbol;
    } cases[] = {
        {"classic",
         logOf({"14:05:18,14.7", "14:05:19,14.8"}),
         {147, 148},
         {0, 0},
         {-1, -1},
         LogLayout::Classic,
         "."},
        {"marked point",
         logOf({"14:05:18,14.7", "14:05:19,14.7,Mark 3", "14:05:19,14.8"}),
         {147, 147, 148},
         {0, 3, 0},
         {-1, -1, -1},
         LogLayout::Classic,
         "."},
        {"marked comma",
         logOf({"14:05:19,\"14,7\",Mark 3", "14:05:19,\"1,00\",Mark 12"}),
         {147, 100},
         {3, 12},
         {-1, -1},
         LogLayout::Classic,
         ","},
        {"marked old comma",
         logOf({"14:05:19,14,7,Mark 1", "14:05:19,14,8"}),
         {147, 148},
         {1, 0},
         {-1, -1},
         LogLayout::Classic,
         ","},
        {"extended point",
         "Brolin UEGO datalog\r\nTime,AFR/LAMBDA,Elapsed,Mark\r\n14:05:09,14.7,0.000,\r\n"
         "14:05:09,14.8,0.050,\r\n14:05:21,0.98,12.350,Mark 2\r\n",
         {147, 148, 98},
         {0, 0, 2},
         {0, 50, 12350},
         LogLayout::Extended,
         "."},
        {"extended comma",
         "Brolin UEGO datalog\nTime,AFR/LAMBDA,Elapsed,Mark\n14:05:09,\"14,7\",\"0,000\",\n"
         "2:05:21 PM,\"1,00\",\"36000,100\",Mark 1\n",
         {147, 100},
         {0, 1},
         {0, 36000100},
         LogLayout::Extended,
         ","},
    };
    for (const auto &c : cases) {
        const LogContents log = readLog(c.text);
        // On a failure the reader's own message is added, which names the first line it refused.
        EXPECT_TRUE(log.badLines.empty()) << c.name << ": " << logProblemText("run", log);
        ASSERT_EQ(log.records.size(), c.scaled.size()) << c.name;
        for (std::size_t i = 0; i < c.scaled.size(); ++i) {
            EXPECT_EQ(log.records[i].reading.scaled, c.scaled[i]) << c.name << " " << i;
            EXPECT_EQ(log.records[i].mark, c.marks[i]) << c.name << " " << i;
            // Seconds with three decimals become whole milliseconds: "36000,100" is 36000100.
            EXPECT_EQ(log.records[i].elapsedMs, c.elapsed[i]) << c.name << " " << i;
        }
        EXPECT_EQ(log.layout, c.layout) << c.name;
        EXPECT_EQ(log.format.decimalSymbol, c.symbol) << c.name;
    }
}

// A mark needs the exact word and a number from 1 up with nothing after it. An elapsed time needs
// exactly three decimals and must fit its range. The last text shows that an old comma reading
// cannot be combined with an elapsed time.
TEST(LogReader, FieldsAfterTheReadingThatAreNeitherAMarkNorAnElapsedTime)
{
    // Each line is skipped as a record that cannot be read; the good records round them read.
    const char *bad[] = {
        "14:05:19,14.7,Mark",          "14:05:19,14.7,Mark 0",        "14:05:19,14.7,mark 3",
        "14:05:19,14.7,Mark 3x",       "14:05:19,14.7,Mark 3,",       "14:05:19,14.7,0.05,",
        "14:05:19,14.7,12.350,Note",   "14:05:19,14.7,1.2345,",       "14:05:19,14.7,,",
        "14:05:19,14.7,99999999.000,", "14:05:19,14.7,0.000,Mark 1,", "14:05:19,14,7,0.000,",
    };
    for (const char *line : bad) {
        const LogContents log = readLog(logOf({"14:05:18,14.7", line, "14:05:20,14.9"}));
        EXPECT_EQ(log.records.size(), 2u) << line;
        EXPECT_EQ(log.badLines, std::vector<int>({4})) << line;
    }
    // Blanks around the mark are dropped, but a leading zero in its number, as in the next check,
    // is refused.
    EXPECT_EQ(parseLogMark(" Mark 7 "), 7);
    EXPECT_EQ(parseLogMark("Mark 07"), std::nullopt);
    // The largest time that fits: 2147483647 milliseconds is the top of a 32-bit int, and one
    // millisecond more gives no value instead of wrapping round.
    EXPECT_EQ(parseLogElapsed("2147483.647"), 2147483647);
    EXPECT_EQ(parseLogElapsed("2147483.648"), std::nullopt);
    // U+066B is the Arabic decimal separator. The escape takes exactly four hex digits, so the 350
    // after it stays text.
    EXPECT_EQ(parseLogElapsed("12\u066B350"), 12350);
}

// A fast way of reading must accept and refuse exactly what the ordinary one does. Changing either
// calls for a row here for each form near the border between them.
TEST(LogReader, LinesAlmostLikeTheCommonOneReadAsAnyOther)
{
    // Each line as one record among a run of common ones (which are read a run at a time,
    // straight from the bytes) and as the log's last line, with CR LF and with LF: the record it
    // is, or a line skipped.
    const struct
    {
        const char *line;
        int second; // -1: skipped, not a record
        int scaled;
        int decimals;
        // Milliseconds, or -1 for none. The header logOf writes has no Elapsed column, yet rows
        // with such a field expect it to be read: the line's own fields decide.
        int elapsed;
    } cases[] = {
        {"14:05:19,14.7", at(14, 5, 19), 147, 1, -1},
        {"4:05:19,9.8", at(4, 5, 19), 98, 1, -1},
        {"04:05:19,100.0", at(4, 5, 19), 1000, 1, -1},
        {"14:05:19,1.00", at(14, 5, 19), 100, 2, -1},
        {"14:05:19,\"14,7\"", at(14, 5, 19), 147, 1, -1},
        {"14:05:19,\"0.85\"", at(14, 5, 19), 85, 2, -1},
        {"14.05.19,14.7", at(14, 5, 19), 147, 1, -1},
        {"14:05:19,14.7,12.350,", at(14, 5, 19), 147, 1, 12350},
        {"14:05:19,\"14,7\",\"12,350\",", at(14, 5, 19), 147, 1, 12350},
        {"14:05:19,14.7,2147483.647,", at(14, 5, 19), 147, 1, 2147483647},
        // Not quite the common line, but a record all the same.
        {"14:05:19, 14.7 ", at(14, 5, 19), 147, 1, -1},
        {"14:5:19,14.7", at(14, 5, 19), 147, 1, -1},
        {"14:05:19,14,7", at(14, 5, 19), 147, 1, -1},
        {"14 05 19,14.7", at(14, 5, 19), 147, 1, -1},
        {"14:05:19,14.7,0.050, ", at(14, 5, 19), 147, 1, 50},
        {"14:05:19,14\u066B7", at(14, 5, 19), 147, 1, -1},
        // Not records at all.
        {"14:05:19,14.7,9999999.000,", -1, 0, 0, 0}, // 115 days since the first record
        {"14:05:19,14.7,2147483.648,", -1, 0, 0, 0},
        {"14:05:19,14.7,0.000", -1, 0, 0, 0},
        {"14:05:19,14.7,0.00,", -1, 0, 0, 0},
        {"14:05:19,14.7,0.000,,", -1, 0, 0, 0},
        {"14:05:19,14.755", -1, 0, 0, 0},
        {"14:05:19,1000.0", -1, 0, 0, 0},
        {"14:05:19,14.", -1, 0, 0, 0},
        {"14:05:19,\"14.7", -1, 0, 0, 0},
        {"14:05:19,\"14,7\"x", -1, 0, 0, 0},
        {"24:05:19,14.7", -1, 0, 0, 0},
        {"14:60:19,14.7", -1, 0, 0, 0},
        {"14:05:60,14.7", -1, 0, 0, 0},
        {"140:05:19,14.7", -1, 0, 0, 0},
        {"14:05-19,14.7", -1, 0, 0, 0},
        {"14:05:19;14.7", -1, 0, 0, 0},
        {"14:05:19 PM,14.7,", -1, 0, 0, 0},
    };
    for (const auto &c : cases) {
        for (const bool last : {false, true}) {
            std::vector<std::string> lines = {"14:05:18,14.7", c.line};
            // Five common lines after the odd one let the reader return to reading in runs;
            // without them the odd line is the log's last.
            if (!last)
                lines.insert(lines.end(), 5, "14:05:20,14.8");
            for (const char *end : {"\r\n", "\n"}) {
                const LogContents log = readLog(logOf(lines, end));
                const std::string what = std::string(c.line) + (last ? " (last)" : "");
                if (c.second < 0) {
                    EXPECT_EQ(log.badLines, std::vector<int>({4})) << what;
                    // One record fewer than lines: 6 of 7 with the common lines after it, 1 of 2
                    // when it is last.
                    EXPECT_EQ(log.records.size(), lines.size() - 1) << what;
                    continue;
                }
                EXPECT_TRUE(log.badLines.empty()) << what;
                ASSERT_EQ(log.records.size(), lines.size()) << what;
                const LogRecord &record = log.records[1];
                EXPECT_EQ(record.line, 4) << what;
                EXPECT_EQ(record.secondOfDay, c.second) << what;
                EXPECT_EQ(record.reading.scaled, c.scaled) << what;
                EXPECT_EQ(record.reading.decimals, c.decimals) << what;
                EXPECT_EQ(record.elapsedMs, c.elapsed) << what;
                // When common lines follow, the last record must be their 14.8, which shows that
                // reading went on properly past the odd line.
                EXPECT_EQ(log.records.back().reading.scaled, last ? c.scaled : 148) << what;
            }
        }
    }
}

// Each layout gives 2 starts x 5 seconds x 5 records = 50 lines, crossing both noon and midnight,
// the two places where hour 12 changes its half.
TEST(LogReader, LongRunsOfTwelveHourLogs)
{
    // Five records a second from 11:59:58 to 12:00:02 and from 23:59:58 to 0:00:02, in each
    // layout of a 12-hour clock, with the reading quoted after a decimal comma: every record in
    // its half of the day.
    const struct
    {
        const char *am;
        const char *pm;
        bool before;
        std::vector<DesignatorHint> hints;
    } layouts[] = {
        {"AM", "PM", false, {}},
        {"AM", "PM", true, {}},
        {"a. m.", "p. m.", false, {}},
        {"\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C", true, {}}, // 午前 午後
        {"vorm.", "nachm.", false, {{"vorm.", "nachm."}}},
    };
    for (const auto &layout : layouts) {
        std::vector<std::string> lines;
        std::vector<int> seconds;
        for (const int start : {at(11, 59, 58), at(23, 59, 58)}) {
            for (int second = start; second < start + 5; ++second) {
                // Wraps the seconds past midnight: 86398 + 2 = 86400 becomes 0.
                const int day = second % (24 * 3600);
                // A 12-hour clock shows 12 where the remainder is 0, so both 0:00:01 and 12:00:01
                // are written 12:00:01 and only the designator tells them apart.
                const int hour = day / 3600 % 12 == 0 ? 12 : day / 3600 % 12;
                char time[16];
                std::snprintf(time, sizeof time, "%d:%02d:%02d", hour, day / 60 % 60, day % 60);
                const std::string designator = day < 12 * 3600 ? layout.am : layout.pm;
                const std::string text =
                    layout.before ? designator + " " + time : std::string(time) + " " + designator;
                for (int i = 0; i < 5; ++i) {
                    lines.push_back(text + ",\"14,7\"");
                    // Kept in step with the lines, so that index i means the same record in both
                    // lists.
                    seconds.push_back(day);
                }
            }
        }
        const LogContents log = readLog(logOf(lines), layout.hints);
        EXPECT_TRUE(log.badLines.empty()) << layout.am;
        ASSERT_EQ(log.records.size(), seconds.size()) << layout.am;
        for (std::size_t i = 0; i < seconds.size(); ++i) {
            EXPECT_EQ(log.records[i].secondOfDay, seconds[i]) << layout.am << " " << i;
            EXPECT_EQ(log.records[i].reading.scaled, 147) << layout.am << " " << i;
        }
        // The designators come back just as the log spells them, not turned into AM and PM.
        EXPECT_EQ(log.format.amDesignator, layout.am);
        EXPECT_EQ(log.format.pmDesignator, layout.pm);
        EXPECT_EQ(log.format.designatorBefore, layout.before);
        EXPECT_EQ(log.format.decimalSymbol, ",");
    }

    // The hour's leading zero is the log's as soon as one record has it.
    const LogContents zero =
        readLog(logOf({"9:05:03 AM,14.7", "9:05:03 AM,14.7", "9:05:03 AM,14.7", "9:05:03 AM,14.7",
                       "09:05:04 AM,14.7", "9:05:04 AM,14.7", "9:05:04 AM,14.7"}));
    EXPECT_TRUE(zero.format.hourLeadingZero);
}

// A reading has one to three digits, a decimal symbol and one or two decimals; blanks around it
// are ignored. "14\xD9" ends after the first byte of the two that encode U+066B in UTF-8, so it
// tests a separator cut in half.
TEST(LogReader, ReadingTexts)
{
    const struct
    {
        const char *text;
        int scaled; // -1: not a reading
        int decimals;
    } cases[] = {
        {"14.7", 147, 1},  {"14,7", 147, 1},   {" 9.8 ", 98, 1},      {"1.00", 100, 2},
        {"0,85", 85, 2},   {"100.0", 1000, 1}, {"14\u066B7", 147, 1}, {"14", -1, 0},
        {"14.", -1, 0},    {".7", -1, 0},      {"1.005", -1, 0},      {"-1.0", -1, 0},
        {"1000.0", -1, 0}, {"14;7", -1, 0},    {"14\xD9", -1, 0},     {"", -1, 0},
    };
    for (const auto &c : cases) {
        const std::optional<LogReadingText> reading = parseLogReading(c.text);
        if (c.scaled < 0) {
            EXPECT_FALSE(reading.has_value()) << c.text;
            // Goes on to the next text, since there is no value to look into.
            continue;
        }
        ASSERT_TRUE(reading.has_value()) << c.text;
        EXPECT_EQ(reading->scaled, c.scaled) << c.text;
        EXPECT_EQ(reading->decimals, c.decimals) << c.text;
    }
}

} // namespace
} // namespace uego

#pragma once
// The data log's format, for the writer and the reader alike: the two header lines, the record
// line (the time of day and the reading, separated by a comma, each a CSV field, ending in
// CR LF), and the time of day as the regional settings lay it out.
//
// Two forms. Classic, the default: `time,reading`, and a third field `Mark N` on the one
// record a mark falls on. Extended: the second header line names four columns and every
// record has them, `time,reading,elapsed,mark`, the mark field empty where there is none.

#include "RegionalSettings.h"
#include "TimeOfDay.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace uego {

inline const std::string kLogHeader1 = "Brolin UEGO datalog";
inline const std::string kLogHeader2 = "Time,AFR/LAMBDA";
inline constexpr char kLogFieldSeparator = ',';
inline constexpr std::string_view kLogLineEnd = "\r\n";

enum class LogLayout
{
    Classic,  // Time,AFR/LAMBDA
    Extended, // Time,AFR/LAMBDA,Elapsed,Mark
};
inline const std::string kLogHeader2Extended = "Time,AFR/LAMBDA,Elapsed,Mark";
// The mark field: "Mark 3", counting from 1 in each log.
inline const std::string kLogMarkWord = "Mark";

// The second header line of a layout.
const std::string &logHeader2(LogLayout layout);
// "Mark N".
std::string logMarkText(int number);
// Seconds with exactly three decimals in `decimalSymbol`, from milliseconds: "12.350",
// "0,000".
std::string logElapsedText(std::int64_t ms, const std::string &decimalSymbol);

// The fields of one record as the writer has them: the time and reading texts, the elapsed
// seconds' text (extended only) and the mark's text (empty: no mark).
struct LogRecordText
{
    std::string time;
    std::string reading;
    std::string elapsed;
    std::string mark;
};
// The record line of `layout`, its line end included; each field as csvField has it, so a
// reading or an elapsed time with a decimal comma is quoted.
std::string logRecordLine(LogLayout layout, const LogRecordText &record);

// One field as CSV has it: as it is, unless it holds a comma, a double quote or a line end;
// then between double quotes, with each double quote doubled.
std::string csvField(const std::string &text);

// A record line, its line end included. Where the decimal symbol is a comma, "14,7" is quoted,
// so that a spreadsheet reads one number rather than the two fields 14 and 7.
std::string logRecordLine(const std::string &timeText, const std::string &reading);

// Up to six fields of a line (without its line end), quoted or not, as views into the line: a
// record's time and reading, the reading possibly split in two by an unquoted decimal comma
// (`05:11:28,14,7`, as older logs have it), then a mark, or an extended record's elapsed time
// and mark field. Nothing when the line has more fields, a quote is not closed or is followed
// by something other than a comma, or a quoted field holds a doubled quote (no field of a
// record does).
struct LogLineFields
{
    std::array<std::string_view, 6> text;
    std::array<bool, 6> quoted{};
    std::size_t count = 0;
};
std::optional<LogLineFields> splitLogLine(std::string_view line);

// The time text of a record: hour, separator, minutes, separator, seconds, and on a 12-hour
// clock the designator before or after it.
std::string formatTimeOfDay(const TimeOfDay &time, const RegionalSettings &regional);

// One time text as written: the clock's three numbers and the designator, if any.
struct LogTimeText
{
    int hour = 0; // as written: 0..23, or 1..12 with a designator
    int minute = 0;
    int second = 0;
    std::string_view designator; // empty on a 24-hour clock
    bool designatorBefore = false;
    std::string_view separator; // between hour and minute
    bool hourLeadingZero = false;
};

// A field of a log line without the blanks around it (spaces, tabs, a stray CR).
std::string_view trimLogField(std::string_view text);
inline bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A time text in any layout formatTimeOfDay writes: "14:05:09", "2:05:08 PM", "AM 9:05:03",
// "09.05.03", "午後 2:05:08"; or nothing.
std::optional<LogTimeText> parseLogTime(std::string_view text);

} // namespace uego

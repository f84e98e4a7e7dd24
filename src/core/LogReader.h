#pragma once
// Reads a data log as the monitor writes it, or has written it: two header lines, then one
// record a line, "time,reading", ending in CR LF or LF.
//
// - The time is in any regional format the log writer produces: 12 or 24 hours, with or
//   without the hour's leading zero, any separator, a morning/afternoon designator before or
//   after the time.
// - The reading has the decimals of an air/fuel ratio or of lambda (Quantities.h), after '.',
//   ',' or one multi-byte UTF-8 decimal symbol. It may be quoted as CSV has it
//   (`05:11:28,"14,7"`); an unquoted reading with a decimal comma, as older logs have it,
//   splits into two fields (`05:11:28,14,7`) and is joined again.
// - A last line without its line end is a record cut off at the log's 128-byte write-out (the
//   log is still being written): it is left out, not counted as bad.
// - Any other line that is neither a header nor a record is bad: it is skipped and counted.

#include "LogFormat.h"
#include "Quantities.h"
#include "RegionalSettings.h"
#include "Units.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace uego {

// One reading text as written.
struct LogReadingText
{
    int scaled = 0; // the reading times 10 (one decimal) or times 100 (two decimals)
    // The decimals say the quantity: those of an air/fuel ratio, or of lambda.
    int decimals = decimalsOf(DisplayMode::AirFuelRatio);
    DisplayMode quantity() const
    {
        return decimals == decimalsOf(DisplayMode::AirFuelRatio) ? DisplayMode::AirFuelRatio
                                                                 : DisplayMode::Lambda;
    }
    double value() const
    {
        constexpr double kPowersOfTen[] = {1.0, 10.0, 100.0};
        return scaled / kPowersOfTen[decimals];
    }
};

// "14.7", "14,7", "1.00", "0,85", "14٫7"; surrounding spaces allowed; or nothing.
std::optional<LogReadingText> parseLogReading(std::string_view text);

struct LogRecord
{
    int line = 0;        // 1-based line number in the file
    int secondOfDay = 0; // 0..86399, morning and afternoon told apart
    bool twelveHour = false;
    LogReadingText reading;
};

struct LogContents
{
    std::vector<LogRecord> records;
    std::vector<int> badLines; // line numbers of lines that are neither header nor record
    std::string firstBadText;  // the first bad line as it reads, shortened
    // Bytes that are not text (control codes, as in a program or a picture): in the first bad
    // line, whose text is then left empty; in any bad line or the unfinished last one.
    bool firstBadBinary = false;
    bool binarySeen = false;
    bool headerSeen = false;  // the first header line is there
    bool lastLineCut = false; // a last line without its line end was left out
    // How the log writes its times and readings (separator, clock, designators, decimal
    // symbol), taken from its records, so that times and values can be shown as in the file.
    RegionalSettings format;
};

// Morning and afternoon designators that the reader should know besides the common ones, such
// as those of the user's regional settings (the log was most likely written on this machine).
struct DesignatorHint
{
    std::string am;
    std::string pm;
};

LogContents readLog(std::string_view text, const std::vector<DesignatorHint> &hints = {});

// Whether the text is a data log at all: its header, or at least one record.
bool isDataLog(const LogContents &contents);

// The message for a log that cannot be read, or has lines that cannot: names the file, the
// first bad line and how many lines were skipped. Empty when every line was read.
std::string logProblemText(const std::string &fileName, const LogContents &contents);

} // namespace uego

#pragma once
// Reads a data log as the monitor writes it, or has written it: two header lines, then one
// record a line, ending in CR LF or LF. Every form of LogFormat.h reads: classic
// ("time,reading"), classic with a mark's third field on the one record it falls on
// ("time,reading,Mark 3"), and extended ("time,reading,elapsed,mark", the mark field empty
// where there is none, the elapsed seconds with three decimals).
//
// - The time is in any regional format the log writer produces: 12 or 24 hours, with or
//   without the hour's leading zero, any separator, a morning/afternoon designator before or
//   after the time.
// - The reading has the decimals of an air/fuel ratio or of lambda (Quantities.h), after '.',
//   ',' or one multi-byte UTF-8 decimal symbol. It may be quoted as CSV has it
//   (`05:11:28,"14,7"`); an unquoted reading with a decimal comma, as older logs have it,
//   splits into two fields (`05:11:28,14,7`) and is joined again.
// - The elapsed seconds of an extended record have three decimals after the same symbols and
//   may be quoted the same way ("12.350", "\"12,350\"").
// - A last line without its line end is a record cut off at the log's 128-byte write-out (the
//   log is still being written): it is left out, not counted as bad.
// - Any other line that is neither a header nor a record is bad: it is skipped and counted.

#include "LogFormat.h"
#include "Quantities.h"
#include "RegionalSettings.h"
#include "Units.h"

#include <cstddef>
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

// "Mark 3" (blanks around it allowed): its number, from 1; or nothing.
std::optional<int> parseLogMark(std::string_view text);
// "12.350", "0,000": whole milliseconds, up to 2^31 - 1 (some 24 days); or nothing.
std::optional<std::int32_t> parseLogElapsed(std::string_view text);

struct LogRecord
{
    int line = 0;        // 1-based line number in the file
    int secondOfDay = 0; // 0..86399, morning and afternoon told apart
    bool twelveHour = false;
    LogReadingText reading;
    int mark = 0; // the mark's number on this record; 0: none
    // Extended logs: milliseconds since the log's first record, by the sample clock; -1 in a
    // classic log.
    std::int32_t elapsedMs = -1;
};

struct LogContents
{
    std::vector<LogRecord> records; // readLog's; a LogScanner hands them to its sink instead
    std::size_t recordCount = 0;
    std::vector<int> badLines; // line numbers of lines that are neither header nor record
    std::string firstBadText;  // the first bad line as it reads, shortened
    // Bytes that are not text (control codes, as in a program or a picture): in the first bad
    // line, whose text is then left empty; in any bad line or the unfinished last one.
    bool firstBadBinary = false;
    bool binarySeen = false;
    bool headerSeen = false;               // the first header line is there
    LogLayout layout = LogLayout::Classic; // as the second header line names it
    bool lastLineCut = false;              // a last line without its line end was left out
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

// A record as the scanner reads it, before the half of the day of a 12-hour clock is known.
struct ScannedRecord
{
    int line = 0;
    int clockSecond = 0; // as written: the hour (12 read as 0 on a 12-hour clock) * 3600 + ...
    int designator = -1; // the index of its designator among those met; -1: a 24-hour clock
    LogReadingText reading;
    int mark = 0;
    std::int32_t elapsedMs = -1;
};

class RecordSink
{
public:
    virtual ~RecordSink() = default;
    virtual void record(const ScannedRecord &record) = 0;
    // Records that follow one another in the log, as the scanner reads a run of common lines:
    // each to record() unless the sink takes them some faster way.
    virtual void records(const ScannedRecord *first, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            record(first[i]);
    }
};

// Reads a log from its bytes fed in pieces that may end anywhere (within a line, between CR
// and LF), as a file is read block by block: each record goes to the sink as it is read, so
// that no copy of the file is kept. readLog is one feed of the whole text.
//
// After the first record, the common record line (a time of day with one-byte separators,
// before or after it the designator met last, a reading with a point or quoted with a comma,
// an extended record's elapsed time without a mark; see quickLine in LogReader.cpp) is read
// straight from the bytes, a run of them at a time; every other line, and any line that is
// almost but not quite the common one, goes to the general reader, which comes to the same
// record for every line both read.
class LogScanner
{
public:
    explicit LogScanner(RecordSink &sink, std::vector<DesignatorHint> hints = {});

    void feed(std::string_view bytes);
    // Takes in `later`, a scanner that read the lines following those fed here (which ended
    // with a line end), as if this one had read them too: its lines counted on from these, its
    // bad lines, header and format, the designators it met added to these in the order met,
    // its unfinished last line. Gives the index here of each designator `later` met (as its
    // records handed to its sink have them). Nothing, and nothing taken, where the two cannot
    // come to what one scanner reading both would have: the bytes fed here ended within a
    // line, or the two met more designators than a log may have.
    std::optional<std::vector<int>> join(LogScanner &later);
    // The end of the file: a last line without its line end is left out. The log's facts,
    // without its records (recordCount says how many went to the sink).
    LogContents finish();
    // After finish(): whether the designator of that index is the afternoon's.
    bool afternoon(int designator) const;

private:
    const char *quickRecords(const char *from, const char *end);
    const char *quickLine(const char *line, ScannedRecord &record, bool &hourLeadingZero) const;
    void readLine(std::string_view line);
    void bad(std::string_view line);

    RecordSink &m_sink;
    std::vector<DesignatorHint> m_hints;
    LogContents m_log;
    std::vector<std::string> m_designators; // in the order met
    std::vector<bool> m_afternoon;
    std::string m_carry; // the start of a line that the last piece cut
    int m_lineNumber = 0;
    bool m_formatTaken = false;
    bool m_symbolTaken = false;
    // The designator the quick path looks for: the one met last, unless it is one the quick
    // path does not read (-1).
    int m_quickDesignator = -1;
    std::vector<ScannedRecord> m_batch; // a run of common lines' records, handed on together
};

// Whether the text is a data log at all: its header, or at least one record.
bool isDataLog(const LogContents &contents);

// The message for a log that cannot be read, or has lines that cannot: names the file, the
// first bad line and how many lines were skipped. Empty when every line was read.
std::string logProblemText(const std::string &fileName, const LogContents &contents);

} // namespace uego

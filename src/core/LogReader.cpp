#include "LogReader.h"

#include "LogFormat.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace uego {

namespace {

constexpr int kSecondsPerHalfDay = 12 * 3600;
constexpr std::size_t kShownBadText = 40;

// The length of the decimal symbol at the start of `text`: '.' or ',', or one multi-byte UTF-8
// character (some regions use their own, such as U+066B); 0 when there is none.
std::size_t decimalSymbolLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead == '.' || lead == ',')
        return 1;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0;
    return length;
}

std::optional<LogReadingText> parseReading(std::string_view text, std::string_view *symbolOut)
{
    text = trimLogField(text);
    std::size_t point = 0;
    while (point < text.size() && isAsciiDigit(text[point]))
        ++point;
    if (point == 0 || point > 3)
        return std::nullopt;
    const std::size_t symbol = decimalSymbolLength(text.substr(point));
    if (symbol == 0)
        return std::nullopt;
    const std::string_view fraction = text.substr(point + symbol);
    if (fraction.empty() ||
        fraction.size() > static_cast<std::size_t>(decimalsOf(DisplayMode::Lambda)) ||
        !std::all_of(fraction.begin(), fraction.end(), isAsciiDigit))
        return std::nullopt;

    LogReadingText reading;
    reading.decimals = static_cast<int>(fraction.size());
    for (char c : text.substr(0, point))
        reading.scaled = reading.scaled * 10 + (c - '0');
    for (char c : fraction)
        reading.scaled = reading.scaled * 10 + (c - '0');
    if (symbolOut)
        *symbolOut = text.substr(point, symbol);
    return reading;
}

// A designator's text reduced for comparison: ASCII letters in lower case, without dots and
// spaces (plain, no-break and narrow no-break), so that "AM", "am", "a.m." and "a. m." match.
std::string reducedDesignator(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' || c == ' ')
            continue;
        if (text.substr(i, 2) == "\xC2\xA0") {
            ++i;
            continue;
        }
        if (text.substr(i, 3) == "\xE2\x80\xAF") {
            i += 2;
            continue;
        }
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

// Designators of the regions whose clock has 12 hours, as they reduce; morning first.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kKnownDesignators = {{
    {"am", "pm"},
    {"a", "p"},
    {"\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C"}, // 午前 午後
    {"\xE4\xB8\x8A\xE5\x8D\x88", "\xE4\xB8\x8B\xE5\x8D\x88"}, // 上午 下午
    {"\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84"}, // 오전 오후
    {"\xD8\xB5", "\xD9\x85"},                                 // ص م
    {"\xCF\x80\xCE\xBC", "\xCE\xBC\xCE\xBC"},                 // πμ μμ
}};

enum class Half
{
    Unknown,
    Morning,
    Afternoon,
};

Half halfOf(const std::string &designator, const std::vector<DesignatorHint> &hints)
{
    const std::string reduced = reducedDesignator(designator);
    if (reduced.empty())
        return Half::Unknown;
    for (const DesignatorHint &hint : hints) {
        const std::string am = reducedDesignator(hint.am);
        const std::string pm = reducedDesignator(hint.pm);
        if (am == pm)
            continue;
        if (reduced == am)
            return Half::Morning;
        if (reduced == pm)
            return Half::Afternoon;
    }
    for (const auto &[am, pm] : kKnownDesignators) {
        if (reduced == am)
            return Half::Morning;
        if (reduced == pm)
            return Half::Afternoon;
    }
    return Half::Unknown;
}

// Bytes no text line holds: control codes other than the tab (the line's CR and LF are
// gone by now).
bool holdsBinary(std::string_view line)
{
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
}

std::string shownText(std::string_view line)
{
    std::string out;
    for (std::size_t i = 0; i < line.size() && i < kShownBadText; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (line.size() > kShownBadText)
        out += "...";
    return out;
}

// What the messages tell of a bad line, before it is counted.
void noteBad(LogContents &log, std::string_view line)
{
    const bool binary = holdsBinary(line);
    log.binarySeen = log.binarySeen || binary;
    if (!log.badLines.empty())
        return;
    log.firstBadBinary = binary;
    if (!binary)
        log.firstBadText = shownText(line);
}

// Whether every character of `text` is a digit, and there is one at least.
bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// The number of a mark's text, "Mark 3".
std::optional<int> markNumber(std::string_view text)
{
    text = trimLogField(text);
    if (!text.starts_with(kLogMarkWord) || text.size() < kLogMarkWord.size() + 2 ||
        text[kLogMarkWord.size()] != ' ')
        return std::nullopt;
    const std::string_view digits = text.substr(kLogMarkWord.size() + 1);
    if (!allDigits(digits) || digits.size() > 9 || digits.front() == '0')
        return std::nullopt;
    int number = 0;
    for (const char c : digits)
        number = number * 10 + (c - '0');
    return number;
}

std::optional<std::int32_t> elapsedMilliseconds(std::string_view text)
{
    text = trimLogField(text);
    std::size_t point = 0;
    while (point < text.size() && isAsciiDigit(text[point]))
        ++point;
    if (point == 0 || point > 7) // more than 24 days does not fit
        return std::nullopt;
    const std::size_t symbol = decimalSymbolLength(text.substr(point));
    const std::string_view fraction =
        symbol == 0 ? std::string_view() : text.substr(point + symbol);
    if (fraction.size() != 3 || !allDigits(fraction))
        return std::nullopt;
    std::int64_t ms = 0;
    for (const char c : text.substr(0, point))
        ms = ms * 10 + (c - '0');
    for (const char c : fraction)
        ms = ms * 10 + (c - '0');
    if (ms > 0x7FFFFFFF)
        return std::nullopt;
    return static_cast<std::int32_t>(ms);
}

// One record line's fields, read.
struct RecordFields
{
    std::optional<LogTimeText> time;
    LogReadingText reading;
    std::string_view symbol; // the reading's decimal symbol
    int mark = 0;
    std::int32_t elapsedMs = -1;
};

// Up to six fields of a line, quoted or not (as splitLogLine, with room for every form).
struct WideFields
{
    std::array<std::string_view, 6> text;
    std::array<bool, 6> quoted{};
    std::size_t count = 0;
};

std::optional<WideFields> splitWide(std::string_view line)
{
    WideFields fields;
    std::size_t i = 0;
    for (;;) {
        if (fields.count == fields.text.size())
            return std::nullopt;
        std::string_view text;
        bool quoted = false;
        if (i < line.size() && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            text = line.substr(i + 1, close - i - 1);
            quoted = true;
            i = close + 1;
            if (i < line.size() && line[i] != kLogFieldSeparator)
                return std::nullopt;
        } else {
            const std::size_t comma = std::min(line.find(kLogFieldSeparator, i), line.size());
            text = line.substr(i, comma - i);
            i = comma;
        }
        fields.text[fields.count] = text;
        fields.quoted[fields.count] = quoted;
        ++fields.count;
        if (i >= line.size())
            return fields;
        ++i; // the comma
    }
}

// A record line in any form: the time, then the reading (one field, or two that an unquoted
// decimal comma split), then either nothing, a mark (classic) or the elapsed time and the
// mark field (extended, whose mark field may be empty).
std::optional<RecordFields> parseRecordLine(std::string_view line)
{
    const std::optional<WideFields> fields = splitWide(line);
    if (!fields || fields->count < 2)
        return std::nullopt;
    RecordFields record;
    record.time = parseLogTime(fields->text[0]);
    if (!record.time)
        return std::nullopt;

    // The reading: one field; or, unquoted, two runs of digits that only the comma joins.
    std::size_t next = 2;
    std::optional<LogReadingText> reading = parseReading(fields->text[1], &record.symbol);
    const auto rest = [&](std::size_t from) { return fields->count - from; };
    const bool splitComma = !fields->quoted[1] && fields->count >= 3 && !fields->quoted[2] &&
                            allDigits(fields->text[1]) && allDigits(fields->text[2]) &&
                            !(rest(2) == 2 && elapsedMilliseconds(fields->text[2]));
    if (!reading && splitComma) {
        const std::string_view whole = fields->text[1];
        const std::string_view decimals = fields->text[2];
        reading = parseReading(line.substr(static_cast<std::size_t>(whole.data() - line.data()),
                                           whole.size() + 1 + decimals.size()),
                               &record.symbol);
        next = 3;
    }
    if (!reading)
        return std::nullopt;
    record.reading = *reading;

    if (rest(next) == 0)
        return record;
    if (rest(next) == 1) { // classic with a mark
        const std::optional<int> mark = markNumber(fields->text[next]);
        if (!mark)
            return std::nullopt;
        record.mark = *mark;
        return record;
    }
    if (rest(next) == 2 && next == 2) { // extended: elapsed, and a mark or nothing
        const std::optional<std::int32_t> elapsed = elapsedMilliseconds(fields->text[2]);
        if (!elapsed)
            return std::nullopt;
        record.elapsedMs = *elapsed;
        if (!trimLogField(fields->text[3]).empty()) {
            const std::optional<int> mark = markNumber(fields->text[3]);
            if (!mark)
                return std::nullopt;
            record.mark = *mark;
        }
        return record;
    }
    return std::nullopt;
}
} // namespace

std::optional<LogReadingText> parseLogReading(std::string_view text)
{
    return parseReading(text, nullptr);
}

std::optional<int> parseLogMark(std::string_view text)
{
    return markNumber(text);
}

std::optional<std::int32_t> parseLogElapsed(std::string_view text)
{
    return elapsedMilliseconds(text);
}

namespace {

// The common record line, read at speed: a 24-hour time, the reading (quoted or not), and an
// extended record's elapsed time with no mark. Anything else is left to parseRecordLine.
std::optional<RecordFields> quickRecord(std::string_view line)
{
    const char *p = line.data();
    const char *end = p + line.size();
    const auto digit = [&](const char *at) { return at < end && isAsciiDigit(*at); };
    const auto number = [&](int &value, int least, int most) {
        const char *from = p;
        value = 0;
        while (digit(p) && p - from < most)
            value = value * 10 + (*p++ - '0');
        return p - from >= least && !digit(p);
    };
    RecordFields record;
    LogTimeText time;
    const char *hourStart = p;
    if (!number(time.hour, 1, 2) || p >= end || *p == ',' || *p == '"' || *p == ' ')
        return std::nullopt;
    time.hourLeadingZero = p - hourStart == 2 && time.hour < 10;
    time.separator = std::string_view(p++, 1);
    if (!number(time.minute, 2, 2) || p >= end || *p != time.separator.front())
        return std::nullopt;
    ++p;
    if (!number(time.second, 2, 2) || p >= end || *p != ',')
        return std::nullopt;
    ++p;
    if (time.hour > 23 || time.minute > 59 || time.second > 59)
        return std::nullopt;
    record.time = time;

    // A decimal number of up to `most` whole digits and exactly `decimals` (or 1 to 2, for -1)
    // decimals, quoted or not; an unquoted one has a point.
    const auto decimal = [&](int most, int decimals, int &scaled, int &places,
                             std::string_view &symbol) {
        const bool quoted = p < end && *p == '"';
        p += quoted ? 1 : 0;
        int whole = 0;
        if (!number(whole, 1, most) || p >= end || (*p != '.' && (*p != ',' || !quoted)))
            return false;
        symbol = std::string_view(p++, 1);
        const char *fraction = p;
        int part = 0;
        if (!number(part, 1, decimals < 0 ? 2 : decimals) ||
            (decimals > 0 && p - fraction != decimals))
            return false;
        places = static_cast<int>(p - fraction);
        scaled = whole * (places == 1 ? 10 : places == 2 ? 100 : 1000) + part;
        if (quoted) {
            if (p >= end || *p != '"')
                return false;
            ++p;
        }
        return true;
    };
    int places = 0;
    if (!decimal(3, -1, record.reading.scaled, places, record.symbol))
        return std::nullopt;
    record.reading.decimals = places;
    if (p == end)
        return record;
    if (*p++ != ',')
        return std::nullopt;
    int elapsed = 0;
    std::string_view elapsedSymbol;
    if (!decimal(7, 3, elapsed, places, elapsedSymbol) || p + 1 != end || *p != ',')
        return std::nullopt;
    record.elapsedMs = elapsed;
    return record;
}

} // namespace

LogScanner::LogScanner(RecordSink &sink, std::vector<DesignatorHint> hints)
    : m_sink(sink), m_hints(std::move(hints))
{
}

void LogScanner::feed(std::string_view bytes)
{
    if (!m_carry.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            m_carry.append(bytes);
            return;
        }
        m_carry.append(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
        const std::string line = std::move(m_carry);
        m_carry.clear();
        readLine(line);
    }
    for (;;) {
        const void *found = std::memchr(bytes.data(), '\n', bytes.size());
        if (found == nullptr)
            break;
        const auto end = static_cast<std::size_t>(static_cast<const char *>(found) - bytes.data());
        readLine(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    m_carry.assign(bytes);
}

void LogScanner::bad(std::string_view line)
{
    noteBad(m_log, line);
    m_log.badLines.push_back(m_lineNumber);
}

void LogScanner::readLine(std::string_view line)
{
    ++m_lineNumber;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::optional<RecordFields> fields = quickRecord(line);
    if (!fields) {
        if (line == kLogHeader1) {
            m_log.headerSeen = true;
            return;
        }
        if (line == kLogHeader2Extended) {
            m_log.layout = LogLayout::Extended;
            return;
        }
        if (line == kLogHeader2 || trimLogField(line).empty())
            return;
        fields = parseRecordLine(line);
        if (!fields) {
            bad(line);
            return;
        }
    }
    const LogTimeText &time = *fields->time;
    int designator = -1;
    if (!time.designator.empty()) {
        const auto found = std::find(m_designators.begin(), m_designators.end(), time.designator);
        if (found == m_designators.end() && m_designators.size() == 255) {
            bad(line); // no log has that many designators
            return;
        }
        designator = static_cast<int>(found - m_designators.begin());
        if (found == m_designators.end())
            m_designators.emplace_back(time.designator);
    }
    if (!m_formatTaken) {
        m_formatTaken = true;
        m_log.format.timeSeparator = std::string(time.separator);
        m_log.format.twentyFourHour = time.designator.empty();
        m_log.format.designatorBefore = time.designatorBefore;
    }
    m_log.format.hourLeadingZero = m_log.format.hourLeadingZero || time.hourLeadingZero;
    if (!m_symbolTaken) {
        m_symbolTaken = true;
        m_log.format.decimalSymbol = std::string(fields->symbol);
    }

    ScannedRecord record;
    record.line = m_lineNumber;
    record.designator = designator;
    record.clockSecond =
        (designator >= 0 ? time.hour % 12 : time.hour) * 3600 + time.minute * 60 + time.second;
    record.reading = fields->reading;
    record.mark = fields->mark;
    record.elapsedMs = fields->elapsedMs;
    ++m_log.recordCount;
    m_sink.record(record);
}

LogContents LogScanner::finish()
{
    if (!m_carry.empty()) {
        // Cut off where the writer's last 128-byte block ended.
        m_log.lastLineCut = !trimLogField(m_carry).empty();
        m_log.binarySeen = m_log.binarySeen || holdsBinary(m_carry);
        m_carry.clear();
    }
    // Morning or afternoon: known designators tell it; of two, one known tells the other too.
    // Where none is known, the first met is taken as the morning.
    std::vector<Half> halves;
    for (const std::string &designator : m_designators)
        halves.push_back(halfOf(designator, m_hints));
    if (halves.size() == 2) {
        if (halves[0] == Half::Unknown && halves[1] != Half::Unknown)
            halves[0] = halves[1] == Half::Morning ? Half::Afternoon : Half::Morning;
        else if (halves[1] == Half::Unknown && halves[0] != Half::Unknown)
            halves[1] = halves[0] == Half::Morning ? Half::Afternoon : Half::Morning;
        else if (halves[0] == Half::Unknown)
            halves = {Half::Morning, Half::Afternoon};
    }
    m_afternoon.clear();
    for (std::size_t d = 0; d < m_designators.size(); ++d) {
        m_afternoon.push_back(halves[d] == Half::Afternoon);
        if (halves[d] == Half::Afternoon)
            m_log.format.pmDesignator = m_designators[d];
        else
            m_log.format.amDesignator = m_designators[d];
    }
    return std::move(m_log);
}

bool LogScanner::afternoon(int designator) const
{
    return designator >= 0 && static_cast<std::size_t>(designator) < m_afternoon.size() &&
           m_afternoon[static_cast<std::size_t>(designator)];
}

LogContents readLog(std::string_view text, const std::vector<DesignatorHint> &hints)
{
    // The records as they come, each with its designator's index, placed in the day at the end.
    struct Collect : RecordSink
    {
        std::vector<LogRecord> records;
        std::vector<int> designators;
        void record(const ScannedRecord &scanned) override
        {
            LogRecord record;
            record.line = scanned.line;
            record.secondOfDay = scanned.clockSecond;
            record.twelveHour = scanned.designator >= 0;
            record.reading = scanned.reading;
            record.mark = scanned.mark;
            record.elapsedMs = scanned.elapsedMs;
            records.push_back(record);
            designators.push_back(scanned.designator);
        }
    } collect;
    // Room for a record a line, once.
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    collect.records.reserve(lines);
    collect.designators.reserve(lines);
    LogScanner scanner(collect, hints);
    scanner.feed(text);
    LogContents log = scanner.finish();
    for (std::size_t i = 0; i < collect.records.size(); ++i) {
        if (scanner.afternoon(collect.designators[i]))
            collect.records[i].secondOfDay += kSecondsPerHalfDay;
    }
    log.records = std::move(collect.records);
    return log;
}

bool isDataLog(const LogContents &contents)
{
    return contents.headerSeen || contents.recordCount > 0;
}

std::string logProblemText(const std::string &fileName, const LogContents &contents)
{
    if (!isDataLog(contents)) {
        if (contents.binarySeen)
            return fileName + " is not a data log: it holds binary data";
        if (contents.badLines.empty())
            return fileName + " is not a data log: it holds no records";
        return fileName + " is not a data log: line " + std::to_string(contents.badLines.front()) +
               " reads \"" + contents.firstBadText + "\"";
    }
    if (contents.badLines.empty())
        return {};
    const std::size_t skipped = contents.badLines.size();
    const std::string what =
        contents.firstBadBinary ? "binary data" : "\"" + contents.firstBadText + "\"";
    return fileName + ": line " + std::to_string(contents.badLines.front()) + " is not a record (" +
           what + "); " + std::to_string(skipped) + (skipped == 1 ? " line" : " lines") +
           " skipped";
}

} // namespace uego

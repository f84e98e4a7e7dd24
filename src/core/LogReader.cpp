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

// A record line in any form: the time, then the reading (one field, or two that an unquoted
// decimal comma split), then either nothing, a mark (classic) or the elapsed time and the
// mark field (extended, whose mark field may be empty).
std::optional<RecordFields> parseRecordLine(std::string_view line)
{
    const std::optional<LogLineFields> fields = splitLogLine(line);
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

// The quick path reads no byte more than this past the start of a line: the longest common
// line it takes ("AM 12:59:59,\"100,00\",\"2147483,647\",\r\n" with a designator of the
// longest it looks for) is shorter. The last lines of a piece, closer to its end than that,
// are read from a copy with room after them.
constexpr std::ptrdiff_t kQuickSpan = 64;
constexpr std::size_t kQuickDesignator = 24; // bytes
constexpr std::size_t kMostDesignators = 255;
constexpr std::size_t kQuickBatch = 256; // records handed to the sink together

// The digit's value; above 9 for any other byte.
inline unsigned digitAt(const char *at)
{
    return static_cast<unsigned>(static_cast<unsigned char>(*at)) - '0';
}

// A designator that the quick path can look for in a line as it stands: short, and with no
// comma or double quote, which would make it part of the fields around it.
bool quickDesignator(std::string_view designator)
{
    return designator.size() <= kQuickDesignator &&
           designator.find_first_of(",\"") == std::string_view::npos;
}

// A line's end at `at`: CR LF or LF. Past it, or nothing.
inline const char *lineEndAt(const char *at)
{
    if (*at == '\n')
        return at + 1;
    if (*at == '\r' && at[1] == '\n')
        return at + 2;
    return nullptr;
}

// A decimal number at `at`: `quoted` or not, up to `most` whole digits, '.' (or, quoted, ',')
// and `least` to `decimals` decimals, then no digit. Its value times ten to the number of its
// decimals, in `scaled`, and that number in `places`; past its end, or nothing.
template <int Most, int Least, int Decimals>
inline const char *decimalAt(const char *at, std::int64_t &scaled, int &places)
{
    const bool quoted = *at == '"';
    at += quoted ? 1 : 0;
    std::int64_t value = digitAt(at);
    if (value > 9)
        return nullptr;
    ++at;
    for (int i = 1; i < Most && digitAt(at) <= 9; ++i)
        value = value * 10 + digitAt(at++);
    if (*at != '.' && (*at != ',' || !quoted))
        return nullptr;
    ++at;
    int count = 0;
    for (; count < Decimals && digitAt(at) <= 9; ++count)
        value = value * 10 + digitAt(at++);
    if (count < Least || digitAt(at) <= 9)
        return nullptr;
    if (quoted && *at++ != '"')
        return nullptr;
    scaled = value;
    places = count;
    return at;
}

} // namespace

LogScanner::LogScanner(RecordSink &sink, std::vector<DesignatorHint> hints)
    : m_sink(sink), m_hints(std::move(hints))
{
}

// The common record line at `line`, whose kQuickSpan bytes may all be read: the time of day as
// the log writes it (one or two digits of the hour, one-byte separators, the designator met
// last, if any, before or after it), the reading (one to three whole digits and one or two
// decimals after a point, or quoted after a point or a comma), and either the line end or an
// extended record's elapsed seconds (up to seven whole digits and three decimals, quoted or
// not as the reading) and an empty mark field. The record, as readLine would have it but for
// its line's number; past the line's end, or nothing for any other line.
const char *LogScanner::quickLine(const char *line, ScannedRecord &record,
                                  bool &hourLeadingZero) const
{
    const char *at = line;
    int designator = -1;
    const std::string *text = m_quickDesignator >= 0
                                  ? &m_designators[static_cast<std::size_t>(m_quickDesignator)]
                                  : nullptr;
    if (digitAt(at) > 9) { // the designator before the time
        if (text == nullptr || std::memcmp(at, text->data(), text->size()) != 0 ||
            at[text->size()] != ' ')
            return nullptr;
        at += text->size() + 1;
        designator = m_quickDesignator;
    }
    const unsigned h0 = digitAt(at);
    const unsigned h1 = digitAt(at + 1);
    if (h0 > 9)
        return nullptr;
    const bool twoDigits = h1 <= 9;
    const unsigned hour = twoDigits ? h0 * 10 + h1 : h0;
    at += twoDigits ? 2 : 1;
    // The separator: one printable byte that no field or number holds.
    const char separator = *at;
    if (separator <= ' ' || separator > '~' || separator == ',' || separator == '"' ||
        digitAt(at) <= 9)
        return nullptr;
    const unsigned m0 = digitAt(at + 1);
    const unsigned m1 = digitAt(at + 2);
    const unsigned s0 = digitAt(at + 4);
    const unsigned s1 = digitAt(at + 5);
    if (m0 > 5 || m1 > 9 || at[3] != separator || s0 > 5 || s1 > 9)
        return nullptr;
    at += 6;
    if (*at == ' ' && designator < 0 && text != nullptr) { // the designator after it
        if (std::memcmp(at + 1, text->data(), text->size()) != 0)
            return nullptr;
        at += text->size() + 1;
        designator = m_quickDesignator;
    }
    if (*at++ != ',' || hour > (designator >= 0 ? 12U : 23U))
        return nullptr;

    std::int64_t scaled = 0;
    int decimals = 0;
    at = decimalAt<3, 1, 2>(at, scaled, decimals);
    if (at == nullptr)
        return nullptr;
    std::int32_t elapsedMs = -1;
    const char *end = lineEndAt(at);
    if (end == nullptr) {
        std::int64_t ms = 0;
        int places = 0;
        if (*at != ',' || (at = decimalAt<7, 3, 3>(at + 1, ms, places)) == nullptr ||
            ms > 0x7FFFFFFF || *at != ',' || (end = lineEndAt(at + 1)) == nullptr)
            return nullptr;
        elapsedMs = static_cast<std::int32_t>(ms);
    }

    record.clockSecond = static_cast<int>((designator >= 0 ? hour % 12 : hour) * 3600 +
                                          (m0 * 10 + m1) * 60 + s0 * 10 + s1);
    record.designator = designator;
    record.reading.scaled = static_cast<int>(scaled);
    record.reading.decimals = decimals;
    record.mark = 0;
    record.elapsedMs = elapsedMs;
    hourLeadingZero = hourLeadingZero || (twoDigits && hour < 10);
    return end;
}

// The common lines from `from` on, as long as they come and kQuickSpan bytes are left; where
// they stop.
const char *LogScanner::quickRecords(const char *from, const char *end)
{
    if (!m_formatTaken || end - from < kQuickSpan)
        return from;
    if (m_batch.empty())
        m_batch.resize(kQuickBatch);
    bool leadingZero = false;
    std::size_t count = 0;
    const auto handOn = [&] {
        if (count == 0)
            return;
        m_sink.records(m_batch.data(), count);
        m_log.recordCount += count;
        count = 0;
    };
    while (end - from >= kQuickSpan) {
        ScannedRecord &record = m_batch[count];
        const char *next = quickLine(from, record, leadingZero);
        if (next == nullptr)
            break;
        record.line = ++m_lineNumber;
        from = next;
        if (++count == kQuickBatch)
            handOn();
    }
    handOn();
    m_log.format.hourLeadingZero = m_log.format.hourLeadingZero || leadingZero;
    return from;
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
    const char *from = bytes.data();
    const char *const end = from + bytes.size();
    while (from != end) {
        from = quickRecords(from, end);
        const void *found = std::memchr(from, '\n', static_cast<std::size_t>(end - from));
        if (found == nullptr)
            break;
        const auto *lineFeed = static_cast<const char *>(found);
        readLine(std::string_view(from, static_cast<std::size_t>(lineFeed - from)));
        from = lineFeed + 1;
    }
    m_carry.assign(from, end);
}

void LogScanner::bad(std::string_view line)
{
    noteBad(m_log, line);
    m_log.badLines.push_back(m_lineNumber);
}

void LogScanner::readLine(std::string_view line)
{
    ++m_lineNumber;
    // The common line, read as quickRecords reads it, from a copy with room after it.
    if (m_formatTaken && line.size() < static_cast<std::size_t>(kQuickSpan)) {
        char copy[kQuickSpan] = {};
        std::memcpy(copy, line.data(), line.size());
        copy[line.size()] = '\n';
        ScannedRecord record;
        bool leadingZero = false;
        if (quickLine(copy, record, leadingZero) == copy + line.size() + 1) {
            record.line = m_lineNumber;
            m_log.format.hourLeadingZero = m_log.format.hourLeadingZero || leadingZero;
            ++m_log.recordCount;
            m_sink.record(record);
            return;
        }
    }

    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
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
    const std::optional<RecordFields> fields = parseRecordLine(line);
    if (!fields) {
        bad(line);
        return;
    }
    const LogTimeText &time = *fields->time;
    int designator = -1;
    if (!time.designator.empty()) {
        const auto found = std::find(m_designators.begin(), m_designators.end(), time.designator);
        if (found == m_designators.end() && m_designators.size() == kMostDesignators) {
            bad(line); // no log has that many designators
            return;
        }
        designator = static_cast<int>(found - m_designators.begin());
        if (found == m_designators.end())
            m_designators.emplace_back(time.designator);
        m_quickDesignator = quickDesignator(time.designator) ? designator : -1;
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

std::optional<std::vector<int>> LogScanner::join(LogScanner &later)
{
    if (!m_carry.empty())
        return std::nullopt;
    std::vector<std::string> designators = m_designators;
    std::vector<int> here;
    for (const std::string &designator : later.m_designators) {
        const auto found = std::find(designators.begin(), designators.end(), designator);
        here.push_back(static_cast<int>(found - designators.begin()));
        if (found == designators.end())
            designators.push_back(designator);
    }
    if (designators.size() > kMostDesignators)
        return std::nullopt;
    m_designators = std::move(designators);

    const LogContents &log = later.m_log;
    if (m_log.badLines.empty() && !log.badLines.empty()) {
        m_log.firstBadText = log.firstBadText;
        m_log.firstBadBinary = log.firstBadBinary;
    }
    for (const int line : log.badLines)
        m_log.badLines.push_back(m_lineNumber + line);
    m_log.binarySeen = m_log.binarySeen || log.binarySeen;
    m_log.headerSeen = m_log.headerSeen || log.headerSeen;
    if (log.layout == LogLayout::Extended)
        m_log.layout = LogLayout::Extended;
    m_log.recordCount += log.recordCount;
    if (!m_formatTaken && later.m_formatTaken) {
        m_formatTaken = true;
        m_log.format.timeSeparator = log.format.timeSeparator;
        m_log.format.twentyFourHour = log.format.twentyFourHour;
        m_log.format.designatorBefore = log.format.designatorBefore;
    }
    m_log.format.hourLeadingZero = m_log.format.hourLeadingZero || log.format.hourLeadingZero;
    if (!m_symbolTaken && later.m_symbolTaken) {
        m_symbolTaken = true;
        m_log.format.decimalSymbol = log.format.decimalSymbol;
    }
    m_lineNumber += later.m_lineNumber;
    m_carry = std::move(later.m_carry);
    if (later.m_quickDesignator >= 0)
        m_quickDesignator = here[static_cast<std::size_t>(later.m_quickDesignator)];
    return here;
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

#include "DataLogReader.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace uego::sim {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The length of the decimal symbol at the start of `text`: '.' or ',', or one multi-byte UTF-8
// character (some regions use their own, such as U+066B); 0 when there is none.
std::size_t DecimalSymbolLength(std::string_view text)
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

} // namespace

std::optional<std::uint8_t> MixtureFromReading(std::string_view reading)
{
    reading = Trim(reading);
    std::size_t point = 0;
    while (point < reading.size() && IsDigit(reading[point]))
        ++point;
    if (point == 0 || point > 3)
        return std::nullopt;
    const std::size_t symbol = DecimalSymbolLength(reading.substr(point));
    if (symbol == 0)
        return std::nullopt;
    const std::string_view whole = reading.substr(0, point);
    const std::string_view fraction = reading.substr(point + symbol);
    if (fraction.empty() || fraction.size() > 2 ||
        !std::all_of(fraction.begin(), fraction.end(), IsDigit))
        return std::nullopt;

    int wholeValue = 0;
    for (char c : whole)
        wholeValue = wholeValue * 10 + (c - '0');
    int fractionValue = 0;
    for (char c : fraction)
        fractionValue = fractionValue * 10 + (c - '0');

    int mixture = 0;
    if (fraction.size() == 1) {
        mixture = wholeValue * 10 + fractionValue; // air/fuel ratio x 10
    } else {
        const int hundredths = wholeValue * 100 + fractionValue; // lambda x 100
        mixture = (hundredths * 147 + 50) / 100;                 // x 14.7, rounded
    }
    if (mixture > 255)
        return std::nullopt;
    // 254 is the warm-up code, which the monitor never logs.
    if (mixture == 254)
        mixture = 253;
    return static_cast<std::uint8_t>(mixture);
}

std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text)
{
    int fields[3] = {0, 0, 0};
    int count = 0;
    bool designator = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsDigit(c)) {
            std::size_t end = i;
            int value = 0;
            while (end < text.size() && IsDigit(text[end]))
                value = value * 10 + (text[end++] - '0');
            if (count == 3 || end - i > 2)
                return std::nullopt;
            fields[count++] = value;
            i = end;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)
            designator = true;
        ++i;
    }
    if (count != 3 || fields[1] > 59 || fields[2] > 59)
        return std::nullopt;
    TimeOfDay time;
    time.twelveHour = designator;
    if (designator) {
        if (fields[0] > 12)
            return std::nullopt;
        time.second = (fields[0] % 12) * 3600 + fields[1] * 60 + fields[2];
    } else {
        if (fields[0] > 23)
            return std::nullopt;
        time.second = fields[0] * 3600 + fields[1] * 60 + fields[2];
    }
    return time;
}

std::optional<std::vector<CsvField>> SplitCsvLine(std::string_view line)
{
    std::vector<CsvField> fields;
    std::size_t i = 0;
    for (;;) {
        CsvField field;
        if (i < line.size() && line[i] == '"') {
            field.quoted = true;
            ++i;
            for (;;) {
                if (i >= line.size())
                    return std::nullopt; // the quote is never closed
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field.text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.text += line[i++];
            }
            if (i < line.size() && line[i] != ',')
                return std::nullopt; // text behind the closing quote
        } else {
            const std::size_t comma = std::min(line.find(',', i), line.size());
            field.text = line.substr(i, comma - i);
            i = comma;
        }
        fields.push_back(std::move(field));
        if (i >= line.size())
            return fields;
        ++i; // the comma
    }
}

DataLog ParseDataLog(std::string_view text)
{
    DataLog log;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (Trim(line).empty() || line == kLogHeader1 || line == kLogHeader2)
            continue;

        // Time and reading; or time and a reading whose decimal comma split it in two.
        const std::optional<std::vector<CsvField>> fields = SplitCsvLine(line);
        std::string reading;
        if (fields && fields->size() == 2) {
            reading = (*fields)[1].text;
        } else if (fields && fields->size() == 3 && !(*fields)[1].quoted && !(*fields)[2].quoted) {
            reading = (*fields)[1].text + "," + (*fields)[2].text;
        } else {
            log.badLines.push_back(lineNumber);
            continue;
        }
        const std::optional<TimeOfDay> time = ParseTimeOfDay((*fields)[0].text);
        const std::optional<std::uint8_t> mixture = MixtureFromReading(reading);
        if (!time || !mixture) {
            log.badLines.push_back(lineNumber);
            continue;
        }
        log.records.push_back({lineNumber, *time, *mixture});
    }
    return log;
}

std::vector<PlaybackStep> SchedulePlayback(const std::vector<LogRecord> &records)
{
    // Runs of records with the same time of day.
    struct Group
    {
        std::size_t first = 0;
        std::size_t size = 0;
    };
    std::vector<Group> groups;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (groups.empty() || records[i].time.second != records[i - 1].time.second)
            groups.push_back({i, 0});
        ++groups.back().size;
    }
    if (groups.empty())
        return {};

    // The usual rate: the median of the whole seconds, those between the first and the last.
    std::vector<std::size_t> whole;
    for (std::size_t g = 1; g + 1 < groups.size(); ++g)
        whole.push_back(groups[g].size);
    std::size_t rate = 0;
    if (!whole.empty()) {
        std::nth_element(whole.begin(), whole.begin() + whole.size() / 2, whole.end());
        rate = whole[whole.size() / 2];
    } else {
        for (const Group &g : groups)
            rate = std::max(rate, g.size);
    }

    std::vector<PlaybackStep> steps;
    steps.reserve(records.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const bool partial = g == 0 || g + 1 == groups.size();
        const std::size_t perSecond = partial ? std::max(groups[g].size, rate) : groups[g].size;
        const double seconds = 1.0 / static_cast<double>(perSecond);

        double silence = 0.0;
        if (g > 0) {
            const TimeOfDay &now = records[groups[g].first].time;
            const TimeOfDay &before = records[groups[g - 1].first].time;
            const int cycle = (now.twelveHour && before.twelveHour) ? 12 * 3600 : 24 * 3600;
            const int delta = ((now.second - before.second) % cycle + cycle) % cycle;
            silence = std::clamp(static_cast<double>(delta) - 1.0, 0.0, kMaxPlaybackGapSeconds);
        }
        for (std::size_t i = 0; i < groups[g].size; ++i) {
            const LogRecord &record = records[groups[g].first + i];
            steps.push_back({record.mixture, seconds, i == 0 ? silence : 0.0});
        }
    }
    return steps;
}

} // namespace uego::sim

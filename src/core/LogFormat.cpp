/*
 * Writes the data log's record lines and takes them apart again. On the way out, logRecordLine()
 * passes each text through csvField() and joins them in the chosen layout. On the way in,
 * splitLogLine() cuts a line into views and parseLogTime() reads the time field with a cursor that
 * each helper moves on. The views point into the caller's text, which must outlive them.
 */
#include "LogFormat.h"

#include <algorithm>
#include <cstdio>

namespace uego {

namespace {

// A run of one or two digits at `i`; moves `i` past it.
std::optional<int> twoDigits(std::string_view text, std::size_t &i, std::size_t *length = nullptr)
{
    const std::size_t start = i;
    int value = 0;
    while (i < text.size() && isAsciiDigit(text[i])) {
        // A third digit fails the whole run, so "123" is refused rather than read as 12; the value
        // never exceeds 99.
        if (i - start == 2)
            return std::nullopt;
        value = value * 10 + (text[i++] - '0');
    }
    if (i == start)
        return std::nullopt;
    if (length)
        *length = i - start;
    return value;
}

// Text between the numbers: no digits, at least one character.
std::optional<std::string_view> separatorAt(std::string_view text, std::size_t &i)
{
    const std::size_t start = i;
    while (i < text.size() && !isAsciiDigit(text[i]))
        ++i;
    // Reaching the end of the text fails too, since a separator must have a number after it.
    if (i == start || i == text.size())
        return std::nullopt;
    return text.substr(start, i - start);
}

} // namespace

std::string csvField(const std::string &text)
{
    // Plain text goes out untouched; 14,7 becomes "14,7" in quotes, because its comma would
    // otherwise end the field.
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string logRecordLine(const std::string &timeText, const std::string &reading)
{
    return logRecordLine(LogLayout::Classic, {timeText, reading, {}, {}});
}

const std::string &logHeader2(LogLayout layout)
{
    return layout == LogLayout::Extended ? kLogHeader2Extended : kLogHeader2;
}

std::string logMarkText(int number)
{
    return kLogMarkWord + " " + std::to_string(number);
}

std::string logElapsedText(std::int64_t ms, const std::string &decimalSymbol)
{
    // A negative time is written as zero. 12350 ms splits into 12 and 350, and the padding to
    // three digits keeps 12050 from reading as 12.50.
    const std::int64_t whole = std::max<std::int64_t>(ms, 0);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, "%03d", static_cast<int>(whole % 1000));
    return std::to_string(whole / 1000) + decimalSymbol + fraction;
}

std::string logRecordLine(LogLayout layout, const LogRecordText &record)
{
    std::string line = csvField(record.time) + kLogFieldSeparator + csvField(record.reading);
    // Extended writes the mark field even when empty, so its lines keep four columns; Classic adds
    // a third field only for a mark.
    if (layout == LogLayout::Extended)
        line += kLogFieldSeparator + csvField(record.elapsed) + kLogFieldSeparator +
                csvField(record.mark);
    else if (!record.mark.empty())
        line += kLogFieldSeparator + csvField(record.mark);
    return line + std::string(kLogLineEnd);
}

std::optional<LogLineFields> splitLogLine(std::string_view line)
{
    LogLineFields fields;
    std::size_t i = 0;
    for (;;) {
        // Checked before each field is stored, so a seventh field fails instead of running past
        // the arrays.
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
            // This also refuses doubled quotes: the first of the pair is taken as the closing one,
            // and the second is not a comma.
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
        // A comma at the very end does not stop here: i then steps to the line's size and the next
        // pass stores an empty field, which is how an extended record without a mark gets its
        // fourth.
        if (i >= line.size())
            return fields;
        ++i; // the comma
    }
}

std::string formatTimeOfDay(const TimeOfDay &time, const RegionalSettings &regional)
{
    int hour = time.hour;
    if (!regional.twentyFourHour) {
        // Midnight shows as 12 and 13 as 1, while 12 itself stays.
        if (hour == 0)
            hour = 12;
        else if (hour > 12)
            hour -= 12;
    }
    char hourText[16];
    std::snprintf(hourText, sizeof hourText, regional.hourLeadingZero ? "%02d" : "%d", hour);
    char minuteText[16];
    std::snprintf(minuteText, sizeof minuteText, "%02d", time.minute);
    char secondText[16];
    std::snprintf(secondText, sizeof secondText, "%02d", time.second);

    std::string text =
        hourText + regional.timeSeparator + minuteText + regional.timeSeparator + secondText;
    if (regional.twentyFourHour)
        return text;
    // Chosen from the original hour, since the converted one no longer tells morning from
    // afternoon.
    const std::string &designator = time.hour < 12 ? regional.amDesignator : regional.pmDesignator;
    return regional.designatorBefore ? designator + " " + text : text + " " + designator;
}

std::optional<LogTimeText> parseLogTime(std::string_view text)
{
    text = trimLogField(text);
    std::size_t i = 0;
    while (i < text.size() && !isAsciiDigit(text[i]))
        ++i;
    if (i == text.size())
        return std::nullopt;
    LogTimeText time;
    const std::string_view before = trimLogField(text.substr(0, i));

    std::size_t hourLength = 0;
    // Each step runs only if the one before it succeeded, and starts where that one left i. A
    // value in second therefore proves that the hour, the minute and both separators are there to
    // dereference.
    const std::optional<int> hour = twoDigits(text, i, &hourLength);
    const std::optional<std::string_view> separator = hour ? separatorAt(text, i) : std::nullopt;
    const std::optional<int> minute = separator ? twoDigits(text, i) : std::nullopt;
    const std::optional<std::string_view> separator2 = minute ? separatorAt(text, i) : std::nullopt;
    const std::optional<int> second = separator2 ? twoDigits(text, i) : std::nullopt;
    if (!second || *separator != *separator2)
        return std::nullopt;
    const std::string_view after = trimLogField(text.substr(i));
    // A designator may stand on one side only, so text both before and after the clock is refused.
    if (!before.empty() && !after.empty())
        return std::nullopt;
    if (std::any_of(after.begin(), after.end(), isAsciiDigit))
        return std::nullopt;

    time.hour = *hour;
    time.minute = *minute;
    time.second = *second;
    time.separator = *separator;
    // Only an hour below 10 can show the zero: "09" sets this, while "9" and "12" leave it false.
    time.hourLeadingZero = hourLength == 2 && time.hour < 10;
    time.designator = before.empty() ? after : before;
    time.designatorBefore = !before.empty();
    // The hour's upper limit depends on the designator: 14 passes alone but fails beside "PM".
    if (time.minute > 59 || time.second > 59 || time.hour > (time.designator.empty() ? 23 : 12))
        return std::nullopt;
    return time;
}

std::string_view trimLogField(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace uego

#include "TimeOfDay.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace uego {

TimeOfDay SystemTimeSource::now() const
{
    return platform::localTimeNow();
}

namespace {

struct FormatToken
{
    enum Kind
    {
        Hour,
        Minute,
        Second,
        Designator,
        OtherField,
        Text,
    };
    Kind kind = Text;
    std::size_t length = 0; // letters of a field
    std::string text;       // literal text
};

bool isFieldLetter(char c)
{
    return c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 'z' || c == 't' || c == 'a' ||
           c == 'A';
}

// Splits a QLocale time format into fields and literal text. Text in single quotes is
// literal, '' is one quote; a field is a run of one letter (at most two, as hh or mm) or a
// designator a, A, ap, AP (either letter in either case). Bytes of UTF-8 sequences are never
// letters, so the format may be given in UTF-8.
std::vector<FormatToken> tokenize(const std::string &format)
{
    std::vector<FormatToken> tokens;
    auto addText = [&tokens](char c) {
        if (tokens.empty() || tokens.back().kind != FormatToken::Text)
            tokens.push_back({});
        tokens.back().text += c;
    };
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '\'') {
            if (i + 1 < format.size() && format[i + 1] == '\'') {
                addText('\'');
                i += 2;
                continue;
            }
            ++i;
            while (i < format.size()) {
                if (format[i] == '\'') {
                    if (i + 1 < format.size() && format[i + 1] == '\'') {
                        addText('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                addText(format[i++]);
            }
            continue;
        }
        if (!isFieldLetter(c)) {
            addText(c);
            ++i;
            continue;
        }
        FormatToken token;
        if (c == 'a' || c == 'A') {
            token.kind = FormatToken::Designator;
            token.length =
                (i + 1 < format.size() && (format[i + 1] == 'p' || format[i + 1] == 'P')) ? 2 : 1;
        } else {
            token.kind = (c == 'h' || c == 'H') ? FormatToken::Hour
                         : c == 'm'             ? FormatToken::Minute
                         : c == 's'             ? FormatToken::Second
                                                : FormatToken::OtherField;
            std::size_t run = 1;
            while (i + run < format.size() && format[i + run] == c)
                ++run;
            // h, H, m take at most two letters each (hhh is hh then h); other fields run on.
            token.length =
                (token.kind == FormatToken::OtherField || token.kind == FormatToken::Second)
                    ? run
                    : std::min<std::size_t>(run, 2);
        }
        i += token.length;
        tokens.push_back(token);
    }
    return tokens;
}

} // namespace

RegionalSettings parseTimeFormat(const std::string &format)
{
    RegionalSettings settings;
    if (format.empty())
        return settings;
    const std::vector<FormatToken> tokens = tokenize(format);

    std::size_t hour = tokens.size();
    std::size_t designator = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == FormatToken::Hour && hour == tokens.size())
            hour = i;
        if (tokens[i].kind == FormatToken::Designator && designator == tokens.size())
            designator = i;
    }

    settings.twentyFourHour = designator == tokens.size();
    if (hour == tokens.size())
        return settings;
    settings.hourLeadingZero = tokens[hour].length >= 2;
    settings.designatorBefore = designator < hour;

    // The separator is the literal text between the hour and the minute field; anything else
    // in between (or no minute field at all) leaves the default. Where the text before the
    // seconds differs, the texts are unit markers ("9時05分03秒"), not a separator.
    const auto textFrom = [&tokens](std::size_t i, std::size_t &end) {
        std::string text;
        for (; i < tokens.size() && tokens[i].kind == FormatToken::Text; ++i)
            text += tokens[i].text;
        end = i;
        return text;
    };
    std::size_t minute = 0;
    const std::string separator = textFrom(hour + 1, minute);
    if (separator.empty() || minute == tokens.size() || tokens[minute].kind != FormatToken::Minute)
        return settings;
    std::size_t second = 0;
    const std::string beforeSeconds = textFrom(minute + 1, second);
    if (second < tokens.size() && tokens[second].kind == FormatToken::Second &&
        beforeSeconds != separator)
        return settings;
    settings.timeSeparator = separator;
    return settings;
}

} // namespace uego

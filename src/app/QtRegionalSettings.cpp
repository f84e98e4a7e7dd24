#include "QtRegionalSettings.h"

#include "CoreText.h"
#include "TimeOfDay.h"

#include <QLocale>
#include <QString>

namespace uego {

namespace {

// A text of the locale, or `fallback` when the locale has none.
std::string orDefault(const QString &text, const std::string &fallback)
{
    return text.isEmpty() ? fallback : toCore(text);
}

} // namespace

RegionalSettings readSystemRegionalSettings()
{
    const QLocale locale = QLocale::system();
    // In UTF-8, where no byte of a non-ASCII character can pass for a format letter.
    RegionalSettings settings = parseTimeFormat(toCore(locale.timeFormat(QLocale::LongFormat)));
    settings.decimalSymbol = orDefault(locale.decimalPoint(), settings.decimalSymbol);
    settings.amDesignator = orDefault(locale.amText(), settings.amDesignator);
    settings.pmDesignator = orDefault(locale.pmText(), settings.pmDesignator);
    return settings;
}

} // namespace uego

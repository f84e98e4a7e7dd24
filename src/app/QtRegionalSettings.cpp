#include "QtRegionalSettings.h"

#include "TimeOfDay.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace uego {

namespace {

// A text of the locale in the system's 8-bit encoding, or `fallback` when the locale has none.
std::string Local8Bit(const QString &text, const std::string &fallback)
{
    const QByteArray bytes = text.toLocal8Bit();
    return bytes.isEmpty() ? fallback : bytes.toStdString();
}

} // namespace

RegionalSettings ReadSystemRegionalSettings()
{
    const QLocale locale = QLocale::system();
    // Parsed in UTF-8, where no byte of a non-ASCII character can pass for a format letter;
    // only the separator found is then turned into the 8-bit encoding of the log.
    RegionalSettings settings =
        ParseTimeFormat(locale.timeFormat(QLocale::LongFormat).toStdString());
    settings.TimeSeparator =
        Local8Bit(QString::fromStdString(settings.TimeSeparator), RegionalSettings{}.TimeSeparator);
    settings.DecimalSymbol = Local8Bit(locale.decimalPoint(), settings.DecimalSymbol);
    settings.AmDesignator = Local8Bit(locale.amText(), settings.AmDesignator);
    settings.PmDesignator = Local8Bit(locale.pmText(), settings.PmDesignator);
    return settings;
}

} // namespace uego

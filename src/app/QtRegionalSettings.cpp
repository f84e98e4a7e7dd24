#include "QtRegionalSettings.h"

#include "TimeOfDay.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace uego {

namespace {

// A text of the locale in the system's 8-bit encoding, or `fallback` when the locale has none.
std::string local8Bit(const QString &text, const std::string &fallback)
{
    const QByteArray bytes = text.toLocal8Bit();
    return bytes.isEmpty() ? fallback : bytes.toStdString();
}

} // namespace

RegionalSettings readSystemRegionalSettings()
{
    const QLocale locale = QLocale::system();
    // Parsed in UTF-8, where no byte of a non-ASCII character can pass for a format letter;
    // only the separator found is then turned into the 8-bit encoding of the log.
    RegionalSettings settings =
        parseTimeFormat(locale.timeFormat(QLocale::LongFormat).toStdString());
    settings.timeSeparator =
        local8Bit(QString::fromStdString(settings.timeSeparator), RegionalSettings{}.timeSeparator);
    settings.decimalSymbol = local8Bit(locale.decimalPoint(), settings.decimalSymbol);
    settings.amDesignator = local8Bit(locale.amText(), settings.amDesignator);
    settings.pmDesignator = local8Bit(locale.pmText(), settings.pmDesignator);
    return settings;
}

} // namespace uego

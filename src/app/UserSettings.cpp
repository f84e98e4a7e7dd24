#include "UserSettings.h"

#include <QSettings>

void keepNoUserSettings()
{
    // The user scope moves below a path that is not a folder and can never become one: reads
    // find nothing, and writes fail quietly without creating a file or folder anywhere, for
    // any user, root included. The system scope (defaults an administrator set) still reads.
    const QString nowhere = QStringLiteral("/dev/null/uego-monitor");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

#include "UserSettings.h"

#include <QCoreApplication>
#include <QSettings>

void keepNoUserSettings()
{
    // The user scope's files lie below a path that is not a folder and can never become one:
    // the program's own file. Reads find nothing, and writes fail quietly without creating a
    // file or folder anywhere, for any user, root included. The system scope (defaults an
    // administrator set) still reads.
    const QString nowhere = QCoreApplication::applicationFilePath() + QStringLiteral("/settings");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

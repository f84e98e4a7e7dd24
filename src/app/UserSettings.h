#pragma once
// The program keeps no settings between runs. Qt's own components do keep some: the file
// dialog writes its history and last folder to QtProject.conf in the user's configuration
// folder. This sends Qt's settings files nowhere. (On Windows the file dialog writes them to
// the registry whatever it is told; main() removes the key its run made:
// platform/UserSettingsKey.h.)

// Call once the application exists and before any QSettings is made (before the first file
// dialog).
void keepNoUserSettings();

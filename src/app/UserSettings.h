#pragma once
// The program keeps no settings between runs. Qt's own components do keep some: the file
// dialog writes its history and last folder to QtProject.conf in the user's configuration
// folder, and on Windows to the registry (HKCU\Software\QtProject). This sends them nowhere.

// Call once the application exists and before any QSettings is made (before the first file
// dialog).
void keepNoUserSettings();

#pragma once
// The program keeps no settings between runs. Qt's own components do keep some under the
// user's configuration folder (the file dialog writes its history and last folder to
// QtProject.conf); this sends them nowhere.

// Call before any QSettings is made (before the first file dialog).
void keepNoUserSettings();

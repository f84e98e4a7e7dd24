#pragma once
// The program's name as the application menu shows it, with its version (the one --version
// prints): the About window's first line and the logo's hint. There is no home page to name.

#include <QString>

inline const QString kProgramTitle = QStringLiteral("UEGO Monitor " UEGO_VERSION);

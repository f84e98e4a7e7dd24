#pragma once
// The user's regional settings from the process locale (QLocale::system()), as UTF-8.

#include "RegionalSettings.h"

namespace uego {

RegionalSettings readSystemRegionalSettings();

} // namespace uego

#pragma once
// The user's regional settings from the process locale (QLocale::system()).

#include "RegionalSettings.h"

namespace uego {

RegionalSettings readSystemRegionalSettings();

} // namespace uego

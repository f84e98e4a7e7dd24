#include "app/QtRegionalSettings.h"

namespace uego {
RegionalSettings ReadSystemRegionalSettings() { return {}; }
} // namespace uego

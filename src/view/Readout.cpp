#include "view/Readout.h"

namespace uego {
void OnlineTick(MonitorState &, SerialLink &, MonitorView &, const RegionalSettings &) {}
} // namespace uego

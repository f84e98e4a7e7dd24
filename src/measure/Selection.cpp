#include "measure/Selection.h"

namespace uego {
void SelectFuel(std::int32_t, MonitorState &, MonitorView &) {}
void SelectDisplay(std::int32_t, MonitorState &, MonitorView &, GraphCanvas &) {}
} // namespace uego

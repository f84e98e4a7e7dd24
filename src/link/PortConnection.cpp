#include "link/PortConnection.h"

namespace uego {
std::string PortOpenText(int) { return {}; }
std::string PortFailText(int) { return {}; }
void OpenComms(MonitorState &, SerialLink &, MonitorView &) {}
void SelectPort(int, MonitorState &, SerialLink &, MonitorView &) {}
} // namespace uego

#include "link/FrameDecoder.h"

namespace uego {
std::uint8_t FrameCheck(std::uint8_t, std::uint8_t, std::uint8_t) { return 0; }
double SupplyVoltsFromByte(std::uint8_t) { return 0; }
void ReceiveFrame(MonitorState &, SerialLink &, MonitorView &) {}
} // namespace uego

#include "log/SampleClock.h"

namespace uego {
void SampleTick(MonitorState &, MonitorView &, GraphCanvas &, RecordWriter &,
                const RegionalSettings &)
{
}
} // namespace uego

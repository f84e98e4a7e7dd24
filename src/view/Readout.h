#pragma once
// The 250 ms tick: live readout, voltage text, taskbar title and the link watchdog.

#include "app/MonitorState.h"
#include "app/MonitorView.h"
#include "app/RegionalSettings.h"
#include "link/SerialLink.h"

namespace uego {

inline const std::string kIdleTitle = "Brolin UEGO";

// One tick of OnlineTimer.
void OnlineTick(MonitorState &state, SerialLink &link, MonitorView &view,
                const RegionalSettings &regional);

} // namespace uego

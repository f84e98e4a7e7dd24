#pragma once
// Why a Windows COM port would not open, from the system's error code (GetLastError()) of the
// open. Windows refuses a port that another program holds with "access denied" (a sharing
// violation from some drivers); a port with no device behind it is "not found".

#include "PortFailure.h"

namespace uego {

PortFailure portFailureOfWindowsError(int error);

} // namespace uego

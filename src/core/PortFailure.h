#pragma once
// Why a serial port would not open, as far as the system tells. Each platform's link turns its
// own error codes into one of these; the status bar adds the reason to the failure text.

#include <string>

namespace uego {

enum class PortFailure
{
    Unknown,          // nothing more to say than that the open failed
    NoSuchPort,       // no device behind the port
    PermissionDenied, // the device does not let this user read and write it (its text is
                      // the advice for the device groups of Linux)
    InUse,            // another program holds the device
};

// The reason as it follows the failure text ("Error: could not open Com1"): " — " and what to
// know or do; empty for Unknown. UTF-8.
std::string portFailureReason(PortFailure failure);

} // namespace uego

/*
 * Maps each failure to the tail of the status text, leading dash included, so callers append it
 * directly.
 */
#include "PortFailure.h"

namespace uego {

std::string portFailureReason(PortFailure failure)
{
    switch (failure) {
    case PortFailure::NoSuchPort:
        return " — no such port";
    case PortFailure::PermissionDenied:
        return " — permission denied: add your user to the dialout group and log in again";
    case PortFailure::InUse:
        return " — in use by another program";
    // Falls out to the empty string.
    case PortFailure::Unknown:
        break;
    }
    return {};
}

} // namespace uego

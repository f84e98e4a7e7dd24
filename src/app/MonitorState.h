#pragma once
// The single record of run-time state shared by every handler of the main window.
// It is plain data: zeroed when the program starts, given its defaults by
// TForm1::FormCreate, never saved.

#include "log/TextLogFile.h"

#include <cstdint>
#include <string>

namespace uego {

struct MonitorState
{
    std::uint8_t SyncByte = 0; // frame being decoded
    std::uint8_t AfrByte = 0;  // between decoder calls: mixture byte of the last good frame
    std::uint8_t VoltsByte = 0;
    std::uint8_t CheckByte = 0;
    std::uint8_t GoodSyncByte = 0; // last frame that passed the check
    std::uint8_t GoodAfrByte = 0;
    std::uint8_t GoodVoltsByte = 0;
    std::uint8_t GoodCheckByte = 0;
    bool PortOpen = false;               // the last attempt to open the port succeeded
    bool WaitingForPort = false;         // the open port's device went away; it is tried again
    std::int32_t PortRetryCountdown = 0; // watchdog ticks to the next try of the lost port
    bool TitleShowsReading = false;      // the application title carries the live reading
    bool WarmingUp = false;              // the controller reports warm-up (mixture byte 254)
    std::int32_t OnlineCountdown = 0;    // OnlineTimer ticks left before the link counts as lost
    double SupplyVolts = 0.0;     // volts; a double holds the 40-bit mantissa the readout needs
    std::int32_t DisplayMode = 0; // 1 = air/fuel ratio, 2 = lambda
    std::int32_t FuelType = 0;    // 1 = petrol, 2 = methanol, 3 = propane
    std::uint8_t ExpectedCheck = 0;
    std::int32_t GraphPrevX = 0; // graph cursor, paint-box pixels
    std::int32_t GraphX = 0;
    std::int32_t GraphY = 0;
    std::int32_t GraphPrevY = 0;
    std::string LogFileName;
    bool Logging = false;
    TextLogFile LogFile;
};

// Codes held in MonitorState::DisplayMode and MonitorState::FuelType.
inline constexpr std::int32_t kDisplayAfr = 1;
inline constexpr std::int32_t kDisplayLambda = 2;
inline constexpr std::int32_t kFuelPetrol = 1;
inline constexpr std::int32_t kFuelMethanol = 2;
inline constexpr std::int32_t kFuelPropane = 3;

} // namespace uego

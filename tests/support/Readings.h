#pragma once
// What the tests of the lean alarm, the bands, the gauge and its strip (and the gauge's
// benchmark) feed them: the units of each fuel and lambda, a reading as the monitor received
// it, and an alarm that rings. Plain C++, header only.

#include "LeanAlarm.h"
#include "LiveReading.h"
#include "Units.h"

#include <cstdint>

namespace uego::test {

inline constexpr Units kPetrol{DisplayMode::AirFuelRatio, Fuel::Petrol};
inline constexpr Units kMethanol{DisplayMode::AirFuelRatio, Fuel::Methanol};
inline constexpr Units kPropane{DisplayMode::AirFuelRatio, Fuel::Propane};
inline constexpr Units kE85{DisplayMode::AirFuelRatio, Fuel::E85};
// Lambda with a fuel other than petrol chosen: lambda is the same whatever the fuel.
inline constexpr Units kLambda{DisplayMode::Lambda, Fuel::Propane};

// A good frame's reading (the mixture byte, air/fuel ratio x 10 on the petrol scale, and the
// supply voltage), received with the link alive on an open port: live, or for the warm-up
// code 254 warming up.
inline LiveReading received(int mixture, double volts = 12.549)
{
    LiveReading live;
    live.reading.mixture = static_cast<std::uint8_t>(mixture);
    live.reading.supplyVolts = volts;
    live.reading.warmingUp = mixture == 254;
    live.readoutLive = mixture != 254;
    live.linkAlive = true;
    live.portOpen = true;
    return live;
}

// The lean alarm on, held 0.5 s, fed 17.0 (petrol) every 100 ms from 0 to 600 ms: it rings
// from 600 ms, its flash lit from 600 to 1100 ms, from 1600 to 2100 ms, and so on.
inline LeanAlarm alarmRingingFrom600()
{
    LeanAlarm alarm;
    AlarmSettings settings;
    settings.holdMs = 500;
    settings.enabled = true;
    alarm.setSettings(settings);
    for (std::int64_t t = 0; t <= 600; t += 100)
        alarm.update(received(170), t);
    return alarm;
}

} // namespace uego::test

#pragma once
// The mixture's bands: lean past the lean limit, rich past the rich limit, normal between.
// The limits are held as lambda, so they mean the same mixture whatever the fuel and display
// type; the user sets and reads them in the units shown (air/fuel ratio of the chosen fuel,
// or lambda).

#include "Units.h"

#include <cstdint>
#include <string>

namespace uego {

enum class MixtureBand
{
    Normal,
    Lean,
    Rich,
};

// Lean limit 15.5 and rich limit 11.5 as the air/fuel ratio of petrol: about 5 % leaner than
// stoichiometric is past anything a closed loop or a power mixture asks for, and 11.5 is as
// rich as a boosted engine's full-load target goes. Other fuels and lambda take the same
// lambda.
inline constexpr double kDefaultLeanLambda = 15.5 / 14.7;
inline constexpr double kDefaultRichLambda = 11.5 / 14.7;

struct MixtureLimits
{
    double leanLambda = kDefaultLeanLambda;
    double richLambda = kDefaultRichLambda;

    friend bool operator==(const MixtureLimits &, const MixtureLimits &) = default;
};

// A mixture byte at the top of the controller's range (20.0 on the petrol scale, and every
// byte above): the real mixture may be leaner still, so it is in the lean band whatever the
// limit. It is also what a fuel cut on the overrun reads, which the lean alarm tells apart
// (LeanAlarm.h). The bottom of the range (10.0, bytes 100 and below) is in the rich band
// likewise.
bool atTopOfRange(std::uint8_t mixture);
bool atBottomOfRange(std::uint8_t mixture);

// The mixture byte the controller sends for an air/fuel ratio on the petrol scale: in tenths,
// rounded, held within its range (10.0 to 20.0). A recorded drive becomes what the monitor
// would have received.
std::uint8_t mixtureByteFor(double petrolRatio);

// The band of a received mixture byte. A mixture exactly at a limit is not past it.
MixtureBand mixtureBand(std::uint8_t mixture, const MixtureLimits &limits);
// The band of a mixture given as lambda (a logged reading, say), by the limits alone.
MixtureBand lambdaBand(double lambda, const MixtureLimits &limits);

// A limit between its lambda and the units shown.
double limitInUnits(double lambda, Units units);
double limitAsLambda(double shown, Units units);
// A limit's text in the units shown, with the decimals of its readings.
std::string limitText(double lambda, Units units, const std::string &decimalSymbol);

// Limits the user may set: positive and finite, the lean one leaner than the rich one.
bool limitsValid(const MixtureLimits &limits);

} // namespace uego

/*
 * Sorts a mixture into lean, normal or rich by limits held as lambda. A received byte at either
 * end of the range is decided by the byte alone; one between is converted to lambda and compared.
 * The limits are also converted to and from the units shown.
 */
#include "MixtureBands.h"

#include "Fuels.h"
#include "Mixture.h"
#include "Quantities.h"

#include <algorithm>
#include <cmath>

namespace uego {

namespace {

// The readings' steps are 0.1 on the petrol scale (0.0068 in lambda); a limit set in one unit
// and read back in another may differ from its own value by a rounding error, far below that.
constexpr double kTolerance = 1e-9;

constexpr std::uint8_t kTopOfRange = 200;
constexpr std::uint8_t kBottomOfRange = 100;

double readingLambda(std::uint8_t mixture)
{
    return mixtureValue(mixture, Units{DisplayMode::Lambda, Fuel::Petrol});
}

} // namespace

bool atTopOfRange(std::uint8_t mixture)
{
    return mixture >= kTopOfRange;
}

bool atBottomOfRange(std::uint8_t mixture)
{
    return mixture <= kBottomOfRange;
}

std::uint8_t mixtureByteFor(double petrolRatio)
{
    if (!(petrolRatio > 0.0)) // also not a number
        return kBottomOfRange;
    const double tenths = std::round(petrolRatio / kMixtureByteScale);
    // Clamped while still a double: 30.0 gives 300 tenths, more than a byte holds, and becomes
    // 200.
    return static_cast<std::uint8_t>(
        std::clamp(tenths, static_cast<double>(kBottomOfRange), static_cast<double>(kTopOfRange)));
}

MixtureBand mixtureBand(std::uint8_t mixture, const MixtureLimits &limits)
{
    // Tested before the limits: byte 200 is about lambda 1.36, which a lean limit of 1.5 would
    // call normal.
    if (atTopOfRange(mixture))
        return MixtureBand::Lean;
    if (atBottomOfRange(mixture))
        return MixtureBand::Rich;
    return lambdaBand(readingLambda(mixture), limits);
}

MixtureBand lambdaBand(double lambda, const MixtureLimits &limits)
{
    // Byte 155 and a limit of 15.5 / 14.7 reach their lambda by different arithmetic; the
    // tolerance keeps a rounding difference from counting as past the limit.
    if (lambda > limits.leanLambda + kTolerance)
        return MixtureBand::Lean;
    if (lambda < limits.richLambda - kTolerance)
        return MixtureBand::Rich;
    return MixtureBand::Normal;
}

double limitInUnits(double lambda, Units units)
{
    if (units.display == DisplayMode::Lambda)
        return lambda;
    return lambda * stoichiometricRatio(units.fuel);
}

double limitAsLambda(double shown, Units units)
{
    if (units.display == DisplayMode::Lambda)
        return shown;
    return shown / stoichiometricRatio(units.fuel);
}

std::string limitText(double lambda, Units units, const std::string &decimalSymbol)
{
    return fixedPoint(limitInUnits(lambda, units), decimalsOf(units.display), decimalSymbol);
}

bool limitsValid(const MixtureLimits &limits)
{
    // An infinite lean limit would pass both comparisons, so finiteness is tested as well; equal
    // limits fail.
    return std::isfinite(limits.leanLambda) && std::isfinite(limits.richLambda) &&
           limits.richLambda > 0.0 && limits.leanLambda > limits.richLambda;
}

} // namespace uego

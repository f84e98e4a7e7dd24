#include "Quantities.h"

#include "Fuels.h"
#include "Mixture.h"

#include <algorithm>
#include <cmath>

namespace uego {

namespace {

// About this many steps across an air/fuel ratio's strip, each of a round size.
constexpr double kStripSteps = 4.0;
constexpr std::array<double, 3> kRoundSteps = {1.0, 2.0, 5.0};
// A value within this of a step lies on it.
constexpr double kTolerance = 1e-9;

} // namespace

std::string voltsText(double volts, const std::string &decimalSymbol)
{
    const QuantityFacts &facts = quantityFacts(Quantity::Volts);
    return fixedPoint(volts, facts.decimals, decimalSymbol) + " " + facts.unit;
}

StripSpan stripSpan(Units units)
{
    const StripSpan lambda = quantityFacts(Quantity::Lambda).strip;
    if (units.display == DisplayMode::Lambda)
        return lambda;

    const double ratio = stoichiometricRatio(units.fuel);
    const double low = std::round(lambda.low * ratio);
    const double wanted = (lambda.high - lambda.low) * ratio / kStripSteps;
    double step = kRoundSteps.front();
    for (const double round : kRoundSteps) {
        if (std::fabs(round - wanted) < std::fabs(step - wanted))
            step = round;
    }
    const double steps = std::ceil((lambda.high * ratio - low) / step - kTolerance);
    return {low, low + std::max(steps, 1.0) * step, step, 0};
}

} // namespace uego

/*
 * Converts an optimisation parameter between its real value and the internal value an optimiser
 * varies. Under the cosine mapping an internal value lands inside the bounds; under the box
 * mapping it is the real value itself, and coming near or past a bound is charged as a cost. An
 * unbounded parameter passes through unchanged. Relative bounds have to go through resolveRelative
 * first, because the conversions read lower and upper as absolute numbers.
 */
#include "design/optim/OptParamBounds.h"

#include "design/optim/LMOptimizer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace KTV
{
namespace
{

enum class Mapping
{
    Cosine,
    Box
};

// Asked for every parameter of every evaluation: compared against strings made once, which
// costs a length check and a short memcmp instead of a strlen each time.
Mapping currentMapping()
{
    static const std::string cosine = "cosine";
    static const std::string box = "box";
    const std::string& method = LMOptimizer::s_currentMappingMethod;
    if (method == box)
        return Mapping::Box;
    if (method == cosine)
        return Mapping::Cosine;
    throw std::runtime_error("unknown bounds mapping method");
}

// Internal units the box cost starts before each bound.
constexpr double kBoxMargin = 0.01;

} // namespace

OptParamBounds::OptParamBounds() = default;

OptParamBounds::OptParamBounds(int type, double lower, double upper, double weight)
    : OptParamBounds(type, lower, upper, 0.0, 0.0, weight)
{
}

OptParamBounds::OptParamBounds(int type, double lower, double upper, double minLower, double maxUpper,
                               double weight)
    : relative(type == 1), bounded(true), lower(lower), upper(upper), minLower(minLower), maxUpper(maxUpper),
      boundWeight(weight)
{
    checkSanity();
}

void OptParamBounds::checkSanity() const
{
    if (lower >= upper)
    {
        std::ostringstream text;
        text << "OptParamBounds::checkSanity: Invalid bounds specified. lower=" << lower
             << ", upper=" << upper << "\n";
        throw std::runtime_error(text.str());
    }
}

double OptParamBounds::toReal(double internal)
{
    // The cosine runs from upper at 0 to lower at pi: with bounds 2 and 6, internal 0 gives 6 and
    // pi/2 gives 4. boundCost keeps its earlier value on this path.
    if (currentMapping() == Mapping::Cosine)
        return bounded ? std::cos(internal) * (upper - lower) * 0.5 + (lower + upper) * 0.5 : internal;
    boundCost = 0.0;
    if (!bounded)
        return internal;
    // Charging starts inside the bound: with bounds 0 and 1 and weight 100, internal 1.02 costs
    // (1.02 - 0.99) * 100 = 3 while the returned value is 1.
    if (internal < lower + kBoxMargin)
        boundCost = (lower + kBoxMargin - internal) * boundWeight;
    else if (internal > upper - kBoxMargin)
        boundCost = (internal - (upper - kBoxMargin)) * boundWeight;
    return std::min(std::max(internal, lower), upper);
}

double OptParamBounds::toInternal(double real) const
{
    if (currentMapping() == Mapping::Box || !bounded)
        return real;
    const double clamped = std::min(std::max(real, lower), upper);
    const double t = (clamped - (upper + lower) * 0.5) * (2.0 / (upper - lower));
    // Rounding can push t just past 1 or -1, where acos would return NaN.
    return std::acos(std::min(std::max(t, -1.0), 1.0));
}

void OptParamBounds::resolveRelative(double current)
{
    // Bounds -2 and 2 around 5 become 3 and 7; limits 4 and 6 then narrow them to 4 and 6.
    lower += current;
    upper += current;
    if (minLower != 0.0 || maxUpper != 0.0)
    {
        upper = std::min(upper, maxUpper);
        lower = std::max(lower, minLower);
    }
    relative = false;
}

} // namespace KTV

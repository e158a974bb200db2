#pragma once
// Bounds of one optimisation parameter and its mapping between real and internal values.

namespace KTV
{

class OptParamBounds
{
public:
    OptParamBounds();
    // type 1 relative, 0 absolute; checks the bounds.
    OptParamBounds(int type, double lower, double upper, double weight);
    OptParamBounds(int type, double lower, double upper, double minLower, double maxUpper, double weight);

    // Throws std::runtime_error when lower >= upper.
    void checkSanity() const;
    // Both mappings follow LMOptimizer::s_currentMappingMethod ("cosine" or "box") and throw
    // std::runtime_error "unknown bounds mapping method" for any other text. In "box" mode
    // toReal also sets the bound cost.
    double toReal(double internal);
    double toInternal(double real) const;
    // Relative bounds become absolute around the current value; minLower and maxUpper both
    // apply as soon as either is non-zero. No sanity check.
    void resolveRelative(double current);

    bool relative = false;
    bool bounded = false;
    double lower = -1.7976931348623157e308;
    double upper = 1.7976931348623157e308;
    double minLower = 0.0;
    double maxUpper = 0.0;
    double boundCost = 0.0;
    double boundWeight = 100.0;
};

} // namespace KTV

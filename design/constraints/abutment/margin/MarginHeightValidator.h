/*
 * Declares a MarginSoftTissue rule that overrides solve and allowDuplicate and carries its own
 * tolerance lists, limit weights and a separate depth for each of four sides.
 */
#pragma once
// Checks the margin depth against the soft tissue and the interface.

#include "design/constraints/crown/margin/MarginSoftTissue.h"

#include <vector>

namespace KTV
{

class OptWeightConfig;

class MarginHeightValidator : public MarginSoftTissue
{
public:
    MarginHeightValidator();
    MarginHeightValidator(int mode, const OptWeightConfig* weights,
                          const std::vector<double>& lowerTolerances,
                          const std::vector<double>& upperTolerances,
                          const std::vector<double>& implantHeightWeights, bool dovrenCase);
    ~MarginHeightValidator() override;

    void solve() override;
    bool allowDuplicate() override;
    void checkEpsStart();
    void addDepthPenalties();

private:
    std::vector<double> lowerTolerances;
    std::vector<double> upperTolerances;
    std::vector<double> implantHeightWeights;
    // By default a lower-limit weight is twice the upper-limit one, and an extreme weight is twice
    // its ordinary counterpart: 2.0 against 1.0, and 4.0 against 2.0. Changing one value alone
    // breaks these proportions.
    double weightUpperLimit = 1.0;
    double weightLowerLimit = 2.0;
    double weightUpperLimitExtreme = 2.0;
    double weightLowerLimitExtreme = 4.0;
    double maxEpsStartRatio = 0.75;
    bool dovrenCase = false;
    bool useAbutmentMarginDepth = false;
    double dovrenDepthFacial = 2.0;
    double dovrenDepthLingual = 2.0;
    double dovrenDepthMesial = 2.0;
    double dovrenDepthDistal = 2.0;
};

} // namespace KTV

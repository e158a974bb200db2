#pragma once
// Fits the margin to the gingival sulcus between allowed blanching and gap.

#include "design/constraints/crown/margin/MarginSoftTissue.h"

#include <vector>

namespace KTV
{

class OptWeightConfig;

// The three lists hold the lingual, left papilla, facial and right papilla values, then the
// lingual value again to close the profile.
class MarginFollowSoftTissueValidator : public MarginSoftTissue
{
public:
    MarginFollowSoftTissueValidator(int mode, const OptWeightConfig* weights,
                                    const std::vector<double>& idealOffsets,
                                    const std::vector<double>& minusMaxBlanching,
                                    const std::vector<double>& maxGaps, bool gapOnly);
    ~MarginFollowSoftTissueValidator() override;

    void solve() override;

private:
    std::vector<double> idealOffsets;
    std::vector<double> minusMaxBlanching;
    std::vector<double> maxGaps;
    double weightMaxBlanchingViolation = 4.0;
    double weightMaxGapViolation = 6.0;
    bool gapOnly = false;
};

} // namespace KTV

#pragma once
// Pulls the margin horizontally onto the carved sulcus outline of the tooth.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class FollowCarvedSulcusValidator : public ToothPartDesign
{
public:
    FollowCarvedSulcusValidator(int mode, const OptWeightConfig* weights);
    ~FollowCarvedSulcusValidator() override;

    void solve() override;
};

} // namespace KTV

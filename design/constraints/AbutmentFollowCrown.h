#pragma once
// Moves the abutment along with the crown it carries.

#include "data/records/CrownParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class AbutmentFollowCrown : public ToothPartDesign
{
public:
    AbutmentFollowCrown();
    ~AbutmentFollowCrown() override;

    void solve() override;
    bool needsSolve() override;

private:
    bool notFitToCrownEnabled = false;
    CrownParameters followedCrownParameters;
    TransformParameters followedCrownTransform;
};

} // namespace KTV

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

    bool notFitToCrownEnabled = false;
    CrownParameters followedCrownParameters;
    TransformParameters followedCrownTransform;

private:
    // Carries the change from the followed crown (old, oldT) to the current one onto the abutment.
    void followCrown(const CrownParameters& current, const TransformParameters& currentT,
                     const TransformParameters& oldT);
    // The followed records were filled (a crown record never stored keeps its id at -1).
    bool crownRecorded = false;
};

} // namespace KTV

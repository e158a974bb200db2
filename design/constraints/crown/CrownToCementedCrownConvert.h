/*
 * Declares a ToothPartDesign rule that holds a crown and its cemented counterpart as pointers,
 * next to the parameters and cement settings the conversion works with. The component and its
 * context come in through init, and solve takes no arguments, so whatever it works on has to be
 * reachable through the object's own state.
 */
#pragma once
// Carries a crown design over to the cement-retained crown of the same tooth.

#include "data/records/CrownParameters.h"
#include "design/constraints/ToothPartDesign.h"

namespace brandel
{
class Component;
}

namespace KTV
{

class AbutmentComp;
class AbutmentParameters;
class CementedCrownComp;
class CrownComp;
class MarginParameters;
class TransformParameters;

class CrownToCementedCrownConvert : public ToothPartDesign
{
public:
    CrownToCementedCrownConvert();
    ~CrownToCementedCrownConvert() override;

    void init(brandel::Component* component, brandel::Component* context) override;
    void solve() override;
    void adaptMargins(AbutmentComp* abutment, CementedCrownComp* cementedCrown,
                      AbutmentParameters& abutmentParameters, MarginParameters& marginA,
                      MarginParameters& marginB, TransformParameters& transformA,
                      TransformParameters& transformB);
    void applyCementGaps(AbutmentComp* abutment, AbutmentParameters& abutmentParameters,
                         MarginParameters& marginA, TransformParameters& transformA);

public:
    // Both crown pointers and anatomicalParameters start null, while crownParameters is a record
    // held by value and exists from construction on.
    CrownComp* crown = nullptr;
    CementedCrownComp* cementedCrown = nullptr;
    CrownParameters* anatomicalParameters = nullptr;
    CrownParameters crownParameters;
    double lateralCementGap = 0.05;
    double occlusalCementGap = 0.05;
    double shoulderRadiusIncrement = 0.1;
    double shoulderInclineIncrement = 2.0;
};

} // namespace KTV

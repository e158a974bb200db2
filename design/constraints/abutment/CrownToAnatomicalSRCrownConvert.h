#pragma once
// Keeps an anatomical screw-retained crown equal in shape to the crown of its tooth unit.

#include "data/records/CrownParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/Constraint.h"

namespace brandel
{
class Component;
}

namespace KTV
{

class AnatomicalSRCrownComp;
class CrownComp;

class CrownToAnatomicalSRCrownConvert : public Constraint
{
public:
    explicit CrownToAnatomicalSRCrownConvert(int option);
    ~CrownToAnatomicalSRCrownConvert() override;

    void init(brandel::Component* component, brandel::Component* context) override;
    bool isFor(brandel::Component* component) override;
    void solve() override;

private:
    CrownComp* crown = nullptr;
    AnatomicalSRCrownComp* target = nullptr;
    const CrownParameters* crownParametersSource = nullptr;
    CrownParameters crownParameters;
    TransformParameters transformParameters;
};

} // namespace KTV

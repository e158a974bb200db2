#pragma once
// Base of the rules that accept only an abutment component.

#include "design/constraints/Constraint.h"
#include "geometry/vocabulary/Point3.h"

#include <string>

namespace brandel
{
class Component;
}

namespace KTV
{

class AbutmentComp;
class CrownComp;
class MarginComp;
class OptWeightConfig;
class QuorvaneCaseComp;
class ToothUnitComp;

class AbutmentDesign : public Constraint
{
public:
    explicit AbutmentDesign(const std::string& name);
    AbutmentDesign(const std::string& name, int mode, const OptWeightConfig* weights);
    ~AbutmentDesign() override;

    void init(brandel::Component* component, brandel::Component* context) override;
    bool isFor(brandel::Component* component) override;
    void solve() override;
    bool needsSolve() override;
    bool allowDuplicate() override;
    void afterSolve() override;

    // Shows the violation beside the tooth; logs violation and action in every mode.
    void reportViolation(const Point3& position, const std::string& violation, const std::string& action);
    ToothUnitComp* getToothUnitComp();
    AbutmentComp* getAbutmentComp();
    CrownComp* getCrownComp();
    MarginComp* getMarginComp();
    QuorvaneCaseComp* getCaseComp();

    // The bound abutment; null until init.
    AbutmentComp* component = nullptr;
};

} // namespace KTV

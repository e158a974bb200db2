#include "design/constraints/ToothPartDesign.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

ToothPartDesign::ToothPartDesign(const std::string& name) : Constraint(name)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.toothpartdesign");
}

ToothPartDesign::ToothPartDesign(const std::string& name, int mode, const OptWeightConfig* weights)
    : Constraint(name, mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.toothpartdesign");
}

ToothPartDesign::~ToothPartDesign() = default;

void ToothPartDesign::init(brandel::Component*, brandel::Component*)
{
    KTV_PENDING();
}

bool ToothPartDesign::isFor(brandel::Component*)
{
    return KTV_PENDING();
}

void ToothPartDesign::solve()
{
    KTV_PENDING();
}

bool ToothPartDesign::needsSolve()
{
    return KTV_PENDING();
}

bool ToothPartDesign::allowDuplicate()
{
    return KTV_PENDING();
}

void ToothPartDesign::afterSolve()
{
    KTV_PENDING();
}

void ToothPartDesign::reportViolation(const Point3&, const std::string&, const std::string&)
{
    KTV_PENDING();
}

ToothUnitComp* ToothPartDesign::getToothUnitComp()
{
    return KTV_PENDING();
}

AbutmentComp* ToothPartDesign::getAbutmentComp()
{
    return KTV_PENDING();
}

CrownComp* ToothPartDesign::getCrownComp()
{
    return KTV_PENDING();
}

MarginComp* ToothPartDesign::getMarginComp()
{
    return KTV_PENDING();
}

QuorvaneCaseComp* ToothPartDesign::getCaseComp()
{
    return KTV_PENDING();
}

} // namespace KTV

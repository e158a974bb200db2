#include "design/constraints/AbutmentDesign.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

AbutmentDesign::AbutmentDesign(const std::string& name) : Constraint(name)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.abutmentdesign");
}

AbutmentDesign::AbutmentDesign(const std::string& name, int mode, const OptWeightConfig* weights)
    : Constraint(name, mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.abutmentdesign");
}

AbutmentDesign::~AbutmentDesign() = default;

void AbutmentDesign::init(brandel::Component*, brandel::Component*)
{
    KTV_PENDING();
}

bool AbutmentDesign::isFor(brandel::Component*)
{
    return KTV_PENDING();
}

void AbutmentDesign::solve()
{
    KTV_PENDING();
}

bool AbutmentDesign::needsSolve()
{
    return KTV_PENDING();
}

bool AbutmentDesign::allowDuplicate()
{
    return KTV_PENDING();
}

void AbutmentDesign::afterSolve()
{
    KTV_PENDING();
}

void AbutmentDesign::reportViolation(const Point3&, const std::string&, const std::string&)
{
    KTV_PENDING();
}

ToothUnitComp* AbutmentDesign::getToothUnitComp()
{
    return KTV_PENDING();
}

AbutmentComp* AbutmentDesign::getAbutmentComp()
{
    return KTV_PENDING();
}

CrownComp* AbutmentDesign::getCrownComp()
{
    return KTV_PENDING();
}

MarginComp* AbutmentDesign::getMarginComp()
{
    return KTV_PENDING();
}

QuorvaneCaseComp* AbutmentDesign::getCaseComp()
{
    return KTV_PENDING();
}

} // namespace KTV

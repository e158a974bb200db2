#include "design/constraints/abutment/core/AbutmentToCrownReductionValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

AbutmentToCrownReductionValidator::AbutmentToCrownReductionValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("AbutmentToCrownReductionValidator", mode, weights)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.abutmenttocrownreductionvalidator");
}

AbutmentToCrownReductionValidator::~AbutmentToCrownReductionValidator() = default;

void AbutmentToCrownReductionValidator::solve()
{
    KTV_PENDING();
}

void AbutmentToCrownReductionValidator::configure()
{
    KTV_PENDING();
}

void AbutmentToCrownReductionValidator::addBandPenalty(double, double, double, double, double, double, double,
                                                       double)
{
    KTV_PENDING();
}

void AbutmentToCrownReductionValidator::checkAnteriorReduction(const Transformer&)
{
    KTV_PENDING();
}

void AbutmentToCrownReductionValidator::checkPosteriorReduction(const Transformer&)
{
    KTV_PENDING();
}

void AbutmentToCrownReductionValidator::checkFacialLingualReduction(const Transformer&)
{
    KTV_PENDING();
}

void AbutmentToCrownReductionValidator::checkLateralReduction(const Transformer&)
{
    KTV_PENDING();
}

Point3 AbutmentToCrownReductionValidator::facialCorePoint()
{
    return KTV_PENDING();
}

Point3 AbutmentToCrownReductionValidator::lingualCorePoint()
{
    return KTV_PENDING();
}

void AbutmentToCrownReductionValidator::lateralCorePoints(Point3&, Point3&)
{
    KTV_PENDING();
}

} // namespace KTV

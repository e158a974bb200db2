#include "design/constraints/abutment/base/BaseEPSCurvatureValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

BaseEPSCurvatureValidator::BaseEPSCurvatureValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("BaseEPSCurvatureValidator", mode, weights)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.baseepscurvaturevalidator");
    keepOnCallingThread = true;
}

BaseEPSCurvatureValidator::~BaseEPSCurvatureValidator() = default;

void BaseEPSCurvatureValidator::solve()
{
    KTV_PENDING();
}

void BaseEPSCurvatureValidator::configure()
{
    KTV_PENDING();
}

void BaseEPSCurvatureValidator::addBonePenalties()
{
    KTV_PENDING();
}

void BaseEPSCurvatureValidator::addSurfaceConcavityPenalties()
{
    KTV_PENDING();
}

void BaseEPSCurvatureValidator::addConvexTargetPenalties()
{
    KTV_PENDING();
}

double BaseEPSCurvatureValidator::measureProfileBulge(int, int, int, int, const PointMatrix&)
{
    return KTV_PENDING();
}

double BaseEPSCurvatureValidator::radiusAtHeight(const PointMatrix&, const Transformer&, int, double)
{
    return KTV_PENDING();
}

} // namespace KTV

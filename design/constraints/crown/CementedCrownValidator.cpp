#include "design/constraints/crown/CementedCrownValidator.h"

#include "design/constraints/crown/contacts/CrownInsertionChecker.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CementedCrownValidator::CementedCrownValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CementedCrownValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.CementedCrownValidator");
    KTV_PENDING();
}

CementedCrownValidator::CementedCrownValidator() : ToothPartDesign("CementedCrownValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.CementedCrownValidator");
}

CementedCrownValidator::~CementedCrownValidator() = default;

void CementedCrownValidator::init(brandel::Component*, brandel::Component*)
{
    KTV_PENDING();
}

void CementedCrownValidator::solve()
{
    KTV_PENDING();
}

bool CementedCrownValidator::allowDuplicate()
{
    return KTV_PENDING();
}

bool CementedCrownValidator::checkWall(const Transformer&, const Point3&, const Vector3&, double&,
                                       const std::string&)
{
    return KTV_PENDING();
}

bool CementedCrownValidator::checkCoreProfiles()
{
    return KTV_PENDING();
}

bool CementedCrownValidator::checkAnteriorOcclusal()
{
    return KTV_PENDING();
}

bool CementedCrownValidator::checkPosteriorOcclusal()
{
    return KTV_PENDING();
}

bool CementedCrownValidator::checkOcclusalHeight()
{
    return KTV_PENDING();
}

bool CementedCrownValidator::checkDovrenMarginHeight()
{
    return KTV_PENDING();
}

void CementedCrownValidator::addOffsetPenalties()
{
    KTV_PENDING();
}

} // namespace KTV

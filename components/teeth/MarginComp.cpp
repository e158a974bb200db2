#include "components/teeth/MarginComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"
#include "services/names/ComponentNames.h"

namespace KTV
{

MarginComp::MarginComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothPartComp(name, caseId, tooth),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.margincomp"))
{
    KTV_PENDING();
}

MarginComp::~MarginComp() = default;

int MarginComp::getTypeId() const
{
    return TypeIds::MarginComp;
}

bool MarginComp::isA(int typeId) const
{
    return typeId == TypeIds::MarginComp || ToothPartComp::isA(typeId);
}

int MarginComp::getId() const
{
    return getToothNumber() + 400;
}

void MarginComp::updateTransform()
{
    KTV_PENDING();
}

void MarginComp::setNumber(int number)
{
    setNumberInRange(number, 401, 432, "MarginComp::setNumber-- margin number not in range [401-432].");
}

void MarginComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void MarginComp::afterSolve()
{
    KTV_PENDING();
}

void MarginComp::configureOptimization(CSolver*, int, const SetupOptions&)
{
    KTV_PENDING();
}

TransformParameters* MarginComp::getTransformParameters()
{
    return KTV_PENDING();
}

Point3& MarginComp::toLocalPoint(Point3&, const Point3&, bool)
{
    return KTV_PENDING().ref<Point3>();
}

void MarginComp::dbinsertParameters()
{
    KTV_PENDING();
}

void MarginComp::dbselectParameters(Command&)
{
    KTV_PENDING();
}

void MarginComp::dbupdateParameters()
{
    KTV_PENDING();
}

bool MarginComp::parametersModifiedSinceLoading()
{
    return KTV_PENDING();
}

void MarginComp::rememberLoadedParameters()
{
    KTV_PENDING();
}

void MarginComp::dumpModifiedParameters()
{
    KTV_PENDING();
}

void MarginComp::addDesignConstraints()
{
    KTV_PENDING();
}

void MarginComp::setMarginParameters(const MarginParameters&)
{
    KTV_PENDING();
}

void MarginComp::shiftMarginHeights(double)
{
    KTV_PENDING();
}

void MarginComp::fitMarginHeight()
{
    KTV_PENDING();
}

void MarginComp::addInterfaceHeightOffset(MarginParameters&)
{
    KTV_PENDING();
}

double MarginComp::computeHeightFromImplant(const Point3&)
{
    return KTV_PENDING();
}

Point3 MarginComp::unitToCasePoint(const Point3&)
{
    return KTV_PENDING();
}

void MarginComp::computeMarginDepths(const std::vector<Point3>&, const std::vector<double>&,
                                     std::vector<double>&, std::vector<Point3>&, std::vector<bool>&, bool,
                                     double, int)
{
    KTV_PENDING();
}

void MarginComp::getDepthAdjustedMarginPoints(int, std::vector<Point3>&)
{
    KTV_PENDING();
}

bool isMolarTooth(int)
{
    return KTV_PENDING();
}

MarginComp* createMarginComp(const brandel::CaseId& caseId, int tooth)
{
    return new MarginComp(std::string(brandel::kMargin), caseId, tooth);
}

} // namespace KTV

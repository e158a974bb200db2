#include "components/abutments/ToothRootSurfaceComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

ToothRootSurfaceComp::ToothRootSurfaceComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothPartComp(name, caseId, tooth), m_margin(100)
{
}

ToothRootSurfaceComp::~ToothRootSurfaceComp() = default;

int ToothRootSurfaceComp::getTypeId() const
{
    return TypeIds::ToothRootSurfaceComp;
}

bool ToothRootSurfaceComp::isA(int typeId) const
{
    return typeId == TypeIds::ToothRootSurfaceComp || ToothPartComp::isA(typeId);
}

int ToothRootSurfaceComp::getId() const
{
    return getToothNumber();
}

void ToothRootSurfaceComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void ToothRootSurfaceComp::retrieveParameter(Command&)
{
    KTV_PENDING();
}

void ToothRootSurfaceComp::afterSolve()
{
    KTV_PENDING();
}

void ToothRootSurfaceComp::recomputeModels()
{
    KTV_PENDING();
}

void ToothRootSurfaceComp::configureOptimization(CSolver*, int, const SetupOptions&)
{
    KTV_PENDING();
}

TransformParameters* ToothRootSurfaceComp::getTransformParameters()
{
    return KTV_PENDING();
}

Point3& ToothRootSurfaceComp::toLocalPoint(Point3&, const Point3&, bool)
{
    return KTV_PENDING().ref<Point3>();
}

void ToothRootSurfaceComp::setTransformParameters(const TransformParameters&)
{
    KTV_PENDING();
}

void ToothRootSurfaceComp::dbinsertParameters()
{
    KTV_PENDING();
}

void ToothRootSurfaceComp::dbselectParameters(Command&)
{
    KTV_PENDING();
}

void ToothRootSurfaceComp::dbupdateParameters()
{
    KTV_PENDING();
}

bool ToothRootSurfaceComp::parametersModifiedSinceLoading()
{
    return KTV_PENDING();
}

void ToothRootSurfaceComp::rememberLoadedParameters()
{
    KTV_PENDING();
}

void ToothRootSurfaceComp::dumpModifiedParameters()
{
    KTV_PENDING();
}

void ToothRootSurfaceComp::addDesignConstraints()
{
    KTV_PENDING();
}

void ToothRootSurfaceComp::addFrozenConstraints()
{
    KTV_PENDING();
}

std::vector<Point3> ToothRootSurfaceComp::computeRootPoints()
{
    return KTV_PENDING();
}

void ToothRootSurfaceComp::fitUnitMargin(const std::vector<Point3>&)
{
    KTV_PENDING();
}

void ToothRootSurfaceComp::deriveAbutmentEmergence(const std::vector<Point3>&)
{
    KTV_PENDING();
}

Point3 ToothRootSurfaceComp::arcPointAtDepth(const Point3&, const Point3&, const Point3&, const Point3&,
                                             double)
{
    return KTV_PENDING();
}
} // namespace KTV

#include "components/abutments/BaseSurfaceComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

BaseSurfaceComp::BaseSurfaceComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothPartComp(name, caseId, tooth)
{
}

BaseSurfaceComp::~BaseSurfaceComp() = default;

int BaseSurfaceComp::getTypeId() const
{
    return TypeIds::BaseSurfaceComp;
}

bool BaseSurfaceComp::isA(int typeId) const
{
    return typeId == TypeIds::BaseSurfaceComp || ToothPartComp::isA(typeId);
}

int BaseSurfaceComp::getId() const
{
    return getToothNumber();
}

void BaseSurfaceComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void BaseSurfaceComp::afterSolve()
{
    KTV_PENDING();
}

void BaseSurfaceComp::recomputeModels()
{
    KTV_PENDING();
}

void BaseSurfaceComp::configureOptimization(CSolver*, int, const SetupOptions&)
{
    KTV_PENDING();
}

TransformParameters* BaseSurfaceComp::getTransformParameters()
{
    return KTV_PENDING();
}

Point3& BaseSurfaceComp::toLocalPoint(Point3&, const Point3&, bool)
{
    return KTV_PENDING().ref<Point3>();
}

void BaseSurfaceComp::setTransformParameters(const TransformParameters&)
{
    KTV_PENDING();
}

void BaseSurfaceComp::dbinsertParameters()
{
    KTV_PENDING();
}

void BaseSurfaceComp::dbselectParameters(Command&)
{
    KTV_PENDING();
}

void BaseSurfaceComp::dbupdateParameters()
{
    KTV_PENDING();
}

bool BaseSurfaceComp::parametersModifiedSinceLoading()
{
    return KTV_PENDING();
}

void BaseSurfaceComp::rememberLoadedParameters()
{
    KTV_PENDING();
}

void BaseSurfaceComp::dumpModifiedParameters()
{
    KTV_PENDING();
}

void BaseSurfaceComp::addDesignConstraints()
{
    KTV_PENDING();
}

void BaseSurfaceComp::addFrozenConstraints()
{
    KTV_PENDING();
}
} // namespace KTV

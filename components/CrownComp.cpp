/*
 * Fixes the identity of a crown within the component type chain and is the counterpart of the
 * abutment class on the same ToothPartComp base. The constructor forwards its arguments and adds
 * no state here. Type tests start at the most derived class and fall back through the bases.
 */
#include "components/CrownComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

CrownComp::CrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothPartComp(name, caseId, tooth)
{
}

CrownComp::~CrownComp() = default;

int CrownComp::getTypeId() const
{
    // Crown classes further down override this with their own identifier, so comparing the value
    // with CrownComp misses them; isA finds them.
    return TypeIds::CrownComp;
}

bool CrownComp::isA(int typeId) const
{
    // Derived crowns end their own test by calling up the chain, which makes this the step where
    // they are accepted as crowns.
    return typeId == TypeIds::CrownComp || ToothPartComp::isA(typeId);
}

int CrownComp::getId() const
{
    return KTV_PENDING();
}

void CrownComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void CrownComp::afterSolve()
{
    KTV_PENDING();
}

void CrownComp::configureOptimization(CSolver*, int, int)
{
    KTV_PENDING();
}

TransformParameters* CrownComp::getTransformParameters()
{
    return KTV_PENDING();
}

Point3& CrownComp::toLocalPoint(Point3&, const Point3&, bool)
{
    return KTV_PENDING().ref<Point3>();
}

void CrownComp::dbinsertParameters()
{
    KTV_PENDING();
}

void CrownComp::dbselectParameters(Command&)
{
    KTV_PENDING();
}

void CrownComp::dbupdateParameters()
{
    KTV_PENDING();
}

bool CrownComp::parametersModifiedSinceLoading()
{
    return KTV_PENDING();
}

void CrownComp::rememberLoadedParameters()
{
    KTV_PENDING();
}

void CrownComp::dumpModifiedParameters()
{
    KTV_PENDING();
}

void CrownComp::addDesignConstraints()
{
    KTV_PENDING();
}

bool CrownComp::isKeepContact()
{
    return KTV_PENDING();
}

} // namespace KTV

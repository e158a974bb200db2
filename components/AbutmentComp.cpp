/*
 * Fixes the identity of an abutment within the component type chain. Construction hands the name,
 * case and tooth number on to ToothPartComp and adds no state here. getTypeId names the exact
 * kind, while isA also accepts whatever the base class accepts.
 */
#include "components/AbutmentComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

AbutmentComp::AbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothPartComp(name, caseId, tooth)
{
}

AbutmentComp::~AbutmentComp() = default;

int AbutmentComp::getTypeId() const
{
    // This is the exact kind only. A test that should also match through the base classes has to
    // go through isA.
    return TypeIds::AbutmentComp;
}

bool AbutmentComp::isA(int typeId) const
{
    // The base is asked only when the own identifier does not match. Without that second call an
    // abutment would no longer be recognised by code that asks for one of its base kinds.
    return typeId == TypeIds::AbutmentComp || ToothPartComp::isA(typeId);
}

int AbutmentComp::getId() const
{
    return KTV_PENDING();
}

void AbutmentComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void AbutmentComp::afterSolve()
{
    KTV_PENDING();
}

void AbutmentComp::configureOptimization(CSolver*, int, int)
{
    KTV_PENDING();
}

TransformParameters* AbutmentComp::getTransformParameters()
{
    return KTV_PENDING();
}

Point3& AbutmentComp::toLocalPoint(Point3&, const Point3&, bool)
{
    // The return type is a reference, so the result is taken through ref<Point3>() to obtain an
    // object to bind to.
    return KTV_PENDING().ref<Point3>();
}

void AbutmentComp::dbinsertParameters()
{
    KTV_PENDING();
}

void AbutmentComp::dbselectParameters(Command&)
{
    KTV_PENDING();
}

void AbutmentComp::dbupdateParameters()
{
    KTV_PENDING();
}

bool AbutmentComp::parametersModifiedSinceLoading()
{
    return KTV_PENDING();
}

void AbutmentComp::rememberLoadedParameters()
{
    KTV_PENDING();
}

void AbutmentComp::dumpModifiedParameters()
{
    KTV_PENDING();
}

void AbutmentComp::addDesignConstraints()
{
    KTV_PENDING();
}

void AbutmentComp::updateRestorationPoi(const Vector3&)
{
    KTV_PENDING();
}

} // namespace KTV

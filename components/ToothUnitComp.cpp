/*
 * Builds the component of one tooth position and gives it its type identity. The constructor
 * passes name, case and tooth to ToothPartComp and then records the tooth as the component's
 * number. getTypeId and isA share one identifier, so code that walks the component tree can
 * recognise a unit without a cast.
 */
#include "components/ToothUnitComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

ToothUnitComp::ToothUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothPartComp(name, caseId, tooth)
{
    // The qualified name fixes which setNumber runs. A constructor could not reach a further
    // derived override anyway, because that part of the object does not exist yet.
    ToothPartComp::setNumber(tooth);
}

ToothUnitComp::~ToothUnitComp() = default;

int ToothUnitComp::getTypeId() const
{
    return TypeIds::ToothUnitComp;
}

bool ToothUnitComp::isA(int typeId) const
{
    return typeId == TypeIds::ToothUnitComp;
}

ToothUnitParameters& ToothUnitComp::getToothUnitParameters(ToothUnitParameters&)
{
    return KTV_PENDING().ref<ToothUnitParameters>();
}

ToothPartComp* ToothUnitComp::getAbutment()
{
    return KTV_PENDING();
}
AbutmentParameters* ToothUnitComp::getAbutmentParametersOfUnit()
{
    return KTV_PENDING();
}
CrownParameters* ToothUnitComp::getCrownParametersOfUnit()
{
    return KTV_PENDING();
}
MarginParameters* ToothUnitComp::getActiveMarginParameters()
{
    return KTV_PENDING();
}
Margin* ToothUnitComp::getActiveMarginModel()
{
    return KTV_PENDING();
}
void ToothUnitComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}
void ToothUnitComp::afterSolve()
{
    KTV_PENDING();
}
void ToothUnitComp::configureOptimization(CSolver*, int, int) {}
Point3& ToothUnitComp::toLocalPoint(Point3& out, const Point3&, bool)
{
    out = Point3(0.0, 0.0, 0.0);
    return out;
}
void ToothUnitComp::dbinsertParameters()
{
    KTV_PENDING();
}
void ToothUnitComp::dbselectParameters(Command&)
{
    KTV_PENDING();
}
void ToothUnitComp::dbupdateParameters()
{
    KTV_PENDING();
}
bool ToothUnitComp::parametersModifiedSinceLoading()
{
    return KTV_PENDING();
}
void ToothUnitComp::rememberLoadedParameters()
{
    KTV_PENDING();
}
void ToothUnitComp::dumpModifiedParameters()
{
    KTV_PENDING();
}
void ToothUnitComp::addDesignConstraints()
{
    KTV_PENDING();
}

} // namespace KTV

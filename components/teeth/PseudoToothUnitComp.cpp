#include "components/teeth/PseudoToothUnitComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

PseudoToothUnitComp::PseudoToothUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothUnitComp(name, caseId, tooth)
{
    KTV_PENDING();
}

PseudoToothUnitComp::~PseudoToothUnitComp() = default;

int PseudoToothUnitComp::getTypeId() const
{
    return TypeIds::PseudoToothUnitComp;
}

bool PseudoToothUnitComp::isA(int typeId) const
{
    return typeId == TypeIds::PseudoToothUnitComp || ToothUnitComp::isA(typeId);
}

void PseudoToothUnitComp::dbselect(Command&)
{
    KTV_PENDING();
}

void PseudoToothUnitComp::setMatrix(const Matrix<double>&)
{
    KTV_PENDING();
}

void PseudoToothUnitComp::initRootPoints()
{
    KTV_PENDING();
}

void computeRootPoints(PseudoToothUnitComp*, CementedCrownComp*, SoftTissueComp*, std::vector<Point3>&,
                       std::vector<Point3>&, std::vector<Point3>&, std::vector<Point3>&, bool, bool)
{
    KTV_PENDING();
}

} // namespace KTV

#include "components/abutments/TitaniumAbutmentComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

TitaniumAbutmentComp::TitaniumAbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                                           bool healing)
    : AbutmentComp(name, caseId, tooth, healing)
{
    KTV_PENDING();
}

TitaniumAbutmentComp::~TitaniumAbutmentComp()
{
    KTV_PENDING();
}

int TitaniumAbutmentComp::getId() const
{
    return getToothNumber();
}

void TitaniumAbutmentComp::handleEvent(Command&)
{
    KTV_PENDING();
}

void TitaniumAbutmentComp::dbselect(Command&)
{
    KTV_PENDING();
}

bool TitaniumAbutmentComp::isA(int typeId) const
{
    return typeId == TypeIds::TitaniumAbutmentComp || AbutmentComp::isA(typeId);
}

int TitaniumAbutmentComp::getTypeId() const
{
    return TypeIds::TitaniumAbutmentComp;
}

void TitaniumAbutmentComp::computeExportFrame()
{
    KTV_PENDING();
}

int TitaniumAbutmentComp::getExportId() const
{
    return KTV_PENDING();
}

void TitaniumAbutmentComp::setExportId(int)
{
    KTV_PENDING();
}

void TitaniumAbutmentComp::getAsaExportGeometry(Point3&, Vector3&, Point3&)
{
    KTV_PENDING();
}

double TitaniumAbutmentComp::getAsaChannelRadius()
{
    return KTV_PENDING();
}

} // namespace KTV

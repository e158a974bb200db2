#include "components/abutments/ZirconiaAbutmentComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

ZirconiaAbutmentComp::ZirconiaAbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                                           bool healing)
    : AbutmentComp(name, caseId, tooth, healing)
{
    KTV_PENDING();
}

ZirconiaAbutmentComp::~ZirconiaAbutmentComp()
{
    KTV_PENDING();
}

int ZirconiaAbutmentComp::getId() const
{
    return getToothNumber();
}

void ZirconiaAbutmentComp::handleEvent(Command&)
{
    KTV_PENDING();
}

void ZirconiaAbutmentComp::dbselect(Command&)
{
    KTV_PENDING();
}

bool ZirconiaAbutmentComp::isA(int typeId) const
{
    return typeId == TypeIds::ZirconiaAbutmentComp || AbutmentComp::isA(typeId);
}

int ZirconiaAbutmentComp::getTypeId() const
{
    return TypeIds::ZirconiaAbutmentComp;
}

void ZirconiaAbutmentComp::computeExportFrame()
{
    KTV_PENDING();
}

int ZirconiaAbutmentComp::getExportId() const
{
    return KTV_PENDING();
}

void ZirconiaAbutmentComp::setExportId(int)
{
    KTV_PENDING();
}

void ZirconiaAbutmentComp::getExportOrientation(double&, double&, double&)
{
    KTV_PENDING();
}

void ZirconiaAbutmentComp::getBaseReferencePoint(double&, double&, double&)
{
    KTV_PENDING();
}

} // namespace KTV

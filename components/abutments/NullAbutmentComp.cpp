#include "components/abutments/NullAbutmentComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

NullAbutmentComp::NullAbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : AbutmentComp(name, caseId, tooth, false)
{
    KTV_PENDING();
}

NullAbutmentComp::~NullAbutmentComp()
{
    KTV_PENDING();
}

int NullAbutmentComp::getId() const
{
    return getToothNumber();
}

void NullAbutmentComp::handleEvent(Command&)
{
    KTV_PENDING();
}

void NullAbutmentComp::dbselect(Command&)
{
    KTV_PENDING();
}

void NullAbutmentComp::revalidate()
{
    KTV_PENDING();
}

bool NullAbutmentComp::isA(int typeId) const
{
    return typeId == TypeIds::NullAbutmentComp || AbutmentComp::isA(typeId);
}

int NullAbutmentComp::getTypeId() const
{
    return TypeIds::NullAbutmentComp;
}

void NullAbutmentComp::setAbutmentModels()
{
    KTV_PENDING();
}

} // namespace KTV

#include "components/teeth/AdjacentToothComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

AdjacentToothComp::AdjacentToothComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                                     const PointMatrix& grid)
    : MeshSurfaceComp(name, caseId, tooth, grid)
{
}

AdjacentToothComp::~AdjacentToothComp() = default;

int AdjacentToothComp::getTypeId() const
{
    return TypeIds::AdjacentToothComp;
}

bool AdjacentToothComp::isA(int typeId) const
{
    return typeId == TypeIds::AdjacentToothComp;
}

void AdjacentToothComp::setContactPlane(Dfd2OutputComp*, int)
{
    KTV_PENDING();
}

} // namespace KTV

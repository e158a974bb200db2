/*
 * Gives a soft tissue grid its own type identifier; the surface itself is left to MeshSurfaceComp,
 * and isA does not ask the base class, so no other identifier matches.
 */
#include "components/teeth/SoftTissueComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

SoftTissueComp::SoftTissueComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                               const PointMatrix& grid)
    : MeshSurfaceComp(name, caseId, tooth, grid)
{
}

SoftTissueComp::~SoftTissueComp() = default;

int SoftTissueComp::getTypeId() const
{
    return TypeIds::SoftTissueComp;
}

bool SoftTissueComp::isA(int typeId) const
{
    return typeId == TypeIds::SoftTissueComp;
}

} // namespace KTV

/*
 * Extends a mesh surface with a contact point and unit direction, taken from the first two points
 * of a plane in the output's box feature; a missing piece on the way ends the lookup and leaves
 * the earlier values.
 */
#include "components/teeth/AdjacentToothComp.h"

#include "components/outputs/Dfd2OutputComp.h"
#include "design/features/FeatureBox.h"
#include "editor/bus/TypeIds.h"

#include <cmath>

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

void AdjacentToothComp::setContactPlane(Dfd2OutputComp* output, int side)
{
    if (!output)
        return;
    auto* box = dynamic_cast<FeatureBox*>(output->getGapFeature("box"));
    if (!box)
        return;
    // Side 1 reads the left plane, any other value the right.
    const std::vector<Point3>* points =
        box->pointList(side == 1 ? "left contact plane" : "right contact plane");
    if (!points || points->size() < 3)
        return;
    const Point3& first = (*points)[0];
    const Point3& second = (*points)[1];
    const double dx = second.x - first.x, dy = second.y - first.y, dz = second.z - first.z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The point is stored even when the first two points coincide; the direction then keeps its
    // earlier value, which avoids a division by zero.
    m_contactPoint = first;
    if (length > 0.0)
        m_contactDirection = Vector3(dx / length, dy / length, dz / length);
}

} // namespace KTV

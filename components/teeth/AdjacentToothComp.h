#pragma once
// A tooth next to a gap with its contact point and direction.

#include "components/outputs/MeshSurfaceComp.h"
#include "geometry/vocabulary/Vector3.h"

#include <string>

namespace KTV
{

class Dfd2OutputComp;

class AdjacentToothComp : public MeshSurfaceComp
{
public:
    AdjacentToothComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                      const PointMatrix& grid);
    ~AdjacentToothComp() override;
    int getTypeId() const override;
    // Its identifier only.
    bool isA(int typeId) const override;
    // From the box's left (side 1) or right contact plane when it holds three points.
    void setContactPlane(Dfd2OutputComp* output, int side);
    const Point3& getContactPoint() const { return m_contactPoint; }
    const Vector3& getContactDirection() const { return m_contactDirection; }
    int getSide() const { return m_side; }
    void setSide(int side) { m_side = side; }

private:
    Point3 m_contactPoint;
    Vector3 m_contactDirection;
    PointMatrix m_points;
    int m_side = 0;
};

} // namespace KTV

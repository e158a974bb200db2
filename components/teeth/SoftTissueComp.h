#pragma once
// The soft tissue around a gap.

#include "components/outputs/MeshSurfaceComp.h"
#include "geometry/vocabulary/Vector3.h"

#include <string>

namespace KTV
{

class SoftTissueComp : public MeshSurfaceComp
{
public:
    SoftTissueComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                   const PointMatrix& grid);
    ~SoftTissueComp() override;
    int getTypeId() const override;
    // Its identifier only.
    bool isA(int typeId) const override;

private:
    Point3 m_point;
    Vector3 m_vector;
};

} // namespace KTV

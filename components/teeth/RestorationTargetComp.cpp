#include "components/teeth/RestorationTargetComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

RestorationTargetComp::RestorationTargetComp(const std::string& name, const brandel::CaseId& caseId,
                                             int tooth, const PointMatrix& grid, const PointMatrix& colors)
    : MeshSurfaceComp(name, caseId, tooth, grid)
{
    KTV_PENDING();
}

RestorationTargetComp::~RestorationTargetComp() = default;

int RestorationTargetComp::getTypeId() const
{
    return TypeIds::RestorationTargetComp;
}

bool RestorationTargetComp::isA(int typeId) const
{
    return typeId == TypeIds::RestorationTargetComp;
}

vtkSmartPointer<vtkPolyData> RestorationTargetComp::getOutput()
{
    return KTV_PENDING();
}

bool RestorationTargetComp::intersect(const Point3&, const Vector3&, double&, Point3&, int)
{
    return KTV_PENDING();
}

Point3 RestorationTargetComp::getClosestMarkedPoint(const Point3&, int, int&)
{
    return KTV_PENDING();
}

Point3 RestorationTargetComp::getClosestMarkedPoint(const Point3&, int, int&, const Vector3&, double)
{
    return KTV_PENDING();
}

Octree* RestorationTargetComp::getOctree()
{
    return KTV_PENDING();
}

} // namespace KTV

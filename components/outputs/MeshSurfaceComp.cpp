#include "components/outputs/MeshSurfaceComp.h"

#include "editor/TypeIds.h"
#include "geometry/octree/Octree.h"
#include "services/Pending.h"

namespace KTV
{

MeshSurfaceComp::MeshSurfaceComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                                 const PointMatrix& grid)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr)
{
    KTV_PENDING();
}

MeshSurfaceComp::~MeshSurfaceComp() = default;

int MeshSurfaceComp::getTypeId() const
{
    return TypeIds::MeshSurfaceComp;
}

bool MeshSurfaceComp::isA(int typeId) const
{
    return typeId == TypeIds::MeshSurfaceComp;
}

int MeshSurfaceComp::getId() const
{
    return KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> MeshSurfaceComp::getOutput()
{
    return KTV_PENDING();
}

void MeshSurfaceComp::setGrid(const PointMatrix&)
{
    KTV_PENDING();
}

void MeshSurfaceComp::getPoints(std::vector<Point3>&)
{
    KTV_PENDING();
}

PointMatrix& MeshSurfaceComp::getPatchAround(int)
{
    return KTV_PENDING().ref<PointMatrix>();
}

PointMatrix& MeshSurfaceComp::getPatchOfTriangle(int)
{
    return KTV_PENDING().ref<PointMatrix>();
}

} // namespace KTV

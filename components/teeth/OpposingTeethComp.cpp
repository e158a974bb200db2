#include "components/teeth/OpposingTeethComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

OpposingTeethComp::OpposingTeethComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                                     const PointMatrix& grid, const PointMatrix& colors)
    : MeshSurfaceComp(name, caseId, tooth, grid)
{
    KTV_PENDING();
}

OpposingTeethComp::~OpposingTeethComp() = default;

int OpposingTeethComp::getTypeId() const
{
    return TypeIds::OpposingTeethComp;
}

bool OpposingTeethComp::isA(int typeId) const
{
    return typeId == TypeIds::OpposingTeethComp;
}

vtkSmartPointer<vtkPolyData> OpposingTeethComp::getOutput()
{
    return KTV_PENDING();
}

void OpposingTeethComp::fitMarkedPlane()
{
    KTV_PENDING();
}

double OpposingTeethComp::colorValueAt(const Point3&, int)
{
    return KTV_PENDING();
}

} // namespace KTV

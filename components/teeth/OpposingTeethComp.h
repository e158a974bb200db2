#pragma once
// The opposing teeth of a gap, coloured by their distance to the gap.

#include "components/outputs/MeshSurfaceComp.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/Vector3.h"

#include <string>

namespace KTV
{

class OpposingTeethComp : public MeshSurfaceComp
{
public:
    // Copies the colours and fits the marked plane.
    OpposingTeethComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                      const PointMatrix& grid, const PointMatrix& colors);
    ~OpposingTeethComp() override;
    int getTypeId() const override;
    // Its identifier only.
    bool isA(int typeId) const override;
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // Least-squares plane through the grid points whose blue is above 0.7.
    void fitMarkedPlane();
    // Signed distance of the interpolated colour at the point of a cell from pure blue.
    double colorValueAt(const Point3& point, int cell);
    const Plane4& getFittedPlane() const { return m_fittedPlane; }

private:
    Point3 m_point;
    Vector3 m_vector;
    Plane4 m_fittedPlane;
    PointMatrix m_colors;
};

} // namespace KTV

#pragma once
// The contralateral tooth of a gap.

#include "editor/model/ZPRComponent.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <string>

namespace KTV
{

class Octree;

class ContralateralToothComp : public brandel::ZPRComponent
{
public:
    // Copies the grid and builds the octree.
    ContralateralToothComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                           const PointMatrix& grid);
    ~ContralateralToothComp() override;
    virtual int getTypeId() const;
    // Its identifier only.
    bool isA(int typeId) const override;
    int getId() const override;
    // A polyline for a one-row or one-column grid, else the grid's quads; stored once built.
    vtkSmartPointer<vtkPolyData> getOutput() override;
    Octree* getOctree() const { return m_octree.get(); }
    const PointMatrix& getGrid() const { return m_grid; }

private:
    Point3 m_point;
    Vector3 m_vector;
    std::unique_ptr<Octree> m_octree;
    PointMatrix m_points;
    PointMatrix m_grid;
};

} // namespace KTV

#pragma once
// A scanned surface sampled as a grid of points, with an octree for queries and a patch around a point.

#include "editor/model/ZPRComponent.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Octree;

class MeshSurfaceComp : public brandel::ZPRComponent
{
public:
    // Copies the grid and builds the octree.
    MeshSurfaceComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                    const PointMatrix& grid);
    ~MeshSurfaceComp() override;
    virtual int getTypeId() const;
    // Its identifier only.
    bool isA(int typeId) const override;
    int getId() const override;
    // A polyline for a one-row or one-column grid, else the grid's quads.
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // Replaces the grid and rebuilds the octree.
    void setGrid(const PointMatrix& grid);
    void getPoints(std::vector<Point3>& points);
    // The grid within five rows and columns of the point.
    PointMatrix& getPatchAround(int index);
    PointMatrix& getPatchOfTriangle(int triangle);
    const PointMatrix& getGrid() const { return m_grid; }
    Octree* getSurfaceOctree() const { return m_octree.get(); }

private:
    std::unique_ptr<Octree> m_octree;
    PointMatrix m_patch;
    PointMatrix m_grid;
};

} // namespace KTV

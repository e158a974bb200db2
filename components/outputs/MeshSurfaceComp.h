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
    // The grid within five rows and columns of the point, as a copy: the queries read the grid
    // only, so rules on the solver's workers may ask one surface at once.
    PointMatrix getPatchAround(int index) const;
    PointMatrix getPatchOfTriangle(int triangle) const;
    const PointMatrix& getGrid() const { return m_grid; }

    // A polyline through a one-row or one-column grid, else its quads row by row; nothing when empty.
    static vtkSmartPointer<vtkPolyData> gridOutput(const PointMatrix& grid);
    // A sphere of the radius (theta and phi resolution 5) on every point of the surface, coloured by
    // the colour grid (red, green, blue in 0..1, row order) as bytes; unscaled and unoriented.
    static vtkSmartPointer<vtkPolyData> colouredGlyphs(vtkPolyData* surface, const PointMatrix& colors,
                                                       double radius);
    Octree* getSurfaceOctree() const { return m_octree.get(); }

private:
    std::unique_ptr<Octree> m_octree;
    PointMatrix m_grid;
};

} // namespace KTV

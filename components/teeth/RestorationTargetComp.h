#pragma once
// A mesh surface whose grid points carry a colour marking the restoration; a ray and closest-point target.

#include "components/outputs/MeshSurfaceComp.h"
#include "components/teeth/ITargetComp.h"
#include "geometry/vocabulary/Vector3.h"

#include <string>

namespace KTV
{

// A grid point is marked in channel k (0 red, 1 green, 2 blue) when its colour component k is 1.0.
class RestorationTargetComp : public MeshSurfaceComp, public ITargetComp
{
public:
    RestorationTargetComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                          const PointMatrix& grid, const PointMatrix& colors);
    ~RestorationTargetComp() override;
    int getTypeId() const override;
    // Its identifier only.
    bool isA(int typeId) const override;
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // Forwards, then backwards; true when the triangle hit is marked.
    bool intersect(const Point3& origin, const Vector3& direction, double& distance, Point3& point,
                   int channel) override;
    // (-99, -99, -99) without a marked point.
    Point3 getClosestMarkedPoint(const Point3& point, int channel, int& index) override;
    Point3 getClosestMarkedPoint(const Point3& point, int channel, int& index, const Vector3& coneDirection,
                                 double maxAngle);
    Octree* getOctree() override;
    bool usesRestoration() override { return m_useRestoration != 0; }
    void setUseRestoration(bool use) { m_useRestoration = use ? 1 : 0; }

private:
    bool isMarked(int index, int channel) const;
    // Any corner of the octree's triangle marked.
    bool isTriangleMarked(int triangle, int channel) const;
    // Without a cone direction every marked point counts.
    Point3 closestMarkedPoint(const Point3& point, int channel, int& index, const Vector3* coneDirection,
                              double maxAngle) const;

    Point3 m_point;
    Vector3 m_vector;
    PointMatrix m_colors;
    unsigned char m_useRestoration = 0;
};

} // namespace KTV

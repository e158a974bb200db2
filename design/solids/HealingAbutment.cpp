#include "design/solids/HealingAbutment.h"

#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/solids/CBoreCut.h"
#include "geometry/mesh/TriangleMesh.h"
#include "services/Logger.h"
#include "services/Pending.h"
#include <vtkPolyData.h>

#include <mutex>

namespace KTV
{

HealingAbutment::HealingAbutment(bool /*posterior*/)
{
    KTV_PENDING();
}

HealingAbutment::~HealingAbutment() = default;

int HealingAbutment::update()
{
    return KTV_PENDING();
}

bool HealingAbutment::needsUpdate()
{
    return KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> HealingAbutment::getPolyData()
{
    return KTV_PENDING();
}

void HealingAbutment::setMargin(Margin* /*model*/)
{
    KTV_PENDING();
}

void HealingAbutment::setPoi(double /*x*/, double /*y*/, double /*z*/)
{
    KTV_PENDING();
}

void HealingAbutment::setToolCut(bool /*enabled*/, double /*toolRadius*/)
{
    KTV_PENDING();
}

TriangleMesh* HealingAbutment::getSolidMesh()
{
    return KTV_PENDING();
}

Point3 HealingAbutment::getBoreHandlePoint()
{
    update();
    std::lock_guard<std::mutex> lock(updateMutex());
    Point3 p = boreReferencePoint;
    p.y -= abutmentParameters.getHealingHeightBore();
    return p;
}

namespace
{

// The margin point raised by height (heights are -y); the origin raised without a margin.
Point3 raised(Margin* margin, Point3 (Margin::*point)(), double height)
{
    Point3 p = margin ? (margin->*point)() : Point3(0.0, 0.0, 0.0);
    p.y -= height;
    return p;
}

} // namespace

Point3 HealingAbutment::getFacialHeightHandlePoint()
{
    return raised(margin, &Margin::getFacialPoint, abutmentParameters.getHealingHeightFacial());
}

Point3 HealingAbutment::getLeftHeightHandlePoint()
{
    return raised(margin, &Margin::getLeftPoint, abutmentParameters.getHealingHeightLeft());
}

Point3 HealingAbutment::getLingualHeightHandlePoint()
{
    return raised(margin, &Margin::getLingualPoint, abutmentParameters.getHealingHeightLingual());
}

Point3 HealingAbutment::getRightHeightHandlePoint()
{
    return raised(margin, &Margin::getRightPoint, abutmentParameters.getHealingHeightRight());
}

void HealingAbutment::buildEmergence(TriangleMesh& /*mesh*/, std::vector<int>& /*ends*/)
{
    KTV_PENDING();
}

std::vector<Point3> HealingAbutment::emergenceControlPoints(double /*angle*/, const Point3& /*marginPoint*/)
{
    return KTV_PENDING();
}

void HealingAbutment::addCurveVertices(const std::vector<Point3>& /*controlPoints*/, int /*count*/,
                                       TriangleMesh& /*mesh*/, std::vector<int>& /*indices*/,
                                       std::vector<Point3>* /*points*/)
{
    KTV_PENDING();
}

void HealingAbutment::buildSideWall(TriangleMesh& /*mesh*/, const std::vector<int>& /*ring*/,
                                    std::vector<int>& /*top*/)
{
    KTV_PENDING();
}

void HealingAbutment::buildDome(TriangleMesh& /*mesh*/, const std::vector<int>& /*top*/, Point3& /*centre*/,
                                std::vector<int>& /*ends*/)
{
    KTV_PENDING();
}

void HealingAbutment::computeDomeCentre(TriangleMesh& /*mesh*/, const std::vector<int>& /*top*/,
                                        Point3& /*centre*/)
{
    KTV_PENDING();
}

bool HealingAbutment::findDimplePosition(TriangleMesh& /*mesh*/, const std::vector<int>& /*profile*/,
                                         Point3& /*point*/, Vector3& /*direction*/)
{
    return KTV_PENDING();
}

bool HealingAbutment::cutDimple(TriangleMesh& /*mesh*/, const Point3& /*point*/, const Vector3& /*direction*/,
                                TriangleMesh& /*result*/)
{
    return KTV_PENDING();
}

} // namespace KTV

/*
 * Gives the CrownConnector members one common form: apart from the defaulted destructor, each body
 * is a single KTV_PENDING() expression. The parameter names are commented out, so the bodies read
 * no argument and assign no reference parameter. The expression is also used as a return value, so
 * it has to convert to int, bool, double, XForm, the point containers and a VTK smart pointer.
 */
#include "design/models/CrownConnector.h"

#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Pending.h"

#include <vtkPolyData.h>

namespace KTV
{

// Neither crown pointer is stored by this body, and no ownership is taken.
CrownConnector::CrownConnector(LSMCrown* /*firstCrown*/, LSMCrown* /*secondCrown*/)
{
    KTV_PENDING();
}

CrownConnector::~CrownConnector() = default;

int CrownConnector::update()
{
    return KTV_PENDING();
}

bool CrownConnector::needsUpdate()
{
    return KTV_PENDING();
}

void CrownConnector::modelChanged(ModelBase* /*source*/)
{
    KTV_PENDING();
}

XForm CrownConnector::getTransform()
{
    return KTV_PENDING();
}

void CrownConnector::buildTubeSurface()
{
    KTV_PENDING();
}

// centre and gap are non-const references that this body does not assign, so a caller's earlier
// values are not replaced here.
void CrownConnector::findContactCenter(int /*side*/, Octree& /*octree*/, const CoordinateFrame& /*frame*/,
                                       Point3& /*centre*/, double& /*gap*/)
{
    KTV_PENDING();
}

double CrownConnector::measureEdgeOffset(const Point3& /*p*/, const Vector3& /*d*/, const Vector3& /*s*/,
                                         Octree& /*octree*/)
{
    return KTV_PENDING();
}

// An array parameter is really a pointer in C++, so the 4 is not checked by the compiler and
// sizeof on it would give the size of a pointer.
std::vector<Point3> CrownConnector::traceContactOutline(const CoordinateFrame& /*frame*/,
                                                        const Vector3& /*d*/, Octree& /*octree*/,
                                                        const double /*weights*/[4])
{
    return KTV_PENDING();
}

void CrownConnector::balanceOutlines(std::vector<Point3>& /*a*/, std::vector<Point3>& /*b*/,
                                     const Point3& /*origin*/, double /*gap*/)
{
    KTV_PENDING();
}

PointVector CrownConnector::fitClosedCurve(const std::vector<Point3>& /*points*/, int /*count*/)
{
    return KTV_PENDING();
}

PointVector CrownConnector::flattenConcavity(const CoordinateFrame& /*frame*/, int /*count*/,
                                             const PointVector& /*curve*/)
{
    return KTV_PENDING();
}

void CrownConnector::smoothSharpCorners(PointVector& /*curve*/, double /*limit*/)
{
    KTV_PENDING();
}

void CrownConnector::projectOutlineOnCrown(Octree& /*octree*/, const PointVector& /*curve*/,
                                           const Vector3& /*axis*/, const Vector3& /*rayDirection*/,
                                           double /*offset*/, std::vector<Vector3>& /*directions*/,
                                           PointVector& /*result*/, const CoordinateFrame& /*frame*/)
{
    KTV_PENDING();
}

std::vector<Point3> CrownConnector::buildCrossSection(Octree& /*first*/, Octree& /*second*/,
                                                      const Point3& /*left*/, const Point3& /*right*/,
                                                      const Vector3& /*direction*/, const Vector3& /*axis*/,
                                                      int /*count*/, double /*bulgeLeft*/,
                                                      double /*bulgeRight*/)
{
    return KTV_PENDING();
}

void CrownConnector::buildConnectorMesh(const PointMatrix& /*grid*/, const CoordinateFrame& /*frame*/,
                                        int /*toothNumber*/, CObj3D& /*mesh*/)
{
    KTV_PENDING();
}

void CrownConnector::buildSectionBand()
{
    KTV_PENDING();
}

// The smart pointer return type carries its own reference count, so a receiver does not call
// Delete() on the result.
vtkSmartPointer<vtkPolyData> CrownConnector::cutCrownSection(LSMCrown* /*crown*/, double /*shift*/,
                                                             Point3& /*reference*/)
{
    return KTV_PENDING();
}

// The section comes in as a raw pointer, so passing it adds no VTK reference.
PointVector CrownConnector::sampleSectionCurve(vtkPolyData* /*section*/, const Vector3& /*axis*/,
                                               int /*count*/)
{
    return KTV_PENDING();
}

} // namespace KTV

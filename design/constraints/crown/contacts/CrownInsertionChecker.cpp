#include "design/constraints/crown/contacts/CrownInsertionChecker.h"

#include "services/Pending.h"

namespace KTV
{

CrownInsertionChecker::CrownInsertionChecker(AbutmentComp*, CementedCrownComp*)
{
    KTV_PENDING();
}

void CrownInsertionChecker::update(bool)
{
    KTV_PENDING();
}

bool CrownInsertionChecker::canInsert()
{
    return KTV_PENDING();
}

void CrownInsertionChecker::collectNeighbourPoints()
{
    KTV_PENDING();
}

void selectNearestGridPoints(const PointMatrix&, const PointMatrix&, const std::vector<Point3>&,
                             std::vector<Point3>&, std::vector<Point3>&)
{
    KTV_PENDING();
}

double signedDistanceToMesh(const Point3&, CObj3D&)
{
    return KTV_PENDING();
}

bool findOverlap(const XForm&, const std::vector<Point3>&, CObj3D&, double&, double)
{
    return KTV_PENDING();
}

void transformPointsInPlace(const XForm&, std::vector<Point3>&)
{
    KTV_PENDING();
}

CoordinateFrame rotateFrame(const CoordinateFrame&, double, double)
{
    return KTV_PENDING();
}

CoordinateFrame rotateFrameAboutY(const CoordinateFrame&, double)
{
    return KTV_PENDING();
}

CoordinateFrame rotateFrameAboutX(const CoordinateFrame&, double)
{
    return KTV_PENDING();
}

} // namespace KTV

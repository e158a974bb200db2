#include "design/models/Crown.h"

#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Pending.h"

#include <vtkPolyData.h>

#include <istream>

namespace KTV
{

Crown::Crown(Crown* partner) : partner(partner)
{
    KTV_PENDING();
}

Crown::~Crown()
{
    KTV_PENDING();
}

int Crown::update()
{
    return KTV_PENDING();
}

bool Crown::needsUpdate()
{
    return KTV_PENDING();
}

void Crown::setCrownParameters(const CrownParameters& /*parameters*/)
{
    KTV_PENDING();
}

void Crown::setMargin(Margin* /*margin*/)
{
    KTV_PENDING();
}

std::vector<NurbsSurf> Crown::getSurfaces()
{
    return KTV_PENDING();
}

void Crown::getControlPointMatrices(std::vector<PointMatrix>& /*out*/)
{
    KTV_PENDING();
}

void Crown::getEmergenceAngles(double& /*facial*/, double& /*lingual*/, double& /*left*/, double& /*right*/)
{
    KTV_PENDING();
}

Point3 Crown::getLeftContactPoint()
{
    return KTV_PENDING();
}

Point3 Crown::getRightContactPoint()
{
    return KTV_PENDING();
}

void Crown::getMarginExtremePoints(std::vector<Point3>& /*out*/)
{
    KTV_PENDING();
}

NurbsCurve Crown::getMarginCurve(int /*n*/)
{
    return KTV_PENDING();
}

NurbsCurve Crown::toCejCurve(const NurbsCurve& /*marginCurve*/)
{
    return KTV_PENDING();
}

void Crown::toCejPoints(const std::vector<Point3>& /*in*/, std::vector<Point3>& /*out*/)
{
    KTV_PENDING();
}

void Crown::makeShoulderCurves(const NurbsCurve& /*marginCurve*/, const NurbsCurve& /*sectionCurve*/,
                               std::vector<NurbsCurve>& /*out*/)
{
    KTV_PENDING();
}

void Crown::computeShoulderPoints(const Point3& /*p*/, const Point3& /*q*/, const Point3& /*centroid*/,
                                  Point3& /*low*/, Point3& /*high*/)
{
    KTV_PENDING();
}

void Crown::offsetPoints(const std::vector<Point3>& /*in*/, std::vector<Point3>& /*out*/)
{
    KTV_PENDING();
}

XForm Crown::getMarginFrame()
{
    return KTV_PENDING();
}

std::istream& readCrownAndMarginParameters(std::istream& stream, Crown& /*crown*/)
{
    return KTV_PENDING(), stream;
}

LSMCrown* createLSMCrown(int /*toothNumber*/, const std::string& /*method*/)
{
    return KTV_PENDING();
}

} // namespace KTV

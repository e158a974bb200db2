#include "design/solids/ASA.h"

#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/Transformer.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

ASA::ASA()
{
    KTV_PENDING();
}

ASA::~ASA() = default;

int ASA::update()
{
    return KTV_PENDING();
}

bool ASA::needsUpdate()
{
    return KTV_PENDING();
}

XForm ASA::getTransform()
{
    return KTV_PENDING();
}

void ASA::setModified(bool /*value*/)
{
    KTV_PENDING();
}

void ASA::computeGeometry()
{
    KTV_PENDING();
}

void ASA::setChannelParameters(double /*lowDepth*/, double /*pivotDepth*/, double /*radius*/,
                               double /*wallWidth*/, bool /*flatStartPlane*/)
{
    KTV_PENDING();
}

void ASA::setAngles(double /*azimuth*/, double /*channelAngle*/, double /*screwAngle*/)
{
    KTV_PENDING();
}

void ASA::setIncludeScrewBore(bool /*value*/)
{
    KTV_PENDING();
}

Vector3 ASA::getChannelDirection() const
{
    return KTV_PENDING();
}

Vector3 ASA::getScrewAxis() const
{
    return KTV_PENDING();
}

Point3 ASA::getPivot() const
{
    return KTV_PENDING();
}

Point3 ASA::getExitPoint() const
{
    return KTV_PENDING();
}

void ASA::computeChannelDistances(const TriangleMesh& /*mesh*/, const Transformer& /*frame*/,
                                  std::vector<double>& /*values*/, bool /*narrow*/, bool /*reset*/)
{
    KTV_PENDING();
}

void ASA::computeChannelDistancePair(const TriangleMesh& /*mesh*/, const Transformer& /*frame*/,
                                     bool /*reset*/, std::vector<double>& /*narrowValues*/,
                                     std::vector<double>& /*wideValues*/)
{
    KTV_PENDING();
}

bool ASA::cutInnerSurface(const TriangleMesh& /*mesh*/, TriangleMesh& /*result*/,
                          const Transformer& /*frame*/, bool /*narrow*/, std::vector<int>& /*holeIds*/)
{
    return KTV_PENDING();
}

bool ASA::cutOuterSurface(const TriangleMesh& /*mesh*/, TriangleMesh& /*result*/,
                          const Transformer& /*frame*/, std::vector<int>& /*holeIds*/)
{
    return KTV_PENDING();
}

void ASA::buildFunnel(TriangleMesh& /*mesh*/, const Transformer& /*frame*/,
                      const std::vector<int>& /*wideIds*/, const std::vector<Point3>& /*widePoints*/,
                      const std::vector<double>& /*wideParams*/, const std::vector<double>& /*narrowParams*/,
                      const std::vector<double>& /*narrowHeights*/, std::vector<int>& /*holeIds*/)
{
    KTV_PENDING();
}

void ASA::buildWall(const TriangleMesh& /*outerSurface*/, const TriangleMesh& /*innerSurface*/,
                    const std::vector<int>& /*outerHoleIds*/, const std::vector<int>& /*innerHoleIds*/,
                    const Transformer& /*frame*/, TriangleMesh& /*wallSurface*/)
{
    KTV_PENDING();
}

void ASA::resetStartPlane()
{
    KTV_PENDING();
}

void ASA::roundCounterboreFloor(TriangleMesh& /*mesh*/, const Transformer& /*frame*/)
{
    KTV_PENDING();
}

Vector3 ASA::getInsideNormal(const Point3& /*point*/)
{
    return KTV_PENDING();
}

Point3 ASA::getPointOnCBore(const Point3& /*point*/)
{
    return KTV_PENDING();
}

Point3 ASA::clampToChannelSide(const Point3& /*from*/, const Point3& /*to*/, bool& /*crossed*/)
{
    return KTV_PENDING();
}

void ASA::smoothLoop(const std::vector<Point3>& /*points*/, int /*controlCount*/,
                     std::vector<Point3>& /*result*/)
{
    KTV_PENDING();
}

void ASA::orderLoop(const std::vector<Point3>& /*points*/, const std::vector<int>& /*ids*/,
                    const Transformer& /*frame*/, int /*offset*/, std::vector<int>& /*orderedIds*/,
                    std::vector<Point3>& /*orderedPoints*/)
{
    KTV_PENDING();
}

int ASA::loopOrientation(const std::vector<Point3>& /*points*/, const Transformer& /*frame*/)
{
    return KTV_PENDING();
}

std::vector<double> ASA::arcLengthParameters(const std::vector<Point3>& /*points*/)
{
    return KTV_PENDING();
}

std::vector<double> ASA::loopHeights(const std::vector<Point3>& /*points*/, const Transformer& /*frame*/)
{
    return KTV_PENDING();
}

std::vector<double> ASA::angularParameters(const std::vector<Point3>& /*points*/,
                                           const Transformer& /*frame*/)
{
    return KTV_PENDING();
}

void ASA::addCurveColumn(const std::vector<Point3>& /*controlPoints*/, int /*count*/, TriangleMesh& /*mesh*/,
                         std::vector<int>& /*ids*/, bool /*includeEnd*/)
{
    KTV_PENDING();
}

void ASA::addStraightColumn(const Point3& /*p*/, const Point3& /*q*/, TriangleMesh& /*mesh*/,
                            std::vector<int>& /*ids*/)
{
    KTV_PENDING();
}

void ASA::stitchColumns(const std::vector<int>& /*first*/, const std::vector<int>& /*second*/,
                        TriangleMesh& /*mesh*/)
{
    KTV_PENDING();
}

void ASA::setActive(bool)
{
    KTV_PENDING();
}

void ASA::setChannel(double, double, double, double, bool)
{
    KTV_PENDING();
}

Point3 ASA::getTopPoint() const
{
    return KTV_PENDING();
}

Point3 ASA::getBottomPoint() const
{
    return KTV_PENDING();
}

Point3 ASA::getCheckPoint() const
{
    return KTV_PENDING();
}

Vector3 ASA::getTopDirection() const
{
    return KTV_PENDING();
}

Vector3 ASA::getBottomDirection() const
{
    return KTV_PENDING();
}

} // namespace KTV

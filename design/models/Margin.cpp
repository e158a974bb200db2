#include "design/models/Margin.h"

#include "geometry/curves/CubicSpline.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "services/Pending.h"

namespace KTV
{

Margin::Margin(int pointCount) : ModelBase(0), m_pointCount(pointCount)
{
    KTV_PENDING();
}

Margin::~Margin() = default;

int Margin::update()
{
    return KTV_PENDING();
}

bool Margin::needsUpdate()
{
    return KTV_PENDING();
}

Point3 Margin::getFacialPoint()
{
    return KTV_PENDING();
}

Point3 Margin::getFacialLocationPoint()
{
    return KTV_PENDING();
}

Point3 Margin::getLingualPoint()
{
    return KTV_PENDING();
}

Point3 Margin::getLeftPoint()
{
    return KTV_PENDING();
}

Point3 Margin::getRightPoint()
{
    return KTV_PENDING();
}

Point3 Margin::getLeftPapillaPoint()
{
    return KTV_PENDING();
}

Point3 Margin::getRightPapillaPoint()
{
    return KTV_PENDING();
}

Point3 Margin::getLeftmostPoint()
{
    return KTV_PENDING();
}

Point3 Margin::getRightmostPoint()
{
    return KTV_PENDING();
}

Point3 Margin::getPointAtAngle(double /*a*/)
{
    return KTV_PENDING();
}

Point3 Margin::getCentroid()
{
    return KTV_PENDING();
}

void Margin::getLowestAndHighestPoints(Point3& /*low*/, Point3& /*high*/)
{
    KTV_PENDING();
}

void Margin::getMarginPoints(std::vector<Point3>& /*out*/, const XForm& /*m*/)
{
    KTV_PENDING();
}

Point3 Margin::getTransformedFacialPoint(const XForm& /*m*/)
{
    return KTV_PENDING();
}

Point3 Margin::getTransformedLeftPoint(const XForm& /*m*/)
{
    return KTV_PENDING();
}

Point3 Margin::getTransformedLingualPoint(const XForm& /*m*/)
{
    return KTV_PENDING();
}

Point3 Margin::getTransformedRightPoint(const XForm& /*m*/)
{
    return KTV_PENDING();
}

Vector3 Margin::getFacialLocationNormal()
{
    return KTV_PENDING();
}

Vector3 Margin::getLeftPapillaNormal()
{
    return KTV_PENDING();
}

Vector3 Margin::getRightPapillaNormal()
{
    return KTV_PENDING();
}

Vector3 Margin::getLingualNormal()
{
    return KTV_PENDING();
}

Point3 Margin::computePointAtAngle(double /*a*/)
{
    return KTV_PENDING();
}

void Margin::computeFromParameters(double /*angleFl*/, double /*angleMd*/, MarginParameters& /*outMargin*/,
                                   TransformParameters& /*outTransform*/)
{
    KTV_PENDING();
}

void Margin::resamplePoints(std::vector<Point3>& /*points*/, double /*factor*/)
{
    KTV_PENDING();
}

void Margin::recompute()
{
    KTV_PENDING();
}

void Margin::clearChanges()
{
    KTV_PENDING();
}

void Margin::computeContourCurve()
{
    KTV_PENDING();
}

void Margin::computeContourSplines()
{
    KTV_PENDING();
}

void Margin::computeEllipseSplines()
{
    KTV_PENDING();
}

Point3 Margin::ellipsePointAtAngle(double /*a*/)
{
    return KTV_PENDING();
}

void Margin::computeProfileCurve()
{
    KTV_PENDING();
}

void Margin::computeProfileSpline()
{
    KTV_PENDING();
}

void Margin::computeEllipseProfileSpline()
{
    KTV_PENDING();
}

void Margin::computeMarginPoints()
{
    KTV_PENDING();
}

void Margin::computeExtremePoints()
{
    KTV_PENDING();
}

void Margin::computeLength()
{
    KTV_PENDING();
}

Vector3 marginNormal(const Point3& /*prev*/, const Point3& /*point*/, const Point3& /*next*/)
{
    return KTV_PENDING();
}

void computeMarginNormals(const std::vector<Point3>& /*points*/, std::vector<Vector3>& /*out*/)
{
    KTV_PENDING();
}

void resamplePolyline(std::vector<Point3>& /*points*/, int /*n*/)
{
    KTV_PENDING();
}

void validateMarginPoints(std::vector<Point3>& /*points*/, int /*count*/)
{
    KTV_PENDING();
}

void fitMarginParameters(const Transformer& /*m*/, const Point3& /*facial*/, const Point3& /*lingual*/,
                         const Point3& /*left*/, const Point3& /*right*/, const Point3& /*leftPapilla*/,
                         const Point3& /*rightPapilla*/, MarginParameters& /*outMargin*/,
                         TransformParameters& /*outTransform*/)
{
    KTV_PENDING();
}

bool checkMarginLandmarkSpacing(const MarginParameters& /*parameters*/, double /*coefficient*/,
                                double /*maximum*/)
{
    return KTV_PENDING();
}

double landmarkGap(double /*coefficient*/, double /*maximum*/, double /*heightDifference*/)
{
    return KTV_PENDING();
}

} // namespace KTV

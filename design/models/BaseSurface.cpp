#include "design/models/BaseSurface.h"

#include "design/models/EmergenceProfile.h"
#include "design/models/KeepOutProfile.h"
#include "design/models/Margin.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/mesh/TriangleMesh.h"
#include "services/Logger.h"
#include "services/Pending.h"
#include <vtkPolyData.h>

namespace KTV
{

BaseSurface::BaseSurface() : surfacePoints(40, 12)
{
    KTV_PENDING();
}

BaseSurface::~BaseSurface() = default;

int BaseSurface::update()
{
    return KTV_PENDING();
}

bool BaseSurface::needsUpdate()
{
    return KTV_PENDING();
}

XForm BaseSurface::getTransform()
{
    return KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> BaseSurface::getOutput()
{
    return KTV_PENDING();
}

void BaseSurface::setAbutmentParameters(AbutmentParameters /*parameters*/)
{
    KTV_PENDING();
}

Vector3 BaseSurface::updateAndGetMaxEmergenceDirection()
{
    return KTV_PENDING();
}

int BaseSurface::computeGeometry()
{
    return KTV_PENDING();
}

std::array<double, 15> BaseSurface::getEmergenceShapeParameters()
{
    return KTV_PENDING();
}

std::vector<double> BaseSurface::collectEmergenceHeights()
{
    return KTV_PENDING();
}

int BaseSurface::adjustEmergenceAngles(const std::vector<Point3>& /*points*/,
                                       const std::vector<double>& /*heights*/,
                                       std::vector<double>& /*angles*/)
{
    return KTV_PENDING();
}

void BaseSurface::turnTransitionCopy(double /*angle*/)
{
    KTV_PENDING();
}

void BaseSurface::computeQuarterCornerPoints()
{
    KTV_PENDING();
}

int BaseSurface::computeEmergenceProfiles(double /*outerRadius*/, double /*totalHeight*/,
                                          const NurbsCurve& /*marginCurve*/,
                                          const CubicSpline& /*angleSpline5*/,
                                          const CubicSpline& /*heightSpline5*/, KeepOutProfile& /*keepOut*/,
                                          const XForm& /*marginToModel*/,
                                          const std::array<double, 15>& /*shape*/, double /*startAngle*/)
{
    return KTV_PENDING();
}

void BaseSurface::clearProfileData()
{
    KTV_PENDING();
}

double BaseSurface::computeMinMarginClearance(const NurbsCurve& /*marginCurve*/,
                                              const CubicSpline& /*heightSpline5*/)
{
    return KTV_PENDING();
}

Vector3 BaseSurface::getMarginDirection(const Point3& /*marginPoint*/, const XForm& /*marginToModel*/)
{
    return KTV_PENDING();
}

std::vector<Point3> BaseSurface::computeConstraintTransCurve(double /*r1*/, double /*h1*/, double /*r2*/,
                                                             double /*h2*/, double /*startAngle*/,
                                                             double /*orient*/, double /*axial*/,
                                                             double /*curveRadius*/, int /*count*/,
                                                             bool /*inModelFrame*/, bool /*closed*/)
{
    return KTV_PENDING();
}

int BaseSurface::computeProfileTransCurve(double /*r1*/, double /*h1*/, double /*r2*/, double /*transHeight*/,
                                          double /*startAngle*/, double /*orient*/, double /*axial*/,
                                          double /*curveRadius*/, int /*n*/)
{
    return KTV_PENDING();
}

void BaseSurface::computeStartCurve(double /*totalHeight*/, double /*startRadius*/, double /*startHeight*/,
                                    double /*transHeight*/, double /*startAngle*/, double /*orient*/,
                                    double /*axial*/, double /*filletRadius*/, int /*n*/)
{
    KTV_PENDING();
}

std::vector<Point3> BaseSurface::computeTiltedCircle(double /*radius*/, double /*height*/,
                                                     double /*startAngle*/, double /*orient*/,
                                                     double /*axial*/, int /*count*/, bool /*inModelFrame*/,
                                                     bool /*closed*/)
{
    return KTV_PENDING();
}

std::vector<Point3> BaseSurface::computeShapedStartCurve(double /*startRadius*/, double /*totalHeight*/,
                                                         double /*transHeight*/, double /*startAngle*/,
                                                         double /*axial*/, int /*count*/,
                                                         bool /*inModelFrame*/, bool /*closed*/)
{
    return KTV_PENDING();
}

int BaseSurface::interpolateStartContour(double /*wF*/, double /*hF*/, double /*wLeft*/, double /*hLeft*/,
                                         double /*wL*/, double /*hL*/, double /*wRight*/, double /*hRight*/,
                                         int /*count*/, bool /*closed*/, std::vector<Point3>& /*out*/)
{
    return KTV_PENDING();
}

std::vector<double> BaseSurface::computeProfileFilletRadii(double /*startRadius*/, double /*filletRadius*/,
                                                           int /*count*/, bool /*closed*/)
{
    return KTV_PENDING();
}

int BaseSurface::interpolatePerSide(double /*wF*/, double /*vF*/, double /*wLeft*/, double /*vLeft*/,
                                    double /*wL*/, double /*vL*/, double /*wRight*/, double /*vRight*/,
                                    int /*count*/, bool /*closed*/, std::vector<double>& /*out*/)
{
    return KTV_PENDING();
}

int BaseSurface::computeSurfacePointMatrixAP()
{
    return KTV_PENDING();
}

int BaseSurface::computeContours(int /*profileSamples*/, int /*loopSamples*/)
{
    return KTV_PENDING();
}

void BaseSurface::fillSurfaceMesh(TriangleMesh& /*mesh*/)
{
    KTV_PENDING();
}

void BaseSurface::writeOutput(vtkPolyData* /*pd*/)
{
    KTV_PENDING();
}

int BaseSurface::getSurfaceMesh(TriangleMesh& /*mesh*/, int /*unused1*/, int /*unused2*/)
{
    return KTV_PENDING();
}

bool BaseSurface::getSurfacePointMatrix(PointMatrix& /*out*/)
{
    return KTV_PENDING();
}

int BaseSurface::getQuarterTransitionPoints(std::vector<Point3>& /*out*/, bool /*fromModelFrame*/)
{
    return KTV_PENDING();
}

int BaseSurface::getQuarterTransitionDims(std::vector<double>& /*radii*/, std::vector<double>& /*heights*/,
                                          bool /*fromModelFrame*/)
{
    return KTV_PENDING();
}

void BaseSurface::getStartCurveHeights(std::vector<double>& /*out*/, bool /*fromModelFrame*/)
{
    KTV_PENDING();
}

int BaseSurface::getQuarterKeyPoints(std::vector<Point3>& /*out*/, int /*index*/)
{
    return KTV_PENDING();
}

int BaseSurface::getQuarterFilletRadii(std::vector<double>& /*out*/)
{
    return KTV_PENDING();
}

int BaseSurface::getQuarterProfiles(std::vector<std::vector<Point3>>& /*out*/)
{
    return KTV_PENDING();
}

Vector3 BaseSurface::getMaxEmergenceDirection()
{
    return KTV_PENDING();
}

double BaseSurface::getEmergenceAngleAt(double /*x*/)
{
    return KTV_PENDING();
}

void BaseSurface::getLeadInDimensions(double& /*radius*/, double& /*height*/)
{
    KTV_PENDING();
}

int BaseSurface::getSulcusStartColumn()
{
    return KTV_PENDING();
}

std::vector<double> computeEmergenceAngles(const AbutmentParameters& /*parameters*/, const XForm& /*m*/)
{
    return KTV_PENDING();
}

std::vector<Point3> makeCircle(double /*radius*/, double /*height*/, double /*startAngle*/, int /*count*/)
{
    return KTV_PENDING();
}

double getProfileSharpness(const EmergenceProfile& /*profile*/)
{
    return KTV_PENDING();
}

} // namespace KTV

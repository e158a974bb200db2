#include "design/models/AbutmentCore.h"

#include "design/models/Margin.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

AbutmentCore::AbutmentCore(int /*kind*/)
{
    KTV_PENDING();
}

AbutmentCore::~AbutmentCore() = default;

int AbutmentCore::update()
{
    return KTV_PENDING();
}

bool AbutmentCore::needsUpdate()
{
    return KTV_PENDING();
}

int AbutmentCore::setResolution(int /*n*/)
{
    return KTV_PENDING();
}

void AbutmentCore::setPoiDirection(double /*x*/, double /*y*/, double /*z*/)
{
    KTV_PENDING();
}

bool AbutmentCore::computeBlendAtAngle(double /*angle*/, int /*count*/, std::vector<Point3>& /*profile*/,
                                       Point3& /*transitionPoint*/)
{
    return KTV_PENDING();
}

bool AbutmentCore::computeBlendAtParameter(double /*t*/, int /*count*/, std::vector<Point3>& /*profile*/,
                                           Point3& /*transitionPoint*/)
{
    return KTV_PENDING();
}

bool AbutmentCore::computeBlendAtMarginIndex(int /*index*/, std::vector<Point3>& /*profile*/)
{
    return KTV_PENDING();
}

bool AbutmentCore::isComplete()
{
    return KTV_PENDING();
}

double AbutmentCore::getMaxTransitionHeight()
{
    return KTV_PENDING();
}

int AbutmentCore::getBlendPointMatrix(PointMatrix& /*m*/)
{
    return KTV_PENDING();
}

bool AbutmentCore::checkMarginUndercut(int /*samples*/, bool /*collectAll*/, std::vector<double>& /*values*/)
{
    return KTV_PENDING();
}

void AbutmentCore::buildCurves(int /*resolution*/)
{
    KTV_PENDING();
}

std::unique_ptr<CubicSpline> AbutmentCore::buildAngleMap(const NurbsCurve& /*curve*/, int /*k*/)
{
    return KTV_PENDING();
}

void AbutmentCore::buildBlends()
{
    KTV_PENDING();
}

bool AbutmentCore::computeBlend(double /*t*/, int /*count*/, std::vector<Point3>& /*profile*/,
                                Point3& /*transitionPoint*/, Point3& /*shoulderCurvePoint*/)
{
    return KTV_PENDING();
}

} // namespace KTV

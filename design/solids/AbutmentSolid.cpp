#include "design/solids/AbutmentSolid.h"

#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/ASA.h"
#include "design/solids/CBoreCut.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "services/Logger.h"
#include "services/Pending.h"
#include <vtkPolyData.h>

namespace KTV
{

AbutmentSolid::AbutmentSolid(bool /*posterior*/)
{
    KTV_PENDING();
}

AbutmentSolid::~AbutmentSolid()
{
    KTV_PENDING();
}

int AbutmentSolid::update()
{
    return KTV_PENDING();
}

bool AbutmentSolid::needsUpdate()
{
    return KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> AbutmentSolid::getPolyData()
{
    return KTV_PENDING();
}

void AbutmentSolid::setMargin(Margin* /*model*/)
{
    KTV_PENDING();
}

void AbutmentSolid::setMarginParameters(const MarginParameters& /*parameters*/)
{
    KTV_PENDING();
}

void AbutmentSolid::setCoreMarginParameters(AbutmentCore* /*core*/, const MarginParameters& /*parameters*/)
{
    KTV_PENDING();
}

void AbutmentSolid::setAbutmentParameters(const AbutmentParameters& /*parameters*/)
{
    KTV_PENDING();
}

void AbutmentSolid::setPoi(double /*x*/, double /*y*/, double /*z*/)
{
    KTV_PENDING();
}

void AbutmentSolid::setResolution(const AbutmentSolidResolutionParameters& /*parameters*/)
{
    KTV_PENDING();
}

void AbutmentSolid::setMeshResolution(int /*numMarginPoints*/, int /*numCoreProfilePoints*/,
                                      double /*occlusalTriangleSize*/, bool /*counterboreFairing*/,
                                      bool /*toolCut*/, bool /*topCut*/, double /*topCutWidth*/,
                                      double /*topCutHeight*/, bool /*occlusalBlend*/,
                                      double /*occlusalBlendRadius*/, bool /*topEdgeInsertion*/,
                                      int /*numBaseProfilePoints*/)
{
    KTV_PENDING();
}

void AbutmentSolid::setToolCut(bool /*enabled*/, double /*toolRadius*/)
{
    KTV_PENDING();
}

void AbutmentSolid::setTopCut(bool /*enabled*/, double /*topCutWidth*/)
{
    KTV_PENDING();
}

void AbutmentSolid::setCBoreCutEnabled(bool /*enabled*/)
{
    KTV_PENDING();
}

void AbutmentSolid::applyCutParameters()
{
    KTV_PENDING();
}

TriangleMesh* AbutmentSolid::getSolidMesh()
{
    return KTV_PENDING();
}

TriangleMesh* AbutmentSolid::getMesh()
{
    return KTV_PENDING();
}

TriangleMesh* AbutmentSolid::getMeshAtResolution(const AbutmentSolidResolutionParameters& /*parameters*/)
{
    return KTV_PENDING();
}

std::vector<Point3> AbutmentSolid::getCrossingPoints()
{
    return KTV_PENDING();
}

bool AbutmentSolid::getExtremeBevelPoints(Point3& /*minZ*/, Point3& /*maxZ*/, Point3& /*minX*/,
                                          Point3& /*maxX*/, Point3& /*minZShoulder*/,
                                          Point3& /*maxZShoulder*/, Point3& /*minXShoulder*/,
                                          Point3& /*maxXShoulder*/)
{
    return KTV_PENDING();
}

std::vector<Point3> AbutmentSolid::getCylinderSection(double /*radius*/)
{
    return KTV_PENDING();
}

int AbutmentSolid::computeFixtureMesh(TriangleMesh& /*mesh*/, std::vector<Point3>& /*points*/, bool /*force*/)
{
    return KTV_PENDING();
}

std::vector<double> AbutmentSolid::radialDistances(const std::vector<Point3>& /*points*/,
                                                   const Point3& /*centre*/, double /*radius*/)
{
    return KTV_PENDING();
}

void AbutmentSolid::saveSnapshot()
{
    KTV_PENDING();
}

void AbutmentSolid::finishMesh()
{
    KTV_PENDING();
}

XForm AbutmentSolid::computePoiAlignment()
{
    return KTV_PENDING();
}

void AbutmentSolid::collectProfileStartPoints()
{
    KTV_PENDING();
}

void AbutmentSolid::releaseProfileCurves()
{
    KTV_PENDING();
}

bool AbutmentSolid::computeCoreIntersection()
{
    return KTV_PENDING();
}

bool AbutmentSolid::findProfileCrossing(const NurbsCurve& /*curve*/, Point3& /*crossing*/, bool /*outward*/,
                                        double& /*t*/, double /*tA*/, double /*tB*/)
{
    return KTV_PENDING();
}

bool AbutmentSolid::resolveMultipleCrossings()
{
    return KTV_PENDING();
}

void AbutmentSolid::addMarginBand(TriangleMesh& /*mesh*/)
{
    KTV_PENDING();
}

void AbutmentSolid::addMarginStrip(TriangleMesh& /*mesh*/)
{
    KTV_PENDING();
}

void AbutmentSolid::addMarginBevel(TriangleMesh& /*mesh*/)
{
    KTV_PENDING();
}

void AbutmentSolid::computeBevelControlPoints(double /*angle*/, double /*length*/,
                                              const Point3& /*marginPoint*/, const Point3& /*shoulderPoint*/,
                                              const Point3& /*profilePoint*/,
                                              std::vector<Point3>& /*controlPoints*/)
{
    KTV_PENDING();
}

bool AbutmentSolid::computeCoreToOcclusalMesh(TriangleMesh& /*mesh*/, int /*numCoreProfilePoints*/)
{
    return KTV_PENDING();
}

bool AbutmentSolid::getCoreToOcclusalMesh(TriangleMesh& /*mesh*/, int /*profile*/, int /*nPrev*/,
                                          int /*nCur*/, const std::vector<int>& /*previousColumn*/,
                                          const std::vector<int>& /*currentColumn*/,
                                          std::vector<int>& /*edge*/)
{
    return KTV_PENDING();
}

int AbutmentSolid::insertTopEdgePoints(TriangleMesh& /*mesh*/, int /*profile*/, int /*topA*/, int /*topB*/,
                                       double /*spacing*/, bool /*project*/)
{
    return KTV_PENDING();
}

bool AbutmentSolid::computeOcclusalBlendStarts()
{
    return KTV_PENDING();
}

bool AbutmentSolid::computeOcclusalBlendStart(int /*profile*/, double /*radius*/, double /*limit*/)
{
    return KTV_PENDING();
}

bool AbutmentSolid::computeOcclusalBlendDirection()
{
    return KTV_PENDING();
}

int AbutmentSolid::addOcclusalBlendTriangleRow(TriangleMesh& /*mesh*/, int /*previousProfile*/,
                                               int /*currentProfile*/,
                                               const std::vector<int>& /*previousBlend*/,
                                               const std::vector<int>& /*currentBlend*/,
                                               const std::vector<int>& /*edge*/, std::vector<int>& /*out*/,
                                               bool /*stitch*/)
{
    return KTV_PENDING();
}

bool AbutmentSolid::computeSmoothOcclusalBlendDirection()
{
    return KTV_PENDING();
}

bool AbutmentSolid::createCoreBlend(TriangleMesh& /*mesh*/, double /*triangleSize*/, bool /*useTopRing*/,
                                    std::vector<int>& /*newIds*/)
{
    return KTV_PENDING();
}

bool AbutmentSolid::addIndexingCylinder(TriangleMesh& /*mesh*/, TriangleMesh& /*result*/)
{
    return KTV_PENDING();
}

bool AbutmentSolid::addIndexingDimple(TriangleMesh& /*mesh*/, TriangleMesh& /*result*/)
{
    return KTV_PENDING();
}

void AbutmentSolid::capsuleDistances(const std::vector<Point3>& /*points*/, const Point3& /*centre*/,
                                     double /*radius*/, double /*height*/, std::vector<double>& /*values*/)
{
    KTV_PENDING();
}

void addBlendColumn(const std::vector<Point3>& /*controlPoints*/, int /*rows*/, TriangleMesh& /*mesh*/,
                    std::vector<int>& /*indices*/, std::vector<Point3>* /*points*/)
{
    KTV_PENDING();
}

} // namespace KTV

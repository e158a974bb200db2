#include "design/solids/CementedCrownSolid.h"

#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CBoreCut.h"
#include "services/Logger.h"
#include "services/Pending.h"
#include <vtkPolyData.h>

namespace KTV
{

CementedCrownSolid::CementedCrownSolid(int /*toothNumber*/, Crown* /*crownModel*/)
{
    KTV_PENDING();
}

CementedCrownSolid::~CementedCrownSolid()
{
    KTV_PENDING();
}

int CementedCrownSolid::update()
{
    return KTV_PENDING();
}

bool CementedCrownSolid::needsUpdate()
{
    return KTV_PENDING();
}

void CementedCrownSolid::storeTransformParameters()
{
    KTV_PENDING();
}

void CementedCrownSolid::setTransforms(TransformParameters* /*toothTransform*/,
                                       TransformParameters* /*abutmentTransform*/,
                                       TransformParameters* /*crownMarginTransform*/)
{
    KTV_PENDING();
}

bool CementedCrownSolid::innerMarginTransformChanged()
{
    return KTV_PENDING();
}

bool CementedCrownSolid::crownMarginTransformChanged()
{
    return KTV_PENDING();
}

bool CementedCrownSolid::innerSurfaceNeedsUpdate()
{
    return KTV_PENDING();
}

bool CementedCrownSolid::outerSurfaceNeedsUpdate()
{
    return KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> CementedCrownSolid::getPolyData()
{
    return KTV_PENDING();
}

void CementedCrownSolid::setChannelEnabled(bool /*enabled*/)
{
    KTV_PENDING();
}

void CementedCrownSolid::setCrownMarginParameters(const MarginParameters& /*parameters*/)
{
    KTV_PENDING();
}

void CementedCrownSolid::setPoi(double /*x*/, double /*y*/, double /*z*/)
{
    KTV_PENDING();
}

void CementedCrownSolid::updateInnerSurface()
{
    KTV_PENDING();
}

void CementedCrownSolid::updateOuterSurface()
{
    KTV_PENDING();
}

void CementedCrownSolid::updateWallSurface()
{
    KTV_PENDING();
}

void CementedCrownSolid::computeButtSurface()
{
    KTV_PENDING();
}

void CementedCrownSolid::assembleOutput()
{
    KTV_PENDING();
}

void CementedCrownSolid::saveSnapshots()
{
    KTV_PENDING();
}

void CementedCrownSolid::computeThicknessMap()
{
    KTV_PENDING();
}

std::vector<Point3> CementedCrownSolid::getOuterSurfacePoints()
{
    return KTV_PENDING();
}

std::vector<Point3> CementedCrownSolid::getCoreEdgeCurve()
{
    return KTV_PENDING();
}

std::vector<Point3> CementedCrownSolid::getGrooveEdgeCurve()
{
    return KTV_PENDING();
}

std::vector<Point3> CementedCrownSolid::getInsideChannelCurve()
{
    return KTV_PENDING();
}

std::vector<Point3> CementedCrownSolid::getOutsideChannelCurve()
{
    return KTV_PENDING();
}

void CementedCrownSolid::computePartialCutback(vtkPolyData* /*cutbackSurface*/)
{
    KTV_PENDING();
}

void CementedCrownSolid::initCutbackControlPoints(LSMCrown* /*cutbackCrown*/, LSMCrown* /*crown*/)
{
    KTV_PENDING();
}

void CementedCrownSolid::deriveCutbackOffsets(double /*blendRadius*/)
{
    KTV_PENDING();
}

void CementedCrownSolid::fitCutbackListsToCrown(LSMCrown* /*crown*/, const std::vector<Point3>& /*left*/,
                                                const std::vector<Point3>& /*right*/,
                                                std::vector<Point3>& /*fittedLeft*/,
                                                std::vector<Point3>& /*fittedRight*/)
{
    KTV_PENDING();
}

void CementedCrownSolid::sampleCutbackProfile(const std::vector<Point3>& /*list*/, int /*count*/,
                                              std::vector<Point3>& /*points*/,
                                              std::vector<Vector3>& /*tangents*/,
                                              std::vector<Vector3>& /*normals*/)
{
    KTV_PENDING();
}

void CementedCrownSolid::computeCutbackScalars(LSMCrown* /*crown*/, const std::vector<Point3>& /*left*/,
                                               const std::vector<Point3>& /*right*/, double /*x0*/,
                                               vtkPolyData* /*polyData*/)
{
    KTV_PENDING();
}

void CementedCrownSolid::stitchCutbackBlend(vtkPolyData* /*result*/, const std::vector<int>& /*coreIds*/,
                                            const std::vector<int>& /*grooveIds*/,
                                            const std::vector<Point3>& /*corePoints*/,
                                            const std::vector<Point3>& /*groovePoints*/,
                                            double /*blendRadius*/)
{
    KTV_PENDING();
}

void CementedCrownSolid::insertBlendPoints(const Point3& /*a*/, const Point3& /*b*/, double /*blendRadius*/,
                                           const Vector3& /*tangent*/, int /*count*/,
                                           std::vector<Point3>& /*points*/)
{
    KTV_PENDING();
}

void CementedCrownSolid::setAsaEnabled(bool)
{
    KTV_PENDING();
}

} // namespace KTV

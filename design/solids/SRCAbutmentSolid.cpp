#include "design/solids/SRCAbutmentSolid.h"

#include "design/models/BaseSurface.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/solids/CBoreCut.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/Transformer.h"
#include "services/Logger.h"
#include "services/Pending.h"
#include <vtkPolyData.h>

namespace KTV
{

SRCAbutmentSolid::SRCAbutmentSolid()
{
    KTV_PENDING();
}

SRCAbutmentSolid::~SRCAbutmentSolid() = default;

int SRCAbutmentSolid::update()
{
    return KTV_PENDING();
}

bool SRCAbutmentSolid::needsUpdate()
{
    return KTV_PENDING();
}

TriangleMesh* SRCAbutmentSolid::getSolidMesh()
{
    return KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> SRCAbutmentSolid::getPolyData()
{
    return KTV_PENDING();
}

void SRCAbutmentSolid::getCylinderSection(std::vector<Point3>& /*out*/, double /*radius*/)
{
    KTV_PENDING();
}

std::vector<Point3> SRCAbutmentSolid::getCrownCurvePoints()
{
    return KTV_PENDING();
}

Point3 SRCAbutmentSolid::getCrownPointA()
{
    return KTV_PENDING();
}

Point3 SRCAbutmentSolid::getCrownPointB()
{
    return KTV_PENDING();
}

Point3 SRCAbutmentSolid::getCrownPointC()
{
    return KTV_PENDING();
}

Point3 SRCAbutmentSolid::getCrownPointD()
{
    return KTV_PENDING();
}

Point3 SRCAbutmentSolid::getCrownFirstReferencePoint()
{
    return KTV_PENDING();
}

Point3 SRCAbutmentSolid::getCrownLastReferencePoint()
{
    return KTV_PENDING();
}

void SRCAbutmentSolid::getBaseToSolidTransform(Transformer& /*out*/)
{
    KTV_PENDING();
}

void SRCAbutmentSolid::setResolution(const AbutmentSolidResolutionParameters& /*parameters*/)
{
    KTV_PENDING();
}

void SRCAbutmentSolid::setToolCut(bool /*enabled*/, double /*toolRadius*/)
{
    KTV_PENDING();
}

void SRCAbutmentSolid::setTopCut(bool /*enabled*/, double /*topCutWidth*/)
{
    KTV_PENDING();
}

void SRCAbutmentSolid::applyCutParameters()
{
    KTV_PENDING();
}

void SRCAbutmentSolid::buildBaseMesh(TriangleMesh& /*mesh*/)
{
    KTV_PENDING();
}

void SRCAbutmentSolid::updatePolyData()
{
    KTV_PENDING();
}

} // namespace KTV

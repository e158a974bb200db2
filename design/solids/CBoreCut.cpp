#include "design/solids/CBoreCut.h"

#include "design/solids/ASA.h"
#include "geometry/mesh/TriangleMesh.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

CBoreCut::CBoreCut()
{
    KTV_PENDING();
}

CBoreCut::~CBoreCut() = default;

int CBoreCut::update()
{
    return KTV_PENDING();
}

bool CBoreCut::needsUpdate()
{
    return KTV_PENDING();
}

void CBoreCut::setCutParameters(bool /*toolCut*/, double /*toolRadius*/, bool /*topCut*/,
                                double /*topCutRadius*/, double /*topCutMaxDepth*/, double /*topCutWidth*/,
                                double /*topCutHeight*/, int /*blendSamples*/, bool /*fairWall*/)
{
    KTV_PENDING();
}

TriangleMesh* CBoreCut::computeCut()
{
    return KTV_PENDING();
}

bool CBoreCut::applyCuts(TriangleMesh& /*mesh*/, const std::vector<Point3>& /*wallLoop*/,
                         TriangleMesh& /*out*/, std::vector<int>& /*rimIndices*/)
{
    return KTV_PENDING();
}

void CBoreCut::computeCutValues(const TriangleMesh& /*mesh*/, const std::vector<Point3>& /*loop*/,
                                bool /*tool*/, bool /*top*/, std::vector<double>& /*values*/)
{
    KTV_PENDING();
}

void CBoreCut::computeToolCuts(const TriangleMesh& /*mesh*/, const std::vector<Point3>& /*loop*/,
                               std::vector<double>& /*values*/)
{
    KTV_PENDING();
}

bool CBoreCut::computeToolCut(const TriangleMesh& /*mesh*/, const std::vector<Point3>& /*loop*/,
                              int /*index*/, std::vector<double>& /*values*/)
{
    return KTV_PENDING();
}

void CBoreCut::computeTopCuts(const TriangleMesh& /*mesh*/, const std::vector<Point3>& /*loop*/,
                              std::vector<double>& /*values*/)
{
    KTV_PENDING();
}

bool CBoreCut::computeTopCut(const TriangleMesh& /*mesh*/, const std::vector<Point3>& /*loop*/,
                             int /*extreme*/, int /*leftFlank*/, int /*rightFlank*/, int /*maxBefore*/,
                             int /*maxAfter*/, std::vector<double>& /*values*/)
{
    return KTV_PENDING();
}

void CBoreCut::buildBlendWall(TriangleMesh& /*mesh*/, const std::vector<int>& /*rimIndices*/,
                              int /*blendSamples*/, int /*extension*/, double /*step*/, bool /*twist*/)
{
    KTV_PENDING();
}

void CBoreCut::addColumnCurve(const std::vector<Point3>& /*controlPoints*/, int /*blendSamples*/,
                              TriangleMesh& /*mesh*/, std::vector<int>& /*column*/)
{
    KTV_PENDING();
}

Point3 CBoreCut::findClearWallPoint(const std::vector<double>& /*columnAngles*/, int /*startColumn*/)
{
    return KTV_PENDING();
}

void CBoreCut::fairColumns(TriangleMesh& /*mesh*/, int /*columnCount*/, int /*segmentCount*/, int /*passes*/)
{
    KTV_PENDING();
}

void CBoreCut::buildFloor(TriangleMesh& /*mesh*/, const std::vector<int>& /*floorRing*/,
                          const std::vector<Point3>& /*points*/)
{
    KTV_PENDING();
}

void smoothCyclic(int /*passes*/, std::vector<double>& /*values*/)
{
    KTV_PENDING();
}

} // namespace KTV

#include "design/lsmcrown/LSMCrown.h"

#include "geometry/mesh/TriangleMesh.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Pending.h"

namespace KTV
{

LSMCrown::LSMCrown(std::int32_t toothNumber, std::int32_t method, std::int32_t mode, bool)
    : AnatomicalCrown(toothNumber, method), mode(mode)
{
    KTV_PENDING();
}

LSMCrown::~LSMCrown()
{
    KTV_PENDING();
}

int LSMCrown::update()
{
    return KTV_PENDING();
}

bool LSMCrown::needsUpdate()
{
    return KTV_PENDING();
}

void LSMCrown::setCrownParameters(const CrownParameters&)
{
    KTV_PENDING();
}

void LSMCrown::setMargin(Margin*)
{
    KTV_PENDING();
}

double LSMCrown::getWidthFL()
{
    return KTV_PENDING();
}

double LSMCrown::getEmergenceAngle(double)
{
    return KTV_PENDING();
}

Point3 LSMCrown::getFacialCuspTip()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLingualCuspTip()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getFossaPoint()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLeftContactPoint()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getRightContactPoint()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLandmark1()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLandmark2()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getFacialContactPoint()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLingualContactPoint()
{
    return KTV_PENDING();
}

double LSMCrown::getMinimumRadius()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getSurfacePoint1()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getSurfacePoint2()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getSurfacePoint3()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getSurfacePoint4()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLandmark3()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLandmark4()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLandmark5()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLandmark6()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLandmark7()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLandmark8()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLandmark9()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLandmark10()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLandmark11()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLandmark12()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLandmark13()
{
    return KTV_PENDING();
}

Point3 LSMCrown::getLandmark14()
{
    return KTV_PENDING();
}

bool LSMCrown::clampParameters(CrownParameters&, std::string&)
{
    return KTV_PENDING();
}

void LSMCrown::tessellate(TriangleMesh&, int, int)
{
    KTV_PENDING();
}

std::vector<NurbsSurf> LSMCrown::computeSurfaces()
{
    return KTV_PENDING();
}

void LSMCrown::computePolyData()
{
    KTV_PENDING();
}

void LSMCrown::setDisplacementsSuspended(bool)
{
    KTV_PENDING();
}

void LSMCrown::moveControlPoints(const std::vector<Point3>&, const std::vector<Point3>&, bool, bool, bool)
{
    KTV_PENDING();
}

Octree& LSMCrown::getOctree()
{
    return KTV_PENDING().ref<Octree>();
}

CObj3D& LSMCrown::getMorphedOrPlacedMesh()
{
    return KTV_PENDING().ref<CObj3D>();
}

void LSMCrown::resetShape()
{
    KTV_PENDING();
}

bool LSMCrown::isMirrored()
{
    return KTV_PENDING();
}

std::vector<Point3>& LSMCrown::getCurrentVertices()
{
    return KTV_PENDING().ref<std::vector<Point3>>();
}

void LSMCrown::getOrientedPoints(std::vector<OrientedPoint3>&)
{
    KTV_PENDING();
}

void LSMCrown::getBoundaryPointsFromAnchor(std::vector<Point3>&)
{
    KTV_PENDING();
}

std::map<std::string, std::vector<std::uint32_t>>& LSMCrown::getRegions()
{
    return KTV_PENDING().ref<std::map<std::string, std::vector<std::uint32_t>>>();
}

void LSMCrown::getPlacedBounds(Point3&, Point3&)
{
    KTV_PENDING();
}

void LSMCrown::reinitialise()
{
    KTV_PENDING();
}

void LSMCrown::applyDisplayOptions()
{
    KTV_PENDING();
}

double LSMCrown::getHeight()
{
    return KTV_PENDING();
}

double LSMCrown::getFacialExtent()
{
    return KTV_PENDING();
}

double LSMCrown::getLingualExtent()
{
    return KTV_PENDING();
}

double LSMCrown::getFirstProximalExtent()
{
    return KTV_PENDING();
}

double LSMCrown::getSecondProximalExtent()
{
    return KTV_PENDING();
}

double LSMCrown::getLeftExtent()
{
    return KTV_PENDING();
}

double LSMCrown::getRightExtent()
{
    return KTV_PENDING();
}

void LSMCrown::setHeight(double)
{
    KTV_PENDING();
}

void LSMCrown::setFacialExtent(double)
{
    KTV_PENDING();
}

void LSMCrown::setLingualExtent(double)
{
    KTV_PENDING();
}

void LSMCrown::setFirstProximalExtent(double)
{
    KTV_PENDING();
}

void LSMCrown::setSecondProximalExtent(double)
{
    KTV_PENDING();
}

void LSMCrown::setLeftExtent(double)
{
    KTV_PENDING();
}

void LSMCrown::setRightExtent(double)
{
    KTV_PENDING();
}

Octree& LSMCrown::getBottomOctree()
{
    return KTV_PENDING().ref<Octree>();
}

void LSMCrown::getRegionPoints(std::vector<Point3>&, std::int32_t)
{
    KTV_PENDING();
}

std::vector<Point3>& LSMCrown::getAuxiliaryVertices()
{
    return KTV_PENDING().ref<std::vector<Point3>>();
}

std::vector<std::uint32_t>& LSMCrown::getRegionIndices(std::int32_t)
{
    return KTV_PENDING().ref<std::vector<std::uint32_t>>();
}

void LSMCrown::getBoundaryLoop(std::vector<Point3>&, std::vector<std::int32_t>&)
{
    KTV_PENDING();
}

void LSMCrown::getRing(std::vector<Point3>&, std::vector<std::int32_t>&, std::int32_t)
{
    KTV_PENDING();
}

void LSMCrown::gatherInEllipsoid(const CObj3D&, const Point3&, std::int32_t, std::vector<Point3>&,
                                 std::set<std::int32_t>&, const Vector3&)
{
    KTV_PENDING();
}

void LSMCrown::gatherInSphere(const CObj3D&, const Point3&, std::int32_t, std::vector<Point3>&,
                              std::set<std::int32_t>&, double)
{
    KTV_PENDING();
}

bool LSMCrown::initialise()
{
    return KTV_PENDING();
}

bool LSMCrown::isValidVertex(std::int32_t)
{
    return KTV_PENDING();
}

bool LSMCrown::isControlPointAt(const Point3&, std::int32_t)
{
    return KTV_PENDING();
}

void LSMCrown::convertModes(const Matrix<float>&, double*, bool, double*)
{
    KTV_PENDING();
}

void LSMCrown::resetCoefficients()
{
    KTV_PENDING();
}

void LSMCrown::computeModelTransform()
{
    KTV_PENDING();
}

void LSMCrown::refreshPolyData()
{
    KTV_PENDING();
}

void LSMCrown::reconstruct()
{
    KTV_PENDING();
}

void LSMCrown::reduceBoundingBox(const CObj3D&)
{
    KTV_PENDING();
}

void LSMCrown::solveCoefficients(const CObj3D&)
{
    KTV_PENDING();
}

void LSMCrown::setCoefficients(const std::vector<double>&)
{
    KTV_PENDING();
}

void LSMCrown::setPlacementAndCoefficients(const std::vector<double>&)
{
    KTV_PENDING();
}

Point3 LSMCrown::scaleAndShiftPoint(const Point3&)
{
    return KTV_PENDING();
}

void LSMCrown::applyShapeValues()
{
    KTV_PENDING();
}

void LSMCrown::setShapeWeightA(double)
{
    KTV_PENDING();
}

void LSMCrown::setShapeWeightB(double)
{
    KTV_PENDING();
}

void LSMCrown::setShapeWeightC(double)
{
    KTV_PENDING();
}

double LSMCrown::overlapPenalty(const std::set<std::int32_t>&, const std::map<std::int32_t, double>&)
{
    return KTV_PENDING();
}

void LSMCrown::snapMargin()
{
    KTV_PENDING();
}

void LSMCrown::resampleByArcLength(const std::vector<Point3>&, const std::vector<double>&,
                                   const std::vector<Point3>&, const std::vector<std::int32_t>&,
                                   std::vector<Point3>&, std::vector<double>&, std::vector<Point3>&,
                                   std::vector<std::int32_t>&)
{
    KTV_PENDING();
}

void LSMCrown::warpShoulder()
{
    KTV_PENDING();
}

void LSMCrown::setBottomParameters(const CrownBottomParameters&)
{
    KTV_PENDING();
}

void LSMCrown::setDisplayFlag(bool)
{
    KTV_PENDING();
}

void LSMCrown::setDisplayMode(std::int32_t)
{
    KTV_PENDING();
}

bool LSMCrown::setUpdateOption(bool)
{
    return KTV_PENDING();
}

void LSMCrown::setNormalOffsetsAndUpdate(const std::vector<double>&)
{
    KTV_PENDING();
}

void LSMCrown::clearNormalOffsets()
{
    KTV_PENDING();
}

void LSMCrown::setAllOffsets(double)
{
    KTV_PENDING();
}

void LSMCrown::setDefaultContacts(bool, bool)
{
    KTV_PENDING();
}

void LSMCrown::copyShapeParametersFrom(LSMCrown*)
{
    KTV_PENDING();
}

void LSMCrown::copyPlacementFrom(LSMCrown*)
{
    KTV_PENDING();
}

void LSMCrown::writeMeasurements()
{
    KTV_PENDING();
}

void LSMCrown::commitDisplacementSet()
{
    KTV_PENDING();
}

void LSMCrown::exportMorphPoints(std::vector<double>&, std::vector<double>&)
{
    KTV_PENDING();
}

void LSMCrown::restoreMorphPoints(const std::vector<double>&, const std::vector<double>&)
{
    KTV_PENDING();
}

void LSMCrown::loadDisplacementSets()
{
    KTV_PENDING();
}

void LSMCrown::setModelMode(std::int32_t)
{
    KTV_PENDING();
}

bool LSMCrown::hasModelData()
{
    return KTV_PENDING();
}

void LSMCrown::getWarpLists(std::vector<double>&, std::vector<double>&)
{
    KTV_PENDING();
}

void LSMCrown::setWarpLists(const std::vector<double>&, const std::vector<double>&)
{
    KTV_PENDING();
}

std::vector<double> LSMCrown::getTextureData()
{
    return KTV_PENDING();
}

void LSMCrown::setTextureData(const std::vector<double>&)
{
    KTV_PENDING();
}

void LSMCrown::removeTexture()
{
    KTV_PENDING();
}

std::vector<double> LSMCrown::computeTexture(const CObj3D&)
{
    return KTV_PENDING();
}

void LSMCrown::translate(double, double, double)
{
    KTV_PENDING();
}

void LSMCrown::applyMorphPoints()
{
    KTV_PENDING();
}

void LSMCrown::refreshMorphAnchors()
{
    KTV_PENDING();
}

void LSMCrown::brushStroke(std::int32_t, const Vector3&)
{
    KTV_PENDING();
}

void LSMCrown::smoothDisplacements(double, std::int32_t, std::int32_t, std::vector<bool>&)
{
    KTV_PENDING();
}

void LSMCrown::computeBrushWeights(std::int32_t)
{
    KTV_PENDING();
}

void LSMCrown::refreshBrushWeights()
{
    KTV_PENDING();
}

void LSMCrown::fillNormalOffsets(const CObj3D&, std::vector<double>&, const std::set<std::int32_t>&)
{
    KTV_PENDING();
}

void LSMCrown::clearMorphDisplacements()
{
    KTV_PENDING();
}

bool LSMCrown::removeCustomMorphPoint(std::int32_t)
{
    return KTV_PENDING();
}

void LSMCrown::selectControlPointAt(const Point3&)
{
    KTV_PENDING();
}

bool LSMCrown::hasMorphPointNear(const Point3&, double)
{
    return KTV_PENDING();
}

bool LSMCrown::addMorphPoint(std::int32_t, bool)
{
    return KTV_PENDING();
}

void LSMCrown::resizeSelectedMorphPoint(bool)
{
    KTV_PENDING();
}

void LSMCrown::getSelectedMorphPointPosition(Point3&)
{
    KTV_PENDING();
}

double LSMCrown::getSelectedMorphPointSize()
{
    return KTV_PENDING();
}

std::int32_t LSMCrown::getMorphPointId(std::int32_t)
{
    return KTV_PENDING();
}

void LSMCrown::getControlPointPosition(Point3&, std::int32_t, bool)
{
    KTV_PENDING();
}

void LSMCrown::getVertex(Point3&, std::int32_t, bool)
{
    KTV_PENDING();
}

bool LSMCrown::findMorphPointIndices(const std::vector<Point3>&, std::vector<std::int32_t>&)
{
    return KTV_PENDING();
}

std::int32_t LSMCrown::nearestMorphPoint(const Point3&, double)
{
    return KTV_PENDING();
}

std::int32_t LSMCrown::nearestMorphPointToVertex(std::int32_t, double)
{
    return KTV_PENDING();
}

std::int32_t LSMCrown::findNearestControlPoint(const Point3&, bool)
{
    return KTV_PENDING();
}

void LSMCrown::copyFromContralateral(LSMCrown*)
{
    KTV_PENDING();
}

void LSMCrown::mirrorMorphPointsFrom(LSMCrown*)
{
    KTV_PENDING();
}

void LSMCrown::fitToCrown(LSMCrown*)
{
    KTV_PENDING();
}

void LSMCrown::notifyListeners()
{
    KTV_PENDING();
}

CObj3D& LSMCrown::getMesh(bool)
{
    return KTV_PENDING().ref<CObj3D>();
}

void LSMCrown::applyPlacement(const CObj3D&)
{
    KTV_PENDING();
}

void LSMCrown::setNormalOffsets(const std::vector<double>&)
{
    KTV_PENDING();
}

void LSMCrown::getNormalOffsets(std::vector<double>&)
{
    KTV_PENDING();
}

void LSMCrown::applyOffsets(bool)
{
    KTV_PENDING();
}

void LSMCrown::resetDisplacements()
{
    KTV_PENDING();
}

void LSMCrown::smoothAt(std::int32_t)
{
    KTV_PENDING();
}

void LSMCrown::releaseBuffers()
{
    KTV_PENDING();
}

bool LSMCrown::cutOverlap(Octree&)
{
    return KTV_PENDING();
}

void LSMCrown::scaleAlong(const Vector3&, double)
{
    KTV_PENDING();
}

void LSMCrown::getModelCoefficients(std::vector<double>&)
{
    KTV_PENDING();
}

void LSMCrown::getCoefficientText(std::string&)
{
    KTV_PENDING();
}

void LSMCrown::getCoefficientsAsFloat(std::vector<float>&)
{
    KTV_PENDING();
}

void LSMCrown::chooseTemplateTooth(std::string&, std::string&)
{
    KTV_PENDING();
}

std::vector<std::vector<std::int32_t>> LSMCrown::getNeighbourLists(const CObj3D&)
{
    return KTV_PENDING();
}

void LSMCrown::buildBottom()
{
    KTV_PENDING();
}

void LSMCrown::fitBottomControlPoints()
{
    KTV_PENDING();
}

void LSMCrown::buildBottomCurves(std::vector<NurbsCurve>&, std::vector<NurbsCurve>&, std::vector<NurbsCurve>&)
{
    KTV_PENDING();
}

bool LSMCrown::flattenContacts(CObj3D&)
{
    return KTV_PENDING();
}

void LSMCrown::getContactAreaPoints(PointVector&)
{
    KTV_PENDING();
}

void LSMCrown::getContactAreaPointsRight(PointVector&)
{
    KTV_PENDING();
}

void LSMCrown::distancesToSurface(std::vector<double>&, Octree&, bool, std::int32_t)
{
    KTV_PENDING();
}

void LSMCrown::distancesAlong(std::map<std::int32_t, double>&, Octree&, const Vector3&,
                              const std::set<std::int32_t>&, std::int32_t)
{
    KTV_PENDING();
}

void LSMCrown::computeNormalOffsets(Octree&, std::vector<double>&)
{
    KTV_PENDING();
}

Vector3 LSMCrown::meanNormal(const std::set<std::int32_t>&)
{
    return KTV_PENDING();
}

std::set<std::int32_t> LSMCrown::ringOfSet(const std::set<std::int32_t>&)
{
    return KTV_PENDING();
}

double LSMCrown::maxLineDistance(std::int32_t, const std::set<std::int32_t>&, const Vector3&)
{
    return KTV_PENDING();
}

double LSMCrown::minLineDistance(std::int32_t, const std::set<std::int32_t>&, const Vector3&)
{
    return KTV_PENDING();
}

double LSMCrown::lineDistance(const Point3&, const Point3&, const Vector3&)
{
    return KTV_PENDING();
}

void LSMCrown::getMarginInCrownFrame(std::vector<Point3>&, std::vector<double>&, Margin*)
{
    KTV_PENDING();
}

void LSMCrown::getMarginTransform(XForm&, Margin*)
{
    KTV_PENDING();
}

void LSMCrown::extendSkirt(CObj3D&, double, std::vector<std::vector<std::int32_t>>&)
{
    KTV_PENDING();
}

void LSMCrown::computeEdgeWeights(const CObj3D&, const std::vector<Point3>&, const std::vector<Point3>&, bool)
{
    KTV_PENDING();
}

void LSMCrown::moveControlEdge(CObj3D&, const std::vector<Point3>&, const std::vector<double>&,
                               const std::vector<Point3>&, std::int32_t)
{
    KTV_PENDING();
}

void LSMCrown::buildShoulderTargets(std::vector<Point3>&, std::vector<Point3>&, std::int32_t)
{
    KTV_PENDING();
}

void LSMCrown::buildBaseTransition(CObj3D&, std::int32_t, const std::vector<Point3>&,
                                   const std::vector<Point3>&, const std::vector<Point3>&)
{
    KTV_PENDING();
}

} // namespace KTV

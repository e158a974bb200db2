#include "components/crowns/CrownComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

std::atomic<double> CrownComp::contactThreshold{0.0};

CrownComp::CrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothPartComp(name, caseId, tooth)
{
    KTV_PENDING();
}

CrownComp::~CrownComp()
{
    KTV_PENDING();
}

int CrownComp::getId() const
{
    return getToothNumber() + 200;
}

vtkSmartPointer<vtkPolyData> CrownComp::getOutput()
{
    return KTV_PENDING();
}

void CrownComp::updateGeometry()
{
    KTV_PENDING();
}

bool CrownComp::isA(int typeId) const
{
    return typeId == TypeIds::CrownComp || ToothPartComp::isA(typeId);
}

void CrownComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void CrownComp::setNumber(int number)
{
    setNumberInRange(number, 201, 232, "CrownComp::setNumber-- crown number not in range [201-232].");
}

int CrownComp::getTypeId() const
{
    return TypeIds::CrownComp;
}

void CrownComp::afterSolve()
{
    KTV_PENDING();
}

void CrownComp::configureOptimization(CSolver*, int, const SetupOptions&)
{
    KTV_PENDING();
}

TransformParameters* CrownComp::getTransformParameters()
{
    return KTV_PENDING();
}

Point3& CrownComp::toLocalPoint(Point3&, const Point3&, bool)
{
    return KTV_PENDING().ref<Point3>();
}

void CrownComp::setFrozen(bool)
{
    KTV_PENDING();
}

void CrownComp::dbinsertParameters()
{
    KTV_PENDING();
}

void CrownComp::dbselectParameters(Command&)
{
    KTV_PENDING();
}

void CrownComp::dbupdateParameters()
{
    KTV_PENDING();
}

bool CrownComp::parametersModifiedSinceLoading()
{
    return KTV_PENDING();
}

void CrownComp::rememberLoadedParameters()
{
    KTV_PENDING();
}

void CrownComp::dumpModifiedParameters()
{
    KTV_PENDING();
}

void CrownComp::addDesignConstraints()
{
    KTV_PENDING();
}

Vector3 CrownComp::worldToCrownVector(const Vector3&, bool)
{
    return KTV_PENDING();
}

void CrownComp::getWorldToCrown(XForm&, bool)
{
    KTV_PENDING();
}

void CrownComp::setTransformParameters(const TransformParameters&)
{
    KTV_PENDING();
}

bool CrownComp::contactWithinLimits(double, double)
{
    return KTV_PENDING();
}

bool CrownComp::hasSolidModel()
{
    return KTV_PENDING();
}

std::vector<double>& CrownComp::getDistanceMap()
{
    return KTV_PENDING().ref<std::vector<double>>();
}

std::vector<Point3>& CrownComp::getSurfacePoints()
{
    return KTV_PENDING().ref<std::vector<Point3>>();
}

void CrownComp::setModel(Crown*)
{
    KTV_PENDING();
}

bool CrownComp::isAnatomical()
{
    return KTV_PENDING();
}

CrownParameters& CrownComp::getAnatomicalCrownParameters()
{
    return KTV_PENDING().ref<CrownParameters>();
}

void CrownComp::applyParametersToModel(const CrownParameters&)
{
    KTV_PENDING();
}

void CrownComp::switchToAnatomical()
{
    KTV_PENDING();
}

void CrownComp::switchToParametric()
{
    KTV_PENDING();
}

void CrownComp::refreshAnatomicalModel()
{
    KTV_PENDING();
}

void CrownComp::resetParametersToDefaults()
{
    KTV_PENDING();
}

Point3 CrownComp::localToWorldPoint(const Point3&, bool)
{
    return KTV_PENDING();
}

Vector3 CrownComp::localToWorldVector(const Vector3&, bool)
{
    return KTV_PENDING();
}

OrientedPoint3 CrownComp::localToWorldOrientedPoint(const OrientedPoint3&)
{
    return KTV_PENDING();
}

XForm CrownComp::getCrownToWorldTransform()
{
    return KTV_PENDING();
}

CrownComp* CrownComp::getPairedCrown()
{
    return KTV_PENDING();
}

void CrownComp::setPairedFlag(bool)
{
    KTV_PENDING();
}

Octree* CrownComp::getCrownOctree()
{
    return KTV_PENDING();
}

void CrownComp::buildOctree()
{
    KTV_PENDING();
}

void CrownComp::refreshSurfaceCache()
{
    KTV_PENDING();
}

void CrownComp::computeDistanceMap(Octree* const[3])
{
    KTV_PENDING();
}

std::vector<double> CrownComp::getDistanceMapCopy()
{
    return KTV_PENDING();
}

void CrownComp::setDistanceMap(const std::vector<double>&)
{
    KTV_PENDING();
}

std::vector<double> CrownComp::getColorMapBaseColor()
{
    return KTV_PENDING();
}

void CrownComp::setColorMapBaseColor(const std::vector<double>&)
{
    KTV_PENDING();
}

void CrownComp::setColorMapParameter(double)
{
    KTV_PENDING();
}

CObj3D* CrownComp::getRenderObject()
{
    return KTV_PENDING();
}

bool CrownComp::isDovrenCrown()
{
    return KTV_PENDING();
}

Vector3& CrownComp::getLocalPoi(Vector3&)
{
    return KTV_PENDING().ref<Vector3>();
}

bool CrownComp::hasRestorationFeature()
{
    return KTV_PENDING();
}

bool CrownComp::isKeepContact()
{
    return KTV_PENDING();
}

void CrownComp::syncFromStatisticalModel()
{
    KTV_PENDING();
}

void CrownComp::deriveAcmFromPca()
{
    KTV_PENDING();
}

void CrownComp::derivePcaFromAcm()
{
    KTV_PENDING();
}

void CrownComp::initializeFromArch(const bool*, bool)
{
    KTV_PENDING();
}

void CrownComp::fitOcclusionToOpposing()
{
    KTV_PENDING();
}

void CrownComp::fitToAbutment()
{
    KTV_PENDING();
}

void CrownComp::makeContact(bool)
{
    KTV_PENDING();
}

void CrownComp::cutOverlap()
{
    KTV_PENDING();
}

void CrownComp::cutToExcursion()
{
    KTV_PENDING();
}

void CrownComp::fitToCast(bool)
{
    KTV_PENDING();
}

void CrownComp::runCrownRestoration(int)
{
    KTV_PENDING();
}

void CrownComp::mapTexture(bool)
{
    KTV_PENDING();
}

brandel::CastComponent* CrownComp::findCastComponent(const std::string&)
{
    return KTV_PENDING();
}

brandel::Component* CrownComp::getTextureSource(bool)
{
    return KTV_PENDING();
}

void CrownComp::alignFacialLingual()
{
    KTV_PENDING();
}

void CrownComp::initCoefficientBounds(OptParameters&, bool, int)
{
    KTV_PENDING();
}

double CrownComp::getHeightAboveMargin()
{
    return KTV_PENDING();
}

void CrownComp::setParametricParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void CrownComp::setAnatomicalParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void CrownComp::setBridgeBottomParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

} // namespace KTV

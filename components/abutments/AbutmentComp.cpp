#include "components/abutments/AbutmentComp.h"

#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionResult.h"
#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

AbutmentComp::AbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth, bool healing)
    : ToothPartComp(name, caseId, tooth), m_healing(healing)
{
    KTV_PENDING();
}

AbutmentComp::~AbutmentComp()
{
    KTV_PENDING();
}

int AbutmentComp::getTypeId() const
{
    return TypeIds::AbutmentComp;
}

bool AbutmentComp::isA(int typeId) const
{
    return typeId == TypeIds::AbutmentComp || ToothPartComp::isA(typeId);
}

vtkSmartPointer<vtkPolyData> AbutmentComp::getOutput()
{
    return KTV_PENDING();
}

void AbutmentComp::updateGeometry()
{
    KTV_PENDING();
}

int AbutmentComp::getCaseItemId() const
{
    return KTV_PENDING();
}

void AbutmentComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void AbutmentComp::afterSolve()
{
    KTV_PENDING();
}

void AbutmentComp::setNumber(int number)
{
    setNumberInRange(number, 1, 32, "AbutmentComp::setNumber-- tooth number not in range [1-32].");
}

void AbutmentComp::recomputeModels()
{
    KTV_PENDING();
}

void AbutmentComp::computeExportFrame()
{
    KTV_PENDING();
}

void AbutmentComp::setMode(int)
{
    KTV_PENDING();
}

void AbutmentComp::setResolutionMode(int)
{
    KTV_PENDING();
}

void AbutmentComp::configureOptimization(CSolver*, int, const SetupOptions&)
{
    KTV_PENDING();
}

TransformParameters* AbutmentComp::getTransformParameters()
{
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    return unit ? &unit->getAbutmentTransformParameters() : nullptr;
}

Point3& AbutmentComp::toLocalPoint(Point3&, const Point3&, bool)
{
    return KTV_PENDING().ref<Point3>();
}

void AbutmentComp::setFrozen(bool)
{
    KTV_PENDING();
}

void AbutmentComp::dbinsertParameters()
{
    KTV_PENDING();
}

void AbutmentComp::dbselectParameters(Command&)
{
    KTV_PENDING();
}

void AbutmentComp::dbupdateParameters()
{
    KTV_PENDING();
}

bool AbutmentComp::parametersModifiedSinceLoading()
{
    return KTV_PENDING();
}

void AbutmentComp::rememberLoadedParameters()
{
    KTV_PENDING();
}

void AbutmentComp::dumpModifiedParameters()
{
    KTV_PENDING();
}

void AbutmentComp::addDesignConstraints()
{
    KTV_PENDING();
}

void AbutmentComp::addFrozenConstraints()
{
    KTV_PENDING();
}

void AbutmentComp::prepareExportPlacement()
{
    KTV_PENDING();
}

void AbutmentComp::setAbutmentModels()
{
    KTV_PENDING();
}

void AbutmentComp::updateModels(bool)
{
    KTV_PENDING();
}

void AbutmentComp::setTransformParameters(const TransformParameters&)
{
    KTV_PENDING();
}

int AbutmentComp::getExportId() const
{
    return KTV_PENDING();
}

void AbutmentComp::setExportId(int)
{
    KTV_PENDING();
}

EpsUiComp* AbutmentComp::getEpsUiComp() const
{
    return KTV_PENDING();
}

void AbutmentComp::appendMeasures(const std::vector<double>&, const std::vector<std::string>&)
{
    KTV_PENDING();
}

bool AbutmentComp::applyLeadInMinimums(AbutmentParameters&)
{
    return KTV_PENDING();
}

std::string AbutmentComp::getAutomationValueText(const AutomationCPP&) const
{
    return KTV_PENDING();
}

InterfaceParameters AbutmentComp::getInterfaceParameters() const
{
    return KTV_PENDING();
}

void AbutmentComp::updateRestorationPoi(const Vector3&)
{
    KTV_PENDING();
}

bool AbutmentComp::isPoiFollowingCoreAxis()
{
    return KTV_PENDING();
}

bool AbutmentComp::computeTissuePressureLimits(double*, double*, double*, bool*)
{
    return KTV_PENDING();
}

AutomationCPP AbutmentComp::getAutomationValue(const std::string&) const
{
    return KTV_PENDING();
}

void AbutmentComp::fitToCrown(SetupOptions*, int, bool, bool)
{
    KTV_PENDING();
}

void AbutmentComp::computeExportMeasures(double&, double&, double&)
{
    KTV_PENDING();
}

double AbutmentComp::getCoreTopLevel()
{
    return KTV_PENDING();
}

double AbutmentComp::getMarginTopLevel()
{
    return KTV_PENDING();
}

double AbutmentComp::getCoreTopHeight()
{
    return KTV_PENDING();
}

void AbutmentComp::getCoreAxisDirection(double&, double&, double&)
{
    KTV_PENDING();
}

void AbutmentComp::getCuspStepPoints(std::vector<Point3>&)
{
    KTV_PENDING();
}

void AbutmentComp::getInterfaceCodes(std::string&, int&)
{
    KTV_PENDING();
}

void AbutmentComp::getExportDates(std::string&, std::string&, std::string&)
{
    KTV_PENDING();
}

double AbutmentComp::getCoreHeightsAboveMargin(int&, double&, double&, double&, double&)
{
    return KTV_PENDING();
}

double AbutmentComp::getCoreHeightAboveMargin()
{
    return KTV_PENDING();
}

double AbutmentComp::getCoreHeightFromClearance(int*, double)
{
    return KTV_PENDING();
}

double AbutmentComp::getCuspCutAngle()
{
    return KTV_PENDING();
}

bool AbutmentComp::isPoiVertical()
{
    return KTV_PENDING();
}

double AbutmentComp::mirrorAngle(double)
{
    return KTV_PENDING();
}

void AbutmentComp::setAsaAngles(double, double)
{
    KTV_PENDING();
}

void AbutmentComp::getBaseSurfaceOutput(vtkSmartPointer<vtkPolyData>&)
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> AbutmentComp::getSolidOutput()
{
    return KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> AbutmentComp::getHealingSolidOutput()
{
    return KTV_PENDING();
}

BaseSurfaceComp* AbutmentComp::getBaseSurfaceComp() const
{
    return KTV_PENDING();
}

Blank AbutmentComp::getBlank() const
{
    return KTV_PENDING();
}

void AbutmentComp::migrateEpsSideValues()
{
    KTV_PENDING();
}

void AbutmentComp::resetStraightTransition()
{
    KTV_PENDING();
}

bool AbutmentComp::applyEpsTolerance(AbutmentParameters*)
{
    return KTV_PENDING();
}

void AbutmentComp::setVurnConfig(bool)
{
    KTV_PENDING();
}

int AbutmentComp::getEpsShapeName()
{
    return KTV_PENDING();
}

double AbutmentComp::cornerArcRadius(double, double, double, double, double)
{
    return KTV_PENDING();
}

void AbutmentComp::fitToSoftTissue()
{
    KTV_PENDING();
}

void AbutmentComp::optimizeBaseSurface(SetupOptions*, bool)
{
    KTV_PENDING();
}

double AbutmentComp::computeCoreCompletion(std::vector<double>&, double&)
{
    return KTV_PENDING();
}

void AbutmentComp::setAbutmentParameters(const AbutmentParameters&)
{
    KTV_PENDING();
}

void AbutmentComp::updateFromParameters()
{
    KTV_PENDING();
}

void AbutmentComp::setShoulderFacial(double)
{
    KTV_PENDING();
}

void AbutmentComp::setShoulderLingual(double)
{
    KTV_PENDING();
}

void AbutmentComp::setShoulderLeft(double)
{
    KTV_PENDING();
}

void AbutmentComp::setShoulderRight(double)
{
    KTV_PENDING();
}

void AbutmentComp::setPoi(const Point3&)
{
    KTV_PENDING();
}

void AbutmentComp::refreshPoi()
{
    KTV_PENDING();
}

void AbutmentComp::applyResolution(const AbutmentSolidResolutionParameters&)
{
    KTV_PENDING();
}

void AbutmentComp::setModelTransformParameters()
{
    KTV_PENDING();
}

void AbutmentComp::setupBaseSurface(BaseSurface*)
{
    KTV_PENDING();
}

void AbutmentComp::getPreference(Preference&) const
{
    KTV_PENDING();
}

void AbutmentComp::applyDesignNote(ToothNoteResult*, int)
{
    KTV_PENDING();
}

void AbutmentComp::getIncisalClearanceLimits(double, double&, double&, double&, bool&, bool&, bool&)
{
    KTV_PENDING();
}

void AbutmentComp::getIncisalClearanceTargets(double&, double&, double&, bool&, bool&, bool&)
{
    KTV_PENDING();
}

void AbutmentComp::getOcclusalClearanceLimits(double, double&, double&, double&, bool&, bool&, bool&)
{
    KTV_PENDING();
}

void AbutmentComp::getOcclusalClearanceTargets(double&, double&, double&, bool&, bool&, bool&)
{
    KTV_PENDING();
}

void AbutmentComp::getShoulderWidthLimits(double&, double&, double&, bool&, bool&, bool&, double&, double&,
                                          double&, bool&, bool&, bool&, double&, double&, double&, bool&,
                                          bool&, bool&, double&, double&)
{
    KTV_PENDING();
}

bool AbutmentComp::getAllowedTaperAngle(double&, double&, double&)
{
    return KTV_PENDING();
}

InspectionResult* AbutmentComp::getInspectionResult()
{
    return KTV_PENDING();
}

InspectionResult& AbutmentComp::getInspectionResultRef()
{
    return KTV_PENDING().ref<InspectionResult>();
}

bool AbutmentComp::isVurnEmergenceHeightInRange()
{
    return KTV_PENDING();
}

bool AbutmentComp::isPoiVerticalCached()
{
    return KTV_PENDING();
}

Point3 AbutmentComp::localToWorldPoint(const Point3&, bool)
{
    return KTV_PENDING();
}

Preference::MarginWidthOption AbutmentComp::getMarginWidthOption()
{
    return KTV_PENDING();
}

RestorationType AbutmentComp::getRestorationType()
{
    return KTV_PENDING();
}

std::string AbutmentComp::getToothClass() const
{
    return KTV_PENDING();
}

bool AbutmentComp::hasKeepOut() const
{
    return KTV_PENDING();
}

bool AbutmentComp::isZirconia()
{
    return KTV_PENDING();
}

double AbutmentComp::getSecondCuspCutAngle()
{
    return KTV_PENDING();
}

void AbutmentComp::setEmergenceTransitionFromInterface()
{
    KTV_PENDING();
}

void AbutmentComp::adjustEmergenceWidths()
{
    KTV_PENDING();
}

void AbutmentComp::deriveEpsFromMargin(AbutmentParameters*, bool)
{
    KTV_PENDING();
}

bool AbutmentComp::isSecondLeadIn()
{
    return KTV_PENDING();
}

ToothPartComp* createAbutmentComp(const brandel::CaseId&, int, bool, bool, bool)
{
    return KTV_PENDING();
}
} // namespace KTV

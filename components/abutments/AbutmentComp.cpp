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

bool AbutmentComp::isPoiVerticalCached()
{
    return KTV_PENDING();
}
} // namespace KTV

#include "components/crowns/CementedCrownComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

CementedCrownComp::CementedCrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                                     Crown* /*model*/)
    : SRCrownComp(name, caseId, tooth)
{
    KTV_PENDING();
}

CementedCrownComp::~CementedCrownComp()
{
    KTV_PENDING();
}

int CementedCrownComp::getId() const
{
    return getToothNumber() + 800;
}

void CementedCrownComp::handleEvent(Command&)
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> CementedCrownComp::getOutput()
{
    return KTV_PENDING();
}

bool CementedCrownComp::isA(int typeId) const
{
    return typeId == TypeIds::CementedCrownComp || SRCrownComp::isA(typeId);
}

void CementedCrownComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void CementedCrownComp::setNumber(int number)
{
    setNumberInRange(number, 801, 832,
                     "CementedCrownComp::setNumber cemented crown number not in range [801-832].");
}

int CementedCrownComp::getTypeId() const
{
    return TypeIds::CementedCrownComp;
}

void CementedCrownComp::afterSolve()
{
    KTV_PENDING();
}

void CementedCrownComp::updateExportTransforms()
{
    KTV_PENDING();
}

void CementedCrownComp::setMode(int)
{
    KTV_PENDING();
}

void CementedCrownComp::configureOptimization(CSolver*, int, const SetupOptions&)
{
    KTV_PENDING();
}

void CementedCrownComp::dbselectParameters(Command&)
{
    KTV_PENDING();
}

void CementedCrownComp::addDesignConstraints()
{
    KTV_PENDING();
}

void CementedCrownComp::addFrozenConstraints()
{
    KTV_PENDING();
}

bool CementedCrownComp::hasSolidModel()
{
    return KTV_PENDING();
}

std::vector<double>& CementedCrownComp::getDistanceMap()
{
    return KTV_PENDING().ref<std::vector<double>>();
}

std::vector<Point3>& CementedCrownComp::getSurfacePoints()
{
    return KTV_PENDING().ref<std::vector<Point3>>();
}

double CementedCrownComp::getFossaHeight()
{
    return KTV_PENDING();
}

void CementedCrownComp::setUpSolid()
{
    KTV_PENDING();
}

void CementedCrownComp::applyTransformParameters()
{
    KTV_PENDING();
}

void CementedCrownComp::getCoreAxis(double&, double&, double&)
{
    KTV_PENDING();
}

void CementedCrownComp::updateParametersFromCrown()
{
    KTV_PENDING();
}

void CementedCrownComp::getBlankTiltAndOffset(double&, double&, double&, double&, double&, double&,
                                              Transformer*)
{
    KTV_PENDING();
}

bool CementedCrownComp::isOutOfOcclusion()
{
    return KTV_PENDING();
}

void CementedCrownComp::loadDefaultParameters()
{
    KTV_PENDING();
}

void CementedCrownComp::computeExportMeasures(double&, double&, double&)
{
    KTV_PENDING();
}

double CementedCrownComp::getTopHeight()
{
    return KTV_PENDING();
}

double CementedCrownComp::getCrownHeight()
{
    return KTV_PENDING();
}

bool CementedCrownComp::isBridgeCrown()
{
    return KTV_PENDING();
}

bool CementedCrownComp::isFullContourCrown()
{
    return KTV_PENDING();
}

Point3 CementedCrownComp::getBlankCenter()
{
    return KTV_PENDING();
}

void CementedCrownComp::fitBlank()
{
    KTV_PENDING();
}

void CementedCrownComp::updateBlankComponent()
{
    KTV_PENDING();
}

void CementedCrownComp::setSourceMargin(Margin*)
{
    KTV_PENDING();
}

void CementedCrownComp::setAsaEnabled(bool)
{
    KTV_PENDING();
}

void CementedCrownComp::configureASA(double, double, Point3&)
{
    KTV_PENDING();
}

void CementedCrownComp::computeAsaAngles(const Point3&, double&, double&, double&)
{
    KTV_PENDING();
}

void CementedCrownComp::applyAsaAngles()
{
    KTV_PENDING();
}

void CementedCrownComp::syncAsaAngles()
{
    KTV_PENDING();
}

void CementedCrownComp::setAsaPoint(int, double)
{
    KTV_PENDING();
}

void CementedCrownComp::getAsaExportGeometry(Point3&, Point3&, Vector3&, Vector3&, Point3&)
{
    KTV_PENDING();
}

double CementedCrownComp::getAsaSlotRadius()
{
    return KTV_PENDING();
}

void CementedCrownComp::buildAsaFixture(vtkPolyData*)
{
    KTV_PENDING();
}

} // namespace KTV

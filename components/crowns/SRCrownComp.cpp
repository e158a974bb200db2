#include "components/crowns/SRCrownComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

SRCrownComp::SRCrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : CrownComp(name, caseId, tooth)
{
    KTV_PENDING();
}

SRCrownComp::~SRCrownComp()
{
    KTV_PENDING();
}

void SRCrownComp::handleEvent(Command&)
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> SRCrownComp::getOutput()
{
    return KTV_PENDING();
}

bool SRCrownComp::isA(int typeId) const
{
    return typeId == TypeIds::SRCrownComp || CrownComp::isA(typeId);
}

void SRCrownComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void SRCrownComp::setNumber(int number)
{
    setNumberInRange(
        number, 701, 732,
        "SRCrownComp::setNumber--                          SRCrown number not in range [701-732].");
}

int SRCrownComp::getTypeId() const
{
    return TypeIds::SRCrownComp;
}

void SRCrownComp::afterSolve()
{
    KTV_PENDING();
}

void SRCrownComp::prepareExportPlacement()
{
    KTV_PENDING();
}

void SRCrownComp::setMode(int)
{
    KTV_PENDING();
}

void SRCrownComp::configureOptimization(CSolver*, int, const SetupOptions&)
{
    KTV_PENDING();
}

TransformParameters* SRCrownComp::getTransformParameters()
{
    return KTV_PENDING();
}

void SRCrownComp::dbinsertParameters()
{
    KTV_PENDING();
}

void SRCrownComp::dbselectParameters(Command&)
{
    KTV_PENDING();
}

void SRCrownComp::dbupdateParameters()
{
    KTV_PENDING();
}

bool SRCrownComp::parametersModifiedSinceLoading()
{
    return KTV_PENDING();
}

void SRCrownComp::rememberLoadedParameters()
{
    KTV_PENDING();
}

void SRCrownComp::dumpModifiedParameters()
{
    KTV_PENDING();
}

void SRCrownComp::addDesignConstraints()
{
    KTV_PENDING();
}

void SRCrownComp::setTransformParameters(const TransformParameters&)
{
    KTV_PENDING();
}

void SRCrownComp::updateExportTransforms()
{
    KTV_PENDING();
}

double SRCrownComp::getFossaHeight()
{
    return KTV_PENDING();
}

MarginParameters* SRCrownComp::setMargin(Margin*)
{
    return KTV_PENDING();
}

void SRCrownComp::setUpSolid()
{
    KTV_PENDING();
}

void SRCrownComp::applyTransformParameters()
{
    KTV_PENDING();
}

void SRCrownComp::getCoreAxis(double&, double&, double&)
{
    KTV_PENDING();
}

void SRCrownComp::getTiltAxis(double&, double&, double&)
{
    KTV_PENDING();
}

void SRCrownComp::updateParametersFromCrown()
{
    KTV_PENDING();
}

void SRCrownComp::setMarginParameters(MarginParameters*)
{
    KTV_PENDING();
}

void SRCrownComp::setAbutmentParameters(const AbutmentParameters&)
{
    KTV_PENDING();
}

void SRCrownComp::setCrownOffsetParameters(const CrownOffsetParameters&)
{
    KTV_PENDING();
}

void SRCrownComp::setCrownParameters(const CrownParameters&)
{
    KTV_PENDING();
}

AbutmentParameters SRCrownComp::getAbutmentParameters()
{
    return KTV_PENDING();
}

CrownParameters SRCrownComp::getCrownParameters()
{
    return KTV_PENDING();
}

bool SRCrownComp::isTitanium()
{
    return KTV_PENDING();
}

bool SRCrownComp::isAnatomicalSRCrown()
{
    return KTV_PENDING();
}

std::string SRCrownComp::getExportName()
{
    return KTV_PENDING();
}

Blank SRCrownComp::getBlank()
{
    return KTV_PENDING();
}

void SRCrownComp::useExportResolution()
{
    KTV_PENDING();
}

void SRCrownComp::useMeshResolution()
{
    KTV_PENDING();
}

void SRCrownComp::useViewResolution()
{
    KTV_PENDING();
}

void SRCrownComp::getCuspCenter(double&, double&, double&)
{
    KTV_PENDING();
}

double SRCrownComp::getCrownTopHeight()
{
    return KTV_PENDING();
}

double SRCrownComp::getOverallHeight()
{
    return KTV_PENDING();
}

double SRCrownComp::getFossaDepth()
{
    return KTV_PENDING();
}

} // namespace KTV

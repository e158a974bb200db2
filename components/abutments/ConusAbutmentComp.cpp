#include "components/abutments/ConusAbutmentComp.h"

#include "data/records/TransformParameters.h"
#include "geometry/transforms/Transformer.h"
#include "services/Pending.h"

namespace KTV
{

ConusAbutmentComp::ConusAbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : TitaniumAbutmentComp(name, caseId, tooth, false)
{
    KTV_PENDING();
}

ConusAbutmentComp::~ConusAbutmentComp() = default;

XForm ConusAbutmentComp::getConusFrame()
{
    TransformParameters transform;
    if (!getUnitTransformParameters(transform))
        return getUnitFrame();
    const double angle = transform.getHexRotation() * 3.14159265358979323846 / 180.0;
    return getUnitFrame() * XForm(0.0, angle, 0.0, Triplet(0.0, 0.0, 0.0), Triplet(1.0, 1.0, 1.0));
}

Vector3 ConusAbutmentComp::getLocalPoi()
{
    return restorationPoiIn(getConusFrame());
}

void ConusAbutmentComp::handleEvent(Command&)
{
    KTV_PENDING();
}

void ConusAbutmentComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void ConusAbutmentComp::configureOptimization(CSolver*, int, const SetupOptions&)
{
    KTV_PENDING();
}

void ConusAbutmentComp::dbinsertParameters()
{
    KTV_PENDING();
}

void ConusAbutmentComp::dbselectParameters(Command&)
{
    KTV_PENDING();
}

void ConusAbutmentComp::dbupdateParameters()
{
    KTV_PENDING();
}

bool ConusAbutmentComp::parametersModifiedSinceLoading()
{
    return KTV_PENDING();
}

void ConusAbutmentComp::rememberLoadedParameters()
{
    KTV_PENDING();
}

void ConusAbutmentComp::dumpModifiedParameters()
{
    KTV_PENDING();
}

void ConusAbutmentComp::addDesignConstraints()
{
    KTV_PENDING();
}

void ConusAbutmentComp::computeConusGeometry()
{
    KTV_PENDING();
}

void ConusAbutmentComp::findDimpleCandidates(std::vector<double>&, std::vector<double>&, std::vector<double>&,
                                             std::vector<double>&)
{
    KTV_PENDING();
}

void ConusAbutmentComp::getDimple(Point3&, double&, Vector3&)
{
    KTV_PENDING();
}

double ConusAbutmentComp::getMinConusTopHeight()
{
    return KTV_PENDING();
}

Point3 ConusAbutmentComp::conePoint(double, double)
{
    return KTV_PENDING();
}

bool ConusAbutmentComp::isClearOfCounterbore(const Transformer&, const Point3&)
{
    return KTV_PENDING();
}

bool ConusAbutmentComp::isClearOfIndexing(const Transformer&, const Point3&, double, double)
{
    return KTV_PENDING();
}
} // namespace KTV

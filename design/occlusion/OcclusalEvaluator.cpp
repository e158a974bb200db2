#include "design/occlusion/OcclusalEvaluator.h"

#include "services/Pending.h"

namespace KTV
{

OcclusalEvaluator* OcclusalEvaluator::instance(QuorvaneCaseComp*, bool)
{
    return KTV_PENDING();
}

void OcclusalEvaluator::destroyInstance()
{
    KTV_PENDING();
}

OcclusalEvaluator::OcclusalEvaluator(QuorvaneCaseComp* caseRoot) : m_caseRoot(caseRoot)
{
    KTV_PENDING();
}

OcclusalEvaluator::~OcclusalEvaluator() = default;

void OcclusalEvaluator::reload(QuorvaneCaseComp*)
{
    KTV_PENDING();
}

void OcclusalEvaluator::loadConfiguration()
{
    KTV_PENDING();
}

void OcclusalEvaluator::initialize()
{
    KTV_PENDING();
}

bool OcclusalEvaluator::computeOctrees()
{
    return KTV_PENDING();
}

bool OcclusalEvaluator::loadOctrees()
{
    return KTV_PENDING();
}

void OcclusalEvaluator::detectProbePoints(FeatureSegmentation*)
{
    KTV_PENDING();
}

bool OcclusalEvaluator::isExcludedTooth(int) const
{
    return KTV_PENDING();
}

void OcclusalEvaluator::mapCastVerticesToProbes()
{
    KTV_PENDING();
}

void OcclusalEvaluator::buildColorMap()
{
    KTV_PENDING();
}

std::string OcclusalEvaluator::probeRegionsText() const
{
    return KTV_PENDING();
}

OccEvalResult OcclusalEvaluator::evaluate(OccEvalResult&, const XForm&, bool)
{
    return KTV_PENDING();
}

double OcclusalEvaluator::computeDist(Point3&, const Vector3&, const XForm&)
{
    return KTV_PENDING();
}

void OcclusalEvaluator::computeContacts(const XForm&)
{
    KTV_PENDING();
}

std::vector<OccEvalContactArea> OcclusalEvaluator::findContactAreas(int, int) const
{
    return KTV_PENDING();
}

std::string OcclusalEvaluator::contactRegionsText() const
{
    return KTV_PENDING();
}

void OcclusalEvaluator::loadStoredEvaluations()
{
    KTV_PENDING();
}

void OcclusalEvaluator::insertEvaluationRecord()
{
    KTV_PENDING();
}

void OcclusalEvaluator::saveAdjustment()
{
    KTV_PENDING();
}

void OcclusalEvaluator::insertTransformers(const XForm&, const std::string&)
{
    KTV_PENDING();
}

void OcclusalEvaluator::updateOpposingOctree(const XForm&, bool)
{
    KTV_PENDING();
}

void OcclusalEvaluator::updateDfd2(const XForm&)
{
    KTV_PENDING();
}

void OcclusalEvaluator::reportAdjustment()
{
    KTV_PENDING();
}

void OcclusalEvaluator::recordAdjustmentTiming()
{
    KTV_PENDING();
}

} // namespace KTV

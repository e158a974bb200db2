#include "design/optim/ArchOptimizer.h"

#include "design/optim/ArchOptParameters.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Plane4.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

ArchOptimizer::ArchOptimizer(const std::string& name, ArchOptParameters* parameters, OptimizerReport* report,
                             QuorvaneCaseComp* caseComp, brandel::CombinedArchComponent* archComp,
                             const std::vector<brandel::Component*>& casts,
                             const std::vector<brandel::Component*>& restorationCasts,
                             const ImplantLoader& implantLoader, const NeighborMap& neighbors,
                             double samplingRate, bool fullDistanceMode, bool requestViewUpdates,
                             bool edentulous, bool singleImplantSearch)
    : LMOptimizer(name, 0, parameters), _fullDistanceMode(fullDistanceMode), _edentulous(edentulous),
      _samplingRate(samplingRate), _caseComp(caseComp), _archComp(archComp), _casts(casts),
      _restorationCasts(restorationCasts), _implantLoader(implantLoader), _neighbors(neighbors),
      _requestViewUpdates(requestViewUpdates), _singleImplantSearch(singleImplantSearch)
{
    KTV_PENDING();
    m_report = report;
    m_tolerance = 1e-4;
    m_adjustAfterRun = false;
    m_logger = std::make_shared<Logger>("morvane.lib.crownoptimizer.ArchOptimizer");
}

ArchOptimizer::~ArchOptimizer()
{
    KTV_PENDING();
}

void ArchOptimizer::printResult()
{
    KTV_PENDING();
}

void ArchOptimizer::printParameters()
{
    KTV_PENDING();
}

double ArchOptimizer::evaluate(int)
{
    return KTV_PENDING();
}

void ArchOptimizer::logCost()
{
    KTV_PENDING();
}

void ArchOptimizer::applyParameters()
{
    KTV_PENDING();
}

void ArchOptimizer::plotCost(const std::string&)
{
    KTV_PENDING();
}

void ArchOptimizer::onCompletion()
{
    KTV_PENDING();
}

void ArchOptimizer::requestViewUpdate()
{
    KTV_PENDING();
}

void ArchOptimizer::prepare(bool, bool)
{
    KTV_PENDING();
}

void ArchOptimizer::selectTeeth()
{
    KTV_PENDING();
}

void ArchOptimizer::sampleSurfaces(bool)
{
    KTV_PENDING();
}

double ArchOptimizer::sampleWeight(int)
{
    return KTV_PENDING();
}

void ArchOptimizer::findOcclusalContactPoints()
{
    KTV_PENDING();
}

void ArchOptimizer::countPenaltyFunctions()
{
    KTV_PENDING();
}

void ArchOptimizer::excludeTooth(int)
{
    KTV_PENDING();
}

bool ArchOptimizer::hasDiagnostics()
{
    return KTV_PENDING();
}

bool ArchOptimizer::implantAt(int)
{
    return KTV_PENDING();
}

bool ArchOptimizer::implantInArch(bool)
{
    return KTV_PENDING();
}

bool ArchOptimizer::isBiteScanAgainstImplants(int)
{
    return KTV_PENDING();
}

void ArchOptimizer::alignByImplants()
{
    KTV_PENDING();
}

void ArchOptimizer::alignToOcclusalPlane()
{
    KTV_PENDING();
}

XForm& ArchOptimizer::computeArchToCastTransformByImplants(XForm&, bool)
{
    return KTV_PENDING().ref<XForm>();
}

double ArchOptimizer::fitImplantPoints(XForm&, const std::vector<ImplantInfo>&)
{
    return KTV_PENDING();
}

double ArchOptimizer::castDistance(const XForm&)
{
    return KTV_PENDING();
}

std::vector<ImplantInfo> ArchOptimizer::addRotatedNeighbor(const std::vector<ImplantInfo>&, double,
                                                           const Vector3&)
{
    return KTV_PENDING();
}

XForm& ArchOptimizer::occlusalPlaneTransform(XForm&)
{
    return KTV_PENDING().ref<XForm>();
}

XForm& ArchOptimizer::castProfileTransform(XForm&)
{
    return KTV_PENDING().ref<XForm>();
}

bool ArchOptimizer::estimateOcclusalPlane(Plane4&)
{
    return KTV_PENDING();
}

} // namespace KTV

#include "design/optim/BaseSurfaceOptimizer.h"

#include "design/optim/BaseSurfaceOptParamAdapter.h"
#include "design/optim/BaseSurfaceOptParameters.h"
#include "services/Pending.h"

namespace KTV
{

BaseSurfaceOptParameters::BaseSurfaceOptParameters(SnapshotMap* snapshots, int tooth, int mode,
                                                   SetupOptions options, double minimumWidth)
    : ToothPartOptParameters(snapshots, tooth, mode, options), m_minimumWidth(minimumWidth)
{
    KTV_PENDING();
}

BaseSurfaceOptParameters::~BaseSurfaceOptParameters() = default;

std::string BaseSurfaceOptParameters::getKindName()
{
    return KTV_PENDING();
}

void BaseSurfaceOptParameters::prepareTeeth()
{
    KTV_PENDING();
}

void BaseSurfaceOptParameters::buildTable()
{
    KTV_PENDING();
}

void BaseSurfaceOptParameters::addKindParameter(const std::string&, OptParamBounds&, int, double,
                                                const std::string&)
{
    KTV_PENDING();
}

void BaseSurfaceOptParameters::addDefaultParameter(const std::string&, int, OptParamBounds&, OptParamAdapter*,
                                                   double)
{
    KTV_PENDING();
}

BaseSurfaceOptParamAdapter::BaseSurfaceOptParamAdapter(BaseSurfaceOptParameters* owner,
                                                       const std::string& name, int tooth)
    : m_owner(owner), m_name(name), m_tooth(tooth)
{
}

BaseSurfaceOptParamAdapter::~BaseSurfaceOptParamAdapter() = default;

void BaseSurfaceOptParamAdapter::setRawValue(double)
{
    KTV_PENDING();
}

double BaseSurfaceOptParamAdapter::getRawValue()
{
    return KTV_PENDING();
}

BaseSurfaceOptimizer::BaseSurfaceOptimizer(bool notifyObserver, BaseSurfaceOptParameters* parameters,
                                           QuorvaneCaseComp* caseComp, const int* setupMode,
                                           const SetupOptions* setupOptions, const OptWeightConfig& weights)
    : ToothPartOptimizer("BaseSurfaceOptimizer", notifyObserver, parameters, caseComp, setupMode,
                         setupOptions, weights, false)
{
    KTV_PENDING();
}

BaseSurfaceOptimizer::~BaseSurfaceOptimizer() = default;

ToothPartComp* BaseSurfaceOptimizer::GetComponent(int)
{
    return KTV_PENDING();
}

void BaseSurfaceOptimizer::apply(int, ToothPartSnapshot&)
{
    KTV_PENDING();
}

} // namespace KTV

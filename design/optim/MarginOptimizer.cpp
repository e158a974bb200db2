#include "design/optim/MarginOptimizer.h"

#include "design/optim/MarginOptParamAdapter.h"
#include "design/optim/MarginOptParameters.h"
#include "services/Pending.h"

namespace KTV
{

MarginOptParameters::MarginOptParameters(SnapshotMap* snapshots, int tooth, int mode, SetupOptions options)
    : ToothPartOptParameters(snapshots, tooth, mode, options)
{
    KTV_PENDING();
}

MarginOptParameters::~MarginOptParameters() = default;

std::string MarginOptParameters::getKindName()
{
    return KTV_PENDING();
}

void MarginOptParameters::prepareTeeth()
{
    KTV_PENDING();
}

void MarginOptParameters::buildTable()
{
    KTV_PENDING();
}

void MarginOptParameters::addParameter(const std::string&, int, OptParamBounds&, OptParamAdapter*, double,
                                       const std::string&)
{
    KTV_PENDING();
}

void MarginOptParameters::addKindParameter(const std::string&, OptParamBounds&, int, double,
                                           const std::string&)
{
    KTV_PENDING();
}

MarginOptParamAdapter::MarginOptParamAdapter(MarginOptParameters* owner, const std::string& name, int tooth)
    : m_owner(owner), m_name(name), m_tooth(tooth)
{
}

MarginOptParamAdapter::~MarginOptParamAdapter() = default;

void MarginOptParamAdapter::setRawValue(double)
{
    KTV_PENDING();
}

double MarginOptParamAdapter::getRawValue()
{
    return KTV_PENDING();
}

MarginOptimizer::MarginOptimizer(bool notifyObserver, MarginOptParameters* parameters,
                                 QuorvaneCaseComp* caseComp, const int* setupMode,
                                 const SetupOptions* setupOptions, const OptWeightConfig& weights,
                                 bool allowMultiThreadedSolver)
    : ToothPartOptimizer("MarginOptimizer", notifyObserver, parameters, caseComp, setupMode, setupOptions,
                         weights, allowMultiThreadedSolver)
{
    KTV_PENDING();
}

MarginOptimizer::~MarginOptimizer() = default;

ToothPartComp* MarginOptimizer::GetComponent(int)
{
    return KTV_PENDING();
}

void MarginOptimizer::apply(int, ToothPartSnapshot&)
{
    KTV_PENDING();
}

} // namespace KTV

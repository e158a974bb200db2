#include "design/optim/AbutmentOptimizer.h"

#include "design/optim/AbutmentOptParamAdapter.h"
#include "design/optim/AbutmentOptParameters.h"
#include "services/Pending.h"

namespace KTV
{

AbutmentOptParameters::AbutmentOptParameters(SnapshotMap* snapshots, int tooth, int mode,
                                             SetupOptions options, QuorvaneCaseComp* caseComp)
    : ToothPartOptParameters(snapshots, tooth, mode, options), m_caseComp(caseComp)
{
    KTV_PENDING();
}

AbutmentOptParameters::~AbutmentOptParameters() = default;

std::string AbutmentOptParameters::getKindName()
{
    return KTV_PENDING();
}

void AbutmentOptParameters::prepareTeeth()
{
    KTV_PENDING();
}

void AbutmentOptParameters::buildTable()
{
    KTV_PENDING();
}

void AbutmentOptParameters::addParameter(const std::string&, int, OptParamBounds&, OptParamAdapter*, double,
                                         const std::string&)
{
    KTV_PENDING();
}

void AbutmentOptParameters::addKindParameter(const std::string&, OptParamBounds&, int, double,
                                             const std::string&)
{
    KTV_PENDING();
}

Vector3 AbutmentOptParameters::computePoiDirection(int)
{
    return KTV_PENDING();
}

AbutmentOptParamAdapter::AbutmentOptParamAdapter(AbutmentOptParameters* owner, const std::string& name,
                                                 int tooth)
    : m_owner(owner), m_name(name), m_tooth(tooth)
{
}

AbutmentOptParamAdapter::~AbutmentOptParamAdapter() = default;

void AbutmentOptParamAdapter::setRawValue(double)
{
    KTV_PENDING();
}

double AbutmentOptParamAdapter::getRawValue()
{
    return KTV_PENDING();
}

AbutmentOptimizer::AbutmentOptimizer(bool notifyObserver, AbutmentOptParameters* parameters,
                                     QuorvaneCaseComp* caseComp, const int* setupMode,
                                     const SetupOptions* setupOptions, const OptWeightConfig& weights)
    : ToothPartOptimizer("AbutmentOptimizer", notifyObserver, parameters, caseComp, setupMode, setupOptions,
                         weights, false)
{
    KTV_PENDING();
}

AbutmentOptimizer::~AbutmentOptimizer() = default;

ToothPartComp* AbutmentOptimizer::GetComponent(int)
{
    return KTV_PENDING();
}

void AbutmentOptimizer::apply(int, ToothPartSnapshot&)
{
    KTV_PENDING();
}

} // namespace KTV

#include "design/optim/CrownOptimizer.h"

#include "design/optim/CrownOptParamAdapter.h"
#include "design/optim/CrownOptParameters.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

CrownOptParameters::CrownOptParameters(SnapshotMap* snapshots, int tooth, int mode, SetupOptions options)
    : ToothPartOptParameters(snapshots, tooth, mode, options)
{
    KTV_PENDING();
    m_logger = std::make_shared<Logger>("morvane.lib.crownoptimizer.crownoptparameters");
}

CrownOptParameters::~CrownOptParameters() = default;

std::string CrownOptParameters::getKindName()
{
    return KTV_PENDING();
}

void CrownOptParameters::prepareTeeth()
{
    KTV_PENDING();
}

void CrownOptParameters::buildTable()
{
    KTV_PENDING();
}

void CrownOptParameters::addParameter(const std::string&, int, OptParamBounds&, OptParamAdapter*, double,
                                      const std::string&)
{
    KTV_PENDING();
}

void CrownOptParameters::buildParametricTable()
{
    KTV_PENDING();
}

void CrownOptParameters::buildAnatomicalTable()
{
    KTV_PENDING();
}

void CrownOptParameters::addCrownParameter(const std::string&, OptParamBounds&, int, double,
                                           const std::string&)
{
    KTV_PENDING();
}

CrownOptParamAdapter::CrownOptParamAdapter(CrownOptParameters* owner, const std::string& name, int tooth)
    : m_owner(owner), m_name(name), m_tooth(tooth)
{
}

CrownOptParamAdapter::~CrownOptParamAdapter() = default;

void CrownOptParamAdapter::setRawValue(double)
{
    KTV_PENDING();
}

double CrownOptParamAdapter::getRawValue()
{
    return KTV_PENDING();
}

CrownOptimizer::CrownOptimizer(bool notifyObserver, CrownOptParameters* parameters,
                               QuorvaneCaseComp* caseComp, const int* setupMode,
                               const SetupOptions* setupOptions, const OptWeightConfig& weights)
    : ToothPartOptimizer("CrownOptimizer", notifyObserver, parameters, caseComp, setupMode, setupOptions,
                         weights, true)
{
    KTV_PENDING();
}

CrownOptimizer::~CrownOptimizer() = default;

ToothPartComp* CrownOptimizer::GetComponent(int)
{
    return KTV_PENDING();
}

void CrownOptimizer::apply(int, ToothPartSnapshot&)
{
    KTV_PENDING();
}

} // namespace KTV

#include "design/optim/ToothPartOptimizer.h"

#include "design/constraints/CSolver.h"
#include "design/optim/ToothPartOptParameters.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

ToothPartOptimizer::ToothPartOptimizer(const std::string& name, bool notifyObserver,
                                       ToothPartOptParameters* parameters, QuorvaneCaseComp* caseComp,
                                       const int* setupMode, const SetupOptions* setupOptions,
                                       const OptWeightConfig&, bool allowMultiThreadedSolver)
    : LMOptimizer(name, 0, parameters), m_notifyObserver(notifyObserver), m_caseComp(caseComp),
      m_setupOptions(*setupOptions), m_setupMode(*setupMode),
      m_allowMultiThreadedSolver(allowMultiThreadedSolver)
{
    KTV_PENDING();
    m_logger = std::make_shared<Logger>("morvane.lib.crownoptimizer.toothpartoptimizer");
}

ToothPartOptimizer::~ToothPartOptimizer()
{
    KTV_PENDING();
}

bool ToothPartOptimizer::validate()
{
    return KTV_PENDING();
}

void ToothPartOptimizer::printResult()
{
    KTV_PENDING();
}

void ToothPartOptimizer::printParameters()
{
    KTV_PENDING();
}

double ToothPartOptimizer::evaluate(int)
{
    return KTV_PENDING();
}

void ToothPartOptimizer::logCost()
{
    KTV_PENDING();
}

void ToothPartOptimizer::logPenalties()
{
    KTV_PENDING();
}

void ToothPartOptimizer::applyParameters()
{
    KTV_PENDING();
}

void ToothPartOptimizer::notifyObserver()
{
    KTV_PENDING();
}

void ToothPartOptimizer::plotCost(const std::string&)
{
    KTV_PENDING();
}

void ToothPartOptimizer::onCompletion()
{
    KTV_PENDING();
}

void ToothPartOptimizer::setupSolver()
{
    KTV_PENDING();
}

int ToothPartOptimizer::checkPenaltySize(int)
{
    return KTV_PENDING();
}

void ToothPartOptimizer::writeCostSweep(const std::vector<std::string>&, int, std::vector<int>, double,
                                        const std::string&)
{
    KTV_PENDING();
}

} // namespace KTV

#include "design/optim/MultiLMOptimizer.h"

#include "design/optim/MultiOptParameters.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

MultiLMOptimizer::MultiLMOptimizer(const std::string& name) : LMOptimizer(name, 0, new MultiOptParameters())
{
    m_logger = std::make_shared<Logger>("morvane.optimization.multilmoptimizer");
}

MultiLMOptimizer::~MultiLMOptimizer()
{
    KTV_PENDING();
}

void MultiLMOptimizer::printResult()
{
    KTV_PENDING();
}

void MultiLMOptimizer::printParameters()
{
    KTV_PENDING();
}

double MultiLMOptimizer::evaluate(int)
{
    return KTV_PENDING();
}

double MultiLMOptimizer::boundCost(int)
{
    return KTV_PENDING();
}

void MultiLMOptimizer::logCost()
{
    KTV_PENDING();
}

void MultiLMOptimizer::logPenalties()
{
    KTV_PENDING();
}

void MultiLMOptimizer::applyParameters()
{
    KTV_PENDING();
}

void MultiLMOptimizer::notifyObserver()
{
    KTV_PENDING();
}

void MultiLMOptimizer::plotCost(const std::string&)
{
    KTV_PENDING();
}

void MultiLMOptimizer::onCompletion()
{
    KTV_PENDING();
}

void MultiLMOptimizer::add(LMOptimizer*)
{
    KTV_PENDING();
}

} // namespace KTV

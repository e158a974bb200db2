#include "design/optim/LMOptimizer.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

LMOptimizer* LMOptimizer::s_currentOptimizer = nullptr;
std::string LMOptimizer::s_currentMappingMethod;

LMOptimizer::LMOptimizer(const std::string& name, int functions, OptParameters* parameters) : Optimizer(name)
{
    m_functions = functions;
    m_parameters = parameters;
    m_logger = std::make_shared<Logger>("morvane.optimization.lmoptimizer");
}

LMOptimizer::~LMOptimizer() = default;

int LMOptimizer::run(int)
{
    return KTV_PENDING();
}

bool LMOptimizer::validate()
{
    return KTV_PENDING();
}

void LMOptimizer::printResult()
{
    KTV_PENDING();
}

double LMOptimizer::boundCost(int)
{
    return KTV_PENDING();
}

void LMOptimizer::logCost()
{
    KTV_PENDING();
}

void LMOptimizer::logPenalties()
{
    KTV_PENDING();
}

void LMOptimizer::applyParameters()
{
    KTV_PENDING();
}

void LMOptimizer::notifyObserver()
{
    KTV_PENDING();
}

void LMOptimizer::plotCost(const std::string&)
{
    KTV_PENDING();
}

void LMOptimizer::onCompletion()
{
    KTV_PENDING();
}

} // namespace KTV

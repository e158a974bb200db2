#include "design/optim/MultiLMOptimizer.h"

#include "design/optim/MultiOptParameters.h"
#include "services/Logger.h"

#include <sstream>

namespace KTV
{

MultiLMOptimizer::MultiLMOptimizer(const std::string& name) : LMOptimizer(name, 0, new MultiOptParameters())
{
    m_logger = std::make_shared<Logger>("morvane.optimization.multilmoptimizer");
}

MultiLMOptimizer::~MultiLMOptimizer()
{
    for (LMOptimizer* member : m_members)
        delete member;
    delete m_parameters;
}

void MultiLMOptimizer::printResult()
{
    LMOptimizer::printResult();
    for (LMOptimizer* member : m_members)
    {
        member->setCost(m_cost);
        member->printResult();
    }
}

void MultiLMOptimizer::printParameters()
{
    for (LMOptimizer* member : m_members)
        member->printParameters();
}

double MultiLMOptimizer::evaluate(int i)
{
    const std::pair<int, int>& entry = m_residualMap.at(static_cast<size_t>(i));
    return m_members[static_cast<size_t>(entry.first)]->evaluate(entry.second);
}

double MultiLMOptimizer::boundCost(int j)
{
    const std::pair<int, int>& entry = m_boundMap.at(static_cast<size_t>(j));
    return m_members[static_cast<size_t>(entry.first)]->getParameters()->getBounds(entry.second).boundCost;
}

void MultiLMOptimizer::logCost()
{
    std::ostringstream text;
    text << "Current cost: " << m_cost;
    m_logger->debug(text.str());
}

void MultiLMOptimizer::logPenalties()
{
    for (LMOptimizer* member : m_members)
        member->logPenalties();
}

void MultiLMOptimizer::applyParameters()
{
    for (LMOptimizer* member : m_members)
        member->applyParameters();
}

void MultiLMOptimizer::notifyObserver() {}

void MultiLMOptimizer::plotCost(const std::string& tag)
{
    for (LMOptimizer* member : m_members)
        member->plotCost(tag);
}

void MultiLMOptimizer::onCompletion() {}

void MultiLMOptimizer::add(LMOptimizer* member)
{
    const int k = static_cast<int>(m_members.size());
    m_members.push_back(member);
    static_cast<MultiOptParameters*>(m_parameters)->add(member->getParameters());
    m_functions += member->getFunctions();
    for (int j = 0; j < member->getFunctions(); ++j)
        m_residualMap.emplace_back(k, j);
    for (int j = 0; j < member->getParameters()->getCount(); ++j)
        m_boundMap.emplace_back(k, j);
    applyParameters();
}

} // namespace KTV

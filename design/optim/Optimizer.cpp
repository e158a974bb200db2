/*
 * Holds the state the optimisers share and logs the cost, evaluation count and parameters kept in
 * it; the run itself is left to derived classes.
 */
#include "design/optim/Optimizer.h"

#include "design/optim/OptParameters.h"
#include "services/Logger.h"
#include "services/Timer.h"

#include <sstream>

namespace KTV
{

Optimizer::Optimizer(const std::string& name)
    : m_name(name), m_logger(std::make_shared<Logger>("morvane.optimization.optimizer")),
      m_clock(steadyMilliseconds)
{
}

Optimizer::~Optimizer() = default;

void Optimizer::printResult()
{
    std::ostringstream text;
    text << "Number of function evaluations: " << m_evaluations << " Final cost: " << m_cost;
    m_logger->info(text.str());
}

void Optimizer::printParameters()
{
    std::ostringstream text;
    text << "Parameters: \n";
    // Without a table just the heading is logged.
    if (m_parameters)
        m_parameters->print(text);
    m_logger->info(text.str());
}

} // namespace KTV

#include "design/optim/ToothPartOptimizer.h"

#include "components/teeth/ToothPartComp.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/crowninit/InitializationMode.h"
#include "design/optim/OptimizerObserver.h"
#include "design/optim/ToothPartOptParameters.h"
#include "services/Config.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <sstream>
#include <stdexcept>

namespace KTV
{

ToothPartOptimizer::ToothPartOptimizer(const std::string& name, bool notifyObserver,
                                       ToothPartOptParameters* parameters, QuorvaneCaseComp* caseComp,
                                       const int* setupMode, const SetupOptions* setupOptions,
                                       const OptWeightConfig& weights, bool allowMultiThreadedSolver)
    : LMOptimizer(name, 0, parameters), m_notifyObserver(notifyObserver), m_caseComp(caseComp),
      m_setupOptions(*setupOptions), m_setupMode(*setupMode), m_weight(weights.getWeight(name)),
      m_allowMultiThreadedSolver(allowMultiThreadedSolver)
{
    m_logger = std::make_shared<Logger>("morvane.lib.crownoptimizer.toothpartoptimizer");
}

ToothPartOptimizer::~ToothPartOptimizer()
{
    delete m_solver;
}

bool ToothPartOptimizer::validate()
{
    std::vector<double> x(static_cast<size_t>(m_parameters->getCount()));
    m_parameters->getVector(x.data());
    m_parameters->setFromVector(x.data());
    applyParameters();
    logPenalties();
    double cost = 0.0;
    for (int i = 0; i < m_functions; ++i)
    {
        const double residual = evaluate(i);
        cost += residual * residual;
    }
    {
        std::ostringstream text;
        text << "Final cost: " << cost;
        m_logger->info(text.str());
    }
    bool valid = true;
    for (ToothPartComp* part : m_parts)
    {
        const bool partValid = part->shiftValid();
        m_logger->info("Tooth Part " + std::to_string(part->getNumber()) + ": " +
                       (partValid ? "Valid" : "Invalid") + ".");
        valid = valid && partValid;
    }
    return valid;
}

void ToothPartOptimizer::printResult()
{
    m_logger->debug("Ending optimization...");
    std::ostringstream mode;
    mode << static_cast<InitializationMode>(m_setupMode);
    m_logger->info(mode.str());
    LMOptimizer::printResult();
}

void ToothPartOptimizer::printParameters()
{
    std::ostringstream text;
    text << "Parameters: \n";
    table().printTable(text);
    m_logger->info(text.str());
}

double ToothPartOptimizer::evaluate(int i)
{
    if (i == 0)
    {
        const int previous = m_solver->size();
        m_solver->solve(false);
        checkPenaltySize(previous);
    }
    return m_solver->get(i);
}

void ToothPartOptimizer::logCost()
{
    std::ostringstream text;
    text << "Current cost: " << m_cost;
    m_logger->debug(text.str());
}

void ToothPartOptimizer::logPenalties()
{
    std::ostringstream text;
    bool first = true;
    for (const auto& rule : m_solver->getConstraints())
    {
        text << (first ? "" : "\n") << rule->name << " - TOTAL PENALTY =" << rule->totalPenalty();
        first = false;
    }
    m_logger->info(text.str());
}

void ToothPartOptimizer::applyParameters()
{
    ToothPartOptParameters& parameters = table();
    for (int tooth : parameters.getTeeth())
        apply(tooth, (*parameters.getSnapshots())[tooth]);
}

void ToothPartOptimizer::notifyObserver()
{
    if (m_notifyObserver && m_observer)
        m_observer->iterationReported();
}

void ToothPartOptimizer::plotCost(const std::string&)
{
    KTV_PENDING();
}

void ToothPartOptimizer::onCompletion() {}

void ToothPartOptimizer::setupSolver()
{
    const bool threaded =
        m_allowMultiThreadedSolver && Config::getBool("Constants", "UseMultiThreadingForSolver");
    delete m_solver;
    m_solver = nullptr;
    m_solver = threaded ? new CSolverMultiThreaded(false) : new CSolver(false);
    m_parts.clear();
    applyParameters();
    for (int tooth : table().getTeeth())
    {
        ToothPartComp* part = GetComponent(tooth);
        m_parts.push_back(part);
        const size_t before = m_solver->getConstraints().size();
        part->configureOptimization(m_solver, m_setupMode, m_setupOptions);
        // Each tooth's new constraints take the optimiser's weight once.
        const auto& rules = m_solver->getConstraints();
        for (size_t k = before; k < rules.size(); ++k)
            rules[k]->weight *= m_weight;
    }
    applyParameters();
    m_solver->solve(false);
    m_functions = m_solver->size();
}

int ToothPartOptimizer::checkPenaltySize(int previous)
{
    const int current = m_solver->size();
    if (previous == current || previous <= 0)
        return current;
    m_logger->error("Size of penalty vector does not match across iterations!");
    m_logger->error("  PREV: " + std::to_string(previous) + ", CUR: " + std::to_string(current));
    m_solver->summary();
    throw std::runtime_error("Size of penalty vector does not match across iterations!");
}

ToothPartOptParameters& ToothPartOptimizer::table() const
{
    return *static_cast<ToothPartOptParameters*>(m_parameters);
}

void ToothPartOptimizer::writeCostSweep(const std::vector<std::string>&, int, std::vector<int>, double,
                                        const std::string&)
{
    KTV_PENDING();
}

} // namespace KTV

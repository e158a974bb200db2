/*
 * Turns the rules of a set of tooth parts into residuals for LMOptimizer. Parameter values travel
 * from the table's vector into the snapshots, applyParameters hands these to the derived class's
 * apply, and the solver then works out the penalties that evaluate returns one by one. setupSolver
 * must run before validate, evaluate or a cost plot, because they use m_solver, m_functions and
 * m_parts as it left them. On request, plotCost samples the cost along chosen parameters and
 * writes the curves to the log folder.
 */
#include "design/optim/ToothPartOptimizer.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothPartComp.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/crowninit/InitializationMode.h"
#include "design/optim/OptimizerObserver.h"
#include "design/optim/ToothPartOptParameters.h"
#include "editor/bus/DesignFlags.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace KTV
{
namespace
{

// "penalty_<case>_<tooth, two digits>_<parameter>_<last>", without the extension.
std::string sweepFileName(int caseId, int tooth, const std::string& parameter, const std::string& last)
{
    // Case 12, tooth 7, parameter "A" and last "b" give "penalty_12_07_A_b".
    char number[16];
    std::snprintf(number, sizeof number, "%02d", tooth);
    return "penalty_" + std::to_string(caseId) + "_" + number + "_" + parameter + "_" + last;
}

// "a b" and a line break: the file's first number at the stream's default precision, every later
// one at 12 significant digits.
void writePair(std::ostream& out, double a, double b)
{
    out << a;
    out.precision(12);
    out << " " << b << "\n";
}

} // namespace

// Both setupMode and setupOptions are dereferenced here and must not be null. The weight is looked
// up under the optimiser's name, so a different name can select a different weight.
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
    // Just the solver is owned here; the parts in m_parts come from GetComponent and are not
    // deleted.
    delete m_solver;
}

bool ToothPartOptimizer::validate()
{
    std::vector<double> x(static_cast<size_t>(m_parameters->getCount()));
    m_parameters->getVector(x.data());
    // Reading the vector and writing it straight back sends each design value through its bounds
    // mapping, so the parts are judged on values the optimiser could have produced itself.
    m_parameters->setFromVector(x.data());
    applyParameters();
    logPenalties();
    double cost = 0.0;
    for (int i = 0; i < m_functions; ++i)
    {
        const double residual = evaluate(i);
        // Residuals 3 and 4 give a cost of 25. Bound costs are not part of this sum, unlike the
        // one in writeCostSweep.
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
        // Asked before the results are combined, so that each part is checked and logged even
        // after an earlier one turned out invalid.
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
    // Uses the table's own listing, with names and real values, where the base version would print
    // bare internal numbers.
    table().printTable(text);
    m_logger->info(text.str());
}

// Residual 0 triggers the solve and the other indices read its stored result. A caller must
// therefore ask for index 0 first after each parameter change; starting at another index returns
// penalties of the previous parameters.
double ToothPartOptimizer::evaluate(int i)
{
    if (i == 0)
    {
        // The size has to be taken before solving, as the solve may change it and the check
        // compares the two.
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

// Passes each tooth's snapshot on to the parts. Writing a vector into the table is not enough on
// its own, which is why setFromVector is followed by this call throughout this class. The map's
// operator[] adds an empty snapshot for a tooth it does not hold.
void ToothPartOptimizer::applyParameters()
{
    ToothPartOptParameters& parameters = table();
    for (int tooth : parameters.getTeeth())
        apply(tooth, (*parameters.getSnapshots())[tooth]);
}

void ToothPartOptimizer::notifyObserver()
{
    // Needs both the switch given at construction and an attached observer, which is optional.
    if (m_notifyObserver && m_observer)
        m_observer->iterationReported();
}

// Controlled by a text file in the log folder; without it the method returns silently. The file
// holds the switch, the half width of the sweep and then parameter names, separated by white
// space. For example "on 0.5 A //B C" sweeps A and C by 0.5 to each side.
void ToothPartOptimizer::plotCost(const std::string& tag)
{
    const std::string path = DataPaths::logs() + "/" + table().getKindName() + "_genplot.txt";
    std::ifstream control(path);
    if (!control)
        return;
    m_logger->warn("Reading " + path + "...");
    std::string enable;
    double halfWidth = 0.0;
    control >> enable >> halfWidth;
    {
        std::ostringstream text;
        text << "scale: " << halfWidth;
        m_logger->info("enable: " + enable);
        m_logger->info(text.str());
    }
    if (enable != "on")
        return;
    m_logger->info("Collecting data to plot cost function w.r.t. the given optimization parameters...");
    std::vector<std::string> names;
    std::string token;
    while (control >> token)
    {
        m_logger->info("For parameter: " + token);
        // A token containing "//" is left out by itself; the words after it on the same line still
        // count as names.
        if (token.find("//") == std::string::npos)
            names.push_back(token);
    }
    if (names.empty())
    {
        m_logger->warn("No optimization parameter has been specified to print the cost along.");
        return;
    }
    writeCostSweep(names, m_caseComp ? m_caseComp->getCaseId().id : 0, table().getTeeth(), halfWidth, tag);
}

void ToothPartOptimizer::onCompletion() {}

// Builds the solver and its constraints anew, so it can be called again for another run. Pointers
// to the former solver or its constraints are invalid afterwards.
void ToothPartOptimizer::setupSolver()
{
    const bool threaded =
        m_allowMultiThreadedSolver && Config::getBool("Constants", "UseMultiThreadingForSolver");
    delete m_solver;
    // Cleared before the new solver is made: if its construction throws, the destructor would
    // otherwise delete the old one a second time.
    m_solver = nullptr;
    m_solver = threaded ? new CSolverMultiThreaded(false) : new CSolver(false);
    m_parts.clear();
    // The parts receive the current parameters before they configure their constraints, and again
    // below before the first solve.
    applyParameters();
    for (int tooth : table().getTeeth())
    {
        ToothPartComp* part = GetComponent(tooth);
        m_parts.push_back(part);
        // The part's rules read the switches while they run (the abutment's reduction rule).
        if (auto* abutment = dynamic_cast<AbutmentComp*>(part))
            abutment->setOptimizationOptions(optionBlock(m_setupOptions));
        // Marks where this tooth's constraints begin in the solver's common list.
        const size_t before = m_solver->getConstraints().size();
        part->configureOptimization(m_solver, m_setupMode, m_setupOptions);
        // Each tooth's new constraints take the optimiser's weight once.
        const auto& rules = m_solver->getConstraints();
        // With weight 2, a first tooth adding 5 rules and a second adding 3, the second pass
        // scales indices 5 to 7. Starting from 0 would scale the first tooth's rules by 4.
        for (size_t k = before; k < rules.size(); ++k)
            rules[k]->weight *= m_weight;
    }
    applyParameters();
    // The first solve fixes the number of residuals, and m_functions then tells callers how many
    // indices evaluate may be asked for.
    m_solver->solve(false);
    m_functions = m_solver->size();
}

// Keeps the residual count constant during a run, since callers loop up to the m_functions stored
// at setup. A previous size of 0 means nothing was solved before and is accepted. On a mismatch
// the solver's summary is requested before the exception ends the evaluation.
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
    // The cast is unchecked and relies on the constructor, which accepts no other kind of table.
    return *static_cast<ToothPartOptParameters*>(m_parameters);
}

// For each tooth, sweeps the named parameters that belong to it or to no single tooth, so a
// parameter with tooth 0 is swept once per listed tooth. Each sweep varies one parameter, holds
// the others at x0 and puts the design back afterwards. It writes the total cost, the summed rule
// penalties and one curve per rule.
void ToothPartOptimizer::writeCostSweep(const std::vector<std::string>& names, int caseId,
                                        std::vector<int> teeth, double halfWidth, const std::string& tag)
{
    ToothPartOptParameters& parameters = table();
    const int n = parameters.getCount();
    std::vector<double> x0(static_cast<size_t>(n));
    parameters.getVector(x0.data());
    std::vector<double> working = x0;
    const std::string logs = DataPaths::logs();

    // Cost at the parameters now written: squared residuals and squared bound costs.
    auto cost = [&](std::ostream* squares)
    {
        double sum = 0.0;
        for (int i = 0; i < m_functions; ++i)
        {
            // Counting from 0 makes the first call solve for the parameters just applied.
            const double residual = evaluate(i);
            const double square = residual * residual;
            sum += square;
            if (squares)
                *squares << square << "\n";
        }
        for (int j = 0; j < n; ++j)
        {
            // Bound costs enter squared like residuals: residuals 3 and 4 with a bound cost of 2
            // give 29.
            const double bound = boundCost(j);
            sum += bound * bound;
            if (squares)
                *squares << bound * bound << "\n";
        }
        return sum;
    };
    auto restore = [&]
    {
        // Puts the starting values back into the design and the parts but does not solve, so the
        // solver keeps the last sample's penalties until residual 0 is asked for again.
        parameters.setFromVector(x0.data());
        applyParameters();
    };

    for (int tooth : teeth)
        for (int p = 0; p < n; ++p)
        {
            const std::string name = parameters.getParameterName(p);
            const int owner = parameters.getParameterTooth(p);
            if (std::find(names.begin(), names.end(), name) == names.end() || (owner != tooth && owner != 0))
                continue;
            const std::string stem = logs + "/" + sweepFileName(caseId, tooth, name, tag);
            std::ofstream main(stem + ".dat");
            const std::string indivName = logs + "/" + sweepFileName(caseId, tooth, name, "indiv");
            std::ofstream indiv(indivName + ".dat");
            m_logger->debug("Writing to " + indivName + ".dat...");
            std::ofstream total(logs + "/total_" + std::to_string(tooth) + ".txt");
            std::ofstream indivText(logs + "/indiv_" + std::to_string(tooth) + ".txt");
            // Checked before any parameter is touched, so a sweep that cannot write its main file
            // is skipped without changing the design.
            if (!main)
                continue;

            restore();
            // The sweep is centred on the real value, not the internal one. getBounds returns a
            // copy, so this conversion leaves the bound cost stored in the table alone.
            const double m = parameters.getBounds(p).toReal(x0[static_cast<size_t>(p)]);
            const double current = cost(&total);
            writePair(main, m, current);
            std::map<std::string, std::vector<double>> penalties;
            double sum = 0.0;
            for (const auto& rule : m_solver->getConstraints())
            {
                const double penalty = rule->totalPenalty();
                // Entry 0 of each rule's list is the penalty at the centre; the swept samples are
                // appended behind it.
                penalties[rule->name] = {penalty};
                sum += penalty;
                for (double value : rule->penalties)
                    indivText << value * value << "\n";
            }
            writePair(indiv, m, sum);

            // The penalty dump of one rule follows the steps; the caller's switches come back after.
            const bool dumpWas = penaltyDumpEnabled;
            const std::string dumpRuleWas = penaltyDumpRuleName;
            const int dumpStepWas = penaltyDumpStep;
            int step = 0;
            // The step is a hundredth of the half width, which gives about 201 samples: around 2
            // with half width 0.5, v goes from 1.5 to 2.5 in steps of 0.005. Rounding in the
            // running sum can decide whether the last one is reached.
            for (double v = m - halfWidth; v <= m + halfWidth; v += halfWidth * 0.01)
            {
                try
                {
                    penaltyDumpEnabled = true;
                    penaltyDumpRuleName = "AbutmentToCrownReductionValidator [10003206-16] ";
                    penaltyDumpStep = step;
                    // Past a bound the two mappings differ: cosine clamps v, so the curve goes
                    // flat there, while box lets it through and the bound cost rises.
                    working[static_cast<size_t>(p)] = parameters.getBounds(p).toInternal(v);
                    parameters.setFromVector(working.data());
                    applyParameters();
                    const double value = cost(nullptr);
                    // Penalties are gathered here first and stored after the whole step has
                    // succeeded, so an exception while reading them cannot leave some rules with a
                    // value for this step and others without.
                    std::vector<std::pair<std::string, double>> stepPenalties;
                    double stepSum = 0.0;
                    for (const auto& rule : m_solver->getConstraints())
                    {
                        stepPenalties.emplace_back(rule->name, rule->totalPenalty());
                        stepSum += stepPenalties.back().second;
                    }
                    writePair(main, v, value);
                    for (const auto& entry : stepPenalties)
                        penalties[entry.first].push_back(entry.second);
                    writePair(indiv, v, stepSum);
                    ++step;
                }
                catch (const std::exception& error)
                {
                    // A failed sample, such as one where the penalty count changed, is dropped and
                    // the sweep goes on. The step number does not advance for it.
                    m_logger->debug(std::string("Skipping a cost sample: ") + error.what());
                }
            }
            penaltyDumpEnabled = dumpWas;
            penaltyDumpRuleName = dumpRuleWas;
            penaltyDumpStep = dumpStepWas;
            // Without this reset the next parameter's sweep would run with this one still at the
            // end of its range.
            working[static_cast<size_t>(p)] = x0[static_cast<size_t>(p)];
            main.close();
            indiv.close();

            for (const auto& rule : m_solver->getConstraints())
            {
                const std::string ruleFile =
                    logs + "/" + sweepFileName(caseId, tooth, name, rule->name + "_" + tag);
                std::ofstream out(ruleFile + ".dat");
                m_logger->debug("Writing to " + rule->name + "...");
                const std::vector<double>& values = penalties[rule->name];
                if (values.empty())
                    continue;
                writePair(out, m, values[0]);
                // Index 0 was the centre, written above, so the swept values start at 1. The loop
                // also ends when the stored values run out.
                size_t k = 1;
                for (double v = m - halfWidth; v <= m + halfWidth && k < values.size(); v += halfWidth * 0.01)
                    writePair(out, v, values[k++]);
            }
            restore();
        }
    // Also covers the case where no parameter matched, so the method ends with the starting values
    // applied whatever was swept.
    restore();
}

} // namespace KTV

/*
 * Holds the rule list and runs it as a pass. A rule is tested for duplicates, bound and appended;
 * solve then wraps solvePass in the running flag, timer and events, while run adds the error
 * handling needed on the solver's own thread. The pass shares m_currentRule with run, so a failure
 * can be reported by rule name. The residuals are rebuilt from the rules' penalties on each pass.
 */
#include "design/constraints/CSolver.h"

#include "design/constraints/Constraint.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/model/Component.h"
#include "services/Logger.h"
#include "services/TimingManager.h"

#include <cstdlib>
#include <exception>
#include <sstream>

namespace KTV
{

std::atomic<CSolver*> globalSolver{nullptr};

namespace
{
const char* const kTimer = "CSolver::solve";

void broadcast(const char* event)
{
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
    {
        brandel::NotifyEventCommand command(event);
        bus->broadcast(command);
    }
}
} // namespace

CSolver::CSolver(bool onlyNeeded)
    : Thread(true), solveAll(!onlyNeeded),
      m_logger(std::make_shared<Logger>("morvane.zpr.constraints.csolver"))
{
}

CSolver::~CSolver()
{
    // The thread body uses the rules: end a running pass before they go.
    try
    {
        stop();
    }
    catch (...)
    {
    }
}

void CSolver::add(brandel::Component* component, brandel::Component* context,
                  std::unique_ptr<Constraint> rule, bool dedupe)
{
    if (!rule)
        return;
    // This test must come before init: a bound rule's name may carry a suffix, and isDuplicate
    // compares the bare name of the new rule with the part of a stored name before " [".
    if (!rule->allowDuplicate() && dedupe && isDuplicate(component, *rule))
        return;
    addUnchecked(component, context, std::move(rule));
}

void CSolver::addUnchecked(brandel::Component* component, brandel::Component* context,
                           std::unique_ptr<Constraint> rule)
{
    if (!rule || component == context)
        return;
    rule->init(component, context);
    m_rules.push_back(std::move(rule));
}

bool CSolver::isDuplicate(brandel::Component* component, const Constraint& rule) const
{
    if (!component)
        return false;
    const int tooth = component->getToothNumber();
    for (const auto& existing : m_rules)
    {
        const std::string& name = existing->name;
        const std::size_t bracket = name.find(" [");
        // The length check demands an exact match of the whole bare name, not just a shared
        // beginning.
        if (bracket == std::string::npos || name.compare(0, bracket, rule.name) != 0 ||
            rule.name.size() != bracket)
            continue;
        const std::size_t dash = name.find('-', bracket);
        const std::size_t close = dash == std::string::npos ? dash : name.find(']', dash);
        if (close == std::string::npos)
            continue;
        const std::string digits = name.substr(dash + 1, close - dash - 1);
        char* end = nullptr;
        const long number = std::strtol(digits.c_str(), &end, 10);
        // Only the last two digits identify the tooth. For a stored name "ClearFlags [x-214]" the
        // bracket is at 10, the length of "ClearFlags"; the digits are "214", and 214 % 100 = 14,
        // so a new ClearFlags for tooth 14 is a duplicate.
        if (end != digits.c_str() && number % 100 == tooth)
            return true;
    }
    return false;
}

void CSolver::solve(bool notify)
{
    if (!enabled)
        return;
    // Read once, so the flag is set and cleared by the same decision even if globalSolver changes
    // during the pass.
    const bool global = globalSolver.load() == this;
    if (global)
        globalSolverRunning = true;
    TimingManager::instance().start(kTimer);
    auto finish = [&]
    {
        TimingManager::instance().stop(kTimer);
        // The end event goes out before the flag is cleared, so its listeners still see the global
        // solver as running.
        if (notify)
            broadcast("SolverEnd");
        if (global)
            globalSolverRunning = false;
    };
    try
    {
        if (notify)
            broadcast("SolverStart");
        solvePass();
    }
    catch (...)
    {
        // A second exception from the end event must not replace the one from the rule. It is
        // swallowed, the flag is cleared here instead, and the rethrow below passes on the first.
        try
        {
            finish();
        }
        catch (...)
        {
            if (global)
                globalSolverRunning = false;
        }
        throw;
    }
    finish();
}

void CSolver::run()
{
    if (!isThreaded())
    {
        solve(true);
        return;
    }
    try
    {
        solve(true);
    }
    catch (const std::exception& e)
    {
        const Constraint* rule = m_currentRule;
        // solvePass resets the pointer only after a rule returns normally, so after a throw it
        // still points at the rule that failed.
        m_logger->error("CSolver::run - solving " + (rule ? rule->name : std::string("(no rule)")) +
                        " failed: " + e.what());
    }
    catch (...)
    {
        const Constraint* rule = m_currentRule;
        m_logger->error("CSolver::run - solving " + (rule ? rule->name : std::string("(no rule)")) +
                        " failed with an unknown exception");
    }
}

void CSolver::solvePass()
{
    m_residuals.clear();
    bool interrupted = false;
    for (const auto& rule : m_rules)
    {
        // Asked just before the rule's turn, so the answer can depend on what earlier rules in
        // this pass have changed.
        const bool due = solveAll || rule->needsSolve();
        if (due && (!interrupted || rule->runAfterInterrupt))
        {
            m_currentRule = rule.get();
            rule->solve();
            m_currentRule = nullptr;
        }
        if (!interrupted && interruptionRequested())
        {
            interrupted = true;
            m_logger->trace("solver interrupted");
        }
        // Runs for skipped rules too, so each rule keeps its block in the residuals whether or not
        // it was due.
        m_residuals.insert(m_residuals.end(), rule->penalties.begin(), rule->penalties.end());
    }
}

void CSolver::solveForced()
{
    if (!enabled)
        return;
    for (const auto& rule : m_rules)
        if ((solveAll || rule->needsSolve()) && rule->runAfterInterrupt && !rule->skipForcedSolve)
            rule->solve();
}

void CSolver::scaleWeights(double factor)
{
    // Factors accumulate: 2 and then 3 scale a weight by 6. Penalties already stored keep the old
    // weight until they are added anew.
    for (const auto& rule : m_rules)
        rule->weight *= factor;
}

void CSolver::summary() const
{
    std::ostringstream text;
    const char* separator = "";
    for (const auto& rule : m_rules)
    {
        text << separator << "    " << rule->name << ": " << rule->penalties.size();
        separator = "\n";
    }
    m_logger->info(text.str());
}

void CSolver::clear()
{
    m_rules.clear();
}

} // namespace KTV

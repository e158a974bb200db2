#pragma once
// The design solver: an ordered, owned list of rules run pass by pass, inline or on its thread.

#include "services/Thread.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace brandel
{
class Component;
}

namespace KTV
{

class Constraint;
class Logger;

// One process-wide solver carries the open case (the case editor creates, clears, stops, joins and
// deletes it); components and optimisers make temporary ones. Rules are added and cleared on the
// GUI thread while no pass runs. A pass's residuals are the rules' penalties concatenated in list
// order; a rule not solved in a pass keeps its earlier penalties there.
class CSolver : public Thread
{
public:
    using Rules = std::vector<std::unique_ptr<Constraint>>;

    // Solves every rule when onlyNeeded is false, else only rules whose needsSolve is true.
    explicit CSolver(bool onlyNeeded);
    ~CSolver() override;

    // Drops the rule (deleting it) when it allows no duplicates, dedupe is set and a rule of the
    // same class is bound to the same tooth; also when component equals context. Otherwise binds
    // it (init) and appends it.
    void add(brandel::Component* component, brandel::Component* context, std::unique_ptr<Constraint> rule,
             bool dedupe = true);
    // add without the duplicate test.
    void addUnchecked(brandel::Component* component, brandel::Component* context,
                      std::unique_ptr<Constraint> rule);

    // One pass: "SolverStart" / "SolverEnd" broadcast on the solving thread when notify is set,
    // timer "CSolver::solve", globalSolverRunning while the process-wide solver runs. Nothing
    // while disabled. A rule's exception reaches the caller after the flag, timer and end event
    // were settled.
    void solve(bool notify);
    // Thread body: solve(true). On the solver's own thread a rule's exception is logged at ERROR
    // with the rule's name instead of ending the run.
    void run() override;
    // Solves the due rules marked runAfterInterrupt and not skipForcedSolve; no residuals, no
    // events, no interruption.
    virtual void solveForced();

    double get(int index) const { return m_residuals[static_cast<std::size_t>(index)]; }
    int size() const { return static_cast<int>(m_residuals.size()); }
    const std::vector<double>& getResiduals() const { return m_residuals; }
    void scaleWeights(double factor);
    // INFO: one line per rule, "    <name>: <penalty count>".
    void summary() const;
    // Deletes every rule; the residuals stay until the next pass.
    void clear();
    const Rules& getConstraints() const { return m_rules; }

    bool onlyNeeded() const { return !solveAll; }

    std::atomic<bool> solveAll;
    std::atomic<bool> enabled{true};

protected:
    // The pass itself: due rules in list order, interruption polled after each rule (then only
    // runAfterInterrupt rules run), every rule's penalties appended.
    virtual void solvePass();

    Rules& rules() { return m_rules; }
    std::vector<double>& residuals() { return m_residuals; }
    const Logger& log() const { return *m_logger; }
    // The rule being solved, for the error report of run().
    void setCurrentRule(const Constraint* rule) { m_currentRule = rule; }

private:
    bool isDuplicate(brandel::Component* component, const Constraint& rule) const;

    Rules m_rules;
    std::vector<double> m_residuals;
    std::shared_ptr<Logger> m_logger;
    std::atomic<const Constraint*> m_currentRule{nullptr};
};

// The process-wide solver while a case is open; null otherwise. Set by the case editor.
extern std::atomic<CSolver*> globalSolver;

} // namespace KTV

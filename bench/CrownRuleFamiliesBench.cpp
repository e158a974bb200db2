// The crown rules' optimisation pass on the multi-threaded solver against oneTBB over the same rule
// evaluations, on 1 and 15 threads, with the landed pass over as many trivial rules beside.
// Case: a lower arch of parametric crowns 18-31 and an upper arch of statistical crowns 3-14 on
// the synthetic shape data, each crown with the weighted rules of its kind. Run:
// build/bench/bench_rule_families; the table after the runs holds the ratios.

#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/crown/AnatomicalCrownModelValidator.h"
#include "design/constraints/crown/CrownAngleValidator.h"
#include "design/constraints/crown/CrownProportionalWidthValidator.h"
#include "design/constraints/crown/CrownShapeValidator.h"
#include "design/constraints/crown/HexRotationValidator.h"
#include "design/constraints/crown/contacts/ContactPointValidator.h"
#include "design/constraints/crown/contacts/CrownOcclusionValidator.h"
#include "design/constraints/crown/margin/CrownMarginValidator.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "services/Config.h"

#include "PeerRatios.h"
#include "TrivialRule.h"

#include <benchmark/benchmark.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace
{

using KTV::CrownComp;

// The shared case: 14 lower and 12 upper crowns, 26 in all. It holds no rules itself; addRules
// puts a new set into any solver it is given, so each benchmark has its own rule objects over the
// same crowns.
struct RuleCase
{
    RuleCase() : tree(10003206, 19, false)
    {
        // The shape data is prepared before any statistical crown is built, and multi-threading is
        // switched on before any solver exists.
        KTV::test::crownShapeData();
        KTV::Config::overrideItem("Multithreading", "Enable", "yes");
        crowns.push_back(tree.crown);
        // The tree already comes with the crown of tooth 19, so that one only gets a model. The
        // loop below skips 19 to avoid a second crown on the same tooth.
        tree.crown->setModel(new KTV::test::EllipsePosterior());
        for (int t = 18; t <= 31; ++t)
            if (t != 19)
            {
                // The cast gives both branches of the choice one pointer type; the two model
                // classes wouldn't convert to each other.
                KTV::Crown* model = KTV::isAnterior(t)
                                        ? static_cast<KTV::Crown*>(new KTV::test::EllipseAnterior())
                                        : new KTV::test::EllipsePosterior();
                crowns.push_back(KTV::test::addCrown(tree, t, model));
            }
        for (int t = 3; t <= 14; ++t)
            crowns.push_back(KTV::test::addCrown(tree, t, new KTV::LSMCrown(t, 2, 0, false)));
    }

    // The weighted rules of every crown, as the optimisation set-ups add them.
    void addRules(KTV::CSolver& solver) const
    {
        const KTV::OptWeightConfig weights("Crown.Default", 1.0);
        for (CrownComp* crown : crowns)
        {
            // Ownership of each rule passes to the solver. The null second argument means that
            // these rules are added with one crown and no partner.
            auto add = [&](std::unique_ptr<KTV::Constraint> rule)
            { solver.add(crown, nullptr, std::move(rule)); };
            add(std::make_unique<KTV::CrownOcclusionValidator>(1, &weights, false));
            add(std::make_unique<KTV::ContactPointValidator>(1, &weights, false));
            add(std::make_unique<KTV::CrownAngleValidator>(1, &weights));
            add(std::make_unique<KTV::HexRotationValidator>(1, &weights, true, 90.0));
            // Anatomical crowns are offered seven rules, the others five. The benchmarks read the
            // real total from the solver instead of deriving it from these counts.
            if (crown->isAnatomical())
            {
                add(std::make_unique<KTV::CrownMarginValidator>(1, &weights, false));
                add(std::make_unique<KTV::AnatomicalCrownModelValidator>(1, &weights));
                add(std::make_unique<KTV::CrownProportionalWidthValidator>(1, &weights, 1.0, 1.0));
            }
            else
                add(std::make_unique<KTV::CrownShapeValidator>(1, &weights));
        }
    }

    KTV::test::ToothTree tree;
    // The crown of tooth 19 comes first, then the lower teeth, then the upper ones. This order
    // fixes the order in which rules are added.
    std::vector<CrownComp*> crowns;
};

RuleCase& ruleCase()
{
    // Created on first use and never deleted, so it isn't torn down among the other static objects
    // at exit.
    static RuleCase* c = new RuleCase();
    return *c;
}

// The pass of the solver (protected) run directly.
class PassRunner : public KTV::CSolverMultiThreaded
{
public:
    using CSolverMultiThreaded::CSolverMultiThreaded;
    // Runs a single pass without the surrounding optimisation, so the ratio compares rule
    // scheduling and evaluation alone.
    void pass() { solvePass(); }
    std::vector<KTV::Constraint*> ruleList()
    {
        // The pointers are borrowed and keep the solver's rule order. They are valid only while
        // the solver holds these rules.
        std::vector<KTV::Constraint*> out;
        for (auto& rule : rules())
            out.push_back(rule.get());
        return out;
    }
};

// oneTBB over the same rules: calling-thread rules first, then every other rule in parallel, the
// penalties gathered in rule order.
void tbbPass(tbb::task_arena& arena, const std::vector<KTV::Constraint*>& rules,
             std::vector<double>& residuals)
{
    // This test and the one in the parallel loop are exact opposites, so each rule is solved once
    // per pass.
    for (KTV::Constraint* rule : rules)
        if (rule->keepOnCallingThread || !rule->parallelSafe)
            rule->solve();
    // The arena limits how many threads take part, and execute returns only after the loop has
    // finished, so the penalties can be read afterwards without locking.
    arena.execute(
        [&]
        {
            tbb::parallel_for(std::size_t(0), rules.size(),
                              [&](std::size_t k)
                              {
                                  if (!rules[k]->keepOnCallingThread && rules[k]->parallelSafe)
                                      rules[k]->solve();
                              });
        });
    // Gathering after the parallel part, in list order, makes the result independent of which
    // thread finished first. The vector keeps its storage from pass to pass.
    residuals.clear();
    for (KTV::Constraint* rule : rules)
        residuals.insert(residuals.end(), rule->penalties.begin(), rule->penalties.end());
}

void CrownRulesPass(benchmark::State& state)
{
    PassRunner solver(false);
    solver.setThreadCount(static_cast<int>(state.range(0)));
    // The rules are added once, so the timed loop evaluates existing rules and leaves their
    // construction out.
    ruleCase().addRules(solver);
    for (auto _ : state)
    {
        solver.pass();
        benchmark::DoNotOptimize(solver.getResiduals().data());
    }
    state.counters["rules"] = static_cast<double>(solver.getConstraints().size());
    state.counters["residuals"] = static_cast<double>(solver.getResiduals().size());
}
// Work on other threads doesn't show in the main thread's CPU time, so wall time is measured.
// UseRealTime also adds "/real_time" to the name, which the ratio table has to spell out.
BENCHMARK(CrownRulesPass)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

void TbbCrownRules(benchmark::State& state)
{
    // The same evaluations; the residuals are checked against the solver's before timing.
    PassRunner solver(false);
    // One thread gives the reference residuals, whatever thread count the arena gets below.
    solver.setThreadCount(1);
    ruleCase().addRules(solver);
    solver.pass();
    // A copy, because oneTBB solves the same rule objects again and so rewrites their penalties.
    const std::vector<double> expected = solver.getResiduals();
    const std::vector<KTV::Constraint*> rules = solver.ruleList();
    tbb::task_arena arena(static_cast<int>(state.range(0)));
    std::vector<double> residuals;
    tbbPass(arena, rules, residuals);
    // The comparison is exact, with no tolerance. It holds only if the rules give the same bits on
    // each solve and the gathering keeps the solver's order.
    if (residuals != expected)
    {
        state.SkipWithError("oneTBB residuals differ from the solver's");
        return;
    }
    for (auto _ : state)
    {
        tbbPass(arena, rules, residuals);
        benchmark::DoNotOptimize(residuals.data());
    }
}
BENCHMARK(TbbCrownRules)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

using KTV::bench::TrivialRule;

void TrivialRulesPass(benchmark::State& state)
{
    // This solver is never run; it only tells how many rules the crown case has.
    PassRunner crownRules(false);
    ruleCase().addRules(crownRules);
    PassRunner solver(false);
    solver.setThreadCount(static_cast<int>(state.range(0)));
    // With the same number of rules that do almost nothing, the time left is mostly the pass's own
    // cost of handing out and gathering.
    for (std::size_t k = 0; k < crownRules.getConstraints().size(); ++k)
        solver.addUnchecked(ruleCase().tree.crown, nullptr, std::make_unique<TrivialRule>());
    for (auto _ : state)
    {
        solver.pass();
        benchmark::DoNotOptimize(solver.getResiduals().data());
    }
}
BENCHMARK(TrivialRulesPass)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The crown family's ratios; bench/RuleFamiliesBench.cpp runs every family's benchmarks.
std::vector<KTV::bench::RatioTarget> crownRuleFamilyRatios()
{
    // No finite ratio exceeds infinity, so the two trivial rows show a number without setting a
    // limit. In those rows the crown pass is the peer: a ratio of 0.02 means the trivial pass
    // takes 2 % of its time.
    const double inf = std::numeric_limits<double>::infinity();
    return {{"CrownRulesPass/1/real_time", "TbbCrownRules/1/real_time", 1.15, "<= 1.15x", {}},
            {"CrownRulesPass/15/real_time", "TbbCrownRules/15/real_time", 1.15, "<= 1.15x", {}},
            {"TrivialRulesPass/1/real_time", "CrownRulesPass/1/real_time", inf, "(reported)", {}},
            {"TrivialRulesPass/15/real_time", "CrownRulesPass/15/real_time", inf, "(reported)", {}}};
}

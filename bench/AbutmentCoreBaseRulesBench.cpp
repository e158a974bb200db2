// The abutment core, screw and base-surface rules of the abutment and base-surface optimisations
// over a row of implant teeth: the design solver's multi-threaded pass against oneTBB's
// parallel_for over the same rules (the calling thread's rules first, as the pass runs them), on
// 1 and 15 threads, with the residuals checked equal before anything is timed.
// Run: build/bench/bench_rule_families.

#include "PeerRatios.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/AdjacentAbutment.h"
#include "design/constraints/abutment/base/AnatomicalSupportTissueValidator.h"
#include "design/constraints/abutment/base/BaseAngleValidator.h"
#include "design/constraints/abutment/base/BaseEPSCurvatureValidator.h"
#include "design/constraints/abutment/core/CementedCrownMachiningHeightValidator.h"
#include "design/constraints/abutment/core/CoreCompletion.h"
#include "design/constraints/abutment/core/CoreRetention.h"
#include "design/constraints/abutment/core/ScrewExposure.h"
#include "design/constraints/tests/AbutmentTooth.h"

#include <benchmark/benchmark.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

// Molars, bicuspids and centrals of both jaws.
const int kCoreTeeth[] = {3, 4, 5, 8, 9, 12, 13, 14, 19, 20, 21, 24, 25, 28, 29, 30};

// The rules as the abutment's (keep margin on angle change) and the base surface's set-ups add them.
void addCoreAndBaseRules(KTV::CSolver& solver, AbutmentTooth& tooth)
{
    // The solver gets raw component pointers into this tooth's tree, so the tooth must stay alive
    // for as long as the solver may run the rules.
    KTV::AbutmentComp* a = tooth.tree.abutment;
    // Only the first two configs depend on the kind of tooth. The others use the same section for
    // molars and centrals.
    const bool posterior = a->isPosterior();
    // The configs are locals passed by address while the rules move into the solver, so a rule has
    // to take what it needs from its config before this function returns.
    const KTV::OptWeightConfig kind(posterior ? "Abutment.Posterior" : "Abutment.Anterior", 1.2);
    const KTV::OptWeightConfig completion(posterior ? "Abutment.Posterior" : "Abutment.Anterior", 2.0);
    const KTV::OptWeightConfig individual("Abutment.Individual", 20.0);
    const KTV::OptWeightConfig adjacent("Abutment.Default", 10.0);
    const KTV::OptWeightConfig machining("Abutment.Default", 35.0);
    const KTV::OptWeightConfig base("BaseSurface.Default", 5.0);
    const KTV::OptWeightConfig tissue("BaseSurface.Default", 8.0);
    const KTV::OptWeightConfig margin("Margin.Default", 0.1);
    solver.add(a, nullptr, std::make_unique<KTV::CoreRetention>(1, &kind, false));
    solver.add(a, nullptr, std::make_unique<KTV::CoreCompletion>(1, &completion));
    solver.add(a, nullptr, std::make_unique<KTV::ScrewExposure>(1, &individual));
    solver.add(a, nullptr, std::make_unique<KTV::AdjacentAbutment>(1, &adjacent));
    solver.add(a, nullptr, std::make_unique<KTV::CementedCrownMachiningHeightValidator>(1, &machining));
    solver.add(a, nullptr, std::make_unique<KTV::BaseEPSCurvatureValidator>(1, &base));
    solver.add(a, nullptr, std::make_unique<KTV::AnatomicalSupportTissueValidator>(1, &tissue));
    // This rule is attached to the margin and the other seven to the abutment. Eight rules a tooth
    // over the 16 teeth of kCoreTeeth make 128 add calls for a case.
    solver.add(tooth.margin, nullptr, std::make_unique<KTV::BaseAngleValidator>(1, &margin));
}

// Gives the benchmarks a public way to run one bare pass. The base is a template parameter, so
// solvePass must be called through this-> for the name to be looked up in it.
template <class Solver> class CoreRunner : public Solver
{
public:
    using Solver::Solver;
    void pass() { this->solvePass(); }
};

// Member order matters here: teeth is declared before solver, so the solver and its rules are
// destroyed first, while the components they point to still exist.
struct CoreCase
{
    explicit CoreCase(int threads) : solver(false)
    {
        solver.setThreadCount(threads);
        for (int tooth : kCoreTeeth)
        {
            // The material answers are stored under the tooth number before the tooth is built and
            // before a rule runs on it. Only CementedCrown is stored as true.
            KTV::DetermineMaterial::storeAnswer(10003206, tooth, KTV::DetermineMaterial::Zirconia, false);
            KTV::DetermineMaterial::storeAnswer(10003206, tooth, KTV::DetermineMaterial::NonZirconia, false);
            KTV::DetermineMaterial::storeAnswer(10003206, tooth, KTV::DetermineMaterial::CementedCrown, true);
            // Held by pointer so that a tooth keeps its address when the vector grows.
            teeth.push_back(std::make_unique<AbutmentTooth>(tooth));
            addCoreAndBaseRules(solver, *teeth.back());
        }
        // The first pass runs the calling-thread solves and loads the settings once.
        solver.pass();
    }
    std::vector<std::unique_ptr<AbutmentTooth>> teeth;
    CoreRunner<KTV::CSolverMultiThreaded> solver;
};

CoreCase& coreCaseFor(int threads)
{
    // Both cases are built on the first call, whichever is asked for, and then shared by the check
    // and the benchmarks. A count other than 1 gets the 15-thread case, so a new Arg needs a case
    // of its own.
    static CoreCase one(1);
    static CoreCase many(15);
    return threads == 1 ? one : many;
}

std::vector<double> coreTbbPass(const KTV::CSolver::Rules& rules, tbb::task_arena& arena)
{
    // Borrowed pointers: the solver keeps ownership, and the list lasts for one pass.
    std::vector<KTV::Constraint*> parallel;
    for (const auto& rule : rules)
    {
        // Either flag is enough to hold a rule back. Such rules finish solve and afterSolve here,
        // one after another, before the parallel loop starts.
        if (!rule->parallelSafe || rule->keepOnCallingThread)
        {
            rule->solve();
            rule->afterSolve();
        }
        else
        {
            parallel.push_back(rule.get());
        }
    }
    // Running inside the arena is what limits the loop to the arena's thread count; called
    // directly, parallel_for would use the calling thread's current arena. Each index solves a
    // different rule.
    arena.execute(
        [&] {
            tbb::parallel_for(std::size_t(0), parallel.size(), [&](std::size_t k) { parallel[k]->solve(); });
        });
    // Collected in rule order once the loop has finished, so the result doesn't depend on which
    // thread ended first. The elementwise comparison in abutmentCoreBaseResidualsAgree relies on
    // this.
    std::vector<double> residuals;
    for (const auto& rule : rules)
        residuals.insert(residuals.end(), rule->penalties.begin(), rule->penalties.end());
    return residuals;
}

void BM_CoreBaseRulesSolverPass(benchmark::State& state)
{
    CoreCase& c = coreCaseFor(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        c.solver.pass();
        benchmark::DoNotOptimize(c.solver.getResiduals().data());
    }
    state.counters["rules"] = static_cast<double>(c.solver.getConstraints().size());
    state.counters["residuals"] = static_cast<double>(c.solver.size());
}
// Wall time is used because the calling thread's CPU time would leave out the workers. The
// arguments, repetitions and UseRealTime all become part of the reported name, which
// abutmentCoreBaseRatios has to spell exactly.
BENCHMARK(BM_CoreBaseRulesSolverPass)
    ->Arg(1)
    ->Arg(15)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_CoreBaseRulesTbbPass(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    CoreCase& c = coreCaseFor(threads);
    // Made once, outside the loop, so that setting up the arena isn't timed.
    tbb::task_arena arena(threads);
    for (auto _ : state)
    {
        const std::vector<double> residuals = coreTbbPass(c.solver.getConstraints(), arena);
        benchmark::DoNotOptimize(residuals.data());
    }
}
BENCHMARK(BM_CoreBaseRulesTbbPass)
    ->Arg(1)
    ->Arg(15)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

// The solver's residuals and oneTBB's must agree before either is timed.
bool abutmentCoreBaseResidualsAgree()
{
    for (int threads : {1, 15})
    {
        CoreCase& c = coreCaseFor(threads);
        c.solver.pass();
        // Has to be a copy: coreTbbPass solves the very same rule objects again and overwrites
        // their penalties.
        const std::vector<double> ours = c.solver.getResiduals();
        tbb::task_arena arena(threads);
        const std::vector<double> peer = coreTbbPass(c.solver.getConstraints(), arena);
        // The comparison is exact, with no tolerance, and a NaN on either side also counts as a
        // difference. Two empty vectors would compare equal, hence the separate test.
        if (ours != peer || ours.empty())
        {
            std::fprintf(stderr, "core and base rules: residuals differ on %d threads (%zu against %zu)\n",
                         threads, ours.size(), peer.size());
            return false;
        }
    }
    return true;
}

std::vector<KTV::bench::RatioTarget> abutmentCoreBaseRatios()
{
    // Each entry pairs our benchmark with its peer at the same thread count. At the limit, 11.5 ms
    // stands against 10 ms.
    return {{"BM_CoreBaseRulesSolverPass/1/repeats:5/real_time",
             "BM_CoreBaseRulesTbbPass/1/repeats:5/real_time",
             1.15,
             "<= 1.15 x oneTBB",
             {}},
            {"BM_CoreBaseRulesSolverPass/15/repeats:5/real_time",
             "BM_CoreBaseRulesTbbPass/15/repeats:5/real_time",
             1.15,
             "<= 1.15 x oneTBB",
             {}}};
}

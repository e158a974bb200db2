// The weighted abutment rules of an optimisation pass over a row of implant teeth: the design
// solver's multi-threaded pass against oneTBB's parallel_for over the same rules (the calling
// thread's rules first, as the pass runs them), on 1 and 15 threads, with the residuals checked
// equal before anything is timed; the same pass over as many trivial rules is printed beside.
// Run: build/bench/bench_rule_families.

#include "PeerRatios.h"
#include "TrivialRule.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/base/PapillaUndercut.h"
#include "design/constraints/abutment/core/CoreAngle.h"
#include "design/constraints/abutment/core/Cusp.h"
#include "design/constraints/abutment/core/CuspCut.h"
#include "design/constraints/abutment/core/MachiningHeightLimitValidator.h"
#include "design/constraints/abutment/core/OcclusalUndercut.h"
#include "design/constraints/abutment/core/OverallHeight.h"
#include "design/constraints/abutment/core/Shoulder.h"
#include "design/constraints/abutment/margin/MarginWidthLimitValidator.h"
#include "design/constraints/crown/margin/CrownEmergenceAnglesValidator.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "editor/model/RootComponent.h"

#include <benchmark/benchmark.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

// Molars, bicuspids, canines and centrals of both jaws.
const int kTeeth[] = {3, 5, 6, 8, 9, 11, 12, 14, 19, 21, 22, 24, 25, 27, 28, 30};

void addWeightedRules(KTV::CSolver& solver, AbutmentTooth& tooth)
{
    const KTV::OptWeightConfig margin("Margin.Default", 5.0);
    const KTV::OptWeightConfig abutment("Abutment.Default", 7.5);
    const KTV::OptWeightConfig shoulder(tooth.tree.abutment->isPosterior() ? "Abutment.Posterior"
                                                                           : "Abutment.Anterior",
                                        tooth.tree.abutment->isPosterior() ? 2.5 : 3.0);
    KTV::AbutmentComp* a = tooth.tree.abutment;
    solver.add(tooth.margin, nullptr, std::make_unique<KTV::PapillaUndercut>(1, &margin));
    solver.add(tooth.margin, nullptr, std::make_unique<KTV::MarginWidthLimitValidator>(1, &margin));
    solver.add(tooth.tree.crown, nullptr, std::make_unique<KTV::CrownEmergenceAnglesValidator>(1, &margin));
    solver.add(a, nullptr, std::make_unique<KTV::OcclusalUndercut>(1, &abutment));
    solver.add(a, nullptr, std::make_unique<KTV::Shoulder>(1, &shoulder));
    solver.add(a, nullptr, std::make_unique<KTV::CoreAngle>(1, &abutment));
    solver.add(a, nullptr, std::make_unique<KTV::OverallHeight>(1, &abutment));
    solver.add(a, nullptr, std::make_unique<KTV::Cusp>(1, &abutment));
    tooth.askForBevels();
    solver.add(a, nullptr, std::make_unique<KTV::CuspCut>(1, &abutment));
    solver.add(a, nullptr, std::make_unique<KTV::MachiningHeightLimitValidator>(1, &abutment));
}

// A solver whose pass can be run directly (the pass is protected).
template <class Solver> class Runner : public Solver
{
public:
    using Solver::Solver;
    void pass() { this->solvePass(); }
};

// One row of teeth with their rules in a multi-threaded solver.
struct Case
{
    explicit Case(int threads) : solver(false)
    {
        solver.setThreadCount(threads);
        for (int tooth : kTeeth)
        {
            KTV::DetermineMaterial::storeAnswer(10003206, tooth, KTV::DetermineMaterial::Zirconia, false);
            teeth.push_back(std::make_unique<AbutmentTooth>(tooth));
            addWeightedRules(solver, *teeth.back());
        }
        // The first pass settles what the rules adjust once; the timed passes repeat it.
        solver.pass();
    }
    std::vector<std::unique_ptr<AbutmentTooth>> teeth;
    Runner<KTV::CSolverMultiThreaded> solver;
};

Case& caseFor(int threads)
{
    static Case one(1);
    static Case many(15);
    return threads == 1 ? one : many;
}

// oneTBB over the same rules: the rules that stay on the calling thread first, then the others
// in a parallel_for; the penalties gathered in list order.
std::vector<double> tbbPass(const KTV::CSolver::Rules& rules, tbb::task_arena& arena)
{
    std::vector<KTV::Constraint*> parallel;
    for (const auto& rule : rules)
    {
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
    arena.execute(
        [&] {
            tbb::parallel_for(std::size_t(0), parallel.size(), [&](std::size_t k) { parallel[k]->solve(); });
        });
    std::vector<double> residuals;
    for (const auto& rule : rules)
        residuals.insert(residuals.end(), rule->penalties.begin(), rule->penalties.end());
    return residuals;
}

void BM_AbutmentRulesSolverPass(benchmark::State& state)
{
    Case& c = caseFor(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        c.solver.pass();
        benchmark::DoNotOptimize(c.solver.getResiduals().data());
    }
    state.counters["rules"] = static_cast<double>(c.solver.getConstraints().size());
    state.counters["residuals"] = static_cast<double>(c.solver.size());
}
BENCHMARK(BM_AbutmentRulesSolverPass)
    ->Arg(1)
    ->Arg(15)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_AbutmentRulesTbbPass(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    Case& c = caseFor(threads);
    tbb::task_arena arena(threads);
    for (auto _ : state)
    {
        const std::vector<double> residuals = tbbPass(c.solver.getConstraints(), arena);
        benchmark::DoNotOptimize(residuals.data());
    }
}
BENCHMARK(BM_AbutmentRulesTbbPass)
    ->Arg(1)
    ->Arg(15)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

using KTV::bench::TrivialRule;

void BM_TrivialRulesSolverPass(benchmark::State& state)
{
    Runner<KTV::CSolverMultiThreaded> solver(false);
    solver.setThreadCount(static_cast<int>(state.range(0)));
    const std::size_t count = caseFor(1).solver.getConstraints().size();
    static brandel::RootComponent part(nullptr, "Part", brandel::CaseId(1), 8);
    for (std::size_t k = 0; k < count; ++k)
        solver.addUnchecked(&part, nullptr, std::make_unique<TrivialRule>());
    for (auto _ : state)
    {
        solver.pass();
        benchmark::DoNotOptimize(solver.getResiduals().data());
    }
}
BENCHMARK(BM_TrivialRulesSolverPass)
    ->Arg(1)
    ->Arg(15)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The solver's residuals and oneTBB's must agree before either is timed.
bool residualsAgree()
{
    for (int threads : {1, 15})
    {
        Case& c = caseFor(threads);
        c.solver.pass();
        const std::vector<double> ours = c.solver.getResiduals();
        tbb::task_arena arena(threads);
        const std::vector<double> peer = tbbPass(c.solver.getConstraints(), arena);
        if (ours != peer || ours.empty())
        {
            std::fprintf(stderr, "residuals differ on %d threads (%zu against %zu)\n", threads, ours.size(),
                         peer.size());
            return false;
        }
    }
    return true;
}

} // namespace

// The abutment adjusters' check and ratios; bench/RuleFamiliesBench.cpp runs every family's
// benchmarks.
bool abutmentAdjusterResidualsAgree()
{
    return residualsAgree();
}

std::vector<KTV::bench::RatioTarget> abutmentAdjusterRatios()
{
    return {{"BM_AbutmentRulesSolverPass/1/repeats:5/real_time",
             "BM_AbutmentRulesTbbPass/1/repeats:5/real_time",
             1.15,
             "<= 1.15 x oneTBB",
             {}},
            {"BM_AbutmentRulesSolverPass/15/repeats:5/real_time",
             "BM_AbutmentRulesTbbPass/15/repeats:5/real_time",
             1.15,
             "<= 1.15 x oneTBB",
             {}},
            {"BM_TrivialRulesSolverPass/15/repeats:5/real_time",
             "BM_AbutmentRulesSolverPass/15/repeats:5/real_time",
             INFINITY,
             "trivial rules beside",
             {}}};
}

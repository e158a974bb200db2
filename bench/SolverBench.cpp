// Design solver passes against plain loops and oneTBB, and a model accessor on an up-to-date model.
// Run: build/bench/bench_solver; the counters hold the ratios.

#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/Constraint.h"
#include "design/models/ModelBase.h"
#include "editor/model/RootComponent.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <benchmark/benchmark.h>
#include <tbb/parallel_for_each.h>
#include <tbb/task_arena.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

// Busy for its cost; two penalties; due or not.
class CostRule : public KTV::Constraint
{
public:
    CostRule(int costMicroseconds, bool due) : Constraint("CostRule"), m_cost(costMicroseconds), m_due(due)
    {
        weight = 1.0;
        parallelSafe = true;
        penalties = {0.5, 0.25};
    }
    void init(brandel::Component*, brandel::Component*) override {}
    bool isFor(brandel::Component*) override { return false; }
    bool needsSolve() override { return m_due; }
    void solve() override
    {
        const auto end = Clock::now() + std::chrono::microseconds(m_cost);
        double x = 1.0;
        while (Clock::now() < end)
            x = std::sqrt(x + 1.0);
        benchmark::DoNotOptimize(x);
        resetPenalties();
        addPenalty(0.5);
        addPenalty(0.25);
    }

private:
    int m_cost;
    bool m_due;
};

// A solver that runs its pass directly (the pass is protected).
template <class Solver> class Runner : public Solver
{
public:
    using Solver::Solver;
    void pass() { this->solvePass(); }
};

void fill(KTV::CSolver& solver, int count, std::vector<int> costs, bool due)
{
    static brandel::RootComponent part(nullptr, "Part", brandel::CaseId(1), 8);
    for (int k = 0; k < count; ++k)
        solver.addUnchecked(&part, nullptr,
                            std::make_unique<CostRule>(costs.empty() ? 0 : costs[k % costs.size()], due));
}

// 200 costs from 10 us to 5 ms, geometric.
std::vector<int> mixedCosts()
{
    std::vector<int> costs;
    for (int k = 0; k < 200; ++k)
        costs.push_back(static_cast<int>(10.0 * std::pow(500.0, ((k * 37) % 200) / 199.0)));
    return costs;
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// A process-wide pass over 32 units x 40 rules with nothing changed.
void ProcessWidePassNothingChanged(benchmark::State& state)
{
    Runner<KTV::CSolver> solver(true);
    fill(solver, 32 * 40, {}, false);
    for (auto _ : state)
    {
        solver.pass();
        benchmark::DoNotOptimize(solver.size());
    }
}
BENCHMARK(ProcessWidePassNothingChanged)->Unit(benchmark::kMicrosecond);

// The same rules in a plain loop of virtual calls gathering the penalties.
void PlainLoopOverTheSameRules(benchmark::State& state)
{
    std::vector<std::unique_ptr<KTV::Constraint>> rules;
    for (int k = 0; k < 32 * 40; ++k)
        rules.push_back(std::make_unique<CostRule>(0, false));
    std::vector<double> residuals;
    for (auto _ : state)
    {
        residuals.clear();
        for (auto& rule : rules)
        {
            if (rule->needsSolve())
                rule->solve();
            residuals.insert(residuals.end(), rule->penalties.begin(), rule->penalties.end());
        }
        benchmark::DoNotOptimize(residuals.data());
    }
}
BENCHMARK(PlainLoopOverTheSameRules)->Unit(benchmark::kMicrosecond);

double singleThreadedMixedPass()
{
    static const double value = []
    {
        Runner<KTV::CSolver> solver(false);
        fill(solver, 200, mixedCosts(), true);
        const auto start = Clock::now();
        solver.pass();
        return seconds(Clock::now() - start);
    }();
    return value;
}

// 200 mixed-cost rules on n workers; counters: speed-up over one thread, start-up share (the time
// of a pass of 200 rules that cost nothing over the mixed pass's).
void MultiThreadedPass(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    Runner<KTV::CSolverMultiThreaded> solver(false);
    solver.setThreadCount(threads);
    fill(solver, 200, mixedCosts(), true);
    Runner<KTV::CSolverMultiThreaded> empty(false);
    empty.setThreadCount(threads);
    fill(empty, 200, {0}, true);
    double total = 0.0;
    double startup = 0.0;
    double warm = 0.0;
    for (auto _ : state)
    {
        auto start = Clock::now();
        solver.pass();
        total += seconds(Clock::now() - start);
        state.PauseTiming();
        // The overhead of a pass whose workers slept (the first) and of one that follows
        // another at once, as the optimisers run them.
        start = Clock::now();
        empty.pass();
        startup += seconds(Clock::now() - start);
        start = Clock::now();
        empty.pass();
        warm += seconds(Clock::now() - start);
        state.ResumeTiming();
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["speedup"] = singleThreadedMixedPass() / mean;
    state.counters["startup_share"] = startup / total;
    state.counters["startup_share_warm"] = warm / total;
}
BENCHMARK(MultiThreadedPass)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Arg(15)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same rules through oneTBB's parallel_for_each in an arena of n threads.
void TbbParallelForEach(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<KTV::Constraint>> rules;
    for (int cost : mixedCosts())
        rules.push_back(std::make_unique<CostRule>(cost, true));
    tbb::task_arena arena(threads);
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        arena.execute(
            [&]
            {
                tbb::parallel_for_each(rules.begin(), rules.end(),
                                       [](std::unique_ptr<KTV::Constraint>& r) { r->solve(); });
            });
        total += seconds(Clock::now() - start);
    }
    state.counters["speedup"] = singleThreadedMixedPass() / (total / static_cast<double>(state.iterations()));
}
BENCHMARK(TbbParallelForEach)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Arg(15)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A model whose accessor copies a point or a margin-sized point list under its lock.
class Shape : public KTV::ModelBase
{
public:
    int update() override { return updateLocked(*m_logger, "Shape"); }
    bool needsUpdate() override { return m_due || transformChanged(); }
    KTV::Point3 getPoint()
    {
        return accessUpdated(*m_logger, "Shape", [this] { return m_point; });
    }
    std::vector<KTV::Point3> getPoints()
    {
        return accessUpdated(*m_logger, "Shape", [this] { return m_points; });
    }

private:
    void recompute() override { m_points.assign(100, KTV::Point3(1.0, 2.0, 3.0)); }
    void clearChanges() override { m_due = false; }

    std::shared_ptr<KTV::Logger> m_logger = std::make_shared<KTV::Logger>("morvane.models.benchshape");
    bool m_due = true;
    KTV::Point3 m_point{1.0, 2.0, 3.0};
    std::vector<KTV::Point3> m_points;
};

// Copies a point (Point) or a margin-sized point list (Points) from an up-to-date model.
template <bool Points> void AccessorOnUpToDateModel(benchmark::State& state)
{
    KTV::TransformParameters record;
    Shape shape;
    shape.setTransformParameters(&record);
    shape.update();
    for (auto _ : state)
    {
        if constexpr (Points)
            benchmark::DoNotOptimize(shape.getPoints());
        else
            benchmark::DoNotOptimize(shape.getPoint());
    }
}
BENCHMARK_TEMPLATE(AccessorOnUpToDateModel, false)->Name("AccessorOnUpToDateModel/Point");
BENCHMARK_TEMPLATE(AccessorOnUpToDateModel, true)->Name("AccessorOnUpToDateModel/100Points");

} // namespace

int main(int argc, char** argv)
{
    KTV::Config::overrideItem("Multithreading", "Enable", "yes");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The Levenberg-Marquardt driver over a tooth-part table (adapters, normalisers, box bounds and their
// residuals), then the tooth-part optimiser (values in a snapshot, one solve of a real solver per
// evaluation), against cminpack's lmdif called directly on the same residual function of the same
// normalised values, and Ceres (numeric differentiation) on the raw residuals beside them; then the
// adjustment pass over normalised parameters. The driver, the tooth-part optimiser and the direct
// call walk the same iterates (counter "same_iterates" is 1), so "per_eval_ns" compares the cost of
// one evaluation, lmdif's own work included; tables are built outside the timed loops
// (BM_TableBuild times that). Ceres takes its own path: compare its run time, not its iterates.
// Run: build/bench/bench_optim.

#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/optim/LMOptimizer.h"
#include "design/optim/OptParamAdapter.h"
#include "design/optim/ToothPartOptParameters.h"
#include "design/optim/ToothPartOptimizer.h"
#include "design/optim/tests/KindFixtures.h"

#include <benchmark/benchmark.h>
#include <ceres/ceres.h>
#include <cminpack-1/cminpack.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

constexpr double kLower = -10.0;
constexpr double kUpper = 10.0;
constexpr double kStart = -1.2;
constexpr double kTolerance = 1e-4;

// Chained Rosenbrock residuals: m = 2n.
void residuals(const double* x, int n, double* f)
{
    for (int k = 0; k < n; ++k)
    {
        f[2 * k] = 10.0 * (x[(k + 1) % n] - x[k] * x[k]);
        f[2 * k + 1] = 1.0 - x[k];
    }
}

// A "bench" kind table over plain numbers with bounds [kLower, kUpper].
class NumberTable : public KTV::ToothPartOptParameters
{
public:
    explicit NumberTable(int n)
        : ToothPartOptParameters(nullptr, 8, 0, KTV::SetupOptions()), numbers(n, kStart)
    {
        initialize(8);
    }
    std::string getKindName() override { return "bench"; }
    void prepareTeeth() override {}
    void buildTable() override
    {
        for (size_t k = 0; k < numbers.size(); ++k)
        {
            KTV::OptParamBounds bounds(0, kLower, kUpper, 100.0);
            addParameter("P" + std::to_string(k), 8, bounds, new KTV::OptParamAdapter(&numbers[k]), 1.0,
                         "Default");
        }
    }
    std::vector<double> numbers;
};

// "LMOptimizer" maps by "box" with normalisation and bound residuals.
class BenchOptimizer : public KTV::LMOptimizer
{
public:
    BenchOptimizer(NumberTable* table, bool adjust)
        : LMOptimizer("LMOptimizer", 2 * table->getCount(), table), m_table(table),
          m_f(static_cast<size_t>(2 * table->getCount()))
    {
        m_adjustAfterRun = adjust;
    }
    double evaluate(int i) override
    {
        if (i == 0)
        {
            residuals(m_table->numbers.data(), m_table->getCount(), m_f.data());
            ++evaluations;
            if (iterates)
                iterates->insert(iterates->end(), m_table->numbers.begin(), m_table->numbers.end());
        }
        return m_f[static_cast<size_t>(i)];
    }
    void plotCost(const std::string&) override {}
    long long evaluations = 0;
    std::vector<double>* iterates = nullptr;

private:
    NumberTable* m_table;
    std::vector<double> m_f;
};

// The direct call's view of the same problem: normalised values, the residuals of their real
// values, then the box bound residuals, all computed as the driver's bounds and normaliser do.
struct DirectContext
{
    long long evaluations = 0;
    std::vector<double> real;
    std::vector<double>* iterates = nullptr;
};

int directCallback(void* p, int, int n, const double* u, double* fvec, int)
{
    auto* context = static_cast<DirectContext*>(p);
    ++context->evaluations;
    double* bound = fvec + 2 * n;
    for (int k = 0; k < n; ++k)
    {
        bound[k] = u[k] < 0.01 ? (0.01 - u[k]) * 100.0 : u[k] > 0.99 ? (u[k] - 0.99) * 100.0 : 0.0;
        context->real[static_cast<size_t>(k)] =
            kLower + (kUpper - kLower) * std::min(std::max(u[k], 0.0), 1.0);
    }
    residuals(context->real.data(), n, fvec);
    if (context->iterates)
        context->iterates->insert(context->iterates->end(), context->real.begin(), context->real.end());
    return 0;
}

long long runDirect(int n, std::vector<double>* iterates)
{
    const int m = 3 * n;
    DirectContext context;
    context.real.resize(static_cast<size_t>(n));
    context.iterates = iterates;
    std::vector<double> u(static_cast<size_t>(n), (kStart - kLower) / (kUpper - kLower));
    std::vector<double> diag(static_cast<size_t>(n), 1.0), fvec(static_cast<size_t>(m)),
        fjac(static_cast<size_t>(m * n)), qtf(static_cast<size_t>(n)), wa1(static_cast<size_t>(n)),
        wa2(static_cast<size_t>(n)), wa3(static_cast<size_t>(n)), wa4(static_cast<size_t>(m));
    std::vector<int> ipvt(static_cast<size_t>(n));
    int nfev = 0;
    // The driver's two stability evaluations before the run and its final one after it.
    directCallback(&context, m, n, u.data(), fvec.data(), 0);
    directCallback(&context, m, n, u.data(), fvec.data(), 0);
    lmdif(directCallback, &context, m, n, u.data(), fvec.data(), kTolerance, kTolerance, 0.0, 200 * n,
          kTolerance, diag.data(), 1, 100.0, 1, &nfev, fjac.data(), m, ipvt.data(), qtf.data(), wa1.data(),
          wa2.data(), wa3.data(), wa4.data());
    directCallback(&context, m, n, u.data(), fvec.data(), 0);
    return context.evaluations;
}

long long runDriver(int n, std::vector<double>* iterates)
{
    NumberTable table(n);
    BenchOptimizer optimizer(&table, false);
    optimizer.iterates = iterates;
    optimizer.run(200 * n);
    return optimizer.evaluations;
}

void perEvaluation(benchmark::State& state, long long evaluations)
{
    state.counters["per_eval_ns"] = benchmark::Counter(
        static_cast<double>(evaluations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["evals"] = static_cast<double>(evaluations) / static_cast<double>(state.iterations());
}

void BM_DriverRun(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<double> driver, direct;
    runDriver(n, &driver);
    runDirect(n, &direct);
    long long evaluations = 0;
    for (auto _ : state)
    {
        // The table is built outside the timed loop (BM_TableBuild times it).
        state.PauseTiming();
        auto table = std::make_unique<NumberTable>(n);
        BenchOptimizer optimizer(table.get(), false);
        state.ResumeTiming();
        optimizer.run(200 * n);
        evaluations += optimizer.evaluations;
    }
    perEvaluation(state, evaluations);
    state.counters["same_iterates"] = driver == direct ? 1.0 : 0.0;
}

// Building a table of n entries: the settings overrides looked up for each entry.
void BM_TableBuild(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        NumberTable table(n);
        benchmark::DoNotOptimize(table.numbers.data());
    }
}

// The tooth-part optimiser's loop on the same problem: the values live in tooth 8's snapshot,
// every evaluation writes them through the adapters, applies the tooth and runs the private
// solver once, whose one rule (a test rule on a real crown of a real case tree) gives the 2n
// residuals of the snapshot's values.
class SnapshotTable : public KTV::ToothPartOptParameters
{
public:
    SnapshotTable(SnapshotMap* snapshots, int n)
        : ToothPartOptParameters(snapshots, 8, 0, KTV::SetupOptions()), m_n(n)
    {
        initialize(8);
    }
    std::string getKindName() override { return "bench"; }
    void prepareTeeth() override { (*m_snapshots)[8].values1.assign(static_cast<size_t>(m_n), kStart); }
    void buildTable() override
    {
        std::vector<double>& values = (*m_snapshots)[8].values1;
        for (size_t k = 0; k < values.size(); ++k)
        {
            KTV::OptParamBounds bounds(0, kLower, kUpper, 100.0);
            addParameter("P" + std::to_string(k), 8, bounds, new KTV::OptParamAdapter(&values[k]), 1.0,
                         "Default");
        }
    }

private:
    int m_n;
};

// Counts the evaluations and keeps their values where the tooth is applied, once per evaluation
// (the solver may run its rule more than once per solve).
class CrownPartOptimizer : public KTV::ToothPartOptimizer
{
public:
    CrownPartOptimizer(SnapshotTable* table, KTV::test::KindCase& tree)
        : ToothPartOptimizer("LMOptimizer", false, table, tree.root.get(), &kMode, &kOptions,
                             KTV::OptWeightConfig("Default", 1.0), false),
          m_tree(tree)
    {
        // The driver's run alone, as lmdif's: no adjustment pass after it.
        m_adjustAfterRun = false;
        setupSolver();
        evaluations = 0;
    }
    KTV::ToothPartComp* GetComponent(int tooth) override { return m_tree.crowns.at(tooth); }
    void apply(int, KTV::ToothPartSnapshot& snapshot) override
    {
        ++evaluations;
        if (iterates)
            iterates->insert(iterates->end(), snapshot.values1.begin(), snapshot.values1.end());
    }
    long long evaluations = 0;
    std::vector<double>* iterates = nullptr;

private:
    static constexpr int kMode = 0;
    static inline const KTV::SetupOptions kOptions{};
    KTV::test::KindCase& m_tree;
};

struct ToothPartRun
{
    explicit ToothPartRun(int n) : tree({8}), table(&tree.snapshots, n)
    {
        const std::vector<double>* values = &tree.snapshots[8].values1;
        tree.crowns[8]->rules.push_back(
            [values, n]
            {
                std::vector<double> f(static_cast<size_t>(2 * n));
                residuals(values->data(), n, f.data());
                return f;
            });
        optimizer = std::make_unique<CrownPartOptimizer>(&table, tree);
    }
    KTV::test::KindCase tree;
    SnapshotTable table;
    std::unique_ptr<CrownPartOptimizer> optimizer;
};

void BM_ToothPartRun(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<double> toothPart, direct;
    {
        ToothPartRun run(n);
        run.optimizer->iterates = &toothPart;
        run.optimizer->run(200 * n);
    }
    runDirect(n, &direct);
    long long evaluations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto run = std::make_unique<ToothPartRun>(n);
        state.ResumeTiming();
        run->optimizer->run(200 * n);
        evaluations += run->optimizer->evaluations;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    perEvaluation(state, evaluations);
    state.counters["same_iterates"] = toothPart == direct ? 1.0 : 0.0;
}

void BM_DirectLmdif(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    long long evaluations = 0;
    for (auto _ : state)
        evaluations += runDirect(n, nullptr);
    perEvaluation(state, evaluations);
}

// The raw residuals as one parameter block of n values.
struct CeresResiduals
{
    int n;
    bool operator()(double const* const* x, double* f) const
    {
        residuals(x[0], n, f);
        return true;
    }
};

void BM_CeresNumericDiff(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    long long evaluations = 0;
    for (auto _ : state)
    {
        std::vector<double> x(static_cast<size_t>(n), kStart);
        ceres::Problem problem;
        auto* cost =
            new ceres::DynamicNumericDiffCostFunction<CeresResiduals, ceres::FORWARD>(new CeresResiduals{n});
        cost->AddParameterBlock(n);
        cost->SetNumResiduals(2 * n);
        problem.AddResidualBlock(cost, nullptr, x.data());
        for (int k = 0; k < n; ++k)
        {
            problem.SetParameterLowerBound(x.data(), k, kLower);
            problem.SetParameterUpperBound(x.data(), k, kUpper);
        }
        ceres::Solver::Options options;
        options.linear_solver_type = ceres::DENSE_QR;
        options.function_tolerance = kTolerance;
        options.parameter_tolerance = kTolerance;
        options.gradient_tolerance = 0.0;
        options.max_num_iterations = 200;
        options.num_threads = 1;
        ceres::Solver::Summary summary;
        ceres::Solve(options, &problem, &summary);
        // One residual evaluation plus n for each numeric Jacobian.
        evaluations +=
            summary.num_residual_evaluations + static_cast<long long>(n) * summary.num_jacobian_evaluations;
    }
    perEvaluation(state, evaluations);
}

// Box mapping with normalisation: lmdif capped at one evaluation, then the regular and accelerated
// adjustment passes over 60 parameters.
void BM_AdjustmentPass(benchmark::State& state)
{
    long long evaluations = 0;
    for (auto _ : state)
    {
        NumberTable table(60);
        BenchOptimizer optimizer(&table, true);
        optimizer.run(1);
        evaluations += optimizer.evaluations;
    }
    state.counters["evals"] = static_cast<double>(evaluations) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_DriverRun)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToothPartRun)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableBuild)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectLmdif)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CeresNumericDiff)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdjustmentPass)->Unit(benchmark::kMillisecond);

// The Levenberg-Marquardt driver (tooth-part table, adapters, cosine mapping of [-2, 2]) against
// cminpack's lmdif called directly on the same residuals, and the adjustment pass over normalised
// parameters. The mapping changes the driver's path, so compare "per_eval_ns" (run time per cost
// evaluation, lmdif's own work included) rather than the run times.
// Run: build/bench/bench_optim.

#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/optim/LMOptimizer.h"
#include "design/optim/OptParamAdapter.h"
#include "design/optim/ToothPartOptParameters.h"

#include <benchmark/benchmark.h>
#include <cminpack-1/cminpack.h>

#include <vector>

namespace
{

// Chained Rosenbrock residuals: m = 2n.
void residuals(const double* x, int n, double* f)
{
    for (int k = 0; k < n; ++k)
    {
        f[2 * k] = 10.0 * (x[(k + 1) % n] - x[k] * x[k]);
        f[2 * k + 1] = 1.0 - x[k];
    }
}

// A "bench" kind table over plain numbers with bounds [-2, 2].
class NumberTable : public KTV::ToothPartOptParameters
{
public:
    explicit NumberTable(int n) : ToothPartOptParameters(nullptr, 8, 0, KTV::SetupOptions()), numbers(n, -1.2)
    {
        initialize(8);
    }
    std::string getKindName() override { return "bench"; }
    void prepareTeeth() override {}
    void buildTable() override
    {
        for (size_t k = 0; k < numbers.size(); ++k)
        {
            KTV::OptParamBounds bounds(0, -2.0, 2.0, 100.0);
            addParameter("P" + std::to_string(k), 8, bounds, new KTV::OptParamAdapter(&numbers[k]), 1.0,
                         "Default");
        }
    }
    std::vector<double> numbers;
};

class BenchOptimizer : public KTV::LMOptimizer
{
public:
    BenchOptimizer(NumberTable* table, bool adjust)
        : LMOptimizer("SulcusOptimizer", 2 * table->getCount(), table), m_table(table),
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
        }
        return m_f[static_cast<size_t>(i)];
    }
    void plotCost(const std::string&) override {}
    long long evaluations = 0;

private:
    NumberTable* m_table;
    std::vector<double> m_f;
};

void BM_DriverRun(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    long long evaluations = 0;
    for (auto _ : state)
    {
        NumberTable table(n);
        BenchOptimizer optimizer(&table, false);
        optimizer.run(200 * n);
        evaluations += optimizer.evaluations;
    }
    state.counters["per_eval_ns"] = benchmark::Counter(
        static_cast<double>(evaluations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["evals"] = static_cast<double>(evaluations) / static_cast<double>(state.iterations());
}

struct DirectContext
{
    long long evaluations = 0;
};

int directCallback(void* p, int, int n, const double* x, double* fvec, int)
{
    ++static_cast<DirectContext*>(p)->evaluations;
    residuals(x, n, fvec);
    return 0;
}

void BM_DirectLmdif(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int m = 2 * n;
    long long evaluations = 0;
    for (auto _ : state)
    {
        DirectContext context;
        std::vector<double> x(static_cast<size_t>(n), -1.2), diag(static_cast<size_t>(n), 1.0),
            fvec(static_cast<size_t>(m)), fjac(static_cast<size_t>(m * n)), qtf(static_cast<size_t>(n)),
            wa1(static_cast<size_t>(n)), wa2(static_cast<size_t>(n)), wa3(static_cast<size_t>(n)),
            wa4(static_cast<size_t>(m));
        std::vector<int> ipvt(static_cast<size_t>(n));
        int nfev = 0;
        lmdif(directCallback, &context, m, n, x.data(), fvec.data(), 1e-4, 1e-4, 0.0, 200 * n, 1e-4,
              diag.data(), 1, 100.0, 1, &nfev, fjac.data(), m, ipvt.data(), qtf.data(), wa1.data(),
              wa2.data(), wa3.data(), wa4.data());
        evaluations += context.evaluations;
    }
    state.counters["per_eval_ns"] = benchmark::Counter(
        static_cast<double>(evaluations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["evals"] = static_cast<double>(evaluations) / static_cast<double>(state.iterations());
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
        optimizer.setName("LMOptimizer");
        optimizer.run(1);
        evaluations += optimizer.evaluations;
    }
    state.counters["evals"] = static_cast<double>(evaluations) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_DriverRun)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectLmdif)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdjustmentPass)->Unit(benchmark::kMillisecond);

// The fit to crown's first pass (mode 0) and the base-surface optimisation on a molar abutment at
// the fixture's resolution: each optimiser's run against
// cminpack's lmdif called directly on the same residual vector (the optimiser's table, its private
// solver's penalties and the table's bound costs, as one callback). Both walk the same iterates
// ("same_iterates" is 1, checked before timing), so "per_eval_ns" compares the cost of one
// evaluation with the driver's work around it.
// Run: build/bench/bench_abutment_fits.
#include "PeerRatios.h"

#include "BenchCaseFolder.h"
#include "components/abutments/BaseSurfaceComp.h"
#include "components/abutments/tests/NeutralCriteria.h"
#include "data/access/ConnectionManager.h"
#include "data/records/AutomationCPP.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/LeadIn.h"
#include "data/records/Preference.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/inspection/InspectionToolComp.h"
#include "design/models/AbutmentCore.h"
#include "design/optim/AbutmentOptParameters.h"
#include "design/optim/AbutmentOptimizer.h"
#include "design/optim/BaseSurfaceOptParameters.h"
#include "design/optim/BaseSurfaceOptimizer.h"
#include "geometry/transforms/XForm.h"

#include <benchmark/benchmark.h>
#include <cminpack-1/cminpack.h>
#include <log4cxx/logger.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using namespace KTV;

constexpr int kTooth = 19;
// Passed to the driver and to lmdif alike; with different limits the two could stop at different
// iterates.
constexpr int kEvaluationLimit = 200;

// The settings root and a criteria catalogue; every item the abutment table reads gets a neutral
// row.
void prepareCatalogue()
{
    // The static makes the setup run once, however often the function is called. FitCase calls it
    // through a comma operator in its tooth initialiser, so the catalogue is in place before the
    // tooth is built.
    static const bool done = []
    {
        const std::filesystem::path folder = KTV::bench::makeBenchCaseFolder("abutment-fits");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its folder is registered below.
        std::ofstream(folder / "inspectioncriteria.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVANE_CASE_XML_2_4><TOOTH "
               "number=\"2147483647\">"
               "<RECORD name=\"ozt_inspection_criteria\"><PARAMETER "
               "name=\"Uf_insp_item\">AbutmentHeight</PARAMETER>"
               "<PARAMETER name=\"Uf_lower_bound_f1\">0</PARAMETER><PARAMETER "
               "name=\"Uf_upper_bound_f1\">100</PARAMETER>"
               "<PARAMETER name=\"Uf_lower_bound_i1\">0</PARAMETER><PARAMETER "
               "name=\"Uf_upper_bound_i1\">9</PARAMETER>"
               "<PARAMETER name=\"Uf_lower_tol\">0.5</PARAMETER><PARAMETER "
               "name=\"Uf_upper_tol\">0.5</PARAMETER>"
               "<PARAMETER name=\"Uf_ideal_value\">1</PARAMETER><PARAMETER "
               "name=\"Uf_tooth_type\">Default</PARAMETER>"
               "<PARAMETER "
               "name=\"Uf_apply_cond\">Default</PARAMETER></RECORD></TOOTH></QUORVANE_CASE_XML_2_4>\n";
        ConnectionManager* manager = DesignConnectionManager::getInstance();
        manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={XML File};PATH=" + folder.string() +
                          "\n");
        DesignConnectionManager::releaseInstance();
        KTV::test::giveEveryItemACriterion(64);
        return true;
    }();
    (void)done;
}

// An optimiser of the fits with its iterates kept and a direct lmdif run on its own residuals.
template <class Base> class FitOptimizer : public Base
{
public:
    using Base::Base;
    using Base::m_functions;
    using Base::m_parameters;
    using Base::m_tolerance;
    using Base::m_useBoundsCost;
    using Base::m_useParameterScaling;
    using Base::readSettings;

    // Every residual evaluation passes through here, finite-difference ones included, which makes
    // it the one place to count them and record the point. In timed runs iterates is null, so the
    // copying costs nothing there.
    void applyParameters() override
    {
        ++evaluations;
        if (iterates)
        {
            std::vector<double> x(static_cast<std::size_t>(m_parameters->getCount()));
            m_parameters->getVector(x.data());
            iterates->insert(iterates->end(), x.begin(), x.end());
        }
        Base::applyParameters();
    }

    // lmdif on the same residuals, with the driver's settings, its two stability evaluations
    // before and its final one after.
    void runDirect(int maxEvaluations)
    {
        // Comes first because the flags, tolerance and sizes used below are read after it.
        readSettings();
        const int n = m_parameters->getCount();
        // The bound costs add one residual per parameter after the functions. With 100 functions
        // and 12 parameters, m is 112.
        const int m = m_functions + (m_useBoundsCost ? n : 0);
        // The sizes are those lmdif requires: fjac holds m times n values with leading dimension
        // m, fvec and wa4 hold m, and the rest hold n.
        std::vector<double> x(static_cast<std::size_t>(n)), diag(static_cast<std::size_t>(n), 1.0),
            fvec(static_cast<std::size_t>(m)),
            fjac(static_cast<std::size_t>(m) * static_cast<std::size_t>(n)), qtf(static_cast<std::size_t>(n)),
            wa1(static_cast<std::size_t>(n)), wa2(static_cast<std::size_t>(n)),
            wa3(static_cast<std::size_t>(n)), wa4(static_cast<std::size_t>(m));
        std::vector<int> ipvt(static_cast<std::size_t>(n));
        int mode = 1;
        // In mode 1 lmdif picks its own scaling; in mode 2 it takes diag as given. The condition
        // stores each scale while testing it, and there is no early exit, so scales of 1, 0.5 and
        // 1 give mode 2 with all three in diag.
        if (m_useParameterScaling)
            for (int i = 0; i < n; ++i)
                if (!((diag[static_cast<std::size_t>(i)] = m_parameters->getScale(i)) == 1.0))
                    mode = 2;
        m_parameters->getVector(x.data());
        int nfev = 0;
        // These repeats are counted and recorded like any other evaluation. Dropping one would
        // make the list shorter than the driver's, and sameIterates would fail.
        residuals(this, m, n, x.data(), fvec.data(), 0);
        residuals(this, m, n, x.data(), fvec.data(), 0);
        // The tolerance serves as ftol, xtol and epsfcn, while gtol is 0. Through epsfcn it also
        // sets the difference step: lmdif uses its square root, so 1e-6 would move a parameter by
        // a thousandth of its value. The limit is tested between iterations, so the evaluations
        // made can exceed it.
        lmdif(&FitOptimizer::residuals, this, m, n, x.data(), fvec.data(), m_tolerance, m_tolerance, 0.0,
              maxEvaluations, m_tolerance, diag.data(), mode, 100.0, 1, &nfev, fjac.data(), m, ipvt.data(),
              qtf.data(), wa1.data(), wa2.data(), wa3.data(), wa4.data());
        // lmdif leaves its accepted point in x. Setting it and evaluating once more leaves the
        // table and the model on that point.
        m_parameters->setFromVector(x.data());
        residuals(this, m, n, x.data(), fvec.data(), 0);
    }

    long long evaluations = 0;
    // Borrowed, and null when nothing is to be recorded. The vector must outlive the run.
    std::vector<double>* iterates = nullptr;

private:
    // Static because lmdif takes a plain function pointer; p carries the object. The last argument
    // is ignored, so the progress calls that nprint 1 asks for are full evaluations too, although
    // lmdif leaves them out of its own count. Returning a negative value would stop the run.
    static int residuals(void* p, int m, int n, const double* x, double* fvec, int)
    {
        auto* self = static_cast<FitOptimizer*>(p);
        // The order matters: the table takes x, the model is updated from the table, and only then
        // are residuals read.
        self->m_parameters->setFromVector(x);
        self->applyParameters();
        const int b = self->m_useBoundsCost ? n : 0;
        // With m 112 and 12 bound costs, i from 0 to 99 goes to evaluate, and 100 becomes
        // boundCost(0).
        for (int i = 0; i < m; ++i)
            fvec[i] = i < m - b ? self->evaluate(i) : self->boundCost(i - (m - b));
        return 0;
    }
};

// A molar abutment under its crown, and the fit's snapshot of the tooth.
struct FitCase
{
    // The shipped site settings' material constants (conf/defaults.txt) and the channel clearance's
    // tool radius, as the generated cases give them.
    FitCase()
        : tooth((prepareCatalogue(), kTooth),
                {"*Constants*Titanium.MinimumWallThickness: 0.2",
                 "*Constants*Zirconia.MinimumWallThickness: 0.2", "*Constants*Titanium.ToolRadius: 0.95",
                 "*Constants*Zirconia.ToolRadius: 0.95", "*Constants*Titanium.ToolRadiusE: 0.95",
                 "*Constants*Zirconia.ToolRadiusE: 0.95", "*Constants*FormToolMarginOffset: 0.0"})
    {
        AbutmentComp* abutment = tooth.tree.abutment;
        // The abutment table reads the inspection's limits through the abutment's inspection tool.
        abutment->addChild(new InspectionToolComp("InspectionTool", tooth.tree.id, kTooth));
        // The base-surface optimisation shapes the abutment's base surface component.
        abutment->addChild(new BaseSurfaceComp("BaseSurface", tooth.tree.id, kTooth));
        ToothUnitComp* unit = tooth.tree.unit;
        // Stays at its default values if the unit has no crown parameters.
        CrownParameters crown;
        if (CrownParameters* c = unit->getCrownParametersOfUnit())
            crown.assign(*c);
        Preference preference;
        abutment->getPreference(preference);
        const XForm identity;
        // The starting state of every fit. It is taken once, and the fits work on a copy, so this
        // map keeps its values.
        snapshots[kTooth] = ToothPartSnapshot(
            crown, CrownOffsetParameters(), tooth.margin->getParams(), abutment->getParams(),
            unit->getCrownTransformParameters(), *abutment->getTransformParameters(), Point3(0.0, 1.0, 0.0),
            preference, abutment->getInterfaceParameters(), &identity, 1, &automation);
        switches.absoluteShoulders = true;
        switches.bevels = true;
    }
    // A fresh table and optimiser for one run of the fit to crown's first pass (mode 0).
    std::unique_ptr<FitOptimizer<AbutmentOptimizer>> crownFit()
    {
        // Each run starts again from the same values, because an earlier fit may have changed
        // work.
        work = snapshots;
        // Replacing the table destroys the previous one, to which an earlier optimiser still holds
        // a raw pointer. Be done with one optimiser before asking for the next.
        table = std::make_unique<AbutmentOptParameters>(&work, kTooth, mode, switches, tooth.tree.root.get());
        // The member is typed as the common base so that one slot serves both fits; the cast gives
        // back the type that was just created.
        auto made = std::make_unique<FitOptimizer<AbutmentOptimizer>>(
            false, static_cast<AbutmentOptParameters*>(table.get()), tooth.tree.root.get(), &mode, &switches,
            OptWeightConfig("Default", 1.0));
        // The direct lmdif run has no matching step, so it is switched off to keep the two
        // comparable.
        made->setAdjustAfterRun(false);
        return made;
    }
    // The same for the base-surface optimisation (mode 0, the lead-in's outer radius as the
    // smallest width).
    std::unique_ptr<FitOptimizer<BaseSurfaceOptimizer>> baseSurfaceFit()
    {
        // Shares work and table with crownFit, so the rule of one live optimiser at a time holds
        // across both fits.
        work = snapshots;
        const double minimumWidth = LeadIn(tooth.tree.abutment->getInterfaceParameters()).leadInRadius2;
        table = std::make_unique<BaseSurfaceOptParameters>(&work, kTooth, mode, switches, minimumWidth);
        auto made = std::make_unique<FitOptimizer<BaseSurfaceOptimizer>>(
            false, static_cast<BaseSurfaceOptParameters*>(table.get()), tooth.tree.root.get(), &mode,
            &switches, OptWeightConfig("Default", 1.0));
        made->setAdjustAfterRun(false);
        return made;
    }

    test::AbutmentTooth tooth;
    std::vector<AutomationCPP> automation;
    ToothPartOptParameters::SnapshotMap snapshots, work;
    SetupOptions switches;
    int mode = 0;
    std::unique_ptr<ToothPartOptParameters> table;
};

FitCase& fitCase()
{
    // Built on first use, which is the iterate check in main, so its setup isn't part of any
    // timing.
    static FitCase c;
    return c;
}

void perEvaluation(benchmark::State& state, long long evaluations)
{
    // The rate flag divides the evaluations by the elapsed time and the invert flag turns that
    // round into time per evaluation: 400 evaluations in 2 seconds come to 5 milliseconds each.
    state.counters["per_eval_ns"] = benchmark::Counter(
        static_cast<double>(evaluations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // An average per run of the fit: 600 evaluations over 3 iterations give 200.
    state.counters["evals"] = static_cast<double>(evaluations) / static_cast<double>(state.iterations());
}

// Both runs of a fit walk the same iterates; printed once, before timing.
template <class Make> bool sameIterates(const char* name, Make make)
{
    // The two runs sit in separate scopes so that the first optimiser is gone before the second
    // make replaces the table it points to.
    std::vector<double> driver, direct;
    std::size_t count = 0;
    {
        auto o = make();
        o->iterates = &driver;
        o->run(kEvaluationLimit);
        count = static_cast<std::size_t>(fitCase().table->getCount());
    }
    {
        auto o = make();
        o->iterates = &direct;
        o->runDirect(kEvaluationLimit);
    }
    std::printf("%s: %zu parameters, %zu values of the driver's iterates, %zu of lmdif's; the same: %s\n",
                name, count, driver.size(), direct.size(), driver == direct ? "yes" : "no");
    // Exact comparison of length and values: one extra evaluation, or a difference in the last
    // digit of one parameter, is enough to fail.
    return driver == direct;
}

// Both flags are set in main before the benchmarks run, and main stops if either is false.
bool g_sameCrownFit = false;
bool g_sameBaseSurfaceFit = false;

// The driver and the direct run share this loop, so both pay the same overhead.
template <class Make> void timeRun(benchmark::State& state, Make make, bool direct, bool same)
{
    long long evaluations = 0;
    for (auto _ : state)
    {
        // Copying the snapshots and building the table and optimiser are left out of the time. A
        // fresh optimiser is needed each time, since a finished run leaves its parameters at the
        // solution.
        state.PauseTiming();
        auto o = make();
        state.ResumeTiming();
        if (direct)
            o->runDirect(kEvaluationLimit);
        else
            o->run(kEvaluationLimit);
        evaluations += o->evaluations;
    }
    perEvaluation(state, evaluations);
    state.counters["same_iterates"] = same ? 1.0 : 0.0;
}

// Written by BM_FitToCrownFirstPass and read by the ratio functions in main. It starts at 1 so
// that the division there is defined even if that benchmark was filtered out.
double g_crownFitEvaluations = 1.0;

void BM_FitToCrownFirstPass(benchmark::State& state)
{
    timeRun(
        state, [] { return fitCase().crownFit(); }, false, g_sameCrownFit);
    // The counter carries no rate flag, so this is the plain number per run. Each repetition
    // writes it again and the last one stays.
    g_crownFitEvaluations = state.counters["evals"];
}
BENCHMARK(BM_FitToCrownFirstPass)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_FitToCrownFirstPassLmdif(benchmark::State& state)
{
    timeRun(
        state, [] { return fitCase().crownFit(); }, true, g_sameCrownFit);
}
BENCHMARK(BM_FitToCrownFirstPassLmdif)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_OptimizeBaseSurface(benchmark::State& state)
{
    timeRun(
        state, [] { return fitCase().baseSurfaceFit(); }, false, g_sameBaseSurfaceFit);
}
BENCHMARK(BM_OptimizeBaseSurface)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_OptimizeBaseSurfaceLmdif(benchmark::State& state)
{
    timeRun(
        state, [] { return fitCase().baseSurfaceFit(); }, true, g_sameBaseSurfaceFit);
}
BENCHMARK(BM_OptimizeBaseSurfaceLmdif)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The core completion measure on the core at 40 and 120 profiles, reported as its share of one
// evaluation of the fit to crown.
void BM_CoreCompletion(benchmark::State& state)
{
    AbutmentComp* abutment = fitCase().tooth.tree.abutment;
    AbutmentCore* core = abutment->getCore();
    // Changes the core that the whole fixture shares, which is why the resolution is put back
    // after the loop.
    core->setResolution(static_cast<int>(state.range(0)));
    std::vector<double> penalties;
    double band = 0.0;
    // One untimed call first, so that work caused by the new resolution and the growth of the
    // vector stay out of the loop.
    abutment->computeCoreCompletion(penalties, band);
    for (auto _ : state)
    {
        // Empties the vector but keeps its capacity, so the timed calls can fill it without
        // allocating again.
        penalties.clear();
        benchmark::DoNotOptimize(abutment->computeCoreCompletion(penalties, band));
    }
    state.counters["penalties"] = static_cast<double>(penalties.size());
    // Later benchmarks, and repetitions of this one, start from 40 profiles again.
    core->setResolution(40);
}
BENCHMARK(BM_CoreCompletion)->Arg(40)->Arg(120)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    // Done before the first fit, so that messages below error level add no cost to the timed runs.
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getError());
    g_sameCrownFit = sameIterates("fit to crown, first pass", [] { return fitCase().crownFit(); });
    g_sameBaseSurfaceFit =
        sameIterates("base-surface optimisation", [] { return fitCase().baseSurfaceFit(); });
    // If the iterates differ, the two runs do different work and their times say nothing about the
    // driver's overhead, so nothing is timed.
    if (!g_sameCrownFit || !g_sameBaseSurfaceFit)
        return 1;
    // For the two fits the plain time ratio is also the ratio per evaluation, because both sides
    // make the same number. The core completion entries have an infinite limit and are only
    // reported. There, a fit of 50000 over 200 evaluations is 250 each, so a measure of 10 in the
    // same unit gives a share of 0.04.
    return KTV::bench::runWithRatios(
        argc, argv,
        {{"BM_FitToCrownFirstPass/repeats:5", "BM_FitToCrownFirstPassLmdif/repeats:5", 1.15,
          "<= 1.15 per evaluation (same iterates)"},
         {"BM_OptimizeBaseSurface/repeats:5", "BM_OptimizeBaseSurfaceLmdif/repeats:5", 1.15,
          "<= 1.15 per evaluation (same iterates)"},
         {"BM_CoreCompletion/40/repeats:5", "BM_FitToCrownFirstPass/repeats:5",
          std::numeric_limits<double>::infinity(), "share of one fit evaluation (reported)",
          [](double ours, double fit) { return ours / (fit / g_crownFitEvaluations); }},
         {"BM_CoreCompletion/120/repeats:5", "BM_FitToCrownFirstPass/repeats:5",
          std::numeric_limits<double>::infinity(), "share of one fit evaluation (reported)",
          [](double ours, double fit) { return ours / (fit / g_crownFitEvaluations); }}});
}

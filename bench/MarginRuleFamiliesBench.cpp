// The margin rules of the margin set-up over implant teeth of every width option: the design
// solver's multi-threaded pass against oneTBB's parallel_for over the same rules (the calling
// thread's rules first), on 1 and 15 threads, with the residuals checked equal before anything is
// timed; the same pass over as many trivial rules is printed beside.
// Case: upper teeth 3, 5, 8, 12 and 14 on round margins, each with the cast-feature fixture's gap
// output and a detected gingival outline and sulcus where the option uses them.
// Run: build/bench/bench_rule_families.

#include "PeerRatios.h"
#include "TrivialRule.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/abutment/margin/tests/SulcusTree.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/setup/SetupOptions.h"
#include "editor/bus/Command.h"

#include <benchmark/benchmark.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <limits>
#include <memory>
#include <vector>

namespace
{

// Five teeth, built once behind marginCase(), serve three benchmarks, and each benchmark has the
// teeth add their rules to a solver of its own. The solver benchmark times solvePass() directly.
// The oneTBB one runs the rule objects its solver holds through tbbMarginPass(), after one untimed
// solver pass has supplied the residuals to compare with. The trivial benchmark takes nothing but
// the rule count from the margin rules. marginRuleFamilyRatios() refers to the results by their
// registered names, so a changed function name, Arg or UseRealTime must be carried over there.
class MarginBenchSelect : public KTV::Command
{
};

// One implant tooth with its margin set-up's rules for a width option.
struct MarginTooth
{
    MarginTooth(int tooth, int option) : sulcus(tooth, 3.5, 1.2)
    {
        KTV::test::MarginTissueTree& tree = sulcus.tree;
        for (const char* key : {"EpsMinFilletRadius", "EpsMaxTaperAngle", "CuspRadius"})
            KTV::test::addSetting("Constants", key, "0.4");
        MarginBenchSelect select;
        tree.root.dbselect(select);
        tree.abutment->useTissueCone(85.0);
        // In MarginCase this sends teeth 3 and 14 (options 0 and 4) to the cast outputs, and teeth
        // 5, 8 and 12 (options 1 to 3) to the sulcus outputs.
        if (option == 0 || option == 4)
            tree.addCastOutputs(1.2);
        else
            sulcus.addOutputs(3.7, 3.9);
        KTV::Preference preference;
        preference.setMarginWidthOption(option);
        preference.setMarginHeightOption(0);
        preference.setFacialDepth(0.5);
        preference.setLingualDepth(0.6);
        preference.setMesialDepth(0.4);
        preference.setDistalDepth(0.3);
        tree.abutment->usePreference(preference);
        KTV::InterfaceParameters interface;
        interface.interfaceId = 7;
        interface.interfaceDia = 4.0;
        interface.koHeight = 1.0;
        interface.koDia = 2.5;
        interface.koHeight2nd = 2.0;
        interface.koDia2nd = 3.5;
        tree.abutment->useInterface(interface);
    }
    KTV::test::SulcusTree sulcus;
};

struct MarginCase
{
    MarginCase()
    {
        // Teeth 3, 5, 8, 12 and 14 get options 0, 1, 2, 3 and 4 in that order; a sixth tooth would
        // wrap round to option 0.
        int option = 0;
        for (int tooth : {3, 5, 8, 12, 14})
            teeth.push_back(std::make_unique<MarginTooth>(tooth, option++ % 5));
    }
    void addRules(KTV::CSolver& solver) const
    {
        KTV::SetupOptions options;
        for (const auto& tooth : teeth)
            tooth->sulcus.tree.margin->configureOptimization(&solver, 1, options);
    }
    // Held by pointer, so a tooth keeps its address while the vector grows and MarginTooth need
    // not be movable.
    std::vector<std::unique_ptr<MarginTooth>> teeth;
};

MarginCase& marginCase()
{
    // Built on the first call and deliberately left undeleted, so no fixture destructor runs at
    // program exit.
    static MarginCase* c = new MarginCase();
    return *c;
}

class MarginPassRunner : public KTV::CSolverMultiThreaded
{
public:
    using CSolverMultiThreaded::CSolverMultiThreaded;
    void pass() { solvePass(); }
};

// Returns the penalties in rule order, whatever order the threads finish in, so the result can be
// compared with the solver's element by element. Building both vectors is part of the time
// measured.
std::vector<double> tbbMarginPass(const KTV::CSolver::Rules& rules, tbb::task_arena& arena)
{
    std::vector<KTV::Constraint*> parallel;
    // A rule goes to the parallel list when it is parallelSafe and not keepOnCallingThread; a
    // parallelSafe rule that has keepOnCallingThread set is still solved here.
    for (const auto& rule : rules)
        if (!rule->parallelSafe || rule->keepOnCallingThread)
            rule->solve();
        else
            parallel.push_back(rule.get());
    // The arena caps the threads at the benchmark's argument. The call returns after the whole
    // loop is done, so the penalties read below are complete.
    arena.execute(
        [&] {
            tbb::parallel_for(std::size_t(0), parallel.size(), [&](std::size_t k) { parallel[k]->solve(); });
        });
    std::vector<double> residuals;
    for (const auto& rule : rules)
        residuals.insert(residuals.end(), rule->penalties.begin(), rule->penalties.end());
    return residuals;
}

void BM_MarginRulesSolverPass(benchmark::State& state)
{
    MarginPassRunner solver(false);
    solver.setThreadCount(static_cast<int>(state.range(0)));
    marginCase().addRules(solver);
    for (auto _ : state)
    {
        solver.pass();
        benchmark::DoNotOptimize(solver.getResiduals().data());
    }
    state.counters["rules"] = static_cast<double>(solver.getConstraints().size());
    state.counters["residuals"] = static_cast<double>(solver.getResiduals().size());
}
// The work is spread over threads, so wall-clock time is what counts; UseRealTime also adds the
// "/real_time" suffix that the ratio table looks up.
BENCHMARK(BM_MarginRulesSolverPass)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MarginRulesTbbPass(benchmark::State& state)
{
    MarginPassRunner solver(false);
    solver.setThreadCount(1);
    marginCase().addRules(solver);
    solver.pass();
    // Copied before tbbMarginPass() solves the same rule objects again.
    const std::vector<double> expected = solver.getResiduals();
    tbb::task_arena arena(static_cast<int>(state.range(0)));
    // The comparison is exact, without a tolerance: another count, another order or a NaN in
    // either vector also makes it fail.
    if (tbbMarginPass(solver.getConstraints(), arena) != expected)
    {
        state.SkipWithError("oneTBB residuals differ from the solver's");
        return;
    }
    for (auto _ : state)
    {
        const std::vector<double> residuals = tbbMarginPass(solver.getConstraints(), arena);
        benchmark::DoNotOptimize(residuals.data());
    }
}
BENCHMARK(BM_MarginRulesTbbPass)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MarginTrivialRulesPass(benchmark::State& state)
{
    // This solver is never run; it is filled to learn how many trivial rules to add.
    MarginPassRunner marginRules(false);
    marginCase().addRules(marginRules);
    MarginPassRunner solver(false);
    solver.setThreadCount(static_cast<int>(state.range(0)));
    for (std::size_t k = 0; k < marginRules.getConstraints().size(); ++k)
        solver.addUnchecked(marginCase().teeth.front()->sulcus.tree.margin, nullptr,
                            std::make_unique<KTV::bench::TrivialRule>());
    for (auto _ : state)
    {
        solver.pass();
        benchmark::DoNotOptimize(solver.getResiduals().data());
    }
}
BENCHMARK(BM_MarginTrivialRulesPass)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The margin family's ratios; bench/RuleFamiliesBench.cpp runs every family's benchmarks.
std::vector<KTV::bench::RatioTarget> marginRuleFamilyRatios()
{
    // No finite ratio exceeds infinity, so the trivial-rule rows are reported without a limit.
    const double inf = std::numeric_limits<double>::infinity();
    // The solver's name comes first and its peer's second: at 1.15, a oneTBB pass of 10 ms allows
    // the solver 11.5 ms.
    return {
        {"BM_MarginRulesSolverPass/1/real_time", "BM_MarginRulesTbbPass/1/real_time", 1.15, "<= 1.15x", {}},
        {"BM_MarginRulesSolverPass/15/real_time", "BM_MarginRulesTbbPass/15/real_time", 1.15, "<= 1.15x", {}},
        {"BM_MarginTrivialRulesPass/1/real_time",
         "BM_MarginRulesSolverPass/1/real_time",
         inf,
         "(reported)",
         {}},
        {"BM_MarginTrivialRulesPass/15/real_time",
         "BM_MarginRulesSolverPass/15/real_time",
         inf,
         "(reported)",
         {}}};
}

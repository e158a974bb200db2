/*
 * Tests the optimizer that fits one set of numbers per tooth against penalty rules. CaseTree
 * builds a small component tree whose crowns hand the test's own functions to the solver,
 * NumberTable holds the numbers being varied, and RuleOptimizer joins the two by looking up crowns
 * by tooth. The rules are copied into the solver while RuleOptimizer is constructed, so a test
 * fills tree.crowns first. Tree and table are declared before the optimizer because it keeps using
 * them until it is destroyed. Threading and the cost plot depend on process-wide settings, which
 * ScopedThreading and PlotFolder set for a scope.
 */
#include "design/optim/ToothPartOptimizer.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/optim/tests/KindFixtures.h"
#include "design/optim/tests/OptTestSupport.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

using KTV::CSolver;
using KTV::OptParamBounds;
using KTV::OptWeightConfig;
using KTV::SetupOptions;
using KTV::ToothPartComp;
using KTV::ToothPartOptimizer;
using KTV::ToothPartSnapshot;
using KTV::test::NumberRow;
using KTV::test::NumberTable;

namespace
{

const char* const kLogger = "morvane.lib.crownoptimizer.toothpartoptimizer";

using PartRule = KTV::test::FunctionRule;

// A real crown whose optimisation constraints are the test's rules.
class RuleCrown : public KTV::CrownComp
{
public:
    RuleCrown(const brandel::CaseId& id, int tooth) : CrownComp("Crown", id, tooth) {}
    void configureOptimization(CSolver* solver, int mode, const SetupOptions&) override
    {
        configuredMode = mode;
        // Each function becomes a constraint of its own, so a crown with two rules adds two
        // constraints to the solver.
        for (auto& penalties : rules)
            solver->addUnchecked(this, nullptr, std::make_unique<PartRule>("Rule", penalties));
    }
    std::vector<std::function<std::vector<double>()>> rules;
    // Stays -1 until configureOptimization is called, so a test can tell a mode that arrived from
    // none at all.
    int configuredMode = -1;
};

// Case root 10003206 with one restoration and a unit and rule crown per tooth.
struct CaseTree
{
    explicit CaseTree(const std::vector<int>& teeth)
        : id(10003206), root(std::make_unique<KTV::QuorvaneCaseComp>(id, 0))
    {
        // An empty tooth list has no first element to read, so the restoration then gets tooth 0.
        auto* restoration = new KTV::RestorationComp("Restoration", id, teeth.empty() ? 0 : teeth[0], 0);
        root->addChild(restoration);
        for (int tooth : teeth)
        {
            auto* unit = new KTV::ToothUnitComp("ToothUnit", id, tooth);
            restoration->addChild(unit);
            auto* crown = new RuleCrown(id, tooth);
            // The number differs from the tooth so that log texts show which one is printed: tooth
            // 8 appears as part 208.
            crown->setNumber(tooth + 200);
            unit->addChild(crown);
            new KTV::ConstraintMessageComp("ConstraintMessage", id, tooth, crown);
            crowns[tooth] = crown;
            // Indexing the map is enough to create a default snapshot; the keys of this map are
            // the teeth the number table works on.
            snapshots[tooth];
        }
    }
    // Must stay declared before root: members are initialised in declaration order and root's
    // initialiser reads id.
    brandel::CaseId id;
    std::unique_ptr<KTV::QuorvaneCaseComp> root;
    std::map<int, RuleCrown*> crowns;
    KTV::ToothPartOptParameters::SnapshotMap snapshots;
};

class RuleOptimizer : public ToothPartOptimizer
{
public:
    RuleOptimizer(const std::string& name, NumberTable* table, CaseTree& tree, const OptWeightConfig& weights,
                  bool allowThreads, int mode = 1)
        : ToothPartOptimizer(name, true, table, tree.root.get(), &mode, &defaultOptions(), weights,
                             allowThreads),
          m_tree(tree)
    {
        // Called here and not in the base constructor, because the overrides below, and m_tree
        // which GetComponent reads, can be used only once the base part is complete.
        setupSolver();
    }
    ToothPartComp* GetComponent(int tooth) override
    {
        auto found = m_tree.crowns.find(tooth);
        // Throws for an unknown tooth, where indexing the map would quietly insert a null crown.
        if (found == m_tree.crowns.end())
            throw std::runtime_error("no crown of tooth " + std::to_string(tooth));
        return found->second;
    }
    // Records only the order of the calls. The snapshot can stay untouched because the rules read
    // their numbers straight from the table.
    void apply(int tooth, ToothPartSnapshot&) override { applied.push_back(tooth); }
    CSolver* solver() const { return m_solver; }
    const std::vector<ToothPartComp*>& parts() const { return m_parts; }

    std::vector<int> applied;

private:
    static const SetupOptions& defaultOptions()
    {
        // A function-local static lives until the program ends, so the address given to the base
        // constructor stays valid.
        static const SetupOptions options;
        return options;
    }
    CaseTree& m_tree;
};

// Sets the solver's threading switch for a scope and puts the old text back on leaving, even when
// an ASSERT returns early. It has to exist before the optimizer, whose solver class is already
// settled after construction.
class ScopedThreading
{
public:
    explicit ScopedThreading(bool on)
        : m_previous(KTV::Config::getString("Constants", "UseMultiThreadingForSolver"))
    {
        KTV::Config::overrideItem("Constants", "UseMultiThreadingForSolver", on ? "yes" : "no");
    }
    ~ScopedThreading() { KTV::Config::overrideItem("Constants", "UseMultiThreadingForSolver", m_previous); }

private:
    std::string m_previous;
};

// One parameter per tooth; each tooth's rule pulls its number to tooth / 4.
void pullToTargets(CaseTree& tree, NumberTable& table)
{
    // Entry k of numbers belongs to entry k of getTeeth only while the table has one parameter per
    // tooth.
    for (size_t k = 0; k < table.getTeeth().size(); ++k)
    {
        const int tooth = table.getTeeth()[k];
        // The rule keeps this address, so it sees each value the solver writes. The numbers vector
        // must not be resized afterwards.
        double* number = &table.numbers[k];
        tree.crowns[tooth]->rules.push_back([number, tooth]
                                            { return std::vector<double>{*number - tooth / 4.0}; });
    }
}

} // namespace

TEST(ToothPartOptimizer, SolvesOncePerEvaluationAndReachesEachToothsTarget)
{
    for (bool threaded : {false, true})
    {
        ScopedThreading threading(threaded);
        CaseTree tree({8, 14});
        NumberTable table(&tree.snapshots, 0, {{"Place", OptParamBounds(0, 0, 10, 100), 1.0}});
        pullToTargets(tree, table);
        // Mode 5 differs from the default 1, so finding it in the crown proves that the argument
        // was passed on.
        RuleOptimizer optimizer("LMOptimizer", &table, tree, OptWeightConfig("NoSuchSet", 1.0), true, 5);
        EXPECT_EQ(dynamic_cast<KTV::CSolverMultiThreaded*>(optimizer.solver()) != nullptr, threaded);
        // Two teeth with one rule of one penalty each give two functions.
        EXPECT_EQ(optimizer.getFunctions(), 2);
        EXPECT_EQ(tree.crowns[8]->configuredMode, 5);
        ASSERT_EQ(optimizer.parts().size(), 2u);
        EXPECT_EQ(optimizer.parts()[0], tree.crowns[8]);
        // By now both teeth have gone through apply twice, in table order.
        EXPECT_EQ(optimizer.applied, (std::vector<int>{8, 14, 8, 14}));

        optimizer.run(500);
        // Targets are 8 / 4 = 2 and 14 / 4 = 3.5; both numbers start at 1, so the solver has to
        // move each by a different amount.
        EXPECT_NEAR(table.numbers[0], 2.0, 1e-3) << threaded;
        EXPECT_NEAR(table.numbers[1], 3.5, 1e-3) << threaded;
        EXPECT_LT(optimizer.getCost(), 1e-6);
        EXPECT_TRUE(optimizer.validate());
    }
}

TEST(ToothPartOptimizer, SolverIsMultiThreadedOnlyWhenAllowedAndConfigured)
{
    struct Case
    {
        bool setting;
        bool allowed;
        bool threaded;
    };
    // Both flags are needed: either one switched off must give the plain solver.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}})
    {
        ScopedThreading threading(c.setting);
        CaseTree tree({8});
        NumberTable table(&tree.snapshots, 0, {});
        RuleOptimizer optimizer("LMOptimizer", &table, tree, OptWeightConfig("NoSuchSet", 1.0), c.allowed);
        EXPECT_EQ(dynamic_cast<KTV::CSolverMultiThreaded*>(optimizer.solver()) != nullptr, c.threaded);
        EXPECT_FALSE(optimizer.solver()->onlyNeeded());
    }
}

TEST(ToothPartOptimizer, EveryToothsConstraintsTakeTheWeightOnce)
{
    // A weight of 1 cannot reveal a double application, since 1 x 1 is still 1; the run with 2
    // can.
    for (double weight : {1.0, 2.0})
    {
        CaseTree tree({8, 13, 14});
        NumberTable table(&tree.snapshots, 0, {});
        for (auto& crown : tree.crowns)
            crown.second->rules.assign(2, [] { return std::vector<double>{1.0}; });
        RuleOptimizer optimizer("LMOptimizer", &table, tree, OptWeightConfig("NoSuchSet", weight), false);
        // Three teeth with two rules each make six constraints.
        ASSERT_EQ(optimizer.solver()->getConstraints().size(), 6u);
        for (const auto& rule : optimizer.solver()->getConstraints())
            EXPECT_EQ(rule->weight, weight);
        EXPECT_EQ(optimizer.getFunctions(), 6);
        // The raw penalty is 1, so weight 2 must give 2; a weight applied twice would give 4.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(optimizer.evaluate(i), weight);
    }
}

TEST(ToothPartOptimizer, PenaltyCountChangeBetweenSolvesIsRefused)
{
    CaseTree tree({8});
    NumberTable table(&tree.snapshots, 0, {});
    int solves = 0;
    // Returns one penalty on the first solve and two on each later one, all of value 0.5.
    tree.crowns[8]->rules.push_back([&solves] { return std::vector<double>(++solves == 1 ? 1 : 2, 0.5); });
    RuleOptimizer optimizer("LMOptimizer", &table, tree, OptWeightConfig("NoSuchSet", 1.0), false);
    // The first solve has happened by now and fixes the expected count at 1.
    EXPECT_EQ(optimizer.getFunctions(), 1);
    KTV::test::LogCapture log(kLogger);
    try
    {
        // Evaluating solves again, gets two penalties where one is expected, and must throw.
        optimizer.evaluate(0);
        // Reached only when evaluate returned normally, which is the failing case.
        ADD_FAILURE();
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Size of penalty vector does not match across iterations!");
    }
    EXPECT_EQ(log.messagesAt("ERROR"),
              (std::vector<std::string>{"Size of penalty vector does not match across "
                                        "iterations!",
                                        "  PREV: 1, CUR: 2"}));
    // A first count of 0 is no mismatch.
    EXPECT_EQ(optimizer.checkPenaltySize(0), 2);
    // A previous count equal to the current one passes, and the current count comes back.
    EXPECT_EQ(optimizer.checkPenaltySize(2), 2);
}

TEST(ToothPartOptimizer, ValidateLogsEveryPartAndFailsOnAnyInvalidOne)
{
    CaseTree tree({8, 14});
    NumberTable table(&tree.snapshots, 0, {});
    for (auto& crown : tree.crowns)
        crown.second->rules.push_back([] { return std::vector<double>{0.5, 0.5}; });
    RuleOptimizer optimizer("LMOptimizer", &table, tree, OptWeightConfig("NoSuchSet", 1.0), false);
    // Makes only the crown of tooth 8 invalid. Tooth 14 stays valid, so the test also shows that
    // one bad part is enough for a false result and that the check goes on to the next part.
    tree.crowns[8]->setShiftActive(false);
    KTV::test::LogCapture log(kLogger);
    EXPECT_FALSE(optimizer.validate());
    const auto infos = log.messagesAt("INFO");
    // The cost is a sum of squares: four penalties of 0.5 give 4 x 0.25 = 1.
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Final cost: 1"), infos.end());
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Tooth Part 208: Invalid."), infos.end());
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Tooth Part 214: Valid."), infos.end());
    // One line per rule, each with its own squares: 0.25 + 0.25 = 0.5.
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Rule - TOTAL PENALTY =0.5\nRule - TOTAL PENALTY =0.5"),
              infos.end());
}

TEST(ToothPartOptimizer, EmptyTableGivesNoPartsAndNoFunctions)
{
    CaseTree tree({});
    NumberTable table(&tree.snapshots, 0, {});
    RuleOptimizer optimizer("LMOptimizer", &table, tree, OptWeightConfig("NoSuchSet", 1.0), false);
    EXPECT_TRUE(optimizer.parts().empty());
    EXPECT_EQ(optimizer.getFunctions(), 0);
    EXPECT_TRUE(optimizer.solver()->getConstraints().empty());
    // With no parts there is none that could fail, so the result is true.
    EXPECT_TRUE(optimizer.validate());
}

TEST(ToothPartOptimizer, MissingPartEndsTheConstruction)
{
    CaseTree tree({8});
    // Adds tooth 9 to the table's teeth without a crown in the tree, so GetComponent throws inside
    // the constructor.
    tree.snapshots[9];
    NumberTable table(&tree.snapshots, 0, {});
    EXPECT_THROW(RuleOptimizer("LMOptimizer", &table, tree, OptWeightConfig("NoSuchSet", 1.0), false),
                 std::runtime_error);
}

TEST(ToothPartOptimizer, PrintResultNamesTheSetupMode)
{
    CaseTree tree({8});
    NumberTable table(&tree.snapshots, 0, {});
    // The last argument is mode 0, which selects the text about not using a restoration.
    RuleOptimizer optimizer("LMOptimizer", &table, tree, OptWeightConfig("NoSuchSet", 1.0), false, 0);
    KTV::test::LogCapture log(kLogger);
    optimizer.printResult();
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "DEBUG Ending optimization...");
    EXPECT_EQ(lines[1], "INFO [Mode]: Not using restoration...");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the text after "Status: " open.
    EXPECT_EQ(lines[2].rfind("INFO *** Optimization Result ***\nTime consumed: 0 sec. \nStatus: ", 0), 0u);
}

namespace
{

// A logs folder of its own for the cost plot: <public>/app/logs.
class PlotFolder
{
public:
    PlotFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ktv-plot-XXXXXX").string();
        // mkdtemp writes the unique name over the six X characters in the buffer, so pattern
        // itself then holds the path.
        m_root = ::mkdtemp(&pattern[0]) ? pattern : std::string();
        std::filesystem::create_directories(logs());
        const char* previous = std::getenv("QUORVANE_PUBLIC");
        // Copied into a string at once, because the pointer from getenv may not survive the setenv
        // below.
        m_previous = previous ? previous : "";
        ::setenv("QUORVANE_PUBLIC", m_root.c_str(), 1);
        ::setenv("QUORVANE_APP", "app", 1);
    }
    ~PlotFolder()
    {
        ::setenv("QUORVANE_PUBLIC", m_previous.c_str(), 1);
        std::error_code error;
        // The overload with an error code reports a failed removal without throwing out of the
        // destructor.
        std::filesystem::remove_all(m_root, error);
    }
    std::string logs() const { return m_root + "/app/logs"; }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // plotCost reads it.
    void control(const std::string& text) const { std::ofstream(logs() + "/test_genplot.txt") << text; }
    std::vector<std::string> lines(const std::string& name) const
    {
        // A file that does not exist yields an empty list, which the size checks of the caller
        // then report.
        std::ifstream in(logs() + "/" + name);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(logs() + "/" + name); }

private:
    std::string m_root;
    std::string m_previous;
};

} // namespace

TEST(ToothPartOptimizer, CostPlotSweepsTheNamedParameterOfEachToothAndRestoresTheSwitches)
{
    PlotFolder folder;
    // The line holds the enable word, the scale and the parameter names. A name behind // is still
    // logged but gets no sweep.
    folder.control("on 0.1 Place //Other\n");
    CaseTree tree({8, 14});
    NumberTable table(&tree.snapshots, 0, {{"Place", OptParamBounds(0, 0, 10, 100), 1.0}});
    // Gives tooth 14 a value other than tooth 8's 1, so the two sweeps cannot be confused.
    table.numbers[1] = 3.0;
    pullToTargets(tree, table);
    RuleOptimizer optimizer("LMOptimizer", &table, tree, OptWeightConfig("NoSuchSet", 1.0), false);

    // Values unlike those a plot would need, so the checks after plotCost show that all three
    // globals were put back.
    KTV::penaltyDumpEnabled = false;
    KTV::penaltyDumpRuleName = "Before";
    KTV::penaltyDumpStep = 7;
    KTV::test::LogCapture log(kLogger);
    optimizer.plotCost("first");
    EXPECT_FALSE(KTV::penaltyDumpEnabled);
    EXPECT_EQ(KTV::penaltyDumpRuleName, "Before");
    EXPECT_EQ(KTV::penaltyDumpStep, 7);

    const auto infos = log.messagesAt("INFO");
    for (const char* text : {"enable: on", "scale: 0.1", "For parameter: Place", "For parameter: //Other"})
        EXPECT_NE(std::find(infos.begin(), infos.end(), text), infos.end()) << text;

    struct Case
    {
        const char* file;
        double m;
    };
    // Each tooth's pass sweeps its own entry only: the current values are 1 and 3.
    for (const Case& c :
         {Case{"penalty_10003206_08_Place_first.dat", 1.0}, Case{"penalty_10003206_14_Place_first.dat", 3.0}})
    {
        const auto lines = folder.lines(c.file);
        // One line for the current value, then m - 0.1 to m + 0.1 in steps of 0.001, which is 201
        // points: 202 lines. Rounding may drop a point at the end, hence the range.
        ASSERT_GE(lines.size(), 200u) << c.file;
        EXPECT_LE(lines.size(), 202u) << c.file;
        std::istringstream first(lines[0]);
        double m = 0.0, cost = -1.0;
        first >> m >> cost;
        EXPECT_EQ(m, c.m);
        // Starts one step below the sweep so that its first point passes the same spacing check:
        // for m = 1 this is 0.899 and the first point 0.9.
        double previous = m - 0.1 - 0.001;
        for (size_t k = 1; k < lines.size(); ++k)
        {
            std::istringstream line(lines[k]);
            // The cost stays -1 when a line has no second column, and the check for at least 0
            // then fails.
            double v = 0.0, value = -1.0;
            line >> v >> value;
            EXPECT_NEAR(v - previous, 0.001, 1e-9) << c.file << " line " << k;
            EXPECT_LE(v, m + 0.1 + 1e-12);
            EXPECT_GE(value, 0.0);
            previous = v;
        }
    }
    // At the current values 1 and 3 the rules (targets 2 and 3.5) give 1 + 0.25.
    EXPECT_EQ(folder.lines("penalty_10003206_08_Place_first.dat")[0], "1 1.25");
    EXPECT_EQ(folder.lines("penalty_10003206_08_Place_indiv.dat")[0], "1 1.25");
    // The file of a single rule has one row for each row of the total.
    EXPECT_EQ(folder.lines("penalty_10003206_08_Place_Rule_first.dat").size(),
              folder.lines("penalty_10003206_08_Place_first.dat").size());
    EXPECT_TRUE(folder.exists("total_8.txt"));
    EXPECT_TRUE(folder.exists("indiv_14.txt"));
    EXPECT_FALSE(folder.exists("penalty_10003206_08_Other_first.dat"));
    EXPECT_DOUBLE_EQ(table.numbers[0], 1.0) << "the values come back after the sweep";
    EXPECT_DOUBLE_EQ(table.numbers[1], 3.0);
}

TEST(ToothPartOptimizer, CostPlotNeedsTheLowerCaseEnableWordAndAName)
{
    // The first and third never enable the plot and stay silent. The second enables it but its
    // only name is commented out, so it alone must warn, and exactly once.
    for (const char* control : {"ON 0.1 Place", "on 0.1 //Place", "off 0.1 Place"})
    {
        // A new folder for each control text, so no plot file of an earlier pass can affect the
        // check.
        PlotFolder folder;
        folder.control(control);
        CaseTree tree({8});
        NumberTable table(&tree.snapshots, 0, {{"Place", OptParamBounds(0, 0, 10, 100), 1.0}});
        RuleOptimizer optimizer("LMOptimizer", &table, tree, OptWeightConfig("NoSuchSet", 1.0), false);
        KTV::test::LogCapture log(kLogger);
        optimizer.plotCost("first");
        EXPECT_FALSE(folder.exists("penalty_10003206_08_Place_first.dat")) << control;
        const auto warnings = log.messagesAt("WARN");
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                             "No optimization parameter has been specified to print the cost along."),
                  std::string(control) == "on 0.1 //Place" ? 1 : 0);
    }
    // Only the constructor has run, so the logs folder exists but holds no test_genplot.txt.
    PlotFolder empty;
    CaseTree tree({8});
    NumberTable table(&tree.snapshots, 0, {{"Place", OptParamBounds(0, 0, 10, 100), 1.0}});
    RuleOptimizer optimizer("LMOptimizer", &table, tree, OptWeightConfig("NoSuchSet", 1.0), false);
    KTV::test::LogCapture log(kLogger);
    optimizer.plotCost("first");
    EXPECT_TRUE(log.lines().empty()) << "no control file, no message";
}

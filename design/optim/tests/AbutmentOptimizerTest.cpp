/*
 * Checks which rows the abutment's parameter table lists and how they are bounded, how an adapter
 * turns a row's value into a snapshot change, and how the optimiser carries a snapshot into the
 * design. A test builds a case for some teeth, takes a table over the case's snapshots and, where
 * needed, an optimiser over that table. The three share the snapshots by address, so a value
 * written there after construction is what apply later sees. Options, inspection limits and
 * material answers are set before the table is built. The last test runs the whole fit and listens
 * to its reports.
 */
#include "design/optim/AbutmentOptimizer.h"
#include "data/inspection/InspectionResult.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/models/Margin.h"
#include "design/optim/AbutmentOptParamAdapter.h"
#include "design/optim/AbutmentOptParameters.h"
#include "design/optim/OptimizerObserver.h"
#include "design/optim/tests/KindFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using KTV::AbutmentOptimizer;
using KTV::AbutmentOptParamAdapter;
using KTV::AbutmentOptParameters;
using KTV::DetermineMaterial;
using KTV::InspectionItem;
using KTV::OptWeightConfig;
using KTV::SetupOptions;
using KTV::Vector3;
using KTV::test::at;
using KTV::test::entryNames;
using KTV::test::indexOf;
using KTV::test::join;
using KTV::test::KindCase;
using KTV::test::ScopedSiteSettings;

namespace
{

using Names = std::vector<std::string>;

// The options of the abutment's fit to its crown.
SetupOptions fitOptions()
{
    // Tests that need more, such as crown angles or the path of insertion, switch it on in their
    // own copy of these options.
    SetupOptions options;
    options.absoluteShoulders = true;
    options.bevels = true;
    return options;
}

// Every tooth of the case gets an inspection tool and its material answers (no order is asked).
struct AbutmentCase : KindCase
{
    // The material answers are reached through static calls and so outlive a case. They are
    // cleared before this case stores its own, and again by the destructor, so that one test's
    // Dovren or cemented crown can't change the rows of the next.
    explicit AbutmentCase(const std::vector<int>& teeth, bool dovren = false, bool cemented = false)
        : KindCase(teeth)
    {
        DetermineMaterial::clearAnswers();
        for (int tooth : teeth)
        {
            // The snapshot takes the restoration's path of insertion, so the design and the
            // snapshot agree on it at the start.
            tools[tooth] = addInspection(tooth);
            snapshots[tooth].poi = restoration->getPoi();
            // The answers are stored under the case number of the abutment and of the root, so a
            // lookup by either number gets the same one.
            for (int caseNumber : {abutments[tooth]->getCaseItemId(), root->getCaseItemId()})
            {
                DetermineMaterial::storeAnswer(caseNumber, tooth, DetermineMaterial::DovrenCrown, dovren);
                DetermineMaterial::storeAnswer(caseNumber, tooth, DetermineMaterial::CementedCrown, cemented);
            }
        }
    }
    ~AbutmentCase() { DetermineMaterial::clearAnswers(); }
    // Precondition: tooth was passed to the constructor. For another tooth the map's operator[]
    // would insert a null tool, which is then dereferenced.
    InspectionItem& item(int tooth, int id) { return tools[tooth]->getResult().getItem(id); }

    // Filled by the constructor, one entry for a tooth of the case; the pointers are not deleted
    // here.
    std::map<int, KTV::InspectionToolComp*> tools;
};

// The order counts, since the lists are compared as whole vectors. These four close the longer row
// lists and are the complete list for the second pass of a cemented crown.
const Names kShoulders = {"ShoulderFacial", "ShoulderLingual", "ShoulderLeft", "ShoulderRight"};

} // namespace

// Compares names, teeth and order at once: a row that is missing, added or moved makes the vectors
// differ. The tooth, the mode, the material answers and the options are varied to cover the
// choices the table makes.
TEST(AbutmentOptParameters, TableListsTheRowsOfEachToothMaterialAndMode)
{
    const Names posterior = {"BevelFacial",     "BevelLingual",      "CuspLocFacial", "CuspHeightFacial",
                             "CuspLocLingual",  "CuspHeightLingual", "FossaHeight",   "ShoulderFacial",
                             "ShoulderLingual", "ShoulderLeft",      "ShoulderRight"};
    // Nine rows against the eleven of a posterior tooth: the lingual cusp pair and the fossa are
    // absent and a cingulum radius takes their place. The facial cusp rows also come before the
    // lingual bevel here.
    const Names anterior = {"BevelFacial",     "CuspLocFacial",  "CuspHeightFacial",
                            "BevelLingual",    "CingulumRadius", "ShoulderFacial",
                            "ShoulderLingual", "ShoulderLeft",   "ShoulderRight"};
    // A Dovren crown keeps the eleven posterior rows in their order and appends eight margin
    // heights, four for the margin and four for the abutment margin, which makes nineteen.
    Names dovren = posterior;
    for (const char* name : {"MarginHeightFacial", "MarginHeightLingual", "MarginHeightLeft",
                             "MarginHeightRight", "AbutmentMarginHeightFacial", "AbutmentMarginHeightLingual",
                             "AbutmentMarginHeightLeft", "AbutmentMarginHeightRight"})
        dovren.push_back(name);
    // The second pass drops bevels, cusps and fossa and leaves the draft followed by the
    // shoulders. A cemented crown loses the draft as well, so its expected list is kShoulders
    // alone.
    Names draft = {"POIDraft"};
    draft.insert(draft.end(), kShoulders.begin(), kShoulders.end());
    struct Case
    {
        const char* label;
        int tooth;
        int mode;
        bool dovren;
        bool cemented;
        // Edits a fresh copy of fitOptions for this case, so a flag set by one case does not reach
        // the next.
        std::function<void(SetupOptions&)> options;
        Names expected;
    };
    auto none = [](SetupOptions&) {};
    // In the crown angle case three rows join the eleven: the two angles lead the list and
    // CuspAngle stands between the bevels and the cusp locations. The path of insertion rows carry
    // tooth 0 instead of 14, because one value turns the path of the whole set of teeth.
    const std::vector<Case> cases = {
        {"posterior", 14, 0, false, false, none, at(14, posterior)},
        {"anterior", 8, 0, false, false, none, at(8, anterior)},
        {"Dovren crown", 14, 0, true, false, none, at(14, dovren)},
        {"second pass", 14, 5, false, false, none, at(14, draft)},
        {"second pass of a cemented crown", 14, 5, false, true, none, at(14, kShoulders)},
        {"crown angles and cusp angle", 14, 0, false, false,
         [](SetupOptions& o)
         { o.optimizeCrownAngleFL = o.optimizeCrownAngleMD = o.optimizeCuspAngle = true; },
         at(14, {"CrownAngleFL", "CrownAngleMD", "BevelFacial", "BevelLingual", "CuspAngle", "CuspLocFacial",
                 "CuspHeightFacial", "CuspLocLingual", "CuspHeightLingual", "FossaHeight", "ShoulderFacial",
                 "ShoulderLingual", "ShoulderLeft", "ShoulderRight"})},
        {"path of insertion",
         14,
         9,
         false,
         false,
         [](SetupOptions& o) { o.pathOfInsertion = true; },
         {"PoiZenith@0", "PoiAzimuth@0"}},
    };
    for (const Case& c : cases)
    {
        // A new tree for each case resets the stored material answers. It is declared before the
        // table, which works on its snapshots and must be gone first.
        AbutmentCase tree({c.tooth}, c.dovren, c.cemented);
        SetupOptions options = fitOptions();
        c.options(options);
        AbutmentOptParameters table(&tree.snapshots, 0, c.mode, options, tree.root.get());
        EXPECT_EQ(entryNames(table), c.expected) << c.label;
    }
}

TEST(AbutmentOptParameters, DovrenMarginRowsNeedTheMarginDepthSettingOff)
{
    // The setting has to be in force before the table is built. With it on, the Dovren crown gets
    // just the 11 posterior rows, without the eight margin heights that the same crown has in the
    // test above.
    ScopedSiteSettings depth("*BaseUi*UseAbutmentMarginDepthForDovren: yes\n");
    AbutmentCase tree({14}, true);
    AbutmentOptParameters table(&tree.snapshots, 0, 0, fitOptions(), tree.root.get());
    EXPECT_EQ(table.getCount(), 11);
}

TEST(AbutmentOptParameters, InspectionLimitsBoundHeightsAndShoulders)
{
    // First the limits that must have no effect: 9999 on either side of item 23 counts as no
    // limit, so the heights keep their default ranges, for instance 2 to 18 for a cusp.
    AbutmentCase tree({14});
    tree.item(14, 23).min = -9999.0;
    tree.item(14, 23).max = 9999.0;
    // Item 36 is switched off, so its 0.4 to 0.8 must not show in the shoulder rows. Item 37 is on
    // with an open minimum, and its 0.9 does not show in the rows checked below either: they end
    // at 1.1 and 1.2.
    tree.item(14, 36).enabled = false;
    tree.item(14, 36).min = 0.4;
    tree.item(14, 36).max = 0.8;
    tree.item(14, 37).enabled = true;
    tree.item(14, 37).min = -9999.0;
    tree.item(14, 37).max = 0.9;
    {
        // This table ends with its block. The limits are changed afterwards and a second table is
        // built to take them up.
        AbutmentOptParameters table(&tree.snapshots, 0, 0, fitOptions(), tree.root.get());
        struct Row
        {
            const char* name;
            double lower;
            double upper;
        };
        const Row rows[] = {{"CuspHeightFacial", 2, 18}, {"CuspHeightLingual", 2, 18},
                            {"FossaHeight", 2, 16},      {"BevelFacial", 2, 17.5},
                            {"BevelLingual", 2, 17.5},   {"ShoulderLingual", 0.2, 1.1},
                            {"ShoulderFacial", 0.2, 1.2}};
        for (const Row& row : rows)
        {
            const KTV::OptParamBounds bounds = table.getBounds(indexOf(table, row.name, 14));
            EXPECT_EQ(bounds.lower, row.lower) << row.name;
            EXPECT_EQ(bounds.upper, row.upper) << row.name;
        }
    }

    // Active limits: heights from the abutment's conversion of the limits, shoulders as given.
    tree.item(14, 23).min = 1.0;
    tree.item(14, 23).max = 30.0;
    tree.item(14, 36).enabled = true;
    AbutmentOptParameters table(&tree.snapshots, 0, 0, fitOptions(), tree.root.get());
    int side = 0;
    double facial, lingual, left, right;
    // The four heights go in uninitialised and are not used afterwards; the call is made for side,
    // which the two clearance conversions below take by address.
    tree.abutments[14]->getCoreHeightsAboveMargin(side, facial, lingual, left, right);
    const double hMin = tree.abutments[14]->getCoreHeightFromClearance(&side, 1.0);
    const double hMax = tree.abutments[14]->getCoreHeightFromClearance(&side, 30.0);
    const KTV::OptParamBounds cusp = table.getBounds(indexOf(table, "CuspHeightFacial", 14));
    EXPECT_DOUBLE_EQ(cusp.lower, hMin);
    EXPECT_DOUBLE_EQ(cusp.upper, hMax);
    const KTV::OptParamBounds fossa = table.getBounds(indexOf(table, "FossaHeight", 14));
    // With active limits the fossa may lie 2.0 lower than the lowest cusp, while both share the
    // upper bound. Under the default limits above, cusp and fossa start at the same 2.
    EXPECT_DOUBLE_EQ(fossa.lower, hMin - 2.0);
    EXPECT_DOUBLE_EQ(fossa.upper, hMax);
    const KTV::OptParamBounds shoulder = table.getBounds(indexOf(table, "ShoulderLeft", 14));
    // Item 36 is now enabled, and its two values arrive unconverted, hence the exact comparison
    // where the converted heights allow for rounding.
    EXPECT_EQ(shoulder.lower, 0.4);
    EXPECT_EQ(shoulder.upper, 0.8);
}

TEST(AbutmentOptParamAdapter, ZenithTurnsEveryToothAndKeepsTheLength)
{
    // Tooth 8 starts straight along z, with a zenith of 0, and tooth 14 at length 1.3 with a
    // zenith of about 22.6 degrees. Writing 5 must give 5 and about 27.6 degrees, so the value is
    // added to each tooth's own start and is not an absolute angle.
    AbutmentCase tree({8, 14});
    const Vector3 start8(0.0, 0.0, 2.0);
    const Vector3 start14(0.3, -0.4, 1.2);
    tree.snapshots[8].poi = start8;
    tree.snapshots[14].poi = start14;
    SetupOptions options = fitOptions();
    options.pathOfInsertion = true;
    AbutmentOptParameters table(&tree.snapshots, 0, 0, options, tree.root.get());
    ASSERT_EQ(table.getParameterName(0), "PoiZenith");
    EXPECT_EQ(table.getBounds(0).lower, -6.0);
    EXPECT_EQ(table.getBounds(0).upper, 6.0);

    // Tooth 0 stands for the whole set: the one adapter writes the path of both snapshots.
    AbutmentOptParamAdapter zenith(&table, "PoiZenith", 0);
    zenith.setRawValue(5.0);
    EXPECT_EQ(zenith.getRawValue(), 5.0);
    const std::vector<std::pair<int, Vector3>> starts = {{8, start8}, {14, start14}};
    for (const auto& [tooth, start] : starts)
    {
        const Vector3& poi = tree.snapshots[tooth].poi;
        EXPECT_NEAR(poi.length(), start.length(), 1e-12) << tooth;
        // The zenith is the angle to the z axis, so its cosine is z over the length. The length
        // divides out, which is why it is checked separately above.
        const double before = std::acos(start.z / start.length()) * 180.0 / M_PI;
        EXPECT_NEAR(std::acos(poi.z / poi.length()) * 180.0 / M_PI, before + 5.0, 1e-9) << tooth;
    }
    // Going back to 0 must restore the start. If the turn were added to the current path instead
    // of the stored start, tooth 14 would stay 5 degrees off here.
    zenith.setRawValue(0.0);
    EXPECT_NEAR(tree.snapshots[14].poi.x, start14.x, 1e-12);
    EXPECT_NEAR(tree.snapshots[14].poi.y, start14.y, 1e-12);
    EXPECT_NEAR(tree.snapshots[14].poi.z, start14.z, 1e-12);

    // An adapter for a name it can't write for tooth 0 can still be built; it is the write that
    // throws. PoiDraft is a valid row for a single tooth in the second pass.
    AbutmentOptParamAdapter other(&table, "PoiDraft", 0);
    EXPECT_THROW(other.setRawValue(1.0), std::runtime_error);
}

TEST(AbutmentOptimizer, MissingAbutmentFailsTheConstruction)
{
    // In the path of insertion mode the table accepts a tooth without an abutment, so the
    // optimiser's constructor is the first to look for the part. The table is built outside the
    // try block: a throw from it would fail the test.
    AbutmentCase tree({14});
    SetupOptions options = fitOptions();
    options.pathOfInsertion = true;
    const int mode = 9;
    // operator[] inserts a default snapshot, which makes tooth 15 one of the teeth to fit though
    // the case holds no abutment for it.
    tree.snapshots[15];
    AbutmentOptParameters table(&tree.snapshots, 0, mode, options, tree.root.get());
    try
    {
        AbutmentOptimizer optimizer(true, &table, tree.root.get(), &mode, &options,
                                    OptWeightConfig("Default", 1.0));
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "AbutmentOptimizer::GetComponent: could not acquire the requested abutment "
                               "component for tooth 15");
    }
}

TEST(AbutmentOptimizer, ApplyWritesTheSnapshotIntoTheAbutment)
{
    // apply is called directly, without a run, on one anterior and one posterior tooth, because
    // the lingual cusp is handled differently for the two.
    AbutmentCase tree({8, 14});
    const int mode = 0;
    const SetupOptions options = fitOptions();
    AbutmentOptParameters table(&tree.snapshots, 0, mode, options, tree.root.get());
    AbutmentOptimizer optimizer(true, &table, tree.root.get(), &mode, &options,
                                OptWeightConfig("Default", 1.0));
    for (int tooth : {8, 14})
    {
        KTV::ToothPartSnapshot& s = tree.snapshots[tooth];
        s.abutmentParameters.setCuspHeightFacial(7.5);
        s.abutmentParameters.setCuspHeightLingual(6.0);
        s.abutmentTransform.setCenterMd(0.25);
        // A stale measurement is planted so that its removal can be seen: measured values belong
        // to the old shape and must be gone once apply has changed the parameters.
        tree.abutments[tooth]->measureValues().push_back(1.0);
        optimizer.apply(tooth, s);
        const KTV::AbutmentParameters& written = tree.abutments[tooth]->getParams();
        EXPECT_EQ(written.getCuspHeightFacial(), 7.5) << tooth;
        // An anterior abutment's lingual cusp follows its facial one.
        EXPECT_EQ(written.getCuspHeightLingual(), tooth == 8 ? 7.5 : 6.0) << tooth;
        // The transform goes to the tooth's unit, while the shape parameters above go to the
        // abutment itself.
        EXPECT_EQ(tree.units[tooth]->getAbutmentTransformParameters().getCenterMd(), 0.25) << tooth;
        EXPECT_TRUE(tree.abutments[tooth]->measureValues().empty()) << tooth;
    }
}

TEST(AbutmentOptParameters, ToothWithoutAbutmentIsRefused)
{
    AbutmentCase tree({14});
    // The inserted snapshot has no abutment behind it. In this mode the table itself refuses the
    // tooth, so no optimiser is needed to see the error.
    tree.snapshots[15];
    try
    {
        AbutmentOptParameters table(&tree.snapshots, 0, 0, fitOptions(), tree.root.get());
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "AbutmentOptParameters: no abutment component for tooth 15");
    }
}

TEST(AbutmentOptimizer, TurnedCrownAxisRefitsTheMarginUnlessItIsKept)
{
    for (bool keep : {false, true})
    {
        AbutmentCase tree({14});
        SetupOptions options = fitOptions();
        options.optimizeCrownAngleFL = true;
        options.pathOfInsertionUpright = true;
        options.keepMarginOnAngleChange = keep;
        const int mode = 0;
        AbutmentOptParameters table(&tree.snapshots, 0, mode, options, tree.root.get());
        AbutmentOptimizer optimizer(true, &table, tree.root.get(), &mode, &options,
                                    OptWeightConfig("Default", 1.0));
        KTV::ToothPartSnapshot& s = tree.snapshots[14];
        s.abutmentTransform.setAngleFl(96.0);
        // A recognisable value that must survive apply when the margin is kept.
        s.marginParameters.setHeightFacial(-1.25);
        // The same refit by the margin model as it stands before the write, the second route.
        KTV::MarginParameters refit;
        KTV::TransformParameters refitTransform;
        // Takes the same 96 degrees that the snapshot holds. It has to run before apply, which
        // changes the design the margin model belongs to.
        tree.margins[14]->getMarginModel()->computeFromParameters(96.0, 90.0, refit, refitTransform);
        optimizer.apply(14, s);

        if (keep)
            EXPECT_EQ(s.marginParameters.getHeightFacial(), -1.25);
        else
        {
            // The refitted heights are looked up in the abutment's parameters, not in the
            // margin's. They come from the same computation on the same input, so they must agree
            // exactly.
            EXPECT_EQ(s.abutmentParameters.getHeightFacial(), refit.getHeightFacial());
            EXPECT_EQ(s.abutmentParameters.getHeightRight(), refit.getHeightRight());
        }
        // The turned axis reaches the unit in both cases; keeping the margin affects only the
        // refit.
        EXPECT_EQ(tree.units[14]->getAbutmentTransformParameters().getAngleFl(), 96.0);
        // The upright path of insertion is put back along the axis and read back into the snapshot.
        const Vector3 poi = tree.restoration->getPoi();
        EXPECT_EQ(s.poi.x, poi.x);
        EXPECT_EQ(s.poi.y, poi.y);
        EXPECT_EQ(s.poi.z, poi.z);
    }
}

namespace
{

// Keeps the optimiser's cost at each notice of a reported iteration.
class ReportedCosts : public KTV::OptimizerObserver
{
public:
    // Holds a reference, so the optimiser must outlive the observer. In the test it is declared
    // first and so destroyed last.
    explicit ReportedCosts(const KTV::Optimizer& optimizer) : m_optimizer(optimizer) {}
    // Reads the cost at the moment of the notice; reading it after the run would give the result's
    // cost alone.
    void iterationReported() override { costs.push_back(m_optimizer.getCost()); }

    std::vector<double> costs;

private:
    const KTV::Optimizer& m_optimizer;
};

} // namespace

// With its notice on (as the fit to the crown builds it) the optimiser tells its observer of every
// reported iteration, the cost of the iterate reached so far falling from the start cost to the
// result's; with it off the observer hears nothing.
TEST(AbutmentOptimizer, TheNoticeTellsTheObserverOfEveryReportedIteration)
{
    for (const bool notice : {false, true})
    {
        SCOPED_TRACE(notice ? "notice on" : "notice off");
        AbutmentCase tree({14});
        // The rule below copies this pointer and reads the abutment's current height on each call.
        // The residual follows the design only because the optimiser applies the snapshot before
        // the rule is evaluated.
        KTV::AbutmentComp* abutment = tree.abutments[14];
        // The cusp is 7 mm high at the cost's minimum.
        tree.abutments[14]->rules = {
            [abutment] { return std::vector<double>{abutment->getParams().getCuspHeightFacial() - 7.0}; }};
        const int mode = 0;
        const SetupOptions options = fitOptions();
        AbutmentOptParameters table(&tree.snapshots, 14, mode, options, tree.root.get());
        AbutmentOptimizer optimizer(notice, &table, tree.root.get(), &mode, &options,
                                    OptWeightConfig("Default", 1.0));
        optimizer.setAdjustAfterRun(false);
        ReportedCosts observer(optimizer);
        // The observer has to be in place before run, or the notices of the start evaluations are
        // missed.
        optimizer.setObserver(&observer);
        optimizer.run(100);
        if (!notice)
        {
            EXPECT_TRUE(observer.costs.empty());
            // Without notices the list is empty, and front and back below would be undefined on
            // it.
            continue;
        }
        // The two start evaluations, at least one iteration and the result.
        ASSERT_GE(observer.costs.size(), 4u);
        EXPECT_EQ(observer.costs.front(), optimizer.getStartCost());
        EXPECT_GT(optimizer.getStartCost(), 0.0);
        // Equal neighbours are allowed: the first two notices both report the start, and a step
        // that brings no gain leaves the cost of the best iterate as it was.
        for (std::size_t i = 1; i < observer.costs.size(); ++i)
            EXPECT_LE(observer.costs[i], observer.costs[i - 1]) << i;
        EXPECT_EQ(observer.costs.back(), optimizer.getCost());
        // The one residual can reach zero, so the cost must fall by a factor of at least a million
        // and not merely get smaller.
        EXPECT_LT(optimizer.getCost(), 1e-6 * optimizer.getStartCost());
    }
}

/*
 * Checks which margin parameters are offered to the optimiser, with which bounds, and how their
 * values reach the components. A KindCase supplies real components and one snapshot per tooth;
 * MarginOptParameters builds its rows from the snapshots, and MarginOptParamAdapter reads and
 * writes a single value by name. MarginOptimizer collects the rules of the margin components when
 * constructed, and its apply copies a snapshot into them. Snapshots must therefore be described
 * before the table is built, and rules added before the optimizer is.
 */
#include "design/optim/MarginOptimizer.h"
#include "data/records/AutomationCPP.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/optim/CrownOptParameters.h"
#include "design/optim/CrownOptimizer.h"
#include "design/optim/MarginOptParamAdapter.h"
#include "design/optim/MarginOptParameters.h"
#include "design/optim/MultiLMOptimizer.h"
#include "design/optim/tests/KindFixtures.h"
#include "design/optim/tests/OptTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using KTV::MarginOptimizer;
using KTV::MarginOptParamAdapter;
using KTV::MarginOptParameters;
using KTV::OptWeightConfig;
using KTV::SetupOptions;
using KTV::ToothPartSnapshot;
using KTV::test::at;
using KTV::test::entryNames;
using KTV::test::indexOf;
using KTV::test::join;
using KTV::test::KindCase;
using KTV::test::ScopedMapping;
using KTV::test::ScopedSetting;
using KTV::test::ScopedSiteSettings;

namespace
{

using Names = std::vector<std::string>;

// The groups are joined in the order in which the table lists its rows. The tests compare whole
// lists, so moving a name within a group matters as much as leaving one out.
const Names kOffsets = {"MarginFacialWidthOffset", "MarginLingualWidthOffset", "MarginLeftWidthOffset",
                        "MarginRightWidthOffset", "MarginSizeOffset"};
const Names kHeights = {"MarginHeightFacial", "MarginHeightLingual", "MarginHeightLeft",
                        "MarginHeightRight",  "MarginWidthFacial",   "MarginWidthLingual"};
const Names kContour = {"MarginLocFacial", "ContourWeightFacialLeft", "ContourWeightFacialRight",
                        "ContourWeightLingualLeft", "ContourWeightLingualRight"};
// Compared letter by letter with the table's own names, so the spelling "Wdith" has to stay as it
// is.
const Names kPapillae = {"PapillaLeftLocation",
                         "PapillaLeftWdith",
                         "PapillaLeftWeightFacial",
                         "PapillaLeftWeightFacialPapilla",
                         "PapillaLeftWeightLingualPapilla",
                         "PapillaLeftWeightLingual",
                         "PapillaRightLocation",
                         "PapillaRightWdith",
                         "PapillaRightWeightFacial",
                         "PapillaRightWeightFacialPapilla",
                         "PapillaRightWeightLingualPapilla",
                         "PapillaRightWeightLingual"};

// The names of the table's entries (without teeth).
Names namesOf(const MarginOptParameters& table)
{
    Names names;
    for (int i = 0; i < table.getCount(); ++i)
        names.push_back(table.getParameterName(i));
    return names;
}

// The defaults describe a curved margin on tooth 14 with width option 2. Cases give only the
// leading members, so {14, 0} changes the width option and keeps the rest.
struct Tooth
{
    int number = 14;
    int widthOption = 2;
    bool flat = false;
    int implantKind = 0;
};

// Writes the description into the snapshot, apart from the number, which is the caller's key in
// the map. Call it before building the table, whose constructor picks the rows from these values.
void describe(ToothPartSnapshot& s, const Tooth& t)
{
    s.preference.setMarginWidthOption(t.widthOption);
    s.marginParameters.setFlatMargin(t.flat ? 1 : 0);
    s.option = t.implantKind;
}

} // namespace

// Compares the complete row list for each combination, so an extra row fails as well as a missing
// or misplaced one.
TEST(MarginOptParameters, TableListsTheRowsOfEachModeOptionAndMargin)
{
    struct Case
    {
        const char* label;
        int mode;
        std::function<void(SetupOptions&)> options;
        Tooth tooth;
        Names expected;
    };
    auto defaults = [](SetupOptions&) {};
    // In mode 0 the contour rows appear for width option 2 but not for 0 or 4. Diagonal offsets
    // replace both the plain offsets and the heights. In the tissue pass MarginWidthFacial is
    // listed twice, once among the heights and once after MarginLocFacial; a lookup by name finds
    // the first.
    const std::vector<Case> cases = {
        {"curved, support tissue", 0, defaults, {}, join({kOffsets, kHeights, kContour, kPapillae})},
        {"curved, full anatomical", 0, defaults, {14, 0}, join({kOffsets, kHeights, kPapillae})},
        {"curved, anatomical support tissue", 0, defaults, {14, 4}, join({kOffsets, kHeights, kPapillae})},
        {"flat",
         0,
         defaults,
         {14, 2, true},
         {"MarginWidthFL", "MarginCenterMD", "MarginWidthMD", "FlatMarginHeight"}},
        {"implant kind 3", 0, defaults, {14, 2, false, 3}, kOffsets},
        {"papillae without the contour group",
         1,
         [](SetupOptions& o) { o.marginContourGroup = false; },
         {},
         join({kOffsets, kHeights, kPapillae})},
        {"diagonal offsets",
         0,
         [](SetupOptions& o) { o.marginDiagonalOffsetGroup = true; },
         {},
         join({{"MarginFacialDiagonalOffset", "MarginLingualDiagonalOffset", "MarginLeftDiagonalOffset",
                "MarginRightDiagonalOffset"},
               kContour,
               kPapillae})},
        {"emergence start height",
         12,
         [](SetupOptions& o) { o.emergenceStartHeight = true; },
         {},
         join({kOffsets, kHeights, kContour, kPapillae, {"EmergStartHeight"}})},
        {"tissue pass",
         6,
         defaults,
         {14, 3},
         join({kOffsets,
               kHeights,
               {"MarginLocFacial", "MarginWidthFacial", "ContourWeightFacialLeft", "ContourWeightFacialRight",
                "ContourWeightLingualLeft", "ContourWeightLingualRight"},
               kPapillae})},
        {"tissue pass without contour", 6, defaults, {14, 0}, {}},
        {"mode 7", 7, defaults, {}, {}},
        {"mode 9", 9, defaults, {}, {"MarginHeight"}},
        {"mode 4", 4, defaults, {}, {}},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own components and snapshots, because building a table can already
        // write into a snapshot.
        KindCase tree({c.tooth.number});
        describe(tree.snapshots[c.tooth.number], c.tooth);
        SetupOptions options;
        c.options(options);
        // Tooth 0 asks for the rows of all teeth in the map, here just one.
        MarginOptParameters table(&tree.snapshots, 0, c.mode, options);
        EXPECT_EQ(namesOf(table), c.expected) << c.label;
    }
}

// The snapshots sit in a std::map, so the rows follow the tooth number: 8 comes before 14 although
// the case was built as {14, 8}. A number other than 0 limits the table to that tooth.
TEST(MarginOptParameters, EveryToothOfTheMapGetsItsRowsInOrder)
{
    KindCase tree({14, 8});
    MarginOptParameters table(&tree.snapshots, 0, 9, SetupOptions());
    EXPECT_EQ(entryNames(table), (Names{"MarginHeight@8", "MarginHeight@14"}));
    MarginOptParameters single(&tree.snapshots, 14, 9, SetupOptions());
    EXPECT_EQ(entryNames(single), (Names{"MarginHeight@14"}));
}

// With w = 0.6 a range of 0.05 gives [0.55, 0.65] and one of 0.1 gives [0.5, 0.7]. For width
// option 3 the range is so wide that the fixed limits take over on both sides, and the lower one
// differs by tooth and mode.
TEST(MarginOptParameters, ContourBoundsFollowTheWidthOptionAndTheTooth)
{
    struct Case
    {
        int tooth;
        int widthOption;
        int mode;
        const char* automation; // value of "Use anatomical base shape for support tissue", or null
        double lower;
        double upper;
    };
    // Contour weights start at w; relative bounds are [w - u, w + u] within [cMin, 1.1].
    const double w = 0.6;
    // Width option 2 needs an automation text in every row of this list, since the check of the
    // printed line below turns it into a string and a null pointer cannot be converted.
    const Case cases[] = {
        {14, 3, 0, nullptr, 0.35, 1.1},
        {8, 3, 0, nullptr, 0.25, 1.1},
        {14, 1, 0, nullptr, w - 0.05, w + 0.05},
        {14, 2, 0, "yes", w - 0.05, w + 0.05},
        {14, 2, 0, "no", w - 0.1, w + 0.1},
        {14, 3, 6, nullptr, 0.3, 1.1},
        {8, 3, 6, nullptr, 0.2, 1.1},
    };
    for (const Case& c : cases)
    {
        KindCase tree({c.tooth});
        ToothPartSnapshot& s = tree.snapshots[c.tooth];
        describe(s, {c.tooth, c.widthOption});
        // The start value must be set before the table exists, because the relative bounds are
        // computed around it.
        s.marginParameters.setContourFaceLeftWeight(w);
        if (c.automation)
        {
            KTV::AutomationCPP item;
            item.setName("Use anatomical base shape for support tissue");
            item.setValue(c.automation);
            s.automation.push_back(item);
        }
        // The preference line is printed while the table is built, so the capture encloses just
        // the constructor. Google Test allows one capture of stdout at a time, so it has to be
        // closed before the next case.
        testing::internal::CaptureStdout();
        MarginOptParameters table(&tree.snapshots, 0, c.mode, SetupOptions());
        const std::string printed = testing::internal::GetCapturedStdout();
        const KTV::OptParamBounds bounds = table.getBounds(indexOf(table, "ContourWeightFacialLeft"));
        EXPECT_NEAR(bounds.lower, c.lower, 1e-12) << c.tooth << " " << c.widthOption;
        EXPECT_NEAR(bounds.upper, c.upper, 1e-12) << c.tooth << " " << c.widthOption;
        // The preference is only looked up, and printed, for width option 2; with the other
        // options the output must stay empty.
        if (c.widthOption == 2)
            EXPECT_EQ(printed, std::string("---  SupportTissue_PreferAnatomicalBaseShape: ") +
                                   (std::string(c.automation) == "yes" ? "1" : "0") + "\n");
        else
            EXPECT_EQ(printed, "");
    }
}

// Leaves the automation list empty, so the value printed can only come from the setting. The
// default Tooth has width option 2, without which no line would appear.
TEST(MarginOptParameters, PreferenceSettingDecidesWithoutAutomationValue)
{
    for (const char* setting : {"yes", "no"})
    {
        ScopedSetting prefer("MarginOptimizer", "SupportTissue_PreferAnatomicalBaseShape", setting);
        KindCase tree({14});
        describe(tree.snapshots[14], {});
        testing::internal::CaptureStdout();
        MarginOptParameters table(&tree.snapshots, 0, 0, SetupOptions());
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string("---  SupportTissue_PreferAnatomicalBaseShape: ") +
                      (std::string(setting) == "yes" ? "1" : "0") + "\n");
    }
}

TEST(MarginOptParameters, EveryRowReadsTheDefaultSuffix)
{
    // Declared first and so destroyed last: the settings stay in force while the table is built
    // and its bounds are read.
    ScopedSiteSettings anterior(
        "*OptimizationParameters*margin.FlatMarginHeight.Bounds.Lower.Default: 0.15\n");
    KindCase tree({8});
    describe(tree.snapshots[8], {8, 2, true});
    MarginOptParameters table(&tree.snapshots, 0, 0, SetupOptions());
    // The lower bound was given under the suffix Default only, and tooth 8 must still receive it.
    EXPECT_EQ(table.getBounds(indexOf(table, "FlatMarginHeight")).lower, 0.15);
}

TEST(MarginOptParameters, FlatMarginHeightIsWrittenWhenTheTableIsBuilt)
{
    KindCase tree({14});
    ToothPartSnapshot& s = tree.snapshots[14];
    describe(s, {14, 2, true});
    // A height well away from 0.35 on one side shows that building the table replaces an existing
    // value and does not merely fill an empty one.
    s.marginParameters.setHeightFacial(2.0);
    // No run and no setter follows; the constructor alone writes through the pointer into the map,
    // which s refers to.
    MarginOptParameters table(&tree.snapshots, 0, 0, SetupOptions());
    // The upright margin at the centre: every side on the plane at the flat height.
    for (double height : {s.marginParameters.getHeightFacial(), s.marginParameters.getHeightLingual(),
                          s.marginParameters.getHeightLeft(), s.marginParameters.getHeightRight()})
        EXPECT_NEAR(height, 0.35, 1e-12);
}

// The two offsets of a pair add up in the width, and half of their difference moves the centre.
// The adapters work on the snapshot directly, without components or a run.
TEST(MarginOptParamAdapter, OffsetsWidenTheirSideAndMoveTheCentre)
{
    KindCase tree({14});
    MarginOptParameters table(&tree.snapshots, 0, 0, SetupOptions());
    ToothPartSnapshot& s = tree.snapshots[14];
    // The starting values are taken after the table is built, because the constructor may itself
    // change the snapshot.
    const double widthFl = s.marginParameters.getWidthFl();
    const double widthMd = s.marginParameters.getWidthMd();
    const double centreFl = s.abutmentTransform.getCenterFl();
    const double centreMd = s.abutmentTransform.getCenterMd();
    const double heightLeft = s.marginParameters.getHeightLeft();

    MarginOptParamAdapter facial(&table, "MarginFacialWidthOffset", 14);
    MarginOptParamAdapter lingual(&table, "MarginLingualWidthOffset", 14);
    facial.setRawValue(0.3);
    // The facial offset alone changes nothing yet; the width follows once the lingual one is set.
    // This matches the table, which lists facial before lingual.
    EXPECT_EQ(s.marginParameters.getWidthFl(), widthFl);
    lingual.setRawValue(0.5);
    // The width grows by 0.3 + 0.5 = 0.8 and the centre moves by (0.5 - 0.3) / 2 = 0.1 towards the
    // side that grew more.
    EXPECT_NEAR(s.marginParameters.getWidthFl(), widthFl + 0.8, 1e-12);
    EXPECT_NEAR(s.abutmentTransform.getCenterFl(), centreFl + 0.1, 1e-12);
    EXPECT_EQ(facial.getRawValue(), 0.3);
    EXPECT_EQ(lingual.getRawValue(), 0.5);

    // The table was built with default options and has no diagonal rows, yet the adapter accepts
    // these names, as it goes by name and not by row.
    MarginOptParamAdapter left(&table, "MarginLeftDiagonalOffset", 14);
    MarginOptParamAdapter right(&table, "MarginRightDiagonalOffset", 14);
    left.setRawValue(0.2);
    right.setRawValue(0.0);
    // A diagonal offset raises its side as well as widening it. The centre moves by (0.0 - 0.2) /
    // 2 = -0.1, so left is the negative direction.
    EXPECT_NEAR(s.marginParameters.getHeightLeft(), heightLeft + 0.2, 1e-12);
    EXPECT_NEAR(s.marginParameters.getWidthMd(), widthMd + 0.2, 1e-12);
    EXPECT_NEAR(s.abutmentTransform.getCenterMd(), centreMd - 0.1, 1e-12);

    MarginOptParamAdapter size(&table, "MarginSizeOffset", 14);
    const double beforeFl = s.marginParameters.getWidthFl();
    const double beforeMd = s.marginParameters.getWidthMd();
    size.setRawValue(0.4);
    EXPECT_NEAR(s.marginParameters.getWidthFl(), beforeFl + 0.4, 1e-12);
    // Going back to 0.0 must give the earlier widths again: the offset is applied to a fixed base
    // and does not add up from call to call, which a search that revisits values depends on.
    size.setRawValue(0.0);
    EXPECT_DOUBLE_EQ(s.marginParameters.getWidthFl(), beforeFl);
    EXPECT_DOUBLE_EQ(s.marginParameters.getWidthMd(), beforeMd);
}

// Mode 7 offers no rows, and this name belongs to flat margins. Construction accepts it; the
// exception comes with the first read or write.
TEST(MarginOptParamAdapter, UnknownNameThrows)
{
    KindCase tree({14});
    MarginOptParameters table(&tree.snapshots, 0, 7, SetupOptions());
    MarginOptParamAdapter adapter(&table, "MarginWidthFL", 14);
    EXPECT_THROW(adapter.setRawValue(1.0), std::runtime_error);
    try
    {
        adapter.getRawValue();
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Unexpected optimization parameter caught");
    }
}

// Every tooth in the snapshot map needs a margin component by the time the optimizer is
// constructed, and the message names the tooth that has none.
TEST(MarginOptimizer, MissingMarginFailsTheConstruction)
{
    KindCase tree({14});
    // Indexing the map inserts a default snapshot for tooth 15, for which the case has no unit and
    // no margin.
    tree.snapshots[15];
    MarginOptParameters table(&tree.snapshots, 0, 9, SetupOptions());
    const int mode = 9;
    const SetupOptions options;
    try
    {
        MarginOptimizer optimizer(true, &table, tree.root.get(), &mode, &options,
                                  OptWeightConfig("Default", 1.0), false);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(
            e.what(),
            "MarginOptimizer::GetComponent: could not acquire the requested margin component for tooth 15");
    }
}

// The residual depends on the component and the search changes the snapshot, so the run can only
// converge if each evaluation applies the snapshot before the rules are solved.
TEST(MarginOptimizer, RunFitsTheMarginAndWritesItIntoTheComponents)
{
    ScopedMapping box("box");
    KindCase tree({14});
    describe(tree.snapshots[14], {});
    auto* margin = tree.margins[14];
    // The rule reads the live component, so it sees only what apply wrote.
    margin->rules.push_back([margin]
                            { return std::vector<double>{margin->getParams().getMarginHeight() - 2.5}; });
    // The rule had to be added before the optimizer is constructed: configureOptimization passes
    // the list to the solver at that moment, and a rule added later would not take part.
    const int mode = 9;
    const SetupOptions options;
    MarginOptParameters table(&tree.snapshots, 0, mode, options);
    MarginOptimizer optimizer(true, &table, tree.root.get(), &mode, &options, OptWeightConfig("Default", 1.0),
                              false);
    // Construction alone has already asked the margin for its rules, with the mode handed over by
    // pointer.
    EXPECT_EQ(margin->configuredMode, 9);
    optimizer.run(500);
    // Both copies must hold the fitted height: the snapshot that was optimised and the component
    // that receives it.
    EXPECT_NEAR(tree.snapshots[14].marginParameters.getMarginHeight(), 2.5, 1e-3);
    EXPECT_NEAR(margin->getParams().getMarginHeight(), 2.5, 1e-3);
    EXPECT_EQ(tree.units[14]->getAbutmentTransformParameters().getCenterMd(),
              tree.snapshots[14].abutmentTransform.getCenterMd());
}

// Part kind 0 directs the margin's transform to the unit's abutment set and part kind 1 to its
// crown set; the margin's own parameters are written in both cases.
TEST(MarginOptimizer, ApplyWritesTheUnitTransformSetOfTheMarginsPartKind)
{
    for (int partKind : {0, 1})
    {
        KindCase tree({14});
        tree.margins[14]->setTransformSet(partKind);
        // No abutment, so only the margin writes the unit's transform sets.
        delete tree.abutments[14]; // leaves its unit
        // The pointer in tree.abutments is no longer valid from here on, so the code below reads
        // only the unit and the margin.
        const int mode = 9;
        const SetupOptions options;
        MarginOptParameters table(&tree.snapshots, 0, mode, options);
        MarginOptimizer optimizer(true, &table, tree.root.get(), &mode, &options,
                                  OptWeightConfig("Default", 1.0), false);
        ToothPartSnapshot& s = tree.snapshots[14];
        // These values are set after construction, so they can reach the components only through
        // the call of apply that follows.
        s.abutmentTransform.setCenterFl(0.75);
        s.marginParameters.setWidthFl(6.25);
        optimizer.apply(14, s);
        // Comparing the two truth values checks both directions at once: the chosen set must hold
        // 0.75 and the other must not.
        EXPECT_EQ(tree.units[14]->getCrownTransformParameters().getCenterFl() == 0.75, partKind == 1);
        EXPECT_EQ(tree.units[14]->getAbutmentTransformParameters().getCenterFl() == 0.75, partKind == 0);
        EXPECT_EQ(tree.margins[14]->getParams().getWidthFl(), 6.25);
    }
}

// Fits two parts in one run. The crown's rule reads the snapshot and the margin's rule the live
// component, so both must be up to date at each evaluation.
TEST(MarginOptimizer, JoinedWithTheCrownOptimizerBothPartsFit)
{
    ScopedMapping box("box");
    KindCase tree({14});
    describe(tree.snapshots[14], {});
    auto* snapshots = &tree.snapshots;
    // The target lies 1.5 above the start value, so the test does not depend on the default cusp
    // angle and the run has to move it.
    const double cuspTarget = tree.snapshots[14].crownParameters.getCuspAngle() + 1.5;
    tree.crowns[14]->rules.push_back(
        [snapshots, cuspTarget]
        { return std::vector<double>{(*snapshots)[14].crownParameters.getCuspAngle() - cuspTarget}; });
    auto* margin = tree.margins[14];
    margin->rules.push_back([margin]
                            { return std::vector<double>{margin->getParams().getMarginHeight() - 2.5}; });

    // Each optimizer gets the address of its own mode. The modes, the options and the case are
    // declared before the joined optimizer and therefore outlive it.
    const int crownMode = 3;
    const int marginMode = 9;
    const SetupOptions options;
    KTV::MultiLMOptimizer joined("CrownMarginOptimizer");
    // The joined optimizer takes ownership, so its members are created with new and not deleted
    // here. Rules must already be in place, as both constructors collect them.
    joined.add(
        new KTV::CrownOptimizer(true, new KTV::CrownOptParameters(&tree.snapshots, 0, crownMode, options),
                                tree.root.get(), &crownMode, &options, OptWeightConfig("Default", 1.0)));
    joined.add(new MarginOptimizer(true, new MarginOptParameters(&tree.snapshots, 0, marginMode, options),
                                   tree.root.get(), &marginMode, &options, OptWeightConfig("Default", 1.0),
                                   true));
    // One rule with one penalty per part gives 1 + 1 residuals.
    EXPECT_EQ(joined.getFunctions(), 2);
    joined.run(1000);
    EXPECT_NEAR(tree.snapshots[14].crownParameters.getCuspAngle(), cuspTarget, 1e-3);
    EXPECT_NEAR(margin->getParams().getMarginHeight(), 2.5, 1e-3);
    // The crown's rule never looks at the component, so this checks separately that the fitted
    // angle was written there too.
    EXPECT_NEAR(tree.crowns[14]->getAnatomicalCrownParameters().getCuspAngle(), cuspTarget, 1e-3);
}

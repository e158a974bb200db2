/*
 * Checks how crown parameters are tabulated per mode and tooth, bounded, written through named
 * adapters and carried from the snapshots into the components. The tests build a KindCase tree,
 * pass the address of its snapshots to a CrownOptParameters table, and then exercise the table, an
 * adapter on it or a CrownOptimizer built from it. The snapshots are the shared state: building a
 * table, setFromVector, the adapters and apply can each change them, so starting values are set or
 * read before those calls.
 */
#include "design/optim/CrownOptimizer.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/models/Margin.h"
#include "design/optim/CrownOptParamAdapter.h"
#include "design/optim/CrownOptParameters.h"
#include "design/optim/tests/KindFixtures.h"
#include "design/optim/tests/OptTestSupport.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using KTV::CrownOptimizer;
using KTV::CrownOptParamAdapter;
using KTV::CrownOptParameters;
using KTV::OptWeightConfig;
using KTV::SetupOptions;
using KTV::test::at;
using KTV::test::entryNames;
using KTV::test::indexOf;
using KTV::test::join;
using KTV::test::KindCase;
using KTV::test::ScopedMapping;
using KTV::test::ScopedSiteSettings;

namespace
{

using Names = std::vector<std::string>;

// One expected table: the teeth and options it is built from and the entries it must hold. The
// entries are compared as an ordered vector, so a row that changes place fails just like a missing
// one.
struct TableCase
{
    const char* label;
    int mode;
    // Applied to a default SetupOptions, so a case states just what differs from the defaults.
    std::function<void(SetupOptions&)> options;
    std::vector<int> teeth;
    Names expected;
};

// A 26-value coefficient list and 20 coefficient bounds for each tooth of the case.
void giveCoefficients(KindCase& c)
{
    for (auto& item : c.snapshots)
    {
        // The 26 values are six scale and shift values followed by the 20 coefficients, which is
        // why the two bound lists below are shorter than this one.
        std::vector<double> list(26, 0.5);
        item.second.crownParameters.setPcaCoef(list);
        item.second.values1.assign(20, -1.5);
        item.second.values2.assign(20, 1.5);
    }
}

} // namespace

TEST(CrownOptParameters, ParametricTableListsTheRowsOfEachModeAndTooth)
{
    const Names roundness = {"FacialLeftRoundness", "FacialRightRoundness", "LingualLeftRoundness",
                             "LingualRightRoundness"};
    const Names placement = {"CenterMD", "AngleFL", "AngleMD", "HexRotation"};
    const Names posteriorOcclusal = {"CuspAngle",      "CuspHeightFacial",  "FossaWidth",
                                     "FossaLocation",  "FossaHeight",       "CuspHeightLingual",
                                     "CuspLocLingual", "FacialWidthOffset", "LingualWidthOffset"};
    auto occlusal = [](SetupOptions& o) { o.occlusalSurface = true; };
    auto none = [](SetupOptions&) {};
    // Entries read name@tooth, with tooth 0 for the row that belongs to no single tooth. Teeth
    // passed as {14, 8} still come out with 8 before 14. With the occlusal surface, mode 0 has the
    // shared OverallScaleMD row where mode 1 has ScaleWidthMD on the tooth. The empty lists are
    // real expectations: mode 3 gives no rows for tooth 8, and mode 4 with default options gives
    // none for tooth 14.
    const std::vector<TableCase> cases = {
        {"mode 2, central incisor",
         2,
         none,
         {8},
         at(8, join({roundness,
                     {"CuspAngle", "CuspLocFacial", "CuspWidthFL", "CuspWidthMD", "CuspHeightFacial",
                      "LingualSlopeDepth"}}))},
        {"mode 3, anterior", 3, none, {8}, {}},
        {"mode 3, posterior",
         3,
         none,
         {14},
         at(14, {"AngleFL", "ContactHeightLeft", "ContactAreaLeft", "ContactHeightRight", "ContactAreaRight",
                 "CuspAngle", "CuspLocFacial", "CuspWidthFL", "CuspWidthMD", "CuspHeightFacial",
                 "CuspLocLingual", "CuspHeightLingual", "FossaHeight", "FossaWidth", "FossaLocation"})},
        {"mode 0, occlusal",
         0,
         occlusal,
         {14, 8},
         join({{"OverallScaleMD@0"},
               at(8, join({placement, {"CuspLocFacial", "CuspHeightFacial"}})),
               at(14, join({placement, {"CuspLocFacial"}, posteriorOcclusal}))})},
        {"mode 1, occlusal",
         1,
         occlusal,
         {14},
         at(14, join({placement, {"ScaleWidthMD", "CuspLocFacial"}, posteriorOcclusal}))},
        {"mode 1, facial and lingual surfaces, anterior",
         1,
         [](SetupOptions& o) { o.facialSurface = o.lingualSurface = true; },
         {8},
         at(8, join({placement,
                     {"ContactHeightFacial", "ContactAreaFacial", "ContactHeightLingual",
                      "ContactAreaLingual", "LingualSlopeDepth", "FacialWidthOffset", "LingualWidthOffset",
                      "ContactHeightLeft", "ContactAreaLeft", "ContactHeightRight", "ContactAreaRight"}}))},
        {"mode 8", 8, none, {14}, at(14, join({placement, {"CuspWidthFL"}, roundness}))},
        {"mode 4, upper anterior near the margin",
         4,
         [](SetupOptions& o) { o.opposingContactZone = 3; },
         {8},
         at(8, {"AngleFL", "HexRotation", "CuspLocFacial", "ContactHeightLingual", "LingualSlopeDepth",
                "LingualWidthOffset"})},
        {"mode 4, lower anterior",
         4,
         [](SetupOptions& o) { o.opposingContactZone = 3; },
         {24},
         at(24, {"AngleFL", "HexRotation", "CuspLocFacial", "CuspWidthFL", "CuspHeightFacial"})},
        {"mode 4, posterior", 4, none, {14}, {}},
        {"mode 7, three teeth", 7, none, {8, 13, 14}, {"AngleMD@8"}},
    };
    for (const TableCase& c : cases)
    {
        // A fresh tree per case, because building a table can write into the snapshots, as the
        // occlusal test below shows for the anterior cusp.
        KindCase tree(c.teeth);
        SetupOptions options;
        c.options(options);
        CrownOptParameters table(&tree.snapshots, 0, c.mode, options);
        EXPECT_EQ(entryNames(table), c.expected) << c.label;
    }
}

TEST(CrownOptParameters, AnatomicalTableListsPlacementAndCoefficients)
{
    const Names placement = {"AngleFL", "AngleMD", "HexRotation"};
    const Names axes = {"ACMScale0", "ACMScale1", "ACMScale2", "ACMShift0", "ACMShift1", "ACMShift2"};
    Names coefficients;
    for (int k = 0; k < 20; ++k)
        coefficients.push_back("ACMCoef" + std::to_string(k));
    const Names arch = {"ExtraScaleMD", "ExtraScaleHT", "ExtraScaleFL",
                        "ExtraShiftMD", "ExtraShiftHT", "ExtraShiftFL"};
    auto fit = [](SetupOptions& o) { o.fitACM = true; };
    // A single tooth gets 3 placement, 6 scale and shift and 20 coefficient rows, 29 in total.
    // With two teeth the coefficients drop out although both snapshots hold them, leaving 9 rows
    // per tooth. Arch fitting replaces these with 6 Extra rows per tooth, and mode 7 keeps three
    // rows of tooth 8 alone.
    const std::vector<TableCase> cases = {
        {"one tooth: every value of its list", 0, fit, {14}, at(14, join({placement, axes, coefficients}))},
        {"two teeth: the six placement values",
         0,
         fit,
         {8, 14},
         join({at(8, join({placement, axes})), at(14, join({placement, axes}))})},
        {"arch fitting",
         0,
         [](SetupOptions& o) { o.fitACM = o.archFitting = true; },
         {8, 14},
         join({at(8, arch), at(14, arch)})},
        {"mode 7", 7, fit, {8, 13, 14}, {"AngleMD@8", "ACMScale0@8", "ACMShift0@8"}},
    };
    for (const TableCase& c : cases)
    {
        KindCase tree(c.teeth);
        // Has to come before the table is built, since the coefficient rows and their bounds are
        // taken from these lists.
        giveCoefficients(tree);
        SetupOptions options;
        c.options(options);
        CrownOptParameters table(&tree.snapshots, 0, c.mode, options);
        EXPECT_EQ(entryNames(table), c.expected) << c.label;
        // The option is part of the loop condition, so the body runs for the arch fitting case
        // alone. Its rows must carry absolute bounds, not offsets from the current value.
        for (int i = 0; options.archFitting && i < table.getCount(); ++i)
            EXPECT_FALSE(table.getBounds(i).relative) << table.getParameterName(i);
    }
}

TEST(CrownOptParameters, AnatomicalCoefficientsBindTheirListElements)
{
    KindCase tree({14});
    giveCoefficients(tree);
    SetupOptions options;
    options.fitACM = true;
    CrownOptParameters table(&tree.snapshots, 0, 0, options);
    // The row is looked up by name and tooth because its position depends on the mode and options.
    // The assertion after it stops the test before a negative index could be used.
    const int coefficient = indexOf(table, "ACMCoef3", 14);
    ASSERT_GE(coefficient, 0);
    // The bounds come from the snapshot's own lists of -1.5 and 1.5, while the scale row checked
    // below has limits that giveCoefficients did not set.
    EXPECT_EQ(table.getBounds(coefficient).lower, -1.5);
    EXPECT_EQ(table.getBounds(coefficient).upper, 1.5);
    const int scale = indexOf(table, "ACMScale1", 14);
    EXPECT_EQ(table.getBounds(scale).lower, 0.75);
    EXPECT_EQ(table.getBounds(scale).upper, 1.7);

    // Selected before any values are moved, since it governs how vector entries map to parameter
    // values. With it, the 0.25 written below arrives in the list as exactly 0.25.
    ScopedMapping box("box");
    std::vector<double> x(static_cast<size_t>(table.getCount()));
    // Filling the vector from the table first means that setFromVector writes back current values
    // for all rows except the one changed in between.
    table.getVector(x.data());
    x[static_cast<size_t>(coefficient)] = 0.25;
    table.setFromVector(x.data());
    const std::vector<double> list = tree.snapshots[14].crownParameters.getPcaCoef();
    ASSERT_EQ(list.size(), 26u);
    // Coefficient 3 lies behind the six scale and shift values, so it is element 6 + 3 = 9.
    // Element 8 belongs to coefficient 2 and must keep its 0.5, which catches an offset that is
    // wrong by one.
    EXPECT_EQ(list[9], 0.25);
    EXPECT_EQ(list[8], 0.5);
}

TEST(CrownOptParameters, RelativeRowsResolveAroundTheValueWithinTheirLimits)
{
    struct Case
    {
        int tooth;
        double cuspWidthMd;
        double lower;
        double upper;
    };
    // Bicuspid and canine rel [-2, 4] in [2, 10]; other teeth rel [-1, 5] in [2.5, 20].
    const Case cases[] = {
        {13, 1.0, 2.0, 5.0}, {13, 12.0, 10.0, 10.0}, {14, 3.0, 2.5, 8.0}, {6, 5.0, 3.0, 9.0}};
    // The offsets are added to the current value and each end is then clamped to the limits. Tooth
    // 13 at 1.0 gives [-1, 5], raised to [2, 5]; at 12.0 it gives [10, 16], which collapses to
    // [10, 10]. Tooth 14 at 3.0 gives [2, 8], raised to [2.5, 8]. Tooth 6 at 5.0 gives [3, 9] and
    // is not clamped.
    for (const Case& c : cases)
    {
        KindCase tree({c.tooth});
        tree.snapshots[c.tooth].crownParameters.setCuspWidthMd(c.cuspWidthMd);
        CrownOptParameters table(&tree.snapshots, 0, 2, SetupOptions());
        const int i = indexOf(table, "CuspWidthMD", c.tooth);
        ASSERT_GE(i, 0);
        EXPECT_EQ(table.getBounds(i).lower, c.lower) << c.tooth << " at " << c.cuspWidthMd;
        EXPECT_EQ(table.getBounds(i).upper, c.upper) << c.tooth << " at " << c.cuspWidthMd;
    }
}

TEST(CrownOptParameters, BoundsVariantSelectsTheSettingsOverride)
{
    // Overrides the lower bound for the Central variant alone. It is declared ahead of the table
    // so that it is in force when the bounds are resolved.
    ScopedSiteSettings central("*OptimizationParameters*crown.CuspAngle.Bounds.Lower.Central: -1\n");
    KindCase tree({8, 14});
    // The CuspAngle bounds are relative, so the expected limits are built from the values held
    // before the table exists.
    const double start8 = tree.snapshots[8].crownParameters.getCuspAngle();
    const double start14 = tree.snapshots[14].crownParameters.getCuspAngle();
    CrownOptParameters table(&tree.snapshots, 0, 2, SetupOptions());
    // Tooth 8 takes the overridden offset of -1, but its upper offset stays at 2. Tooth 14 does
    // not use the Central variant and keeps its lower offset of -5.
    EXPECT_DOUBLE_EQ(table.getBounds(indexOf(table, "CuspAngle", 8)).lower, start8 - 1.0);
    EXPECT_DOUBLE_EQ(table.getBounds(indexOf(table, "CuspAngle", 8)).upper, start8 + 2.0);
    EXPECT_DOUBLE_EQ(table.getBounds(indexOf(table, "CuspAngle", 14)).lower, start14 - 5.0);
}

// Building the table is itself the action under test: the constructor writes to the snapshots,
// before any vector or adapter is involved.
TEST(CrownOptParameters, OcclusalTablePutsTheAnteriorCuspAtTheMiddle)
{
    for (int mode : {0, 1, 8, 12})
    {
        KindCase tree({8, 14});
        // Both teeth start from the same 1.7, so the different results below can come only from
        // the tooth: 8 is reset to 0.5 and 14 is left as it was.
        tree.snapshots[8].crownParameters.setCuspLocFacial(1.7);
        tree.snapshots[14].crownParameters.setCuspLocFacial(1.7);
        SetupOptions options;
        options.occlusalSurface = true;
        CrownOptParameters table(&tree.snapshots, 0, mode, options);
        EXPECT_EQ(tree.snapshots[8].crownParameters.getCuspLocFacial(), 0.5) << mode;
        EXPECT_EQ(tree.snapshots[14].crownParameters.getCuspLocFacial(), 1.7) << mode;
    }
}

TEST(CrownOptParameters, OverlapTableLogsTheLocationOfTheOverlap)
{
    const std::pair<int, std::string> cases[] = {{1, "near cusp"}, {2, "near cingulum"}, {3, "near margin"}};
    for (const auto& c : cases)
    {
        // The capture is opened before the table is built, because both messages are logged during
        // construction.
        KTV::test::LogCapture log("morvane.lib.crownoptimizer.crownoptparameters");
        KindCase tree({8});
        SetupOptions options;
        options.opposingContactZone = c.first;
        CrownOptParameters table(&tree.snapshots, 0, 4, options);
        // Compares the complete list of INFO messages, so an extra line or a swapped order fails
        // too. The count is taken from the table, which keeps the test independent of how many
        // rows the mode has.
        EXPECT_EQ(log.messagesAt("INFO"),
                  (std::vector<std::string>{"Lingual overlap area exists on upper anterior " + c.second,
                                            "Number of crown optimization parameters: " +
                                                std::to_string(table.getCount())}));
    }
}

TEST(CrownOptParamAdapter, OverallScaleIsRelativeToTheValuesBeforeTheRun)
{
    KindCase tree({8, 14});
    SetupOptions options;
    options.occlusalSurface = true;
    CrownOptParameters table(&tree.snapshots, 0, 0, options);
    // Read before the first adapter write, as these are the values the scale has to refer to.
    const double contact = tree.snapshots[14].crownParameters.getContactWidthMd();
    const double cusp = tree.snapshots[8].crownParameters.getCuspWidthMd();
    CrownOptParamAdapter scale(&table, "OverallScaleMD", 0);
    scale.setRawValue(1.2);
    // The second write replaces the first: the result is 1.5 times the starting width, not 1.2 *
    // 1.5 = 1.8 times. An optimizer sets the same parameter many times, so compounding here would
    // make the result depend on the path taken.
    scale.setRawValue(1.5);
    EXPECT_DOUBLE_EQ(tree.snapshots[14].crownParameters.getContactWidthMd(), 1.5 * contact);
    EXPECT_DOUBLE_EQ(tree.snapshots[8].crownParameters.getCuspWidthMd(), 1.5 * cusp);
    EXPECT_EQ(scale.getRawValue(), 1.5);

    // The tooth's own scale multiplies on top of the overall one, giving 1.5 * 0.8 = 1.2 times the
    // starting width for tooth 14, while tooth 8 stays at 1.5.
    CrownOptParamAdapter width(&table, "ScaleWidthMD", 14);
    width.setRawValue(0.8);
    EXPECT_DOUBLE_EQ(tree.snapshots[14].crownParameters.getContactWidthMd(), 1.5 * 0.8 * contact);
    EXPECT_DOUBLE_EQ(tree.snapshots[8].crownParameters.getCuspWidthMd(), 1.5 * cusp);
}

// On a posterior tooth the two offsets act as a pair. The width grows by their sum and the centre
// moves by half of lingual minus facial.
TEST(CrownOptParamAdapter, WidthOffsetsWidenAndMoveThePosteriorCrown)
{
    struct Case
    {
        double facial;
        double lingual;
        double widthChange;
        double centreChange;
    };
    // For offsets 0.3 and 0.5 the width grows by 0.8 and the centre moves by (0.5 - 0.3) / 2 =
    // 0.1. Equal offsets widen the crown in place, and 0 with 2 moves the centre by 1.
    const Case cases[] = {{1.0, 1.0, 2.0, 0.0}, {0.0, 2.0, 2.0, 1.0}, {0.3, 0.5, 0.8, 0.1}};
    for (const Case& c : cases)
    {
        KindCase tree({14});
        CrownOptParameters table(&tree.snapshots, 0, 3, SetupOptions());
        KTV::ToothPartSnapshot& s = tree.snapshots[14];
        const double width = s.crownParameters.getContactWidthFl();
        const double centre = s.crownTransform.getCenterFl();
        // The adapters are created by name for rows that the mode 3 table of tooth 14 does not
        // list, so an adapter does not need a matching row.
        CrownOptParamAdapter facial(&table, "FacialWidthOffset", 14);
        CrownOptParamAdapter lingual(&table, "LingualWidthOffset", 14);
        // Again from a moved state: the second pair replaces the first.
        for (double factor : {0.5, 1.0})
        {
            // Clears the flag so that the check after the facial write reports on that write
            // alone.
            s.crownParameters.setModified(false);
            // The facial offset is only stored at this point; the lingual write applies both.
            // Callers therefore have to set facial first and lingual second for the pair to take
            // effect together.
            facial.setRawValue(c.facial * factor);
            EXPECT_FALSE(s.crownParameters.isModified());
            // After the facial write the width is still that of the previous pair: the starting
            // width in the first pass, and half the change in the second.
            EXPECT_DOUBLE_EQ(s.crownParameters.getContactWidthFl(),
                             width + c.widthChange * (factor == 1.0 ? 0.5 : 0.0));
            lingual.setRawValue(c.lingual * factor);
            // For the 0.3 and 0.5 case the width is 0.4 above the start after the first pass and
            // 0.8 after the second. Adding the pairs up would give 1.2.
            EXPECT_NEAR(s.crownParameters.getContactWidthFl(), width + c.widthChange * factor, 1e-12);
            EXPECT_NEAR(s.crownTransform.getCenterFl(), centre + c.centreChange * factor, 1e-12);
        }
        EXPECT_EQ(facial.getRawValue(), c.facial);
        EXPECT_EQ(lingual.getRawValue(), c.lingual);
    }
}

// On an anterior tooth each offset moves the extent on its own side, where a posterior crown
// changes its width and centre instead.
TEST(CrownOptParamAdapter, WidthOffsetsMoveTheAnteriorExtentsApart)
{
    KindCase tree({8});
    CrownOptParameters table(&tree.snapshots, 0, 3, SetupOptions());
    KTV::CrownParameters& crown = tree.snapshots[8].crownParameters;
    const double facialExtent = crown.getFacialExtent();
    const double lingualExtent = crown.getLingualExtent();
    CrownOptParamAdapter facial(&table, "FacialWidthOffset", 8);
    CrownOptParamAdapter lingual(&table, "LingualWidthOffset", 8);
    facial.setRawValue(0.4);
    lingual.setRawValue(-0.2);
    // The second pair replaces the first, so the extents end at +0.1 and +0.3. If the writes
    // accumulated, they would end at +0.5 and +0.1.
    facial.setRawValue(0.1);
    lingual.setRawValue(0.3);
    EXPECT_NEAR(crown.getFacialExtent(), facialExtent + 0.1, 1e-12);
    EXPECT_NEAR(crown.getLingualExtent(), lingualExtent + 0.3, 1e-12);
}

TEST(CrownOptParamAdapter, UnknownNameThrows)
{
    KindCase tree({14});
    CrownOptParameters table(&tree.snapshots, 0, 3, SetupOptions());
    // CuspAngle is a row of this very table, yet the adapter does not handle that name.
    // Construction succeeds, and the error appears on the first read or write.
    CrownOptParamAdapter adapter(&table, "CuspAngle", 14);
    // Reading and writing are tried separately, so that an exception from one cannot hide a
    // missing one from the other.
    for (const std::function<void()>& use :
         std::vector<std::function<void()>>{[&] { adapter.setRawValue(1.0); },
                                            [&] { adapter.getRawValue(); }})
    {
        try
        {
            use();
            ADD_FAILURE() << "no exception";
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), "Unexpected optimization parameter caught");
        }
    }
}

TEST(CrownOptimizer, MissingCrownFailsTheConstruction)
{
    // The second list names the teeth that get no crown component. Tooth 14 still has a snapshot,
    // so the table can be built and the failure is left to the optimizer's constructor.
    KindCase tree({8, 14}, {14});
    CrownOptParameters table(&tree.snapshots, 0, 3, SetupOptions());
    // Mode and options are passed to the optimizer by address, so they are named objects that
    // outlive it.
    const int mode = 3;
    const SetupOptions options;
    try
    {
        CrownOptimizer optimizer(true, &table, tree.root.get(), &mode, &options,
                                 OptWeightConfig("Default", 1.0));
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(
            e.what(),
            "CrownOptimizer::GetComponent: could not acquire the requested crown component for tooth 14");
    }
}

// In modes 8 and 12 apply writes the crown alone; in modes 0, 1 and 2 the abutment and margin are
// written as well. Modes 3, 4 and 7 are left to the refit test below, because there the margin
// does not keep the value set in the snapshot.
TEST(CrownOptimizer, ApplyLeavesMarginAndAbutmentAloneOnlyInModesEightAndTwelve)
{
    for (int mode : {0, 1, 2, 8, 12})
    {
        KindCase tree({14});
        SetupOptions options;
        CrownOptParameters table(&tree.snapshots, 0, mode, options);
        KTV::ToothPartSnapshot& s = tree.snapshots[14];
        // These values have exact binary forms, so the checks after apply can compare with plain
        // equality.
        s.crownTransform.setAngleFl(97.0);
        s.crownTransform.setAngleMd(84.0);
        s.crownParameters.setCuspAngle(21.0);
        s.abutmentParameters.setCuspLocFacial(3.25);
        s.marginParameters.setWidthMd(6.5);
        CrownOptimizer optimizer(true, &table, tree.root.get(), &mode, &options,
                                 OptWeightConfig("Default", 1.0));
        // Copied before apply, since apply receives the snapshot by reference and may change it.
        const std::vector<double> pca = s.crownParameters.getPcaCoef();
        optimizer.apply(14, s);

        KTV::ToothUnitComp& unit = *tree.units[14];
        EXPECT_EQ(unit.getCrownTransformParameters().getAngleFl(), 97.0) << mode;
        EXPECT_EQ(tree.crowns[14]->getAnatomicalCrownParameters().getCuspAngle(), 21.0) << mode;
        EXPECT_TRUE(tree.crowns[14]->shiftValid());
        const bool crownOnly = mode == 8 || mode == 12;
        // Comparing the result of == with the expected flag tests both directions: the value must
        // arrive in modes 0, 1 and 2 and must not arrive in modes 8 and 12. The abutment takes the
        // angles that were set on the crown's transform.
        EXPECT_EQ(unit.getAbutmentTransformParameters().getAngleMd() == 84.0, !crownOnly) << mode;
        EXPECT_EQ(s.abutmentTransform.getAngleFl() == 97.0, !crownOnly) << mode;
        EXPECT_EQ(tree.abutments[14]->getParams().getCuspLocFacial() == 3.25, !crownOnly) << mode;
        EXPECT_EQ(tree.margins[14]->getParams().getWidthMd() == 6.5, !crownOnly) << mode;
        // No arch component: the coefficient lists stay as they were.
        EXPECT_EQ(s.crownParameters.getPcaCoef(), pca);
    }
}

TEST(CrownOptimizer, RunFitsTheCrownAndTheComponentFollows)
{
    KindCase tree({14});
    ScopedMapping box("box");
    const double start = tree.snapshots[14].crownParameters.getCuspAngle();
    const double target = start + 2.0;
    auto* snapshots = &tree.snapshots;
    // The rule reads the angle from the snapshot at each call, through a pointer, so it sees the
    // values the optimizer is currently trying. It is added before the optimizer is built, which
    // then counts one function.
    tree.crowns[14]->rules.push_back(
        [snapshots, target]
        { return std::vector<double>{(*snapshots)[14].crownParameters.getCuspAngle() - target}; });
    const int mode = 3;
    const SetupOptions options;
    CrownOptParameters table(&tree.snapshots, 0, mode, options);
    CrownOptimizer optimizer(true, &table, tree.root.get(), &mode, &options, OptWeightConfig("Default", 1.0));
    EXPECT_EQ(tree.crowns[14]->configuredMode, 3);
    EXPECT_EQ(optimizer.getFunctions(), 1);
    optimizer.run(500);
    // The search is iterative, hence the loose tolerance. The second check shows that the fitted
    // value also reached the component, without a separate call to apply.
    EXPECT_NEAR(tree.snapshots[14].crownParameters.getCuspAngle(), target, 1e-3);
    EXPECT_NEAR(tree.crowns[14]->getAnatomicalCrownParameters().getCuspAngle(), target, 1e-3);
}

// Mode 1 serves as the control: it writes the margin as the snapshot has it, whereas modes 3, 4
// and 7 replace it by the margin model's fit for the crown's angles.
TEST(CrownOptimizer, OcclusalAndIncisalModesRefitTheMarginToTheCrownAxis)
{
    for (int mode : {1, 3, 4, 7})
    {
        KindCase tree({14});
        const SetupOptions options;
        CrownOptParameters table(&tree.snapshots, 0, mode, options);
        CrownOptimizer optimizer(true, &table, tree.root.get(), &mode, &options,
                                 OptWeightConfig("Default", 1.0));
        KTV::ToothPartSnapshot& s = tree.snapshots[14];
        s.crownTransform.setAngleFl(95.0);
        s.crownTransform.setAngleMd(88.0);
        s.marginParameters.setWidthFl(5.5);
        // The margin model's refit for the crown's angles before the write, the second route.
        KTV::MarginParameters refit;
        KTV::TransformParameters refitTransform;
        // Computed before apply writes to the margin, so that the expected values come from the
        // same model state that apply starts from. The angles repeat those set on the crown above.
        tree.margins[14]->getMarginModel()->computeFromParameters(95.0, 88.0, refit, refitTransform);
        optimizer.apply(14, s);

        const bool refits = mode != 1;
        EXPECT_EQ(s.abutmentTransform.getAngleFl(), 95.0) << mode;
        // In mode 1 the width must differ from the refit, which shows that the refit was skipped
        // and not merely equal by chance.
        EXPECT_EQ(s.marginParameters.getWidthFl() == refit.getWidthFl(), refits) << mode;
        if (refits)
        {
            EXPECT_EQ(s.abutmentTransform.getCenterFl(), refitTransform.getCenterFl()) << mode;
            EXPECT_EQ(s.marginParameters.getHeightFacial(), refit.getHeightFacial()) << mode;
        }
        // Holds in each of these modes: whether or not the margin was refitted, the snapshot and
        // the component must end with the same width.
        EXPECT_EQ(tree.margins[14]->getParams().getWidthFl(), s.marginParameters.getWidthFl()) << mode;
    }
}

// The record keeps angles as 0 to 360, but an optimizer needs a range without a jump at zero. A
// start of 0 must therefore give a lower bound of -5, not 355.
TEST(CrownOptParameters, HexRotationRoundTripsAcrossZero)
{
    ScopedMapping box("box");
    KindCase tree({14});
    tree.snapshots[14].crownTransform.setHexRotation(0.0);
    CrownOptParameters table(&tree.snapshots, 0, 1, SetupOptions());
    const int hex = indexOf(table, "HexRotation", 14);
    ASSERT_GE(hex, 0);
    EXPECT_EQ(table.getBounds(hex).lower, -5.0);
    std::vector<double> x(static_cast<size_t>(table.getCount()));
    table.getVector(x.data());
    // -2 degrees is stored as 358 by the record; the table reads it back as -2.
    x[static_cast<size_t>(hex)] = -2.0;
    table.setFromVector(x.data());
    // -2 + 360 = 358, so the wrapped form is what the record returns, and getVector has to undo
    // the wrap for the vector to stay continuous.
    EXPECT_EQ(tree.snapshots[14].crownTransform.getHexRotation(), 358.0);
    std::vector<double> back(x.size());
    table.getVector(back.data());
    EXPECT_NEAR(back[static_cast<size_t>(hex)], -2.0, 1e-12);
}

/*
 * Drives a margin component through the key edits, height fits, loads and saves it must handle,
 * and checks its parameter record, the copy of it in the margin model and the transform values
 * kept by its unit. Most tests build a small tree of case, unit and margin, send one key with a
 * value, and read the result back from the record, the unit and the model, which must agree. The
 * height fit runs with scripted targets and a scripted solver, so its solves can be counted. The
 * storage tests run once for each back end on a case folder, where the pool has to be set up
 * before anything is loaded or saved.
 */
#include "components/teeth/MarginComp.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/SaveRecCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/commands/update/UpdateExpressionCmdEx.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "components/teeth/tests/DesignPoolTest.h"
#include "data/design/MarginParametersDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "design/models/Margin.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/DataPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::MarginComp;
using KTV::MarginParameters;

// Log captures listen to this name. If it did not match the component's logger, captures would
// stay empty and the check that no warning was logged would pass without proving anything.
const char* const kLogger = "morvane.zpr.components.margincomp";
// The same case number appears as a plain 7 where material answers are stored and rows are read,
// so those places must change along with it.
const brandel::CaseId kCase(7);

using KTV::test::contains;

// A margin under a unit of its tooth; the margin works in the unit's abutment set.
struct MarginTree
{
    // The unit and the margin are handed over through addChild and never deleted here; the two
    // pointers only give the tests direct access to them.
    explicit MarginTree(int tooth)
    {
        unit = new KTV::ToothUnitComp("ToothUnit", kCase, tooth);
        root.addChild(unit);
        margin = new MarginComp("Margin", kCase, tooth);
        unit->addChild(margin);
    }
    // The command has no targets and goes straight to the margin's setParameter, so the tests
    // check how a key is handled and not how commands travel through the tree. Shift is passed as
    // the last argument, 1 or 0.
    void set(const std::string& key, double value, bool shift = false)
    {
        KTV::UpdateExpressionCmdEx command(KTV::Command::Targets(), key, value, KTV::Point3(0.0, 0.0, 0.0),
                                           KTV::Point3(0.0, 0.0, 0.0), 0, shift ? 1 : 0);
        margin->setParameter(command);
    }
    // This is the live record, not a copy. Writing through it bypasses setParameter, so tests use
    // it to prepare a state and then send a key to see what the component does.
    MarginParameters& record() { return margin->getParams(); }
    // Centres, angles and the hex rotation live in the unit, not in the margin's record, so a key
    // that moves an edge has to change both places.
    KTV::TransformParameters& transform() { return unit->getAbutmentTransformParameters(); }

    // The case component is held by value, so every tree ends with its own test or loop step and
    // no state passes to the next one.
    KTV::QuorvaneCaseComp root{kCase, 0};
    KTV::ToothUnitComp* unit = nullptr;
    MarginComp* margin = nullptr;
};

} // namespace

TEST(MarginComp, EdgeMovesAndWidthDeltas)
{
    // Each row is easiest to read as two edges, centre minus and plus half the width, which start
    // at -1.5 and 2.5. "lingual" 3 puts the upper edge at 3 and keeps the other: width 4.5, centre
    // 0.75. With shift both edges go to -3 and 3: width 6, centre 0.
    struct Case
    {
        // The tooth decides the direction of "mesial": on tooth 3 it moves the lower edge, to -3,
        // and on tooth 14 the upper one, to 3.
        int tooth;
        const char* key;
        // Edge keys take a distance from zero, so "facial" 3 means the edge at -3. Delta keys take
        // the amount by which the edge moves outwards.
        double value;
        // For a delta key, shift moves the opposite edge along, so the width stays: a facial delta
        // of 0.2 gives edges -1.7 and 2.3, width 4 and centre 0.3. Without shift only the facial
        // edge moves, giving width 4.2 and centre 0.4.
        bool shift;
        // Selects the axis that the row checks, facial-lingual or mesial-distal.
        bool flAxis;
        double width;
        double center;
    };
    // Width 4 and centre 0.5 on both axes before each row.
    const Case cases[] = {
        {8, "lingual", 3.0, false, true, 4.5, 0.75},
        {8, "lingual", 3.0, true, true, 6.0, 0.0},
        {8, "facial", 3.0, false, true, 5.5, -0.25},
        {3, "mesial", 3.0, false, false, 5.5, -0.25},
        {14, "mesial", 3.0, false, false, 4.5, 0.75},
        {14, "distal", 3.0, false, false, 5.5, -0.25},
        {8, "margin.facial_width_delta", 0.2, false, true, 4.2, 0.4},
        {8, "margin.facial_width_delta", 0.2, true, true, 4.0, 0.3},
        {8, "margin.lingual_width_delta", 0.2, false, true, 4.2, 0.6},
        {8, "margin.md_width_left_delta", 0.4, false, false, 4.4, 0.3},
        {8, "margin.md_width_right_delta", 0.4, true, false, 4.0, 0.9},
    };
    for (const Case& c : cases)
    {
        // A new tree for each row keeps one edit from shifting the starting edges of the next.
        MarginTree tree(c.tooth);
        tree.record().setWidthFl(4.0);
        tree.record().setWidthMd(4.0);
        tree.transform().setCenterFl(0.5);
        tree.transform().setCenterMd(0.5);
        tree.set(c.key, c.value, c.shift);
        const double width = c.flAxis ? tree.record().getWidthFl() : tree.record().getWidthMd();
        const double center = c.flAxis ? tree.transform().getCenterFl() : tree.transform().getCenterMd();
        EXPECT_NEAR(width, c.width, 1e-12) << c.tooth << " " << c.key << " shift " << c.shift;
        EXPECT_NEAR(center, c.center, 1e-12) << c.tooth << " " << c.key << " shift " << c.shift;
        // The model's copy must follow the record. The facial-lingual width is compared in the
        // mesial-distal rows as well, where it should still be 4.
        EXPECT_EQ(tree.margin->getMarginModel()->parameters.getWidthFl(), tree.record().getWidthFl());
    }
}

TEST(MarginComp, RecordKeysSetTheirFieldAndTheModelCopy)
{
    struct Case
    {
        const char* key;
        double value;
        // A reader function is needed because some keys land in the margin's record and others in
        // the unit's transform values.
        std::function<double(MarginTree&)> read;
        double expected;
    };
    // Three rows show more than plain storing: "scale_width_md" multiplies the current width, 0.5
    // times the default here; "flat_margin" 1.9 reads back as 1, so it is not rounded up to 2; and
    // an unknown key leaves the width at its default.
    const std::vector<Case> cases = {
        {"facial_bias", 0.3, [](MarginTree& t) { return t.record().getContourFaceBias(); }, 0.3},
        {"contour_weight_lingual_right", 0.4,
         [](MarginTree& t) { return t.record().getContourLingRightWeight(); }, 0.4},
        {"margin_loc_facial", 0.05, [](MarginTree& t) { return t.record().getLocFacial(); }, 0.05},
        {"width_fl", 6.0, [](MarginTree& t) { return t.record().getWidthFl(); }, 6.0},
        {"scale_width_md", 0.5, [](MarginTree& t) { return t.record().getWidthMd(); },
         0.5 * MarginParameters().getWidthMd()},
        {"flat_margin", 1.9, [](MarginTree& t) { return double(t.record().getFlatMargin()); }, 1.0},
        {"Conus.Margin.Height", 0.7, [](MarginTree& t) { return t.record().getMarginHeight(); }, 0.7},
        {"margin.fl_angle", 80.0, [](MarginTree& t) { return t.transform().getAngleFl(); }, 80.0},
        {"hex_rotation", 30.0, [](MarginTree& t) { return t.transform().getHexRotation(); }, 30.0},
        {"center_md", -0.5, [](MarginTree& t) { return t.transform().getCenterMd(); }, -0.5},
        {"height_right", 2.0, [](MarginTree& t) { return t.record().getHeightRight(); }, 2.0},
        {"pap_weight_ling_pap_right", 0.6,
         [](MarginTree& t) { return t.record().getRightPapilla().getWeightLingPap(); }, 0.6},
        {"no_such_key", 5.0, [](MarginTree& t) { return t.record().getWidthFl(); },
         MarginParameters().getWidthFl()},
    };
    for (const Case& c : cases)
    {
        MarginTree tree(8);
        tree.set(c.key, c.value);
        EXPECT_DOUBLE_EQ(c.read(tree), c.expected) << c.key;
        // The whole record is compared, not just the edited field, so a key that changes only the
        // unit's transform or nothing at all must still leave record and model equal.
        EXPECT_TRUE(tree.margin->getMarginModel()->parameters.equals(tree.record())) << c.key;
    }

    MarginTree tree(8);
    // The switch is no record value: switching it on marks the unit and its margin for the solve
    // that fits the margin, or the solver would pass over every unit but the last one changed.
    tree.record().setModified(false);
    tree.unit->setNeedsResolve(false);
    // A value of 0.5 already means on, so the switch must not be cut down to an integer, which
    // would turn it into 0.
    tree.set("fit_margin", 0.5);
    EXPECT_TRUE(tree.margin->fitMarginRequested());
    EXPECT_TRUE(tree.unit->needsResolve());
    EXPECT_TRUE(tree.record().isModified());
    tree.unit->setNeedsResolve(false);
    tree.set("fit_margin", 0.0);
    EXPECT_FALSE(tree.margin->fitMarginRequested());
    EXPECT_FALSE(tree.unit->needsResolve()) << "switching off asks no solve";

    // All four heights start equal at 0.5. Setting each to 1.0 and raising each by 0.5 therefore
    // give the same result below, and the test does not tell the two apart.
    for (double h : {0.5})
        for (auto side : {&MarginParameters::setHeightFacial, &MarginParameters::setHeightLingual,
                          &MarginParameters::setHeightLeft, &MarginParameters::setHeightRight})
            (tree.record().*side)(h);
    tree.set("height_left", 1.0, true);
    EXPECT_EQ(tree.record().getHeightFacial(), 1.0) << "with shift all four heights move";
    EXPECT_EQ(tree.record().getHeightLingual(), 1.0);
    EXPECT_EQ(tree.record().getHeightLeft(), 1.0);
    EXPECT_EQ(tree.record().getHeightRight(), 1.0);
    // The right height was changed only as a side effect of "height_left", so finding it in the
    // model shows that the copy is taken after all four have been changed.
    EXPECT_EQ(tree.margin->getMarginModel()->parameters.getHeightRight(), 1.0);
}

TEST(MarginComp, KeysOfADovrenUnitWithARootSurfaceEditTheRootMargin)
{
    for (bool dovren : {false, true})
    {
        SCOPED_TRACE(dovren);
        MarginTree tree(8);
        // The root surface is present in both rounds, so the stored material answer is the only
        // thing that decides which record the key edits.
        auto* root = new KTV::ToothRootSurfaceComp("ToothRootSurface", kCase, 8);
        tree.unit->addChild(root);
        // Answers are kept by case and tooth outside the tree. Clearing and then storing one fixes
        // the material for case 7, tooth 8, whatever an earlier test left behind.
        KTV::DetermineMaterial::clearAnswers();
        KTV::DetermineMaterial::storeAnswer(7, 8, KTV::DetermineMaterial::DovrenCrown, dovren);
        const double ownWidth = tree.record().getWidthFl();
        tree.set("width_fl", 6.5);
        // The two references swap roles with the material: one names the record that must take
        // 6.5, the other the record that must stay as it was.
        const MarginParameters& edited = dovren ? root->getRootMarginParameters() : tree.record();
        const MarginParameters& kept = dovren ? tree.record() : root->getRootMarginParameters();
        EXPECT_DOUBLE_EQ(edited.getWidthFl(), 6.5);
        EXPECT_NE(kept.getWidthFl(), 6.5);
        EXPECT_DOUBLE_EQ(
            (dovren ? root->getRootMargin() : *tree.margin->getMarginModel()).parameters.getWidthFl(), 6.5)
            << "the edited record's model takes it";
        // The margin's own width is compared with the value read before the edit, which is
        // stricter than the check above that it merely differs from 6.5.
        EXPECT_DOUBLE_EQ(tree.record().getWidthFl(), dovren ? ownWidth : 6.5);
    }
    // The last round leaves a positive answer for case 7, tooth 8, which many other tests here
    // use; without this their keys could be sent to a root margin.
    KTV::DetermineMaterial::clearAnswers();
}

TEST(MarginComp, DefaultParametersKeepTheRecordIdentity)
{
    MarginTree tree(8);
    // The reference is taken before the reset and read after it, so the record has to be
    // overwritten in place and not replaced by another object.
    MarginParameters& r = tree.record();
    // These four fields tie the record to its stored row and its origin. The width and the flat
    // margin, set after them, are shape values and must go back to their defaults.
    r.setSeq(5);
    r.setCaseToothId(9);
    r.setVersion("11.2");
    r.setSite("lab");
    r.setWidthFl(9.5);
    r.setFlatMargin(1);
    tree.set("default_paramaters", 0.0);
    EXPECT_EQ(r.getSeq(), 5);
    EXPECT_EQ(r.getCaseToothId(), 9);
    EXPECT_EQ(r.getVersion(), "11.2");
    EXPECT_EQ(r.getSite(), "lab");
    EXPECT_EQ(r.getWidthFl(), MarginParameters().getWidthFl());
    EXPECT_EQ(r.getFlatMargin(), 0);
    EXPECT_TRUE(tree.margin->getMarginModel()->parameters.equals(r));
}

TEST(MarginComp, DefaultBaseShapeWeightsByTooth)
{
    // The weights are in the order face left, face right, lingual left, lingual right. Teeth 3 and
    // 14 are on opposite sides of the mouth, so their left and right values are swapped: 0.75,
    // 0.55 against 0.55, 0.75 on the face.
    const std::pair<int, std::array<double, 4>> rows[] = {
        {3, {0.75, 0.55, 0.55, 0.75}}, {14, {0.55, 0.75, 0.75, 0.55}}, {4, {0.5, 0.5, 0.35, 0.35}},
        {29, {0.5, 0.5, 0.35, 0.35}},  {19, {0.65, 0.65, 0.65, 0.65}}, {30, {0.65, 0.65, 0.65, 0.65}}};
    for (const auto& [tooth, weights] : rows)
    {
        MarginTree tree(tooth);
        tree.set("default_base_shape", 0.0);
        const MarginParameters& r = tree.record();
        // The extra parentheses are needed because the commas inside the braces would otherwise
        // split the macro's arguments. The weights are compared exactly, as they are set and not
        // computed.
        EXPECT_EQ((std::array<double, 4>{r.getContourFaceLeftWeight(), r.getContourFaceRightWeight(),
                                         r.getContourLingLeftWeight(), r.getContourLingRightWeight()}),
                  weights)
            << tooth;
    }
}

TEST(MarginComp, ValidatedKeysRevertSilentlyWhenTheLayoutFails)
{
    MarginTree tree(8);
    // The test stops here if the default layout already fails, because the reverts below would
    // then say nothing about the papilla that is moved next.
    ASSERT_TRUE(KTV::checkMarginLandmarkSpacing(tree.record(), 0.1, 0.2)) << "the default layout is valid";
    const double width = tree.record().getLeftPapilla().getWidth();
    // The right papilla over the facial point breaks the layout whatever the left one does.
    tree.record().getRightPapilla().setLoc(tree.record().getLocFacial());
    // This is a copy and not a reference, so it keeps the state from before the keys, with the
    // broken layout in it.
    const MarginParameters before = tree.record();
    KTV::test::LogCapture log(kLogger);
    // Each key goes through the spacing check after its change. The right papilla still breaks the
    // layout, so the change is undone and the record equals the copy in every field.
    for (const char* key : {"pap_type_left", "pap_width_left", "margin_face_width"})
    {
        tree.set(key, 0.0);
        EXPECT_TRUE(tree.record().equals(before)) << key;
        EXPECT_EQ(tree.record().getLeftPapilla().getWidth(), width) << key;
    }
    // A rejected value is an expected outcome of editing, so it must not leave a warning in the
    // log.
    EXPECT_TRUE(log.messagesAt("WARN").empty());
    tree.set("pap_weight_face_left", 0.3);
    EXPECT_EQ(tree.record().getLeftPapilla().getWeightFace(), 0.3) << "weights are not validated";

    // On a sound layout the same key is accepted and type 0 brings a papilla width of 0.2, so the
    // reverts above came from the layout and not from the key.
    MarginTree valid(8);
    valid.set("pap_type_left", 0.0);
    EXPECT_EQ(valid.record().getLeftPapilla().getWidth(), 0.2);
}

TEST(MarginComp, HeightTrialSequences)
{
    struct Case
    {
        double target;
        double orig;
        std::vector<double> trials;
    };
    // The target comes first. Then two sides take turns in steps of 0.1: one goes towards the
    // original height, stops exactly on it and takes two steps beyond; the other takes two steps
    // away. For target 0.5 and original 0.25 that is 0.4, 0.3, 0.25, 0.15, 0.05 mixed with 0.6,
    // 0.7. With both equal the height is tried twice, and the steps beyond the original go
    // upwards.
    const Case cases[] = {
        {0.5, 0.25, {0.5, 0.4, 0.6, 0.3, 0.7, 0.25, 0.15, 0.05}},
        {0.0, 0.25, {0.0, 0.1, -0.1, 0.2, -0.2, 0.25, 0.35, 0.45}},
        {0.3, 0.25, {0.3, 0.25, 0.4, 0.15, 0.5, 0.05}},
        {0.25, 0.25, {0.25, 0.25, 0.15, 0.35, 0.05, 0.45}},
    };
    for (const Case& c : cases)
    {
        KTV::detail::MarginHeightTrials trials(c.target, c.orig);
        std::vector<double> values;
        // The limit of 20 ends a sequence that never reports done, so such an error shows up as a
        // wrong count and not as an endless loop.
        while (!trials.done() && values.size() < 20)
            values.push_back(trials.next());
        // The count is asserted before the loop below, which would otherwise read past the end of
        // the expected trials.
        ASSERT_EQ(values.size(), c.trials.size()) << c.target << " " << c.orig;
        for (std::size_t k = 0; k < values.size(); ++k)
            EXPECT_NEAR(values[k], c.trials[k], 1e-12) << c.target << " " << c.orig << " trial " << k;
    }
}

TEST(MarginComp, HeightFitPassesWithScriptedTargets)
{
    struct Case
    {
        const char* name;
        // Decides after each solve whether the heights now in the record are acceptable; the fit
        // sees the answer only through the abutment's shift flag.
        std::function<bool(const MarginParameters&)> valid;
        int solves;
    };
    // Targets facial 0.55, left 0.45, right 0.5, lingual 0.6 from heights 0.5: six trials per side.
    const Case cases[] = {
        {"always valid: one pass sets the targets, the second finds them settled",
         [](const MarginParameters&) { return true; }, 8},
        // Passes 2 and 4 end settled and set the targets (one solve each), the last targets follow.
        {"never valid: five passes of the full trials of each side, then the targets",
         [](const MarginParameters&) { return false; }, 5 * 24 + 3},
    };
    for (const Case& c : cases)
    {
        MarginTree tree(8);
        auto* abutment = new KTV::TitaniumAbutmentComp("Abutment", kCase, 8, false);
        tree.unit->addChild(abutment);
        // The number of trials depends on how far each target lies from its starting height, so
        // changing 0.5 here changes the expected solve counts.
        for (auto side : {&MarginParameters::setHeightFacial, &MarginParameters::setHeightLingual,
                          &MarginParameters::setHeightLeft, &MarginParameters::setHeightRight})
            (tree.record().*side)(0.5);
        int solves = 0;
        tree.margin->fitMarginHeightWith(
            abutment,
            [](std::array<double, 4>& target) {
                // The order is facial, left, right, lingual, as the four checks after the fit
                // show; it is not the order in which the setters are listed above.
                target = {0.55, 0.45, 0.5, 0.6};
            },
            [&]
            {
                // Takes the place of a real solve: it counts the call and sets the shift flag,
                // where true accepts the trial heights and false makes the fit go on to the next
                // trial.
                ++solves;
                abutment->setShiftActive(c.valid(tree.record()));
                // The model must already hold the trial heights when the solve starts, or the
                // solver would judge the heights of the trial before.
                EXPECT_TRUE(tree.margin->getMarginModel()->parameters.equals(tree.record()));
            });
        EXPECT_EQ(solves, c.solves) << c.name;
        // The targets must be in the record at the end of both cases, even when no trial was ever
        // accepted.
        EXPECT_DOUBLE_EQ(tree.record().getHeightFacial(), 0.55) << c.name;
        EXPECT_DOUBLE_EQ(tree.record().getHeightLeft(), 0.45) << c.name;
        EXPECT_DOUBLE_EQ(tree.record().getHeightRight(), 0.5) << c.name;
        EXPECT_DOUBLE_EQ(tree.record().getHeightLingual(), 0.6) << c.name;
    }

    // This tree has neither an abutment nor soft tissue, so nothing can be fitted. The request is
    // cleared all the same and does not stay pending for later calls.
    MarginTree noSolver(8);
    noSolver.margin->setFitMarginRequested(true);
    noSolver.margin->fitMarginHeight();
    EXPECT_FALSE(noSolver.margin->fitMarginRequested()) << "cleared even without a soft-tissue rule";
}

TEST(MarginComp, MolarTeethAndTransform)
{
    // The loop goes one past each end of the tooth numbers 1 to 32; 0 and 33 lie outside both
    // ranges and so count as molars.
    for (int tooth = 0; tooth <= 33; ++tooth)
    {
        const bool bicuspidOrAnterior = (tooth >= 4 && tooth <= 13) || (tooth >= 20 && tooth <= 29);
        EXPECT_EQ(KTV::isMolarTooth(tooth), !bicuspidOrAnterior) << tooth;
    }

    MarginTree tree(8);
    tree.transform().setCenterFl(1.5);
    tree.transform().setAngleFl(70.0);
    // The parameters were written straight into the unit's set, and this call turns them into the
    // margin's transform.
    tree.margin->updateTransform();
    KTV::Transformer expected;
    // Only the centre of 1.5 and the angle of 70 were set, so the remaining arguments must match
    // the defaults of the other parameters.
    KTV::makePoiTransformRotated(1.5, 0.0, 70.0, 90.0, 90.0, expected);
    const KTV::XForm actual = tree.margin->getTransform();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual(r, c), expected.get(r, c), 1e-12) << r << c;

    // Only the unit's placement enters the conversion. The margin's own centre of 1.5 and its
    // angle of 70 must not, so (1, 1, 1) moves by exactly 2 in x.
    tree.unit->translateX(2.0);
    const KTV::Point3 moved = tree.margin->unitToCasePoint(KTV::Point3(1.0, 1.0, 1.0));
    EXPECT_EQ(moved, KTV::Point3(3.0, 1.0, 1.0));
    // Set 1 selects the crown's parameters. Comparing addresses shows that the margin works on the
    // unit's own set and not on a copy.
    tree.margin->setTransformSet(1);
    EXPECT_EQ(tree.margin->getTransformParameters(), &tree.unit->getCrownTransformParameters());
}

TEST(MarginComp, HeightFromImplantAlongTheTiltedAxis)
{
    // Tilted by 20 degrees in the local y-z plane and placed anywhere in the case: heights are measured
    // along the local -y axis; the offset length k counts fully on the axis, by the sine of the tilt
    // for points beside the axis in the tilt plane and not at all across it.
    const double k = 0.5;
    // With k = 0.5 the sine part is about 0.171, so a point at height 2 beside the axis reads
    // about 1.829 on the +z side and 2.171 on the -z side, against 1.5 on the axis itself.
    const double s = k * std::sin(20.0 * 3.141592653589793 / 180.0);
    struct Case
    {
        KTV::Point3 local;
        double height;
    };
    const Case cases[] = {
        {{0.0, -2.0, 0.0}, 2.0 - k},  {{0.0, 3.0, 0.0}, -3.0 - k}, {{0.0, -2.0, 1.0}, 2.0 - s},
        {{0.0, -2.0, -1.0}, 2.0 + s}, {{1.0, -2.0, 0.0}, 2.0},     {{-0.7, -1.0, 0.0}, 1.0},
    };
    MarginTree tree(8);
    auto* abutment = new KTV::TitaniumAbutmentComp("Abutment", kCase, 8, false);
    tree.unit->addChild(abutment);
    abutment->setOffsetLength(k);
    tree.transform().setCenterFl(0.4);
    tree.transform().setCenterMd(-0.3);
    // An angle of 90 stands for no tilt, so 110 is the tilt of 20 degrees used for s above.
    tree.transform().setAngleFl(110.0);
    // The unit gets an arbitrary shift and rotation in the case. The expected heights do not
    // contain it, so any part of it left in the calculation makes the rows fail.
    KTV::Transformer placement;
    KTV::makePoiTransformRotated(3.0, -5.0, 75.0, 100.0, 30.0, placement);
    tree.unit->setTransform(KTV::XForm(placement));
    for (const Case& c : cases)
        EXPECT_NEAR(tree.margin->computeHeightFromImplant(c.local), c.height, 1e-9)
            << c.local.x << " " << c.local.y << " " << c.local.z;

    // Without a tilt no point beside the axis is corrected.
    tree.transform().setAngleFl(90.0);
    EXPECT_NEAR(tree.margin->computeHeightFromImplant(KTV::Point3(0.0, -2.0, 1.0)), 2.0, 1e-9);

    // Without an abutment there is no offset length.
    MarginTree bare(9);
    EXPECT_NEAR(bare.margin->computeHeightFromImplant(KTV::Point3(0.0, -1.5, 0.0)), 1.5, 1e-12);
}

namespace
{

class MarginStorage : public KTV::test::DesignPoolTest
{
protected:
    // The base class must run first, since it points the default pool at the test's folder; the
    // tree is built only after that.
    void SetUp() override
    {
        DesignPoolTest::SetUp();
        // Tooth 14 is addressed in the store and in the log as 414, which is why the rows below
        // are read with 7 and 414.
        m_tree = std::make_unique<MarginTree>(14);
    }
    // Each call asks the factory again, so the result follows the pool in use at that moment, and
    // it is null when the pool offers no storage for margins.
    static std::unique_ptr<KTV::MarginParametersDAO> dao()
    {
        return std::unique_ptr<KTV::MarginParametersDAO>(KTV::MarginParametersDAOFactory::getDAO(""));
    }

    std::unique_ptr<MarginTree> m_tree;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, MarginStorage, KTV::test::designBackEnds(), KTV::test::backEndName);

} // namespace

TEST_P(MarginStorage, MissingRowGivesTheStampedDefaultRecord)
{
    KTV::test::LogCapture log(kLogger);
    // The edited width has to disappear on loading: a missing row replaces the record with the
    // defaults and does not keep what was there.
    m_tree->record().setWidthFl(9.0);
    KTV::SelectRecCmd select;
    m_tree->margin->dbselect(select);
    EXPECT_EQ(log.messagesAt("INFO"),
              (std::vector<std::string>{"No model info: 7 414", "Using default margin parameters."}));
    EXPECT_EQ(m_tree->record().getWidthFl(), MarginParameters().getWidthFl());
    // Version, operation and site are stamped on the default record, so it can be saved like one
    // that was loaded.
    EXPECT_EQ(m_tree->record().getVersion(), "12.7.3-1");
    EXPECT_EQ(m_tree->record().getOperation(), "ZPR6 Operation");
    EXPECT_EQ(m_tree->record().getSite(), KTV::getComputerName());
    // The state for comparison is taken after the defaults and stamps are in place, so a new
    // record does not count as changed by the user.
    EXPECT_FALSE(m_tree->margin->parametersModifiedSinceLoading());
}

TEST_P(MarginStorage, SavesReloadsAndInsertsAVanishedRow)
{
    KTV::test::LogCapture log(kLogger);
    m_tree->record().setWidthMd(6.25);
    KTV::SaveRecCmd save;
    m_tree->margin->handleEvent(save);
    ASSERT_FALSE(save.failed) << save.messages;
    // The reference follows the live record. The save fills in the ids, which is why they are read
    // only after it, and again after the insert further down.
    const MarginParameters& record = m_tree->record();
    const std::string id = std::to_string(record.getCaseToothId());
    EXPECT_TRUE(contains(log.messagesAt("INFO"), "7-414: created margin parameters, id is " + id + " " +
                                                     std::to_string(record.getSeq())));
    // Without emptying the cache the read could be answered from memory and would not prove that
    // the row reached the file.
    KTV::XmlCaseDAO::clearCache();
    EXPECT_EQ(dao()->read(7, 414).getWidthMd(), 6.25);

    // A second tree starts with default values, so the width of 6.25 in its record and its model
    // can only come from the store.
    MarginTree other(14);
    KTV::SelectRecCmd select;
    other.margin->dbselect(select);
    EXPECT_EQ(other.record().getWidthMd(), 6.25);
    EXPECT_EQ(other.margin->getMarginModel()->parameters.getWidthMd(), 6.25);

    // The row is removed behind the component's back while its record still carries the old ids.
    // The update then finds no row to change and must insert one, so the edits are not lost.
    ASSERT_TRUE(dao()->destroy(record));
    m_tree->margin->dbupdateParameters();
    const std::string newId = std::to_string(record.getCaseToothId());
    EXPECT_TRUE(contains(log.messagesAt("INFO"), "7-414 (" + newId +
                                                     ") : inserted margin parameters, id is " + newId + " " +
                                                     std::to_string(record.getSeq())));
}

TEST_P(MarginStorage, WithoutAStoreTheSaveFails)
{
    // The pool is redirected to a kind of database that has no margin storage, and the assertion
    // below makes sure of it before the component is tried.
    usePool("DRIVER={SQLite3};Database=" + file("plain.db"));
    ASSERT_FALSE(dao());
    KTV::test::LogCapture log(kLogger);
    m_tree->record().setWidthMd(6.25);
    KTV::SelectRecCmd select;
    m_tree->margin->dbselect(select);
    // Unlike a missing row, a store that cannot be reached must not reset the record to defaults;
    // the user's edit stays.
    EXPECT_EQ(m_tree->record().getWidthMd(), 6.25) << "nothing is read";
    KTV::SaveRecCmd save;
    m_tree->margin->handleEvent(save);
    // The failure is reported in the command, where the message ends with a line break. The log
    // gets the same text without it, once for the load and once for the save.
    EXPECT_TRUE(save.failed);
    EXPECT_EQ(save.messages, "Can't access database\n");
    // No row was made, so the component must still count as new after the failed save.
    EXPECT_TRUE(m_tree->margin->isNew());
    EXPECT_EQ(log.messagesAt("ERROR"),
              (std::vector<std::string>{"Can't access database", "Can't access database"}));
}

TEST(MarginComp, DumpListsBothRecordsAndTransforms)
{
    MarginTree tree(8);
    tree.margin->rememberLoadedParameters();
    EXPECT_FALSE(tree.margin->parametersModifiedSinceLoading());
    // Only the unit's transform is changed here, so the comparison with the loaded state has to
    // cover it as well as the record.
    tree.transform().setCenterFl(0.25);
    EXPECT_TRUE(tree.margin->parametersModifiedSinceLoading());
    KTV::test::LogCapture log(kLogger);
    tree.margin->dumpModifiedParameters();
    const std::vector<std::string> warnings = log.messagesAt("WARN");
    ASSERT_EQ(warnings.size(), 1u);
    const std::string& text = warnings[0];
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the heading.
    EXPECT_EQ(text.rfind("=== MarginComp: parameters modified since loading ===\n_paramsLoaded: ", 0), 0u);
    for (const char* part :
         {"\n_params: ", "\n--------------------\n_tparamsLoaded: ", "\n*getTransformParameters(): "})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // The last 21 characters are the line break and the closing row of 20 equals signs, so nothing
    // may follow that row.
    EXPECT_EQ(text.substr(text.size() - 21), "\n====================");
}

// The screw-retained crown's rules: following the unit's crown, its models' failures and its
// control points inside the milling blank.
#include "components/crowns/SRCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/abutment/CrownToSRCrownConvert.h"
#include "design/constraints/abutment/SRCBlankValidator.h"
#include "design/constraints/abutment/SRCModelValdator.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/models/BaseSurface.h"
#include "design/models/PosteriorCrown.h"
#include "design/models/tests/OnEllipseMargin.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PoiTransforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using SREllipseCrown = KTV::test::OnEllipseMargin<KTV::PosteriorCrown>;

// A crown whose only surface is a given patch.
class PatchCrown : public SREllipseCrown
{
public:
    // Hands out a copy of the current patch on each call, so the patch may be assigned after the
    // crown is constructed.
    std::vector<KTV::NurbsSurf> getSurfaces() override { return {patch}; }
    KTV::NurbsSurf patch;
};

// Tooth 19 with its abutment (whose blank the rule reads) and a screw-retained crown built on the
// ellipse crown model, upright.
struct SRTooth
{
    // The default argument is evaluated at each call, so every tooth built without a model gets a
    // new one. The transform is centred with both angles at 90, so the crown's frame axis is the y
    // axis and raw coordinates can be compared with the blank directly.
    explicit SRTooth(KTV::Crown* model = new SREllipseCrown) : settings({}), tree(10003206, 19)
    {
        // Cleared here and again in the destructor, so answers stored during one test do not reach
        // the next.
        KTV::DetermineMaterial::clearAnswers();
        srCrown = new KTV::SRCrownComp("SRCrown", tree.id, 19);
        tree.unit->addChild(srCrown);
        new KTV::ConstraintMessageComp("ConstraintMessage", tree.id, 19, srCrown);
        srCrown->setModel(model);
        KTV::TransformParameters upright;
        upright.setCenterFl(0.0);
        upright.setCenterMd(0.0);
        upright.setAngleFl(90.0);
        upright.setAngleMd(90.0);
        srCrown->setTransformParameters(upright);
    }
    ~SRTooth() { KTV::DetermineMaterial::clearAnswers(); }

    // Largest horizontal distance and height of the model's control points.
    void extents(double& radius, double& height)
    {
        radius = 0.0;
        height = 0.0;
        for (const KTV::NurbsSurf& s : srCrown->getModel()->getSurfaces())
            for (const auto& row : s.getControlPoints())
                for (const KTV::Point4& p : row)
                {
                    // The two maxima are taken independently and may come from different points.
                    // The coordinates are used without dividing by the weight.
                    radius = std::max(radius, std::hypot(p.x(), p.z()));
                    height = std::max(height, std::fabs(p.y()));
                }
    }

    // Declared before the tree, so the settings exist while it is built and outlive it.
    KTV::test::AbutmentSettings settings;
    KTV::test::ToothTree tree;
    KTV::SRCrownComp* srCrown = nullptr;
};

// Here the tolerance widens the blank, unlike BlankCylinder, where it narrows it. Against a radius
// of 5.0 a distance of 5.05 passes, as does hypot(3.0, 4.1), about 5.08, while 5.15 fails.
TEST(SRCBlankValidator, WidthTestAgainstTheRadiusWithTolerance)
{
    KTV::Transformer upright;
    KTV::makePoiTransform(0.0, 0.0, 90.0, 90.0, upright);
    EXPECT_TRUE(KTV::SRCBlankValidator::isWithinWidth({5.05, 7.0, 0.0}, upright, 5.0))
        << "height plays no part";
    EXPECT_TRUE(KTV::SRCBlankValidator::isWithinWidth({3.0, 0.0, 4.1}, upright, 5.0));
    EXPECT_FALSE(KTV::SRCBlankValidator::isWithinWidth({5.15, 0.0, 0.0}, upright, 5.0));
    KTV::Transformer shifted;
    KTV::makePoiTransform(0.0, 1.0, 90.0, 90.0, shifted);
    // The shifted axis lies 5.5 from this point, although it is only 4.5 from the origin and would
    // pass in the upright frame.
    EXPECT_FALSE(KTV::SRCBlankValidator::isWithinWidth({4.5, 0.0, 0.0}, shifted, 5.0))
        << "measured in the frame";
}

TEST(SRCBlankValidator, FirstControlPointOutsideTheBlankWidthBeforeHeight)
{
    struct Row
    {
        const char* what;
        // A positive value makes the blank smaller than the crown, and -1 makes it 1 mm larger so
        // that this direction cannot fail. With points out to 5.0, a radiusOut of 0.15 gives a
        // diameter of 9.7 and leaves the outermost point 0.15 outside.
        double radiusOut, heightOut; // how far the blank falls short of the control points
        const char* violation;
        const char* action;
    };
    for (const Row& row : {Row{"0.05 inside the tolerance", 0.05, 0.05, nullptr, nullptr},
                           Row{"0.15 outside the radius", 0.15, -1.0,
                               "crown control point exceeds blank width", "make crown narrower"},
                           Row{"0.15 above the height", -1.0, 0.15,
                               "crown control point exceeds blank height", "make crown shorter"},
                           Row{"both: width first", 0.15, 0.15, "crown control point exceeds blank width",
                               "make crown narrower"}})
    {
        SCOPED_TRACE(row.what);
        // Each row needs a new tooth, because a violation leaves the crown invalid and an invalid
        // crown is not examined again.
        SRTooth tooth;
        double radius = 0.0, height = 0.0;
        tooth.extents(radius, height);
        ASSERT_GT(radius, 1.0);
        ASSERT_GT(height, 1.0);
        tooth.tree.abutment->blank().dia = 2.0 * (radius - row.radiusOut);
        tooth.tree.abutment->blank().height = height - row.heightOut;
        KTV::test::LogCapture log("morvane.zpr.constraints.srcblankvalidator");
        KTV::SRCBlankValidator rule;
        EXPECT_TRUE(rule.allowDuplicate());
        rule.init(tooth.srCrown, tooth.tree.crown);
        rule.solve();
        // This rule reports through the crown's validity and the log, and leaves the penalties
        // empty even on a violation.
        EXPECT_TRUE(rule.penalties.empty());
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        if (row.violation)
        {
            EXPECT_FALSE(tooth.srCrown->shiftValid());
            // The whole log is compared, so there is one violation and one action however many
            // points lie outside. In the last row this also shows that no height message follows
            // the width message.
            EXPECT_EQ(warnings,
                      (std::vector<std::string>{std::string("VIOLATION (Tooth 19): ") + row.violation,
                                                std::string("   ACTION (Tooth 19): ") + row.action}));
        }
        else
        {
            EXPECT_TRUE(tooth.srCrown->shiftValid());
            EXPECT_TRUE(warnings.empty());
        }
    }
}

// A rational patch: the net holds Cartesian points with their weights beside them, so a heavy
// weight moves nothing the rule measures.
TEST(SRCBlankValidator, RationalPatchIsMeasuredAtItsCartesianPoints)
{
    // The two blanks catch a wrong use of the weight in either direction. With weight 4,
    // multiplying would put the point at 16 and fail the first blank, while dividing would put it
    // at 1 and pass the second.
    for (double weight : {1.0, 4.0})
    {
        SCOPED_TRACE(weight);
        auto* crown = new PatchCrown;
        const KTV::NurbsSurf::ControlNet net = {
            {KTV::Point4(0.0, 0.0, 0.0, 1.0), KTV::Point4(4.0, -2.0, 0.0, weight)},
            {KTV::Point4(0.0, -1.0, 1.0, 1.0), KTV::Point4(1.0, -1.0, 1.0, 1.0)}};
        crown->patch = KTV::NurbsSurf(1, 1, net, {0.0, 0.0, 1.0, 1.0}, {0.0, 0.0, 1.0, 1.0});
        // The clamped knots make the patch end at its last control point, which confirms that the
        // net was taken as Cartesian.
        EXPECT_NEAR(crown->patch.evaluate(1.0, 1.0).distance(KTV::Point3(1.0, -1.0, 1.0)), 0.0, 1e-12);
        SRTooth tooth(crown);
        tooth.tree.abutment->blank().dia = 8.0; // the point at 4 mm lies on the radius
        // The lowest point is at y = -2, well within this height, so only the width can decide.
        tooth.tree.abutment->blank().height = 3.0;
        KTV::SRCBlankValidator rule;
        rule.init(tooth.srCrown, tooth.tree.crown);
        rule.solve();
        EXPECT_TRUE(tooth.srCrown->shiftValid());
        // The radius is now 3.85, which leaves the point 0.15 outside. The rule is not initialised
        // again, so it has to read the blank at each solve.
        tooth.tree.abutment->blank().dia = 7.7;
        rule.solve();
        EXPECT_FALSE(tooth.srCrown->shiftValid());
    }
}

TEST(SRCBlankValidator, InvalidCrownIsNotExamined)
{
    SRTooth tooth;
    // A blank this small would fail the crown at once, so the empty log shows that the points were
    // not looked at.
    tooth.tree.abutment->blank().dia = 1.0;
    tooth.tree.abutment->blank().height = 1.0;
    tooth.srCrown->setShiftActive(false);
    KTV::test::LogCapture log("morvane.zpr.constraints.srcblankvalidator");
    KTV::SRCBlankValidator rule;
    rule.init(tooth.srCrown, tooth.tree.crown);
    // A leftover penalty is planted to show that solve() clears the list even when it examines
    // nothing.
    rule.penalties = {2.0};
    rule.solve();
    EXPECT_TRUE(rule.penalties.empty()) << "reset first";
    EXPECT_TRUE(log.messagesAt("WARN").empty());
}

TEST(SRCModelValdator, ReportsTheSharedBaseSurfaceFailure)
{
    // The real fixture margin and base surface of an abutment tooth, handed to the crown.
    KTV::test::AbutmentTooth fixture(19);
    // The reference points into the fixture's tree. The fixture is declared before the tooth that
    // borrows the surface, so it is destroyed after it.
    KTV::BaseSurface& linked = *fixture.tree.abutment->getBaseSurface();
    SRTooth tooth;
    tooth.srCrown->setBaseSurface(&linked);
    KTV::SRCModelValdator rule;
    rule.init(tooth.srCrown, tooth.tree.crown);
    EXPECT_TRUE(rule.needsSolve());
    EXPECT_TRUE(rule.allowDuplicate());
    // The messages arrive under the tooth part's log category, not one named after the rule. The
    // same capture spans all three solves, so its count is cumulative: 0, then 2, then still 2.
    KTV::test::LogCapture log("morvane.zpr.constraints.toothpartdesign");
    rule.solve();
    EXPECT_TRUE(linked.valid);
    EXPECT_TRUE(tooth.srCrown->shiftValid());
    EXPECT_TRUE(log.messagesAt("WARN").empty());

    // A base surface without its margin fails to build: reported with the model's own texts.
    KTV::BaseSurface unlinked;
    tooth.srCrown->setBaseSurface(&unlinked);
    rule.solve();
    // The build failure has to be certain first, because the expected log lines are put together
    // from this surface's own texts.
    ASSERT_FALSE(unlinked.valid);
    EXPECT_FALSE(tooth.srCrown->shiftValid());
    EXPECT_EQ(log.messagesAt("WARN"),
              (std::vector<std::string>{"VIOLATION (Tooth 19): " + unlinked.getViolationText(),
                                        "   ACTION (Tooth 19): " + unlinked.getActionText()}));
    // The crown now invalid: nothing more.
    rule.solve();
    EXPECT_EQ(log.messagesAt("WARN").size(), 2u);
}

TEST(CrownToSRCrownConvert, FollowsTheUnitCrownEveryPass)
{
    SRTooth tooth;
    KTV::CrownToSRCrownConvert rule;
    EXPECT_TRUE(rule.runAfterInterrupt);
    rule.init(tooth.srCrown, tooth.tree.crown);
    // Both values are set after the single init, so the second round passes only if each solve()
    // copies the parameters again.
    for (double round : {0.4, 0.9})
    {
        SCOPED_TRACE(round);
        tooth.tree.crown->getAnatomicalCrownParameters().setFacialLeftRound(round);
        rule.solve();
        EXPECT_NEAR(tooth.srCrown->getCrownParameters().getFacialLeftRound(), round, 1e-12);
    }
}

} // namespace

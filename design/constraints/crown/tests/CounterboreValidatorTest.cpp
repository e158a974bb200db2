/*
 * Runs the counterbore rule over a table of margin radii, tapers, materials and depth limits, and
 * compares its messages and penalties with values worked out by hand. The fixture sets the implant
 * axis upright and makes the margin a circle around it, so the distance to the counterbore ring is
 * the same in all directions. For each row the settings and material answers are stored first,
 * then the tooth is built and its geometry checked, and only then does the rule run init and
 * solve. Validation rows expect warnings and no penalties; optimisation rows expect penalties in a
 * fixed layout and no warnings.
 */
#include "design/constraints/crown/CounterboreValidator.h"
#include "components/teeth/MarginComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/tests/ToothTree.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"
#include "design/solids/CounterBore.h"
#include "editor/bus/Command.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/XForm.h"
#include "services/Config.h"
#include "services/Session.h"
#include "services/Style.h"
#include "services/tests/ScopedSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::test::ScopedSetting;

// An abutment whose implant interface has the given counterbore diameter.
class CounterboreAbutment : public KTV::test::CountingAbutment
{
public:
    // The diameter is set once the base class has built the interface, replacing whatever value it
    // had.
    CounterboreAbutment(const brandel::CaseId& caseId, int tooth, double diameter)
        : CountingAbutment(caseId, tooth)
    {
        m_interface.cboreDia = diameter;
    }
};

class CounterboreSelect : public KTV::Command
{
};

// One tooth with abutment, crown and a round margin of the given radius about the implant axis, and
// the case constants read by the case root.
struct CounterboreTooth
{
    // The tree is created without an abutment so that the one with the chosen counterbore can be
    // hung in its place.
    CounterboreTooth(double marginRadius, double taperDegrees, double crownHeight) : tree(10003206, 8, false)
    {
        abutment = new CounterboreAbutment(tree.id, 8, 4.0);
        tree.unit->addChild(abutment);
        tree.unit->abutment = abutment;
        new KTV::ConstraintMessageComp("ConstraintMessage", tree.id, 8, abutment);
        abutment->getParams().setPoiDraft(taperDegrees);
        tree.crown->getAnatomicalCrownParameters().setCuspHeightFacial(crownHeight);

        // Centred and at 90 degrees both ways, the implant axis runs along y. The roundness and
        // depth helpers rely on this when they use x and z as the radius and y as the height.
        KTV::TransformParameters& upright = tree.unit->getAbutmentTransformParameters();
        upright.setCenterFl(0.0);
        upright.setCenterMd(0.0);
        upright.setAngleFl(90.0);
        upright.setAngleMd(90.0);
        margin = new KTV::MarginComp("Margin", tree.id, 8);
        tree.unit->addChild(margin);
        KTV::MarginParameters round = margin->getParams();
        // Widths are diameters, hence the factor of two; equal widths with the elliptic outline
        // turned on below give a circle.
        round.setWidthMd(2.0 * marginRadius);
        round.setWidthFl(2.0 * marginRadius);
        margin->setMarginParameters(round);
        margin->getMarginModel()->elliptic = true;

        // Selection comes last, when the tooth is complete, and makes the root read the constants
        // that SetUp stored.
        CounterboreSelect select;
        tree.root->dbselect(select);
    }

    // The largest distance of a margin point from the implant axis, minus radius: the fixture's check.
    double roundness(double radius)
    {
        std::vector<Point3> points;
        margin->getMarginModel()->update();
        margin->getMarginModel()->getMarginPoints(points, KTV::XForm());
        // An empty outline returns 1.0 and so fails the caller's check instead of passing for lack
        // of points. Otherwise the result is the largest absolute deviation, whether a point lies
        // inside or outside the circle.
        double worst = points.empty() ? 1.0 : 0.0;
        for (const Point3& p : points)
            worst = std::max(worst, std::fabs(std::hypot(p.x, p.z) - radius));
        return worst;
    }

    // Height of the highest occlusion reference point above the counterbore floor (frame upright).
    double depth()
    {
        // Heights are compared by absolute y, because the sign depends on which way the axis
        // points.
        KTV::AbutmentOcclusion& o = *abutment->getOcclusion();
        double top = 0.0;
        for (const Point3& p : {o.getOcclusionPoint1(), o.getOcclusionPoint2(), o.getOcclusionPoint3(),
                                o.getOcclusionPoint4(), o.getOcclusionPoint5(), o.getOcclusionPoint6()})
            top = std::max(top, std::fabs(p.y));
        return top - abutment->getCounterBore()->height;
    }

    KTV::test::ToothTree tree;
    CounterboreAbutment* abutment = nullptr;
    KTV::MarginComp* margin = nullptr;
};

// One run of the rule: the inputs come first, followed by the expected outcome. The ring fields
// matter only in optimisation rows.
struct CounterboreRow
{
    const char* what;
    int mode;            // 0 validation, 1 optimisation
    double marginRadius; // mm, about the implant axis
    double taperDegrees;
    bool zirconia;
    double depthLimit;  // "Counterbore" / "DepthLimitValue"
    bool tooClose;      // "counterbore too close to margin" at every check point
    bool tooDeep;       // "counterbore too deep for machining"
    double ringPenalty; // per check point, optimisation only
    bool ringOutside;   // the ring of radius maxRadius leaves the margin outline
};

// Wall 1.0, offset 0.2 and a counterbore of 4.0 give bareMaxRadius 3.0; under a crown of height 8
// the taper widens maxRadius by tan(taper) x 8 x 0.66.
double counterboreMaxRadius(double taperDegrees)
{
    // Without taper the result is 3.0. At 5 degrees it is 3.0 + 0.0875 x 5.28, about 3.46, which
    // takes the ring past a margin of radius 3.3.
    return 3.0 + std::tan(taperDegrees * M_PI / 180.0) * 8.0 * 0.66;
}

const std::vector<CounterboreRow>& counterboreRows()
{
    // The check point penalty is (maximum radius - margin radius + 0.2) x 5, or zero if that is
    // negative. A margin of 3.1 gives (3.0 - 3.1 + 0.2) x 5 = 0.5, one of 2.5 gives 3.5, and one
    // of 4.0 gives nothing. At 3.3 the sum is negative without taper, so the 5 degree row is
    // charged, about 1.81, for the taper alone. A depth limit of -100 makes any counterbore too
    // deep.
    static const std::vector<CounterboreRow> rows = {
        {"validation: margin clear of the ring", 0, 4.0, 0.0, false, 14.0, false, false, 0.0, false},
        {"validation: margin in the penalty zone only", 0, 3.1, 0.0, false, 14.0, false, false, 0.0, false},
        {"validation: margin inside the wall", 0, 2.5, 0.0, false, 14.0, true, false, 0.0, false},
        {"validation: taper widens only the penalty zone", 0, 3.3, 5.0, false, 14.0, false, false, 0.0,
         false},
        {"validation: counterbore below the depth limit", 0, 4.0, 0.0, false, -100.0, false, true, 0.0,
         false},
        {"validation: zirconia skips the depth check", 0, 4.0, 0.0, true, -100.0, false, false, 0.0, false},
        {"validation: both violations", 0, 2.5, 0.0, false, -100.0, true, true, 0.0, false},
        {"optimisation: margin clear of the ring", 1, 4.0, 0.0, false, 14.0, false, false, 0.0, false},
        {"optimisation: margin in the penalty zone", 1, 3.1, 0.0, false, 14.0, false, false, 0.5, false},
        {"optimisation: margin inside the wall", 1, 2.5, 0.0, false, 14.0, true, false, 3.5, true},
        {"optimisation: taper widens the penalty zone", 1, 3.3, 5.0, false, 14.0, false, false,
         (counterboreMaxRadius(5.0) - 3.3 + 0.2) * 5.0, true},
        {"optimisation: counterbore below the depth limit", 1, 4.0, 0.0, false, -100.0, false, true, 0.0,
         false},
        {"optimisation: zirconia has no depth value", 1, 4.0, 0.0, true, -100.0, false, false, 0.0, false},
    };
    return rows;
}

// The material and case constants of the rows, in a settings store of the test's own.
class CounterboreSolve : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts from an empty session, so the constants below are the ones in force; TearDown
        // resets it again to keep them from reaching other tests.
        KTV::Session::reset();
        for (const char* line : {"*Constants*Titanium.MinimumWallThickness: 1.0",
                                 "*Constants*Zirconia.MinimumWallThickness: 1.0",
                                 "*Constants*CounterboreOffset: 0.2", "*Constants*NumValidCheckPoints: 32",
                                 "*Constants*EpsMinFilletRadius: 0.35", "*Constants*EpsMaxTaperAngle: 12.5"})
            KTV::Session::instance()->style()->parseLine(line);
        // Confirms that the parsed lines arrive in the configuration, since the expected numbers
        // in the table depend on them.
        ASSERT_EQ(KTV::Config::getDouble("Constants", "CounterboreOffset"), 0.2);
    }
    void TearDown() override
    {
        KTV::DetermineMaterial::clearAnswers();
        KTV::Session::reset();
    }
};

TEST_F(CounterboreSolve, SolveChecksTheMarginRingAndTheDepth)
{
    const std::string closeViolation = "VIOLATION (Tooth 8): counterbore too close to margin";
    const std::string closeAction = "   ACTION (Tooth 8): adjust margin width";
    const std::string deepViolation = "VIOLATION (Tooth 8): counterbore too deep for machining";
    const std::string deepAction = "   ACTION (Tooth 8): lower abutment height";
    for (const CounterboreRow& row : counterboreRows())
    {
        SCOPED_TRACE(row.what);
        const ScopedSetting depthLimit("Counterbore", "DepthLimitValue", std::to_string(row.depthLimit));
        KTV::DetermineMaterial::clearAnswers();
        // Answers are stored before the tooth is built and replaced for each row, so a zirconia
        // row does not affect the next one.
        KTV::DetermineMaterial::storeAnswer(10003206, 8, KTV::DetermineMaterial::Zirconia, row.zirconia);
        KTV::DetermineMaterial::storeAnswer(10003206, 8, KTV::DetermineMaterial::Sunveil, false);
        CounterboreTooth tooth(row.marginRadius, row.taperDegrees, 8.0);
        // The expected penalties assume an exact circle, so a margin that is not round stops the
        // test here.
        ASSERT_LT(tooth.roundness(row.marginRadius), 1e-9);
        ASSERT_EQ(tooth.tree.root->getNumValidCheckPoints(), 32);
        const double depth = tooth.depth();
        ASSERT_TRUE(std::isfinite(depth));
        // The usual limit of 14.0 less the 0.1 margin is 13.9. A fixture deeper than that would
        // break rows that expect no depth penalty.
        ASSERT_LT(depth, 13.9) << "the default limit passes every row that does not lower it";

        KTV::test::LogCapture log("morvane.zpr.constraints.counterborevalidator");
        KTV::OptWeightConfig weights("CounterboreValidatorTest", 1.0);
        std::unique_ptr<KTV::CounterboreValidator> validator =
            row.mode == 0 ? std::make_unique<KTV::CounterboreValidator>()
                          : std::make_unique<KTV::CounterboreValidator>(row.mode, &weights);
        validator->init(tooth.tree.crown, nullptr);
        validator->solve();

        // Too close marks the part invalid in every mode, too deep only in validation.
        EXPECT_EQ(tooth.tree.crown->shiftValid(), !row.tooClose && !(row.tooDeep && row.mode == 0));
        std::vector<std::string> warnings;
        if (row.mode == 0)
        {
            // The rule reports each of the 32 check points separately, as a violation followed by
            // its action, with the depth pair after them. The lists are compared whole, so order
            // and repetition count as well.
            for (int i = 0; row.tooClose && i < 32; ++i)
            {
                warnings.push_back(closeViolation);
                warnings.push_back(closeAction);
            }
            if (row.tooDeep)
            {
                warnings.push_back(deepViolation);
                warnings.push_back(deepAction);
            }
        }
        EXPECT_EQ(log.messagesAt("WARN"), warnings);

        if (row.mode == 0)
        {
            EXPECT_TRUE(validator->penalties.empty());
            continue;
        }
        // 32 check points, twelve ring points, then one depth value unless zirconia.
        ASSERT_DOUBLE_EQ(validator->weight, 1.0);
        const std::vector<double>& penalties = validator->penalties;
        // 32 + 12 = 44 values, and the depth value makes 45. Zirconia leaves that value out
        // instead of setting it to zero.
        ASSERT_EQ(penalties.size(), row.zirconia ? 44u : 45u);
        for (std::size_t i = 0; i < 32; ++i)
            EXPECT_NEAR(penalties[i], row.ringPenalty, 1e-9) << "check point " << i;
        for (std::size_t i = 32; i < 44; ++i)
        {
            // Outside: between the ring's distance to the margin circle and to its inscribed 32-gon.
            if (row.ringOutside)
            {
                // For a margin of 2.5 and a ring of 3.0 the bounds are 0.5 and 3.0 - 2.5 x
                // cos(pi/32), about 0.512. The upper one applies where a ring point faces the
                // middle of an outline segment, which lies slightly nearer the axis than its ends.
                const double ring = counterboreMaxRadius(row.taperDegrees);
                EXPECT_GE(penalties[i], ring - row.marginRadius - 1e-9) << "ring point " << i - 32;
                EXPECT_LE(penalties[i], ring - row.marginRadius * std::cos(M_PI / 32.0) + 1e-9)
                    << "ring point " << i - 32;
            }
            else
            {
                EXPECT_EQ(penalties[i], 0.0) << "ring point " << i - 32;
            }
        }
        if (!row.zirconia)
        {
            // The 0.1 margin is taken off the limit first, so with a limit of -100 the penalty is
            // the depth plus 100.1.
            EXPECT_NEAR(penalties[44], row.tooDeep ? depth - (row.depthLimit - 0.1) : 0.0, 1e-9);
        }
    }
}

} // namespace

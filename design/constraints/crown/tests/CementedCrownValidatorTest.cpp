/*
 * Tests the rule that keeps a cement-retained or temporary crown thick enough, seatable and close
 * to its preferred offsets. The fixtures hang a crown on a tooth tree and share the unit crown's
 * model with it; a test then sets gaps, answers or geometry, calls init, and runs either solve or
 * a single check. A default-constructed rule validates, marking the crown invalid and logging
 * violations, while one built with mode 1 and weights yields penalties whose count and order must
 * stay fixed. The last test runs the rule beside an octree query on a single-threaded and a
 * multi-threaded solver and demands equal residuals.
 */
#include "design/constraints/crown/CementedCrownValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/MarginComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/contacts/CrownInsertionChecker.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/features/CObj3D.h"
#include "design/features/Dfd2Features.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/AbutmentCore.h"
#include "design/models/Margin.h"
#include "design/solids/CementedCrownSolid.h"
#include "geometry/octree/Octree.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace cemented_validator_checks
{

using KTV::Point3;
using KTV::Vector3;

const int kCase = 10003206;

// The unit crown holds a statistical crown of the synthetic templates, which the cement-retained
// crown's solid shares.
template <class Comp> Comp* makeCrown(KTV::test::ToothTree& tree, int tooth)
{
    // Comp needs the three-argument constructor (id, tooth, model) that the two subclasses below
    // provide. The model is set on the unit crown and updated before the component receives the
    // same pointer, so both work on one shape. The component belongs to the tree once it is added
    // as a child.
    KTV::test::crownShapeData();
    auto* model = new KTV::LSMCrown(tooth, 2, 0, false);
    tree.crown->setModel(model);
    model->update();
    auto* crown = new Comp(tree.id, tooth, model);
    tree.unit->addChild(crown);
    new KTV::ConstraintMessageComp("ConstraintMessage", tree.id, tooth, crown);
    return crown;
}

// Crowns with their cement gaps in reach.
class Cemented : public KTV::CementedCrownComp
{
public:
    Cemented(const brandel::CaseId& caseId, int tooth, KTV::Crown* model)
        : CementedCrownComp("CementedCrown", caseId, tooth, model)
    {
    }
    // Writes the protected widths directly. The tests call it before the rule's init, so that the
    // rule starts out with these gaps.
    void setGaps(double lateral, double occlusal)
    {
        m_lateralCementGapWidth = lateral;
        m_occlusalCementGapWidth = occlusal;
    }
};

class Temporary : public KTV::TempCrownComp
{
public:
    Temporary(const brandel::CaseId& caseId, int tooth, KTV::Crown* model)
        : TempCrownComp("TempCrown", caseId, tooth, model)
    {
    }
    void setGaps(double lateral, double occlusal)
    {
        m_lateralCementGapWidth = lateral;
        m_occlusalCementGapWidth = occlusal;
    }
};

// One tooth with its custom abutment, the unit crown and a cement-retained or temporary crown.
template <class Comp> struct CementedTooth
{
    // The tree is built first, since the crown is hung on it. Answers are cleared before the crown
    // exists, so a test stores its own only after this constructor returns.
    explicit CementedTooth(int tooth) : tree(kCase, tooth, true)
    {
        KTV::DetermineMaterial::clearAnswers();
        crown = makeCrown<Comp>(tree, tooth);
    }
    ~CementedTooth() { KTV::DetermineMaterial::clearAnswers(); }

    KTV::test::ToothTree tree;
    Comp* crown = nullptr; // owned by the tree
};

// The wall penalty of a ray that meets nothing: (minimum + 0.075 + 100) x weight.
double missPenalty(KTV::CementedCrownValidator& rule)
{
    KTV::Transformer identity;
    double penalty = 0.0;
    // The start point lies 10000 mm out on all three axes and the ray runs further away along +x,
    // so it cannot reach the crown. The result therefore depends only on the minimum wall and the
    // weight, which makes both readable from outside the rule.
    rule.checkWall(identity, Point3(1e4, 1e4, 1e4), Vector3(1.0, 0.0, 0.0), penalty, "none");
    return penalty;
}

TEST(CementedCrownValidator, MinimumWallTakesTheLargerCementGap)
{
    struct Case
    {
        double lateral;
        double occlusal;
        double minimum;
    };
    // The minimum is 0.45 plus the larger gap: 0.45 + 0.04 = 0.49, 0.45 + 0.1 = 0.55, 0.45 + 0.12
    // = 0.57, and 0.45 alone without gaps. The second and third rows let a different gap win, so
    // taking a fixed one of the two would fail.
    const Case cases[] = {{0.04, 0.04, 0.49}, {0.05, 0.1, 0.55}, {0.12, 0.0, 0.57}, {0.0, 0.0, 0.45}};
    for (const Case& c : cases)
    {
        CementedTooth<Cemented> tooth(8);
        tooth.crown->setGaps(c.lateral, c.occlusal);
        KTV::OptWeightConfig weights("CementedCrownValidatorTest.Walls", 1.0);
        KTV::CementedCrownValidator rule(1, &weights);
        rule.init(tooth.crown, tooth.tree.crown);
        // With a wall weight of 1, subtracting the fixed 0.075 + 100 leaves the bare minimum.
        EXPECT_NEAR(missPenalty(rule) - 100.075, c.minimum, 1e-9) << c.lateral << " " << c.occlusal;
    }
}

TEST(CementedCrownValidator, WallWeightScalesTheWallPenalties)
{
    // The key contains the name of the weight configuration, so the factor of 3 reaches only rules
    // built with "CementedCrownValidatorTest.Heavy" and other tests keep their weights.
    KTV::test::addSetting("OptimizationWeights",
                          "CementedCrownValidator.CementedCrownValidatorTest.Heavy.WieghtWallThickness", "3");
    CementedTooth<Cemented> tooth(8);
    tooth.crown->setGaps(0.04, 0.04);
    KTV::OptWeightConfig weights("CementedCrownValidatorTest.Heavy", 1.0);
    KTV::CementedCrownValidator rule(1, &weights);
    rule.init(tooth.crown, tooth.tree.crown);
    // For gaps of 0.04 this is 3 x (0.49 + 100.075) = 301.695.
    EXPECT_NEAR(missPenalty(rule), 3.0 * (0.49 + 100.075), 1e-9);
}

TEST(CementedCrownValidator, RayThatMissesIsAViolationWithTheCrownKindsText)
{
    struct Case
    {
        bool temporary;
        const char* text;
    };
    for (const Case c :
         {Case{false, "cemented crown wall is too thin"}, Case{true, "temp crown wall is too thin"}})
    {
        KTV::test::LogCapture log("morvane.zpr.constraints.CementedCrownValidator");
        // Generic because the two crown kinds give two unrelated fixture types; the steps are the
        // same for both.
        auto run = [&](auto& tooth)
        {
            KTV::CementedCrownValidator rule;
            rule.init(tooth.crown, tooth.tree.crown);
            KTV::Transformer identity;
            double penalty = 0.0;
            // A validating rule answers through the return value, the crown's validity and the
            // log. The penalty argument keeps its initial 0, unlike in optimisation, where the
            // same ray costs more than 100.
            EXPECT_FALSE(rule.checkWall(identity, Point3(1e4, 1e4, 1e4), Vector3(1, 0, 0), penalty, "act"));
            EXPECT_EQ(penalty, 0.0);
            EXPECT_FALSE(tooth.crown->shiftValid());
        };
        if (c.temporary)
        {
            CementedTooth<Temporary> tooth(8);
            run(tooth);
        }
        else
        {
            CementedTooth<Cemented> tooth(8);
            run(tooth);
        }
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), std::string("VIOLATION (Tooth 8): ") + c.text),
                  warnings.end())
            << c.text;
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), "   ACTION (Tooth 8): act"), warnings.end());
    }
}

// Replaces the crown's outer surface with one that meets the abutment's margin: each core profile's
// margin point, then a straight run up to `wall` mm outside the core's wall where the shoulder's blend
// ends, then `wall` mm outside the wall up to the top; a cap closes it above the core's top.
struct OnItsMargin
{
    // The abutment tooth must exist before the crown, which is added to its tree.
    explicit OnItsMargin(int number) : tooth(number)
    {
        tooth.setPoi(0.0, 1.0, 0.0);
        crown = makeCrown<Cemented>(tooth.tree, number);
    }
    ~OnItsMargin() { KTV::DetermineMaterial::clearAnswers(); }

    KTV::test::AbutmentTooth tooth;
    Cemented* crown = nullptr; // owned by the tree
};

// Returns void because the fatal gtest assertions need it. A failed one leaves only this helper,
// so the caller goes on with a mesh that may be half built.
void crownMeetingItsMargin(OnItsMargin& tooth, double wall)
{
    KTV::AbutmentCore* core = tooth.tooth.tree.abutment->getCore();
    // The profiles and transition points are read by reference below, so the core is updated
    // before they are taken and must not be updated again while they are in use.
    core->update();
    const std::vector<std::vector<Point3>>& profiles = core->blendProfiles;
    ASSERT_GT(profiles.size(), 8u);
    ASSERT_EQ(core->transitionPoints.size(), profiles.size());
    KTV::Transformer part;
    // The profiles are in the core's frame, whereas the crown's mesh is in its own; this transform
    // carries the new points across.
    tooth.crown->getSolid()->computePartTransform(part);
    KTV::CObj3D& mesh = tooth.crown->getSolid()->crown->getMesh(false);
    mesh.points.clear();
    mesh.faces.clear();
    const std::size_t rings = profiles.front().size();
    Point3 apex(0.0, 0.0, 0.0);
    // Heights run towards negative y, so the top is the smallest y found. It is taken from the
    // core's points, not from the offset ones.
    double top = 0.0;
    for (std::size_t k = 0; k < profiles.size(); ++k)
    {
        const std::vector<Point3>& profile = profiles[k];
        ASSERT_EQ(profile.size(), rings);
        const Point3& margin = profile.front();
        const Point3& foot = core->transitionPoints[k];
        // The outward direction has no y component, so the wall thickness is added sideways from
        // the axis and the heights of the profile stay as they are.
        const Vector3 out = Vector3(margin.x, 0.0, margin.z).getNormalized();
        const Point3 footOutside(foot.x + wall * out.x, foot.y, foot.z + wall * out.z);
        // The first profile point above the foot of the wall.
        std::size_t above = 1;
        // Walks up the profile until a point is no longer below the foot. Starting at 1 keeps the
        // division by this index valid, and the bound leaves at least the last point to the offset
        // wall.
        while (above + 1 < rings && profile[above].y > foot.y)
            ++above;
        for (std::size_t j = 0; j < rings; ++j)
        {
            const Point3& p = profile[j];
            Point3 c(p.x + wall * out.x, p.y, p.z + wall * out.z);
            if (j < above)
            {
                // Below it the shoulder and its blend: a straight run from the margin.
                const double g = double(j) / double(above);
                // If the first point above the foot has index 4, points 0 to 3 lie at 0, 1/4, 1/2
                // and 3/4 of the way from the margin to the foot moved out by the wall. Point 0 is
                // thus the margin point itself, and point 4 is already the plain offset.
                c = Point3(margin.x + g * (footOutside.x - margin.x),
                           margin.y + g * (footOutside.y - margin.y),
                           margin.z + g * (footOutside.z - margin.z));
            }
            mesh.points.push_back(KTV::transformPoint(part.m, c));
            top = std::min(top, p.y);
        }
        // Accumulates the mean x and z of the profiles' last points, so the cap's tip sits over
        // the middle of the top ring.
        apex = Point3(apex.x + profile.back().x / profiles.size(), 0.0,
                      apex.z + profile.back().z / profiles.size());
    }
    // Placed one wall thickness above the highest core point, so the cap is as thick as the sides
    // along the axis.
    apex.y = top - wall;
    mesh.points.push_back(KTV::transformPoint(part.m, apex));
    const int n = static_cast<int>(profiles.size());
    const int r = static_cast<int>(rings);
    for (int k = 0; k < n; ++k)
    {
        // Point j of profile k has index k x r + j, and the tip comes last at n x r. The modulo
        // joins the last profile to the first: with n = 10 and r = 5, profile 9 starts at 45, its
        // neighbour at 0, and the tip is 50. Skipping that wrap would leave a slit in the surface.
        const int a = k * r, b = ((k + 1) % n) * r;
        for (int j = 0; j + 1 < r; ++j)
        {
            mesh.faces.emplace_back(a + j, b + j, b + j + 1);
            mesh.faces.emplace_back(a + j, b + j + 1, a + j + 1);
        }
        mesh.faces.emplace_back(a + r - 1, b + r - 1, n * r);
    }
    // The points were replaced directly, so the search structure built for the old ones has to be
    // marked stale or distance queries would answer for the former surface.
    mesh.octreeValid = false;
}

TEST(CementedCrownValidator, WallOverTheShoulderIsMeasuredFromTheFootOfTheCoreWall)
{
    // Crowns that meet their margin: the wall counts from where the shoulder's blend ends, so a sound
    // wall there passes and a thin one is refused, at the shoulder's action.
    struct Case
    {
        double wall;
        bool valid;
    };
    // Gaps of 0.03 ask for a minimum of 0.45 + 0.03 = 0.48, which 1.0 clears and 0.35 does not.
    for (const Case c : {Case{1.0, true}, Case{0.35, false}})
    {
        SCOPED_TRACE(c.wall);
        OnItsMargin tooth(19);
        tooth.crown->setGaps(0.03, 0.03);
        KTV::test::LogCapture log("morvane.zpr.constraints.CementedCrownValidator");
        KTV::CementedCrownValidator rule;
        rule.init(tooth.crown, tooth.tooth.tree.crown);
        crownMeetingItsMargin(tooth, c.wall);
        // Calls the profile check alone, so the crown's validity afterwards reflects this check
        // and not the occlusal or insertion ones.
        EXPECT_EQ(rule.checkCoreProfiles(), c.valid);
        EXPECT_EQ(tooth.crown->shiftValid(), c.valid);
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        const bool shoulder =
            std::find(warnings.begin(), warnings.end(),
                      "   ACTION (Tooth 19): adjust crown offsets or abutment shoulders") != warnings.end();
        EXPECT_EQ(shoulder, !c.valid);
    }
}

// Penalty counts of one optimisation pass: the core profiles (every second one, filled up to the
// nominal count), the occlusal samples and the offsets of cement-retained crowns.
template <class Comp> std::vector<double> optimisationPass(int tooth, int passes = 1)
{
    // The crown and rule live only inside this function, so the first pass is copied out. Later
    // passes are compared by count alone, which catches penalties that pile up or drop out from
    // one solve to the next.
    CementedTooth<Comp> cemented(tooth);
    KTV::OptWeightConfig weights("CementedCrownValidatorTest.Layout", 1.0);
    KTV::CementedCrownValidator rule(1, &weights);
    rule.init(cemented.crown, cemented.tree.crown);
    std::vector<double> first;
    for (int i = 0; i < passes; ++i)
    {
        rule.solve();
        if (i == 0)
            first = rule.penalties;
        else
            EXPECT_EQ(rule.penalties.size(), first.size()) << "pass " << i;
    }
    return first;
}

std::size_t coreCount(int tooth)
{
    KTV::test::ToothTree tree(kCase, tooth, true);
    // Half the resolution, rounded up, since profiles 0, 2, 4 and so on are used: a resolution of
    // 7 or 8 gives 4.
    return static_cast<std::size_t>((tree.abutment->getCore()->resolution + 1) / 2);
}

TEST(CementedCrownValidator, OptimisationLayoutIsFixedPerToothClassAndCrownKind)
{
    struct Case
    {
        int tooth;
        bool temporary;
        std::size_t occlusal;
        std::size_t offsets;
    };
    // A front tooth has 20 occlusal samples and a molar 21 + 12 + 66 + 2 = 101. Only
    // cement-retained crowns add the nine offset values, so the tooth decides one part of the
    // layout and the crown kind the other.
    const Case cases[] = {
        {8, false, 20, 9},
        {8, true, 20, 0},
        {19, false, 21 + 12 + 66 + 2, 9},
        {19, true, 21 + 12 + 66 + 2, 0},
    };
    for (const Case& c : cases)
    {
        const std::vector<double> penalties =
            c.temporary ? optimisationPass<Temporary>(c.tooth, 2) : optimisationPass<Cemented>(c.tooth, 2);
        EXPECT_EQ(penalties.size(), coreCount(c.tooth) + c.occlusal + c.offsets)
            << "tooth " << c.tooth << (c.temporary ? " temporary" : " cemented");
    }
}

TEST(CementedCrownValidator, OffsetPenaltiesAreWeightedDifferencesInTheirOrder)
{
    CementedTooth<Cemented> tooth(8);
    KTV::OptWeightConfig weights("CementedCrownValidatorTest.Offsets", 1.0);
    KTV::CementedCrownValidator rule(1, &weights);
    rule.init(tooth.crown, tooth.tree.crown);
    rule.solve();
    // A copy, because the rule's own vector changes when the offsets are added again below.
    const std::vector<double> base = rule.penalties;
    ASSERT_GE(base.size(), 9u);
    // Each offset and shoulder moved by 1 changes its own penalty by -weight.
    KTV::CrownOffsetParameters& o = tooth.crown->crownOffsetParameters();
    o.setOffsetFacial(o.getOffsetFacial() + 1.0);
    o.setOffsetLingual(o.getOffsetLingual() + 1.0);
    o.setOffsetRight(o.getOffsetRight() + 1.0);
    o.setOffsetLeft(o.getOffsetLeft() + 1.0);
    o.setOffsetOcclusal(o.getOffsetOcclusal() + 1.0);
    o.setShoulderFacial(o.getShoulderFacial() + 1.0);
    o.setShoulderLingual(o.getShoulderLingual() + 1.0);
    o.setShoulderRight(o.getShoulderRight() + 1.0);
    o.setShoulderLeft(o.getShoulderLeft() + 1.0);
    rule.addOffsetPenalties();
    // The offset values close the list, so the last nine are compared whatever number of wall
    // penalties stands before them.
    const std::vector<double> shifted(rule.penalties.end() - 9, rule.penalties.end());
    const std::vector<double> before(base.end() - 9, base.end());
    // Five offsets come first (facial, lingual, right, left, occlusal), then four shoulders
    // (facial, lingual, right, left). The differing weights would expose most swaps in that order.
    const double expected[9] = {0.2, 0.1, 0.15, 0.15, 0.2, 0.2, 0.1, 0.2, 0.2};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(before[i] - shifted[i], expected[i], 1e-9) << "penalty " << i + 1;
    // Shoulders are preferred at "ShoulderFL" / "ShoulderMD" (0): the shoulder penalties start at
    // -shoulder x weight.
    EXPECT_NEAR(before[5], -(o.getShoulderFacial() - 1.0) * 0.2, 1e-9);
}

TEST(CementedCrownValidator, FullContourCrownsEndThePassWithoutOffsets)
{
    struct Case
    {
        bool temporary;
        int question;
        bool zeroed;
    };
    // The question must match the crown kind. Full contour zeroes the offsets of a cement-retained
    // crown and the in-occlusion answer those of a temporary one, while the crossed pairs must
    // leave them alone.
    const Case cases[] = {
        {false, KTV::DetermineMaterial::FullContourCrown, true},
        {true, KTV::DetermineMaterial::InOcclusionTempCrown, true},
        {false, KTV::DetermineMaterial::InOcclusionTempCrown, false},
        {true, KTV::DetermineMaterial::FullContourCrown, false},
    };
    for (const Case& c : cases)
    {
        auto run = [&](auto& tooth)
        {
            KTV::DetermineMaterial::storeAnswer(kCase, 8, c.question, true);
            KTV::CrownOffsetParameters& o = tooth.crown->crownOffsetParameters();
            // Nonzero starting values, without which zeroed and untouched offsets could not be
            // told apart.
            o.setOffsetFacial(0.7);
            o.setOffsetOcclusal(0.4);
            KTV::CementedCrownValidator rule;
            rule.init(tooth.crown, tooth.tree.crown);
            rule.solve();
            const double offsets[5] = {o.getOffsetFacial(), o.getOffsetLingual(), o.getOffsetRight(),
                                       o.getOffsetLeft(), o.getOffsetOcclusal()};
            for (double v : offsets)
                if (c.zeroed)
                {
                    EXPECT_EQ(v, 0.0) << c.temporary << " " << c.question;
                }
            if (!c.zeroed)
            {
                EXPECT_EQ(o.getOffsetFacial(), 0.7) << c.temporary << " " << c.question;
            }
        };
        if (c.temporary)
        {
            CementedTooth<Temporary> tooth(8);
            run(tooth);
        }
        else
        {
            CementedTooth<Cemented> tooth(8);
            run(tooth);
        }
    }
}

TEST(CementedCrownValidator, CrownThatCannotBeSeatedClearsTheInsertionFlag)
{
    for (bool blocked : {false, true})
    {
        CementedTooth<Cemented> tooth(19);
        KTV::Dfd2Features features(kCase);
        auto* output = new KTV::Dfd2OutputComp("Dfd2Output", tooth.tree.id, 0, &features, 1);
        output->setTeeth({19});
        tooth.tree.root->addChild(output);
        // The crown's outer surface alone (the templates' dome, 0.16 mm wide): a neighbour point 0.005 mm
        // under its top, or far away; the allowance is 0.001 mm.
        tooth.crown->getSolid()->innerSurfaceEnabled = false;
        // Serves only to supply the crown's mesh, from which the neighbour point is chosen.
        KTV::CrownInsertionChecker probe(tooth.tree.abutment, tooth.crown);
        ASSERT_FALSE(probe.crownMesh.points.empty());
        Point3 top = probe.crownMesh.points.front();
        // The smallest y is the top, as heights run towards negative y.
        for (const Point3& p : probe.crownMesh.points)
            if (p.y < top.y)
                top = p;
        const Point3 inside(top.x + 0.001, top.y + 0.005, top.z + 0.001);
        // Signed distance is negative inside the mesh. The point has to lie deeper than the 0.001
        // allowance, or the blocked case would block nothing.
        ASSERT_LT(KTV::signedDistanceToMesh(inside, probe.crownMesh), -0.001);
        KTV::PointMatrix grid(1, 1);
        // A one-point neighbour is enough: it sits either inside the crown or 100 mm aside in x,
        // and nothing else differs between the two runs.
        grid.getPoint(0, 0) = blocked ? inside : Point3(inside.x + 100.0, inside.y, inside.z);
        auto* adjacent = new KTV::AdjacentToothComp("AdjacentTeeth", tooth.tree.id, 0, grid);
        adjacent->setSide(0);
        output->addChild(adjacent);
        KTV::test::addSetting("CrownPOI", "MaxOverlap", "0.001");

        KTV::CementedCrownValidator rule;
        rule.init(tooth.crown, tooth.tree.crown);
        // The refusal is looked for on standard output, not in the log. The capture is closed
        // right after solve, so later assertion output does not end up in it.
        testing::internal::CaptureStdout();
        rule.solve();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(tooth.crown->getValidatorStatus(), !blocked);
        EXPECT_EQ(printed.find("BAD POI tooth=19") != std::string::npos, blocked);
        // Puts the overlap setting back to 0.3 for whatever runs next.
        KTV::test::addSetting("CrownPOI", "MaxOverlap", "0.3");
    }
}

TEST(CementedCrownValidator, DovrenMarginMustStandTheMinimumAboveTheRoot)
{
    // Unit margin and root margin of the same parameters: every margin point is level with its root
    // point, which passes a minimum of 0 and fails one of 0.001 mm.
    struct Case
    {
        bool withRoot;
        const char* minimum;
        bool valid;
    };
    // The height difference is 0 in the rows with a root. It passes 0.000001 but fails 0.001, so
    // the comparison has a tolerance between those two. Without a root there is nothing to compare
    // with, and the check passes.
    const Case cases[] = {
        {true, "0.0", true},
        {true, "0.001", false},
        {true, "0.000001", true},
        {false, "0.001", true},
    };
    for (const Case& c : cases)
    {
        CementedTooth<Cemented> tooth(8);
        auto* margin = new KTV::MarginComp("Margin", tooth.tree.id, 8);
        tooth.tree.unit->addChild(margin);
        if (c.withRoot)
        {
            auto* root = new KTV::ToothRootSurfaceComp("ToothRootSurface", tooth.tree.id, 8);
            tooth.tree.unit->addChild(root);
            // Equal parameters put the root margin on the same curve as the unit margin, which is
            // what makes the difference zero.
            root->getRootMargin().parameters = margin->getMarginModel()->parameters;
        }
        KTV::DetermineMaterial::storeAnswer(kCase, 8, KTV::DetermineMaterial::DovrenCrown, true);
        KTV::test::addSetting("CementedCrown", "DovrenMinimumHeightDifference", c.minimum);
        KTV::test::LogCapture log("morvane.zpr.constraints.CementedCrownValidator");
        KTV::CementedCrownValidator rule;
        rule.init(tooth.crown, tooth.tree.crown);
        EXPECT_EQ(rule.checkDovrenMarginHeight(), c.valid) << c.minimum << " root " << c.withRoot;
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        const bool reported = std::find(warnings.begin(), warnings.end(),
                                        "VIOLATION (Tooth 8): margin height too low") != warnings.end();
        EXPECT_EQ(reported, !c.valid) << c.minimum;
        EXPECT_EQ(tooth.crown->shiftValid(), c.valid) << c.minimum;
    }
    KTV::test::addSetting("CementedCrown", "DovrenMinimumHeightDifference", "0.0");
}

// A rule of the same pass that asks the crown component's octree for the vertex nearest to a point
// off the occlusal side, as the contact and shape rules query it.
class NearestCrownVertex : public KTV::Constraint
{
public:
    NearestCrownVertex() : Constraint("NearestCrownVertex")
    {
        parallelSafe = true;
        weight = 1.0;
    }
    void init(brandel::Component* component, brandel::Component*) override
    {
        crown = dynamic_cast<KTV::CrownComp*>(component);
    }
    bool isFor(brandel::Component* component) override { return component == crown; }
    // Needed because the test adds three of these to one crown.
    bool allowDuplicate() override { return true; }
    void solve() override
    {
        // Without this the distances of earlier passes would stay in the list and the residual
        // count would grow.
        resetPenalties();
        Point3 closest;
        int vertex = -1;
        const double distance = crown->getCrownOctree()->getClosestPoint(origin, closest, vertex);
        addPenalty(distance);
    }

private:
    // Lies 30 mm towards negative y, the occlusal side, well clear of the crown's vertices.
    const Point3 origin{0.3, -30.0, 0.1};
    KTV::CrownComp* crown = nullptr;
};

TEST(CementedCrownValidator, WallChecksOnTheSolversWorkersShareTheCrownsOctreeBuild)
{
    // Wall checks and other rules of one pass ask for the crown's octree on the workers right after
    // the crown moved: one build under the component's lock, and the single-threaded residuals.
    KTV::OptWeightConfig weights("CementedCrownValidatorTest.Threads", 1.0);
    CementedTooth<Cemented> single(8);
    CementedTooth<Cemented> multi(8);
    KTV::CSolver one(false);
    KTV::CSolverMultiThreaded many(false);
    many.setThreadCount(4);
    // Both solvers get the same rules in the same order on equal but separate crowns, so their
    // residuals can be compared index by index. Separate crowns also give each solver its own
    // octree to rebuild.
    for (auto [solver, tooth] : {std::pair<KTV::CSolver*, CementedTooth<Cemented>*>{&one, &single},
                                 std::pair<KTV::CSolver*, CementedTooth<Cemented>*>{&many, &multi}})
    {
        tooth->crown->setGaps(0.04, 0.04);
        for (int k = 0; k < 3; ++k)
        {
            solver->add(tooth->crown, tooth->tree.crown,
                        std::make_unique<KTV::CementedCrownValidator>(1, &weights));
            solver->add(tooth->crown, tooth->tree.crown, std::make_unique<NearestCrownVertex>());
        }
    }
    ASSERT_EQ(many.getConstraints().size(), 6u);
    // The shifts add up, leaving the vertices at 0.3, then 0.1, then 0.2 from their start, so no
    // round repeats an earlier position.
    for (double change : {0.3, -0.2, 0.1})
    {
        SCOPED_TRACE(change);
        for (CementedTooth<Cemented>* tooth : {&single, &multi})
        {
            // The crown's vertices move as an edit moves them, which leaves its octree stale.
            KTV::CObj3D& mesh = tooth->crown->getSolid()->crown->getMesh(false);
            for (Point3& p : mesh.points)
                p.x += change;
            mesh.octreeValid = false;
        }
        one.solve(false);
        many.solve(false);
        ASSERT_EQ(many.getResiduals().size(), one.getResiduals().size());
        for (std::size_t k = 0; k < one.getResiduals().size(); ++k)
            ASSERT_DOUBLE_EQ(many.getResiduals()[k], one.getResiduals()[k]) << k;
        // The last residual belongs to the vertex query added last. Its size shows that a real
        // distance was measured, so the equality above is not just one of zeros.
        EXPECT_GT(one.getResiduals().back(), 29.0) << "the nearest vertex";
    }
}

} // namespace cemented_validator_checks

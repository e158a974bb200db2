// The screw-head space against the core's contours and occlusal surface, and against a healing
// abutment's solid.
#include "design/constraints/abutment/core/ScrewExposure.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/core/ScrewExposureCHA.h"
#include "design/constraints/abutment/core/ScrewSpace.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/models/AbutmentCore.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/CounterBore.h"
#include "design/solids/HealingAbutment.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PoiTransforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using ScrewContour = std::vector<KTV::Point3>;

// An upright molar without a margin: counterbore height 1, screw head 2 x 2 (rHead 1.06, depthTop
// 3.06), with or without a 0.5 mm chamfer at 45 degrees (rSeat 0.56); a flat occlusal surface at
// y = -occlusal.
struct ScrewTooth
{
    // The head radius is half the diameter plus 0.06, 2 / 2 + 0.06 = 1.06. The top is counterbore
    // plus head height plus the same 0.06, 1 + 2 + 0.06 = 3.06. The chamfer takes 0.5 x tan 45 =
    // 0.5 off the radius, leaving 0.56 at the seat.
    ScrewTooth(bool chamfer, double occlusal = 8.0) : settings({}), tree(10003206, 19)
    {
        KTV::DetermineMaterial::clearAnswers();
        KTV::DetermineMaterial::storeAnswer(10003206, 19, KTV::DetermineMaterial::Zirconia, false);
        // Zero centres and right angles align the abutment with the y axis, so contour coordinates
        // can be read directly as radius and height.
        KTV::TransformParameters& upright = tree.unit->getAbutmentTransformParameters();
        upright.setCenterFl(0.0);
        upright.setCenterMd(0.0);
        upright.setAngleFl(90.0);
        upright.setAngleMd(90.0);
        tree.abutment->setModelTransformParameters();
        tree.abutment->interface().cboreHeight = 1.0;
        KTV::ScrewData& screw = tree.abutment->screw();
        screw.headDia = 2.0;
        screw.headHeight = 2.0;
        screw.chamferHeight = chamfer ? 0.5 : 0.0;
        screw.chamferAngle = chamfer ? 45.0 : 0.0;
        KTV::OcclusalProfile& profile = *tree.abutment->getOcclusalProfile();
        // A flat profile takes its height from the facial cusp, which makes that one number the
        // position of the whole occlusal surface.
        profile.flat = true;
        profile.abutmentParameters.setCuspHeightFacial(occlusal);
        tree.abutment->getParams().setCoreChanged(true);
    }
    // The material store is static, so the answer must not survive into the next test. A second
    // fixture in the same test clears it too, but stores the same answer again at once.
    ~ScrewTooth() { KTV::DetermineMaterial::clearAnswers(); }
    // Writes the profiles straight into the core, bypassing its own calculation. The resolution is
    // the number of contours the rule expects; each one short of it costs a penalty of 1.
    void contours(const std::vector<ScrewContour>& list, int expected)
    {
        KTV::AbutmentCore& core = *tree.abutment->getCore();
        core.blendProfiles = list;
        core.resolution = expected;
    }

    // Must stay ahead of the tree: members are built in declaration order, so the settings exist
    // before the tree is created and are destroyed after it.
    KTV::test::AbutmentSettings settings;
    KTV::test::ToothTree tree;
};

// Enters through the wall at (1.06, -1) and leaves through the chamfer at (0.8, -2.82).
const ScrewContour kThroughChamfer = {{2.0, -1.0, 0.0}, {0.8, -1.0, 0.0}, {0.8, -4.0, 0.0}};
// Enters through the wall and ends inside at (0.8, -2).
const ScrewContour kEntersOnly = {{2.0, -1.0, 0.0}, {0.8, -1.0, 0.0}, {0.8, -2.0, 0.0}};
// Inside the channel all along: no crossing.
const ScrewContour kInside = {{0.5, -1.0, 0.0}, {0.5, -2.0, 0.0}};
// Outside all along.
const ScrewContour kOutside = {{2.0, -1.0, 0.0}, {2.0, -4.0, 0.0}};

// No contours are supplied, since only the derived screw dimensions matter here. Without a chamfer
// the seat radius equals the head radius.
TEST(ScrewExposure, ScrewSpaceFromTheScrewAndCounterbore)
{
    for (bool chamfer : {true, false})
    {
        ScrewTooth tooth(chamfer);
        tooth.contours({}, 0);
        KTV::ScrewExposure rule;
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        EXPECT_TRUE(rule.screwGeometryReady);
        EXPECT_NEAR(rule.rHead, 1.06, 1e-12);
        EXPECT_NEAR(rule.depthTop, 3.06, 1e-12);
        EXPECT_EQ(rule.hasChamfer, chamfer);
        EXPECT_NEAR(rule.rSeat, chamfer ? 0.56 : 1.06, 1e-12);
        // Computed once: a changed screw is not seen by the same rule.
        tooth.tree.abutment->screw().headDia = 4.0;
        // Recomputing from the new diameter of 4 would give 2.06, so an unchanged 1.06 shows that
        // the first result is kept.
        rule.solve();
        EXPECT_NEAR(rule.rHead, 1.06, 1e-12);
    }
}

// Each expected contour yields one penalty, in contour order, and the occlusal term closes the
// list. A contour that does not cross the screw space still contributes its 0, because dropping it
// would shift the residuals behind it.
TEST(ScrewExposure, ContourPenaltiesRunFromEntryToExitAndKeepTheirCount)
{
    // Straight distance from entry to exit. The chamfer starts at 3.06 - 0.5 = 2.56 deep, so at
    // radius 0.8 it is met at 2.56 + 0.26 = 2.82. That is 1.06 - 0.8 = 0.26 across and 2.82 - 1 =
    // 1.82 down, or about 1.838.
    const double throughChamfer = std::hypot(0.26, 1.82);
    // With no exit the contour's last point ends the stretch: 0.26 across and 2 - 1 = 1 down, or
    // about 1.033.
    const double entersOnly = std::hypot(0.26, 1.0);
    struct Row
    {
        const char* what;
        bool chamfer;
        std::vector<ScrewContour> contours;
        int expected;
        std::vector<double> penalties; // weight 2, the occlusal term last
        double exposure;
    };
    const std::vector<Row> rows = {
        {"entry and exit through the chamfer",
         true,
         {kThroughChamfer},
         1,
         {throughChamfer, 0.0},
         0.13 / 1.06},
        {"entry without exit", false, {kEntersOnly}, 1, {entersOnly, 0.0}, 0.13 / 1.06},
        {"inside the channel: 0, the count kept", true, {kInside}, 1, {0.0, 0.0}, 0.0},
        {"outside: 0", true, {kOutside, kThroughChamfer}, 2, {0.0, throughChamfer, 0.0}, 0.13 / 1.06},
        {"missing contours add 1", true, {kOutside}, 3, {0.0, 1.0, 1.0, 0.0}, 0.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The default occlusal height of 8 is far above the screw top at 3.06, so the last penalty
        // stays 0 and the rows test the contours alone.
        ScrewTooth tooth(row.chamfer);
        tooth.contours(row.contours, row.expected);
        const KTV::OptWeightConfig weights("Abutment.Default", 2.0);
        KTV::ScrewExposure rule(1, &weights);
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), row.penalties.size());
        for (std::size_t k = 0; k < row.penalties.size(); ++k)
            EXPECT_NEAR(rule.penalties[k], 2.0 * row.penalties[k], 1e-9) << k;
        // The exposure is a ratio to the head radius and is not weighted. Its 0.13 is half of the
        // 0.26 by which the contour passes the wall, giving about 0.123.
        EXPECT_NEAR(rule.maxExposure, row.exposure, 1e-9);
    }
}

// d0 = 3.0: the occlusal surface at y = -3.05 lies exactly 0.05 above it, at -2.55 it intrudes.
TEST(ScrewExposure, OcclusalSurfaceOverTheScrewHead)
{
    // The penalty counts from 3.05 and the exposure from 3.0. A surface at 2.55 is therefore 0.5
    // inside the band, costing 5 x 0.5 = 2.5, while its exposure is (3.0 - 2.55) / 3.06, or about
    // 0.147.
    struct Row
    {
        const char* what;
        double occlusal;
        double penalty; // 5 x worst, weight 1
        bool reported;
    };
    for (const Row& row : {Row{"far above", 8.0, 0.0, false}, Row{"d0 + 0.05: no penalty", 3.05, 0.0, false},
                           Row{"0.5 into the margin band", 2.55, 2.5, true}})
    {
        SCOPED_TRACE(row.what);
        for (int mode : {0, 1})
        {
            ScrewTooth tooth(true, row.occlusal);
            // A contour that stays outside keeps the contour term at 0, which puts the occlusal
            // term at index 1. In validation a contour entry would end the solve before the
            // occlusal test is reached.
            tooth.contours({kOutside}, 1);
            KTV::test::LogCapture log("morvane.zpr.constraints.screwexposure");
            const KTV::OptWeightConfig weights("Abutment.Default", 1.0);
            std::unique_ptr<KTV::ScrewExposure> rule =
                mode == 0 ? std::make_unique<KTV::ScrewExposure>()
                          : std::make_unique<KTV::ScrewExposure>(1, &weights);
            rule->init(tooth.tree.abutment, nullptr);
            rule->solve();
            if (mode == 1)
            {
                ASSERT_EQ(rule->penalties.size(), 2u);
                EXPECT_NEAR(rule->penalties[1], row.penalty, 1e-9);
            }
            else
            {
                EXPECT_TRUE(rule->penalties.empty());
                // A report consists of two warnings, the violation and the action.
                EXPECT_EQ(log.messagesAt("WARN").size(), row.reported ? 2u : 0u);
            }
            EXPECT_NEAR(rule->maxExposure, row.reported ? 0.45 / 3.06 : 0.0, 1e-9);
        }
    }
}

TEST(ScrewExposure, ValidationReportsTheContourEntryFirst)
{
    // The occlusal surface intrudes as well, but the contour report ends the solve.
    ScrewTooth tooth(true, 2.55);
    // The offending contour comes second, so the rule has to look past the first one to find it.
    tooth.contours({kOutside, kEntersOnly}, 2);
    KTV::test::LogCapture log("morvane.zpr.constraints.screwexposure");
    KTV::ScrewExposure rule;
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    EXPECT_EQ(log.messagesAt("WARN"), (std::vector<std::string>{"VIOLATION (Tooth 19): screw head exposed",
                                                                "   ACTION (Tooth 19): "}));
    // The occlusal surface at 2.55 would have raised the maximum to 0.45 / 3.06, about 0.147; the
    // smaller 0.123 shows that the solve stopped earlier.
    EXPECT_NEAR(rule.maxExposure, 0.13 / 1.06, 1e-9) << "the occlusal test did not run";
    EXPECT_TRUE(tooth.tree.abutment->shiftValid()) << "the rule does not mark the abutment";

    // An abutment already invalid: nothing at all.
    ScrewTooth invalid(true, 2.55);
    invalid.contours({kEntersOnly}, 1);
    invalid.tree.abutment->setShiftActive(false);
    KTV::ScrewExposure gated;
    gated.init(invalid.tree.abutment, nullptr);
    // A marker value: if it survives, the rule returned before even clearing its penalties.
    gated.penalties = {7.0};
    gated.solve();
    EXPECT_EQ(gated.penalties, std::vector<double>{7.0});
}

// The optimiser moves the core so that a contour leaves the channel between evaluations: the
// residual layout stays the same and the workers give the single-threaded residuals.
TEST(ScrewExposure, LayoutStaysFixedWhileAContourLeavesTheChannel)
{
    // Each solver works on a tooth of its own, so neither can read results that the other has left
    // behind.
    ScrewTooth single(true);
    ScrewTooth multi(true);
    // Declared before the solvers and therefore destroyed after them, since the rules they own
    // were given its address.
    const KTV::OptWeightConfig weights("Abutment.Individual", 20.0);
    KTV::CSolver singleSolver(false);
    KTV::CSolverMultiThreaded multiSolver(false);
    multiSolver.setThreadCount(4);
    singleSolver.add(single.tree.abutment, nullptr, std::make_unique<KTV::ScrewExposure>(1, &weights));
    multiSolver.add(multi.tree.abutment, nullptr, std::make_unique<KTV::ScrewExposure>(1, &weights));
    std::size_t layout = 0;
    for (int pass = 0; pass < 4; ++pass)
    {
        SCOPED_TRACE(pass);
        // The second contour slides outwards: inside the channel, crossing it, outside.
        const double x = 0.4 + 0.6 * pass;
        // The vertical part sits at x = 0.4, 1.0, 1.6 and 2.2 in turn. The wall is at 1.06, so the
        // first two passes enter the channel and the last two miss it.
        const ScrewContour sliding = {{x + 1.0, -1.0, 0.0}, {x, -1.0, 0.0}, {x, -4.0, 0.0}};
        for (ScrewTooth* tooth : {&single, &multi})
        {
            tooth->contours({kThroughChamfer, sliding, kOutside}, 40);
            // Flagged again on every pass, because the contours were replaced by hand and the core
            // would not otherwise count as changed.
            tooth->tree.abutment->getParams().setCoreChanged(true);
        }
        singleSolver.solve(false);
        multiSolver.solve(false);
        // The first pass fixes the reference size. It comes to 41: 3 contours supplied, 40 - 3 =
        // 37 missing ones and 1 occlusal term.
        if (pass == 0)
            layout = singleSolver.getResiduals().size();
        EXPECT_EQ(singleSolver.getResiduals().size(), layout);
        // Must stop the test on a mismatch, as the loop below indexes both residual lists up to
        // this size.
        ASSERT_EQ(multiSolver.getResiduals().size(), layout);
        for (std::size_t k = 0; k < layout; ++k)
            EXPECT_NEAR(multiSolver.getResiduals()[k], singleSolver.getResiduals()[k], 1e-12) << k;
    }
    EXPECT_EQ(layout, 3u + 37u + 1u);
}

// A healing abutment on the fixture margin: its solid's highest vertex inside the screw space is
// reported, and the abutment marked invalid.
TEST(ScrewExposureCHA, ReportsTheHighestVertexInsideTheScrewSpace)
{
    KTV::test::AbutmentTooth tooth(19, {}, true);
    KTV::test::CountingAbutment& abutment = *tooth.tree.abutment;
    KTV::HealingAbutment* healing = abutment.getHealingModel();
    ASSERT_NE(healing, nullptr);
    KTV::TransformParameters& transform = tooth.tree.unit->getAbutmentTransformParameters();
    healing->setTransformParameters(&transform);
    healing->setMargin(tooth.margin->getMarginModel());
    healing->setPoi(0.0, 1.0, 0.0);
    // The healing model keeps only a pointer to this local, so it has to stay in scope for as long
    // as the solid is being rebuilt.
    KTV::CounterBore bore;
    bore.radius = 1.25;
    bore.height = 1.2;
    bore.minimumWallThickness = 0.5;
    healing->counterBore = &bore;
    healing->resolution.cutEnabled = false;
    // Setting all four sides to 4.0 through member pointers gives the healing abutment the same
    // height all round.
    for (auto set :
         {&KTV::AbutmentParameters::setHealingHeightFacial, &KTV::AbutmentParameters::setHealingHeightLingual,
          &KTV::AbutmentParameters::setHealingHeightLeft, &KTV::AbutmentParameters::setHealingHeightRight})
        (healing->abutmentParameters.*set)(4.0);
    healing->abutmentParameters.setHealingHeightBore(1.0);
    abutment.interface().cboreHeight = 1.0;
    // The same derivation as for the molar: 3 / 2 + 0.06 = 1.56 for the radius and 1 + 10 + 0.06 =
    // 11.06 for the top. That top lies well above the side height of 4.0.
    abutment.screw() = KTV::ScrewData{1, 3.0, 10.0, 0.0, 0.0}; // rHead 1.56, depthTop 11.06
    abutment.getParams().setCoreChanged(true);

    healing->update();
    const KTV::TriangleMesh* mesh = healing->getSolidMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->getNumberOfVertices(), 0);
    // The upright frame is the hex rotation about the axis: radius and height are those of the model.
    int highest = -1;
    // An independent search for the expected vertex: within the head radius, below the screw top,
    // and highest. The strict comparison keeps the first of several equally high vertices.
    for (int i = 0; i < mesh->getNumberOfVertices(); ++i)
    {
        const KTV::Point3 p = mesh->getVertex(i);
        if (std::hypot(p.x, p.z) <= 1.56 && -p.y < 11.06 &&
            (highest < 0 || -p.y > -mesh->getVertex(highest).y))
            highest = i;
    }
    // Index 0 is ruled out too, otherwise a search that merely returned the first vertex would
    // pass unnoticed.
    ASSERT_GT(highest, 0) << "the fixture has inside vertices, the highest not the first";

    KTV::test::LogCapture log("morvane.zpr.constraints.screwexposure");
    KTV::ScrewExposureCHA rule;
    EXPECT_EQ(rule.name, "ScrewExposureCHA");
    EXPECT_TRUE(rule.allowDuplicate());
    rule.init(&abutment, nullptr);
    rule.solve();
    EXPECT_FALSE(abutment.shiftValid());
    EXPECT_EQ(log.messagesAt("WARN"), (std::vector<std::string>{"VIOLATION (Tooth 19): screw head exposed",
                                                                "   ACTION (Tooth 19): "}));
    // The reported place: the highest inside vertex, not the first vertex (of the mesh as the rule
    // last took it).
    mesh = healing->getSolidMesh();
    highest = -1;
    for (int i = 0; i < mesh->getNumberOfVertices(); ++i)
    {
        const KTV::Point3 p = mesh->getVertex(i);
        if (std::hypot(p.x, p.z) <= 1.56 && -p.y < 11.06 &&
            (highest < 0 || -p.y > -mesh->getVertex(highest).y))
            highest = i;
    }
    KTV::Transformer upright;
    // Zero offsets and right angles leave only the hex rotation, which turns points about the axis
    // without changing their radius or height.
    KTV::makePoiTransformRotated(0.0, 0.0, 90.0, 90.0, transform.getHexRotation(), upright);
    const int found = KTV::detail::highestVertexInside(*mesh, upright, 1.56, 11.06);
    ASSERT_GT(found, 0);
    // Heights are compared instead of indices, because vertices at the same level may be ranked
    // differently once rotated and rounded.
    EXPECT_NEAR(mesh->getVertex(found).y, mesh->getVertex(highest).y, 1e-9);
    EXPECT_LE(std::hypot(mesh->getVertex(found).x, mesh->getVertex(found).z), 1.56 + 1e-9);
    // A top at -100 lies below the whole solid, so no vertex qualifies and the search answers -1.
    EXPECT_EQ(KTV::detail::highestVertexInside(*mesh, upright, 1.56, -100.0), -1) << "none inside";
}

// The healing model gets no margin and so has no vertices. Unlike the gated rule above, which
// keeps its old penalties, this one clears them and leaves the abutment valid.
TEST(ScrewExposureCHA, HealingSolidWithoutVerticesDoesNothing)
{
    KTV::test::AbutmentTooth tooth(19, {}, true);
    KTV::test::CountingAbutment& abutment = *tooth.tree.abutment;
    abutment.getParams().setCoreChanged(true);
    KTV::HealingAbutment* healing = abutment.getHealingModel();
    ASSERT_NE(healing, nullptr);
    ASSERT_EQ(healing->getSolidMesh()->getNumberOfVertices(), 0) << "no margin given to the healing model";
    KTV::ScrewExposureCHA rule;
    rule.init(&abutment, nullptr);
    // A stale value put in on purpose, so that the empty list at the end proves the solve cleared
    // it.
    rule.penalties = {3.0};
    rule.solve();
    EXPECT_TRUE(abutment.shiftValid());
    EXPECT_TRUE(rule.penalties.empty());
}

} // namespace

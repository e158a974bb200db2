/*
 * Checks how the cusp rule keeps cusp locations within the tooth's outline and finds a place for
 * the fossa between two cusps. The first tests call its geometric helpers directly with hand-made
 * points and parameters. The others write a record to a fixture tooth, bind the rule through
 * boundCusp and run solve, then read the record again, since solve changes it in place. Mode 0
 * gives the validation pass, which clamps and logs; mode 1 gives the optimisation pass, which is
 * judged by its penalties and by the fossa it places.
 */
#include "design/constraints/abutment/core/Cusp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/lsmcrown/DirectionRoutines.h"
#include "geometry/tests/LogCapture.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::test::AbutmentTooth;

// Mode 0 uses the constructor without arguments and ignores the weights. With another mode the
// weights may be null, as the grid fossa test does.
std::unique_ptr<KTV::Cusp> boundCusp(AbutmentTooth& tooth, int mode, const KTV::OptWeightConfig* weights)
{
    auto rule = mode == 0 ? std::make_unique<KTV::Cusp>() : std::make_unique<KTV::Cusp>(mode, weights);
    rule->init(tooth.tree.abutment, nullptr);
    return rule;
}

TEST(Cusp, ExtremesPickTheFirstOfEqualPointsAndLeaveAnEmptyListAlone)
{
    KTV::Cusp rule;
    const std::vector<Point3> points = {{0, 0, 1.0}, {5, 0, -2.0}, {6, 0, -2.0}, {1, 0, 3.0}, {2, 0, 3.0}};
    double value = 99.0;
    int index = 99;
    // Two points share the smallest z and two the largest. Indices 1 and 3 show that a later equal
    // point does not replace the one already found.
    rule.findMinZ(points, value, index);
    EXPECT_EQ(value, -2.0);
    EXPECT_EQ(index, 1);
    rule.findMaxZ(points, value, index);
    EXPECT_EQ(value, 3.0);
    EXPECT_EQ(index, 3);
    value = 99.0;
    index = 99;
    // With no points neither output is written, so a caller must give them meaningful values
    // beforehand.
    rule.findMinZ({}, value, index);
    rule.findMaxZ({}, value, index);
    EXPECT_EQ(value, 99.0);
    EXPECT_EQ(index, 99);
}

TEST(Cusp, CornerSetBackFollowsTheWallSlope)
{
    KTV::Cusp rule;
    // The expected set-back is the radius times the tangent of half the wall's angle: 45 degrees
    // gives tan(22.5) * 0.5 = 0.207 and 60 degrees gives tan(30) * 0.5 = 0.289. In the first row
    // the z positions differ by only 1e-7; the slope alone would give almost 0.5, but such a
    // difference counts as none and the result is 0.
    const struct
    {
        const char* what;
        Point3 core, outline;
        double expected;
    } rows[] = {
        {"same facial-lingual position", {0, 0, 2.0}, {0, -3, 2.0 + 1e-7}, 0.0},
        {"45 degree wall", {0, 0, 0}, {0, -1, 1}, std::tan(M_PI / 8.0) * 0.5},
        {"horizontal step", {0, 0, 0}, {0, 0, 1}, 0.0},
        {"60 degree wall",
         {0, 0, 0},
         {0, -std::sqrt(3.0), 1},
         std::tan((M_PI / 2.0 - M_PI / 6.0) / 2.0) * 0.5},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(rule.cornerOffset(row.core, row.outline, 0.5), row.expected, 1e-12) << row.what;
}

TEST(Cusp, RestingFossaSitsOnBothCuspCirclesAndTouchingCirclesHaveNone)
{
    AbutmentTooth tooth(19);
    auto rule = boundCusp(tooth, 0, nullptr);
    const double rf = tooth.tree.root->getFossaRadius();
    ASSERT_NEAR(rf, 0.794, 1e-12);
    KTV::AbutmentParameters a;
    a.setCuspLocFacial(1.0);
    a.setCuspLocLingual(3.0);
    a.setCuspHeightFacial(5.0);
    a.setCuspHeightLingual(5.0);
    a.setCuspRadius(0.5);
    double x = 0.0, y = 0.0;
    ASSERT_TRUE(rule->restingFossa(a, x, y));
    // The cusp centres lie at height 5.0 - 0.5 = 4.5, each 1.0 from the midpoint. With r2 = 1.294
    // the fossa centre is sqrt(1.294 * 1.294 - 1) = 0.821 above them. The returned y is the
    // fossa's lowest point, one fossa radius below its centre, about 4.527.
    const double r2 = 0.5 + rf;
    EXPECT_NEAR(x, 2.0, 1e-12);
    EXPECT_NEAR(y, 5.0 - 0.5 - rf + std::sqrt(r2 * r2 - 1.0), 1e-12);
    // The fossa centre is r + Rf from both cusp centres.
    EXPECT_NEAR(std::hypot(x - 1.0, y + rf - 4.5), r2, 1e-12);
    EXPECT_NEAR(std::hypot(x - 3.0, y + rf - 4.5), r2, 1e-12);

    // Cusps 2 (r + Rf) apart only touch: no resting fossa, outputs kept.
    a.setCuspLocLingual(1.0 + 2.0 * r2);
    x = y = -7.0;
    EXPECT_FALSE(rule->restingFossa(a, x, y));
    EXPECT_EQ(x, -7.0);
}

TEST(Cusp, InvalidAbutmentOnlyCentresTheFossa)
{
    AbutmentTooth tooth(19);
    KTV::AbutmentParameters a = tooth.record();
    a.setCuspLocFacial(-40.0);
    a.setCuspLocLingual(2.0);
    tooth.tree.abutment->setAbutmentParameters(a);
    // With the shift inactive the outline is not applied: the facial cusp stays at -40 and only
    // the fossa moves, to (-40 + 2) / 2 = -19.
    tooth.tree.abutment->setShiftActive(false);
    tooth.tree.unit->setNeedsResolve(false);
    KTV::test::LogCapture log("morvane.zpr.constraints.cusp");
    boundCusp(tooth, 0, nullptr)->solve();
    EXPECT_EQ(tooth.record().getFossaLocation(), -19.0);
    EXPECT_EQ(tooth.record().getCuspLocFacial(), -40.0);
    EXPECT_TRUE(tooth.tree.unit->needsResolve());
    EXPECT_TRUE(log.messagesAt("INFO").empty());
}

TEST(Cusp, ValidationWithoutOcclusalOrCoreChangeMeasuresNothing)
{
    AbutmentTooth tooth(19);
    KTV::AbutmentParameters a = tooth.record();
    a.setCuspLocFacial(-40.0);
    tooth.tree.abutment->setAbutmentParameters(a);
    // Both change flags are cleared. The next test shows -30 being clamped on this same tooth, so
    // a cusp still at -40 means that the outline was not measured.
    tooth.record().setOcclusalChanged(false);
    tooth.record().setCoreChanged(false);
    tooth.tree.unit->setNeedsResolve(false);
    boundCusp(tooth, 0, nullptr)->solve();
    EXPECT_EQ(tooth.record().getCuspLocFacial(), -40.0);
    EXPECT_FALSE(tooth.tree.unit->needsResolve());
}

struct BoundRow
{
    const char* what;
    int tooth;
    // Number of terms an optimisation pass must leave, the same after each solve.
    std::size_t penalties;
};

TEST(Cusp, LocationOutsideTheOutlineIsClampedAndTheBoundThenCostsTwoBuffers)
{
    for (const BoundRow& row :
         {BoundRow{"central: facial bounds only", 8, 2u}, BoundRow{"molar: five bounds", 19, 5u}})
    {
        SCOPED_TRACE(row.what);
        AbutmentTooth tooth(row.tooth);
        KTV::AbutmentParameters a = tooth.record();
        a.setCuspLocFacial(-30.0);
        tooth.tree.abutment->setAbutmentParameters(a);
        tooth.tree.unit->setNeedsResolve(false);
        KTV::test::LogCapture log("morvane.zpr.constraints.cusp");
        boundCusp(tooth, 0, nullptr)->solve();
        const double clamped = tooth.record().getCuspLocFacial();
        ASSERT_GT(clamped, -30.0);
        EXPECT_TRUE(tooth.tree.unit->needsResolve());
        const std::vector<std::string> info = log.messagesAt("INFO");
        ASSERT_FALSE(info.empty());
        // The last facial move states the value kept (a narrow molar outline moves it twice).
        std::string lastFacial;
        // A match at position 0 makes this a prefix test. Later lines overwrite earlier ones, so
        // the last move is the one compared with the record.
        for (const std::string& line : info)
            if (line.rfind("Adjusted parameter: _CuspLocFacial=", 0) == 0)
                lastFacial = line;
        EXPECT_EQ(lastFacial, "Adjusted parameter: _CuspLocFacial=" + KTV::toString(clamped));
        // Two-cusp teeth get their fossa placed between the cusps.
        if (row.tooth == 19)
        {
            // The fossa line has to come last, because the fossa is placed from the cusp locations
            // after they have been clamped.
            EXPECT_EQ(info.back().rfind("Adjusted parameter: _FossaHeight=", 0), 0u);
        }
        else
        {
            EXPECT_EQ(info.size(), 1u);
        }

        // Optimisation: exactly at the lower bound the penalty is 2 x cuspBuffer, the layout fixed.
        KTV::OptWeightConfig weights("Abutment.Default", 1.0);
        // The record still holds the clamped location, so this pass starts exactly on the bound.
        // With weight 1 and a buffer of 0.1 the central tooth's first term is 2 * 0.1 = 0.2.
        auto optimise = boundCusp(tooth, 1, &weights);
        optimise->weight = 1.0;
        ASSERT_EQ(optimise->cuspBuffer, 0.1);
        tooth.record().setOcclusalChanged(false);
        optimise->solve();
        ASSERT_EQ(optimise->penalties.size(), row.penalties);
        if (row.tooth == 8)
        {
            EXPECT_NEAR(optimise->penalties[0], 0.2, 1e-9);
        }
        for (double p : optimise->penalties)
            EXPECT_GE(p, 0.0);
        // Solving again on the same rule must replace the terms; if they were appended, the count
        // would double.
        optimise->solve();
        EXPECT_EQ(optimise->penalties.size(), row.penalties);
    }
}

TEST(Cusp, PlacedFossaStaysFiniteAndBelowTheHigherCusp)
{
    for (const double lingualHeight : {4.0, 5.0, 6.0})
    {
        SCOPED_TRACE(lingualHeight);
        AbutmentTooth tooth(19);
        KTV::AbutmentParameters a = tooth.record();
        a.setCuspHeightLingual(lingualHeight);
        // The starting height of 1.0 serves as a marker: a different value after solve proves that
        // the fossa was placed.
        a.setFossaHeight(1.0);
        tooth.tree.abutment->setAbutmentParameters(a);
        auto rule = boundCusp(tooth, 0, nullptr);
        rule->solve();
        const KTV::AbutmentParameters& r = tooth.record();
        EXPECT_LE(r.getFossaHeight(), std::max(r.getCuspHeightFacial(), r.getCuspHeightLingual()) + 1e-9);
        EXPECT_NE(r.getFossaHeight(), 1.0);
        EXPECT_TRUE(std::isfinite(r.getFossaHeight()));
        EXPECT_TRUE(std::isfinite(r.getFossaLocation()));
    }
}

TEST(Cusp, ParallelWallsGiveAFittingGridFossaOrTheMidpoint)
{
    for (const double fossaHeight : {1.0, 3.0, 4.6})
    {
        SCOPED_TRACE(fossaHeight);
        AbutmentTooth tooth(19);
        KTV::AbutmentParameters a = tooth.record();
        // With no draft both walls run in the same direction, which is why fossaFits is later
        // given the same vector twice.
        a.setPoiDraft(0.0);
        a.setCuspLocFacial(1.0);
        a.setCuspLocLingual(5.0);
        a.setCuspHeightFacial(5.0);
        a.setCuspHeightLingual(5.0);
        a.setCuspRadius(0.5);
        a.setFossaHeight(fossaHeight);
        a.setFossaLocation(0.0);
        auto rule = boundCusp(tooth, 1, nullptr);
        Point3 o1, o2, o3, o4, p0;
        KTV::Vector3 pa, pb, a0;
        ASSERT_TRUE(rule->computeFossaGeometry(a, o1, o2, o3, o4, pa, pb, p0, a0));

        const KTV::TransformParameters& t = tooth.tree.unit->getAbutmentTransformParameters();
        const KTV::Vector3 poi = tooth.tree.abutment->getLocalPoi();
        const KTV::Vector3 wall = KTV::maxTiltedDirection(
            poi, t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(), t.getHexRotation(), 0.0);
        // The mesial-distal cut: an optimisation pass keeps the bounds' locations away from the
        // outline only through penalties; the fossa is placed from the record as it stands.
        tooth.tree.abutment->setAbutmentParameters(a);
        rule->solve();
        // The cusp locations are taken from the record after solve, not from the values set above,
        // so that the midpoint and the limits match what the rule left there.
        const KTV::AbutmentParameters& r = tooth.record();
        const double fx = r.getFossaLocation();
        const double fh = r.getFossaHeight();
        // When no grid position fits, the fossa goes midway between the cusps and keeps its old
        // height.
        const bool midpoint =
            std::fabs(fx - (r.getCuspLocFacial() + r.getCuspLocLingual()) / 2.0) < 1e-9 && fh == fossaHeight;
        if (!midpoint)
        {
            // Found on the grid: fitting, at a grid height from the old one, between the cusps.
            EXPECT_TRUE(rule->fossaFits(r, wall, wall, fx, fh));
            // The grid is spaced 0.05 from the old height, so the difference must be a whole
            // number of steps: from 3.0 to 3.15 is 3. Rounding noise is the reason for the
            // tolerance.
            const double steps = (fh - fossaHeight) / 0.05;
            EXPECT_NEAR(steps, std::round(steps), 1e-6);
            EXPECT_GE(fx, r.getCuspLocFacial() - 1e-9);
            EXPECT_LE(fx, r.getCuspLocLingual() + 1e-9);
        }
    }
}

TEST(Cusp, WeightedBufferAndFlags)
{
    // Must exist before the weighted rule is built, which reads the buffer in its constructor. The
    // plain rule does not take up this value and keeps 0.2.
    const KTV::test::AbutmentSettings settings(
        {"*OptimizationWeights*Cusp.Abutment.Default.CuspBuffer: 0.25"});
    KTV::OptWeightConfig weights("Abutment.Default", 7.5);
    KTV::Cusp weighted(1, &weights);
    EXPECT_EQ(weighted.cuspBuffer, 0.25);
    EXPECT_TRUE(weighted.runAfterInterrupt);
    EXPECT_FALSE(weighted.parallelSafe);
    KTV::Cusp plain;
    EXPECT_EQ(plain.cuspBuffer, 0.2);
    EXPECT_FALSE(plain.allowDuplicate());
}

} // namespace

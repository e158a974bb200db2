/*
 * Checks the plane geometry and the penalty formulas behind the rules that keep a margin inside
 * the milling blank and outside the counterbore. The helper tests feed plain numbers and points to
 * the detail functions, mostly as tables of rows, so the expected values can be worked out by
 * hand. A point is first projected into the frame's plane, its distance to a circle is then
 * measured, and the radius functions turn a distance into a verdict and a penalty. The last tests
 * run the rule objects themselves, once for their flags and once on a tooth tree without a margin.
 */
#include "design/constraints/crown/MarginCircle.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/BlankWidth.h"
#include "design/constraints/crown/BlankWidthValidator.h"
#include "design/constraints/crown/Counterbore.h"
#include "design/constraints/crown/CounterboreValidator.h"
#include "design/constraints/tests/ToothTree.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using KTV::Point3;
using KTV::Vector3;
namespace detail = KTV::detail;

namespace
{

// Both angles default to 90 degrees, which is the upright position, so frameOf(0.0, 0.0) acts as
// the identity frame in the length table below.
KTV::Transformer frameOf(double centerFl, double centerMd, double angleFl = 90.0, double angleMd = 90.0)
{
    KTV::TransformParameters transform;
    transform.setCenterFl(centerFl);
    transform.setCenterMd(centerMd);
    transform.setAngleFl(angleFl);
    transform.setAngleMd(angleMd);
    return detail::poiFrame(transform);
}

// One row of the length table. The outside flag picks the forbidden side of the circle: true
// reports points beyond it, as for the blank, and false reports points within it, as for the
// counterbore. The length is compared only where applies is true.
struct LengthCase
{
    const char* what;
    Point3 point;
    Vector3 direction;
    double radius;
    bool outside;
    bool applies;
    double length;
};

// A reported length is the distance along the direction line to the circle plus 0.01, so a shift
// by that length ends just past the circle. For the point off the axis, x = 3 meets the circle of
// radius 5 at z = -4; the point at z = -5 is 1.0 away and the result is 1.01. A point exactly on
// the circle needs no shift, and a line at x = 6 never meets a radius of 5, so both return false.
TEST(MarginCircle, LengthToCircleAlongTheCheckDirection)
{
    const std::vector<LengthCase> cases = {
        {"on the blank circle", {0.0, 0.0, -5.0}, {0.0, 0.0, -1.0}, 5.0, true, false, 0.0},
        {"on the counterbore circle", {0.0, 0.0, -2.0}, {0.0, 0.0, -1.0}, 2.0, false, false, 0.0},
        {"0.5 outside a 10 mm blank", {0.0, 0.0, -5.5}, {0.0, 0.0, -1.0}, 5.0, true, true, 0.51},
        {"height does not count", {0.0, -3.0, -5.5}, {0.0, 0.0, -1.0}, 5.0, true, true, 0.51},
        {"inside the blank", {0.0, 0.0, -4.5}, {0.0, 0.0, -1.0}, 5.0, true, false, 0.0},
        {"0.5 inside the counterbore", {0.0, 0.0, -1.5}, {0.0, 0.0, -1.0}, 2.0, false, true, 0.51},
        {"outside the counterbore", {0.0, 0.0, -2.5}, {0.0, 0.0, -1.0}, 2.0, false, false, 0.0},
        {"off the axis", {3.0, 0.0, -5.0}, {0.0, 0.0, -1.0}, 5.0, true, true, 1.01},
        {"lingual point", {0.0, 0.0, 5.5}, {0.0, 0.0, 1.0}, 5.0, true, true, 0.51},
        {"line misses the circle", {6.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, 5.0, true, false, 0.0},
    };
    const KTV::Transformer identity = frameOf(0.0, 0.0);
    for (const LengthCase& c : cases)
    {
        // The sentinel -1.0 cannot be a real length, so it shows whether a call that returns false
        // has written to its output argument.
        double length = -1.0;
        EXPECT_EQ(detail::lengthToCircle(identity, c.point, c.direction, c.radius, c.outside, length),
                  c.applies)
            << c.what;
        if (c.applies)
            EXPECT_NEAR(length, c.length, 1e-12) << c.what;
        else
            EXPECT_EQ(length, -1.0) << c.what; // left unchanged
    }
}

TEST(MarginCircle, FrameCentreShiftsTheMeasure)
{
    // The frame translates by the centre values (md into x, fl into z).
    const KTV::Transformer frame = frameOf(0.5, 0.0);
    // Projection drops the height: y becomes exactly 0, while z = -6 plus the centre value 0.5
    // gives -5.5.
    const Point3 framed = detail::toFramePlane(frame, Point3(1.0, 2.0, -6.0));
    EXPECT_NEAR(framed.x, 1.0, 1e-12);
    EXPECT_EQ(framed.y, 0.0);
    EXPECT_NEAR(framed.z, -5.5, 1e-12);
    double length = 0.0;
    // The direction is the frame's own z axis reversed. The framed point lies 5.5 from the centre,
    // 0.5 beyond the radius of 5, which gives 0.51 with the 0.01 margin.
    ASSERT_TRUE(detail::lengthToCircle(frame, Point3(0.0, 0.0, -6.0), detail::frameAxis(frame, 2) * -1.0, 5.0,
                                       true, length));
    EXPECT_NEAR(length, 0.51, 1e-12);

    // A tilted frame: the axes stay unit vectors.
    const KTV::Transformer tilted = frameOf(0.0, 0.0, 80.0, 95.0);
    EXPECT_NEAR(detail::frameAxis(tilted, 0).length(), 1.0, 1e-12);
    EXPECT_NEAR(detail::frameAxis(tilted, 2).length(), 1.0, 1e-12);
}

TEST(MarginCircle, ContourSamplesStepThroughThePoints)
{
    std::vector<Point3> contour;
    for (int i = 0; i < 10; ++i)
        contour.emplace_back(i, 0.0, 0.0);
    // Ten points and four samples give a step of 2.5. The positions 0, 2.5, 5 and 7.5 are cut down
    // to whole indices, hence 0, 2, 5 and 7, with no interpolation between points.
    const std::vector<Point3> samples = detail::sampleContour(contour, 4);
    ASSERT_EQ(samples.size(), 4u);
    const double expected[] = {0.0, 2.0, 5.0, 7.0};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(samples[i].x, expected[i]);
    // Asking for more samples than there are points repeats points, so the result still has the
    // requested size. An empty contour or a count of zero or less gives an empty list.
    EXPECT_EQ(detail::sampleContour(contour, 32).size(), 32u);
    EXPECT_TRUE(detail::sampleContour({}, 32).empty());
    EXPECT_TRUE(detail::sampleContour(contour, 0).empty());
    EXPECT_TRUE(detail::sampleContour(contour, -3).empty());
}

// One row of the blank table: r is the measured radius, compared with the blank radius less the
// tolerance. The excess is expected whether or not the radius is acceptable.
struct BlankCase
{
    const char* what;
    double r;
    double tolerance;
    bool acceptable;
    double excess;
};

// The excess starts 0.3 inside the blank radius and grows with r, independently of the tolerance:
// at R - 0.1 it is 0.2, and at R - 1.0 it is held at 0. Beyond R it is multiplied by 100, so R +
// 0.1 gives 100 * (0.1 + 0.3) = 40. A radius can therefore be acceptable and still carry a
// penalty.
TEST(MarginCircle, BlankWidthToleranceAndExcess)
{
    const double R = 5.0;
    // Acceptable up to R - tolerance: 0.001 at export resolution, 0.05 otherwise.
    const std::vector<BlankCase> cases = {
        {"export resolution, inside the limit", R - 0.002, 0.001, true, 0.3 - 0.002},
        {"export resolution, beyond the limit", R - 0.0005, 0.001, false, 0.3 - 0.0005},
        {"other resolution, inside the limit", R - 0.051, 0.05, true, 0.3 - 0.051},
        {"other resolution, beyond the limit", R - 0.049, 0.05, false, 0.3 - 0.049},
        {"outside the blank", R + 0.1, 0.05, false, 100.0 * 0.4},
        {"well inside", R - 0.1, 0.05, true, 0.2},
        {"far inside", R - 1.0, 0.05, true, 0.0},
    };
    for (const BlankCase& c : cases)
    {
        double excess = -1.0;
        EXPECT_EQ(detail::blankWidthAcceptable(c.r, R, c.tolerance, excess), c.acceptable) << c.what;
        EXPECT_NEAR(excess, c.excess, 1e-9) << c.what;
    }
}

// One row of the ring table: d is the distance tested, and maxRadius is the radius used for the
// penalty, which may include the taper.
struct RingCase
{
    const char* what;
    double d;
    double maxRadius;
    bool violated;
    double penalty;
};

// The penalty is (maxRadius - d + 0.2) * 5, held at 0 from below: d = 3.1 against 3 gives 0.1 * 5
// = 0.5, and d = 3.3 gives 0. The violation compares d with the bare radius alone, so with taper d
// = 3.3 is penalised by about 1.81 but not violated.
TEST(MarginCircle, CounterboreRingPenaltyAndViolation)
{
    // Diameter 4, wall 1, offset 0.2: bareMaxRadius 3; a 5 degree taper under a crown of 8 widens
    // only the penalty zone.
    const double bare = 4.0 * 0.5 + std::max(1.0, 0.2);
    const double taperOffset = std::tan(5.0 * M_PI / 180.0) * 8.0 * 0.66;
    EXPECT_NEAR(taperOffset, 0.462, 1e-3);
    const std::vector<RingCase> cases = {
        {"d 3.1", 3.1, bare, false, 0.5},
        {"d 2.9", 2.9, bare, true, 1.5},
        {"d 3.3", 3.3, bare, false, 0.0},
        {"d 3.3 with taper", 3.3, bare + taperOffset, false, (bare + taperOffset - 3.3 + 0.2) * 5.0},
        {"d 2.9 with taper", 2.9, bare + taperOffset, true, (bare + taperOffset - 2.9 + 0.2) * 5.0},
    };
    for (const RingCase& c : cases)
    {
        double penalty = -1.0;
        EXPECT_EQ(detail::counterboreRingViolated(c.d, c.maxRadius, bare, penalty), c.violated) << c.what;
        EXPECT_NEAR(penalty, c.penalty, 1e-9) << c.what;
    }
}

TEST(MarginCircle, RingPointsAgainstTheMarginOutline)
{
    auto square = [](double half)
    {
        return std::vector<Point3>{
            {-half, 0.0, -half}, {half, 0.0, -half}, {half, 0.0, half}, {-half, 0.0, half}};
    };
    // The twelve ring points are 30 degrees apart, so index 3 is the point at 90 degrees. A ring
    // of radius 3 lies wholly within a square reaching 5 to each side, and points within the
    // outline count as exactly 0.
    const std::vector<double> inside = detail::ringOutsideOutline(square(5.0), 3.0);
    EXPECT_EQ(inside, std::vector<double>(12, 0.0));

    // A 2 mm square around a ring of 3: the point at 0 degrees lies 2 mm beyond the edge x = 1.
    const std::vector<double> outside = detail::ringOutsideOutline(square(1.0), 3.0);
    ASSERT_EQ(outside.size(), 12u);
    EXPECT_NEAR(outside[0], 2.0, 1e-12);
    EXPECT_NEAR(outside[3], 2.0, 1e-12); // 90 degrees: (0, 0, 3) above the edge z = 1
    for (double value : outside)
        EXPECT_GT(value, 1.0);

    // No outline: a large finite penalty per ring point, so the optimiser's cost stays finite.
    const std::vector<double> empty = detail::ringOutsideOutline({}, 3.0);
    EXPECT_EQ(empty, std::vector<double>(12, 1e6));
    // Squares are summed because an infinite or overflowing entry would spoil such a cost; twelve
    // times 1e12 stays far within the range of a double.
    double sum = 0.0;
    for (double value : empty)
        sum += value * value;
    EXPECT_TRUE(std::isfinite(sum));
}

TEST(MarginCircle, RuleNamesLoggersAndFlags)
{
    KTV::BlankWidth blankWidth;
    KTV::Counterbore counterbore;
    KTV::BlankWidthValidator validator;
    KTV::CounterboreValidator counterboreValidator;
    EXPECT_EQ(blankWidth.name, "BlankWidth");
    EXPECT_EQ(counterbore.name, "Counterbore");
    EXPECT_EQ(validator.name, "BlankWidthValidator");
    EXPECT_EQ(counterboreValidator.name, "CounterboreValidator");
    EXPECT_TRUE(blankWidth.runAfterInterrupt);
    EXPECT_TRUE(counterbore.runAfterInterrupt);
    EXPECT_FALSE(validator.runAfterInterrupt);
    EXPECT_FALSE(blankWidth.allowDuplicate());
    EXPECT_FALSE(counterbore.allowDuplicate());
    EXPECT_TRUE(validator.allowDuplicate());
    EXPECT_TRUE(counterboreValidator.allowDuplicate());
    EXPECT_FALSE(validator.parallelSafe);
}

} // namespace

namespace
{

// Until the unit answers its margin component the margin rules find nothing to measure.
TEST(MarginCircle, RulesWithoutMarginChangeNothingAndKeepTheirLayout)
{
    // The tree starts out solved, so needsResolve at the end shows whether the adjuster asked for
    // another solve.
    KTV::test::ToothTree tree;
    tree.markSolved();
    KTV::test::LogCapture log("morvane.zpr.constraints.counterborevalidator");
    KTV::OptWeightConfig weights("Margin.Default", 1.0);
    KTV::CounterboreValidator validator(1, &weights);
    validator.init(tree.crown, nullptr);
    // The second pass shows that solve replaces its penalties instead of appending to them: there
    // are twelve zeros after both passes, and one debug message per pass.
    for (int pass = 0; pass < 2; ++pass)
    {
        validator.solve();
        EXPECT_EQ(validator.penalties, std::vector<double>(12, 0.0)) << pass;
    }
    EXPECT_EQ(log.messagesAt("DEBUG").size(), 2u);
    EXPECT_TRUE(tree.crown->shiftValid());

    KTV::BlankWidth adjuster;
    adjuster.init(tree.crown, nullptr);
    adjuster.solve();
    EXPECT_FALSE(tree.unit->needsResolve());
    EXPECT_EQ(tree.unit->getCrownTransformParameters().getCenterFl(), 0.0);
}

} // namespace

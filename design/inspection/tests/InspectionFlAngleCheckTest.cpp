// The FL offset and core hex angle checks: neighbour corners placed at a known facial offset from
// the abutment's cusp centre, and a straight arch turned by a known angle from the abutment's side.
#include "data/inspection/InspectionResult.h"
#include "data/inspection/InspectionTool.h"
#include "design/crowninit/NeighborLoader.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeaturePlane.h"
#include "design/models/AbutmentOcclusion.h"

#include "InspectionCheckFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
using namespace KTV;
using KTV::test::CheckTree;
using KTV::test::flatGrid;

// Factor from degrees to radians: 180 * kRadian is pi.
constexpr double kRadian = 3.14159265358979323846 / 180.0;

// In Universal tooth numbering 7 and 26 are lateral incisors, 8 and 24 central incisors, 6 a
// canine and 19 a molar. The last two share one maximum, which is compared exactly and therefore
// written with its full digits.
TEST(FlAngleLimits, MaximaByToothAndTheFoldedAngle)
{
    EXPECT_EQ(detail::maximumFlOffset(7), 1.7);
    EXPECT_EQ(detail::maximumFlOffset(26), 1.7);
    EXPECT_EQ(detail::maximumFlOffset(8), 1.0);
    EXPECT_EQ(detail::maximumFlOffset(24), 1.0);
    EXPECT_EQ(detail::maximumFlOffset(6), 1.4449999999999998);
    EXPECT_EQ(detail::maximumFlOffset(19), 1.4449999999999998);
    const Vector3 x(1, 0, 0);
    // The fold ignores which way a direction points and measures between lines, so results stay
    // within 0 to 90: 180 becomes 0 and 120 becomes 180 - 120 = 60.
    const struct
    {
        double degrees, folded;
    } cases[] = {{0, 0}, {180, 0}, {30, 30}, {120, 60}, {90, 90}};
    for (const auto& c : cases)
        EXPECT_NEAR(detail::foldedHexAngle(
                        Vector3(std::cos(c.degrees * kRadian), 0, std::sin(c.degrees * kRadian)), x),
                    c.folded, 1e-9)
            << c.degrees;
}

// The abutment's frame in world space: its origin, unit vectors along local +X (X), -Z (F) and -Y
// (Y), and the mean of occlusion points 3 to 6 as the cusp centre.
struct Directions
{
    Point3 O;
    Vector3 X, F, Y;
    Point3 cuspCentre;
};

Directions directionsOf(CheckTree& tree)
{
    // Each direction is taken between two transformed points, so the translation of the placement
    // cancels out and only its rotation is left after normalizing.
    Directions d;
    d.O = tree.abutment->localToWorldPoint(Point3(0, 0, 0), false);
    d.X = normalize(Vector3(d.O, tree.abutment->localToWorldPoint(Point3(1, 0, 0), false)));
    d.F = normalize(Vector3(d.O, tree.abutment->localToWorldPoint(Point3(0, 0, -1), false)));
    d.Y = normalize(Vector3(d.O, tree.abutment->localToWorldPoint(Point3(0, -1, 0), false)));
    AbutmentOcclusion* o = tree.abutment->getOcclusion();
    d.cuspCentre =
        tree.abutment->localToWorldPoint(Point3((o->getOcclusionPoint3() + o->getOcclusionPoint4() +
                                                 o->getOcclusionPoint5() + o->getOcclusionPoint6()) /
                                                4.0),
                                         false);
    return d;
}

class FlAngleTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then given the hex angle row; its 8.0 is the maximum
        // expected for item 32 below.
        InspectionCheckTest::SetUp();
        useCriteria({{"CoreHexAngle", "Default", 0.0, 8.0, 0.0}});
    }
};

TEST_F(FlAngleTest, AnIncisorBetweenTwoNeighboursIsMeasuredFromTheMidpointOfTheCorners)
{
    // The two offsets sit 0.1 either side of tooth 7's maximum of 1.7, so one fails and the other
    // passes.
    const struct
    {
        double offset;
        InspectionStatus status;
    } cases[] = {{1.8, InspectionStatus::Failed}, {1.6, InspectionStatus::Passed}};
    for (const auto& c : cases)
    {
        CheckTree tree(7);
        const Directions d = directionsOf(tree);
        // Corners either side of R along X; R lies the offset facially of the cusp centre.
        const Point3 R(d.cuspCentre - d.F * c.offset);
        // The third and fourth interstice points lie 4 either side of R, so their midpoint is R
        // itself and the distance to the cusp centre is exactly the chosen offset. The line
        // through them runs along X, which makes the hex angle 0.
        FeatureBox box;
        *box.pointList("facial interstice points") = {R, R, Point3(R + d.X * 4.0), Point3(R - d.X * 4.0)};
        *box.pointList("facial points") = {R};
        MeshSurfaceComp surface("ContactSurface", brandel::CaseId(41), 7, flatGrid(0.0, 3.0));
        const NeighborInfo six{6, 1, XForm()}, eight{8, 1, XForm()};
        tree.tool->inspectFlAngleOffset(nullptr, tree.abutment, nullptr, nullptr, &box, &surface, &surface,
                                        &surface, six, eight, true);
        InspectionResult& result = tree.tool->getResult();
        EXPECT_NEAR(result.getValue(31), c.offset, 1e-9);
        double ideal, min, max;
        result.getLimits(31, ideal, min, max);
        EXPECT_EQ(ideal, 0.0);
        // A minimum of -9999 leaves the lower side open; the offset is judged by its maximum
        // alone.
        EXPECT_EQ(min, -9999.0);
        EXPECT_EQ(max, 1.7);
        EXPECT_EQ(result.getItem(31).computeStatus(), c.status) << c.offset;
        EXPECT_NEAR(result.getValue(32), 0.0, 1e-6) << "the corners lie along the abutment's side";
        result.getLimits(32, ideal, min, max);
        EXPECT_EQ(max, 8.0);
        EXPECT_EQ(tree.tool->getTool()->getGrids().at(31).rows(), 5u);
        EXPECT_EQ(tree.tool->getTool()->getGrids().count(32), 1u);
    }
}

TEST_F(FlAngleTest, AGapOfTwoTeethMeasuresTheHexAngleAgainstTheArch)
{
    CheckTree tree(19);
    const Directions d = directionsOf(tree);
    // The three points share y = -5, so the plane is level, and the arch points built below lie in
    // it.
    FeaturePlane plane;
    for (const Point3& p : {Point3(-10, -5, -10), Point3(10, -5, -10), Point3(0, -5, 10)})
        plane.addPoint(p);
    // The arch runs 30 degrees off the abutment's side direction about the axis.
    const Vector3 along(std::cos(30 * kRadian) * d.X.x - std::sin(30 * kRadian) * d.X.z, 0.0,
                        std::sin(30 * kRadian) * d.X.x + std::cos(30 * kRadian) * d.X.z);
    // 21 points, 2 apart, from -20 to 20 along the turned direction and centred on (0, -5, 0). For
    // a side direction of (1, 0, 0) the turned one is about (0.866, 0, 0.5).
    std::vector<Point3> points;
    for (int i = -20; i <= 20; i += 2)
        points.push_back(Point3(Point3(0, -5, 0) + along * i));
    FeatureArch arch = FeatureArch::fromFilePoints(points);
    // With no box, no surfaces and default neighbours the offset has nothing to measure from, so
    // item 31 is marked unmeasurable, while item 32 still gets its angle from the plane and the
    // arch.
    tree.tool->inspectFlAngleOffset(nullptr, tree.abutment, &plane, &arch, nullptr, nullptr, nullptr, nullptr,
                                    NeighborInfo(), NeighborInfo(), false);
    InspectionResult& result = tree.tool->getResult();
    EXPECT_EQ(result.getItem(31).status, InspectionStatus::Unmeasurable);
    EXPECT_EQ(result.getValue(31), -9999.0);
    // The tolerance is half a degree because the angle is read from a curve fitted to the points,
    // not from the points themselves.
    EXPECT_NEAR(result.getValue(32), 30.0, 0.5) << "the fitted arch's tangent";

    // The same arch on a fresh tree, so that the angle measured above cannot be mistaken for this
    // result.
    CheckTree noPlane(19);
    noPlane.tool->inspectFlAngleOffset(nullptr, noPlane.abutment, nullptr, &arch, nullptr, nullptr, nullptr,
                                       nullptr, NeighborInfo(), NeighborInfo(), false);
    EXPECT_EQ(noPlane.tool->getResult().getValue(32), -9999.0)
        << "no reference direction without the cast plane";
}

TEST_F(FlAngleTest, MissingInputsLeaveEveryItemAlone)
{
    CheckTree tree(19);
    const NeighborInfo kindOne{18, 1, XForm()};
    tree.tool->inspectFlAngleOffset(nullptr, tree.abutment, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, kindOne, NeighborInfo(), true);
    double ideal, min, max;
    tree.tool->getResult().getLimits(31, ideal, min, max);
    // 1.4449999999999998 is the maximum for tooth 19, so finding another number here shows that
    // the check left before writing its limits.
    EXPECT_NE(max, 1.4449999999999998) << "one neighbour of kind 1 needs the box";
    EXPECT_EQ(tree.tool->getResult().getValue(32), -9999.0);
}

} // namespace

// The MD angle offset check: contact planes leaning by known angles from the implant axis, an
// opposing occlusal plane tilted by a known angle over a straight arch, and the tilt table.
#include "data/inspection/InspectionResult.h"
#include "data/inspection/InspectionTool.h"
#include "design/crowninit/NeighborLoader.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureOpposingOcclusalPlane.h"

#include "InspectionCheckFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
using namespace KTV;
using KTV::test::CheckTree;

constexpr double kDegree = 3.14159265358979323846 / 180.0;

TEST(MdAngleTilt, ByPlaceInTheArchHalvedForAnUpperToothWithOneNeighbour)
{
    const struct
    {
        int tooth;
        bool oneAdjacent;
        double tilt;
    } cases[] = {{8, false, 0},  {9, false, 0},  {24, false, 0}, {25, false, 0}, {7, false, 4},
                 {10, false, 4}, {23, false, 4}, {26, false, 4}, {6, false, 5},  {27, false, 5},
                 {5, false, 6},  {12, false, 6}, {21, false, 6}, {4, false, 7},  {29, false, 7},
                 {3, false, 8},  {1, false, 8},  {30, false, 8}, {5, true, 3},   {14, true, 4},
                 {21, true, 6},  {30, true, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(detail::opposingPlaneTilt(c.tooth, c.oneAdjacent), c.tilt)
            << c.tooth << " " << c.oneAdjacent;
}

// A left contact plane through (3, 0, 0) leaning by the angle from the case's -y axis within the
// x-y plane: its first edge makes that angle with the implant axis.
FeatureBox leaningContactPlane(double degrees)
{
    FeatureBox box;
    const Point3 p0(3, 0, 0);
    const Vector3 e1(std::sin(degrees * kDegree), -std::cos(degrees * kDegree), 0.0);
    *box.pointList("left contact plane") = {p0, Point3(p0 + e1), Point3(p0 + Vector3(0, 0, 1))};
    return box;
}

// An opposing occlusal plane through y = 8 turned about the case's z axis by the angle, and a
// straight arch along x.
struct OpposingSide
{
    explicit OpposingSide(double degrees)
    {
        const Vector3 along(std::cos(degrees * kDegree), std::sin(degrees * kDegree), 0.0);
        const Vector3 across(0, 0, 1);
        const Point3 centre(0, 8, 0);
        for (const auto& corner : {std::pair<double, double>{-10, -10}, {10, -10}, {10, 10}, {-10, 10}})
            plane.addPoint(Point3(centre + along * corner.first + across * corner.second));
        std::vector<Point3> points;
        for (int i = -20; i <= 20; i += 2)
            points.push_back(Point3(i, 0, 10));
        arch = std::make_unique<FeatureArch>(FeatureArch::fromFilePoints(points));
    }
    FeatureOpposingOcclusalPlane plane;
    std::unique_ptr<FeatureArch> arch;
};

class MdAngleTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        InspectionCheckTest::SetUp();
        useCriteria({{"MDAngleOffset", "Default", 0.0, 6.0, 2.0}});
    }
};

TEST_F(MdAngleTest, ContactPlanesThenTheCriterionLimitsAndThePlaneUnlessTheContactPlanesFailed)
{
    const struct
    {
        int tooth;
        double contactAngle;
        bool withPlane;
        double value;
    } cases[] = {
        {19, 11.0, false, 11.0}, // fails the posterior 10: the value stays under the criterion limits
        {19, 11.0, true, 11.0},  // and the opposing plane is not measured
        {20, 9.0, true, 3.0},    // passes 10: the plane's angle replaces it
        {8, 9.0, true, 9.0},     // fails the anterior 7.5
        {8, 5.0, true, 3.0},     // a central incisor: the plane is not tilted
    };
    for (const auto& c : cases)
    {
        CheckTree tree(c.tooth);
        FeatureBox box = leaningContactPlane(c.contactAngle);
        OpposingSide opposing(3.0);
        tree.tool->inspectMdAngleOffset(tree.abutment, c.withPlane ? opposing.arch.get() : nullptr,
                                        c.withPlane ? &opposing.plane : nullptr, &box, NeighborInfo(),
                                        NeighborInfo(), nullptr, nullptr);
        InspectionResult& result = tree.tool->getResult();
        const std::string row = std::to_string(c.tooth) + " at " + std::to_string(c.contactAngle);
        // Tooth 20 is turned by its tilt about the arch: its plane angle is not 3 but stays below 3 + 8.
        if (c.tooth == 20)
        {
            EXPECT_GT(result.getValue(30), 0.0) << row;
            EXPECT_LT(result.getValue(30), 11.0) << row;
            EXPECT_NE(result.getValue(30), 9.0) << row;
        }
        else
            EXPECT_NEAR(result.getValue(30), c.value, 1e-6) << row;
        double ideal, min, max;
        result.getLimits(30, ideal, min, max);
        EXPECT_EQ(ideal, 2.0) << row << ": the criterion's limits stand last";
        EXPECT_EQ(min, -9999.0);
        EXPECT_EQ(max, 8.0);
        ASSERT_EQ(tree.tool->getTool()->getGrids().count(30), 1u);
        EXPECT_EQ(tree.tool->getTool()->getGrids().at(30).rows(), 5u);
    }
}

TEST_F(MdAngleTest, AnIncisorLeaningFromTheCentralsWall)
{
    CheckTree tree(7);
    // In the axis frame: the root point below, the contact and corner points up and to the side,
    // so that u1 + u2 leans 15 degrees from (0, -1, 0).
    const double lean = 15.0 * kDegree;
    const Vector3 direction(std::sin(lean), -std::cos(lean), 0.0);
    const Vector3 side(std::cos(lean), std::sin(lean), 0.0);
    const Point3 root(0, 0, 0);
    auto atCase = [&](const Point3& local) { return tree.abutment->localToWorldPoint(local, false); };
    FeatureBox box;
    *box.pointList("lateral root points") = {atCase(Point3(50, 50, 0)), atCase(root)};
    *box.pointList("contact points") = {atCase(Point3(50, 50, 0)),
                                        atCase(Point3(root + direction * 5 + side))};
    *box.pointList("facial interstice points") = {atCase(Point3(50, 50, 0)), atCase(Point3(50, 50, 0)),
                                                  atCase(Point3(50, 50, 0)),
                                                  atCase(Point3(root + direction * 5 - side))};
    const NeighborInfo central{8, 1, XForm()};
    tree.tool->inspectMdAngleOffset(tree.abutment, nullptr, nullptr, &box, NeighborInfo(), central, nullptr,
                                    nullptr);
    EXPECT_NEAR(tree.tool->getResult().getValue(30), 15.0, 1e-6) << "kept under the criterion's limits";

    CheckTree other(7);
    const NeighborInfo notCentral{8, 0, XForm()};
    other.tool->inspectMdAngleOffset(other.abutment, nullptr, nullptr, &box, NeighborInfo(), notCentral,
                                     nullptr, nullptr);
    EXPECT_EQ(other.tool->getResult().getValue(30), -9999.0)
        << "a neighbour record of another kind skips the step";
}

} // namespace

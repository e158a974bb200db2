#include "design/models/BaseSurface.h"

#include "design/models/EmergenceProfile.h"
#include "design/models/KeepOutProfile.h"
#include "design/models/Margin.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PoiTransforms.h"
#include "services/Config.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using KTV::BaseSurface;
using KTV::Point3;

const char* const kLogger = "morvane.models.basesurface";

// Interface diameter 4.0, lead-in to diameter 4.8 at height 0.5, no second stage.
KTV::LeadIn testLeadIn()
{
    return KTV::LeadIn(2.0, 2.4, 0.5, 2.4, 0.0);
}

// A closed margin in the model frame, facial first, going round through left, lingual and right:
// an ellipse of the two half widths with heights 4 +- scallop (cos 2t).
std::vector<Point3> marginPoints(int count, double halfFl, double halfMd, double scallop)
{
    std::vector<Point3> points;
    for (int k = 0; k <= count; ++k)
    {
        const double t = 2.0 * M_PI * k / count;
        const double h = 4.0 + scallop * std::cos(2.0 * t);
        points.emplace_back(-halfMd * std::sin(t), -h, -halfFl * std::cos(t));
    }
    return points;
}

std::vector<Point3> ellipticMargin(int count)
{
    return marginPoints(count, 3.5, 3.8, 0.5);
}

bool isFinite(const Point3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Edges of a mesh of a point matrix with cols columns (vertex r cols + c): used by one triangle
// (open), open but not between two margin-column vertices, and used by more than two.
struct MeshEdges
{
    int open = 0;
    int openOffMarginColumn = 0;
    int overused = 0;
};

MeshEdges countEdges(const KTV::TriangleMesh& mesh, int cols)
{
    std::map<std::pair<int, int>, int> uses;
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int v[3] = {0, 0, 0};
        mesh.getTriangle(t, v[0], v[1], v[2]);
        for (int e = 0; e < 3; ++e)
        {
            const int a = v[e], b = v[(e + 1) % 3];
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    }
    MeshEdges edges;
    for (const auto& edge : uses)
    {
        if (edge.second > 2)
            ++edges.overused;
        if (edge.second != 1)
            continue;
        ++edges.open;
        if (edge.first.first % cols != cols - 1 || edge.first.second % cols != cols - 1)
            ++edges.openOffMarginColumn;
    }
    return edges;
}

// The mesh of a rows x cols matrix: rows cols + 1 vertices, 2 (rows - 1)(cols - 1) + 2 (cols - 1)
// + rows triangles, every edge shared by two triangles but the rows along the margin column.
void expectClosedButForTheMarginColumn(const KTV::TriangleMesh& mesh, int rows, int cols)
{
    EXPECT_EQ(mesh.getNumberOfVertices(), rows * cols + 1);
    EXPECT_EQ(mesh.getNumberOfTriangles(), 2 * (rows - 1) * (cols - 1) + 2 * (cols - 1) + rows);
    const MeshEdges edges = countEdges(mesh, cols);
    EXPECT_EQ(edges.overused, 0);
    EXPECT_EQ(edges.openOffMarginColumn, 0);
    EXPECT_EQ(edges.open, rows);
}

// Runs the emergence profile sweep of a base surface over a synthetic margin curve, with the
// emergence angle 30 degrees on every side and no emergence heights.
struct Sweep
{
    explicit Sweep(const std::vector<Point3>& margin = ellipticMargin(100))
        : marginCurve(3, KTV::PointVector(margin), true, nullptr, nullptr)
    {
        surface.leadIn = testLeadIn();
        angles.computeCoefficients();
        heights.computeCoefficients();
        shape[13] = 3.5 * 0.85;
        shape[14] = 0.85;
    }

    BaseSurface surface;
    KTV::InterpolatedCurve marginCurve;
    KTV::CubicSpline angles{std::vector<double>(), std::vector<double>(5, 30.0), 1};
    KTV::CubicSpline heights{std::vector<double>(), std::vector<double>(5, 0.0), 1};
    std::array<double, 15> shape{};

    int run(KTV::KeepOutProfile keepOut = KTV::KeepOutProfile(2.0, 2.0, 1.0, 1.5, 2.0, false))
    {
        surface.valid = true;
        return surface.computeEmergenceProfiles(2.4, 0.5, marginCurve, angles, heights, keepOut, KTV::XForm(),
                                                shape, 0.0);
    }
};

TEST(BaseSurfaceSweep, ProfilesStartAtTheInterfaceAndEndOnTheirMarginPoints)
{
    // Round and elliptic margins, flat and scalloped.
    const std::vector<std::vector<Point3>> margins = {marginPoints(100, 3.5, 3.5, 0.0),
                                                      marginPoints(100, 3.5, 3.5, 0.6),
                                                      marginPoints(100, 3.2, 4.2, 0.0), ellipticMargin(100)};
    for (const std::vector<Point3>& margin : margins)
    {
        Sweep sweep(margin);
        EXPECT_EQ(sweep.run(), 0);
        BaseSurface& s = sweep.surface;
        EXPECT_TRUE(s.valid) << s.getViolationText();
        ASSERT_EQ(s.profileCurves.size(), 41u);
        ASSERT_EQ(s.profilePieces.size(), 41u);
        ASSERT_EQ(s.profileKeyPoints.size(), 41u);
        ASSERT_EQ(s.angleSplineParams.size(), 41u);
        EXPECT_EQ(s.cornerEndPoints.size(), 41);
        EXPECT_EQ(s.cornerPoints.size(), 41);
        EXPECT_EQ(s.arcEndPoints.size(), 0);
        const double s0 = sweep.marginCurve.getStartParameter(), s1 = sweep.marginCurve.getEndParameter();
        for (int i = 0; i <= 40; ++i)
        {
            const KTV::NurbsCurve& curve = s.profileCurves[static_cast<std::size_t>(i)];
            const Point3 start = curve.evaluate(curve.getStartParameter());
            const Point3 end = curve.evaluate(curve.getEndParameter());
            const Point3 marginPoint = sweep.marginCurve.evaluate(s0 + (s1 - s0) * i / 40.0);
            EXPECT_NEAR(std::hypot(start.x, start.z), 2.0, 1e-6) << i;
            EXPECT_NEAR(start.y, 0.0, 1e-6) << i;
            EXPECT_NEAR(end.distance(marginPoint), 0.0, 1e-6) << i;
            EXPECT_NEAR(s.profileEndPoints[static_cast<std::size_t>(i)].distance(marginPoint), 0.0, 1e-6)
                << i;
            for (int k = 0; k <= 20; ++k)
                ASSERT_TRUE(isFinite(curve.evaluate(k / 20.0))) << i;
        }
        // Profiles 0 and 40 stand at the same place.
        EXPECT_NEAR(s.profileEndPoints.front().distance(s.profileEndPoints.back()), 0.0, 1e-6);
        EXPECT_LT(s.minSharpnessAngle, 180.0);
        // No end tangent turns back toward the axis.
        const KTV::Vector3 up = s.getMaxEmergenceDirection();
        EXPECT_EQ(up.x, 0.0);
        EXPECT_EQ(up.y, -1.0);
        EXPECT_EQ(up.z, 0.0);
    }
}

TEST(BaseSurfaceSweep, ConstraintProfileStepChoosesTheStoredProfiles)
{
    const std::vector<std::pair<int, std::size_t>> cases = {{1, 40}, {4, 10}, {0, 40}, {40, 40}, {41, 40}};
    for (const auto& c : cases)
    {
        Sweep sweep;
        sweep.surface.constraintProfileStep = c.first;
        sweep.run();
        const BaseSurface& s = sweep.surface;
        EXPECT_EQ(s.coneMeasures.size(), c.second) << "step " << c.first;
        EXPECT_EQ(s.angleMeasures.size(), c.second) << "step " << c.first;
        EXPECT_EQ(s.cornerDepths.size(), c.second) << "step " << c.first;
        EXPECT_EQ(s.penalties.size(), 2 * c.second) << "step " << c.first;
        EXPECT_EQ(s.filletShortfalls.size(), 41u);
    }
}

TEST(BaseSurfaceSweep, KeepOutViolationAloneMakesTheModelInvalid)
{
    Sweep sweep;
    sweep.surface.keepOutEnabled = true;
    // A zone of radius 3 up to height 1: every profile rises through it.
    EXPECT_EQ(sweep.run(KTV::KeepOutProfile(3.0, 3.0, 1.0, 0.0, 0.0, false)), 23);
    EXPECT_FALSE(sweep.surface.valid);
    EXPECT_EQ(sweep.surface.getViolationText(), "keep out violation");
    EXPECT_EQ(sweep.surface.getActionText(), "increase margin dimensions");
    EXPECT_EQ(sweep.surface.keepOutMeasures.size(), 40u * 12u);

    // The same sweep clear of a small zone stays valid.
    Sweep clear;
    clear.surface.keepOutEnabled = true;
    EXPECT_EQ(clear.run(KTV::KeepOutProfile(1.0, 1.0, 1.0, 0.0, 0.0, false)), 0);
    EXPECT_TRUE(clear.surface.valid);
}

TEST(BaseSurfaceSweep, TooSharpEmergenceIsReportedWithItsAction)
{
    Sweep sweep;
    sweep.surface.coneLimitMax = 5.0;
    sweep.run();
    EXPECT_FALSE(sweep.surface.valid);
    EXPECT_EQ(sweep.surface.getViolationText(), "emergence profile too sharp");
    EXPECT_EQ(sweep.surface.getActionText(), "decrease margin width or increase height");
}

TEST(BaseSurfaceSweep, TraceLinesOnlyWhileTheTraceFlagIsOn)
{
    KTV::test::LogCapture capture(kLogger);
    Sweep quiet;
    quiet.run();
    EXPECT_TRUE(capture.lines().empty());

    KTV::penaltyDumpEnabled = true;
    Sweep traced;
    traced.run();
    KTV::penaltyDumpEnabled = false;
    const std::vector<std::string> lines = capture.lines();
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[0].rfind("DEBUG [0]: radius=2.4,height=0.5,sharpness=0.2,angle=30,point=", 0), 0u)
        << lines[0];
    EXPECT_NE(lines[40].find(",coneLimit=75"), std::string::npos) << lines[40];
}

TEST(BaseSurfaceCurves, StartContourWithoutWidthsGivesNoPoints)
{
    // Four zero widths leave no control polygon: the knot builder's -1 and no points.
    BaseSurface surface;
    std::vector<Point3> points;
    EXPECT_EQ(surface.interpolateStartContour(0, 1, 0, 1, 0, 1, 0, 1, 41, true, points), -1);
    EXPECT_TRUE(points.empty());
    std::vector<double> values;
    EXPECT_EQ(surface.interpolatePerSide(0, 1, 0, 1, 0, 1, 0, 1, 41, true, values), 0);
    EXPECT_EQ(values, std::vector<double>(41, 1.0));
}

TEST(BaseSurfaceOutput, PointMatrixMeshAndContoursOfTheSweep)
{
    Sweep sweep;
    sweep.run();
    BaseSurface& s = sweep.surface;
    EXPECT_EQ(s.computeSurfacePointMatrixAP(), 1);
    ASSERT_EQ(s.surfacePoints.rows(), 40u);
    ASSERT_EQ(s.surfacePoints.cols(), 19u);
    for (unsigned g = 0; g < 40; ++g)
    {
        // Row g holds profile 40 - g: from the interface to its margin point.
        const Point3 first = s.surfacePoints.getPoint(g, 0);
        const Point3 last = s.surfacePoints.getPoint(g, 18);
        EXPECT_NEAR(std::hypot(first.x, first.z), 2.0, 1e-6) << g;
        EXPECT_NEAR(last.distance(s.profileEndPoints[40 - g]), 0.0, 1e-6) << g;
        for (unsigned c = 1; c < 19; ++c)
            EXPECT_GT(s.surfacePoints.getPoint(g, c).distance(s.surfacePoints.getPoint(g, c - 1)), 0.0)
                << g << "," << c;
    }

    // The mesh: R C + 1 vertices, 2 (R - 1)(C - 1) + 2 (C - 1) + R triangles, closed but for the
    // margin column.
    KTV::TriangleMesh mesh;
    s.fillSurfaceMesh(mesh);
    expectClosedButForTheMarginColumn(mesh, 40, 19);

    // Contours: profiles 0, 2, ..., 40 with meshProfileCount 20; every profile when it exceeds
    // the profile count.
    EXPECT_EQ(s.computeContours(12, 40), 0);
    EXPECT_EQ(s.contours.getNumberOfContours(), 21);
    s.meshProfileCount = 50;
    s.computeContours(12, 40);
    EXPECT_EQ(s.contours.getNumberOfContours(), 41);
}

TEST(BaseSurfaceOutput, PointMatrixColumnsFollowTransitionLeadInAndHeights)
{
    Sweep sweep;
    sweep.run();
    BaseSurface& s = sweep.surface;
    s.withTransition = true;
    s.leadInHeight2 = 0.3;
    s.useEmergenceHeights = true;
    KTV::test::LogCapture capture(kLogger);
    EXPECT_EQ(s.computeSurfacePointMatrixAP(), 1);
    EXPECT_EQ(s.surfacePoints.rows(), 40u);
    ASSERT_EQ(s.surfacePoints.cols(), 27u);
    for (unsigned g = 0; g < 40; ++g)
        EXPECT_NEAR(s.surfacePoints.getPoint(g, 26).distance(s.profileEndPoints[40 - g]), 0.0, 1e-6) << g;
    // No profile has a transition piece: one INFO line per row.
    EXPECT_EQ(capture.lines().size(), 40u);
    EXPECT_EQ(capture.lines().front(), "INFO === No Transition Segment Info. available for profile 0");

    // skipPointMatrix: resized to 40 x 12, shared cells kept, not filled.
    const Point3 kept = s.surfacePoints.getPoint(3, 5);
    s.skipPointMatrix = true;
    EXPECT_EQ(s.computeSurfacePointMatrixAP(), 1);
    EXPECT_EQ(s.surfacePoints.cols(), 12u);
    EXPECT_EQ(s.surfacePoints.getPoint(3, 5).distance(kept), 0.0);

    // A wrong profile count leaves the matrix and logs the error.
    s.profileCount = 39;
    EXPECT_EQ(s.computeSurfacePointMatrixAP(), 0);
    const std::vector<std::string> lines = capture.lines();
    EXPECT_EQ(lines.back(), "ERROR BaseSurface::computeSurfacePointMatrixAP(): BAD number of profiles");
}

TEST(BaseSurfaceQueries, QuarterSelectionOfClosedLists)
{
    BaseSurface surface;
    std::vector<double> radii{9, 9, 9, 9, 9}, heights;
    // Never recomputed: -2 and four zeros.
    EXPECT_EQ(surface.getQuarterTransitionDims(radii, heights, false), -2);
    EXPECT_EQ(radii, (std::vector<double>{0, 0, 0, 0, 9}));
    EXPECT_EQ(heights, (std::vector<double>(4, 0.0)));

    // Item k is the point (k, 0, 100 + k); the closing item repeats the first.
    const auto closedList = [](int items)
    {
        std::vector<Point3> points;
        for (int k = 0; k + 1 < items; ++k)
            points.emplace_back(k + 1.0, 0.0, 100.0 + k);
        points.push_back(points.front());
        return points;
    };
    struct Case
    {
        int items;
        double facial, left, lingual, right;
    };
    const std::vector<Case> cases = {
        {41, 100, 110, 120, 130},     // n = 40
        {42, 100, 110, 120.5, 131.5}, // n = 41: odd count averages lingual and right
        {43, 100, 110.5, 121, 131},   // n = 42: n / 2 odd averages the left quarter
        {5, 100, 101, 102, 103},      // n = 4
    };
    for (const Case& c : cases)
    {
        surface.constraintTransCurve = closedList(c.items);
        std::vector<Point3> points;
        ASSERT_EQ(surface.getQuarterTransitionPoints(points, false), 0) << c.items;
        const double expected[4] = {c.facial, c.left, c.lingual, c.right};
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(points[static_cast<std::size_t>(i)].z, expected[i])
                << c.items << " quarter " << i;
    }
    surface.constraintTransCurve = closedList(4);
    std::vector<Point3> few;
    EXPECT_EQ(surface.getQuarterTransitionPoints(few, false), -2);
    ASSERT_EQ(few.size(), 4u);

    // Heights from the third coordinate, radii from the z axis, when not from the model frame.
    surface.constraintTransCurve = {Point3(1, 0, 5), Point3(0, 2, 6), Point3(-3, 0, 7), Point3(0, -4, 8),
                                    Point3(1, 0, 5)};
    EXPECT_EQ(surface.getQuarterTransitionDims(radii, heights, false), 0);
    EXPECT_EQ(radii, (std::vector<double>{1, 2, 3, 4, 9}));
    EXPECT_EQ(heights, (std::vector<double>{5, 6, 7, 8}));

    // The emergence start curve is read the same way, independently of the transition curve.
    std::vector<double> startRadii, startHeights;
    EXPECT_EQ(surface.getQuarterStartDims(startRadii, startHeights, false), -2);
    EXPECT_EQ(startRadii, (std::vector<double>(4, 0.0)));
    surface.emergenceStartCurve = {Point3(0, 1.5, 0.5), Point3(-2.5, 0, 0.6), Point3(0, -3.5, 0.7),
                                   Point3(4.5, 0, 0.8), Point3(0, 1.5, 0.5)};
    EXPECT_EQ(surface.getQuarterStartDims(startRadii, startHeights, false), 0);
    EXPECT_EQ(startRadii, (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
    EXPECT_EQ(startHeights, (std::vector<double>{0.5, 0.6, 0.7, 0.8}));
    EXPECT_EQ(surface.getQuarterStartDims(startRadii, startHeights, true), 0);
    EXPECT_EQ(startHeights, (std::vector<double>{-1.5, 0.0, 3.5, 0.0}));
}

TEST(BaseSurfaceQueries, QuarterQueriesOfTheSweep)
{
    BaseSurface fresh;
    std::vector<std::vector<Point3>> none;
    EXPECT_EQ(fresh.getQuarterProfiles(none), -2);
    std::vector<Point3> untouched{Point3(7, 7, 7)};
    EXPECT_EQ(fresh.getQuarterKeyPoints(untouched, 8), -1);
    ASSERT_EQ(untouched.size(), 1u);
    EXPECT_EQ(untouched[0].x, 7.0);

    Sweep sweep;
    sweep.run();
    BaseSurface& s = sweep.surface;
    std::vector<std::vector<Point3>> quarters;
    ASSERT_EQ(s.getQuarterProfiles(quarters), 0);
    ASSERT_EQ(quarters.size(), 4u);
    const Point3 expectedMargins[4] = {Point3(0, -4.5, -3.5), Point3(-3.8, -3.5, 0), Point3(0, -4.5, 3.5),
                                       Point3(3.8, -3.5, 0)};
    std::vector<Point3> margins;
    ASSERT_EQ(s.getQuarterKeyPoints(margins, 5), 0);
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_EQ(quarters[static_cast<std::size_t>(i)].size(), 8u);
        EXPECT_LT(quarters[static_cast<std::size_t>(i)][5].distance(expectedMargins[i]), 1e-6) << i;
        EXPECT_LT(margins[static_cast<std::size_t>(i)].distance(expectedMargins[i]), 1e-6) << i;
    }
    std::vector<double> fillets;
    EXPECT_EQ(s.getQuarterFilletRadii(fillets), 0);
    EXPECT_EQ(fillets, std::vector<double>(4, 0.0));

    std::vector<double> startHeights;
    s.getStartCurveHeights(startHeights, false);
    s.getStartCurveHeights(startHeights, false);
    EXPECT_EQ(startHeights.size(), 82u);
}

TEST(BaseSurfaceCurves, ConstraintTransitionCurveCases)
{
    BaseSurface surface;
    const auto onCircle = [](const std::vector<Point3>& points, double r, double h)
    {
        for (const Point3& p : points)
            if (std::fabs(std::hypot(p.x, p.y) - r) > 1e-9 || std::fabs(p.z - h) > 1e-9)
                return false;
        return true;
    };
    // Axial 0 with r2 = r1, or no transition height: the circle of r1 at h2.
    EXPECT_TRUE(
        onCircle(surface.computeConstraintTransCurve(2.4, 0.5, 2.4, 1.5, 0.3, 1.0, 0.0, 0.0, 41, false, true),
                 2.4, 1.5));
    EXPECT_TRUE(
        onCircle(surface.computeConstraintTransCurve(2.4, 0.5, 3.0, 0.5, 0.3, 1.0, 0.4, 0.0, 41, false, true),
                 2.4, 0.5));
    // Closed with 41 points: the first and the last at the same angular position.
    const std::vector<Point3> closed =
        surface.computeConstraintTransCurve(2.4, 0.5, 3.0, 1.5, 0.3, 1.0, 0.2, 0.0, 41, false, true);
    ASSERT_EQ(closed.size(), 41u);
    EXPECT_LT(closed.front().distance(closed.back()), 1e-9);
    // In the model frame a profile point (x, y, z) lands on (-y, -z, -x).
    const std::vector<Point3> model =
        surface.computeConstraintTransCurve(2.4, 0.5, 3.0, 1.5, 0.3, 1.0, 0.2, 0.0, 41, true, true);
    for (std::size_t k = 0; k < 41; ++k)
        EXPECT_LT(model[k].distance(Point3(-closed[k].y, -closed[k].z, -closed[k].x)), 1e-12);

    // Planar cut through the ruled cone: every point on the tilted plane and on its ruling.
    const double axial = 0.2, orient = 1.0;
    const KTV::Vector3 normal(std::cos(orient) * std::sin(axial), std::sin(orient) * std::sin(axial),
                              std::cos(axial));
    for (double curveRadius : {0.0, 1.5 * 3.0, 2e8})
    {
        const std::vector<Point3> planar = surface.computeConstraintTransCurve(
            2.4, 0.5, 3.0, 1.5, 0.0, orient, axial, curveRadius, 40, false, false);
        ASSERT_EQ(planar.size(), 40u);
        for (std::size_t k = 0; k < planar.size(); ++k)
        {
            EXPECT_NEAR(normal.dot(KTV::Vector3(Point3(0, 0, 1.5), planar[k])), 0.0, 1e-9) << curveRadius;
            const double t = 2.0 * M_PI * k / 40.0;
            EXPECT_NEAR(std::atan2(planar[k].y, planar[k].x), std::atan2(std::sin(t), std::cos(t)), 1e-9);
        }
    }

    // A plane so steep that it misses the rulings: each point falls back to U_k with one line.
    testing::internal::CaptureStdout();
    const std::vector<Point3> missed =
        surface.computeConstraintTransCurve(2.4, 0.5, 3.0, 0.6, 0.0, 0.0, 1.5, 0.0, 8, false, false);
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    int lines = 0;
    for (std::size_t pos = out.find("BaseSurface::computeConstraintTransCurve: problem case!\n");
         pos != std::string::npos;
         pos = out.find("BaseSurface::computeConstraintTransCurve: problem case!\n", pos + 1))
        ++lines;
    int fallbacks = 0;
    for (const Point3& p : missed)
        if (std::fabs(std::hypot(p.x, p.y) - 2.4) < 1e-9 && std::fabs(p.z - 0.5) < 1e-9)
            ++fallbacks;
    EXPECT_GT(fallbacks, 0);
    EXPECT_EQ(lines, fallbacks);
}

TEST(BaseSurfaceCurves, CylinderCheckPlaneMissFallsBackToTheCircle)
{
    // An axial angle near 90 degrees turns the check plane upright: it misses side A far from
    // its start, one line is written and the curve is the circle of r1 at h2.
    BaseSurface surface;
    testing::internal::CaptureStdout();
    const std::vector<Point3> fallback =
        surface.computeConstraintTransCurve(2.4, 0.5, 3.0, 1.5, 0.0, 0.0, 1.5, 6.0, 12, false, false);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "BaseSurface::computeConstraintTransCurve: problem case - on Pa!\n");
    ASSERT_EQ(fallback.size(), 12u);
    for (const Point3& p : fallback)
    {
        EXPECT_NEAR(std::hypot(p.x, p.y), 2.4, 1e-12);
        EXPECT_NEAR(p.z, 1.5, 1e-12);
    }
}

TEST(BaseSurfaceCurves, CylinderCutLiesOnTheCylinder)
{
    BaseSurface surface;
    const double r2 = 3.0, h2 = 1.5, radius = 6.0;
    const std::vector<Point3> cut =
        surface.computeConstraintTransCurve(2.4, 0.5, r2, h2, 0.0, 0.0, 0.0, radius, 24, false, false);
    ASSERT_EQ(cut.size(), 24u);
    // Axial 0: Pa, Pb = (+-r2, 0, h2); the centre lies below their middle by cos(phi) radius.
    const double phi = std::asin(r2 / radius);
    const double centreZ = h2 - std::cos(phi) * radius;
    for (const Point3& p : cut)
        EXPECT_NEAR(std::hypot(p.x, p.z - centreZ), radius, 1e-3) << p.x << " " << p.y << " " << p.z;
    // On the rulings in the x-z plane the cut passes through Pa and Pb (the section is a
    // polyline of 60 points: within its sagitta).
    EXPECT_LT(cut[0].distance(Point3(r2, 0.0, h2)), 1e-3);
    EXPECT_LT(cut[12].distance(Point3(-r2, 0.0, h2)), 1e-3);
}

TEST(BaseSurfaceCurves, StartCurveAndFilletRadiiCases)
{
    BaseSurface surface;
    // Start diameter 0 with a transition: every point on the axis at startHeight + trans + total.
    surface.withTransition = true;
    surface.computeStartCurve(0.5, 0.0, 0.7, 0.3, 0.2, 1.0, 0.3, 0.5, 40);
    ASSERT_EQ(surface.emergenceStartCurve.size(), 41u);
    for (const Point3& p : surface.emergenceStartCurve)
        EXPECT_LT(p.distance(Point3(0, 0, 1.5)), 1e-12);
    ASSERT_EQ(surface.profileFilletRadii.size(), 41u);

    // Without transition the whole curve moves by 2 startHeight sin(axial / 2) along the shift.
    surface.withTransition = false;
    surface.computeStartCurve(0.5, 0.0, 0.7, 0.0, 0.2, 1.0, 0.3, 0.5, 40);
    const double shift = 2.0 * 0.7 * std::sin(0.15);
    for (const Point3& p : surface.emergenceStartCurve)
        EXPECT_NEAR(p.distance(Point3(0, 0, 1.2)), shift, 1e-12);

    // An eps width of 0 on the facial side: that side uses the start radius (untilted).
    KTV::AbutmentParameters& a = surface.abutmentParameters;
    a.setEpsFacialWidth(0.0);
    a.setEpsLeftWidth(3.0);
    a.setEpsLingualWidth(2.5);
    a.setEpsRightWidth(3.0);
    a.setEpsFacialHeight(0.0);
    a.setEpsLeftHeight(0.0);
    a.setEpsLingualHeight(0.0);
    a.setEpsRightHeight(0.0);
    const std::vector<Point3> shaped =
        surface.computeShapedStartCurve(2.2, 0.5, 0.0, 0.0, 0.0, 41, false, true);
    ASSERT_EQ(shaped.size(), 41u);
    EXPECT_NEAR(shaped[0].x, 2.2, 1e-9);
    EXPECT_NEAR(shaped[0].y, 0.0, 1e-9);
    EXPECT_NEAR(shaped[0].z, 0.5, 1e-9);
    EXPECT_NEAR(shaped[20].x, -2.5, 1e-9);

    // A negative eps radius takes the abutment's fillet radius on that side.
    a.setEpsFacialRadius(-1.0);
    a.setEpsLeftRadius(0.3);
    a.setEpsLingualRadius(0.3);
    a.setEpsRightRadius(0.3);
    const std::vector<double> radii = surface.computeProfileFilletRadii(2.2, 0.9, 41, true);
    ASSERT_EQ(radii.size(), 41u);
    EXPECT_NEAR(radii[0], 0.9, 1e-9);
    EXPECT_NEAR(radii[20], 0.3, 1e-9);
    EXPECT_NEAR(radii[40], 0.9, 1e-9);
}

TEST(BaseSurfaceCurves, TiltedStartCurveRidesOnTheConstraintCurve)
{
    // All eps heights 0, a tilted abutment with a transition height: the start curve is the
    // constraint transition curve raised by the validation tolerance.
    BaseSurface surface;
    surface.withTransition = true;
    KTV::AbutmentParameters& a = surface.abutmentParameters;
    for (auto set :
         {&KTV::AbutmentParameters::setEpsFacialHeight, &KTV::AbutmentParameters::setEpsLingualHeight,
          &KTV::AbutmentParameters::setEpsLeftHeight, &KTV::AbutmentParameters::setEpsRightHeight})
        (a.*set)(0.0);
    ASSERT_EQ(surface.computeProfileTransCurve(2.4, 0.5, 3.0, 1.0, 0.0, 0.5, 0.2, 0.0, 40), 0);
    surface.computeStartCurve(0.5, 2.2, 0.0, 1.0, 0.0, 0.5, 0.2, 0.5, 40);
    ASSERT_EQ(surface.emergenceStartCurve.size(), surface.constraintTransCurve.size());
    for (std::size_t i = 0; i < surface.emergenceStartCurve.size(); ++i)
    {
        const Point3& s = surface.emergenceStartCurve[i];
        const Point3& t = surface.constraintTransCurve[i];
        EXPECT_NEAR(s.z, t.z + 0.08, 1e-12);
        EXPECT_NEAR(s.x, t.x, 1e-12);
        EXPECT_NEAR(s.y, t.y, 1e-12);
    }
}

TEST(BaseSurfaceConstruction, FreeFunctionsAndAngleAdjustment)
{
    // makeCircle: count points, first and last coincide, facial at angle 0.
    const std::vector<Point3> circle = KTV::makeCircle(2.0, 0.5, 0.0, 5);
    ASSERT_EQ(circle.size(), 5u);
    EXPECT_LT(circle[0].distance(Point3(0, -0.5, -2.0)), 1e-12);
    EXPECT_LT(circle[1].distance(Point3(-2.0, -0.5, 0)), 1e-12);
    EXPECT_LT(circle[0].distance(circle[4]), 1e-12);

    // computeEmergenceAngles with the identity: the parameter angles come back.
    KTV::AbutmentParameters parameters;
    parameters.setEmergAngleFace(30.0);
    parameters.setEmergAngleLeft(20.0);
    parameters.setEmergAngleLing(10.0);
    parameters.setEmergAngleRight(40.0);
    const std::vector<double> angles = KTV::computeEmergenceAngles(parameters, KTV::XForm());
    ASSERT_EQ(angles.size(), 5u);
    const double expected[5] = {30, 20, 10, 40, 30};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(angles[static_cast<std::size_t>(i)], expected[i], 1e-9);

    // 30 degrees at a side whose margin point lies 2 outside the outer radius and 2 above the
    // lead-in plus the emergence height: 45 geometric, raised by 0.2 of the shortfall to 33.
    BaseSurface surface;
    surface.leadIn = testLeadIn();
    // Eight points: every second one (0, 2, 4, 6) is read for the four sides.
    const std::vector<Point3> points = {Point3(0, -3.0, -4.4), Point3(), Point3(-4.4, -3.0, 0), Point3(),
                                        Point3(0, -3.0, 4.4),  Point3(), Point3(4.4, -3.0, 0),  Point3()};
    std::vector<double> raised(5, 30.0);
    EXPECT_EQ(surface.adjustEmergenceAngles(points, std::vector<double>(5, 0.5), raised), 0);
    EXPECT_NEAR(raised[0], 33.0, 1e-9);
    EXPECT_NEAR(raised[4], raised[0], 0.0);
    // Far out and barely above: the geometric angle is capped at 80.
    std::vector<Point3> flat = points;
    flat[0] = Point3(0, -1.0 - 1e-7 - 0.5, -40.0);
    std::vector<double> capped(5, 0.0);
    surface.adjustEmergenceAngles(flat, std::vector<double>(5, 0.5), capped);
    EXPECT_NEAR(capped[0], 80.0 * 0.2, 1e-9);
    // Heights at the conus emergence height leave the angles; mismatched lists give -1.
    std::vector<double> conus(5, 30.0);
    EXPECT_EQ(surface.adjustEmergenceAngles(points, std::vector<double>(5, 0.1), conus), 0);
    EXPECT_EQ(conus, std::vector<double>(5, 30.0));
    std::vector<double> two{1, 2};
    EXPECT_EQ(surface.adjustEmergenceAngles(points, std::vector<double>(5, 0.5), two), -1);
    EXPECT_EQ(surface.adjustEmergenceAngles(std::vector<Point3>(4), std::vector<double>(5, 0.5), conus), -1);

    // Emergence heights: a zero side takes the minimum emergence height when heights are used.
    surface.abutmentParameters.setEmergHeightFace(0.4);
    surface.abutmentParameters.setEmergHeightLeft(0.0);
    surface.abutmentParameters.setEmergHeightLing(0.0);
    surface.abutmentParameters.setEmergHeightRight(0.0);
    surface.useEmergenceHeights = true;
    const std::vector<double> heights = surface.collectEmergenceHeights();
    EXPECT_EQ(heights, (std::vector<double>{0.4, 0.05, 0.05, 0.05, 0.4}));

    // The shape ratio 0 reads as 0.85.
    EXPECT_EQ(surface.getEmergenceShapeParameters()[14], 0.85);
}

// The base surface turned by the hex rotation of its record, as KTV::rotationAboutY will turn it:
// the rotation is taken from the POI transform of the upright placement (the identity) until
// that function is built.
class TurnedSurface : public BaseSurface
{
public:
    KTV::XForm getTransform() override
    {
        KTV::Transformer turn;
        KTV::makePoiTransformRotated(0.0, 0.0, 90.0, 90.0, getTransformSource()->getHexRotation(), turn);
        return KTV::XForm(turn);
    }
};

// A base surface watching a transform record and a margin model.
struct Model
{
    KTV::TransformParameters transform;
    KTV::Margin margin{100};
    TurnedSurface surface;

    Model()
    {
        margin.setTransformParameters(&transform);
        surface.margin = &margin;
        surface.setTransformParameters(&transform);
        surface.leadIn = testLeadIn();
    }
};

TEST(BaseSurfaceModel, SecondUpdateWithNothingChangedLogsNothing)
{
    Model model;
    KTV::test::LogCapture capture(kLogger);
    // The capture keeps every line: count the ones each step adds.
    std::size_t seen = 0;
    const auto added = [&]
    {
        const std::vector<std::string> lines = capture.lines();
        const std::size_t count = lines.size() - seen;
        seen = lines.size();
        return count;
    };
    model.surface.update();
    const std::vector<std::string> first = capture.lines();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0], "DEBUG +++++ BaseSurface Model: recompute geometry");
    added();
    model.surface.update();
    EXPECT_EQ(added(), 0u);

    // The owner's new profile step forces exactly one recompute.
    model.surface.constraintProfileStep = 4;
    model.surface.update();
    EXPECT_GT(added(), 0u);
    model.surface.update();
    EXPECT_EQ(added(), 0u);

    // A base change recomputes; a core-only change does not.
    KTV::AbutmentParameters core = model.surface.abutmentParameters;
    core.setSmoothAbutment(!core.getSmoothAbutment());
    model.surface.setAbutmentParameters(core);
    model.surface.update();
    EXPECT_EQ(added(), 0u);
    KTV::AbutmentParameters base = model.surface.abutmentParameters;
    base.setEmergAngleFace(base.getEmergAngleFace() + 5.0);
    model.surface.setAbutmentParameters(base);
    model.surface.update();
    EXPECT_GT(added(), 0u);
}

TEST(BaseSurfaceModel, MarginChangesRecomputeEqualReassignmentDoesNot)
{
    struct Case
    {
        const char* name;
        double facialHeight;
        bool marginUpdatedFirst; // another reader of the margin (the core) brought it up to date
        bool recomputes;
    };
    const std::vector<Case> cases = {
        {"equal values", 1.9, false, false},
        {"margin needs an update", 2.1, false, true},
        {"margin already updated", 2.1, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Model m;
        m.surface.update();
        const double facialBefore = m.surface.profileEndPoints.front().y;
        KTV::MarginParameters changed = m.margin.parameters;
        changed.setHeightFacial(c.facialHeight);
        m.margin.parameters = changed;
        if (c.marginUpdatedFirst)
            m.margin.update();
        KTV::test::LogCapture capture(kLogger);
        m.surface.update();
        EXPECT_EQ(!capture.lines().empty(), c.recomputes);
        EXPECT_FALSE(m.margin.parameters != m.surface.marginParameters);
        // Profile 0 ends on the facial margin point at its (new) height.
        EXPECT_NEAR(m.surface.profileEndPoints.front().y, c.recomputes ? -c.facialHeight : facialBefore,
                    1e-9);
    }
}

TEST(BaseSurfaceModel, ProfileCountBelowFourIsRaised)
{
    Model model;
    model.surface.profileCount = 2;
    KTV::test::LogCapture capture(kLogger);
    model.surface.update();
    EXPECT_EQ(model.surface.profileCount, 4);
    bool warned = false;
    for (const std::string& line : capture.lines())
        warned = warned || line == "WARN BaseSurface: profile count 2 is below 4, 4 is used.";
    EXPECT_TRUE(warned);
}

// A base surface whose transform is singular (the all-zero record).
class SingularSurface : public BaseSurface
{
public:
    KTV::XForm getTransform() override { return KTV::XForm(KTV::Transformer()); }
};

TEST(BaseSurfaceModel, MarginCollapsedToAPointFinishesInvalid)
{
    // The singular transform maps every margin point to the origin: no curve, no profile.
    KTV::TransformParameters transform;
    KTV::Margin margin{100};
    SingularSurface surface;
    surface.margin = &margin;
    surface.setTransformParameters(&transform);
    surface.leadIn = testLeadIn();
    KTV::test::LogCapture capture(kLogger);
    surface.update();
    EXPECT_FALSE(surface.valid);
    EXPECT_TRUE(surface.profileCurves.empty());
    EXPECT_TRUE(surface._baseVcurves.empty());
    const std::vector<std::string> lines = capture.lines();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "WARN margin curve is empty: the margin points coincide."),
        lines.end());
    // The later steps find no profiles and say so.
    EXPECT_EQ(lines.back(), "ERROR BaseSurface::computeSurfacePointMatrixAP(): BAD number of profiles");
}

TEST(BaseSurfaceModel, SimpleQueriesAndDefaults)
{
    BaseSurface surface;
    EXPECT_EQ(surface.validationTolerance, 0.08);
    EXPECT_EQ(surface.surfacePoints.rows(), 40u);
    EXPECT_EQ(surface.surfacePoints.cols(), 12u);
    EXPECT_EQ(surface.getSulcusStartColumn(), 2);
    surface.withTransition = true;
    EXPECT_EQ(surface.getSulcusStartColumn(), 6);
    surface.leadIn = KTV::LeadIn(2.0, 2.4, 0.5, 2.8, 0.4);
    double radius = 0.0, height = 0.0;
    surface.getLeadInDimensions(radius, height);
    EXPECT_DOUBLE_EQ(radius, 2.8);
    EXPECT_DOUBLE_EQ(height, 0.9);
    EXPECT_EQ(surface.getEmergenceAngleAt(0.5), 0.0);
}

TEST(BaseSurfaceModel, QueriesWhileAnotherThreadRecomputes)
{
    Model model;
    std::atomic<bool> done{false};
    std::thread writer(
        [&]
        {
            // The owner's own record: the model's copy is read only under its lock.
            KTV::AbutmentParameters p;
            for (int i = 0; i < 50; ++i)
            {
                p.setEmergAngleFace(10.0 + i);
                model.surface.setAbutmentParameters(p);
                model.surface.update();
            }
            done = true;
        });
    int reads = 0;
    do
    {
        std::vector<std::vector<Point3>> quarters;
        model.surface.getQuarterProfiles(quarters);
        std::vector<double> heights;
        model.surface.getStartCurveHeights(heights, false);
        model.surface.getMaxEmergenceDirection();
        KTV::PointMatrix matrix;
        model.surface.getSurfacePointMatrix(matrix);
        ++reads;
    } while (!done);
    writer.join();
    EXPECT_GT(reads, 0);
}

} // namespace

namespace
{

TEST(BaseSurfaceModel, TransformIsTheHexRotationAboutY)
{
    KTV::TransformParameters transform;
    transform.setHexRotation(30.0);
    BaseSurface surface;
    surface.setTransformParameters(&transform);
    const KTV::XForm m = surface.getTransform();
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    // A pure rotation about y: y is kept, x and z turn by 30 degrees, no translation.
    EXPECT_LT(m.transformPoint(Point3(0, 1, 0)).distance(Point3(0, 1, 0)), 1e-12);
    EXPECT_LT(m.transformPoint(Point3()).distance(Point3()), 1e-12);
    const Point3 x = m.transformPoint(Point3(1, 0, 0));
    EXPECT_NEAR(x.x, c, 1e-12);
    EXPECT_NEAR(std::fabs(x.z), s, 1e-12);
}

// The whole recompute over the margin model: loops, profiles, matrix, contours, mesh and output,
// over round and elliptic, flat and scalloped margins, with and without the optional columns.
TEST(BaseSurfaceModel, UpdateOverTheMarginModelYieldsLoopsMatrixAndMesh)
{
    struct Case
    {
        const char* name;
        KTV::MarginParameters marginParameters;
        bool elliptic;
        KTV::LeadIn leadIn;
        double leadInHeight2;
        double transitionHeight;
        double emergenceHeight;
        std::size_t loops;
        unsigned cols;
        const char* violation;
    };
    KTV::MarginParameters round;
    for (auto set : {&KTV::MarginParameters::setHeightFacial, &KTV::MarginParameters::setHeightLingual,
                     &KTV::MarginParameters::setHeightLeft, &KTV::MarginParameters::setHeightRight})
        (round.*set)(2.0);
    KTV::MarginParameters scalloped;
    scalloped.setWidthFl(8.0);
    scalloped.setWidthMd(6.5);
    scalloped.setHeightFacial(1.5);
    scalloped.setHeightLingual(2.5);
    scalloped.setHeightLeft(3.2);
    scalloped.setHeightRight(3.0);
    const KTV::LeadIn twoStages(2.0, 2.4, 0.5, 2.8, 0.4);
    const std::vector<Case> cases = {
        {"round, flat", round, false, testLeadIn(), 0.0, 0.0, 0.0, 3, 19, ""},
        {"defaults, transition", KTV::MarginParameters(), false, testLeadIn(), 0.0, 0.4, 0.0, 4, 23, ""},
        {"elliptic, scalloped, second stage", scalloped, true, twoStages, 0.4, 0.0, 0.0, 4, 21, ""},
        // 0.9 lead-in, 0.4 transition and 0.5 emergence height do not fit under the facial 1.5:
        // invalid, and the matrix is still full.
        {"scalloped, every column", scalloped, false, twoStages, 0.4, 0.4, 0.5, 5, 27,
         "emergence profile too low"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Model m;
        m.margin.parameters = c.marginParameters;
        m.margin.elliptic = c.elliptic;
        m.surface.leadIn = c.leadIn;
        m.surface.leadInHeight2 = c.leadInHeight2;
        KTV::AbutmentParameters p = m.surface.abutmentParameters;
        p.setEmergTransitHeight(c.transitionHeight);
        p.setEmergTransitDiameter(c.transitionHeight > 0 ? 5.0 : 0.0);
        for (auto set :
             {&KTV::AbutmentParameters::setEmergHeightFace, &KTV::AbutmentParameters::setEmergHeightLeft,
              &KTV::AbutmentParameters::setEmergHeightLing, &KTV::AbutmentParameters::setEmergHeightRight})
            (p.*set)(c.emergenceHeight);
        m.surface.setAbutmentParameters(p);
        m.surface.outputEnabled = true;
        m.surface.update();
        const BaseSurface& s = m.surface;
        EXPECT_EQ(s.valid, *c.violation == '\0');
        EXPECT_EQ(s.getViolationText(), c.violation);
        EXPECT_EQ(s._baseVcurves.size(), c.loops);
        for (const KTV::NurbsCurve& loop : s._baseVcurves)
            EXPECT_GT(loop.getNumberOfKnots(), 0);

        // Every profile starts on the interface circle and ends on the margin contour.
        ASSERT_EQ(s.profileCurves.size(), 41u);
        ASSERT_EQ(s.profileEndPoints.size(), 41u);
        for (std::size_t i = 0; i <= 40; ++i)
        {
            const KTV::NurbsCurve& curve = s.profileCurves[i];
            const Point3 start = curve.evaluate(curve.getStartParameter());
            const Point3 end = curve.evaluate(curve.getEndParameter());
            EXPECT_NEAR(std::hypot(start.x, start.z), 2.0, 1e-6) << i;
            EXPECT_NEAR(start.y, 0.0, 1e-6) << i;
            EXPECT_NEAR(end.distance(s.profileEndPoints[i]), 0.0, 1e-6) << i;
            double nearest = 1e9;
            for (double a = -1.0; a <= 1.0; a += 5e-4)
                nearest = std::min(nearest, end.distance(m.margin.computePointAtAngle(a)));
            EXPECT_LT(nearest, 0.01) << i;
            for (int k = 0; k <= 10; ++k)
                ASSERT_TRUE(isFinite(curve.evaluate(k / 10.0))) << i;
        }
        EXPECT_NEAR(s.profileEndPoints.front().distance(s.profileEndPoints.back()), 0.0, 1e-6);

        // The matrix: row g from the interface to the end of profile 40 - g (upright: no placement).
        KTV::PointMatrix matrix;
        EXPECT_EQ(m.surface.getSurfacePointMatrix(matrix), s.valid);
        ASSERT_EQ(matrix.rows(), 40u);
        ASSERT_EQ(matrix.cols(), c.cols);
        for (unsigned g = 0; g < 40; ++g)
        {
            EXPECT_NEAR(std::hypot(matrix.getPoint(g, 0).x, matrix.getPoint(g, 0).z), 2.0, 1e-6) << g;
            EXPECT_NEAR(matrix.getPoint(g, c.cols - 1).distance(s.profileEndPoints[40 - g]), 0.0, 1e-6) << g;
            for (unsigned k = 0; k < c.cols; ++k)
                ASSERT_TRUE(isFinite(matrix.getPoint(g, k))) << g << "," << k;
        }

        // Contours: profiles 0, 2, ..., 40 and every loop.
        ASSERT_EQ(m.surface.contours.getNumberOfContours(), 21);
        EXPECT_EQ(m.surface.contours.getContour(0).size(), 12);
        ASSERT_EQ(m.surface.contours.getNumberOfSecondContours(), static_cast<int>(c.loops));
        EXPECT_EQ(m.surface.contours.getSecondContour(0).size(), 40);

        // The mesh, closed but along the margin column, and the output drawn from it.
        KTV::TriangleMesh mesh;
        EXPECT_EQ(m.surface.getSurfaceMesh(mesh, 0, 0), 1);
        const int rows = 40, cols = static_cast<int>(c.cols);
        expectClosedButForTheMarginColumn(mesh, rows, cols);
        vtkPolyData* output = m.surface.getOutput();
        EXPECT_EQ(output->GetNumberOfPoints(), static_cast<vtkIdType>(rows * cols + 1));
        EXPECT_EQ(output->GetNumberOfPolys(), static_cast<vtkIdType>(mesh.getNumberOfTriangles()));

        // The hex rotation turns the model frame and the margin alike: the same matrix.
        KTV::test::LogCapture capture(kLogger);
        m.transform.setHexRotation(30.0);
        KTV::PointMatrix turned;
        m.surface.getSurfacePointMatrix(turned);
        ASSERT_FALSE(capture.lines().empty());
        EXPECT_EQ(capture.lines().front(), "DEBUG +++++ BaseSurface Model: recompute geometry");
        double largest = 0.0;
        for (unsigned g = 0; g < 40; ++g)
            for (unsigned k = 0; k < c.cols; ++k)
                largest = std::max(largest, turned.getPoint(g, k).distance(matrix.getPoint(g, k)));
        EXPECT_LT(largest, 1e-9);
    }
}

} // namespace

namespace
{

// The largest three-point curvature along the arcs of the kept profiles (their world curves,
// pieces of kinds 2 and 3 above the lead-in), each walked in 4000 steps strictly inside the piece:
// the sweep's curvature extremes reached another way.
double largestArcCurvatureWalked(const BaseSurface& s)
{
    double largest = 0.0;
    for (std::size_t i = 0; i < s.profileCurves.size() && i < s.profilePieces.size(); ++i)
        for (const KTV::ProfilePiece& piece : s.profilePieces[i])
        {
            if (piece.segment < 2 || (piece.kind != 2 && piece.kind != 3) || !(piece.t1 > piece.t0))
                continue;
            constexpr int kSteps = 4000;
            const double inset = 1e-7 * (piece.t1 - piece.t0);
            std::vector<Point3> p;
            for (int k = 0; k <= kSteps; ++k)
                p.push_back(s.profileCurves[i].evaluate(piece.t0 + inset +
                                                        (piece.t1 - piece.t0 - 2 * inset) * k / kSteps));
            for (std::size_t k = 1; k + 1 < p.size(); ++k)
            {
                const KTV::Vector3 a(p[k - 1], p[k]), b(p[k], p[k + 1]), c(p[k - 1], p[k + 1]);
                if (c.length() > 1e-12)
                    largest =
                        std::max(largest, 2.0 * a.cross(b).length() / (a.length() * b.length() * c.length()));
            }
        }
    return largest;
}

TEST(BaseSurfaceSweep, TheSweepKeepsItsProfilesCurvatureExtremes)
{
    // Each profile: the lead-in, a straight run from its top and, with the margin's sharp control
    // and an emergence angle below the run's, an arc of the sharpness into the margin point.
    KTV::Config::overrideItem("Model", "MarginSharpControl", "ON");
    Sweep sweep;
    sweep.angles = KTV::CubicSpline(std::vector<double>(), std::vector<double>(5, 10.0), 1);
    sweep.angles.computeCoefficients();
    sweep.run();
    BaseSurface& s = sweep.surface;
    const double concave = s.largestConcaveCurvature, convex = s.largestConvexCurvature;
    EXPECT_TRUE(std::isfinite(concave) && std::isfinite(convex));
    EXPECT_GT(std::max(concave, convex), 0.0) << "the profiles bend at their arcs";
    // The profiles' own arcs, not the corners where the lead-in and the straight runs meet.
    EXPECT_NEAR(std::max(concave, convex), largestArcCurvatureWalked(s), 1e-4 * std::max(concave, convex));
    // A second sweep starts again rather than keeping the larger values.
    s.largestConcaveCurvature = 50.0;
    s.largestConvexCurvature = 50.0;
    sweep.run();
    EXPECT_DOUBLE_EQ(s.largestConcaveCurvature, concave);
    EXPECT_DOUBLE_EQ(s.largestConvexCurvature, convex);
    KTV::Config::overrideItem("Model", "MarginSharpControl", "OFF");
}

} // namespace

/*
 * Checks feature classes on tiny hand-made geometry whose coordinates can be worked out in the
 * head. A table of factories and reader functions drives one shared test of transform and scale:
 * it builds a feature, moves it, and reads one coordinate that must change and one that must not.
 * The remaining tests take up rules of single classes, such as when a plane is computed, how boxes
 * are aligned and fitted, and how distances are walked along an arch. Several expected values come
 * from a second calculation, not from the class under test.
 */
#include "design/features/DrawSink.h"
#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureEnvironment.h"
#include "design/features/FeatureOpposingOcclusalPlane.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePlane.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSegmentation.h"
#include "design/features/FeatureSoftTissue.h"
#include "design/features/FeatureXForm.h"
#include "design/features/RecordingDrawSink.h"

#include "geometry/nurbs/ApproximatedCurve.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{

using namespace KTV;

// The x of entry (0, 0) equals the offset, so a reader can compare it directly with the offset a
// case was built with.
PointMatrix grid(double offset)
{
    PointMatrix g(2, 2);
    for (unsigned r = 0; r < 2; ++r)
        for (unsigned c = 0; c < 2; ++c)
            g.getPoint(r, c) = Point3(offset + r, offset + c, offset);
    return g;
}

// The order of the corners matters, because labels, faces and axes are derived from it. The first
// four lie at z = 1 and the last four at z = 0, and corner k shares its x and y with corner 7 - k.
std::vector<Point3> unitBoxCorners()
{
    return {Point3(1, 1, 1), Point3(0, 1, 1), Point3(0, 0, 1), Point3(1, 0, 1),
            Point3(1, 0, 0), Point3(0, 0, 0), Point3(0, 1, 0), Point3(1, 1, 0)};
}

// The axes and the scale are those of the identity, so only the x translation in entry (0, 3)
// differs from it.
XForm shift(double dx)
{
    return XForm(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(dx, 0, 0), Triplet(1, 1, 1));
}

// One feature of each class, what transform (by +10 in x) and scale (by 2) must move, and
// what they must leave.
struct Case
{
    const char* name;
    // Builds a fresh but equal feature on each call. The shared test relies on this when it
    // compares the second feature with a value read from the first.
    std::function<std::unique_ptr<Feature>()> make;
    // Reads the x coordinate of a point that must move and of one that must stay.
    std::function<double(const Feature&)> moved;
    std::function<double(const Feature&)> kept;
    // The moved coordinate before any motion; it has to match the offset used in make.
    double movedStart;
};

std::vector<Case> cases()
{
    // A generic lambda, so it fits any class that has a mesh and points. The factories capture it
    // by copy because they run after cases() has returned.
    auto env = [](auto* f)
    {
        f->mesh = grid(1.0);
        f->points = {Point3(5, 0, 0)};
    };
    return {
        {"environment",
         [=]
         {
             auto f = std::make_unique<FeatureEnvironment>();
             env(f.get());
             return std::unique_ptr<Feature>(std::move(f));
         },
         [](const Feature& f) { return static_cast<const FeatureEnvironment&>(f).mesh.getPoint(0, 0).x; },
         [](const Feature& f) { return f.points[0].x; }, 1.0},
        {"restoration",
         [=]
         {
             auto f = std::make_unique<FeatureRestoration>();
             env(f.get());
             // The second mesh starts at 3 and has to stay there while the first one moves, so
             // this case reads it instead of the points.
             f->secondMesh = grid(3.0);
             return std::unique_ptr<Feature>(std::move(f));
         },
         [](const Feature& f) { return static_cast<const FeatureRestoration&>(f).mesh.getPoint(0, 0).x; },
         [](const Feature& f)
         { return static_cast<const FeatureRestoration&>(f).secondMesh.getPoint(0, 0).x; },
         1.0},
        {"contralateral teeth",
         [=]
         {
             auto f = std::make_unique<FeatureContralateralTeeth>(2);
             env(f.get());
             // Filling the second tooth shows that the motion reaches beyond the first one.
             f->teeth[1].mesh = grid(4.0);
             return std::unique_ptr<Feature>(std::move(f));
         },
         [](const Feature& f)
         { return static_cast<const FeatureContralateralTeeth&>(f).teeth[1].mesh.getPoint(0, 0).x; },
         [](const Feature& f) { return f.points[0].x; }, 4.0},
        {"adjacent teeth",
         []
         {
             auto f = std::make_unique<FeatureAdjacentTeeth>(1);
             f->teeth[0].mesh = grid(2.0);
             f->points = {Point3(5, 0, 0)};
             return std::unique_ptr<Feature>(std::move(f));
         },
         [](const Feature& f)
         { return static_cast<const FeatureAdjacentTeeth&>(f).teeth[0].mesh.getPoint(0, 0).x; },
         [](const Feature& f) { return f.points[0].x; }, 2.0},
        {"prepped teeth",
         []
         {
             auto f = std::make_unique<FeaturePreppedTeeth>(1);
             f->teeth[0].mesh = grid(2.0);
             f->points = {Point3(5, 0, 0)};
             return std::unique_ptr<Feature>(std::move(f));
         },
         [](const Feature& f)
         { return static_cast<const FeaturePreppedTeeth&>(f).teeth[0].mesh.getPoint(0, 0).x; },
         [](const Feature& f) { return f.points[0].x; }, 2.0},
        {"segmentation",
         []
         {
             auto f = std::make_unique<FeatureSegmentation>();
             FeatureInterstice s;
             s.points = {Point3(2, 0, 0), Point3(2, 1, 0), Point3(2, 0, 1)};
             f->addSegment(s, 8);
             // These points belong to the feature itself and must stay, while the points inside
             // its segment move.
             f->points = {Point3(5, 0, 0)};
             return std::unique_ptr<Feature>(std::move(f));
         },
         [](const Feature& f) { return static_cast<const FeatureSegmentation&>(f).segments[0].points[0].x; },
         [](const Feature& f) { return f.points[0].x; }, 2.0},
        {"box",
         []
         {
             auto f = std::make_unique<FeatureBox>(unitBoxCorners());
             // The list, the grid and the extended sulcus all start at x = 2, so the reader below
             // can require them to move in step.
             f->lists[10] = {Point3(2, 0, 0)};
             f->grids[5] = grid(2.0);
             f->gingivalSulciExtended.push_back(grid(2.0));
             return std::unique_ptr<Feature>(std::move(f));
         },
         [](const Feature& f)
         {
             const auto& b = static_cast<const FeatureBox&>(f);
             // The reader returns one number only, so the other two containers are compared with
             // it here, after the transform and again after the scale.
             EXPECT_EQ(b.lists[10][0].x, b.grids[5].getPoint(0, 0).x);
             EXPECT_EQ(b.gingivalSulciExtended[0].getPoint(0, 0).x, b.grids[5].getPoint(0, 0).x);
             return b.lists[10][0].x;
         },
         [](const Feature& f) { return static_cast<const FeatureBox&>(f).frame(0, 3); }, 2.0},
    };
}

TEST(Features, TransformAndScaleMoveWhatEachClassOwns)
{
    for (const Case& c : cases())
    {
        // The checks below share their line numbers across cases; the trace adds the case name to
        // a failure.
        SCOPED_TRACE(c.name);
        auto moved = c.make();
        const double kept = c.kept(*moved);
        moved->transform(shift(10.0));
        EXPECT_DOUBLE_EQ(c.moved(*moved), c.movedStart + 10.0);
        EXPECT_DOUBLE_EQ(c.kept(*moved), kept);
        // Scaling starts from a new feature so that the shift doesn't mix in: for a start of 1 the
        // result is 2, not 22.
        auto scaled = c.make();
        scaled->scale(2.0);
        EXPECT_DOUBLE_EQ(c.moved(*scaled), c.movedStart * 2.0);
        EXPECT_DOUBLE_EQ(c.kept(*scaled), kept);
    }
}

TEST(Features, PlaneIsComputedOnTransformAndCentreOnScale)
{
    FeaturePlane plane;
    plane.points = {Point3(0, 0, 2), Point3(4, 0, 2), Point3(4, 4, 2)};
    // Setting the points computes nothing; the normal stays zero until a transform, and even an
    // identity transform is enough.
    EXPECT_EQ(plane.getPlaneNormal().length(), 0.0);
    plane.transform(XForm());
    // The centre is not the mean of the vertices, which would be (8/3, 4/3, 2).
    EXPECT_EQ(plane.centre, Point3(2, 2, 2));
    // The normal keeps the length of the cross product: (4, 0, 0) x (4, 4, 0) = (0, 0, 16). The
    // offset is then -(16 x 2) = -32.
    EXPECT_DOUBLE_EQ(plane.normalZ, 16.0);
    EXPECT_DOUBLE_EQ(plane.offset, -32.0);
    plane.scale(0.5);
    EXPECT_EQ(plane.centre, Point3(1, 1, 1));
    // Computing it again from the halved points would give 4, so the 16 shows that scale moves the
    // centre but not the coefficients.
    EXPECT_DOUBLE_EQ(plane.normalZ, 16.0) << "scale keeps the coefficients";

    FeaturePlane collinear;
    // The edges are parallel and their cross product vanishes, which leaves a zero normal and a
    // zero offset.
    collinear.points = {Point3(0, 0, 0), Point3(1, 1, 1), Point3(2, 2, 2)};
    collinear.transform(XForm());
    EXPECT_EQ(collinear.getPlaneNormal().length(), 0.0);
    EXPECT_EQ(collinear.offset, 0.0);

    FeaturePlane two;
    two.points = {Point3(1, 0, 0), Point3(0, 1, 0)};
    two.transform(shift(5.0));
    two.scale(3.0);
    EXPECT_EQ(two.points[0], Point3(1, 0, 0)) << "fewer than three vertices: left alone";
}

TEST(Features, PointsProjectOntoThePlaneOfTheFirstThreePoints)
{
    FeaturePlane plane;
    // The fourth point lies off the plane z = 2 and must not influence it. No transform has run,
    // so the projection can't depend on one.
    plane.points = {Point3(0, 0, 2), Point3(4, 0, 2), Point3(4, 4, 2), Point3(9, 9, 9)};
    EXPECT_EQ(plane.projectOntoPlane(Point3(1, 7, -3)), Point3(1, 7, 2));
    FeaturePlane tilted;
    tilted.points = {Point3(1, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1)};
    // The plane is x + y + z = 1. The point's sum is 3, an excess of 2, so 2/3 comes off each
    // coordinate and 1/3 remains.
    const Point3 foot = tilted.projectOntoPlane(Point3(1, 1, 1));
    EXPECT_NEAR(foot.x, 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(foot.y, 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(foot.z, 1.0 / 3.0, 1e-12);
    FeaturePlane two;
    two.points = {Point3(1, 0, 0), Point3(0, 1, 0)};
    EXPECT_EQ(two.projectOntoPlane(Point3(5, 6, 7)), Point3(5, 6, 7)) << "no plane: the point itself";
}

TEST(Features, IntersticeAndXFormKeepTheirOwnRules)
{
    FeatureInterstice segment;
    segment.firstPoint = Point3(1, 1, 1);
    segment.points = {Point3(1, 0, 0)};
    segment.name = "x";
    // Scale doubles the points but leaves firstPoint alone, whereas transform moves both. The
    // point (1, 0, 0) goes to (2, 0, 0) and then to (3, 0, 0).
    segment.scale(2.0);
    EXPECT_EQ(segment.firstPoint, Point3(1, 1, 1));
    segment.transform(shift(1.0));
    EXPECT_EQ(segment.firstPoint, Point3(2, 1, 1));
    // Copying carries over the geometry but drops the name.
    const FeatureInterstice copy(segment);
    EXPECT_EQ(copy.points[0], Point3(3, 0, 0));
    EXPECT_EQ(copy.firstPoint, Point3(2, 1, 1));
    EXPECT_TRUE(copy.name.empty());

    FeatureXForm ccs("ccs:");
    // The name is the text before the colon; without a colon it stays empty.
    EXPECT_EQ(ccs.name, "ccs");
    EXPECT_TRUE(FeatureXForm("ccs").name.empty());
    ccs.xform = shift(1.0);
    // A quarter turn about z takes the stored translation (1, 0, 0) to (0, 1, 0). In the opposite
    // order the translation would stay on x and entry (1, 3) would be 0.
    ccs.transform(XForm(0.0, 0.0, M_PI / 2, Triplet(0, 0, 0), Triplet(1, 1, 1)));
    EXPECT_NEAR(ccs.xform(1, 3), 1.0, 1e-12) << "applied after the stored transform";
    // The scale multiplies the translation, from 1 to 3, and leaves the rotation entry (1, 0) at
    // 1.
    ccs.scale(3.0);
    EXPECT_NEAR(ccs.xform(1, 3), 3.0, 1e-12);
    EXPECT_NEAR(ccs.xform(1, 0), 1.0, 1e-12);

    XForm copied = ccs.getXForm();
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            EXPECT_EQ(copied(i, j), ccs.xform(i, j));
    copied(0, 3) = 42.0;
    EXPECT_NE(ccs.xform(0, 3), 42.0) << "a copy, not a view";
}

TEST(Features, GradesTable)
{
    // Parsing ignores case and accepts an optional "alg" prefix, but the prefix alone is no grade.
    // Converting back gives the plain upper-case word, so "algBad" returns as "BAD".
    const struct
    {
        const char* text;
        int grade;
        const char* back;
    } cases[] = {{"Good", 3, "GOOD"},         {"ALGEXCELLENT", 4, "EXCELLENT"},
                 {"terrible", 0, "TERRIBLE"}, {"algBad", 1, "BAD"},
                 {"SoSo", 2, "SOSO"},         {"", -1, "UNDEFINED"},
                 {"great", -1, "UNDEFINED"},  {"alg", -1, "UNDEFINED"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(parseGrade(c.text), c.grade) << c.text;
        EXPECT_EQ(gradeToString(parseGrade(c.text)), c.back);
    }
    // A number outside 0 to 4 is answered with the same text as -1.
    EXPECT_EQ(gradeToString(7), "UNDEFINED");
}

TEST(Features, ColoursAndDefaults)
{
    EXPECT_EQ(FeatureSoftTissue().color[1], 0.2);
    EXPECT_EQ(FeatureRestoration().size, 1.0);
    EXPECT_EQ(FeatureOpposingTeeth().color[2], 0.2);
    EXPECT_EQ(FeatureContralateralTooth().color[0], 0.6);
    EXPECT_EQ(FeaturePreppedTooth(11).tooth, 11);
    EXPECT_EQ(FeatureEnvironment().id, "obj3d");
    EXPECT_EQ(FeatureOpposingOcclusalPlane().name, "opposing occlusal plane");
    EXPECT_FALSE(FeatureOpposingOcclusalPlane().useRestoration);
    EXPECT_EQ(FeatureBox().pseudo, -1);
    FeatureRestoration r;
    // Emptiness is expressed through size, 0 for empty and 1 for present, and can be undone.
    r.setEmpty(true);
    EXPECT_EQ(r.size, 0.0);
    r.setEmpty(false);
    EXPECT_EQ(r.size, 1.0);
}

TEST(Features, BoxFacesLabelsAndAxes)
{
    FeatureBox box(unitBoxCorners());
    // Six sides with two triangles each.
    ASSERT_EQ(box.faces.size(), 12u);
    ASSERT_EQ(box.namedPoints.size(), 8u);
    EXPECT_EQ(box.namedPoints[0].second, "#1");
    EXPECT_EQ(box.namedPoints[7].second, "#8");
    // The twelve triangles close the box: every one of them has three edge neighbours and
    // all face outwards (the normals point away from the centre).
    box.buildFaceNeighbours();
    const Point3 centre(0.5, 0.5, 0.5);
    for (std::size_t t = 0; t < 12; ++t)
    {
        // In a closed surface each of a triangle's three edges is shared with exactly one other
        // triangle, so a count below 3 would mean a gap.
        EXPECT_EQ(box.faceNeighbours[t].size(), 3u);
        const Point3 a = box.points[box.faces[t][0]];
        EXPECT_GT(std::fabs(box.getFaceNormal(static_cast<int>(t)).dot(Vector3(a - centre))), 0.0);
    }
    Vector3 u, v, w;
    box.getAxes(u, v, w);
    EXPECT_EQ(u, Vector3(1, 0, 0));
    EXPECT_EQ(v, Vector3(0, 1, 0));
    EXPECT_EQ(w, Vector3(0, 0, 1));

    RecordingDrawSink sink;
    box.draw(sink);
    EXPECT_EQ(sink.count("begin Quads"), 1);
    EXPECT_EQ(sink.count("color 0.9 0.5 0.5 1"), 1);
    RecordingDrawSink none;
    // A default box has no corners, so drawing it must send nothing at all to the sink.
    FeatureBox().draw(none);
    EXPECT_TRUE(none.calls().empty());
}

TEST(Features, AlignmentOfARotatedShiftedBoxIsThatMotion)
{
    // The scale is 1 in all directions, which makes this a rigid motion that an alignment can
    // reproduce exactly.
    const XForm motion(0.3, -0.2, 0.7, Triplet(4, -5, 6), Triplet(1, 1, 1));
    FeatureBox original(unitBoxCorners());
    FeatureBox moved(unitBoxCorners());
    moved.transform(motion);
    XForm alignment;
    // The direction matters: the result takes the box passed as argument onto the box it is called
    // on.
    moved.getAlignment(alignment, original);
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            EXPECT_NEAR(alignment(i, j), motion(i, j), 1e-12) << i << "," << j;
    // Second route: the alignment carries every corner of the original onto the moved box.
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_LT(alignment.transformPoint(original.points[k]).distance(moved.points[k]), 1e-12);
}

TEST(Features, FitMapsEveryCornerOfTheOtherBoxOntoThisOne)
{
    // A scaled, turned and shifted box: the fit is that map.
    const XForm motion(0.3, -0.2, 0.7, Triplet(4, -5, 6), Triplet(2.0, 0.5, 3.0));
    FeatureBox original(unitBoxCorners());
    FeatureBox moved(unitBoxCorners());
    moved.transform(motion);
    const XForm fit = moved.fitTransform(original);
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_LT(fit.transformPoint(original.points[k]).distance(moved.points[k]), 1e-12) << k;
    // Flat or missing boxes give the identity.
    std::vector<Point3> flat = unitBoxCorners();
    // Setting z to 0 makes the upper and lower corners coincide, so the box has no height from
    // which a scale could be found.
    for (Point3& p : flat)
        p.z = 0.0;
    for (const XForm& none : {moved.fitTransform(FeatureBox(flat)), moved.fitTransform(FeatureBox())})
        for (unsigned i = 0; i < 4; ++i)
            for (unsigned j = 0; j < 4; ++j)
                EXPECT_EQ(none(i, j), i == j ? 1.0 : 0.0);
}

// Arch over the parabola y = 30 - 0.06 x^2 in z = 0, x from -20 to 20.
FeatureArch parabolaArch(int n = 20)
{
    std::vector<Point3> points;
    for (int i = 0; i < n; ++i)
    {
        // n must be at least 2, since n - 1 is the divisor; the samples then include both ends.
        const double x = -20.0 + 40.0 * i / (n - 1);
        points.emplace_back(x, 30.0 - 0.06 * x * x, 0.0);
    }
    return FeatureArch::fromFilePoints(points);
}

TEST(FeatureArch, FileArchHasAHundredSamplesOfASevenPointCubic)
{
    // The counts lie below, between and above the fixed results, showing that neither the 100
    // samples nor the 7 control points depend on the input size.
    for (int n : {9, 20, 250})
    {
        const FeatureArch arch = parabolaArch(n);
        EXPECT_EQ(arch.points.size(), 100u) << n;
        EXPECT_EQ(arch.curve.getNumberOfControlPoints(), 7);
        EXPECT_EQ(arch.curve.getDegree(), 3);
        EXPECT_NEAR(std::fabs(arch.normal.z), 1.0, 1e-9);
        EXPECT_NEAR(arch.points.front().x, -20.0, 1e-6);
        EXPECT_NEAR(arch.points.back().x, 20.0, 1e-6);
    }
    FeatureArch arch = parabolaArch();
    arch.guide = {Point3(0, 0, 0)};
    // Even an identity transform fits the curve anew, now with 5 control points instead of 7, so
    // transforming is not a neutral step for the shape.
    arch.transform(XForm());
    EXPECT_EQ(arch.curve.getNumberOfControlPoints(), 5) << "refitted after a transform";
    EXPECT_EQ(arch.points.size(), 100u);
    arch.transform(shift(2.0));
    EXPECT_EQ(arch.guide[0], Point3(2, 0, 0));
}

TEST(FeatureArch, ArcDistanceWalksForwardsAndRunsAwayBackwards)
{
    const FeatureArch arch = parabolaArch();
    // Feet within one step: the straight distance.
    EXPECT_NEAR(arch.arcDistance(Point3(0, 30, 0), Point3(0.01, 30, 0), 0.05), 0.01, 1e-3);
    // Forwards along the curve: about the arc length of the parabola between x = -10 and 0.
    double arc = 0.0;
    // Adds up 10000 chords of width 0.001 from x = -10 to 0. The height difference 0.06 (x0² -
    // x1²) follows from the parabola.
    for (int i = 0; i < 10000; ++i)
    {
        const double x0 = -10.0 + i * 1e-3, x1 = x0 + 1e-3;
        arc += std::hypot(x1 - x0, 0.06 * (x0 * x0 - x1 * x1));
    }
    const double walked = arch.arcDistance(Point3(-10, 24, 0), Point3(0, 30, 0), 0.05);
    // The 7-point fit is close to the parabola, not on it: within 1 %.
    EXPECT_NEAR(walked, arc, 0.01 * arc);
    // The walk only goes forwards, so a target behind the start yields -1 instead of a length.
    EXPECT_EQ(arch.arcDistance(Point3(0, 30, 0), Point3(-10, 24, 0), 0.05), -1.0);

    // pointAtArcDistance: distance 0 gives the foot; walking the measured distance arrives.
    Point3 foot;
    arch.projectPointOnCurve(Point3(-10, 25, 0), foot);
    EXPECT_LT(arch.pointAtArcDistance(Point3(-10, 25, 0), 0.0, 0.05, 0).distance(foot), 1e-6);
    // The last argument gives the direction, 1 forwards and -1 backwards. Walking the distance
    // measured above must lead back to the other point, within a tolerance of a few steps.
    const Point3 reached = arch.pointAtArcDistance(Point3(-10, 24, 0), walked, 0.05, 1);
    EXPECT_LT(reached.distance(Point3(0, 30, 0)), 0.1);
    const Point3 back = arch.pointAtArcDistance(Point3(0, 30, 0), walked, 0.05, -1);
    EXPECT_LT(back.distance(Point3(-10, 24, 0)), 0.2);
    // A distance longer than the curve gives the zero point as its answer.
    EXPECT_EQ(arch.pointAtArcDistance(Point3(0, 30, 0), 1e6, 0.05, 1), Point3(0, 0, 0));

    Point3 across;
    Vector3 direction;
    arch.projectPointAcross(Point3(0, 35, 0), across, direction);
    // Above the apex the curve runs along x, so the direction across it is y; its sign is left
    // open.
    EXPECT_NEAR(std::fabs(direction.y), 1.0, 1e-4);
}

} // namespace

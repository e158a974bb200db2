#include "design/models/EmergenceProfile.h"

#include "data/records/Preference.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/curves/CircularArc.h"
#include "geometry/curves/ConicArc.h"
#include "geometry/nurbs/NurbsArc.h"
#include "geometry/nurbs/NurbsLine.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/Transformer.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using KTV::EmergenceProfile;
using KTV::Point3;
using KTV::ProfilePiece;
using KTV::Vector3;

constexpr double kTol = 1e-6;

void expectProfilePointNear(const Point3& actual, const Point3& expected, double tolerance,
                            const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

KTV::Transformer identity()
{
    KTV::Transformer t;
    t.m[0] = t.m[5] = t.m[10] = t.m[15] = 1.0;
    return t;
}

// An interface of radius 2.0 with a lead-in to radius 2.4 at height 0.5 (no second stage).
struct ProfileSetup
{
    double filletRadius = 0.0;
    double transitionHeight = 0.0;
    double emergenceStartHeight = 0.0;
    double startHeightRatio = 0.85;
    bool angleDriven = false;
    double minFilletRadius = 0.52;
    KTV::Preference* preference = nullptr;

    EmergenceProfile make() const
    {
        return EmergenceProfile(20.0, 2.0, 0.0, 0.0, 0.0, emergenceStartHeight, 0.0, transitionHeight,
                                filletRadius, filletRadius, 0.0, startHeightRatio, 0.05, angleDriven, true,
                                minFilletRadius, 0.2, preference);
    }
};

// A start point and a limit point with a transition: the corner at the emergence start can be
// filleted.
ProfileSetup cornerSetup(double filletRadius, double minFilletRadius)
{
    ProfileSetup setup;
    setup.filletRadius = filletRadius;
    setup.transitionHeight = 0.3;
    setup.emergenceStartHeight = 0.5;
    setup.minFilletRadius = minFilletRadius;
    return setup;
}

// The facial margin point (0, -4, -3.5): radius 3.5, height 4 in the profile plane.
int computeFacial(EmergenceProfile& profile, const Point3* start, const Point3* limit,
                  double coneLimit = 75.0, bool penalties = false, bool fillet = false,
                  const Point3& margin = Point3(0.0, -4.0, -3.5))
{
    return profile.compute(2.4, 0.5, 2.4, 0.5, 0.2, 1.0, 30.0, margin, Vector3(margin.x, 0.0, margin.z),
                           coneLimit, penalties, fillet, identity(), start, limit);
}

struct ArcCase
{
    const char* name;
    bool angleDriven;
    bool sharpControl;
    Point3 q;
    Point3 e;
    double sharpness;
    double angle;
    double coneLimit;
    int status;
    Point3 arcStart;
    Point3 arcCorner;
    Point3 arcEnd;
    double profileAngle;
};

TEST(EmergenceArcPlacement, PlacesTheLastArcByModeAndReportsItsVerdict)
{
    const Point3 q(2.4, 0.5, 0.0), e(3.5, 4.0, 0.0);
    const double f = std::atan2(1.1, 3.5);
    const Point3 chordA(e.x - 0.02 * std::sin(f), e.y - 0.02 * std::cos(f), 0.0);
    const Point3 chordM(e.x - 0.01 * std::sin(f), e.y - 0.01 * std::cos(f), 0.0);
    const Point3 third2((q.x + 2 * e.x) / 3, (q.y + 2 * e.y) / 3, 0.0);
    // Mode A, emergence angle = cone limit = 10 degrees: the corner (0.4 before e at 10 degrees)
    // is steeper than the limit and moves to the two-thirds point.
    const Point3 modeAFirst(e.x - std::sin(10 * M_PI / 180) * 0.4, e.y - std::cos(10 * M_PI / 180) * 0.4,
                            0.0);
    const double modeAAngle = std::atan2(modeAFirst.x - q.x, modeAFirst.y - q.y);
    const double ratio = std::min(0.5, 0.4 / third2.distance(q));
    const Point3 modeAStart(ratio * q + (1 - ratio) * third2);
    // Mode A with the start above the end: the short straight run along the chord.
    const Point3 high(3.0, 5.0, 0.0);
    const double fHigh = std::atan2(0.5, -1.0);
    // Mode A with the corner closer than 0.007071 to the start: the chord's thirds.
    const Point3 near(3.0, 3.0, 0.0);
    const Point3 nearEnd(3.0 + 0.1 * std::sin(M_PI / 6) + 0.003, 3.0 + 0.1 * std::cos(M_PI / 6) + 0.003, 0.0);
    const Point3 nearThird1((2 * near + nearEnd) / 3), nearThird2((near + 2 * nearEnd) / 3);

    const std::vector<ArcCase> cases = {
        {"B plain, below the cone", false, false, q, e, 0.2, 30, 75, 0, chordA, chordM, e, f},
        {"B plain, long chord over the cone", false, false, q, e, 0.2, 30, 10, 20, chordA, chordM, e, f},
        {"B plain, coinciding ends", false, false, q, q, 0.2, 30, 10, 0,
         Point3(q.x + 0.005 - 0.02 * std::sin(M_PI / 4), q.y + 0.005 - 0.02 * std::cos(M_PI / 4), 0),
         Point3(q.x + 0.005 - 0.01 * std::sin(M_PI / 4), q.y + 0.005 - 0.01 * std::cos(M_PI / 4), 0),
         Point3(q.x + 0.005, q.y + 0.005, 0), M_PI / 4},
        {"B sharp, sharpness 0", false, true, q, e, 0.0, 30, 75, 0, e, e, e, f},
        {"B sharp, long chord over the cone", false, true, q, e, 0.2, 30, 10, 20, Point3((2 * q + e) / 3),
         third2, e, f},
        {"A, cone limit equal to the angle", true, false, q, e, 0.2, 10, 10, 22, modeAStart, third2, e,
         modeAAngle},
        {"A, start above the end", true, false, high, e, 0.2, 80, 75, 20,
         Point3(e.x - 0.02 * std::sin(fHigh), e.y - 0.02 * std::cos(fHigh), 0),
         Point3(e.x - 0.01 * std::sin(fHigh), e.y - 0.01 * std::cos(fHigh), 0), e, fHigh},
        {"A, corner next to the start", true, false, near, nearEnd, 0.2, 30, 75, 0, nearThird1, nearThird2,
         nearEnd, std::atan2(0.003, 0.003)},
    };
    for (const ArcCase& c : cases)
    {
        KTV::Config::overrideItem("Model", "MarginSharpControl", c.sharpControl ? "ON" : "OFF");
        ProfileSetup setup;
        setup.angleDriven = c.angleDriven;
        EmergenceProfile profile = setup.make();
        Point3 a, m, b;
        double angle = -1.0, angle2 = -2.0;
        const int status =
            profile.computeArcPoints(c.e, c.sharpness, 0.1 + (c.angleDriven && c.q == q ? 0.9 : 0.0), c.angle,
                                     c.coneLimit, c.q, Vector3(0, 1, 0), a, m, b, angle, angle2);
        EXPECT_EQ(status, c.status) << c.name;
        expectProfilePointNear(a, c.arcStart, 1e-9, std::string(c.name) + ": arc start");
        expectProfilePointNear(m, c.arcCorner, 1e-9, std::string(c.name) + ": arc corner");
        expectProfilePointNear(b, c.arcEnd, 1e-9, std::string(c.name) + ": arc end");
        EXPECT_NEAR(angle, c.profileAngle, 1e-9) << c.name;
        EXPECT_EQ(angle, angle2) << c.name;
    }
}

TEST(EmergenceProfile, QueriesAnswerMissingBeforeCompute)
{
    const EmergenceProfile profile = ProfileSetup().make();
    Point3 p(1, 1, 1);
    Vector3 v(1, 1, 1);
    double t = 7.0;
    EXPECT_EQ(profile.getArcStartPoint(p), -1);
    expectProfilePointNear(p, Point3(), 0.0, "arc start");
    EXPECT_EQ(profile.getArcStartTangent(v), -1);
    EXPECT_EQ(profile.getCornerPoint(p, true), -1);
    EXPECT_EQ(profile.getCornerEndPoint(p), -1);
    EXPECT_EQ(profile.getArcEndPoint(p), -1);
    EXPECT_EQ(profile.getTransitionParameter(t), -1);
    EXPECT_EQ(t, 7.0);
    EXPECT_TRUE(profile.isTransitionDegenerate());
    EXPECT_FALSE(profile.findPiece(0).has_value());
    EXPECT_EQ(profile.getMaxChordAngle(), 0.0);
    expectProfilePointNear(profile.getLocalPoint(0.5), Point3(), 0.0, "local point");
    ASSERT_EQ(profile.getKeyPoints(true).size(), 8u);
}

TEST(EmergenceProfile, ProfileRunsFromTheInterfaceToTheMarginPoint)
{
    EmergenceProfile profile = ProfileSetup().make();
    EXPECT_EQ(computeFacial(profile, nullptr, nullptr), 0);

    // The frame: x toward the margin point (facial, -z), y up (-y of the model).
    const KTV::CoordinateFrame frame = profile.getFrame();
    expectProfilePointNear(frame.xAxis, Point3(0, 0, -1), kTol, "x axis");
    expectProfilePointNear(frame.yAxis, Point3(0, -1, 0), kTol, "y axis");
    expectProfilePointNear(profile.getLocalPoint(0.0), Point3(2.0, 0.0, 0.0), kTol, "interface point");
    expectProfilePointNear(profile.getLocalEndPoint(), Point3(3.5, 4.0, 0.0), kTol, "margin point");
    expectProfilePointNear(profile.getWorldPoint(1.0), Point3(0.0, -4.0, -3.5), kTol,
                           "margin point, model frame");
    expectProfilePointNear(profile.getWorldCurve().evaluate(1.0), Point3(0.0, -4.0, -3.5), kTol,
                           "world curve end");

    // Without start and limit points and without a transition height, K3 = K4 = (2.4, 0).
    const std::vector<Point3> keys = profile.getKeyPoints(false);
    expectProfilePointNear(keys[0], Point3(2.0, 0.0, 0.0), kTol, "key 0");
    expectProfilePointNear(keys[1], Point3(2.4, 0.5, 0.0), kTol, "key 1");
    expectProfilePointNear(keys[5], Point3(3.5, 4.0, 0.0), kTol, "key 5");
    EXPECT_EQ(keys[7].z, 0.0);

    // Pieces in segment order on [0, 1] without gaps; the arc near the margin is segment 7.
    const std::vector<ProfilePiece> pieces = profile.getPieces();
    ASSERT_FALSE(pieces.empty());
    EXPECT_NEAR(pieces.front().t0, 0.0, kTol);
    EXPECT_NEAR(pieces.back().t1, 1.0, kTol);
    for (std::size_t i = 1; i < pieces.size(); ++i)
    {
        EXPECT_LT(pieces[i - 1].segment, pieces[i].segment);
        EXPECT_NEAR(pieces[i - 1].t1, pieces[i].t0, kTol);
    }
    // The arc ends on the margin point itself: no segment-8 run, the arc end is the local end.
    EXPECT_FALSE(KTV::findPiece(pieces, 8).has_value());
    Point3 arcEnd;
    EXPECT_EQ(profile.getArcEndPoint(arcEnd), -1);
    expectProfilePointNear(arcEnd, Point3(3.5, 4.0, 0.0), kTol, "arc end without a last run");

    // An angle-driven profile pulls the arc end back along the emergence angle: a last straight
    // run (segment 8) reaches the margin point.
    ProfileSetup driven;
    driven.angleDriven = true;
    EmergenceProfile pulled = driven.make();
    computeFacial(pulled, nullptr, nullptr);
    const auto seg8 = pulled.findPiece(8);
    ASSERT_TRUE(seg8.has_value());
    EXPECT_EQ(pulled.getArcEndPoint(arcEnd), 0);
    expectProfilePointNear(arcEnd, pulled.getWorldPoint(seg8->t0), kTol, "arc end");
    expectProfilePointNear(pulled.getLocalEndPoint(), Point3(3.5, 4.0, 0.0), kTol, "driven margin point");
}

TEST(EmergenceProfile, CornerFilletKindsAndKeyPoints)
{
    const Point3 limit(2.4, 0.0, 0.8), start(2.4, 0.0, 1.5);

    // Fillet: the corner at the emergence start is rounded, segment 4 is an arc.
    const ProfileSetup filleted = cornerSetup(0.3, 0.52);
    EmergenceProfile withFillet = filleted.make();
    computeFacial(withFillet, &start, &limit);
    const auto arc = withFillet.findPiece(4);
    ASSERT_TRUE(arc.has_value());
    EXPECT_EQ(arc->kind, 2);
    const std::vector<Point3> keys = withFillet.getKeyPoints(false);
    EXPECT_GT(keys[7].z, 1e-6);
    EXPECT_NEAR(keys[2].distance(keys[6]), keys[7].z, 1e-6) << "fillet start to centre is the radius";
    EXPECT_NEAR(keys[4].distance(keys[6]), keys[7].z, 1e-6) << "fillet end to centre is the radius";
    expectProfilePointNear(keys[3], start.x == 2.4 ? Point3(2.4, 1.5, 0) : Point3(), kTol,
                           "key 3 is the corner");
    EXPECT_NEAR(withFillet.filletShortfall, 0.3 - keys[7].z, 1e-9);
    EXPECT_GT(withFillet.cornerDepth, 0.0);

    // No fillet asked: segment 4 is the straight run K3 to K4, key 6 = key 2, key 7 carries 0.
    ProfileSetup plain = filleted;
    plain.filletRadius = 0.0;
    EmergenceProfile noFillet = plain.make();
    computeFacial(noFillet, &start, &limit);
    const auto run = noFillet.findPiece(4);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->kind, 1);
    const std::vector<Point3> plainKeys = noFillet.getKeyPoints(false);
    expectProfilePointNear(plainKeys[6], plainKeys[2], 0.0, "key 6");
    EXPECT_EQ(plainKeys[7].z, 0.0);
    EXPECT_EQ(noFillet.filletShortfall, 0.0);

    // A straight corner (K3, K4 and the arc start on one vertical line): no fillet can be built.
    EmergenceProfile straight = filleted.make();
    computeFacial(straight, &start, &limit, 75.0, false, false, Point3(0.0, -4.0, -2.4));
    EXPECT_EQ(straight.filletShortfall, 3.4028234663852886e38);
    const std::vector<Point3> straightKeys = straight.getKeyPoints(false);
    EXPECT_EQ(straightKeys[7].z, 0.0);
    expectProfilePointNear(straightKeys[2], Point3(2.4, 1.5, 0.0), kTol, "key 2 is K4");
    expectProfilePointNear(straightKeys[6], Point3(2.4, 1.5, 0.0), kTol, "key 6 is K4");
    const auto straightRun = straight.findPiece(3);
    ASSERT_TRUE(straightRun.has_value());
    EXPECT_EQ(straightRun->kind, 1);
}

TEST(EmergenceProfile, StartHeightIsCappedByTheRatioButNotBelowTheLeadIn)
{
    ProfileSetup setup;
    setup.emergenceStartHeight = 0.5;
    setup.startHeightRatio = 0.5;
    // hMax = 0.5 + (4 - 0.5) * 0.5 = 2.25: a start at 3.0 is lowered to it.
    EmergenceProfile capped = setup.make();
    const Point3 high(2.6, 0.0, 3.0);
    computeFacial(capped, &high, nullptr);
    EXPECT_NEAR(capped.getKeyPoints(false)[4].y, 2.25, 1e-9);

    // A negative ratio puts hMax below the lead-in: the start stays at the lead-in top.
    setup.startHeightRatio = -0.5;
    EmergenceProfile floor = setup.make();
    computeFacial(floor, &high, nullptr);
    EXPECT_NEAR(floor.getKeyPoints(false)[4].y, 0.5, 1e-9);
}

struct StatusCase
{
    const char* name;
    bool limitCheck;
    double coneLimit;
    double minFillet;
    double filletRadius;
    double marginRadius;
    int status;
};

TEST(EmergenceProfile, StatusPrecedence)
{
    // The emergence start (2.0, 1.5) lies inside the limit point (2.4, 0.8): a real corner.
    const Point3 limit(2.4, 0.0, 0.8), start(2.0, 0.0, 1.5);
    const std::vector<StatusCase> cases = {
        {"acceptable", false, 75, 0.52, 0.0, 3.5, 0},
        {"too sharp kept over a fillet shortfall", false, 5, 5.0, 0.3, 3.5, 20},
        {"fillet shortfall over 0", false, 75, 5.0, 0.3, 3.5, 25},
        {"margin limit only over 0", true, 75, 0.52, 0.0, 2.402, 21},
        {"margin limit does not replace 25", true, 75, 5.0, 0.3, 2.402, 25},
        {"margin limit does not replace 20", true, 5, 0.52, 0.0, 2.402, 20},
        {"margin exactly at the limit plus 0.005", true, 75, 0.52, 0.0, 2.4 + 0.005, 0},
    };
    for (const StatusCase& c : cases)
    {
        KTV::Config::overrideItem("Model", "ApplyMarginLimitCheck", c.limitCheck ? "Yes" : "No");
        EmergenceProfile profile = cornerSetup(c.filletRadius, c.minFillet).make();
        const int status = computeFacial(profile, &start, &limit, c.coneLimit, false, false,
                                         Point3(0.0, -4.0, -c.marginRadius));
        EXPECT_EQ(status, c.status) << c.name;
        if (c.limitCheck)
            EXPECT_NEAR(profile.marginLimitExcess, 2.4 + 0.005 - c.marginRadius, 1e-9) << c.name;
        else
            EXPECT_EQ(profile.marginLimitExcess, 0.0) << c.name;
    }
}

TEST(EmergenceProfile, PenaltiesHoldConeAngleAndHundredTimesTheFilletValue)
{
    const Point3 limit(2.4, 0.0, 0.8), start(2.4, 0.0, 1.5);
    EmergenceProfile profile = cornerSetup(0.3, 5.0).make();
    EXPECT_EQ(computeFacial(profile, &start, &limit, 75.0, true, true), 25);
    ASSERT_EQ(profile.penalties.size(), 3u);
    EXPECT_EQ(profile.penalties[0], profile.conePenalty);
    EXPECT_EQ(profile.penalties[1], profile.profileAnglePenalty);
    const double built = profile.getKeyPoints(false)[7].z;
    EXPECT_NEAR(profile.filletPenaltyValue, 5.0 - built + 0.01, 1e-9);
    EXPECT_NEAR(profile.penalties[2], 100.0 * profile.filletPenaltyValue, 1e-9);

    // A cone limit below the profile's chords: the cone penalty is the excess in degrees.
    EmergenceProfile steep = ProfileSetup().make();
    computeFacial(steep, nullptr, nullptr, 5.0, true, false);
    EXPECT_NEAR(steep.conePenalty, (steep.getMaxChordAngle() - 5.0 * M_PI / 180) * 180 / M_PI, 1e-9);
    ASSERT_EQ(steep.penalties.size(), 2u);

    // The anatomical margin width option sets a floor of 0.1 radian on the profile angle.
    KTV::Preference preference;
    preference.setMarginWidthOption(0);
    ProfileSetup floored;
    floored.preference = &preference;
    EmergenceProfile upright = floored.make();
    computeFacial(upright, nullptr, nullptr, 75.0, true, false, Point3(0.0, -4.0, -2.45));
    EXPECT_GT(upright.profileAnglePenalty, 0.0);
}

TEST(EmergenceProfile, TraceLinesOnlyWhileTheTraceFlagIsOn)
{
    KTV::test::LogCapture capture("morvane.models.emergenceprofile");
    EmergenceProfile quiet = ProfileSetup().make();
    computeFacial(quiet, nullptr, nullptr, 75.0, true, false);
    EXPECT_TRUE(capture.lines().empty());

    KTV::penaltyDumpEnabled = true;
    EmergenceProfile traced = ProfileSetup().make();
    computeFacial(traced, nullptr, nullptr, 75.0, true, false);
    KTV::penaltyDumpEnabled = false;
    const std::vector<std::string> lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("DEBUG xe=2.4,ye=0,point=", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(",delta=0.2,angle=30,coneLimit=75,epsStPnt=2.4 0 0,axis="), std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("DEBUG arcStPnt=", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("DEBUG profile angle = ", 0), 0u) << lines[2];
}

// Curves in the (radius, height) plane with their largest clockwise and counter-clockwise
// curvature (1/mm): the answer is the curve's own for every scan count.
TEST(EmergenceProfileCurvature, CurvesGiveTheirOwnCurvatureWhateverTheScanCount)
{
    using KTV::CircularArc;
    using KTV::NurbsArc;
    using KTV::NurbsCurve;
    struct CurveCase
    {
        const char* name;
        NurbsCurve curve;
        double clockwise, counterClockwise;
    };
    const std::vector<CurveCase> cases = {
        {"a line", KTV::NurbsLine(Point3(2, 0, 0), Point3(3.5, 3, 0)), 0.0, 0.0},
        {"an arc of radius 2 bulging outwards, upwards",
         NurbsArc(CircularArc(Point3(2, 0, 0), 2.0, -1.0, 2.0, nullptr), 2), 0.0, 0.5},
        {"the same arc downwards", NurbsArc(CircularArc(Point3(2, 0, 0), 2.0, 1.0, -2.0, nullptr), 2), 0.5,
         0.0},
        {"an arc of radius 4 bulging inwards, upwards",
         NurbsArc(CircularArc(Point3(8, 0, 0), 4.0, M_PI + 0.6, -1.2, nullptr), 2), 0.25, 0.0},
        {"three quarters of a circle of radius 3 in three spans",
         NurbsArc(CircularArc(Point3(0, 0, 0), 3.0, 0.0, 1.5 * M_PI, nullptr), 2), 0.0, 1.0 / 3.0},
        // y = x^2 from (-1, 1) to (1, 1): curvature 2 at the vertex, inside the span.
        {"a parabola", NurbsArc(KTV::ConicArc(Point3(-1, 1, 0), Point3(0, -1, 0), Point3(1, 1, 0), 1.0), 2),
         0.0, 2.0},
    };
    for (const CurveCase& c : cases)
        for (int scanCount : {2, 3, 5, 9, 40, 257})
        {
            double clockwise = -1.0, counterClockwise = -1.0;
            KTV::detail::curvatureExtremes(c.curve, c.curve.getStartParameter(), c.curve.getEndParameter(),
                                           scanCount, clockwise, counterClockwise);
            EXPECT_NEAR(clockwise, c.clockwise, 1e-9) << c.name << ", " << scanCount << " scanned";
            EXPECT_NEAR(counterClockwise, c.counterClockwise, 1e-9)
                << c.name << ", " << scanCount << " scanned";
        }

    // An elliptic arc against a walk of its curvature at 200001 parameters.
    const NurbsArc ellipse(KTV::ConicArc(Point3(0, 0, 0), Point3(3, 0, 0), Point3(3, 1, 0), 0.4), 2);
    const double t0 = ellipse.getStartParameter(), t1 = ellipse.getEndParameter();
    double walked = 0.0;
    for (int k = 0; k <= 200000; ++k)
        walked = std::max(walked, KTV::detail::planarCurvature(ellipse, t0 + (t1 - t0) * k / 200000.0));
    ASSERT_GT(walked, 1.0);
    for (int scanCount : {2, 5, 40})
    {
        double clockwise = -1.0, counterClockwise = -1.0;
        KTV::detail::curvatureExtremes(ellipse, t0, t1, scanCount, clockwise, counterClockwise);
        EXPECT_EQ(clockwise, 0.0) << scanCount;
        EXPECT_NEAR(counterClockwise, walked, 1e-6 * walked) << scanCount;
    }
}

// A profile bends at its arcs only: the lead-in and the corners where straight pieces meet bend
// nowhere in between, however close a sampling of the joined curve would put its points.
TEST(EmergenceProfileCurvature, TheArcsOfTheProfileBendItsCornersDoNot)
{
    KTV::Config::overrideItem("Model", "MarginSharpControl", "OFF");
    // The lead-in (2.0, 0) to (2.4, 0.5), then straight to the margin point: a corner and no arc.
    EmergenceProfile straight = ProfileSetup().make();
    computeFacial(straight, nullptr, nullptr);
    double concave = -1.0, convex = -1.0;
    straight.getCurvatureExtremes(concave, convex);
    EXPECT_EQ(concave, 0.0);
    EXPECT_EQ(convex, 0.0);

    // The emergence start rounded by its fillet (turning from straight up towards the margin: a
    // concave bend) and the arc before the margin of an angle-driven profile (here convex).
    const Point3 limit(2.4, 0.0, 0.8), start(2.4, 0.0, 1.5);
    ProfileSetup setup = cornerSetup(0.6, 0.52);
    setup.angleDriven = true;
    EmergenceProfile rounded = setup.make();
    computeFacial(rounded, &start, &limit);
    const auto fillet = rounded.findPiece(4);
    ASSERT_TRUE(fillet.has_value());
    ASSERT_EQ(fillet->kind, 2);
    const double radius = rounded.getKeyPoints(false)[7].z;
    rounded.getCurvatureExtremes(concave, convex);
    // The arc before the margin, walked in 20000 steps inside its piece.
    const auto arc = rounded.findPiece(7);
    ASSERT_TRUE(arc.has_value());
    double arcCurvature = 0.0;
    for (int k = 1; k < 20000; ++k)
        arcCurvature =
            std::max(arcCurvature, std::fabs(KTV::detail::planarCurvature(
                                       rounded.curve, arc->t0 + (arc->t1 - arc->t0) * k / 20000.0)));
    EXPECT_NEAR(concave, 1.0 / radius, 1e-9) << "the fillet, radius " << radius;
    ASSERT_GT(arcCurvature, 0.0);
    EXPECT_NEAR(convex, arcCurvature, 1e-6 * arcCurvature) << "the arc before the margin bulges out a little";
}

} // namespace

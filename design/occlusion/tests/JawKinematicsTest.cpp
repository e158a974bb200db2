/*
 * Checks the jaw motion model on cases whose results can be worked out by hand: two condyle
 * tracks, the upper frame that two track positions and an opening angle define, and the rigid
 * motion of the upper member. The fixture points the application folder at a temporary directory,
 * so a test decides whether a condyle template exists before it constructs the model. Most tests
 * build the model with an identity transform, where working and articulator coordinates coincide.
 * One uses a scaled and turned transform to show that the motion stays rigid across the two
 * systems.
 */
#include "design/occlusion/JawKinematics.h"

#include "TempFolder.h"
#include "data/tests/support/LogCapture.h"
#include "services/Environment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

using namespace KTV;

constexpr double kSixth = 0.5235987755982988;   // pi / 6
constexpr double kEighth = 0.39269908169872414; // pi / 8

void expectPointNear(const Point3& a, const Point3& b, double tolerance, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// An application folder of its own, with or without a condyle template.
class JawKinematicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The current values are remembered before they are overwritten. getenv returns null for a
        // variable that is not set, and a std::string must not be built from null, so such a
        // variable is remembered as an empty text.
        for (const char* name : {"QUORVANE_ROOT", "QUORVANE_APP"})
        {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? value : "");
        }
        setEnv("QUORVANE_ROOT", m_folder.path().string());
        setEnv("QUORVANE_APP", "");
        // The folder is created but left empty, so a test that writes no template gets the
        // built-in track.
        std::filesystem::create_directories(m_folder.path() / "ZPR" / "templates");
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved)
            setEnv(name, value);
    }
    void writeTemplate(const std::string& text) const
    {
        test::TempFolder::write((m_folder.path() / "ZPR" / "templates" / "condyle.txt").string(), text);
    }

    test::TempFolder m_folder{"condyle-template"};
    std::vector<std::pair<std::string, std::string>> m_saved;
};

TEST_F(JawKinematicsTest, BuiltInTrackStartsAtTheCondylesAndRestsAtTheReferenceFrame)
{
    test::LogCapture log;
    const JawKinematics jaw{XForm()};
    EXPECT_TRUE(log.contains("did not load condyle data from file, using default", "INFO"));
    EXPECT_TRUE(log.contains("Condyle track length=", "INFO"));
    ASSERT_EQ(jaw.leftTrack().size(), 101u);
    ASSERT_EQ(jaw.rightTrack().size(), 101u);
    expectPointNear(jaw.leftTrack().front(), Point3(55, -55, 55), 1e-12, "left start");
    expectPointNear(jaw.rightTrack().front(), Point3(-55, -55, 55), 1e-12, "right start");
    // The default side angle turns the base track outwards; the inclination leaves it.
    const double y = 1.414 * 4.725, z = 0.880215 * 4.725;
    // The base track ends at y = 6.68115 and z = 4.159015875. Turned outwards by pi/8, the left
    // end is about (57.557, -61.173, 59.159); the right end mirrors only x.
    expectPointNear(jaw.leftTrack().back(),
                    Point3(55 + y * std::sin(kEighth), -55 - y * std::cos(kEighth), 55 + z), 1e-9,
                    "left end");
    expectPointNear(jaw.rightTrack().back(),
                    Point3(-55 - y * std::sin(kEighth), -55 - y * std::cos(kEighth), 55 + z), 1e-9,
                    "right end");

    const CoordinateFrame rest = jaw.getUpperPosition(0, 0, 0);
    // The rest origin is the midpoint of the two track starts: (55, -55, 55) and (-55, -55, 55)
    // give (0, -55, 55).
    expectPointNear(rest.origin, Point3(0, -55, 55), 0.05, "origin");
    EXPECT_NEAR(rest.xAxis.x, 1.0, 1e-6);
    EXPECT_NEAR(rest.yAxis.y, 1.0, 1e-6);
    EXPECT_NEAR(rest.zAxis.z, 1.0, 1e-6);
    EXPECT_EQ(jaw.p(), 0.0);
    EXPECT_EQ(jaw.alpha(), 0.0);
    const XForm rigid = jaw.upperTransform();
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            EXPECT_NEAR(rigid(i, j), i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
}

TEST_F(JawKinematicsTest, TemplateLinesGiveTheBaseTrack)
{
    struct Case
    {
        const char* text;
        std::size_t points;
        bool builtIn;
    };
    // One malformed line discards the whole file: a word, a missing second number or "nan" each
    // lead to the built-in 101 points, not to a shorter track. The file needs no final newline.
    const Case cases[] = {
        {"0 0\n0.5 0.1\n1.0 0.3\n1.5 0.6\n", 4, false},
        {"0 0\n0.5 0.1\n1.0 0.3\n1.5 0.6\n\n", 4, false}, // a trailing empty line adds none
        {"0 0\n0.5 0.1\n1.0 0.3\n1.5 0.6\n2.0 1.0\n2.5 1.5", 6, false},
        {"0 0\n0.5 zero\n1.0 0.3\n", 101, true},
        {"0 0\n0.5\n1.0 0.3\n", 101, true},
        {"0 0\n0.5 nan\n1.0 0.3\n1.5 0.6\n", 101, true},
        {"", 101, true},
    };
    for (const Case& c : cases)
    {
        // The template must be on disk before the model is built, because the constructor already
        // reads it; the track sizes below depend on that.
        writeTemplate(c.text);
        test::LogCapture log;
        JawKinematics jaw{XForm()};
        const std::vector<Point3> base = jaw.loadCondyleTrack(2.0);
        EXPECT_EQ(base.size(), c.points) << c.text;
        EXPECT_EQ(jaw.leftTrack().size(), c.points) << c.text;
        EXPECT_EQ(log.contains("did not load condyle data from file, using default"), c.builtIn) << c.text;
        // The first column becomes y and the second z, both multiplied by the factor: "1.0 0.3"
        // with factor 2.0 gives (0, 2.0, 0.6).
        if (!c.builtIn)
            expectPointNear(base[2], Point3(0, 2.0, 0.6), 1e-12, "scaled third line");
    }
}

TEST_F(JawKinematicsTest, OriginFollowsTheCondyleThatMovedLess)
{
    const JawKinematics jaw{XForm()};
    struct Case
    {
        double p, q;
        int rule; // 1: 55 from the left condyle, 2: 55 from the right one, 0: the midpoint
    };
    // p places the left condyle and q the right one. With p clearly larger the origin lies 55 from
    // the left condyle, with q larger 55 from the right. A difference of 1e-7 counts as equal and
    // gives the midpoint. The cases can be told apart because the outward tracks move the condyles
    // more than 110 apart.
    const Case cases[] = {{0.3, 0.0, 1}, {0.0, 0.3, 2}, {0.2, 0.2000001, 0}, {0.5, 0.5, 0}};
    for (const Case& c : cases)
    {
        const CoordinateFrame frame = jaw.getUpperPosition(c.p, c.q, 0.0);
        const Point3 l = jaw.leftCondyleAt(c.p), r = jaw.rightCondyleAt(c.q);
        if (c.rule == 1)
            EXPECT_NEAR(frame.origin.distance(l), 55.0, 1e-9) << c.p << "," << c.q;
        else if (c.rule == 2)
            EXPECT_NEAR(frame.origin.distance(r), 55.0, 1e-9) << c.p << "," << c.q;
        else
            expectPointNear(frame.origin, Point3((l.x + r.x) / 2, (l.y + r.y) / 2, (l.z + r.z) / 2), 1e-12,
                            "mid");
        const Vector3 lr = Vector3(l - r).getNormalized();
        EXPECT_NEAR(frame.xAxis.dot(lr), 1.0, 1e-12) << "x runs from the right condyle to the left";
        EXPECT_NEAR(frame.xAxis.dot(frame.yAxis), 0.0, 1e-12);
    }
    test::LogCapture log;
    jaw.getUpperPosition(1.2, 0.0, 0.0);
    EXPECT_TRUE(log.contains("Illegal value of p or q in getUpperPosition", "ERROR"));
}

TEST_F(JawKinematicsTest, StraightTracksWithoutSideAngle)
{
    JawKinematics jaw{XForm()};
    // Changing the angles rebuilds both tracks. Without a side angle nothing turns them outwards,
    // so x keeps its start value at all 101 points.
    jaw.setCondyleAngles(kSixth, 0.0);
    ASSERT_EQ(jaw.leftTrack().size(), 101u);
    for (std::size_t i = 0; i < jaw.leftTrack().size(); ++i)
    {
        EXPECT_DOUBLE_EQ(jaw.leftTrack()[i].x, 55.0) << i;
        EXPECT_DOUBLE_EQ(jaw.rightTrack()[i].x, -55.0) << i;
    }
    EXPECT_NEAR(jaw.leftCondyleAt(1.0).x, 55.0, 1e-9) << "the refitted curve";
}

TEST_F(JawKinematicsTest, OpeningTurnsTheUpperMemberAboutThePivotInWorkingCoordinates)
{
    // Working coordinates: inches, shifted and turned against the articulator frame.
    const XForm workToArticulator(0.3, -0.2, 0.1, Triplet(4, -60, 50), Triplet(25.4, 25.4, 25.4));
    JawKinematics jaw(workToArticulator);
    jaw.setJawPosition(0.0, 0.0, 0.2);
    EXPECT_EQ(jaw.alpha(), 0.2);
    const XForm rigid = jaw.upperTransform();
    const Point3 pivot = jaw.pivotPoint();
    expectPointNear(rigid.transformPoint(pivot), pivot, 1e-9, "the pivot stays");
    const Point3 work(1.0, 0.5, -0.3);
    // The scale of 25.4 cancels because the motion goes into articulator coordinates and back, so
    // lengths in working coordinates survive.
    EXPECT_NEAR(rigid.transformPoint(work).distance(pivot), work.distance(pivot), 1e-9) << "rigid";
    // The same motion in the articulator frame: the reference frame carried onto the upper frame.
    const Point3 inFrame = workToArticulator.transformPoint(work);
    const CoordinateFrame reference = jaw.referenceFrame(), upper = jaw.upperFrame();
    // A point fixed to the upper member keeps its local coordinates: they are read in the
    // reference frame and placed again through the upper frame.
    const Point3 moved = upper.toWorldPoint(reference.toLocalPoint(inFrame));
    expectPointNear(workToArticulator.transformPoint(rigid.transformPoint(work)), moved, 1e-9, "frame route");

    const CoordinateFrame& teeth = jaw.toothFrame();
    // The vectors are normalised so that the scale of the transform does not enter the dot
    // product.
    const Vector3 up = jaw.articulatorToWork().rotate(Triplet(0, 0, 1)).getNormalized();
    EXPECT_NEAR(teeth.zAxis.dot(up), 1.0, 1e-12);
    const Vector3 forward = jaw.articulatorToWork().rotate(Triplet(0, 1, 0)).getNormalized();
    EXPECT_NEAR(teeth.yAxis.dot(forward), 1.0, 1e-12);
    EXPECT_NEAR(teeth.origin.distance(Point3(0, 0, 0)), 0.0, 0.0);
}

TEST_F(JawKinematicsTest, GapToOpeningAngle)
{
    const JawKinematics jaw{XForm()};
    const Point3 pivot = jaw.pivotPoint();
    // The offsets 6 and 8 put the point exactly 10 from the pivot, so a gap of 0.5 gives asin(0.5
    // / 10) = asin(0.05), with the sign opposite to the gap. A gap of 20 would give the ratio 2,
    // outside the domain of asin, hence the clamp to 1.
    const Point3 ten(pivot.x + 6, pivot.y + 8, pivot.z);
    EXPECT_DOUBLE_EQ(jaw.Z2Alpha(ten, 0.5), -std::asin(0.05));
    EXPECT_DOUBLE_EQ(jaw.Z2Alpha(ten, -0.5), std::asin(0.05));
    EXPECT_DOUBLE_EQ(jaw.Z2Alpha(ten, 20.0), -std::asin(1.0)) << "a gap beyond the pivot distance is clamped";
    EXPECT_DOUBLE_EQ(jaw.Z2Alpha(ten, -20.0), std::asin(1.0));
    test::LogCapture log;
    // At the pivot the distance is zero and the ratio undefined; the result is 0 with a warning.
    EXPECT_EQ(jaw.Z2Alpha(pivot, 0.5), 0.0);
    EXPECT_TRUE(log.contains("OOPS! in Z2Alpha()", "WARN"));
}

} // namespace

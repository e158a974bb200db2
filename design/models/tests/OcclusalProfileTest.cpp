/*
 * Checks the occlusal profile, a height curve over z between the facial and lingual bevel points,
 * against real occlusion geometry. A fixture gives one parameter set to both the occlusion and the
 * profile; update() then builds the sampled side contours, while getYatZ() and getDirectionsAtZ()
 * answer for height and slope. Several tests hold these results against each other, such as
 * samples against heights and tangents against height differences. Others drive the profile into
 * failure, flat mode, undercut or a cusp angle and check texts, fallbacks and return values.
 */
#include "design/models/OcclusalProfile.h"

#include "design/models/tests/AbutmentModelsFixture.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

using KTV::OcclusalProfile;
using KTV::Point3;
using KTV::Vector3;
using KTV::test::OcclusionFixture;

// A real profile over the real occlusion and core of the fixture.
struct ProfileFixture
{
    explicit ProfileFixture(bool twoCusp, const std::function<void(KTV::AbutmentParameters&)>& edit = {})
        : models(twoCusp ? 1 : 0), profile(twoCusp)
    {
        // A copy of the core's own parameters, so an edit changes just the values it names and the
        // rest stay as the fixture set them.
        KTV::AbutmentParameters a = models.core.abutmentParameters;
        if (edit)
            edit(a);
        models.setParameters(a);
        profile.abutmentParameters = a;
        profile.occlusionModel = &models.occlusion;
        profile.setPoiDirection(0.0, 1.0, 0.0);
    }
    // Must stay ahead of profile: it is built first and destroyed last, and the profile points
    // into its occlusion model.
    OcclusionFixture models;
    OcclusalProfile profile;
};

// The profile polyline back from side contour A (cusp angle 0: shifted by -20 in x, 0.02 in y).
std::vector<Point3> profilePoints(const OcclusalProfile& p)
{
    std::vector<Point3> points;
    for (const Point3& a : p.sideContourA)
        points.emplace_back(0.0, a.y - 0.02, a.z);
    return points;
}

TEST(OcclusalProfile, TwoCuspProfileFollowsItsSamples)
{
    KTV::test::LogCapture log("morvane.models.occlusalprofile");
    ProfileFixture f(true);
    f.profile.update();
    ASSERT_TRUE(f.models.occlusion.occlusionValid);
    ASSERT_TRUE(f.profile.valid) << f.profile.getViolationText() << " / " << f.profile.getActionText();
    EXPECT_EQ(log.messagesAt("DEBUG").front(), "+++++ OcclusalProfile Model: recompute geometry");
    ASSERT_EQ(f.profile.sideContourA.size(), 100u);
    ASSERT_EQ(f.profile.sideContourB.size(), 100u);
    // A lies at x = -20 and B 40 further, at x = 20, with equal y and z while the cusp angle is 0.
    // Index 7 is a spot check.
    EXPECT_EQ(f.profile.sideContourB[7], Point3(f.profile.sideContourA[7] + Point3(40.0, 0.0, 0.0)));

    // The sampled polyline lies on the height function.
    const std::vector<Point3> points = profilePoints(f.profile);
    for (const Point3& p : points)
    {
        double y = 0.0;
        f.profile.getYatZ(0.0, p.z, y);
        EXPECT_NEAR(y, p.y, 1e-9) << p.z;
    }
    // The profile runs from the facial bevel point to the lingual one; the cusps are its lows.
    const Point3 b1 = f.models.occlusion.getOcclusionPoint1(), b2 = f.models.occlusion.getOcclusionPoint2();
    EXPECT_NEAR(points.front().z, b1.z, 1e-9);
    EXPECT_NEAR(points.back().z, b2.z, 1e-9);
    const Point3 p3 = f.models.occlusion.getOcclusionPoint3();
    double cusp = 0.0;
    EXPECT_TRUE(f.profile.getYatZ(0.0, p3.z, cusp));
    EXPECT_NEAR(cusp, -5.0, 1e-9);

    // Continuous everywhere: no jump between neighbouring heights at a fine step.
    double previous = 0.0;
    f.profile.getYatZ(0.0, b1.z, previous);
    for (double z = b1.z; z <= b2.z; z += 0.001)
    {
        double y = 0.0;
        f.profile.getYatZ(0.0, z, y);
        // A limit of 0.01 over a step of 0.001 lets slopes below 10 pass, while a jump of 0.01 or
        // more between two pieces fails. The first round compares the start with itself and gives
        // 0.
        EXPECT_LT(std::fabs(y - previous), 0.01) << z;
        previous = y;
    }
    // Beyond the bevel points the profile continues but is not defined.
    double y = 0.0;
    EXPECT_FALSE(f.profile.getYatZ(0.0, b1.z - 0.5, y));
    EXPECT_FALSE(f.profile.getYatZ(0.0, b2.z + 0.5, y));
}

TEST(OcclusalProfile, TangentsMatchFiniteDifferences)
{
    for (bool twoCusp : {true, false})
    {
        ProfileFixture f(twoCusp);
        f.profile.update();
        ASSERT_TRUE(f.profile.valid) << twoCusp << " " << f.profile.getViolationText();
        const std::vector<Point3> points = profilePoints(f.profile);
        const double h = 1e-6;
        // With 100 points this takes 3, 7 and so on up to 95. Staying clear of both ends keeps z -
        // h and z + h inside the profile, and writing i + 3 avoids the unsigned wrap of size() - 3
        // on a very short list.
        for (std::size_t i = 3; i + 3 < points.size(); i += 4)
        {
            const double z = points[i].z;
            double up = 0.0, down = 0.0;
            f.profile.getYatZ(0.0, z + h, up);
            f.profile.getYatZ(0.0, z - h, down);
            Vector3 across, tangent;
            ASSERT_TRUE(f.profile.getDirectionsAtZ(0.0, z, across, tangent));
            EXPECT_NEAR(tangent.length(), 1.0, 1e-12);
            EXPECT_DOUBLE_EQ(tangent.x, 0.0);
            // Slope dy/dz of the tangent against the central difference, as angles.
            EXPECT_NEAR(std::atan2(tangent.y, tangent.z), std::atan2(up - down, 2.0 * h), 1e-4)
                << twoCusp << " " << z;
            EXPECT_EQ(across, Vector3(1.0, -0.0, 0.0));
        }
    }
}

TEST(OcclusalProfile, FailedCuspsKeepTheirTexts)
{
    struct Row
    {
        const char* name;
        bool twoCusp;
        std::function<void(KTV::AbutmentParameters&)> edit;
        std::string text;
        std::string action;
    };
    // The first two rows share a violation text but differ in the action, which is how the user
    // learns whether the bevel or the fossa is in the way.
    const std::vector<Row> rows = {
        {"facial bevel inside the cusp circle", true,
         [](KTV::AbutmentParameters& a) { a.setCuspRadius(3.0); }, "cannot create facial cusp",
         "-increase facial cusp height, -move in facial cusp location, -adjust POI"},
        {"fossa overlapping the facial cusp", true,
         [](KTV::AbutmentParameters& a)
         {
             a.setFossaLocation(2.7);
             a.setFossaHeight(4.6);
         },
         "cannot create facial cusp",
         "-increase facial cusp height, -decrease fossa height, -move out facial cusp location"},
        {"fossa overlapping the lingual cusp", true,
         [](KTV::AbutmentParameters& a)
         {
             a.setFossaLocation(4.8);
             a.setFossaHeight(3.7);
         },
         "cannot create lingual cusp",
         "-increase lingual cusp height, -decrease fossa height, -move out lingual cusp location"},
        {"one cusp with the bevel inside", false, [](KTV::AbutmentParameters& a) { a.setCuspRadius(3.0); },
         "cannot compute cusp", "-increase lingual bevel height, -decrease cusp height"},
    };
    for (const Row& row : rows)
    {
        ProfileFixture f(row.twoCusp, row.edit);
        f.profile.update();
        EXPECT_FALSE(f.profile.valid) << row.name;
        EXPECT_EQ(f.profile.getViolationText(), row.text) << row.name;
        EXPECT_EQ(f.profile.getActionText(), row.action) << row.name;
        // The violation sits at the facial bevel point (x = 0); the fallback polyline is used.
        const Point3 b1 = f.models.occlusion.getOcclusionPoint1();
        // Holds for the lingual row as well: a lingual cusp that fails is still reported at the
        // facial point.
        EXPECT_NEAR(f.profile.getViolationPoint().y, b1.y, 1e-12) << row.name;
        EXPECT_NEAR(f.profile.getViolationPoint().z, b1.z, 1e-12) << row.name;
        // A failed profile still has contours, but coarse ones: 5 points with two cusps and 3 with
        // one, in place of the 100 samples of a good two-cusp profile.
        EXPECT_EQ(f.profile.sideContourA.size(), row.twoCusp ? 5u : 3u) << row.name;
    }
}

TEST(OcclusalProfile, FlatProfile)
{
    ProfileFixture f(true);
    f.profile.flat = true;
    f.profile.update();
    ASSERT_EQ(f.profile.sideContourA.size(), 100u);
    EXPECT_DOUBLE_EQ(f.profile.sideContourA.front().z, -20.0);
    EXPECT_DOUBLE_EQ(f.profile.sideContourA.back().z, 20.0);
    // A flat profile is defined at the heights tried here, even at z = -30, which lies outside the
    // contour's -20 to 20; a curved one returns false beyond its ends.
    for (double z : {-30.0, 0.0, 3.0})
    {
        double y = 0.0;
        EXPECT_TRUE(f.profile.getYatZ(7.0, z, y));
        EXPECT_DOUBLE_EQ(y, -5.0);
    }
    Vector3 across, tangent;
    EXPECT_TRUE(f.profile.getDirectionsAtZ(0.0, 1.0, across, tangent));
    // The call succeeds with a zero tangent, so a caller in flat mode must not divide by its
    // length.
    EXPECT_EQ(tangent, Vector3(0, 0, 0));
    double penalty = 0.0;
    EXPECT_FALSE(f.profile.checkOcclusalUndercut(penalty, true));
}

TEST(OcclusalProfile, IntersectionsWithTheSurface)
{
    ProfileFixture f(true);
    f.profile.update();
    const Point3 p3 = f.models.occlusion.getOcclusionPoint3();
    // A vertical segment from above the surface (y beyond the height) to below it.
    Point3 hit;
    // The surface lies near y = -5 at the facial cusp, between the ends at 0 and -10, so the
    // segment has to cross it.
    f.profile.intersectSegment(hit, Point3(0.5, 0.0, p3.z), Point3(0.5, -10.0, p3.z));
    double y = 0.0;
    f.profile.getYatZ(0.5, p3.z, y);
    EXPECT_NEAR(hit.y, y, 0.001);

    // A slanted polyline (the height must change along it) crossing near the facial cusp.
    KTV::PointVector line(
        {Point3(0.0, 0.0, p3.z - 0.3), Point3(0.0, -3.0, p3.z - 0.2), Point3(0.0, -10.0, p3.z + 0.05)});
    Point3 crossing;
    f.profile.intersectPolyline(crossing, line);
    double expected = 0.0;
    f.profile.getYatZ(0.0, crossing.z, expected);
    EXPECT_NEAR(crossing.y, expected, 0.001);
    // The crossing belongs on the second leg, which starts at p3.z - 0.2. With the surface near y
    // = -5 it is 2/7 of the way from -3 to -10, at about p3.z - 0.13.
    EXPECT_GT(crossing.z, p3.z - 0.2);
    // Never crossing: the last point; one point: that point.
    KTV::PointVector above({Point3(0.0, 0.0, p3.z), Point3(0.0, -1.0, p3.z)});
    f.profile.intersectPolyline(crossing, above);
    EXPECT_EQ(crossing, Point3(0.0, -1.0, p3.z));
    KTV::PointVector single({Point3(1.0, 2.0, 3.0)});
    f.profile.intersectPolyline(crossing, single);
    EXPECT_EQ(crossing, Point3(1.0, 2.0, 3.0));

    KTV::PointVector in({Point3(0.0, 0.0, p3.z), Point3(0.0, -9.0, p3.z), Point3(0.0, 0.0, 40.0)});
    KTV::PointVector out;
    f.profile.selectPointsAbove(in, out);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out.getPoint(1), Point3(0.0, 0.0, 40.0));
}

TEST(OcclusalProfile, UndercutAgainstTheInsertionDirection)
{
    ProfileFixture upright(true);
    double penalty = 0.0;
    // No update() comes first, so the check cannot count on its caller to have built the profile.
    EXPECT_FALSE(upright.profile.checkOcclusalUndercut(penalty, true));
    EXPECT_DOUBLE_EQ(penalty, 0.0);

    // Inserted from the side: the facial and lingual walls face the insertion direction.
    double all = 0.0, first = 0.0;
    ProfileFixture sideways(true);
    sideways.profile.setPoiDirection(0.0, 0.3, 1.0);
    EXPECT_TRUE(sideways.profile.checkOcclusalUndercut(all, true));
    EXPECT_FALSE(sideways.profile.valid);
    EXPECT_EQ(sideways.profile.getViolationText(), "occlsal undercut in POI direction");
    EXPECT_EQ(sideways.profile.getActionText(), "adjust cusp location, or POI");
    // The flag decides how much is counted: false gives a smaller penalty than true on the same
    // profile. Separate variables keep the two results apart.
    EXPECT_TRUE(sideways.profile.checkOcclusalUndercut(first, false));
    EXPECT_GT(first, 0.0);
    EXPECT_GT(all, first);
}

TEST(OcclusalProfile, SideContoursStretchWithTheCuspAngle)
{
    ProfileFixture f(true, [](KTV::AbutmentParameters& a) { a.setCuspAngle(5.0); });
    f.profile.update();
    ASSERT_TRUE(f.profile.valid) << f.profile.getViolationText();
    // For 5 degrees this is about 1.743, the rise or drop at a distance of 20 from the middle.
    const double e = std::sin(5.0 * 3.14159265358979323846 / 180.0) * 20.0;
    const std::vector<Point3>& a = f.profile.sideContourA;
    const std::vector<Point3>& b = f.profile.sideContourB;
    ASSERT_EQ(a.size(), b.size());
    // B is the profile lowered by e; A raised by e and stretched along z about the mean.
    EXPECT_NEAR(a[10].y - b[10].y, 2.0 * e, 1e-12);
    const double spanA = a.back().z - a.front().z, spanB = b.back().z - b.front().z;
    // About 0.182, from sin 6 degrees times 1.743; side A is that much longer in z than side B.
    const double k = std::sin(6.0 * 3.14159265358979323846 / 180.0) * e;
    EXPECT_NEAR(spanA, spanB + k, 1e-9);
}

} // namespace

namespace
{

TEST(OcclusalProfile, HeightOutsideACircleIsCaught)
{
    KTV::test::LogCapture log("morvane.models.occlusalprofile");
    ProfileFixture f(false);
    f.profile.update();
    ASSERT_TRUE(f.profile.valid) << f.profile.getViolationText();
    // Far lingual of a one-cusp profile lies on the cingulum circle's side, beyond its reach.
    double y = 1.0;
    EXPECT_FALSE(f.profile.getYatZ(0.0, 100.0, y));
    // y went in as 1, so reading 0 here proves that the failed call wrote to it.
    EXPECT_DOUBLE_EQ(y, 0.0);
    const std::vector<std::string> debug = log.messagesAt("DEBUG");
    // Searched for, not taken from the front, because the recomputation has put its own message in
    // the same log.
    EXPECT_NE(std::find(debug.begin(), debug.end(), "negative argument of sqrt at Circle::getYatX"),
              debug.end());
    KTV::Vector3 across, tangent;
    EXPECT_FALSE(f.profile.getDirectionsAtZ(0.0, 100.0, across, tangent));
    // On failure the directions fall back to the x and z axes, both of length 1, unlike the zero
    // tangent of a flat profile.
    EXPECT_EQ(across, KTV::Vector3(1, 0, 0));
    EXPECT_EQ(tangent, KTV::Vector3(0, 0, 1));
}

} // namespace

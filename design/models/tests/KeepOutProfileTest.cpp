#include "design/models/KeepOutProfile.h"
#include "design/models/EmergenceProfile.h"
#include "design/models/PoiAxisAngle.h"
#include "geometry/transforms/Transformer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using KTV::KeepOutProfile;
using KTV::Point3;

// Zone from radius 2 at the interface to radius 2 at height 1, then to 1.5 at height 2.
KeepOutProfile twoSegmentZone(bool skip = false)
{
    return KeepOutProfile(2.0, 2.0, 1.0, 1.5, 2.0, skip);
}

struct PointCase
{
    const char* name;
    Point3 point;
    double lowHeight;
    double penalty;
    bool inside;
};

TEST(KeepOutProfile, BuildsSegmentsAnglesAndClearance)
{
    const KeepOutProfile zone(2.0, 2.5, 1.0, 1.5, 2.0, false);
    EXPECT_TRUE(zone.hasSecondSegment);
    EXPECT_NEAR(zone.firstAngle, std::atan2(0.5, 1.0), 1e-12);
    EXPECT_NEAR(zone.secondAngle, std::atan2(-1.0, 1.0), 1e-12);
    EXPECT_EQ(zone.clearance, 0.04);
    EXPECT_TRUE(zone.penalties.empty());

    for (double second : {0.0, 1.0 + 1e-7})
    {
        const KeepOutProfile single(2.0, 2.5, 1.0, 1.5, second, false);
        EXPECT_FALSE(single.hasSecondSegment) << second;
        EXPECT_EQ(single.secondAngle, 0.0);
    }
}

TEST(KeepOutProfile, CheckPointGivesOnePenaltyOverTheBand)
{
    // Ramp: q = (h - low) / (low + 0.1) * 0.04 below low + 0.1, 0.04 above.
    const std::vector<PointCase> cases = {
        {"at the low height", Point3(1.0, 0.2, 0.0), 0.2, 0.0, false},
        {"at the top of the zone", Point3(1.0, 2.0, 0.0), 0.0, 0.0, false},
        {"inside the first segment, full clearance", Point3(1.5, 0.5, 0.0), 0.0, 0.04 + 0.5, true},
        {"outside, farther than the clearance", Point3(2.5, 0.5, 0.0), 0.0, 0.0, false},
        {"outside, within the clearance", Point3(2.01, 0.5, 0.0), 0.0, 0.03, false},
        {"on the ramp, inside", Point3(1.9, 0.1, 0.0), 0.05, (0.1 - 0.05) / 0.15 * 0.04 + 0.1, true},
        {"inside the second segment", Point3(1.5, 1.5, 0.0), 0.0, 0.04 + 0.25 / std::sqrt(1.25), true},
    };
    KeepOutProfile zone = twoSegmentZone();
    for (const PointCase& c : cases)
    {
        bool inside = !c.inside;
        zone.checkPoint(c.point, c.lowHeight, inside);
        ASSERT_EQ(zone.penalties.size(), 1u) << c.name;
        EXPECT_NEAR(zone.penalties[0], c.penalty, 1e-9) << c.name;
        EXPECT_EQ(inside, c.inside) << c.name;
    }

    // Without a second segment a point above the first height gets 0.
    KeepOutProfile single(2.0, 2.0, 1.0, 1.5, 0.0, false);
    bool inside = true;
    single.checkPoint(Point3(0.5, 1.5, 0.0), 0.0, inside);
    EXPECT_EQ(single.penalties, std::vector<double>{0.0});
    EXPECT_FALSE(inside);
}

// A profile computed on the facial side for a margin point of the given radius and height.
KTV::EmergenceProfile facialProfile(double marginRadius, double marginHeight)
{
    KTV::EmergenceProfile profile(20.0, 2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.85, 0.05, false,
                                  true, 0.52, 0.2, nullptr);
    KTV::Transformer identity;
    identity.m[0] = identity.m[5] = identity.m[10] = identity.m[15] = 1.0;
    profile.compute(2.4, 0.5, 2.4, 0.5, 0.2, 1.0, 30.0, Point3(0.0, -marginHeight, -marginRadius),
                    KTV::Vector3(0.0, 0.0, -1.0), 75.0, false, false, identity, nullptr, nullptr);
    return profile;
}

TEST(KeepOutProfile, CheckProfileSamplesThirteenPerUnitOfHeight)
{
    // hMax 1.0: 12 samples; the profile runs from radius 2.0 outward, partly inside a zone of radius 3.
    KeepOutProfile zone(3.0, 3.0, 1.0, 0.0, 0.0, true);
    const KTV::EmergenceProfile profile = facialProfile(3.5, 4.0);
    bool violation = false;
    zone.checkProfile(profile, violation, 0.0, 0.0, 2.0, true, 0.05, 0.1);
    EXPECT_EQ(zone.penalties.size(), 12u);
    EXPECT_TRUE(violation);

    // Without collecting, the verdict is the same and nothing is appended.
    bool again = false;
    zone.checkProfile(profile, again, 0.0, 0.0, 2.0, false, 0.05, 0.1);
    EXPECT_TRUE(again);
    EXPECT_TRUE(zone.penalties.empty());

    // A zone lower than 2/13 samples nothing.
    KeepOutProfile flat(3.0, 3.0, 0.15, 0.0, 0.0, true);
    bool none = true;
    flat.checkProfile(profile, none, 0.0, 0.0, 2.0, true, 0.05, 0.1);
    EXPECT_FALSE(none);
    EXPECT_TRUE(flat.penalties.empty());
}

TEST(KeepOutProfile, ClearZoneShortcutUnlessSkipped)
{
    // A narrow zone (radius 1 to 1.2 up to height 1) and a profile rising steeply outside it
    // whose margin lies far outside: the profile is declared clear without sampling.
    const KTV::EmergenceProfile profile = facialProfile(3.5, 1.6);
    const double startAngle = profile.getStartAngle();
    KeepOutProfile zone(1.0, 1.2, 1.0, 0.0, 0.0, false);
    ASSERT_GT(startAngle, zone.firstAngle + 0.003);
    bool violation = true;
    zone.checkProfile(profile, violation, 0.0, 0.0, 2.0, true, 0.05, 0.1);
    EXPECT_FALSE(violation);
    EXPECT_EQ(zone.penalties, std::vector<double>(12, 0.0));

    // skipClearanceTest: the sampling runs; every sample lies outside the zone, so no penalty
    // exceeds the clearance and the verdict stays clear.
    KeepOutProfile skipped(1.0, 1.2, 1.0, 0.0, 0.0, true);
    skipped.checkProfile(profile, violation, 0.0, 0.0, 2.0, true, 0.05, 0.1);
    EXPECT_FALSE(violation);
    EXPECT_EQ(skipped.penalties.size(), 12u);
}

TEST(PoiAxisAngle, LimitFollowsTheLeanOfTheAxis)
{
    // Upright axis: every direction gets min(max, offset).
    KTV::PoiAxisAngle upright(90.0, 90.0, 0.0, 75.0, 60.0);
    for (const Point3& p : {Point3(1, 0, 0), Point3(0, 0, -1), Point3(-0.3, 5, 0.7)})
    {
        double limit = -1.0;
        upright.getLimitAngle(p, limit);
        EXPECT_NEAR(limit, 60.0, 1e-9);
    }
    KTV::PoiAxisAngle capped(90.0, 90.0, 0.0, 50.0, 60.0);
    double limit = 0.0;
    capped.getLimitAngle(Point3(1, 0, 0), limit);
    EXPECT_EQ(limit, 50.0);

    // A tilted axis: opposite directions get mirrored tilts, +theta and -theta around the offset.
    KTV::PoiAxisAngle tilted(80.0, 90.0, 0.0, 200.0, 0.0);
    const KTV::Vector3 axis = tilted.axis->getDirection();
    double forward = 0.0, backward = 0.0, across = 0.0;
    const Point3 lean(axis.x, 0.0, axis.z);
    tilted.getLimitAngle(lean, forward);
    tilted.getLimitAngle(Point3(-lean.x, 0.0, -lean.z), backward);
    tilted.getLimitAngle(Point3(-lean.z, 0.0, lean.x), across);
    const double tilt = std::atan2(std::hypot(axis.x, axis.z), -axis.y) * 180.0 / M_PI;
    EXPECT_GT(tilt, 1.0);
    EXPECT_NEAR(forward, tilt, 1e-9);
    EXPECT_NEAR(backward, -tilt, 1e-9);
    EXPECT_NEAR(across, 0.0, 1e-9);
}

TEST(PoiAxisAngle, InterpolateRunsFromBToA)
{
    EXPECT_DOUBLE_EQ(KTV::interpolate(0.25, 10.0, 2.0), 4.0);
    EXPECT_DOUBLE_EQ(KTV::interpolate(1.0, 10.0, 2.0), 10.0);
    EXPECT_DOUBLE_EQ(KTV::interpolate(0.0, 10.0, 2.0), 2.0);
    EXPECT_DOUBLE_EQ(KTV::interpolate(2.0, 10.0, 2.0), 18.0);
}

} // namespace

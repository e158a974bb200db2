/*
 * Checks how the occlusion model places its eight reference points over a real margin and core,
 * including the fallbacks used when a cusp, the fossa or a bevel falls off the contour. Tests that
 * vary the parameters edit a copy of the abutment record and hand it to core and occlusion
 * together, then ask for a point. Asking for a point brings the geometry up to date, so the tests
 * read penalties and contours after a getter or update(). Heights are negative y and facial is
 * negative z: a cusp 5 high has y = -5.
 */
#include "design/models/AbutmentOcclusion.h"
#include "design/models/tests/AbutmentModelsFixture.h"

#include "data/records/TransformParameters.h"
#include "design/models/AbutmentCore.h"
#include "design/models/Margin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

using KTV::AbutmentOcclusion;
using KTV::Point3;
using KTV::test::OcclusionFixture;

TEST(AbutmentOcclusion, PlacesTheEightPointsOfATwoCuspTooth)
{
    OcclusionFixture f(1);
    const Point3 p3 = f.occlusion.getOcclusionPoint3();
    ASSERT_TRUE(f.core.valid) << f.core.getViolationText();
    ASSERT_TRUE(f.occlusion.occlusionValid) << f.occlusion.getViolationText();
    EXPECT_EQ(f.occlusion.penalties, std::vector<double>{0.0});
    // Half the margin width of 7.0 puts this reference at z = -3.5; the cusp and fossa locations
    // count from here.
    EXPECT_DOUBLE_EQ(f.occlusion.facialReference.z, -3.5);

    const Point3 p4 = f.occlusion.getOcclusionPoint4();
    const Point3 p5 = f.occlusion.getOcclusionPoint5(), p6 = f.occlusion.getOcclusionPoint6();
    const Point3 p7 = f.occlusion.getOcclusionPoint7(), p8 = f.occlusion.getOcclusionPoint8();
    // Cusps at the requested heights and depths (cusp angle 0), one on each side of x = 0.
    struct Row
    {
        Point3 first, second;
        double y, z;
    };
    // Each z is the facial reference plus the requested location: -3.5 + 2.5 = -1.0 for the facial
    // cusp, -3.5 + 5.0 = 1.5 for the lingual one, -3.5 + 3.75 = 0.25 for the fossa.
    for (const Row& row : {Row{p3, p4, -5.0, -1.0}, Row{p5, p6, -4.0, 1.5}, Row{p7, p8, -3.5, 0.25}})
    {
        EXPECT_DOUBLE_EQ(row.first.y, row.y);
        EXPECT_DOUBLE_EQ(row.second.y, row.y);
        EXPECT_DOUBLE_EQ(row.first.z, row.z);
        EXPECT_DOUBLE_EQ(row.second.z, row.z);
        // The product is negative just when the two x values have opposite signs, so a point at x
        // = 0 fails too.
        EXPECT_LT(row.first.x * row.second.x, 0.0);
    }
    EXPECT_FALSE(f.occlusion.facialCuspContour.empty());
    EXPECT_FALSE(f.occlusion.lingualCuspContour.empty());
    EXPECT_FALSE(f.occlusion.fossaContour.empty());

    // Bevel points at the bevel height on the facial and lingual profiles, moved 0.035 outwards.
    const Point3 p1 = f.occlusion.getOcclusionPoint1(), p2 = f.occlusion.getOcclusionPoint2();
    EXPECT_NEAR(p1.y, -3.0, 1e-12);
    EXPECT_NEAR(p2.y, -3.0, 1e-12);
    EXPECT_LT(p1.z, -2.5);
    EXPECT_GT(p2.z, 2.5);
    // The facial cusp height 5.0 less the fossa height 3.5.
    EXPECT_NEAR(f.occlusion.occlusalHeightRange, 1.5, 1e-9);
}

TEST(AbutmentOcclusion, AnteriorToothCopiesTheFacialCusp)
{
    OcclusionFixture f(0);
    const Point3 p3 = f.occlusion.getOcclusionPoint3(), p4 = f.occlusion.getOcclusionPoint4();
    ASSERT_TRUE(f.occlusion.occlusionValid);
    // With kind 0, points 5 and 7 repeat point 3 and points 6 and 8 repeat point 4, moved 0.1
    // towards lingual; the lingual cusp and fossa contours stay empty.
    const Point3 shift(0.0, 0.0, 0.1);
    EXPECT_EQ(f.occlusion.getOcclusionPoint5(), Point3(p3 + shift));
    EXPECT_EQ(f.occlusion.getOcclusionPoint7(), Point3(p3 + shift));
    EXPECT_EQ(f.occlusion.getOcclusionPoint6(), Point3(p4 + shift));
    EXPECT_EQ(f.occlusion.getOcclusionPoint8(), Point3(p4 + shift));
    EXPECT_TRUE(f.occlusion.lingualCuspContour.empty());
    EXPECT_TRUE(f.occlusion.fossaContour.empty());
}

TEST(AbutmentOcclusion, FailuresAndFallbacks)
{
    struct Row
    {
        const char* name;
        std::function<void(KTV::AbutmentParameters&)> edit;
        bool occlusionValid;
        std::string text;
    };
    // Counted from z = -3.5, a location of 20.0 asks for z = 16.5 and -20.0 for z = -23.5, both
    // far off a margin 7 wide. A lost cusp clears occlusionValid but not valid; a lost fossa costs
    // a penalty and leaves no text.
    const std::vector<Row> rows = {
        {"facial cusp beyond the contour", [](KTV::AbutmentParameters& a) { a.setCuspLocFacial(20.0); },
         false, "cannot create facial cusp"},
        {"lingual cusp beyond the contour", [](KTV::AbutmentParameters& a) { a.setCuspLocLingual(-20.0); },
         false, "cannot create lingual cusp"},
        {"fossa beyond the contour", [](KTV::AbutmentParameters& a) { a.setFossaLocation(20.0); }, true, ""},
    };
    for (const Row& row : rows)
    {
        OcclusionFixture f(1);
        // Core and occlusion each hold their own copy of the record, so the edited one must reach
        // both; otherwise they would work from different parameters.
        KTV::AbutmentParameters a = f.core.abutmentParameters;
        row.edit(a);
        f.setParameters(a);
        // No point getter runs in this loop, so the recompute is requested before the fields are
        // read.
        f.occlusion.update();
        EXPECT_EQ(f.occlusion.occlusionValid, row.occlusionValid) << row.name;
        EXPECT_TRUE(f.occlusion.valid) << row.name;
        EXPECT_EQ(f.occlusion.getViolationText(), row.text) << row.name;
        ASSERT_EQ(f.occlusion.penalties.size(), 1u);
        EXPECT_GT(f.occlusion.penalties[0], 0.0) << row.name;
    }

    // The facial cusp fallback: x = -1 and 1 on the requested height and depth.
    OcclusionFixture f(1);
    KTV::AbutmentParameters a = f.core.abutmentParameters;
    a.setCuspLocFacial(20.0);
    f.setParameters(a);
    // The requested location is kept although it is off the contour: z = -3.5 + 20.0 = 16.5.
    EXPECT_EQ(f.occlusion.getOcclusionPoint3(), Point3(-1.0, -5.0, 16.5));
    EXPECT_EQ(f.occlusion.getOcclusionPoint4(), Point3(1.0, -5.0, 16.5));
    EXPECT_EQ(f.occlusion.getViolationPoint(), Point3(0.0, -5.0, 16.5));
    EXPECT_EQ(f.occlusion.getActionText(),
              "move in facial cusp location, of adjust POI, or reduce cusp height");
    EXPECT_EQ(f.occlusion.lingualCuspContour, f.occlusion.facialCuspContour);
    // A deficit measured from the contour's most facial point.
    EXPECT_GT(f.occlusion.penalties[0], 16.5);

    // The failed fossa lies between the cusps at the fossa height.
    OcclusionFixture g(1);
    a = g.core.abutmentParameters;
    a.setFossaLocation(20.0);
    g.setParameters(a);
    const Point3 p7 = g.occlusion.getOcclusionPoint7();
    // Only x comes from the cusps, as the mean of points 3 and 5; y is the fossa height and z the
    // requested -3.5 + 20.0.
    EXPECT_DOUBLE_EQ(p7.x, (g.occlusion.referencePoint3.x + g.occlusion.referencePoint5.x) / 2.0);
    EXPECT_DOUBLE_EQ(p7.y, -3.5);
    EXPECT_DOUBLE_EQ(p7.z, 16.5);
}

TEST(AbutmentOcclusion, CuspAngleTiltsTheCuspPair)
{
    OcclusionFixture f(1);
    KTV::AbutmentParameters a = f.core.abutmentParameters;
    a.setCuspAngle(10.0);
    f.setParameters(a);
    const Point3 p3 = f.occlusion.getOcclusionPoint3(), p4 = f.occlusion.getOcclusionPoint4();
    // Both found at the same height: their distance is horizontal.
    const double d = std::hypot(p3.x - p4.x, p3.z - p4.z);
    // Each cusp moves by half the pair's distance times the tangent. At d = 2 that is about 0.176,
    // giving y = -5.176 for point 3, which rises, and -4.824 for point 4.
    const double delta = std::tan(10.0 * M_PI / 180.0) * d / 2.0;
    EXPECT_NEAR(p3.y, -5.0 - delta, 1e-9);
    EXPECT_NEAR(p4.y, -5.0 + delta, 1e-9);
}

TEST(AbutmentOcclusion, BevelOutsideTheProfileUsesThreeQuarters)
{
    OcclusionFixture f(1);
    KTV::AbutmentParameters a = f.core.abutmentParameters;
    a.setBevelFacial(30.0);
    f.setParameters(a);
    const Point3 p1 = f.occlusion.getOcclusionPoint1();
    EXPECT_TRUE(f.occlusion.occlusionValid);
    // The exact fallback height is left open: the point must lie below the requested 30 and above
    // the facial margin height of 1.5.
    EXPECT_GT(p1.y, -30.0);
    EXPECT_LT(p1.y, -1.5);
}

TEST(AbutmentOcclusion, WithoutAMarginTheDefaultsStay)
{
    // Built by hand because the fixture always connects a margin. The core is declared first so
    // that it outlives the occlusion pointing at it.
    KTV::AbutmentCore core(1);
    AbutmentOcclusion occlusion(1);
    occlusion.core = &core;
    EXPECT_EQ(occlusion.getOcclusionPoint1(), Point3(0, -5, -2));
    EXPECT_EQ(occlusion.getOcclusionPoint4(), Point3(2, -7, -2));
    EXPECT_EQ(occlusion.getOcclusionPoint8(), Point3(2, -6, 0));
    // The getters returned the defaults without completing a recompute, so the model still counts
    // as out of date.
    EXPECT_TRUE(occlusion.dirty);

    // placeReferencePoints places 3 to 8 from the parameters and keeps the bevel points.
    OcclusionFixture f(1);
    // Called directly, with no getter before it, so the fields show this step alone: x is -1 or 1
    // and z is again -3.5 plus the location.
    f.occlusion.placeReferencePoints();
    EXPECT_EQ(f.occlusion.referencePoint3, Point3(-1.0, -5.0, -1.0));
    EXPECT_EQ(f.occlusion.referencePoint6, Point3(1.0, -4.0, 1.5));
    EXPECT_EQ(f.occlusion.referencePoint7, Point3(-1.0, -3.5, 0.25));
    EXPECT_EQ(f.occlusion.referencePoint1, Point3(0, -5, -2));
}

} // namespace

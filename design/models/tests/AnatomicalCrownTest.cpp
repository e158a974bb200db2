/*
 * Checks the tooth number tables, the rotation about y and the state that an anatomical crown
 * keeps between calls. The converter maps a tooth to a template type and a quadrant, and uses both
 * to find the tooth that stands for another type in the same quadrant. The crown tests run on a
 * small subclass whose contact points and vertices are plain fields, so a test can move them and
 * see which results follow and which stay cached or recorded. The order of calls matters there:
 * values are recorded or cached first, then the contacts are moved.
 */
#include "design/models/AnatomicalCrown.h"
#include "data/records/CrownOffsetParameters.h"
#include "design/models/RotationAboutY.h"
#include "design/models/TemplateTypeConverter.h"
#include "geometry/transforms/Transformer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

using namespace KTV;

namespace
{

// An anatomical crown whose point list and contact points the test sets.
class PointCrown : public AnatomicalCrown
{
public:
    using AnatomicalCrown::AnatomicalCrown;

    // Hands out the list itself, not a copy, so the base class works on whatever the test has put
    // in points; it starts empty.
    std::vector<Point3>& getCurrentVertices() override { return points; }
    Point3 getLeftContactPoint() override { return left; }
    Point3 getRightContactPoint() override { return right; }
    Point3 getFacialContactPoint() override { return facial; }
    Point3 getLingualContactPoint() override { return lingual; }

    // From here to computePolyData the overrides return zero, a default point, false or nothing.
    // The tests do not call them directly, so no expected value below comes from them.
    double getWidthFL() override { return 0.0; }
    double getEmergenceAngle(double) override { return 0.0; }
    Point3 getFacialCuspTip() override { return {}; }
    Point3 getLingualCuspTip() override { return {}; }
    Point3 getFossaPoint() override { return {}; }
    Point3 getLandmark1() override { return {}; }
    Point3 getLandmark2() override { return {}; }
    double getMinimumRadius() override { return 0.0; }
    Point3 getSurfacePoint1() override { return {}; }
    Point3 getSurfacePoint2() override { return {}; }
    Point3 getSurfacePoint3() override { return {}; }
    Point3 getSurfacePoint4() override { return {}; }
    Point3 getLandmark3() override { return {}; }
    Point3 getLandmark4() override { return {}; }
    Point3 getLandmark5() override { return {}; }
    Point3 getLandmark6() override { return {}; }
    Point3 getLandmark7() override { return {}; }
    Point3 getLandmark8() override { return {}; }
    Point3 getLandmark9() override { return {}; }
    Point3 getLandmark10() override { return {}; }
    Point3 getLandmark11() override { return {}; }
    Point3 getLandmark12() override { return {}; }
    Point3 getLandmark13() override { return {}; }
    Point3 getLandmark14() override { return {}; }
    bool clampParameters(CrownParameters&, std::string&) override { return false; }
    void tessellate(TriangleMesh&, int, int) override {}
    std::vector<NurbsSurf> computeSurfaces() override { return {}; }
    void computePolyData() override {}

    // These accessors give the assertions a view of base class members without changing them.
    bool offsetsChanged() const { return m_offsetsChanged; }
    bool offsetsOrShouldersChanged() const { return m_offsetsOrShouldersChanged; }
    int templateType() const { return m_templateType; }
    const double* scale() const { return m_scale; }
    const double* shift() const { return m_shift; }
    // Writes the same scale and shift on all three axes, so a test can start from a placement that
    // is not neutral.
    void setPlacement(double s, double t)
    {
        for (int k = 0; k < 3; ++k)
        {
            m_scale[k] = s;
            m_shift[k] = t;
        }
    }

    std::vector<Point3> points;
    // The defaults put the centre at x = (-4 + 6) / 2 = 1 and z = (-3 + 5) / 2 = 1. They are set
    // after the base constructor has run, so construction cannot depend on them.
    Point3 left{-4.0, 0.0, 0.0};
    Point3 right{6.0, 0.0, 0.0};
    Point3 facial{0.0, 0.0, -3.0};
    Point3 lingual{0.0, 0.0, 5.0};
};

} // namespace

TEST(TemplateTypeConverter, ToothClassesGiveTemplateTypesAndQuadrants)
{
    const TemplateTypeConverter& c = TemplateTypeConverter::instance();
    // The index is the template type; entry 0 is empty so that types 1 to 7 need no offset. Type 7
    // holds both the second and the third molars.
    const std::vector<std::vector<int>> classes = {{},
                                                   {8, 9, 24, 25},
                                                   {7, 10, 23, 26},
                                                   {6, 11, 22, 27},
                                                   {5, 12, 21, 28},
                                                   {4, 13, 20, 29},
                                                   {3, 14, 19, 30},
                                                   {2, 15, 18, 31, 1, 16, 17, 32}};
    int claimed = 0;
    for (int type = 1; type <= 7; ++type)
        for (int tooth : classes[static_cast<std::size_t>(type)])
        {
            EXPECT_EQ(c.templateTypeOf(tooth), type) << tooth;
            ++claimed;
        }
    // Guards the table above: six classes of four and one of eight make 32, so a dropped entry is
    // noticed.
    EXPECT_EQ(claimed, 32);
    // Quadrants do not rise with the tooth number: 17 to 24 give 3 and 25 to 32 give 2.
    for (int tooth = 1; tooth <= 32; ++tooth)
        EXPECT_EQ(c.quadrantOf(tooth), tooth <= 8 ? 0 : tooth <= 16 ? 1 : tooth <= 24 ? 3 : 2) << tooth;
}

TEST(TemplateTypeConverter, MissingKeysAnswerZeroWithoutGrowingTheTables)
{
    TemplateTypeConverter c;
    // A lookup that inserted the key it failed to find would still answer 0, so the sizes are
    // taken before and compared after.
    const std::size_t sizes[3] = {c.templateTypes.size(), c.quadrants.size(), c.representatives.size()};
    EXPECT_EQ(c.templateTypeOf(0), 0);
    EXPECT_EQ(c.templateTypeOf(33), 0);
    EXPECT_EQ(c.quadrantOf(-1), 0);
    // There is no type 9, hence no representative and the answer 0.
    EXPECT_EQ(c.toToothNumber(9, 5), 0);
    // Tooth 40 is in no table and reads as type 0, which equals the requested type, so the number
    // comes back unchanged.
    EXPECT_EQ(c.toToothNumber(0, 40), 40);
    // Here the types differ, and the missing quadrant reads as 0, so the answer is the type 3
    // representative of quadrant 0, tooth 6.
    EXPECT_EQ(c.toToothNumber(3, 40), 6);
    EXPECT_EQ(c.templateTypes.size(), sizes[0]);
    EXPECT_EQ(c.quadrants.size(), sizes[1]);
    EXPECT_EQ(c.representatives.size(), sizes[2]);
}

TEST(TemplateTypeConverter, ToToothNumberKeepsOwnClassElseTakesTheQuadrantsRepresentative)
{
    struct Case
    {
        int type, tooth, expected;
    };
    // Tooth 3 already is type 6 and stays. Tooth 5 is type 4 in quadrant 0, whose type 6
    // representative is 3; tooth 28 lies in quadrant 2 and gives 30. Teeth 1 and 16 stay because
    // third molars share type 7.
    const Case cases[] = {{6, 3, 3},   {6, 5, 3},   {6, 28, 30}, {1, 17, 24}, {7, 1, 1},
                          {7, 16, 16}, {3, 14, 11}, {2, 31, 26}, {5, 9, 13},  {4, 20, 21}};
    for (const Case& k : cases)
        EXPECT_EQ(TemplateTypeConverter::instance().toToothNumber(k.type, k.tooth), k.expected)
            << k.type << " " << k.tooth;
}

TEST(TemplateTypeConverter, ReadersOnManyThreadsAgree)
{
    std::vector<std::thread> threads;
    // Sized before the threads start and never resized, so each thread can add to its own element
    // without a lock.
    std::vector<int> sums(14, 0);
    for (std::size_t t = 0; t < sums.size(); ++t)
        threads.emplace_back(
            [&sums, t]
            {
                const TemplateTypeConverter& c = TemplateTypeConverter::instance();
                for (int round = 0; round < 200; ++round)
                    for (int tooth = 0; tooth <= 34; ++tooth)
                        sums[t] += c.toToothNumber(c.templateTypeOf(tooth) % 7 + 1, tooth);
            });
    // The sums may be read only after every thread has been joined.
    for (std::thread& thread : threads)
        thread.join();
    for (int sum : sums)
        EXPECT_EQ(sum, sums[0]);
}

TEST(MolarTests, FollowTheTemplateTable)
{
    // Both kinds of molar have template type 7, so the type alone cannot tell them apart. The
    // range runs one past each end of 1 to 32 to cover numbers that are no tooth.
    for (int tooth = 0; tooth <= 33; ++tooth)
    {
        EXPECT_EQ(isSecondMolar(tooth), tooth == 2 || tooth == 15 || tooth == 18 || tooth == 31) << tooth;
        EXPECT_EQ(isThirdMolar(tooth), tooth == 1 || tooth == 16 || tooth == 17 || tooth == 32) << tooth;
    }
}

TEST(RotationAboutY, NinetyDegreesTakesXToMinusZ)
{
    Transformer r;
    rotationAboutY(90.0, r);
    // Row by row, with the translation in elements 3, 7 and 11. The first column sends x to -z and
    // the third sends z to x. The comparison needs a tolerance because the cosine of 90 degrees is
    // not exactly 0 in floating point.
    const double expected[16] = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1};
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(r.m[k], expected[k], 1e-15) << k;
}

TEST(RotationAboutY, RotateAboutYMultipliesOnTheRight)
{
    Transformer m;
    rotationAboutY(30.0, m);
    // The translation shows the side of the product. Multiplying on the right adds the angles, 30
    // + 15 = 45, and leaves (1, 2, 3) alone; on the left the 15 degrees would turn it too, making
    // x about 1.74.
    m.m[3] = 1.0;
    m.m[7] = 2.0;
    m.m[11] = 3.0;
    Transformer out;
    rotateAboutY(m, 15.0, out);
    Transformer expected;
    rotationAboutY(45.0, expected);
    expected.m[3] = 1.0;
    expected.m[7] = 2.0;
    expected.m[11] = 3.0;
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(out.m[k], expected.m[k], 1e-15) << k;
}

TEST(AnatomicalCrown, ConstructorSetsClassFlagsAndTemplateType)
{
    struct Case
    {
        int tooth, type;
        bool anterior;
    };
    // Teeth 6, 11, 22 and 27 are the outermost anterior ones, with 12 and 28 just beyond. Tooth 0
    // has no type and counts as posterior, since posterior is the opposite of anterior.
    const Case cases[] = {{8, 1, true},   {14, 6, false}, {1, 7, false}, {6, 3, true},   {11, 3, true},
                          {12, 4, false}, {22, 3, true},  {27, 3, true}, {28, 4, false}, {0, 0, false}};
    for (const Case& k : cases)
    {
        PointCrown crown(k.tooth, 2);
        EXPECT_EQ(crown.toothNumber, k.tooth);
        EXPECT_EQ(crown.modelMethod, 2);
        EXPECT_EQ(crown.templateType(), k.type) << k.tooth;
        EXPECT_EQ(crown.anterior, k.anterior) << k.tooth;
        EXPECT_EQ(crown.posterior, !k.anterior) << k.tooth;
        EXPECT_TRUE(crown.rebuild);
        EXPECT_FALSE(crown.offsetsChanged());
        // This flag starts out true, before a record has been set, while offsetsChanged starts
        // false.
        EXPECT_TRUE(crown.offsetsOrShouldersChanged());
    }
}

TEST(AnatomicalCrown, CentreIsComputedUntilCachedThenKept)
{
    PointCrown crown(14, 1);
    EXPECT_EQ(crown.getCentreX(), 1.0);
    EXPECT_EQ(crown.getCentreZ(), 1.0);
    crown.left = Point3(-2.0, 0.0, 0.0);
    crown.lingual = Point3(0.0, 0.0, 7.0);
    // Nothing is cached yet, so the moved contacts count at once: (-2 + 6) / 2 = 2 in x and (-3 +
    // 7) / 2 = 2 in z.
    EXPECT_EQ(crown.getCentreX(), 2.0);
    EXPECT_EQ(crown.getCentreZ(), 2.0);
    crown.cacheCentre();
    crown.left = Point3(-10.0, 0.0, 0.0);
    crown.lingual = Point3(0.0, 0.0, -10.0);
    EXPECT_EQ(crown.getCentreX(), 2.0);
    EXPECT_EQ(crown.getCentreZ(), 2.0);
    // The compute methods bypass the cache and use the contacts as they are now: (-10 + 6) / 2 =
    // -2 and (-3 - 10) / 2 = -6.5.
    EXPECT_EQ(crown.computeCentreX(), -2.0);
    EXPECT_EQ(crown.computeCentreZ(), -6.5);
}

TEST(AnatomicalCrown, ReferenceCentersFollowTheCrownUntilRecordedThenStay)
{
    PointCrown crown(14, 1);
    crown.left = Point3(-2.0, 0.0, 0.0);
    crown.lingual = Point3(0.0, 0.0, 7.0);
    EXPECT_EQ(crown.getReferenceCenterMD(), crown.getCenterMD());
    EXPECT_EQ(crown.getReferenceCenterFL(), crown.getCenterFL());

    // Both the reference and the cached centre are taken at (2, 2), before the contacts move, so
    // the checks below can tell them from the current values.
    crown.recordReferenceCenters();
    crown.cacheCentre();
    crown.left = Point3(-10.0, 0.0, 0.0);
    crown.lingual = Point3(0.0, 0.0, -10.0);
    // The current values ignore the cached centre; the reference keeps the recorded ones.
    EXPECT_EQ(crown.getCenterMD(), -2.0);
    EXPECT_EQ(crown.getCenterFL(), -6.5);
    EXPECT_EQ(crown.getReferenceCenterMD(), 2.0);
    EXPECT_EQ(crown.getReferenceCenterFL(), 2.0);

    // Recording again replaces the reference with the current values, not with the centre still
    // cached at 2.
    crown.recordReferenceCenters();
    EXPECT_EQ(crown.getReferenceCenterMD(), -2.0);
    EXPECT_EQ(crown.getReferenceCenterFL(), -6.5);
}

TEST(AnatomicalCrown, OffsetRecordFlagsFollowEachCall)
{
    PointCrown crown(30, 1);
    CrownOffsetParameters p;
    // Added to the default, so the record differs from a fresh one in the shoulder alone.
    p.setShoulderFacial(p.getShoulderFacial() + 0.25);
    crown.setCrownOffsetParameters(p);
    EXPECT_FALSE(crown.offsetsChanged());
    EXPECT_TRUE(crown.offsetsOrShouldersChanged());
    EXPECT_EQ(crown.copyOffsetRecord().getShoulderFacial(), p.getShoulderFacial());

    // The same record again clears the flag. As it was already true after construction, this call
    // shows that it is worked out anew each time.
    crown.setCrownOffsetParameters(p);
    EXPECT_FALSE(crown.offsetsChanged());
    EXPECT_FALSE(crown.offsetsOrShouldersChanged());

    // An offset change raises both flags, whereas the shoulder change raised just the second.
    p.setOffsetLeft(p.getOffsetLeft() + 0.5);
    crown.setCrownOffsetParameters(p);
    EXPECT_TRUE(crown.offsetsChanged());
    EXPECT_TRUE(crown.offsetsOrShouldersChanged());
    EXPECT_EQ(crown.getOffsetRecord().getOffsetLeft(), p.getOffsetLeft());
}

TEST(AnatomicalCrown, CentroidAndExtremeYPointsOfThePointList)
{
    PointCrown crown(3, 1);
    // The nines show that an empty point list still writes its outputs, as the origin, rather than
    // leaving them untouched.
    Point3 c(9.0, 9.0, 9.0);
    Point3 low(9.0, 9.0, 9.0);
    Point3 high(9.0, 9.0, 9.0);
    crown.getCentroid(c);
    crown.getExtremeYPoints(low, high);
    EXPECT_EQ(c, Point3(0.0, 0.0, 0.0));
    EXPECT_EQ(low, Point3(0.0, 0.0, 0.0));
    EXPECT_EQ(high, Point3(0.0, 0.0, 0.0));

    // The sums 16, 8 and 6 over five points give the centroid (3.2, 1.6, 1.2). Lowest y = -1 and
    // highest y = 4 each occur twice, and the first point in the list wins.
    crown.points = {{1.0, 2.0, 0.0}, {3.0, -1.0, 0.0}, {5.0, 4.0, 3.0}, {7.0, -1.0, 1.0}, {0.0, 4.0, 2.0}};
    EXPECT_EQ(crown.getCentroid(c), Point3(3.2, 1.6, 1.2));
    crown.getExtremeYPoints(low, high);
    EXPECT_EQ(low, Point3(3.0, -1.0, 0.0));
    EXPECT_EQ(high, Point3(5.0, 4.0, 3.0));
}

TEST(AnatomicalCrown, ResetPlacementGivesUnitScaleAndZeroShift)
{
    PointCrown crown(19, 1);
    crown.setPlacement(1.3, 0.7);
    crown.resetPlacement();
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(crown.scale()[k], 1.0);
        EXPECT_EQ(crown.shift()[k], 0.0);
    }
    // PointCrown does not override sampleCurve, so this is the base class answer.
    EXPECT_TRUE(crown.sampleCurve(12).empty());
}

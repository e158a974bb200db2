/*
 * Turns flat ModelValues records into margin, abutment and transform parameters and checks the
 * results field by field. A sample record goes through convertModelValues() in the constructor of
 * Records, so a test reads converted values straight away. Upright axes are compared with closed
 * formulas, tilted axes with a projection computed here, and margins whose opposite points
 * coincide show what happens when a width is zero.
 */
#include "components/ModelValuesConversion.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/ModelValues.h"
#include "data/records/TransformParameters.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace
{

// The parameters place the margin points: x1 and x2 to the left and right of the axis, y1 and y2
// to the facial and lingual side. Both axis angles are 90, the upright case.
KTV::ModelValues sample(double x1, double x2, double y1, double y2)
{
    KTV::ModelValues v;
    v.caseToothId = 41;
    v.implantId = 12;
    v.screwId = 3;
    v.hf = 1.5;
    v.hl = 2.25;
    v.h1 = 0.75;
    v.h2 = 1.0;
    v.blAngle = 90.0;
    v.mdAngle = 90.0;
    v.x1 = x1;
    v.x2 = x2;
    v.y1 = y1;
    v.y2 = y2;
    v.hexRotation = 30.0;
    v.taperAngle = 4.0;
    v.occRotation = 100.0;
    v.sf = 0.5;
    v.sl = 0.4;
    v.s1 = 0.3;
    v.s2 = 0.2;
    v.buccalCusp = 2.0;
    v.lingualCusp = 4.5;
    v.buccalCutHeight = 5.0;
    v.lingualCutHeight = 5.5;
    v.hoBuccal = 8.0;
    v.hoLingual = 7.0;
    return v;
}

// Members are default-constructed before the constructor body converts into them, so a field the
// conversion leaves alone keeps its default.
struct Records
{
    explicit Records(const KTV::ModelValues& values)
    {
        KTV::convertModelValues(values, margin, abutment, transform);
    }
    KTV::MarginParameters margin;
    KTV::AbutmentParameters abutment;
    KTV::TransformParameters transform;
};

} // namespace

TEST(ModelValuesConversion, UprightAxisInClosedForm)
{
    struct Case
    {
        double x1, x2, y1, y2;
    };
    // Traced for the second case: widths 4 + 1 = 5 and 2 + 2 = 4, facial-lingual centre (1 - 4) /
    // 2 = -1.5, papillae at 4 / 5 = 0.8.
    for (const Case& c : {Case{3.0, 4.0, 2.5, 3.5}, Case{2.0, 2.0, 4.0, 1.0}, Case{5.0, 1.5, 3.0, 3.0}})
    {
        const Records r(sample(c.x1, c.x2, c.y1, c.y2));
        EXPECT_NEAR(r.margin.getWidthFl(), c.y1 + c.y2, 1e-12);
        EXPECT_NEAR(r.margin.getWidthMd(), c.x1 + c.x2, 1e-12);
        EXPECT_NEAR(r.transform.getCenterFl(), (c.y2 - c.y1) / 2.0, 1e-12);
        EXPECT_NEAR(r.transform.getCenterMd(), (c.x2 - c.x1) / 2.0, 1e-12);
        EXPECT_NEAR(r.margin.getHeightFacial(), 1.5, 1e-12);
        EXPECT_NEAR(r.margin.getHeightLingual(), 2.25, 1e-12);
        EXPECT_NEAR(r.margin.getHeightLeft(), 0.75, 1e-12);
        EXPECT_NEAR(r.margin.getHeightRight(), 1.0, 1e-12);
        // The left and right margin points lie at facial-lingual coordinate 0, so both papillae
        // sit at the same fraction, measured from the facial side.
        EXPECT_NEAR(r.margin.getLeftPapilla().getLoc(), c.y1 / (c.y1 + c.y2), 1e-12);
        EXPECT_NEAR(r.margin.getRightPapilla().getLoc(), c.y1 / (c.y1 + c.y2), 1e-12);
    }
}

TEST(ModelValuesConversion, CopiedAndDefaultedAbutmentFields)
{
    const Records r(sample(3.0, 4.0, 2.5, 3.5));
    const KTV::AbutmentParameters& a = r.abutment;
    EXPECT_EQ(a.getCaseToothId(), 41);
    EXPECT_EQ(a.getImplantId(), 12);
    EXPECT_EQ(a.getScrewId(), 3);
    EXPECT_EQ(r.transform.getAngleFl(), 90.0);
    EXPECT_EQ(r.transform.getHexRotation(), 30.0);
    EXPECT_EQ(a.getPoiDraft(), 4.0);
    // The cusp angle is occRotation less 90: 100 gives 10 here, and 90 gives 0 at the end of the
    // test.
    EXPECT_EQ(a.getCuspAngle(), 10.0);
    EXPECT_EQ(a.getCuspLocFacial(), 2.0);
    EXPECT_EQ(a.getCuspLocLingual(), 4.5);
    EXPECT_EQ(a.getBevelFacial(), 5.0);
    EXPECT_EQ(a.getBevelLingual(), 5.5);
    EXPECT_EQ(a.getCuspHeightFacial(), 8.0);
    EXPECT_EQ(a.getCuspHeightLingual(), 7.0);
    EXPECT_DOUBLE_EQ(a.getFossaHeight(), 15.0 * 0.425);
    EXPECT_EQ(a.getShoulderFacial(), 0.5);
    EXPECT_EQ(a.getShoulderLingual(), 0.4);
    EXPECT_EQ(a.getShoulderLeft(), 0.3);
    EXPECT_EQ(a.getShoulderRight(), 0.2);
    EXPECT_EQ(a.getCuspRoundHeight(), 0.8);
    EXPECT_EQ(a.getCuspRoundWidth(), 0.7);
    EXPECT_EQ(a.getCuspRadius(), 0.35);
    EXPECT_EQ(a.getCingulumRadius(), 10.0);
    for (double angle :
         {a.getEmergAngleFace(), a.getEmergAngleLing(), a.getEmergAngleLeft(), a.getEmergAngleRight()})
        EXPECT_EQ(angle, 15.0);
    for (double radius :
         {a.getEmergRadiusFace(), a.getEmergRadiusLing(), a.getEmergRadiusLeft(), a.getEmergRadiusRight()})
        EXPECT_EQ(radius, 0.2);

    KTV::ModelValues upright = sample(3.0, 4.0, 2.5, 3.5);
    upright.occRotation = 90.0;
    EXPECT_EQ(Records(upright).abutment.getCuspAngle(), 0.0);
}

TEST(ModelValuesConversion, BookkeepingValuesHaveNoEffect)
{
    const KTV::ModelValues base = sample(3.0, 4.0, 2.5, 3.5);
    KTV::ModelValues other = base;
    other.seq = 9;
    other.version = "11.0";
    other.ho = 4.0;
    other.toothIdAngle = 33.0;
    const Records a(base);
    const Records b(other);
    EXPECT_TRUE(a.margin.equals(b.margin));
    EXPECT_TRUE(a.transform.equals(b.transform));
    std::ostringstream first, second;
    first << a.abutment;
    second << b.abutment;
    EXPECT_EQ(first.str(), second.str());
}

TEST(ModelValuesConversion, TiltedAxisAgreesWithADirectEvaluation)
{
    for (const auto& [fl, md] : {std::pair{75.0, 90.0}, {90.0, 100.0}, {80.0, 70.0}})
    {
        KTV::ModelValues values = sample(3.0, 4.0, 2.5, 3.5);
        values.blAngle = fl;
        values.mdAngle = md;
        const Records r(values);
        const KTV::Vector3 n = r.transform.getAxisDirection().getNormalized();
        // Drops the part of p along the axis, which leaves its shadow in the plane through the
        // origin. This needs n at unit length, hence getNormalized() above.
        const auto project = [&](const KTV::Point3& p)
        {
            const double d = n.dot(p);
            return KTV::Point3(p.x - d * n.x, p.y - d * n.y, p.z - d * n.z);
        };
        // Margin points built by hand from sample(): f is (0, -hf, -y1), l is (0, -hl, y2), ml is
        // (-x1, -h1, 0) and mr is (x2, -h2, 0). Heights count downwards along the axis, so the dot
        // products change sign.
        const KTV::Point3 f(0.0, -1.5, -2.5), l(0.0, -2.25, 3.5), ml(-3.0, -0.75, 0.0), mr(4.0, -1.0, 0.0);
        EXPECT_NEAR(r.margin.getHeightFacial(), -n.dot(f), 1e-12) << fl << " " << md;
        EXPECT_NEAR(r.margin.getHeightLingual(), -n.dot(l), 1e-12);
        EXPECT_NEAR(r.margin.getHeightLeft(), -n.dot(ml), 1e-12);
        EXPECT_NEAR(r.margin.getHeightRight(), -n.dot(mr), 1e-12);

        // After a tilt the projected directions need not be perpendicular, so they are
        // orthogonalized before serving as measuring axes. The plain differences are built again
        // below for the widths.
        KTV::Vector3 u(project(f), project(l));
        KTV::Vector3 v(project(ml), project(mr));
        KTV::orthogonalize(u, v);
        // Widths: the extents of the projected points across the other axis.
        const KTV::Vector3 fl2l(project(f), project(l));
        const KTV::Vector3 l2r(project(ml), project(mr));
        EXPECT_NEAR(r.margin.getWidthFl(), fl2l.dot(u), 1e-9) << fl << " " << md;
        EXPECT_NEAR(r.margin.getWidthMd(), l2r.dot(v), 1e-9);
        EXPECT_NEAR(r.margin.getLeftPapilla().getLoc(),
                    u.dot(KTV::Vector3(project(f), project(ml))) / fl2l.dot(u), 1e-9);
        EXPECT_FALSE(std::isnan(r.transform.getCenterFl()));
    }
}

TEST(ModelValuesConversion, CoincidingFacialAndLingualPointsKeepThePapillae)
{
    KTV::test::LogCapture log("morvane.zpr.components.modelvaluesconversion");
    // With y1 and y2 zero and equal heights, both points are (0, -1.5, 0). A papilla location
    // would be 0 / 0, so both keep the value of a fresh record, and one warning is logged.
    KTV::ModelValues values = sample(3.0, 4.0, 0.0, 0.0);
    values.hl = values.hf;
    const Records r(values);
    const KTV::MarginParameters fresh;
    EXPECT_EQ(r.margin.getWidthFl(), 0.0);
    EXPECT_EQ(r.margin.getLeftPapilla().getLoc(), fresh.getLeftPapilla().getLoc());
    EXPECT_EQ(r.margin.getRightPapilla().getLoc(), fresh.getRightPapilla().getLoc());
    EXPECT_FALSE(std::isnan(r.transform.getCenterFl()));
    EXPECT_FALSE(std::isnan(r.transform.getCenterMd()));
    EXPECT_EQ(log.messagesAt("WARN").size(), 1u);

    // Here the left and right points coincide instead. The other width stays 2 + 2 = 4, and both
    // centres are 0 because the distances are symmetric.
    KTV::ModelValues narrow = sample(0.0, 0.0, 2.0, 2.0);
    narrow.h2 = narrow.h1;
    const Records md(narrow);
    EXPECT_EQ(md.margin.getWidthMd(), 0.0);
    EXPECT_NEAR(md.margin.getWidthFl(), 4.0, 1e-12);
    EXPECT_NEAR(md.transform.getCenterMd(), 0.0, 1e-12);
    EXPECT_NEAR(md.transform.getCenterFl(), 0.0, 1e-12);
}

#include "design/constraints/abutment/margin/FlatMargin.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::test::AbutmentTooth;

struct FlatRow
{
    const char* what;
    int flat;
    bool modified;
    bool valid;
    double facial, left, right, lingual; // margin heights
    bool adjusted;                       // papillae and facial location reset, height into the plane
};

// The lingual height the plane of the facial, right and left points gives below the lingual
// point, through the plane and line types.
double planeHeight(KTV::Margin& margin)
{
    const KTV::Plane4 plane(margin.getFacialPoint(), margin.getRightPoint(), margin.getLeftPoint());
    Point3 g = margin.getLingualPoint();
    g.y = 0.0;
    const Point3 x = plane.intersect(KTV::Line(KTV::Vector3(0.0, -1.0, 0.0), g));
    return KTV::Vector3(g, x).dot(KTV::Vector3(0.0, -1.0, 0.0));
}

// The fixture tooth with a flat-margin record of the given heights, papillae and facial location
// off their flat places.
void setMargin(AbutmentTooth& tooth, int flat, double facial, double left, double right, double lingual)
{
    KTV::MarginParameters m = tooth.margin->getParams();
    m.setFlatMargin(flat);
    m.setHeightFacial(facial);
    m.setHeightLeft(left);
    m.setHeightRight(right);
    m.setHeightLingual(lingual);
    m.getLeftPapilla().setLoc(0.3);
    m.getRightPapilla().setLoc(0.7);
    m.setLocFacial(0.1);
    tooth.margin->setMarginParameters(m);
}

TEST(FlatMargin, LingualHeightJoinsThePlaneOfTheOtherThreePoints)
{
    const std::vector<FlatRow> rows = {
        {"flat margin off", 0, true, true, 1.5, 2.5, 2.4, 2.0, false},
        {"record not modified", 1, false, true, 1.5, 2.5, 2.4, 2.0, false},
        {"abutment not valid", 1, true, false, 1.5, 2.5, 2.4, 2.0, false},
        {"level margin", 1, true, true, 2.0, 2.0, 2.0, 3.0, true},
        {"tilted plane", 1, true, true, 1.5, 2.5, 2.4, 2.0, true},
    };
    for (const FlatRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        AbutmentTooth tooth;
        setMargin(tooth, row.flat, row.facial, row.left, row.right, row.lingual);
        KTV::MarginParameters& record = tooth.margin->getParams();
        record.setModified(row.modified);
        record.getLeftPapilla().setModified(false);
        record.getRightPapilla().setModified(false);
        tooth.tree.abutment->setShiftActive(row.valid);
        KTV::Margin& model = *tooth.margin->getMarginModel();
        const double expected = planeHeight(model);

        KTV::FlatMargin rule;
        EXPECT_TRUE(rule.runAfterInterrupt);
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();

        const KTV::MarginParameters& r = tooth.margin->getParams();
        EXPECT_EQ(r.getLeftPapilla().getLoc(), row.adjusted ? 0.5 : 0.3);
        EXPECT_EQ(r.getRightPapilla().getLoc(), row.adjusted ? 0.5 : 0.7);
        EXPECT_EQ(r.getLocFacial(), row.adjusted ? 0.0 : 0.1);
        if (!row.adjusted)
        {
            EXPECT_EQ(r.getHeightLingual(), row.lingual);
            continue;
        }
        EXPECT_NEAR(r.getHeightLingual(), expected, 1e-9);
        EXPECT_NE(r.getHeightLingual(), row.lingual);
        EXPECT_TRUE(r.getLeftPapilla().isModified());
        EXPECT_TRUE(r.isModified());
        // The model draws the handed-back record.
        EXPECT_EQ(model.parameters.getHeightLingual(), r.getHeightLingual());
    }
}

TEST(FlatMargin, HeightAlreadyInThePlaneOnlyResetsThePapillae)
{
    AbutmentTooth tooth;
    setMargin(tooth, 1, 1.5, 2.5, 2.4, 2.0);
    KTV::Margin& model = *tooth.margin->getMarginModel();
    // The lingual height shapes the curve through the other points too: settle it first.
    for (int k = 0;
         k < 200 && std::fabs(planeHeight(model) - tooth.margin->getParams().getHeightLingual()) > 1e-9; ++k)
    {
        KTV::MarginParameters m = tooth.margin->getParams();
        m.setHeightLingual(planeHeight(model));
        tooth.margin->setMarginParameters(m);
    }
    const double kept = tooth.margin->getParams().getHeightLingual();
    ASSERT_LT(std::fabs(planeHeight(model) - kept), 1e-6);
    tooth.margin->getParams().setModified(true);
    KTV::FlatMargin rule;
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    EXPECT_EQ(tooth.margin->getParams().getHeightLingual(), kept);
    EXPECT_EQ(tooth.margin->getParams().getLeftPapilla().getLoc(), 0.5);
    EXPECT_EQ(tooth.margin->getParams().getLocFacial(), 0.0);
}

TEST(FlatMargin, PlaneAlongTheAxisLeavesTheHeightAlone)
{
    // The facial, left and right points one above the other in a vertical plane is impossible for
    // a real margin; a margin collapsed to zero width puts all of them on the axis.
    AbutmentTooth tooth;
    setMargin(tooth, 1, 1.5, 2.5, 2.4, 2.0);
    KTV::MarginParameters m = tooth.margin->getParams();
    m.setWidthFl(0.0);
    m.setWidthMd(0.0);
    tooth.margin->setMarginParameters(m);
    tooth.margin->getParams().setModified(true);
    KTV::FlatMargin rule;
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    EXPECT_TRUE(std::isfinite(tooth.margin->getParams().getHeightLingual()));
    EXPECT_EQ(tooth.margin->getParams().getLeftPapilla().getLoc(), 0.5);
}

TEST(FlatMargin, NameAndDuplicates)
{
    KTV::FlatMargin rule;
    EXPECT_EQ(rule.name, "FlatMargin");
    EXPECT_FALSE(rule.allowDuplicate());
}

} // namespace

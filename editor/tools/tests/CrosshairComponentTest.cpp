// The crosshair drawing: its lines from the five values, the cusp angle's tilt, the 80 dashes, the
// rebuild rule, and the abutment crosshair's values from its abutment and margin.
#include "editor/tools/CrosshairComponent.h"
#include "editor/tools/AbutmentCrosshairComponent.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/models/Margin.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

#include <cmath>
#include <memory>

namespace
{

// Values given directly, to check the drawing alone.
class GivenCrosshair : public brandel::CrosshairComponent
{
public:
    explicit GivenCrosshair(brandel::Component* owner = nullptr)
        : CrosshairComponent("Crosshair", brandel::CaseId(6), 4, nullptr, owner)
    {
    }
    // getOutput gets its numbers through this override, so a test changes the drawing by setting a
    // field and asking for the output again.
    void getCrosshairValues(double& depth, double& cuspLocation, double& cuspAngle, double& width,
                            double& height) override
    {
        ++reads;
        depth = d;
        cuspLocation = z;
        cuspAngle = angle;
        width = w;
        height = h;
    }
    double d = 7.0, z = 1.0, angle = 0.0, w = 6.0, h = 5.0;
    int reads = 0;
};

// Points of polyline cell i.
std::vector<std::array<double, 3>> cellPoints(vtkPolyData* data, vtkIdType i)
{
    // The ids are followed in cell order, so a closed polyline returns its first point again at
    // the end.
    vtkNew<vtkIdList> ids;
    data->GetLines()->GetCellAtId(i, ids);
    std::vector<std::array<double, 3>> points;
    for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k)
    {
        std::array<double, 3> p;
        data->GetPoint(ids->GetId(k), p.data());
        points.push_back(p);
    }
    return points;
}

TEST(Crosshair, SideLinesTiltWithTheCuspAngle)
{
    struct Case
    {
        double angle;
        double firstEnd;  // y of the first side line's end
        double secondTop; // y of the second side line's start
    };
    // W = 6, D = 7: at 30 degrees the first side line ends 0.25 W lower, the second starts 0.25 W higher.
    const Case cases[] = {{0.0, -7.0, -7.0}, {30.0, -7.0 - 1.5, -7.0 + 1.5}, {-30.0, -7.0 + 1.5, -7.0 - 1.5}};
    // The tilt uses the sine: at 30 degrees a side line moves by W / 2 * sin(30) = 3 * 0.5 = 1.5.
    // A negative angle swaps which side is lower.
    for (const Case& c : cases)
    {
        GivenCrosshair crosshair;
        crosshair.angle = c.angle;
        vtkPolyData* output = crosshair.getOutput();
        // The tests pick cells by a fixed order: 0 is the base line, 1 and 2 the side lines, 3 the
        // rectangle, 4 to 83 the dashes and 84 the side offset line.
        ASSERT_EQ(output->GetNumberOfLines(), 4 + 80 + 1);
        const auto base = cellPoints(output, 0);
        EXPECT_DOUBLE_EQ(base[0][0], 3.0);
        EXPECT_DOUBLE_EQ(base[1][0], -3.0);
        const auto first = cellPoints(output, 1);
        EXPECT_NEAR(first[1][1], c.firstEnd, 1e-9) << c.angle;
        const auto second = cellPoints(output, 2);
        EXPECT_NEAR(second[0][1], c.secondTop, 1e-9) << c.angle;
        EXPECT_DOUBLE_EQ(second[0][0], -3.0);
        // The cross-section rectangle, closed, 2 mm wider than H on each side.
        const auto rectangle = cellPoints(output, 3);
        ASSERT_EQ(rectangle.size(), 5u);
        EXPECT_EQ(rectangle.front(), rectangle.back());
        EXPECT_DOUBLE_EQ(rectangle[1][1], -7.0);
        // 4.5 is H / 2 + 2 = 2.5 + 2. It is measured from z = 0, so the cusp location Z = 1 does
        // not move the rectangle.
        EXPECT_DOUBLE_EQ(rectangle[2][2], 4.5);
    }
}

TEST(Crosshair, ScaleIsEightyQuarterDashes)
{
    GivenCrosshair crosshair;
    crosshair.angle = 10.0;
    vtkPolyData* output = crosshair.getOutput();
    ASSERT_EQ(output->GetNumberOfLines(), 85);
    // Not posterior (tooth part unknown): scale offset 8, side offset 4; z0 = Z - H/2.
    const double s = std::sin(10.0 * M_PI / 180.0);
    // The ends lie W / 2 + 8 = 11 from the middle on the tilted line, so y differs from -7 by 11
    // times the sine; z is 1 - 2.5 = -1.5.
    const std::array<double, 3> a = {-3.0 - 8.0, s * 11.0 - 7.0, 1.0 - 2.5};
    const std::array<double, 3> b = {11.0, -7.0 - s * 11.0, 1.0 - 2.5};
    for (vtkIdType i = 0; i < 80; ++i)
    {
        const auto dash = cellPoints(output, 4 + i);
        ASSERT_EQ(dash.size(), 2u);
        for (int k = 0; k < 3; ++k)
        {
            // A dash fills the first quarter of its step, so dash 0 covers 0 to 0.25 / 80 and the
            // last ends at 79.25 / 80, short of b.
            EXPECT_NEAR(dash[0][k], a[k] + (b[k] - a[k]) * i / 80.0, 1e-9);
            EXPECT_NEAR(dash[1][k], a[k] + (b[k] - a[k]) * (i + 0.25) / 80.0, 1e-9);
        }
    }
    // This line uses the side offset of 4 in place of 8, which puts its ends at x = -7 and 7 along
    // the same tilt.
    const auto offset = cellPoints(output, 84);
    EXPECT_NEAR(offset[0][0], -3.0 - 4.0, 1e-9);
    EXPECT_NEAR(offset[1][1], -7.0 - s * 7.0, 1e-9);
}

TEST(Crosshair, RebuiltOnlyWhenAValueOrTheScaleChanges)
{
    GivenCrosshair crosshair;
    vtkPolyData* first = crosshair.getOutput();
    EXPECT_EQ(crosshair.getOutput().Get(), first) << "unchanged values build once";
    // Hiding the scale drops the 80 dashes and the offset line with them, so 85 cells become 4.
    crosshair.setShowScale(false);
    vtkPolyData* plain = crosshair.getOutput();
    EXPECT_NE(plain, first);
    EXPECT_EQ(plain->GetNumberOfLines(), 4);
    EXPECT_EQ(crosshair.getOutput().Get(), plain);
    crosshair.w = 6.5;
    EXPECT_NE(crosshair.getOutput().Get(), plain);
    EXPECT_EQ(crosshair.getId(), -1);
}

TEST(Crosshair, LabelHeightFollowsTheToothClass)
{
    struct Case
    {
        int tooth;
        double labelHeight;
    };
    // Z = 1, W = 6: anterior Z - W/2 + 0.1, posterior 0.1.
    const Case cases[] = {{8, 1.0 - 3.0 + 0.1}, {24, 1.0 - 3.0 + 0.1}, {4, 0.1}, {30, 0.1}};
    for (const Case& c : cases)
    {
        // The crosshair itself is made with tooth 4 in every case, so the class must come from the
        // owner's tooth number.
        KTV::TitaniumAbutmentComp owner("TitaniumAbutment", brandel::CaseId(6), c.tooth, false);
        GivenCrosshair crosshair(&owner);
        crosshair.getOutput();
        EXPECT_NEAR(crosshair.getLabelHeight(), c.labelHeight, 1e-12) << c.tooth;
        EXPECT_EQ(crosshair.getLabelOffset(), 8.0);
    }
}

TEST(AbutmentCrosshair, ValuesFromTheAbutmentAndItsUnitsMargin)
{
    KTV::ToothUnitComp unit("ToothUnit", brandel::CaseId(6), 5);
    // The margin hangs on the unit and not on the abutment, so the crosshair has to reach it
    // through the unit they share.
    auto* margin = new KTV::MarginComp("Margin", brandel::CaseId(6), 5);
    unit.addChild(margin);
    ASSERT_NE(margin->getMarginModel(), nullptr);
    margin->getMarginModel()->parameters.setWidthMd(7.5);
    margin->getMarginModel()->parameters.setWidthFl(9.0);
    auto* abutment = new KTV::TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(6), 5, false);
    unit.addChild(abutment);
    abutment->getParams().setCuspHeightFacial(4.0);
    abutment->getParams().setCuspHeightLingual(5.5);
    abutment->getParams().setCuspLocFacial(1.25);
    abutment->getParams().setCuspAngle(12.0);
    brandel::AbutmentCrosshairComponent crosshair("Abutment.Crosshair", brandel::CaseId(6), 5, abutment,
                                                  abutment);
    double depth = 0, location = 0, angle = 0, width = 0, height = 0;
    crosshair.getCrosshairValues(depth, location, angle, width, height);
    EXPECT_DOUBLE_EQ(depth, 7.5);
    EXPECT_DOUBLE_EQ(location, 1.25);
    EXPECT_DOUBLE_EQ(angle, 12.0);
    // The width comes from the margin's WidthMd and the height from its WidthFl; the different
    // values 7.5 and 9 would show a swap.
    EXPECT_DOUBLE_EQ(width, 7.5);
    EXPECT_DOUBLE_EQ(height, 9.0);

    // Another owner leaves the outputs as they are.
    brandel::AbutmentCrosshairComponent orphan("Abutment.Crosshair", brandel::CaseId(6), 5, nullptr, &unit);
    // One variable is passed for the five outputs, so a different value written to any of them
    // last would show as a change from 3.
    double kept = 3.0;
    orphan.getCrosshairValues(kept, kept, kept, kept, kept);
    EXPECT_EQ(kept, 3.0);
}

} // namespace

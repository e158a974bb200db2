#include "components/abutments/AbutmentComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "design/models/Margin.h"
#include "editor/3DWidgets/MarginHandleWidget.h"
#include "geometry/vocabulary/Point3.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using KTV::Point3;

// A unit handing out its own margin model and records.
class MarginUnit : public KTV::ToothUnitComp
{
public:
    explicit MarginUnit(int tooth) : ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth) {}
    KTV::MarginParameters* getActiveMarginParameters() override { return &margin.parameters; }
    KTV::Margin* getActiveMarginModel() override { return &margin; }
    KTV::AbutmentParameters* getAbutmentParametersOfUnit() override { return &abutmentParameters; }
    KTV::Margin margin{100};
    KTV::AbutmentParameters abutmentParameters;
};

class MarginAbutment : public KTV::AbutmentComp
{
public:
    explicit MarginAbutment(int tooth) : AbutmentComp("Abutment", brandel::CaseId(7), tooth, false) {}
    int getId() const override { return 100 + getToothNumber(); }
};

class MarginProbe : public brandel::MarginHandleWidget
{
public:
    using MarginHandleWidget::MarginHandleWidget;
    void keys() { defineHandles(); }
    Point3 at(int id)
    {
        m_currentHandleId = id;
        return getHandlePoint();
    }
    // The value of a drag of the handle by the local offset.
    std::vector<double> drag(int id, double dx, double dy, double dz)
    {
        const Point3 h = at(id);
        vtkNew<vtkMatrix4x4> m;
        getWorldMatrix(m);
        const double local[4] = {h.x + dx, h.y + dy, h.z + dz, 1.0};
        double world[4];
        m->MultiplyPoint(local, world);
        std::vector<int> ids;
        std::vector<double> values;
        computeValues(world, 0, 1, id, ids, values);
        return values;
    }
    double value(int id, double dx, double dy, double dz)
    {
        const std::vector<double> v = drag(id, dx, dy, dz);
        return v.size() == 1 ? v[0] : std::nan("");
    }
};

class MarginHandleValues : public ::testing::Test
{
protected:
    MarginHandleValues()
    {
        KTV::MarginParameters& p = unit->margin.parameters;
        p.setHeightFacial(1.5);
        p.setHeightLingual(2.5);
        p.setHeightLeft(3.2);
        p.setHeightRight(3.0);
        p.setWidthFl(8.0);
        p.setWidthMd(6.5);
        p.setWidthFacial(0.3);
        p.setWidthLingual(0.3);
        unit->addChild(abutment);
    }
    std::unique_ptr<MarginUnit> unit = std::make_unique<MarginUnit>(14);
    MarginAbutment* abutment = new MarginAbutment(14);
};

TEST_F(MarginHandleValues, PositionsFollowTheMarginPoints)
{
    MarginProbe w(abutment, "Margin.MarginFacial#14");
    KTV::Margin& m = unit->margin;
    double f, l, left, right;
    w.getDepths(f, l, left, right);
    const Point3 F = m.getFacialPoint();
    EXPECT_NEAR(w.at(8).y, F.y - f, 1e-12);
    EXPECT_NEAR(w.at(12).x, F.x, 1e-12);
    // The facial width ends a quarter of the width times the contour length either side.
    EXPECT_NEAR(w.at(14).x - w.at(13).x, 0.5 * 0.3 * m.length, 1e-9);
    ASSERT_GT(m.length, 10.0);
    // Contour weight 3 puts the handle on the bounding corner, weight 0 on the margin point.
    m.parameters.setContourFaceLeftWeight(3.0);
    EXPECT_NEAR(w.at(39).x, m.getLeftPoint().x, 1e-9);
    m.parameters.setContourFaceLeftWeight(0.0);
    EXPECT_NEAR(w.at(39).x, m.getFacialPoint().x, 1e-9);
}

TEST_F(MarginHandleValues, DragsGiveClampedValues)
{
    MarginProbe w(abutment, "Margin.MarginWidthFacialRight#14");
    KTV::Margin& m = unit->margin;
    EXPECT_DOUBLE_EQ(w.value(14, 30.0, 0.0, 0.0), 0.5);
    EXPECT_DOUBLE_EQ(w.value(14, -30.0, 0.0, 0.0), 0.1);
    EXPECT_DOUBLE_EQ(w.value(13, 30.0, 0.0, 0.0), 0.1);
    const double P = m.length;
    EXPECT_NEAR(w.value(14, 0.01 * P, 0.0, 0.0), 0.34, 1e-9);
    // Heights: down is -y, the margin height grows.
    EXPECT_NEAR(w.value(8, 0.0, -0.5, 0.0), 2.0, 1e-9);
    // The facial width delta is relative: -Dz of the step.
    EXPECT_NEAR(w.value(0, 0.0, 0.0, -0.25), 0.25, 1e-9);
    // Locations, papilla weights and contour weights within their ranges.
    EXPECT_DOUBLE_EQ(w.value(12, 100.0, 0.0, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(w.value(17, 0.0, 0.0, -100.0), -1.0);
    EXPECT_DOUBLE_EQ(w.value(23, 100.0, 0.0, 0.0), 0.2);
    EXPECT_DOUBLE_EQ(w.value(27, 100.0, 0.0, 0.0), 3.0);
    EXPECT_DOUBLE_EQ(w.value(41, 100.0, 0.0, 0.0), 3.0);
    EXPECT_DOUBLE_EQ(w.value(41, -100.0, 0.0, 0.0), 0.1);
    // An emergence height dragged below its anchor stays at 0.
    unit->abutmentParameters.setEmergHeightFace(0.5);
    EXPECT_EQ(w.value(4, 0.0, -3.0, 0.0), 0.0);
    EXPECT_NEAR(w.value(4, 0.0, 0.25, 0.0), 0.75, 1e-9);
    // Ids without a key give nothing.
    EXPECT_TRUE(w.drag(35, 1.0, 0.0, 0.0).empty());
}

TEST_F(MarginHandleValues, MesialDepthLowersTheMesialHandle)
{
    MarginProbe w(abutment, "Margin.MarginLeft#14");
    double f, l, left, right;
    w.getDepths(f, l, left, right);
    KTV::Margin& m = unit->margin;
    EXPECT_NEAR(w.at(10).y, m.getLeftPoint().y - left, 1e-12);
    EXPECT_NEAR(w.at(11).y, m.getRightPoint().y - right, 1e-12);
}

} // namespace

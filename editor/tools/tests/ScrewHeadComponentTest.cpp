// The screw head below an abutment's counterbore, with and without its chamfer cone, built once;
// the POI tool's empty output.
#include "editor/tools/ScrewHeadComponent.h"
#include "editor/tools/POIComponent.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/commands/update/SelectRecCmd.h"

#include <gtest/gtest.h>

#include <vtkPolyData.h>

#include <cmath>

namespace
{

class ScrewAbutment : public KTV::TitaniumAbutmentComp
{
public:
    ScrewAbutment() : TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(4), 6, false) {}
    using AbutmentComp::m_interface;
    using AbutmentComp::m_screw;
};

TEST(ScrewHead, HeadHangsBelowTheCounterboreWithItsChamferCone)
{
    struct Case
    {
        double chamferHeight;
        double chamferAngle; // degrees
        bool cone;
        double bottom;
        double capRadius;
    };
    // Head 1.5 high below a counterbore of 0.7: ring B at chamfer height - 2.2, the cone's end at -2.2.
    const Case cases[] = {
        {0.0, 0.0, false, -2.2, 1.2},
        {0.5, 0.0, false, -1.7, 1.2}, // a chamfer needs both values
        {0.0, 45.0, false, -2.2, 1.2},
        {0.4, 45.0, true, -2.2, 1.2 - 0.4},
    };
    vtkIdType plainCells = 0;
    for (const Case& c : cases)
    {
        ScrewAbutment abutment;
        abutment.m_screw.headDia = 2.4;
        abutment.m_screw.headHeight = 1.5;
        abutment.m_screw.chamferHeight = c.chamferHeight;
        abutment.m_screw.chamferAngle = c.chamferAngle;
        abutment.m_interface.cboreHeight = 0.7;
        brandel::ScrewHeadComponent head("ScrewHead", brandel::CaseId(4), 6, nullptr, &abutment);
        EXPECT_EQ(head.getId(), -1);
        KTV::SelectRecCmd select;
        head.dbselect(select);
        vtkSmartPointer<vtkPolyData> solid = head.getOutput();
        ASSERT_TRUE(solid);
        const vtkIdType cells = solid->GetNumberOfPolys() + solid->GetNumberOfStrips();
        if (!c.cone)
            plainCells = cells;
        else
            EXPECT_GT(cells, plainCells) << "the cone adds a second ruled surface";
        double b[6];
        solid->GetBounds(b);
        EXPECT_NEAR(b[3], -0.7, 1e-6);
        EXPECT_NEAR(b[2], c.bottom, 1e-6);
        EXPECT_NEAR(b[1], 1.2, 1e-6);
        // The cap closes the lowest ring: its radius is the head's or the cone's end.
        double lowest = 0.0;
        for (vtkIdType i = 0; i < solid->GetNumberOfPoints(); ++i)
        {
            double p[3];
            solid->GetPoint(i, p);
            if (std::abs(p[1] - b[2]) < 1e-6)
                lowest = std::max(lowest, std::hypot(p[0], p[2]));
        }
        EXPECT_NEAR(lowest, c.capRadius, 1e-6) << c.chamferHeight << " " << c.chamferAngle;
    }
}

TEST(ScrewHead, BuiltOnceAndOnlyFromAnAbutmentOwner)
{
    ScrewAbutment abutment;
    abutment.m_screw.headDia = 2.0;
    abutment.m_screw.headHeight = 1.0;
    brandel::ScrewHeadComponent head("ScrewHead", brandel::CaseId(4), 6, nullptr, &abutment);
    KTV::SelectRecCmd select;
    head.dbselect(select);
    vtkPolyData* first = head.getOutput();
    abutment.m_screw.headDia = 5.0;
    head.dbselect(select);
    EXPECT_EQ(head.getOutput().Get(), first);
    double b[6];
    first->GetBounds(b);
    EXPECT_NEAR(b[1], 1.0, 1e-6);

    // Another owner leaves the zeroed record: a head of no size.
    brandel::POIComponent notAnAbutment("POITool", brandel::CaseId(4), 6, nullptr);
    brandel::ScrewHeadComponent orphan("ScrewHead", brandel::CaseId(4), 6, nullptr, &notAnAbutment);
    orphan.dbselect(select);
    orphan.getOutput()->GetBounds(b);
    EXPECT_NEAR(b[1] - b[0], 0.0, 1e-12);
    EXPECT_NEAR(b[3] - b[2], 0.0, 1e-12);

    EXPECT_EQ(notAnAbutment.getId(), -1);
    EXPECT_EQ(notAnAbutment.getOutput(), nullptr);
}

} // namespace

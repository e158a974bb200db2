#include "design/solids/HealingAbutment.h"

#include "data/records/TransformParameters.h"
#include "design/models/Margin.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using KTV::Point3;

TEST(HealingHandlePoints, MarginPointsRaisedByTheirHealingHeights)
{
    KTV::TransformParameters transform;
    KTV::Margin margin(100);
    KTV::MarginParameters m;
    m.setHeightFacial(1.5);
    m.setHeightLingual(2.5);
    m.setHeightLeft(2.0);
    m.setHeightRight(1.8);
    margin.parameters = m;
    margin.setTransformParameters(&transform);

    KTV::HealingAbutment healing(true);
    healing.margin = &margin;
    healing.abutmentParameters.setHealingHeightFacial(3.0);
    healing.abutmentParameters.setHealingHeightLingual(4.0);
    healing.abutmentParameters.setHealingHeightLeft(5.0);
    healing.abutmentParameters.setHealingHeightRight(6.0);

    struct Row
    {
        std::function<Point3()> handle;
        std::function<Point3()> marginPoint;
        double height;
    };
    const std::vector<Row> rows = {
        {[&] { return healing.getFacialHeightHandlePoint(); }, [&] { return margin.getFacialPoint(); }, 3.0},
        {[&] { return healing.getLingualHeightHandlePoint(); }, [&] { return margin.getLingualPoint(); },
         4.0},
        {[&] { return healing.getLeftHeightHandlePoint(); }, [&] { return margin.getLeftPoint(); }, 5.0},
        {[&] { return healing.getRightHeightHandlePoint(); }, [&] { return margin.getRightPoint(); }, 6.0},
    };
    for (const Row& row : rows)
    {
        // The getter brings the margin up to date itself.
        margin.parameters.setWidthFl(margin.parameters.getWidthFl() + 0.1);
        const Point3 handle = row.handle();
        const Point3 expected = row.marginPoint();
        EXPECT_DOUBLE_EQ(handle.x, expected.x);
        EXPECT_DOUBLE_EQ(handle.y, expected.y - row.height);
        EXPECT_DOUBLE_EQ(handle.z, expected.z);
    }
    EXPECT_NEAR(healing.getFacialHeightHandlePoint().y, -1.5 - 3.0, 1e-9);

    KTV::HealingAbutment noMargin(false);
    noMargin.abutmentParameters.setHealingHeightRight(2.0);
    EXPECT_EQ(noMargin.getRightHeightHandlePoint(), Point3(0.0, -2.0, 0.0));
}

} // namespace

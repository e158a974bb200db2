/*
 * Checks the points at which the healing height handles are placed: a reference point moved along
 * negative y by the matching healing height. The four side handles start from the margin's points
 * and must refresh a changed margin first. The bore handle starts from the reference that the
 * model's update places, so a subclass replaces update to make that reference predictable. Models
 * without a margin or a dome fall back to the origin.
 */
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

    // The getters are stored as functions, so they run inside the loop, after that row's margin
    // change.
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
        // The handle is read before the margin point, so the margin point getter cannot be what
        // refreshed the margin.
        const Point3 handle = row.handle();
        const Point3 expected = row.marginPoint();
        EXPECT_DOUBLE_EQ(handle.x, expected.x);
        EXPECT_DOUBLE_EQ(handle.y, expected.y - row.height);
        EXPECT_DOUBLE_EQ(handle.z, expected.z);
    }
    // A fixed value beside the relative checks: the facial margin height 1.5 and healing height
    // 3.0 add up to y = -4.5.
    EXPECT_NEAR(healing.getFacialHeightHandlePoint().y, -1.5 - 3.0, 1e-9);

    KTV::HealingAbutment noMargin(false);
    noMargin.abutmentParameters.setHealingHeightRight(2.0);
    EXPECT_EQ(noMargin.getRightHeightHandlePoint(), Point3(0.0, -2.0, 0.0));
}

// The dome step is another part's; this one places the bore reference as that step would.
class DomedHealing : public KTV::HealingAbutment
{
public:
    DomedHealing() : KTV::HealingAbutment(true) {}
    int update() override
    {
        ++updates;
        // The y differs with each update, -5.0 after the first and -6.0 after the second, so a
        // stale reference would show in the handle.
        boreReferencePoint = Point3(0.25, -4.0 - updates, 0.5);
        return 0;
    }
    int updates = 0;
};

TEST(HealingHandlePoints, BorePointUpdatesTheModelAndIsRaisedByTheBoreHeight)
{
    DomedHealing healing;
    healing.abutmentParameters.setHealingHeightBore(3.0);
    // Raised by the bore height from the reference of this very update.
    EXPECT_EQ(healing.getBoreHandlePoint(), Point3(0.25, -8.0, 0.5));
    EXPECT_EQ(healing.updates, 1);
    // With a bore height of 0 the handle is the reference itself, now at -6.0 from the second
    // update.
    healing.abutmentParameters.setHealingHeightBore(0.0);
    EXPECT_EQ(healing.getBoreHandlePoint(), Point3(0.25, -6.0, 0.5));
    EXPECT_EQ(healing.updates, 2);

    // Before any dome the reference is the origin.
    KTV::HealingAbutment undomed(false);
    undomed.abutmentParameters.setHealingHeightBore(2.5);
    EXPECT_EQ(undomed.getBoreHandlePoint(), Point3(0.0, -2.5, 0.0));
}

} // namespace

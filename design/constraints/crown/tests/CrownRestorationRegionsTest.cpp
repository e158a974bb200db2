// The restoration rule's region measure of a statistical crown against the output's target.
#include "design/constraints/crown/CrownRestorationValidator.h"

#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace restoration_region_checks
{

using KTV::Point3;

// A statistical crown with the gap output of its tooth; planes in the crown frame as targets.
struct RegionTooth
{
    // The output hangs below the case root and names the tooth, which lets the rule get from the
    // crown to the targets added under the output later.
    explicit RegionTooth(int tooth) : crown(tooth)
    {
        output = new KTV::Dfd2OutputComp("Dfd2Output", crown.tree.id, 0, nullptr, 1);
        output->setTeeth({tooth});
        crown.tree.root->addChild(output);
    }
    // A square of 2 x 60 mm cells in the crown's plane coordinate axis = value, corners in case
    // coordinates.
    KTV::PointMatrix plane(int axis, double value, int cells = 2)
    {
        // The grid has one more point than cells per side and spans -60 to 60: 2 cells give the
        // coordinates -60, 0 and 60, and 4 cells give steps of 30.
        KTV::PointMatrix grid(unsigned(cells + 1), unsigned(cells + 1));
        for (int i = 0; i <= cells; ++i)
            for (int j = 0; j <= cells; ++j)
            {
                const double u = -60.0 + 120.0 * i / cells;
                const double v = -60.0 + 120.0 * j / cells;
                Point3 p = axis == 0   ? Point3(value, u, v)
                           : axis == 1 ? Point3(u, value, v)
                                       : Point3(u, v, value);
                // The plane is laid out in the crown frame but targets hold case coordinates, so
                // each corner is converted. The tests can then compare vertex coordinates with the
                // plane's value directly.
                grid.getPoint(unsigned(i), unsigned(j)) = crown.tree.crown->localToWorldPoint(p, false);
            }
        return grid;
    }
    // Each grid point gets the same colour. A blue of 1.0 makes the whole target count as marked,
    // which the anterior test needs for its extra values; 0.0 leaves it unmarked.
    void addTarget(const KTV::PointMatrix& grid, double blue)
    {
        KTV::PointMatrix colors(grid.rows(), grid.cols());
        for (unsigned i = 0; i < grid.rows(); ++i)
            for (unsigned j = 0; j < grid.cols(); ++j)
                colors.getPoint(i, j) = Point3(0.0, 0.0, blue);
        target = new KTV::RestorationTargetComp("RestorationTarget", crown.tree.id, 0, grid, colors);
        output->addChild(target);
    }
    std::vector<double> solve()
    {
        // The rule receives no target of its own and has to find the one below the output, so
        // addTarget must be called before this.
        const KTV::OptWeightConfig weights("Crown.Default", 1.0);
        KTV::CrownRestorationValidator rule(1, &weights);
        rule.init(crown.tree.crown, nullptr);
        rule.solve();
        return rule.penalties;
    }
    // The at() throws std::out_of_range for a region the model does not have, so a misspelt name
    // fails the test instead of adding an empty list.
    const std::vector<std::uint32_t>& region(const char* name) { return crown.model->getRegions().at(name); }
    const Point3& vertex(std::uint32_t i) { return crown.model->getCurrentVertices().at(i); }

    KTV::test::StatisticalCrownTooth crown;
    KTV::Dfd2OutputComp* output = nullptr; // owned by the case
    KTV::RestorationTargetComp* target = nullptr;
};

TEST(CrownRestorationRegions, WeightsAndMissValuesByRegion)
{
    RegionTooth t(19);
    // A target plane facial of the crown: only the facial and lingual rays (along z) reach it.
    const double z0 = -12.0;
    t.addTarget(t.plane(2, z0), 0.0);
    const std::vector<double> values = t.solve();
    const auto& facial = t.region("facial");
    const auto& lingual = t.region("lingual");
    const auto& occlusal = t.region("occlusal");
    const auto& left = t.region("left");
    const auto& right = t.region("right");
    // Each region vertex yields one value, hit or miss, in the order facial, lingual, occlusal,
    // left, right. The running index k below depends on that order.
    ASSERT_EQ(values.size(), facial.size() + lingual.size() + occlusal.size() + left.size() + right.size());
    std::size_t k = 0;
    // Facial hits weigh 1.5 and lingual hits 1.0: a vertex at z = -4 lies 8 mm from the plane and
    // gives 12 as facial but 8 as lingual. The distance is not capped at 1 here.
    for (std::uint32_t i : facial)
        EXPECT_NEAR(values[k++], 1.5 * std::fabs(t.vertex(i).z - z0), 1e-6) << "facial " << i;
    for (std::uint32_t i : lingual)
        EXPECT_NEAR(values[k++], 1.0 * std::fabs(t.vertex(i).z - z0), 1e-6) << "lingual " << i;
    // Misses: 2.0 occlusal (posterior weight 2.0 never applies), 0 left and right.
    for (std::size_t n = 0; n < occlusal.size(); ++n)
        EXPECT_EQ(values[k++], 2.0);
    for (std::size_t n = 0; n < left.size() + right.size(); ++n)
        EXPECT_EQ(values[k++], 0.0);
}

TEST(CrownRestorationRegions, AdjacentToothAnswersTheSideRegions)
{
    RegionTooth t(19);
    t.addTarget(t.plane(2, -12.0), 0.0);
    // The left neighbour: a plane 0.3 mm left of the crown's leftmost left-region vertex.
    double leftmost = std::numeric_limits<double>::max();
    for (std::uint32_t i : t.region("left"))
        leftmost = std::min(leftmost, t.vertex(i).x);
    // The plane lies just outside the left region, so every left vertex has a hit and the leftmost
    // one is exactly 0.3 mm away.
    auto* neighbour =
        new KTV::AdjacentToothComp("AdjacentTooth", t.crown.tree.id, 18, t.plane(0, leftmost - 0.3));
    neighbour->setSide(1);
    t.output->addChild(neighbour);
    const std::vector<double> values = t.solve();
    const std::size_t first =
        t.region("facial").size() + t.region("lingual").size() + t.region("occlusal").size();
    // Starts past the facial, lingual and occlusal values, which belong to the target and not to
    // the neighbour.
    std::size_t k = first;
    bool sawPointThree = false;
    for (std::uint32_t i : t.region("left"))
    {
        const double d = std::fabs(t.vertex(i).x - (leftmost - 0.3));
        EXPECT_NEAR(values[k++], 0.5 * d, 1e-6);
        // Without this flag the loop would also pass on an empty left region, never having
        // measured the 0.3 mm case.
        sawPointThree = sawPointThree || std::fabs(d - 0.3) < 1e-9;
    }
    EXPECT_TRUE(sawPointThree); // 0.3 mm away gives 0.15
    // No right neighbour: the target ray misses, the miss value 0.
    for (std::size_t n = 0; n < t.region("right").size(); ++n)
        EXPECT_EQ(values[k++], 0.0);
}

TEST(CrownRestorationRegions, AnteriorOcclusalAddsTheMarkedHitAndClosestMarkedPoint)
{
    RegionTooth t(8);
    const double y0 = -15.0;
    // Four cells give 25 corners 30 mm apart, so the nearest corner is generally farther away than
    // the plane itself and the two distances can be told apart.
    const KTV::PointMatrix grid = t.plane(1, y0, 4);
    t.addTarget(grid, 1.0);
    const std::vector<double> values = t.solve();
    const auto& occlusal = t.region("occlusal");
    // An anterior occlusal vertex yields three values in a row: the weighted hit, the marked hit
    // and the distance to the closest marked point. They are interleaved per vertex, not stored as
    // three blocks.
    ASSERT_EQ(values.size(), t.region("facial").size() + t.region("lingual").size() + 3 * occlusal.size() +
                                 t.region("left").size() + t.region("right").size());
    std::size_t k = t.region("facial").size() + t.region("lingual").size();
    for (std::uint32_t i : occlusal)
    {
        const double d = std::fabs(t.vertex(i).y - y0);
        EXPECT_NEAR(values[k++], d, 1e-6); // anterior weight 1.0
        EXPECT_NEAR(values[k++], d, 1e-6); // the marked region's hit
        // The corners are in case coordinates, so the vertex has to be converted before distances
        // are taken.
        const Point3 p = t.crown.tree.crown->localToWorldPoint(t.vertex(i), false);
        double nearest = std::numeric_limits<double>::max();
        // A plain search over all corners gives the expected value independently of the rule. No
        // colour test is needed because every corner is marked.
        for (unsigned r = 0; r < grid.rows(); ++r)
            for (unsigned c = 0; c < grid.cols(); ++c)
                nearest = std::min(nearest, KTV::Vector3(p, grid.getPoint(r, c)).length());
        EXPECT_NEAR(values[k++], nearest, 1e-6);
    }
}

TEST(CrownRestorationRegions, WithoutTargetThePreviousPenaltiesStay)
{
    RegionTooth t(19);
    const KTV::OptWeightConfig weights("Crown.Default", 1.0);
    KTV::CrownRestorationValidator rule(1, &weights);
    rule.init(t.crown.tree.crown, nullptr);
    // The seeded 7.0 has to survive: without a target, solve neither clears nor refills the list,
    // unlike a solve that finds one.
    rule.penalties = {7.0};
    rule.solve();
    EXPECT_EQ(rule.penalties, std::vector<double>{7.0});
    // A crown model without the region lists: the lookup's exception leaves solve.
    t.addTarget(t.plane(2, -12.0), 0.0);
    // The target has to be in place first, as solve without one just keeps the old penalties. The
    // rule was initialised before the target existed, so this also relies on solve finding it at
    // call time.
    t.crown.model->getRegions().erase("left");
    EXPECT_THROW(rule.solve(), std::out_of_range);
}

} // namespace restoration_region_checks

// The restoration rule's sampled-surface measure of a parametric crown against a target.
#include "design/constraints/crown/CrownRestorationValidator.h"

#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/ITargetComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "geometry/tests/LogCapture.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace restoration_sampled_checks
{

using KTV::Point3;
using KTV::Vector3;

// A target that answers every ray of the listed channels at a fixed distance.
class FixedTarget : public KTV::ITargetComp
{
public:
    // Inside the initialisers the parameters hide the members of the same name, so
    // std::move(channels) empties the by-value parameter, not the member.
    FixedTarget(double distance, std::set<int> channels, bool restoration)
        : distance(distance), channels(std::move(channels)), restoration(restoration)
    {
    }
    // The answer depends on the channel alone. A miss leaves d and point as the caller passed
    // them; a hit puts the point at origin + distance x direction, which lies d away from the
    // origin only when the direction has unit length.
    bool intersect(const Point3& origin, const Vector3& direction, double& d, Point3& point,
                   int channel) override
    {
        if (!channels.count(channel))
            return false;
        d = distance;
        point = Point3(origin.x + distance * direction.x, origin.y + distance * direction.y,
                       origin.z + distance * direction.z);
        return true;
    }
    Point3 getClosestMarkedPoint(const Point3& p, int, int& index) override
    {
        // Index -1 marks that no point was found, and the query point itself comes back.
        index = -1;
        return p;
    }
    KTV::Octree* getOctree() override { return nullptr; }
    bool usesRestoration() override { return restoration; }

    double distance;
    std::set<int> channels;
    bool restoration;
};

// A posterior parametric crown in a case with the cast-feature output of its gap.
struct SampledTooth
{
    // The output must list the crown's own tooth number, 3. With no output in the tree the rule
    // leaves its penalties alone, as the last test shows.
    SampledTooth() : crown(3)
    {
        auto* output = new KTV::Dfd2OutputComp("Dfd2Output", crown.tree.id, 0, nullptr, 1);
        output->setTeeth({3});
        crown.tree.root->addChild(output);
    }
    KTV::test::ParametricCrownTooth crown;
};

// Runs the rule once with a plain target and once with a restoration target, which widens the side
// grids from 6 to 10 columns. Every ray hits at 0.5, so differences between the values come from
// the row weights alone.
TEST(CrownRestorationSampled, RowWeightsOfTheSideAndOcclusalGrids)
{
    for (const bool restoration : {false, true})
    {
        SCOPED_TRACE(restoration);
        SampledTooth tooth;
        KTV::OptWeightConfig weights("Crown.Default", 8.0);
        KTV::CrownRestorationValidator rule(new FixedTarget(0.5, {0, 1, 2}, restoration), 1, &weights);
        EXPECT_FALSE(rule.allowDuplicate());
        rule.init(tooth.crown.tree.crown, nullptr);
        KTV::test::LogCapture log("morvane.zpr.constraints.crownrestorationvalidator");
        rule.solve();
        // Facial and lingual grids of 5 rows, 6 (or 10) columns: rows 0-3 weighted 1, 2, 3, 2.
        const std::size_t cols = restoration ? 10 : 6;
        // Stops the test when there are no occlusal values: the unsigned subtraction below would
        // wrap round for a shorter list.
        ASSERT_GT(rule.penalties.size(), 8 * cols);
        const double side[4] = {1, 2, 3, 2};
        // k / cols is the row and % 4 starts again at the lingual grid. With 6 columns, k = 12 is
        // facial row 2 and expects 8 x 0.5 x 3 = 12, while k = 24 is the first lingual value and
        // expects 4.
        for (std::size_t k = 0; k < 8 * cols; ++k)
            EXPECT_NEAR(rule.penalties[k], 8.0 * 0.5 * side[(k / cols) % 4], 1e-9) << k;
        // The occlusal grid of 6 rows weighted 1, 2, 3, 2, 1, 0 from the facial rows' centre.
        const std::size_t occlusal = rule.penalties.size() - 8 * cols;
        ASSERT_EQ(occlusal % 6, 0u);
        const std::size_t occlusalCols = occlusal / 6;
        // The last row weighs 0 but still fills its slots, so the occlusal part divides by 6 rows
        // and not by 5.
        const double top[6] = {1, 2, 3, 2, 1, 0};
        for (std::size_t k = 0; k < occlusal; ++k)
            EXPECT_NEAR(rule.penalties[8 * cols + k], 8.0 * 0.5 * top[k / occlusalCols], 1e-9) << k;
        // The logged facial total leaves out the configured weight: the 8 in it is the row sum 1 +
        // 2 + 3 + 2, giving 0.5 x 8 x 6 = 24 for 6 columns and 40 for 10.
        const std::vector<std::string> lines = log.messagesAt("DEBUG");
        EXPECT_NE(
            std::find(lines.begin(), lines.end(), "~~~~~~ penalty facial: " + KTV::toString(0.5 * 8 * cols)),
            lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "~~~~~~ penalty facial maximum distance: " + KTV::toString(0.5)),
                  lines.end());
    }
}

TEST(CrownRestorationSampled, MissesCountOneAndTheOcclusalRayTriesEveryRegion)
{
    SampledTooth tooth;
    KTV::OptWeightConfig weights("Crown.Default", 1.0);
    // Only the lingual region answers: facial rays miss, occlusal rays find it last.
    KTV::CrownRestorationValidator rule(new FixedTarget(0.25, {1}, false), 1, &weights);
    rule.init(tooth.crown.tree.crown, nullptr);
    rule.solve();
    const std::size_t cols = 6;
    ASSERT_GT(rule.penalties.size(), 8 * cols);
    // A miss costs a flat 1 whatever its row, so row 2 expects 1 here and not 3.
    for (std::size_t k = 0; k < 4 * cols; ++k)
        EXPECT_EQ(rule.penalties[k], 1.0 * rule.weight) << k;
    EXPECT_NEAR(rule.penalties[4 * cols], 0.25 * rule.weight, 1e-12);
    const std::size_t occlusalCols = (rule.penalties.size() - 8 * cols) / 6;
    // Third occlusal row, weight 3: a hit at 0.25 gives 0.75, which a miss counted as 1 could not.
    EXPECT_NEAR(rule.penalties[8 * cols + 2 * occlusalCols], 0.25 * 3 * rule.weight, 1e-12);
}

// Covers both ways the measure can lack its input: no output in the tree, and an output with no
// target to measure against. The preset penalties are values the rule did not compute, so finding
// them again proves that nothing was cleared or rewritten.
TEST(CrownRestorationSampled, WithoutOutputThePreviousPenaltiesStay)
{
    KTV::test::ParametricCrownTooth crown(3);
    KTV::OptWeightConfig weights("Crown.Default", 1.0);
    KTV::CrownRestorationValidator rule(new FixedTarget(0.5, {0, 1, 2}, false), 1, &weights);
    rule.init(crown.tree.crown, nullptr);
    rule.penalties = {4.0, 5.0};
    rule.solve();
    EXPECT_EQ(rule.penalties, (std::vector<double>{4.0, 5.0}));
    // An output without a restoration target and no target of the rule's own: the same.
    auto* output = new KTV::Dfd2OutputComp("Dfd2Output", crown.tree.id, 0, nullptr, 1);
    output->setTeeth({3});
    crown.tree.root->addChild(output);
    KTV::CrownRestorationValidator bare(1, &weights);
    bare.init(crown.tree.crown, nullptr);
    bare.penalties = {4.0};
    // Called directly instead of through solve(), so the check rests on this measure alone.
    bare.measureSampledSurface();
    EXPECT_EQ(bare.penalties, std::vector<double>{4.0});
}

} // namespace restoration_sampled_checks

// Emergence-profile targets from the margin alone, on the real fixture margin.
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/base/AnatomicalSupportTissueValidator.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/models/Margin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

// The margin's heights above the implant (upright: |y|) in the order facial, lingual, left, right.
std::vector<double> sideHeights(AbutmentTooth& tooth)
{
    KTV::Margin& m = *tooth.margin->getMarginModel();
    return {std::fabs(m.getFacialPoint().y), std::fabs(m.getLingualPoint().y), std::fabs(m.getLeftPoint().y),
            std::fabs(m.getRightPoint().y)};
}

// Each side gives three terms: height, width and radius. A height more than 0.5 under its target,
// or a width more than 0.5 over its limit, costs ten times the part beyond 0.5: 1.0 under gives
// 0.5 + 10 * 0.5 = 5.5, and width 3.0 against 2.2 gives 0.5 + 10 * 0.3 = 3.5. The other direction
// stays plain, so a height 0.6 over costs 0.6.
TEST(AnatomicalSupportTissue, TwelveTermsFromTheMarginHeightsAndTheLeadIn)
{
    AbutmentTooth tooth(19);
    tooth.tree.abutment->interface().leadinDia = 4.0; // width limit 2.2
    const std::vector<double> h = sideHeights(tooth);
    for (double y : h)
        ASSERT_GT(y, 1.0);
    // The height target is 0.8 of the margin's height on that side; the guard above keeps each
    // target over 0.8.
    const double T[4] = {0.8 * h[0], 0.8 * h[1], 0.8 * h[2], 0.8 * h[3]};
    KTV::AbutmentParameters a = tooth.record();
    // Facial 1.0 under its target, lingual 0.6 over it, left at it, right 0.3 under.
    a.setEpsFacialHeight(T[0] - 1.0);
    a.setEpsLingualHeight(T[1] + 0.6);
    a.setEpsLeftHeight(T[2]);
    a.setEpsRightHeight(T[3] - 0.3);
    a.setEpsFacialWidth(2.0);
    a.setEpsLingualWidth(3.0);
    a.setEpsLeftWidth(2.2);
    a.setEpsRightWidth(2.7);
    a.setEpsFacialRadius(0.5 * T[0]);
    a.setEpsLingualRadius(0.5 * T[1] + 0.25);
    // With radius 0 the term equals the whole target radius, which is half the height target but
    // at least 0.5: a margin height of 2.0 gives 0.5 * 1.6 = 0.8.
    a.setEpsLeftRadius(0.0);
    a.setEpsRightRadius(0.5 * T[3] - 0.1);
    // The record was copied above, so the edits reach the abutment only through this call.
    tooth.tree.abutment->setAbutmentParameters(a);

    const KTV::OptWeightConfig weights("BaseSurface.Default", 8.0);
    KTV::AnatomicalSupportTissueValidator rule(1, &weights);
    EXPECT_TRUE(rule.keepOnCallingThread);
    EXPECT_TRUE(rule.parallelSafe);
    EXPECT_EQ(rule.weight, 8.0);
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    EXPECT_FALSE(rule.keepOnCallingThread) << "only the first solve";
    const std::vector<double> expected = {5.5, 0.2, 0.0,                       // facial
                                          0.6, 3.5, 0.25,                      // lingual
                                          0.0, 0.0, std::max(0.5, 0.5 * T[2]), // left
                                          0.3, 0.5, 0.1};                      // right: 0.5 over, no step
    ASSERT_EQ(rule.penalties.size(), 12u);
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_NEAR(rule.penalties[k], 8.0 * expected[k], 1e-9) << k;
    // Every solve: twelve again.
    rule.solve();
    EXPECT_EQ(rule.penalties.size(), 12u);
}

TEST(AnatomicalSupportTissue, ValidationModeDoesNothing)
{
    AbutmentTooth tooth(19);
    KTV::AnatomicalSupportTissueValidator rule(0, nullptr);
    rule.init(tooth.tree.abutment, nullptr);
    // The preset entry shows that solve in mode 0 neither clears nor appends to the list, and that
    // it gets by without weights.
    rule.penalties = {1.0};
    rule.solve();
    EXPECT_EQ(rule.penalties, std::vector<double>{1.0});
}

} // namespace

/*
 * Checks the rule that penalises a margin or crown placed off centre. Each solve reads the offsets
 * from the unit's abutment and crown transform records and gives four penalties: margin Fl, margin
 * Md, crown Fl, crown Md. A penalty is the absolute offset times an item weight times the rule's
 * own weight. The item weights come from an OptWeightConfig, which the settings strings given to
 * the fixture can change.
 */
#include "design/constraints/abutment/ImplantPositionValidator.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/tests/AbutmentTooth.h"

#include <gtest/gtest.h>

namespace
{

TEST(ImplantPositionValidator, CentreOffsetsOfMarginAndCrownWithTheToothClassWeight)
{
    // Margin offsets (fl, md) on the abutment set, crown offsets on the crown set.
    const struct
    {
        int tooth;
        // Values before the rule's weight. For tooth 19, 0.3 * 20 = 6.0 and 0.1 * 20 = 2.0, while
        // the Md offsets count once; the sign is dropped, so -0.2 gives 0.2.
        double expected[4];
    } rows[] = {
        {19, {6.0, 0.2, 2.0, 0.5}}, // posterior: facial-lingual offsets twenty times
        {8, {0.3, 0.2, 0.1, 0.5}},
    };
    for (const auto& row : rows)
    {
        KTV::test::AbutmentTooth tooth(row.tooth);
        KTV::TransformParameters& margin = tooth.tree.unit->getAbutmentTransformParameters();
        margin.setCenterFl(0.3);
        margin.setCenterMd(-0.2);
        KTV::TransformParameters& crown = tooth.tree.unit->getCrownTransformParameters();
        crown.setCenterFl(-0.1);
        crown.setCenterMd(0.5);
        KTV::OptWeightConfig weights("Margin.Default", 1.0);
        KTV::ImplantPositionValidator rule(1, &weights);
        EXPECT_TRUE(rule.parallelSafe);
        EXPECT_FALSE(rule.allowDuplicate());
        rule.init(tooth.margin, nullptr);
        rule.weight = 2.0;
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 4u) << row.tooth;
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(rule.penalties[i], 2.0 * row.expected[i], 1e-9) << row.tooth << " " << i;
        // Centred parts add four zeros.
        margin.setCenterFl(0.0);
        margin.setCenterMd(0.0);
        crown.setCenterFl(0.0);
        crown.setCenterMd(0.0);
        rule.solve();
        // Exactly four zeros after a second solve also shows that the old penalties are replaced,
        // not added to.
        EXPECT_EQ(rule.penalties, std::vector<double>(4, 0.0));
    }
}

TEST(ImplantPositionValidator, WeightItemsComeFromTheWeightSet)
{
    // Each key joins the rule's name, the set name given to OptWeightConfig below, and the item.
    // With a rule weight of 1 the item weights show directly: 0.4 * 5 = 2.0 and 0.1 * 3 = 0.3.
    KTV::test::AbutmentTooth tooth(19, {"*OptimizationWeights*ImplantPositionValidator.Margin.Default."
                                        "WeightFLCenteringPosterior: 5",
                                        "*OptimizationWeights*ImplantPositionValidator.Margin.Default."
                                        "WeightMDCentering: 3"});
    tooth.tree.unit->getAbutmentTransformParameters().setCenterFl(0.4);
    tooth.tree.unit->getAbutmentTransformParameters().setCenterMd(0.1);
    KTV::OptWeightConfig weights("Margin.Default", 1.0);
    KTV::ImplantPositionValidator rule(1, &weights);
    rule.init(tooth.margin, nullptr);
    rule.weight = 1.0;
    rule.solve();
    ASSERT_EQ(rule.penalties.size(), 4u);
    EXPECT_NEAR(rule.penalties[0], 2.0, 1e-9);
    EXPECT_NEAR(rule.penalties[1], 0.3, 1e-9);
}

} // namespace

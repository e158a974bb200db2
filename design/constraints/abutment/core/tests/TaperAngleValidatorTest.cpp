/*
 * Sets up an abutment whose taper is allowed to lie within 0.1 of 6 degrees and checks the single
 * penalty the rule derives from the draft. The allowed angle comes either from an inspection
 * criterion or from an automation option on the abutment, and the second source is expected to
 * cost four times as much.
 */
#include "design/constraints/abutment/core/TaperAngleValidator.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/records/AutomationCPP.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Taper item 22: nominal 6 degrees, 0.1 below and above, for every tooth and core height.
KTV::InspectionCriteria taperCriteria()
{
    KTV::InspectionCriteria criteria;
    KTV::InspectionCriterion row;
    row.item = 22;
    row.toothType = "Default";
    row.applyCond = "Default";
    row.lowerBoundF1 = -1000.0;
    row.upperBoundF1 = 1000.0;
    row.lowerBoundI1 = 0;
    row.upperBoundI1 = 9;
    row.lowerTol = 0.1;
    row.upperTol = 0.1;
    row.idealValue = 6.0;
    criteria.addCriterion(row);
    return criteria;
}

KTV::AutomationCPP allowedTaper(const std::string& value)
{
    KTV::AutomationCPP option;
    option.setId(7);
    option.setName("Allowed taper angle");
    option.setValue(value);
    return option;
}

TEST(TaperAngleValidator, OnePenaltyFromTheDraftAgainstTheAllowedAngle)
{
    struct Row
    {
        double draft;
        // Expected cost before the rule's weight and the source factor. Inside the band it is the
        // distance from 6.0; beyond it the excess counts double on top of the 0.1 up to the bound,
        // so 6.3 gives 0.2 * 2 + 0.1 = 0.5.
        double penalty;
    };
    // Weights 1 (nominal), 2 (lower), 2 (upper).
    const std::vector<Row> rows = {
        {6.0, 0.0}, {6.05, 0.05}, {6.3, (6.3 - 6.1) * 2.0 + 0.1}, {5.8, (5.9 - 5.8) * 2.0 + 0.1}, {5.9, 0.1},
    };
    KTV::InspectionCriteria criteria = taperCriteria();
    KTV::OptWeightConfig weights("Abutment.MaxCoreCompletion", 1.0);
    for (const bool fromNotes : {false, true})
        for (const Row& row : rows)
        {
            SCOPED_TRACE(std::to_string(row.draft) + (fromNotes ? " from the notes" : " from the criteria"));
            KTV::test::MarginTissueTree tree;
            tree.abutment->useCriteria(&criteria);
            // The criteria stay attached, so the fourfold result also shows that the option takes
            // precedence over them.
            if (fromNotes)
                tree.abutment->useAutomation({allowedTaper("6.0")});
            tree.abutment->getParams().setPoiDraft(row.draft);
            KTV::TaperAngleValidator rule(1, &weights);
            EXPECT_TRUE(rule.parallelSafe);
            EXPECT_FALSE(rule.allowDuplicate());
            rule.init(tree.abutment, nullptr);
            // The second solve must replace the first penalty, not append to it.
            for (int pass = 0; pass < 2; ++pass)
            {
                rule.solve();
                ASSERT_EQ(rule.penalties.size(), 1u);
                EXPECT_NEAR(rule.penalties[0], (fromNotes ? 4.0 : 1.0) * row.penalty * rule.weight, 1e-9);
            }
        }
}

} // namespace

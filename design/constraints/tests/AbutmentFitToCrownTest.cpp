#include "design/constraints/AbutmentFitToCrown.h"

#include "design/constraints/tests/ToothTree.h"

#include <gtest/gtest.h>

namespace abutment_fit_checks
{

TEST(AbutmentFitToCrown, RunsOnlyOnARequestAndConsumesIt)
{
    for (int request : {0, 1000})
    {
        KTV::test::ToothTree tree(10003206, 19, true);
        tree.crown->setAbutmentFitRequest(request);
        KTV::AbutmentFitToCrown rule;
        rule.init(tree.abutment, tree.crown);
        EXPECT_FALSE(rule.allowDuplicate());
        rule.solve();
        EXPECT_EQ(tree.crown->getAbutmentFitRequest(), 0) << request;
    }
}

TEST(AbutmentFitToCrown, WithoutAnAbutmentTheRequestWaits)
{
    KTV::test::ToothTree tree(10003206, 19, false);
    tree.crown->setAbutmentFitRequest(500);
    KTV::AbutmentFitToCrown rule;
    rule.init(tree.crown, tree.crown);
    rule.solve();
    EXPECT_EQ(tree.crown->getAbutmentFitRequest(), 500);
}

} // namespace abutment_fit_checks

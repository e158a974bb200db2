#include "design/constraints/AbutmentFitToCrown.h"

#include "design/constraints/tests/ToothTree.h"

#include <gtest/gtest.h>

#include <exception>

namespace abutment_fit_checks
{

TEST(AbutmentFitToCrown, RunsOnlyOnARequestAndKeepsItWhenTheFitFails)
{
    KTV::test::ToothTree tree(10003206, 19, true);
    KTV::AbutmentFitToCrown rule;
    rule.init(tree.abutment, tree.crown);
    EXPECT_FALSE(rule.allowDuplicate());
    // No request: no fit.
    tree.crown->setAbutmentFitRequest(0);
    EXPECT_NO_THROW(rule.solve());
    EXPECT_EQ(tree.crown->getAbutmentFitRequest(), 0);
    // A request runs the abutment's fit; this tree has no inspection tool, so the fit fails and the
    // request stays for the next pass.
    tree.crown->setAbutmentFitRequest(1000);
    EXPECT_THROW(rule.solve(), std::exception);
    EXPECT_EQ(tree.crown->getAbutmentFitRequest(), 1000);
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

#include "design/constraints/abutment/margin/MarginOcclusalValidator.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// The solver keeps a second rule of the class for the same abutment.
TEST(MarginOcclusalValidator, SolverKeepsASecondRuleForTheSameTooth)
{
    KTV::test::MarginTissueTree tree;
    KTV::CSolver solver(false);
    solver.add(tree.abutment, nullptr, std::make_unique<KTV::MarginOcclusalValidator>());
    solver.add(tree.abutment, nullptr, std::make_unique<KTV::MarginOcclusalValidator>());
    EXPECT_EQ(solver.getConstraints().size(), 2u);
}

} // namespace

#include "components/crowns/CrownComp.h"
#include "components/crowns/tests/RuleNames.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using KTV::test::ruleNames;

TEST(CrownConstraints, AlwaysOnListInItsOrder)
{
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
    root.addChild(unit);
    auto* crown = new KTV::CrownComp("Crown", brandel::CaseId(7), 14);
    unit->addChild(crown);

    KTV::CSolver solver(false);
    KTV::globalSolver = &solver;
    crown->addDesignConstraints();
    KTV::globalSolver = nullptr;
    // A single crown of a case that is no suprastructure bridge: the whole list.
    EXPECT_EQ(ruleNames(solver),
              (std::vector<std::string>{
                  "RemoveConstraintMessageComps", "ClearFlags", "MarginProfile", "MarginSoftTissue",
                  "OcclusionOpposingTeeth", "CrownRestoration", "MarginHeight", "CrownSize", "Counterbore",
                  "BlankWidth", "EmergenceProfileShape", "ContactPoint", "CrownShapeValidator",
                  "CrownBaseSurfaceValidator", "CounterboreValidator", "BlankWidthValidator",
                  "CrownDistanceMap", "AbutmentFitToCrown", "BindContralateralPair"}));
}

} // namespace

#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The class names of the rules the solver holds, in order (without the binding's " [case-part] ").
std::vector<std::string> ruleNames(const KTV::CSolver& solver)
{
    std::vector<std::string> names;
    for (const auto& rule : solver.getConstraints())
        names.push_back(rule->name.substr(0, rule->name.find(" [")));
    return names;
}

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

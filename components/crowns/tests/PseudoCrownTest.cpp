/*
 * Checks the pontic and prepped crown components against one table that gives each row a factory
 * and the type ids expected of its crown. The first test asks a crown standing alone for its own
 * id and its ancestors; the second hangs it in a small case tree and lets it register design
 * rules. Both call the factory afresh for each row, so no component passes between tests.
 * Registration finds its solver through a global pointer, which has to be set first.
 */
#include "components/crowns/AnteriorPonticComp.h"
#include "components/crowns/AnteriorPreppedComp.h"
#include "components/crowns/BicuspidPonticComp.h"
#include "components/crowns/BicuspidPreppedComp.h"
#include "components/crowns/FirstMaxillaryBicuspidPonticComp.h"
#include "components/crowns/FirstMaxillaryBicuspidPreppedComp.h"
#include "components/crowns/MolarPonticComp.h"
#include "components/crowns/MolarPreppedComp.h"
#include "components/crowns/tests/RuleNames.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/PonticUnitComp.h"
#include "design/constraints/CSolver.h"
#include "editor/bus/TypeIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace KTV::TypeIds;
const brandel::CaseId kPseudoCrownCase(7);

struct PseudoCrownCase
{
    const char* name;
    int tooth;
    std::function<KTV::CrownComp*()> make;
    int typeId;
    int pseudoId;  // the pseudo crown class it derives from
    int familyId;  // pontic or prepped
    int toothType; // the tooth-type crown class
};

template <class T> std::function<KTV::CrownComp*()> maker(int tooth)
{
    // The case id has static storage and needs no capture; tooth is copied, so the function
    // outlives this call. Each call returns a new crown that the caller must own or hand to a
    // parent.
    return [tooth] { return new T("Crown", kPseudoCrownCase, tooth); };
}

const std::vector<PseudoCrownCase>& cases()
{
    // Unqualified names here are type ids, while the classes need KTV::. The tooth number stands
    // twice in a row, for the factory and for the unit built later, and the two must agree.
    static const std::vector<PseudoCrownCase> table{
        {"AnteriorPontic", 8, maker<KTV::AnteriorPonticComp>(8), AnteriorPonticComp, AnteriorPseudoComp,
         PonticFamily, AnteriorComp},
        {"BicuspidPontic", 20, maker<KTV::BicuspidPonticComp>(20), BicuspidPonticComp, BicuspidPseudoComp,
         PonticFamily, BicuspidComp},
        {"FirstMaxillaryBicuspidPontic", 4, maker<KTV::FirstMaxillaryBicuspidPonticComp>(4),
         FirstMaxillaryBicuspidPonticComp, FirstMaxillaryBicuspidPseudoComp, PonticFamily,
         FirstMaxillaryBicuspidComp},
        {"MolarPontic", 16, maker<KTV::MolarPonticComp>(16), MolarPonticComp, MolarPseudoComp, PonticFamily,
         MolarComp},
        {"AnteriorPrepped", 9, maker<KTV::AnteriorPreppedComp>(9), AnteriorPreppedComp, AnteriorPseudoComp,
         PreppedFamily, AnteriorComp},
        {"BicuspidPrepped", 5, maker<KTV::BicuspidPreppedComp>(5), BicuspidPreppedComp, BicuspidPseudoComp,
         PreppedFamily, BicuspidComp},
        {"FirstMaxillaryBicuspidPrepped", 13, maker<KTV::FirstMaxillaryBicuspidPreppedComp>(13),
         FirstMaxillaryBicuspidPreppedComp, FirstMaxillaryBicuspidPseudoComp, PreppedFamily,
         FirstMaxillaryBicuspidComp},
        {"MolarPrepped", 30, maker<KTV::MolarPreppedComp>(30), MolarPreppedComp, MolarPseudoComp,
         PreppedFamily, MolarComp},
    };
    return table;
}

} // namespace

TEST(PseudoCrown, IdentityChainsThroughFamilyPseudoAndToothType)
{
    for (const PseudoCrownCase& c : cases())
    {
        std::unique_ptr<KTV::CrownComp> crown(c.make());
        EXPECT_EQ(crown->getTypeId(), c.typeId) << c.name;
        for (int id :
             {c.typeId, c.familyId, c.pseudoId, int(PseudoFamily), c.toothType, int(KTV::TypeIds::CrownComp)})
            EXPECT_TRUE(crown->isA(id)) << c.name << " " << id;
        // A pontic must deny being prepped and the reverse, so a class derived from both families
        // would fail here.
        const int otherFamily = c.familyId == PonticFamily ? PreppedFamily : PonticFamily;
        EXPECT_FALSE(crown->isA(otherFamily)) << c.name;
        EXPECT_FALSE(crown->isA(PseudoToothUnitComp)) << c.name;
    }
}

TEST(PseudoCrown, RegistersOnlyTheFiveRulesOnceEach)
{
    for (const PseudoCrownCase& c : cases())
    {
        KTV::QuorvaneCaseComp root(kPseudoCrownCase, 0);
        auto* unit = new KTV::PonticUnitComp("ToothUnit", kPseudoCrownCase, c.tooth);
        root.addChild(unit);
        KTV::CrownComp* crown = c.make();
        unit->addChild(crown);

        // The solver lives for one row only, so the global pointer is cleared before the solver
        // goes out of scope.
        KTV::CSolver solver(false);
        KTV::globalSolver = &solver;
        crown->addDesignConstraints();
        crown->addDesignConstraints(); // the duplicate test drops the second set
        KTV::globalSolver = nullptr;
        // Names are compared in registration order. If the second call added its set again, there
        // would be ten names instead of five.
        EXPECT_EQ(KTV::test::ruleNames(solver),
                  (std::vector<std::string>{"RemoveConstraintMessageComps", "ClearFlags", "ContactPoint",
                                            "OcclusionOpposingTeeth", "DetermineNotify"}))
            << c.name;
    }
}

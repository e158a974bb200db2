#include "components/crowns/PseudoCrownConstraints.h"

#include "design/constraints/CSolver.h"
#include "design/constraints/ClearFlags.h"
#include "design/constraints/DetermineNotify.h"
#include "design/constraints/RemoveConstraintMessageComps.h"
#include "design/constraints/crown/contacts/ContactPoint.h"
#include "design/constraints/crown/contacts/OcclusionOpposingTeeth.h"

#include <memory>

namespace KTV
{

void addPseudoCrownConstraints(brandel::Component* crown)
{
    CSolver* solver = globalSolver.load();
    if (!solver)
        return;
    solver->add(crown, nullptr, std::make_unique<RemoveConstraintMessageComps>(), true);
    solver->add(crown, nullptr, std::make_unique<ClearFlags>(), true);
    solver->add(crown, nullptr, std::make_unique<ContactPoint>(1), true);
    solver->add(crown, nullptr, std::make_unique<OcclusionOpposingTeeth>(), true);
    solver->add(crown, nullptr, std::make_unique<DetermineNotify>(), true);
}

} // namespace KTV

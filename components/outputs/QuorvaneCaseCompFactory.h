#pragma once
// Builds the domain component tree of a case from its case items.

#include "data/options/CaseItem.h"
#include "editor/base/CaseId.h"
#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

class PonticUnitComp;
class QuorvaneCaseComp;
class SphereComp;

// Keeps no state between calls; the returned tree is detached and belongs to the caller.
class QuorvaneCaseCompFactory
{
public:
    // The case root with cast-feature outputs, crown arch, restorations, units, parts, tool components
    // and the inspection report. Throws std::runtime_error when no restoration could be built.
    static QuorvaneCaseComp* create(const brandel::CaseId& caseId, const std::vector<CaseItem>& caseItems);
};

// The pontic unit of one suprastructure bridge position with its margin, crown, null abutment,
// cemented crown and, for connector materials, implant cylinder and connector.
PonticUnitComp* createBridgeUnit(const brandel::CaseId& caseId, const CaseItem& caseItem);
// A new sphere component named "Sphere".
SphereComp* createSphereComp(const brandel::CaseId& caseId, int tooth, const Point3& centre, double radius);

} // namespace KTV

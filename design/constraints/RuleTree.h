#pragma once
// Tree lookups and reporting shared by the tooth-part and abutment rule bases.

#include "geometry/vocabulary/Point3.h"

#include <string>

namespace brandel
{
class Component;
}

namespace KTV
{

class AbutmentComp;
class CrownComp;
class MarginComp;
class QuorvaneCaseComp;
class ToothPartComp;
class ToothUnitComp;

namespace detail
{

// " [<case id>-<number>] " of the component (number 0 when it is no tree part).
std::string ruleNameSuffix(const brandel::Component& component);

// The parent of part as a tooth unit; null without part or when the parent is none.
ToothUnitComp* toothUnitOf(const brandel::Component* part);

// The case root above the unit's restoration; null when the tree has no such shape.
QuorvaneCaseComp* caseOf(const ToothUnitComp* unit);

// The unit's children of each kind; null without the unit or the child.
AbutmentComp* abutmentOf(ToothUnitComp* unit);
CrownComp* crownOf(ToothUnitComp* unit);
MarginComp* marginOf(ToothUnitComp* unit);

// The number of the unit's abutment, 0 without unit or abutment.
int abutmentNumberOf(ToothUnitComp* unit);

// Gives the part's message child the position and text; on a solver worker the call waits for the
// calling thread.
void showMessage(ToothPartComp* part, const Point3& position, const std::string& text);

// The unit's forced re-solve flag, or its stored snapshot differing from its current records; true
// without a unit.
bool unitChanged(ToothUnitComp* unit);

} // namespace detail
} // namespace KTV

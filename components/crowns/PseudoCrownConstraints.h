#pragma once
// The constraint set shared by every pseudo crown (pontic and prepped crowns by tooth type).

namespace brandel
{
class Component;
}

namespace KTV
{

// Registers, for the crown and with the duplicate test, without context: RemoveConstraintMessageComps,
// ClearFlags, ContactPoint(1), OcclusionOpposingTeeth and DetermineNotify. Nothing without a global
// solver.
void addPseudoCrownConstraints(brandel::Component* crown);

} // namespace KTV

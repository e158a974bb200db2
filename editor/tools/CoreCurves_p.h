#pragma once
// The two core curves the core offset and the facial mark are drawn from (private to editor/tools).

#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace brandel
{
class Component;
}

namespace brandel::detail
{

// The owner abutment's core, brought up to date: upper is its shoulder ring, lower its margin ring
// (the blend start points). Both empty when the owner is no abutment or has no core.
void coreCurves(Component* owner, std::vector<KTV::Point3>& upper, std::vector<KTV::Point3>& lower);

} // namespace brandel::detail

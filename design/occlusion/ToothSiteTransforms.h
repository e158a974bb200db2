#pragma once
// Moving the tooth sites of a case's automatic set-up.

#include "design/occlusion/ToothSite.h"

#include <vector>

namespace KTV
{

class XForm;

// The site point and the direction point of every record become the transform applied to them.
void transformToothSites(std::vector<ToothSite>& sites, const XForm& transform);

} // namespace KTV

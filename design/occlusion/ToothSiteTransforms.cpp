/*
 * Moves both points of each site in place with the same transform; the tooth number and radius
 * stay as they are.
 */
#include "design/occlusion/ToothSiteTransforms.h"

#include "design/occlusion/ToothSite.h"
#include "geometry/transforms/XForm.h"

namespace KTV
{

void transformToothSites(std::vector<ToothSite>& sites, const XForm& transform)
{
    for (ToothSite& site : sites)
    {
        site.sitePoint = transform.transformPoint(site.sitePoint);
        site.directionPoint = transform.transformPoint(site.directionPoint);
    }
}

} // namespace KTV

#include "components/teeth/TextureTargetComp.h"

#include "editor/model/Component.h"
#include "geometry/octree/Octree.h"
#include "services/Pending.h"

namespace KTV
{

TextureTargetComp::TextureTargetComp(brandel::Component*)
{
    KTV_PENDING();
}

TextureTargetComp::~TextureTargetComp() = default;

bool TextureTargetComp::intersect(const Point3&, const Vector3&, double&, Point3&, int)
{
    return KTV_PENDING();
}

Point3 TextureTargetComp::getClosestMarkedPoint(const Point3&, int, int&)
{
    return KTV_PENDING();
}

Octree* TextureTargetComp::getOctree()
{
    return KTV_PENDING();
}

bool TextureTargetComp::usesRestoration()
{
    return KTV_PENDING();
}

} // namespace KTV

#include "components/ContextCompFactories.h"

#include "services/Pending.h"

namespace KTV
{

MeshSurfaceComp* createMeshSurfaceComp(const brandel::CaseId&, int, const PointMatrix&)
{
    return KTV_PENDING();
}

PlaneComp* createPlaneComp(const brandel::CaseId&, int, const std::vector<Point3>&, double, double)
{
    return KTV_PENDING();
}

RestorationTargetComp* createRestorationTargetComp(const brandel::CaseId&, int, const FeatureRestoration&)
{
    return KTV_PENDING();
}

} // namespace KTV

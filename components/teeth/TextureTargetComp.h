#pragma once
// A fixed ray and closest-point target over the surface a component has at construction.

#include "components/teeth/ITargetComp.h"

#include <memory>

namespace brandel
{
class Component;
} // namespace brandel

namespace KTV
{

// Every triangle counts as target; the channel is ignored. Later edits of the component are not seen.
class TextureTargetComp : public ITargetComp
{
public:
    explicit TextureTargetComp(brandel::Component* component);
    ~TextureTargetComp() override;
    bool intersect(const Point3& origin, const Vector3& direction, double& distance, Point3& point,
                   int channel) override;
    Point3 getClosestMarkedPoint(const Point3& point, int channel, int& index) override;
    Octree* getOctree() override;
    bool usesRestoration() override;

private:
    brandel::Component* m_target = nullptr;
    std::unique_ptr<Octree> m_octree;
};

} // namespace KTV

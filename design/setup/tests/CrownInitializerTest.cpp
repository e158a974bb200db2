// The crown initializer's mapping of world points into a tooth part's frame.
#include "design/crowninit/CrownInitializer.h"

#include "data/records/TransformParameters.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"

#include <gtest/gtest.h>

namespace KTV
{
namespace
{

TEST(CrownInitializer, PartFrameUndoesTheImplantThenThePartTransform)
{
    CrownInitializer initializer(nullptr, {}, nullptr, nullptr, nullptr);
    const XForm implant(0.3, -0.2, 0.5, Triplet(4, 5, -6), Triplet(1, 1, 1));
    struct Case
    {
        double centerFl, centerMd, angleFl, angleMd, hex;
    };
    const Case cases[] = {{0, 0, 90, 90, 90}, {1.5, -0.5, 80, 95, 30}, {-2, 3, 100, 70, -45}};
    for (const Case& c : cases)
    {
        TransformParameters transform;
        transform.setCenterFl(c.centerFl);
        transform.setCenterMd(c.centerMd);
        transform.setAngleFl(c.angleFl);
        transform.setAngleMd(c.angleMd);
        transform.setHexRotation(c.hex);
        Transformer part;
        makePoiTransformRotated(c.centerFl, c.centerMd, c.angleFl, c.angleMd, c.hex, part);
        // A point given in the part frame comes back from its world position.
        const Point3 local(1.0, -2.0, 0.5);
        const Point3 world = implant.transformPoint(XForm(part).transformPoint(local));
        const Point3 back = initializer.toPartFrame(world, transform, implant);
        EXPECT_NEAR(back.x, local.x, 1e-9) << c.hex;
        EXPECT_NEAR(back.y, local.y, 1e-9) << c.hex;
        EXPECT_NEAR(back.z, local.z, 1e-9) << c.hex;
    }
}

} // namespace
} // namespace KTV

/*
 * Builds a part's frame from its parameters; null stands for centres at 0, both angles at 90 and
 * no hex rotation.
 */
#include "components/teeth/PoiFrame.h"

#include "data/records/TransformParameters.h"
#include "geometry/transforms/PoiTransforms.h"

namespace KTV
{

Transformer poiFrameOf(const TransformParameters* t)
{
    Transformer out;
    if (t)
        makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                                t->getHexRotation(), out);
    else
        makePoiTransformRotated(0.0, 0.0, 90.0, 90.0, 0.0, out);
    return out;
}

} // namespace KTV

/*
 * Builds the insertion frame of a transform record and expresses directions and points in it for
 * the rules.
 */
#include "design/constraints/PoiFrame.h"

#include "data/records/TransformParameters.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"

namespace KTV
{
namespace detail
{

Transformer poiFrame(const TransformParameters& transform)
{
    Transformer frame;
    makePoiTransform(transform.getCenterFl(), transform.getCenterMd(), transform.getAngleFl(),
                     transform.getAngleMd(), frame);
    return frame;
}

Vector3 frameAxis(const Transformer& frame, int column)
{
    return Vector3(frame.get(0, column), frame.get(1, column), frame.get(2, column)).getNormalized();
}

Point3 toFramePlane(const Transformer& frame, const Point3& point)
{
    // Zeroing y drops the position along the axis: a framed point (2, 5, 1) becomes (2, 0, 1), so
    // distances are measured across the axis.
    Point3 framed = transformPoint(frame.m, point);
    framed.y = 0.0;
    return framed;
}

} // namespace detail
} // namespace KTV

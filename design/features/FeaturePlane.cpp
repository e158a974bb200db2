/*
 * Draws, moves, scales and writes planes that are stored as vertices together with an equation and
 * a centre. A move goes through the vertices first, and the centre and the coefficients are then
 * worked out again from them. The occlusal variants reuse all of this, but their element carries
 * useRestoration in place of halfCast and status.
 */
#include "design/features/FeaturePlane.h"
#include "design/features/FeatureOpposingOcclusalPlane.h"

#include "design/features/DrawSink.h"

#include <ostream>

namespace KTV
{

FeaturePlane::FeaturePlane()
    : normalX(0.0), normalY(0.0), normalZ(0.0), offset(0.0), status(-1), halfCast(false)
{
    name = "plane";
}

void FeaturePlane::draw(DrawSink& sink) const
{
    // Afterwards lighting and culling are on and depth test is off, whatever the sink had before
    // the call.
    sink.disable(DrawSink::Capability::Lighting);
    sink.disable(DrawSink::Capability::CullFace);
    sink.enable(DrawSink::Capability::DepthTest);
    CObj3D::draw(sink);
    sink.enable(DrawSink::Capability::Lighting);
    sink.enable(DrawSink::Capability::CullFace);
    sink.disable(DrawSink::Capability::DepthTest);
}

void FeaturePlane::transform(const XForm& m)
{
    if (points.size() < 3)
        return;
    CObj3D::transform(m);
    centre = Point3((points[0] + points[2]) / 2.0);
    // For vertices (0,0,1), (2,0,1), (2,2,1) the centre is (1,1,1) and n = (2,0,0) x (2,2,0) =
    // (0,0,4), so the offset becomes -4. Swapping vertices 1 and 2 would turn the normal round.
    const Vector3 n = Vector3(points[1] - points[0]).cross(points[2] - points[0]);
    setPlane(n, centre);
}

int FeaturePlane::scale(double s)
{
    if (points.size() < 3)
        return static_cast<int>(points.size());
    CObj3D::scale(s);
    centre = Point3((points[0] + points[2]) / 2.0);
    return static_cast<int>(points.size());
}

void FeaturePlane::setPlane(const Vector3& n, const Point3& p)
{
    normalX = n.x;
    normalY = n.y;
    normalZ = n.z;
    offset = -n.dot(p);
}

void FeaturePlane::write(std::ostream& out) const
{
    detail::writePointElement(out, name,
                              detail::attribute(" halfCast=", detail::boolText(halfCast)) +
                                  detail::attribute(" status=", gradeToString(status)),
                              points);
}

FeatureOcclusalPlane::FeatureOcclusalPlane() : useRestoration(true)
{
    name = "occlusal plane";
}

void FeatureOcclusalPlane::write(std::ostream& out) const
{
    detail::writePointElement(
        out, name, detail::attribute(" useRestoration=", detail::boolText(useRestoration)), points);
}

FeatureOpposingOcclusalPlane::FeatureOpposingOcclusalPlane()
{
    name = "opposing occlusal plane";
    useRestoration = false;
}

} // namespace KTV

/*
 * Collects seven reference points of a crown model, placed in world position by the model's
 * transform, and draws them as large points. setFromModel() fills the inherited point list, and
 * draw() leaves it to the base class before overlaying the first point.
 */
#include "design/occlusion/CContactPoints.h"

#include "design/features/DrawSink.h"
#include "design/models/Crown.h"

namespace KTV
{

CContactPoints::CContactPoints()
{
    id = "crown_contact_points";
    color[0] = 0.8;
    color[1] = 0.2;
    color[2] = 0.8;
    color[3] = 1.0;
    pointSize = 2.0;
}

CContactPoints::~CContactPoints() = default;

void CContactPoints::draw(DrawSink& sink) const
{
    CObj3D::draw(sink);
    // The overlay reads points[0], so an object that has not been filled stops here, before any
    // sink state is changed.
    if (points.empty())
        return;
    // The first point once more in blue, visible through the surface.
    sink.savePointSize();
    sink.pointSize(pointSize);
    sink.disable(DrawSink::Capability::Lighting);
    // With the depth test off, nearer surfaces cannot hide the point; both capabilities are
    // switched on again below, whatever their state was before.
    sink.disable(DrawSink::Capability::DepthTest);
    sink.color(0.0, 0.0, 1.0, 1.0);
    sink.begin(DrawSink::Primitive::Points);
    sink.vertex(points[0].x, points[0].y, points[0].z);
    sink.end();
    sink.enable(DrawSink::Capability::DepthTest);
    sink.enable(DrawSink::Capability::Lighting);
    sink.restorePointSize();
}

void CContactPoints::setFromModel(Crown& model)
{
    const XForm placement = model.getTransform();
    // Proximal points (left, right), side points (facial, lingual), then cusp tips and fossa.
    const Point3 reference[] = {model.getLeftContactPoint(),   model.getRightContactPoint(),
                                model.getFacialContactPoint(), model.getLingualContactPoint(),
                                model.getFacialCuspTip(),      model.getLingualCuspTip(),
                                model.getFossaPoint()};
    for (const Point3& p : reference)
        addPoint(placement.transformPoint(p));
    convertUnits();
}

} // namespace KTV

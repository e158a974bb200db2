/*
 * Holds a crown model's control nets as its own geometry and draws them as unlit lines.
 * setFromModel() copies the nets, places them with the model's transform and converts their units.
 * draw(), transform() and convertUnits() all work on m_controlNets, so a change to one net point
 * shows in the next drawing.
 */
#include "design/occlusion/CCrownCtrlMesh.h"

#include "design/features/DrawSink.h"
#include "design/models/Crown.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/PointVector.h"

namespace KTV
{

CCrownCtrlMesh::CCrownCtrlMesh()
{
    id = "crown_ctrl_mesh";
    color[0] = 0.8;
    color[1] = 0.2;
    color[2] = 0.2;
    color[3] = 1.0;
}

CCrownCtrlMesh::~CCrownCtrlMesh() = default;

void CCrownCtrlMesh::draw(DrawSink& sink) const
{
    sink.disable(DrawSink::Capability::Lighting);
    sink.color(color[0], color[1], color[2], color[3]);
    // Sends one run of net points as a single primitive; rows and columns differ only in the
    // primitive passed.
    auto line = [&sink](DrawSink::Primitive primitive, const PointVector& points)
    {
        sink.begin(primitive);
        for (const Point3& p : points.getPoints())
            sink.vertex(p.x, p.y, p.z);
        sink.end();
    };
    for (const PointMatrix& net : m_controlNets)
    {
        for (unsigned i = 0; i < net.rows(); ++i)
            line(DrawSink::Primitive::LineStrip, net.getRowPoints(static_cast<int>(i)));
        // LineLoop joins the last point of a column back to its first, while the rows above stay
        // open.
        for (unsigned j = 0; j < net.cols(); ++j)
            line(DrawSink::Primitive::LineLoop, net.getColumnPoints(static_cast<int>(j)));
    }
    sink.enable(DrawSink::Capability::Lighting);
}

void CCrownCtrlMesh::transform(const XForm& m)
{
    for (PointMatrix& net : m_controlNets)
        for (unsigned i = 0; i < net.rows(); ++i)
            for (unsigned j = 0; j < net.cols(); ++j)
            {
                // The reference points into the net itself, so the assignment below moves the
                // stored point.
                Point3& p = net.getPoint(i, j);
                p = m.transformPoint(p);
            }
}

void CCrownCtrlMesh::convertUnits()
{
    const double divisor = unitDivisor();
    for (PointMatrix& net : m_controlNets)
        for (unsigned i = 0; i < net.rows(); ++i)
            for (unsigned j = 0; j < net.cols(); ++j)
                net.getPoint(i, j) /= divisor;
}

void CCrownCtrlMesh::setFromModel(Crown& model)
{
    std::vector<PointMatrix> nets;
    model.getControlPointMatrices(nets);
    const XForm placement = model.getTransform();
    for (PointMatrix net : nets)
    {
        for (unsigned i = 0; i < net.rows(); ++i)
            for (unsigned j = 0; j < net.cols(); ++j)
            {
                Point3& p = net.getPoint(i, j);
                p = placement.transformPoint(p);
            }
        m_controlNets.push_back(net);
    }
    // The division covers every net held, so it runs once after the loop and not once per net.
    convertUnits();
}

} // namespace KTV

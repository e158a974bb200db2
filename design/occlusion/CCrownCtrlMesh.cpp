#include "design/occlusion/CCrownCtrlMesh.h"

#include "design/features/DrawSink.h"
#include "design/models/Crown.h"
#include "geometry/transforms/XForm.h"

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
    for (const PointMatrix& net : m_controlNets)
    {
        for (unsigned i = 0; i < net.rows(); ++i)
        {
            sink.begin(DrawSink::Primitive::LineStrip);
            for (unsigned j = 0; j < net.cols(); ++j)
            {
                const Point3& p = net.getPoint(i, j);
                sink.vertex(p.x, p.y, p.z);
            }
            sink.end();
        }
        for (unsigned j = 0; j < net.cols(); ++j)
        {
            sink.begin(DrawSink::Primitive::LineLoop);
            for (unsigned i = 0; i < net.rows(); ++i)
            {
                const Point3& p = net.getPoint(i, j);
                sink.vertex(p.x, p.y, p.z);
            }
            sink.end();
        }
    }
    sink.enable(DrawSink::Capability::Lighting);
}

void CCrownCtrlMesh::transform(const XForm& m)
{
    for (PointMatrix& net : m_controlNets)
        for (unsigned i = 0; i < net.rows(); ++i)
            for (unsigned j = 0; j < net.cols(); ++j)
            {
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
    convertUnits();
}

} // namespace KTV

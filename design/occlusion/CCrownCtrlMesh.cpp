#include "design/occlusion/CCrownCtrlMesh.h"

#include "services/Pending.h"

namespace KTV
{

CCrownCtrlMesh::CCrownCtrlMesh()
{
    KTV_PENDING();
}

CCrownCtrlMesh::~CCrownCtrlMesh() = default;

void CCrownCtrlMesh::draw(DrawSink&) const
{
    KTV_PENDING();
}

void CCrownCtrlMesh::transform(const XForm&)
{
    KTV_PENDING();
}

void CCrownCtrlMesh::convertUnits()
{
    KTV_PENDING();
}

void CCrownCtrlMesh::setFromModel(const Crown&)
{
    KTV_PENDING();
}

} // namespace KTV

#include "design/setup/CCrownObj.h"

#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "services/Pending.h"

namespace KTV
{

XFormParameters::XFormParameters() = default;

XFormParameters::~XFormParameters() = default;

XForm XFormParameters::getXForm() const
{
    return KTV_PENDING();
}

CCrownObj::CCrownObj(int resolution, bool posterior, bool showControlMesh, bool showContactPoints)
    : m_resolution(resolution), m_posterior(posterior), m_showControlMesh(showControlMesh),
      m_showContactPoints(showContactPoints)
{
    KTV_PENDING();
}

CCrownObj::~CCrownObj() = default;

void CCrownObj::draw(DrawSink&) const
{
    KTV_PENDING();
}

void CCrownObj::transform(const XForm&)
{
    KTV_PENDING();
}

void CCrownObj::setUnitType(int)
{
    KTV_PENDING();
}

void CCrownObj::load(int, const char*, const XForm*)
{
    KTV_PENDING();
}

void CCrownObj::buildMesh()
{
    KTV_PENDING();
}

} // namespace KTV

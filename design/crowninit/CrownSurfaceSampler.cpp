#include "design/crowninit/CrownSurfaceSampler.h"

#include "services/Pending.h"

namespace KTV
{

CrownSurfaceSampler::CrownSurfaceSampler(Crown* model, int /*preset*/) : model(model)
{
    KTV_PENDING();
}

CrownSurfaceSampler::~CrownSurfaceSampler() = default;

void CrownSurfaceSampler::sample(int /*mode*/, PointMatrix& /*points*/, PointMatrix& /*normals*/)
{
    KTV_PENDING();
}

} // namespace KTV

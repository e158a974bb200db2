#include "design/occlusion/ToothEnvelope.h"

#include "design/occlusion/Excursion.h"
#include "services/Pending.h"

namespace KTV
{

ToothEnvelope::ToothEnvelope(JawKinematics*, const Point3&, bool, CObj3D*)
{
    KTV_PENDING();
}

ToothEnvelope::~ToothEnvelope() = default;

const PointMatrix& ToothEnvelope::compute(const Excursion&)
{
    return KTV_PENDING().ref<PointMatrix>();
}

void ToothEnvelope::applyStep(double, double, double, std::vector<double>&)
{
    KTV_PENDING();
}

} // namespace KTV

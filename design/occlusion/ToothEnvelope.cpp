#include "design/occlusion/ToothEnvelope.h"

#include "design/occlusion/Excursion.h"
#include "services/Pending.h"

namespace KTV
{

ToothEnvelope::ToothEnvelope(JawKinematics* kinematics, const Point3&, bool upper, CObj3D* opposing)
    : m_kinematics(kinematics), m_upper(upper), m_opposing(opposing)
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

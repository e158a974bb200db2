#include "design/occlusion/PlaneOptParameters.h"

#include "services/Pending.h"

#include <ostream>

namespace KTV
{

PlaneOptParameters::PlaneOptParameters(const Vector3&, const Point3&)
{
    KTV_PENDING();
}

PlaneOptParameters::~PlaneOptParameters() = default;

void PlaneOptParameters::setFromVector(const double*)
{
    KTV_PENDING();
}

int PlaneOptParameters::getVector(double*)
{
    return KTV_PENDING();
}

void PlaneOptParameters::print(std::ostream&)
{
    KTV_PENDING();
}

Plane4 PlaneOptParameters::toPlane() const
{
    return KTV_PENDING();
}

} // namespace KTV

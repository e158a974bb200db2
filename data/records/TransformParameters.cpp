/*
 * Keeps a part's tilts, offsets and hexagon rotation consistent when they are set, copied,
 * compared, turned into an axis or dumped as text. Copying goes through the change-marking
 * setters, while comparison looks only at the version and the geometry, so two records of
 * different teeth can be equal.
 */
#include "data/records/TransformParameters.h"

#include "data/records/RecordText.h"

#include <cmath>
#include <ostream>

namespace KTV
{

void TransformParameters::setHexRotation(double degrees)
{
    m_hexRotation = degrees;
    // An infinite angle has no place on the circle and would never leave the loops below.
    if (!std::isfinite(degrees))
        return;
    // fmod keeps huge inputs from looping for long; the loops then finish the range.
    if (std::fabs(degrees) > 3600.0)
        m_hexRotation = std::fmod(degrees, 360.0);
    // fmod keeps the sign, so -3700 arrives here as -100 and becomes 260. An input of 720 stops at
    // 360, since only values above 360 are reduced.
    while (m_hexRotation < 0.0)
        m_hexRotation += 360.0;
    while (m_hexRotation > 360.0)
        m_hexRotation -= 360.0;
}

// The copy constructor also runs this, on members already holding their defaults, so a new copy
// has the default site and operatorType.
void TransformParameters::assign(const TransformParameters& other)
{
    change(m_seq, other.m_seq);
    change(m_caseToothId, other.m_caseToothId);
    setVersion(other.m_version);
    setOperation(other.m_operation);
    change(m_angleFl, other.m_angleFl);
    change(m_angleMd, other.m_angleMd);
    change(m_centerMd, other.m_centerMd);
    change(m_centerFl, other.m_centerFl);
    change(m_hexRotation, other.m_hexRotation);
}

bool TransformParameters::equals(const TransformParameters& other) const
{
    using detail::near;
    return m_version == other.m_version && near(m_angleFl, other.m_angleFl) &&
           near(m_angleMd, other.m_angleMd) && near(m_centerFl, other.m_centerFl) &&
           near(m_centerMd, other.m_centerMd) && near(m_hexRotation, other.m_hexRotation);
}

// Both tilts are measured from 90 degrees. With angleMd 90 and angleFl 60, phi is 0 and theta 30
// degrees, giving about (0, 0.866, 0.5). The length is 1 for any pair of angles.
Vector3 TransformParameters::getAxisDirection() const
{
    const double pi = 3.141592653589793;
    const double phi = (90.0 - m_angleMd) * pi / 180.0;
    const double theta = (90.0 - m_angleFl) * pi / 180.0;
    return Vector3(-std::sin(phi) * std::cos(theta), std::cos(phi) * std::cos(theta), std::sin(theta));
}

std::ostream& operator<<(std::ostream& out, const TransformParameters& t)
{
    // Must live until the last value is written, because its destructor gives the stream its own
    // locale back.
    detail::ClassicNumbers classic(out);
    out << t.m_seq << std::endl
        << t.m_caseToothId << std::endl
        << t.m_version << std::endl
        << t.m_centerFl << std::endl
        << t.m_centerMd << std::endl
        << t.m_angleFl << std::endl
        << t.m_angleMd << std::endl
        << t.m_hexRotation << std::endl;
    return out;
}

} // namespace KTV

#include "design/occlusion/JawKinematics.h"

#include "services/Pending.h"

namespace KTV
{

JawKinematics::JawKinematics(const XForm& workToArticulator) : m_workToArticulator(workToArticulator)
{
    KTV_PENDING();
}

JawKinematics::~JawKinematics() = default;

std::vector<Point3> JawKinematics::loadCondyleTrack(double)
{
    return KTV_PENDING();
}

void JawKinematics::buildCondyleTracks(double, double, double)
{
    KTV_PENDING();
}

void JawKinematics::setCondyleAngles(double, double)
{
    KTV_PENDING();
}

Point3 JawKinematics::leftCondyleAt(double) const
{
    return KTV_PENDING();
}

Point3 JawKinematics::rightCondyleAt(double) const
{
    return KTV_PENDING();
}

CoordinateFrame JawKinematics::getUpperPosition(double, double, double) const
{
    return KTV_PENDING();
}

void JawKinematics::setJawPosition(double, double, double)
{
    KTV_PENDING();
}

CoordinateFrame JawKinematics::referenceFrame() const
{
    return KTV_PENDING();
}

CoordinateFrame JawKinematics::upperFrame() const
{
    return KTV_PENDING();
}

Point3 JawKinematics::pivotPoint() const
{
    return KTV_PENDING();
}

XForm JawKinematics::upperTransform() const
{
    return KTV_PENDING();
}

double JawKinematics::Z2Alpha(const Point3&, double) const
{
    return KTV_PENDING();
}

Point3 JawKinematics::leftCondyle() const
{
    return KTV_PENDING();
}

Point3 JawKinematics::rightCondyle() const
{
    return KTV_PENDING();
}

} // namespace KTV

#include "design/models/AnteriorCrown.h"

#include "geometry/mesh/TriangleMesh.h"
#include "services/Pending.h"

namespace KTV
{

AnteriorCrown::AnteriorCrown(Crown* partner) : Crown(partner)
{
    KTV_PENDING();
}

AnteriorCrown::~AnteriorCrown() = default;

double AnteriorCrown::getWidthFL()
{
    return KTV_PENDING();
}

double AnteriorCrown::getEmergenceAngle(double /*u*/)
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getFacialCuspTip()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLingualCuspTip()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getFossaPoint()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLandmark1()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLandmark2()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getFacialContactPoint()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLingualContactPoint()
{
    return KTV_PENDING();
}

double AnteriorCrown::getMinimumRadius()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getSurfacePoint1()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getSurfacePoint2()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getSurfacePoint3()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getSurfacePoint4()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLandmark3()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLandmark4()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLandmark5()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLandmark6()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLandmark7()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLandmark8()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLandmark9()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLandmark10()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLandmark11()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLandmark12()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLandmark13()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLandmark14()
{
    return KTV_PENDING();
}

std::vector<Point3> AnteriorCrown::sampleCurve(int /*count*/)
{
    return KTV_PENDING();
}

bool AnteriorCrown::clampParameters(CrownParameters& /*out*/, std::string& /*report*/)
{
    return KTV_PENDING();
}

void AnteriorCrown::tessellate(TriangleMesh& /*out*/, int /*horizontal*/, int /*vertical*/)
{
    KTV_PENDING();
}

std::vector<NurbsSurf> AnteriorCrown::computeSurfaces()
{
    return KTV_PENDING();
}

void AnteriorCrown::computePolyData()
{
    KTV_PENDING();
}

Point3 AnteriorCrown::getFacialSectionPoint0()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getFacialSectionPoint1()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getFacialSectionPoint2()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getFacialSectionPoint3()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getFacialSectionPoint4()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLingualSectionPoint0()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLingualSectionPoint1()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLingualSectionPoint2()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLingualSectionPoint3()
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::getLingualSectionPoint4()
{
    return KTV_PENDING();
}

void AnteriorCrown::buildSectionCurves()
{
    KTV_PENDING();
}

void AnteriorCrown::addShoulderCurves()
{
    KTV_PENDING();
}

std::vector<Point3> AnteriorCrown::makeSectionRectangle(double /*width*/, double /*depth*/, double /*y*/,
                                                        double /*centreX*/, double /*centreZ*/)
{
    return KTV_PENDING();
}

std::vector<Point3> AnteriorCrown::roundSection(const std::vector<Point3>& /*corners*/)
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::profilePoint(const Point3& /*a*/, const Point3& /*b*/, double /*factor*/)
{
    return KTV_PENDING();
}

double AnteriorCrown::interpolateQuadratic(double /*t1*/, double /*t2*/, double /*t3*/, double /*value1*/,
                                           double /*value2*/, double /*value3*/, double /*x*/)
{
    return KTV_PENDING();
}

Point3 AnteriorCrown::rotateAboutVertical(const Point3& /*point*/, double /*angleDeg*/, double /*centreX*/,
                                          double /*centreZ*/)
{
    return KTV_PENDING();
}

bool AnteriorCrown::checkValid()
{
    return KTV_PENDING();
}

void AnteriorCrown::computePenalties()
{
    KTV_PENDING();
}

} // namespace KTV

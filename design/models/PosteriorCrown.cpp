#include "design/models/PosteriorCrown.h"

#include "geometry/mesh/TriangleMesh.h"
#include "services/Pending.h"

namespace KTV
{

PosteriorCrown::PosteriorCrown(Crown* partner) : Crown(partner)
{
    KTV_PENDING();
}

PosteriorCrown::~PosteriorCrown() = default;

double PosteriorCrown::getWidthFL()
{
    return KTV_PENDING();
}

double PosteriorCrown::getEmergenceAngle(double /*u*/)
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getFacialCuspTip()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLingualCuspTip()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getFossaPoint()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLandmark1()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLandmark2()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getFacialContactPoint()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLingualContactPoint()
{
    return KTV_PENDING();
}

double PosteriorCrown::getMinimumRadius()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getSurfacePoint1()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getSurfacePoint2()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getSurfacePoint3()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getSurfacePoint4()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLandmark3()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLandmark4()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLandmark5()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLandmark6()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLandmark7()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLandmark8()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLandmark9()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLandmark10()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLandmark11()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLandmark12()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLandmark13()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getLandmark14()
{
    return KTV_PENDING();
}

std::vector<Point3> PosteriorCrown::sampleCurve(int /*count*/)
{
    return KTV_PENDING();
}

bool PosteriorCrown::clampParameters(CrownParameters& /*out*/, std::string& /*report*/)
{
    return KTV_PENDING();
}

void PosteriorCrown::tessellate(TriangleMesh& /*out*/, int /*horizontal*/, int /*vertical*/)
{
    KTV_PENDING();
}

std::vector<NurbsSurf> PosteriorCrown::computeSurfaces()
{
    return KTV_PENDING();
}

void PosteriorCrown::computePolyData()
{
    KTV_PENDING();
}

Point3 PosteriorCrown::getLeftOcclusalPoint()
{
    return KTV_PENDING();
}

Point3 PosteriorCrown::getRightOcclusalPoint()
{
    return KTV_PENDING();
}

void PosteriorCrown::buildContactCurves()
{
    KTV_PENDING();
}

void PosteriorCrown::buildOcclusalTable()
{
    KTV_PENDING();
}

void PosteriorCrown::buildJunctionCurve()
{
    KTV_PENDING();
}

void PosteriorCrown::buildMarginCurve()
{
    KTV_PENDING();
}

NurbsSurf PosteriorCrown::buildOcclusalSurface()
{
    return KTV_PENDING();
}

std::vector<Point3> PosteriorCrown::contactPolygon()
{
    return KTV_PENDING();
}

void PosteriorCrown::insertContactKnots(NurbsCurve& /*curve*/)
{
    KTV_PENDING();
}

void PosteriorCrown::setContactHeights(double /*lingualArea*/, double /*facialArea*/, double /*leftArea*/,
                                       double /*rightArea*/, std::vector<Point3>& /*controlPoints*/)
{
    KTV_PENDING();
}

bool PosteriorCrown::checkValid()
{
    return KTV_PENDING();
}

void PosteriorCrown::computePenalties()
{
    KTV_PENDING();
}

} // namespace KTV

#include "design/models/EmergenceProfile.h"

#include "data/records/Preference.h"
#include "geometry/transforms/Transformer.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

EmergenceProfile::EmergenceProfile(double /*capAngle*/, double /*startRadius*/, double /*reservedValue1*/,
                                   double /*reservedAngle*/, double /*emergenceStartRadius*/,
                                   double /*emergenceStartHeight*/, double /*transitionRadius*/,
                                   double /*transitionHeight*/, double /*filletRadius*/,
                                   double /*reservedValue2*/, double /*reservedValue3*/,
                                   double /*startHeightRatio*/, double /*startAngleHeight*/,
                                   bool /*angleDriven*/, bool /*reservedFlag*/, double /*minFilletRadius*/,
                                   double /*minReflexFilletRadius*/, Preference* /*preference*/)
{
    KTV_PENDING();
}

EmergenceProfile::~EmergenceProfile() = default;

int EmergenceProfile::compute(double /*leadInRadius*/, double /*leadInHeight*/, double /*outerRadius*/,
                              double /*totalHeight*/, double /*sharpness*/, double /*cornerDistance*/,
                              double /*emergenceAngle*/, const Point3& /*marginPoint*/,
                              const Vector3& /*direction*/, double /*coneLimit*/, bool /*computePenalties*/,
                              bool /*penalizeFillet*/, const Transformer& /*placement*/,
                              const Point3* /*startPoint*/, const Point3* /*limitPoint*/)
{
    return KTV_PENDING();
}

Point3 EmergenceProfile::getLocalPoint(double /*t*/) const
{
    return KTV_PENDING();
}

Vector3 EmergenceProfile::getLocalTangent(double /*t*/) const
{
    return KTV_PENDING();
}

Point3 EmergenceProfile::getLocalEndPoint() const
{
    return KTV_PENDING();
}

Point3 EmergenceProfile::getWorldPoint(double /*t*/) const
{
    return KTV_PENDING();
}

Vector3 EmergenceProfile::getWorldTangent(double /*t*/) const
{
    return KTV_PENDING();
}

NurbsCurve EmergenceProfile::getWorldCurve() const
{
    return KTV_PENDING();
}

std::vector<Point3> EmergenceProfile::getKeyPoints(bool /*world*/) const
{
    return KTV_PENDING();
}

int EmergenceProfile::getArcStartPoint(Point3& /*out*/) const
{
    return KTV_PENDING();
}

Point3 EmergenceProfile::getArcStartPoint() const
{
    return KTV_PENDING();
}

int EmergenceProfile::getArcStartTangent(Vector3& /*out*/) const
{
    return KTV_PENDING();
}

Vector3 EmergenceProfile::getArcStartTangent() const
{
    return KTV_PENDING();
}

int EmergenceProfile::getCornerPoint(Point3& /*out*/, bool /*world*/) const
{
    return KTV_PENDING();
}

Point3 EmergenceProfile::getCornerPoint(bool /*world*/) const
{
    return KTV_PENDING();
}

int EmergenceProfile::getCornerEndPoint(Point3& /*out*/) const
{
    return KTV_PENDING();
}

Point3 EmergenceProfile::getCornerEndPoint() const
{
    return KTV_PENDING();
}

int EmergenceProfile::getArcEndPoint(Point3& /*out*/) const
{
    return KTV_PENDING();
}

Point3 EmergenceProfile::getArcEndPoint() const
{
    return KTV_PENDING();
}

int EmergenceProfile::getTransitionParameter(double& /*out*/) const
{
    return KTV_PENDING();
}

double EmergenceProfile::getTransitionAngle() const
{
    return KTV_PENDING();
}

bool EmergenceProfile::isTransitionDegenerate() const
{
    return KTV_PENDING();
}

double EmergenceProfile::getStartAngle() const
{
    return KTV_PENDING();
}

double EmergenceProfile::getMaxChordAngle() const
{
    return KTV_PENDING();
}

double EmergenceProfile::getLimitPointHeight() const
{
    return KTV_PENDING();
}

std::optional<ProfilePiece> EmergenceProfile::findPiece(int /*segment*/) const
{
    return KTV_PENDING();
}

CoordinateFrame EmergenceProfile::getFrame() const
{
    return KTV_PENDING();
}

std::vector<ProfilePiece> EmergenceProfile::getPieces() const
{
    return KTV_PENDING();
}

int EmergenceProfile::computeArcPoints(const Point3& /*arcEnd*/, double /*sharpness*/,
                                       double /*cornerDistance*/, double /*emergenceAngle*/,
                                       double /*coneLimit*/, const Point3& /*emergenceStart*/,
                                       const Vector3& /*normal*/, Point3& /*arcStart*/, Point3& /*arcCorner*/,
                                       Point3& /*arcEndOut*/, double& /*profileAngle*/,
                                       double& /*profileAngle2*/)
{
    return KTV_PENDING();
}

int EmergenceProfile::buildProfile(double /*leadInRadius*/, double /*leadInHeight*/, double /*outerRadius*/,
                                   double /*totalHeight*/, double /*sharpness*/, double /*cornerDistance*/,
                                   double /*emergenceAngle*/, const Point3& /*marginPoint*/,
                                   const Point3* /*startPoint*/, const Point3* /*limitPoint*/,
                                   const Vector3& /*normal*/, double /*coneLimit*/, bool /*computePenalties*/,
                                   bool /*penalizeFillet*/)
{
    return KTV_PENDING();
}

bool EmergenceProfile::filletCorner(const Point3& /*k3*/, const Point3& /*k4*/, const Point3& /*k5*/)
{
    return KTV_PENDING();
}

NurbsCurve EmergenceProfile::buildCurve(const std::vector<Point3>& /*points*/,
                                        const std::vector<double>& /*radii*/)
{
    return KTV_PENDING();
}

NurbsCurve EmergenceProfile::makeStraightPiece(const Point3& /*p0*/, const Point3& /*p1*/,
                                               const Point3& /*p2*/)
{
    return KTV_PENDING();
}

void EmergenceProfile::computePenalties(double /*coneLimit*/, double /*profileAngle*/)
{
    KTV_PENDING();
}

std::optional<ProfilePiece> findPiece(const std::vector<ProfilePiece>& /*pieces*/, int /*segment*/)
{
    return KTV_PENDING();
}

} // namespace KTV

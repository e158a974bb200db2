#pragma once
// Places a conus abutment's path of insertion against the tooth's restoration target.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <utility>

namespace KTV
{

class OptWeightConfig;
class PointMatrix;

// In the validation list (weight 0) it only refreshes the measurements the virtual inspection
// reads; angles and clearances are -9999 when not measured.
class ConusPOIValidator : public ToothPartDesign
{
public:
    ConusPOIValidator();
    ConusPOIValidator(int mode, const OptWeightConfig* weights);
    ~ConusPOIValidator() override;

    void solve() override;
    double getPoiImplantAngle() const;
    void getPoiAngles(double& lingual, double& mesialDistal) const;
    double measureOcclusalClearance(Point3& point, Point3& hit, PointMatrix& patch);
    double measureFacialClearance(Point3& point, Point3& hit, PointMatrix& patch);
    double measureLingualClearance(Point3& point, Point3& hit, PointMatrix& patch);
    // Two-way ray against the restoration target: |distance|, negated for a hit behind point;
    // -9999 without output, target or hit.
    double measureTargetDistance(const Point3& point, const Vector3& direction, Point3& hit,
                                 PointMatrix& patch);
    // Lingual and mesial-distal angles (degrees) of the abutment axis against the arch's occlusal
    // plane normal.
    void computePoiAngles(const Vector3& normal, double& lingual, double& mesialDistal);

private:
    double centeringViolationPenaltyWeight = 0.01;
    double lingualAnglePenaltyWeight = 10.0;
    double maxAllowedLingualAngle = 5.0;
    double angleLimitBetweenPoiAndImplant = 30.0;
    double penaltyPoiAngleLimitWeight = 100.0;
    double mesialDistalAnglePenaltyWeight = 1.0;
    std::pair<Point3, Vector3> occlusalMinSample;
    std::pair<Point3, Vector3> facialMinSample;
    std::pair<Point3, Vector3> lingualMinSample;
    double lingualAngle = -9999.0;
    double mesialDistalAngle = -9999.0;
    double poiImplantAngle = -9999.0;
    double minOcclusalClearance = -9999.0;
    double minFacialClearance = -9999.0;
    double minLingualClearance = -9999.0;
};

} // namespace KTV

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

namespace detail
{
// The kind of connector line m of n: 1 facial (the first and last four), 2 lingual (within 3 of
// n / 2), -1 not sampled.
int connectorLineKind(int line, int lineCount);

// One clearance sample against the restoration target: its penalty, the signed clearance it offers
// for its kind's minimum and whether it counts for the centring averages.
struct ConusClearance
{
    double penalty = 0.0;
    double candidate = 0.0;
    bool hasCandidate = false;
    bool counted = false;
};
// kind 0 occlusal, 1 facial, 2 lingual; s the hit distance (mm), reverse a hit behind the sample.
ConusClearance conusClearance(int kind, bool hit, bool reverse, double s);
// (angle - limit) x weight above the limit, else 0 (degrees).
double poiImplantPenalty(double angle, double limit, double weight);
} // namespace detail

// In the validation list (weight 0) it only refreshes the measurements the virtual inspection
// reads; angles and clearances are -9999 when not measured. Penalties: one per clearance sample,
// then centring, path against implant, lingual and mesial-distal angling. Without a conus abutment
// one WARN " is only for conus abutments."; without a restoration target nothing.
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
    // plane normal; both -9999 when the arch has no crown to give the reference direction.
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

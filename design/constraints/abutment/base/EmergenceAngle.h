#pragma once
// Adjusts the emergence angles of the abutment at its four sides.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <array>

namespace KTV
{

class AbutmentParameters;

class EmergenceAngle : public ToothPartDesign
{
public:
    EmergenceAngle();
    ~EmergenceAngle() override;

    void solve() override;
    void computeLeadInAngles(const std::array<double, 4>& current, std::array<double, 4>& result);
    void computeAxisAngles(std::array<double, 4>& result);
    void computeMixedAngles(const std::array<double, 4>& current, std::array<double, 4>& result);
    int axisSegments(std::array<Point3, 4>& startPoints, std::array<Point3, 4>& endPoints);
    double sideAngle(const Point3& leadPoint, const Point3& marginPoint, const Vector3& axis);
    void limitAngle(double computed, double maximum, int side, double current, double& result);
    bool applyAngles(AbutmentParameters& parameters, const std::array<double, 4>& angles);
};

} // namespace KTV

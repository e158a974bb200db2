#pragma once
// A probe point of the evaluated arch with its distance to the opposing arch, its region and its
// cost.

#include "geometry/vocabulary/Point3.h"

namespace KTV
{

class OccEvalProbePoint
{
public:
    OccEvalProbePoint();
    OccEvalProbePoint(const OccEvalProbePoint& other) = default;
    OccEvalProbePoint& operator=(const OccEvalProbePoint& other) = default;
    virtual ~OccEvalProbePoint();

    // distance strictly below the contact threshold in force.
    bool isContact() const;
    // Below the penetration tolerance it also raises the process-wide penetration.
    void setDistance(double d);
    void setCost(double cost);

    Point3 point;
    double distance = 0.0;
    int toothClass = 0; // 0 unclassified, 1 anterior, 2 premolar, 3 molar
    int side = 0;       // 0 unclassified, 1 "L", 2 "R"
    double cost = 0.0;
};

} // namespace KTV

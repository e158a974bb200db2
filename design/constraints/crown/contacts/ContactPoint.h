#pragma once
// Adjusts the crown width and position to touch its neighbours.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class CrownComp;
class Octree;

class ContactPoint : public ToothPartDesign
{
public:
    explicit ContactPoint(int activeToothOnly);
    ~ContactPoint() override;

    void solve() override;
    double adjustContacts(CrownComp* crown, bool measureOnly, double& left, double& right);
    double evaluate(bool measureOnly);
    double contactDistance(Octree* octree, const std::vector<Point3>& samples, const Vector3& direction,
                           bool& behind, Point3& contact, PointVector& nearPoints);
    // The crown's contact value, measured by a temporary rule with option 1 and no context.
    static double measure(CrownComp* crown);

public:
    int activeToothOnly = 0;
    double minimumContactDistance = -0.01;
    Point3 leftContact;
    Point3 rightContact;
    PointVector leftNearPoints;
    PointVector rightNearPoints;
};

} // namespace KTV

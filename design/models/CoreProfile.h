#pragma once
// One planar profile of an abutment core: a straight run from the start to the corner, rounded by a
// circular arc of the given radius, and a straight run to the end.

#include "geometry/curves/CircularArc.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/LineSegment.h"
#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

class CoreProfile
{
public:
    CoreProfile(const Point3& start, const Point3& corner, const Point3& end, double radius,
                bool allowZeroShoulder);
    virtual ~CoreProfile();

    // Appends count points at equal arc-length steps (model coordinates); false when invalid.
    bool sample(int count, std::vector<Point3>& points, bool chamfer);
    bool pointAt(double s, Point3& point);
    // The end of the arc in model coordinates.
    Point3 getTransitionPoint();

    Point3 start;
    Point3 corner;
    Point3 end;
    Point3 origin;
    Point3 localStart;
    Point3 localCorner;
    Point3 localEnd;
    XForm toWorld;
    double radius = 0.0;
    LineSegment firstLine;
    LineSegment secondLine;
    CircularArc arc;
    Point3 arcCenter;
    Point3 firstTangentPoint;
    Point3 secondTangentPoint;
    bool allowZeroShoulder = false;
    bool arcFromStart = false;
    double firstLength = 0.0;
    double arcEndLength = 0.0;
    double totalLength = 0.0;
    bool valid = false;

private:
    bool setupFrame();
    bool filletByRadius();
    bool filletThroughStart();
    bool build(bool chamfer);
};

} // namespace KTV

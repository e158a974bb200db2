#pragma once
// The tapered top contour of an abutment core: the core contour offset along the path of insertion
// so that walls drafted by the taper angle stay inside it, at a given height.

#include "geometry/curves/Polygon.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <vector>

namespace KTV
{

class Logger;

class POITaper
{
public:
    POITaper(const Vector3& axis, double taperAngle, double height, const std::vector<Point3>& contourPoints);
    virtual ~POITaper();

    // True with result filled (closed); false with gap set when the taper misses.
    bool computeTaper(Polygon& result, Polygon& unused, Polygon& extra, double& gap);
    void computeTaperContour(std::vector<Point3>& polyline, bool useTop);
    bool hasTurnSignChange(const Polygon& polygon);
    // Signed turn of p0, p1, p2 seen from above.
    double signedTurn(const Point3& p0, const Point3& p1, const Point3& p2);

private:
    std::shared_ptr<Logger> m_logger;

public:
    Vector3 axis;
    double taperAngle = 0.0; // degrees
    double height = 0.0;
    double topHeight = 0.0;
    Polygon contour;
    int reservedCount1 = 0;
    int reservedCount2 = 0;
    double reservedValue = 0.0;
};

} // namespace KTV

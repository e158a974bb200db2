#include "design/models/POITaper.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

POITaper::POITaper(const Vector3& /*axis*/, double /*taperAngle*/, double /*height*/,
                   const std::vector<Point3>& /*contourPoints*/)
{
    KTV_PENDING();
}

POITaper::~POITaper() = default;

bool POITaper::computeTaper(Polygon& /*result*/, Polygon& /*unused*/, Polygon& /*extra*/, double& /*gap*/)
{
    return KTV_PENDING();
}

void POITaper::computeTaperContour(std::vector<Point3>& /*polyline*/, bool /*useTop*/)
{
    KTV_PENDING();
}

bool POITaper::hasTurnSignChange(const Polygon& /*polygon*/)
{
    return KTV_PENDING();
}

double POITaper::signedTurn(const Point3& /*p0*/, const Point3& /*p1*/, const Point3& /*p2*/)
{
    return KTV_PENDING();
}

} // namespace KTV

#include "export/machining/WilleminOutlines.h"

#include "services/Pending.h"

namespace KTV
{

void buildWebOutlines(double, double, double, const Point3&, double, double, Polyline&, Polyline&)
{
    KTV_PENDING();
}

int pickSixRingPoints(const std::vector<Point3>&, std::vector<Point3>&)
{
    return KTV_PENDING();
}

} // namespace KTV

#include "export/iges/AscToIges.h"

#include "geometry/transforms/Transformer.h"
#include "services/Pending.h"

namespace KTV
{

int convertAscToIges(const std::string&, const std::string&, const Transformer&, int)
{
    return KTV_PENDING();
}

int buildIgesCurveFromPoints(std::vector<Point3>, int, IgesNode*&, IgesNode*&)
{
    return KTV_PENDING();
}

} // namespace KTV

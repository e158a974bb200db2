#include "design/constraints/abutment/margin/FlatMargin.h"

#include "components/teeth/MarginComp.h"
#include "data/records/MarginParameters.h"
#include "design/models/Margin.h"
#include "geometry/vocabulary/Vector3.h"

#include <cmath>

namespace KTV
{

FlatMargin::FlatMargin() : ToothPartDesign("FlatMargin")
{
    runAfterInterrupt = true;
}

FlatMargin::~FlatMargin() = default;

void FlatMargin::solve()
{
    if (!component || !component->shiftValid())
        return;
    MarginComp* marginComp = getMarginComp();
    Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr;
    if (!margin)
        return;
    MarginParameters& record = marginComp->getParams();
    if (!record.isModified() || record.getFlatMargin() == 0)
        return;

    // The lingual point is put into the plane of the facial, right and left points, straight
    // along the tooth axis; collinear points or a plane along the axis leave the height alone.
    const Point3 f = margin->getFacialPoint();
    const Point3 right = margin->getRightPoint();
    const Point3 left = margin->getLeftPoint();
    Point3 g = margin->getLingualPoint();
    g.y = 0.0;
    const Vector3 normal = Vector3(f, right).cross(Vector3(f, left));
    const double length = normal.length();
    if (length > 1e-9 && std::fabs(normal.y) > 1e-9 * length)
    {
        const double h = normal.dot(Vector3(g, f)) / -normal.y;
        if (std::isfinite(h) && std::fabs(h - record.getHeightLingual()) > 1e-6)
            record.setHeightLingual(h);
    }
    record.getLeftPapilla().setLoc(0.5);
    record.getRightPapilla().setLoc(0.5);
    record.setLocFacial(0.0);
    marginComp->setMarginParameters(record);
}

} // namespace KTV

/*
 * Carries the crown's control points into the path-of-insertion frame and tests them against a
 * cylinder about the y axis that has the abutment blank's size. The points come from the
 * statistical model for an anatomical crown and from the NURBS surfaces otherwise. The first point
 * outside switches the crown's shift off, reports the violation and ends the solve.
 */
#include "design/constraints/abutment/SRCBlankValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/catalogues/Blank.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/TransformParameters.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

SRCBlankValidator::SRCBlankValidator() : ToothPartDesign("SRCBlankValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.srcblankvalidator");
}

SRCBlankValidator::~SRCBlankValidator() = default;

void SRCBlankValidator::solve()
{
    resetPenalties();
    if (!component || !component->shiftValid())
        return;
    ToothUnitComp* unit = getToothUnitComp();
    AbutmentComp* abutment = getAbutmentComp();
    if (!unit || !abutment)
        return;
    // The cemented crown stands in when the unit has no screw-retained one, so both kinds go
    // through the same test.
    SRCrownComp* crown = unit->getSRCrown();
    if (!crown)
        crown = unit->getCementedCrown();
    Crown* model = crown ? crown->getModel() : nullptr;
    if (!model)
        return;
    Transformer poi;
    if (const TransformParameters* t = crown->getTransformParameters())
        makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
    const Blank blank = abutment->getBlank();
    const double radius = blank.dia * 0.5;
    const double height = blank.height;

    // The control points; the net holds Cartesian points with their weights beside them.
    std::vector<Point3> points;
    auto* statistical = dynamic_cast<LSMCrown*>(model);
    if (statistical && DetermineMaterial(crown->getCaseIdNumber(), crown->getNumber()).isAnatomicalSRCrown())
    {
        // The update has to come first: the number of points and their positions are read from the
        // model after it.
        statistical->update();
        const std::int32_t count = static_cast<std::int32_t>(statistical->morphPoints.size());
        for (std::int32_t i = 0; i < count; ++i)
        {
            Point3 p;
            statistical->getControlPointPosition(p, i, false);
            points.push_back(p);
        }
    }
    else
    {
        // With positive weights a NURBS surface stays within the convex hull of its control
        // points, so points that all fit the cylinder keep the surface inside as well.
        for (const NurbsSurf& surface : model->getSurfaces())
            for (const std::vector<Point4>& row : surface.getControlPoints())
                for (const Point4& p : row)
                    points.push_back(p.toPoint3());
    }

    for (const Point3& p : points)
    {
        // Width is tested before height, so a point that breaks both limits is reported as too
        // wide.
        if (!isWithinWidth(p, poi, radius))
        {
            crown->setShiftActive(false);
            reportViolation(p, "crown control point exceeds blank width", "make crown narrower");
            return;
        }
        if (std::fabs(transformPoint(poi.m, p).y) > height + 0.1)
        {
            crown->setShiftActive(false);
            reportViolation(p, "crown control point exceeds blank height", "make crown shorter");
            return;
        }
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool SRCBlankValidator::allowDuplicate()
{
    return true;
}

bool SRCBlankValidator::isWithinWidth(const Point3& point, const Transformer& transform, double radius)
{
    const Point3 q = transformPoint(transform.m, point);
    // Example: with radius 6, a carried point at x = 4, z = 4.5 is 6.02 from the axis and passes
    // the limit of 6.1, while x = 4, z = 5 gives 6.40 and fails.
    return std::sqrt(q.x * q.x + q.z * q.z) <= radius + 0.1;
}

} // namespace KTV

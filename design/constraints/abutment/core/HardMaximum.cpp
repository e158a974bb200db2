/*
 * Trims an abutment and its margin to the milling blank by editing parameters rather than scoring.
 * solve() first lowers the cusps when the higher one rises above the blank, then tests the four
 * margin extremes against the blank radius through blankRadiusExcess() and takes the excess off
 * the matching width. Cusp heights and widths go back as parameter copies, while the margin centre
 * is changed directly through the transform pointer. A change in either stage marks the tooth unit
 * for another resolve.
 */
#include "design/constraints/abutment/core/HardMaximum.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/models/Margin.h"
#include "geometry/curves/Circle.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Line.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace KTV
{

HardMaximum::HardMaximum() : ToothPartDesign("HardMaximum")
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.hardmaximum");
}

HardMaximum::~HardMaximum() = default;

void HardMaximum::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    if (!abutment || !abutment->shiftValid() || !marginComp || !marginComp->getMarginModel())
        return;
    AbutmentParameters p = abutment->getParams();
    MarginParameters m = marginComp->getParams();
    TransformParameters* tp = marginComp->getTransformParameters();
    if (!tp)
        return;
    const Blank blank = abutment->getBlank();
    const double radius = blank.dia / 2.0;
    Transformer t;
    makePoiTransform(tp->getCenterFl(), tp->getCenterMd(), tp->getAngleFl(), tp->getAngleMd(), t);
    const XForm frame(t);
    bool adjusted = false;

    // Heights run along negative y, so the higher cusp is placed at minus its height before it is
    // moved into the blank's frame.
    const Point3 top =
        frame.transformPoint(Point3(0.0, -std::max(p.getCuspHeightFacial(), p.getCuspHeightLingual()), 0.0));
    const double excess = -top.y - blank.height;
    if (excess > 0.0)
    {
        const Vector3 axis = frame.rotate(Vector3(0.0, 1.0, 0.0)).getNormalized();
        const double theta = axis.angle(Vector3(0.0, 1.0, 0.0));
        // The excess is measured along the blank's axis but the cusps are cut along their own
        // tilted one, hence the division by the cosine. An excess of 1.0 at a tilt of 20 degrees
        // takes about 1.06 off.
        const double d = excess / std::cos(theta * M_PI / 180.0);
        // Both cusps lose the same amount, which keeps the difference between them.
        for (auto [get, set] :
             {std::pair{&AbutmentParameters::getCuspHeightFacial, &AbutmentParameters::setCuspHeightFacial},
              std::pair{&AbutmentParameters::getCuspHeightLingual,
                        &AbutmentParameters::setCuspHeightLingual}})
        {
            const double value = (p.*get)() - d;
            if (value != (p.*get)())
            {
                (p.*set)(value);
                p.setModified(true);
                p.setCoreChanged(true);
                p.setOcclusalChanged(true);
            }
        }
        std::ostringstream text;
        text << "PARAMETER IS ADJUSTED (BLANK HEIGHT VIOLATION): name=_CuspHeightFacial, value="
             << p.getCuspHeightFacial() << "\n"
             << "PARAMETER IS ADJUSTED (BLANK HEIGHT VIOLATION): name=_CuspHeightLingual, value="
             << p.getCuspHeightLingual();
        logger->info(text.str());
        abutment->setAbutmentParameters(p);
        adjusted = true;
    }

    Margin& margin = *marginComp->getMarginModel();
    const Vector3 z = frame.rotate(Vector3(0.0, 0.0, 1.0)).getNormalized();
    const Vector3 x = frame.rotate(Vector3(1.0, 0.0, 0.0)).getNormalized();
    // Each direction is a margin axis already turned into the blank's frame and pointing outwards.
    // centreSign has opposite values for the two ends of the same width.
    const struct
    {
        Point3 (Margin::*point)();
        Vector3 direction;
        bool facialLingual;
        double centreSign;
    } checks[] = {{&Margin::getFacialPoint, Vector3(-z.x, -z.y, -z.z), true, 1.0},
                  {&Margin::getLingualPoint, z, true, -1.0},
                  {&Margin::getLeftPoint, Vector3(-x.x, -x.y, -x.z), false, 1.0},
                  {&Margin::getRightPoint, x, false, -1.0}};
    for (const auto& check : checks)
    {
        double d = 0.0;
        if (!blankRadiusExcess(t, (margin.*check.point)(), check.direction, radius, d))
            continue;
        if (check.facialLingual)
        {
            // A width of 8 with d = 0.6 becomes 7.4 and the centre shifts by 0.3, so the trim
            // comes off one side instead of half off each. m carries over, so a later lingual
            // excess is taken from 7.4.
            m.setWidthFl(m.getWidthFl() - d);
            marginComp->setMarginParameters(m);
            tp->setCenterFl(tp->getCenterFl() + check.centreSign * d / 2.0);
            logger->info("PARAMETER IS ADJUSTED (BLANK WIDTH VIOLATION): name=width_fl, value=" +
                         toString(marginComp->getParams().getWidthFl()));
        }
        else
        {
            m.setWidthMd(m.getWidthMd() - d);
            marginComp->setMarginParameters(m);
            tp->setCenterMd(tp->getCenterMd() + check.centreSign * d / 2.0);
            logger->info("PARAMETER IS ADJUSTED (BLANK WIDTH VIOLATION): name=width_md, value=" +
                         toString(marginComp->getParams().getWidthMd()));
        }
        adjusted = true;
    }
    if (adjusted)
        if (ToothUnitComp* unit = getToothUnitComp())
            unit->setNeedsResolve(true);
}

// Drops the moved point onto the plane across the blank's axis and measures along direction how
// far it lies outside the circle. amount is written only when the result is true; a point inside
// or on the circle, or a line that misses it, returns false.
bool HardMaximum::blankRadiusExcess(const Transformer& transform, const Point3& point,
                                    const Vector3& direction, double radius, double& amount)
{
    Point3 q = XForm(transform).transformPoint(point);
    q.y = 0.0;
    if (!(std::hypot(q.x, q.z) > radius))
        return false;
    // The check works in the (x, z) plane, drawn as the circle's (x, y) plane.
    const Line line(Vector3(direction.x, direction.z, 0.0), Point3(q.x, q.z, 0.0));
    Point3 p1, p2;
    if (!Circle(Point3(0.0, 0.0, 0.0), radius).intersect(line, p1, p2))
        return false;
    // The line cuts the circle twice, and the cut further along the outward direction is the one
    // next to the point. With radius 7, a point at x = 7.5 and direction +x, the cuts are at -7
    // and 7, and 7 gives an amount of 0.5.
    const Point3 far = line.getParameter(p1) >= line.getParameter(p2) ? p1 : p2;
    const Point3 s(far.x, 0.0, far.y);
    // The point is |s - q| outside the blank along the check direction: that much comes off the width.
    amount = Vector3(q, s).length();
    return true;
}

} // namespace KTV

/*
 * Gives the crown the tilt of the abutment, then sizes and moves it to suit the margin. The
 * transform is written and the shape reset first; the mesh is then measured, the scale multiplied
 * by wanted over measured size, and finally the shift lines up the crown's reference points with
 * the margin. The model updates in between are needed because each step measures the result of the
 * one before. An early return leaves the steps already done in place.
 */
#include "design/constraints/CrownFitToAbutment.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Margin.h"
#include "editor/bus/TypeIds.h"
#include "geometry/transforms/XForm.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace KTV
{

namespace
{

// Piecewise linear in the margin width: 1.2 above upper, k below lower, linear in between.
double widthFactor(double w, double k, double upper, double lower)
{
    // The straight part meets both end values, so the factor has no jump. With k 1.4, upper 8 and
    // lower 3, a width of 5.5 gives 1.2 + (-0.2) * (-2.5) / 5 = 1.3. The two limits must differ.
    if (w > upper)
        return 1.2;
    if (w < lower)
        return k;
    return 1.2 + (1.2 - k) * (w - upper) / (upper - lower);
}

bool isPremolarOrAnteriorRow(int n)
{
    return (n >= 4 && n <= 13) || (n >= 20 && n <= 29);
}

} // namespace

CrownFitToAbutment::CrownFitToAbutment() : ToothPartDesign("CrownFitToAbutment") {}

CrownFitToAbutment::~CrownFitToAbutment() = default;

void CrownFitToAbutment::solve()
{
    CrownComp* crown = getCrownComp();
    AbutmentComp* abutment = getAbutmentComp();
    TransformParameters* crownTransform = crown ? crown->getTransformParameters() : nullptr;
    TransformParameters* abutmentTransform = abutment ? abutment->getTransformParameters() : nullptr;
    if (!crownTransform || !abutmentTransform)
        return;
    auto* model = dynamic_cast<LSMCrown*>(crown->getModel());

    TransformParameters t(*crownTransform);
    t.setCenterFl(0.0);
    t.setCenterMd(0.0);
    // An anterior crown is tilted 5 less than its abutment: an abutment angle of 12 gives 7.
    t.setAngleFl(abutmentTransform->getAngleFl() - (crown->isAnterior() ? 5.0 : 0.0));
    t.setAngleMd(abutmentTransform->getAngleMd());
    t.setHexRotation(abutmentTransform->getHexRotation());
    crown->setTransformParameters(t);
    if (model)
        model->resetShape();
    if (abutment->isA(TypeIds::NullAbutmentComp) || !model)
        return;

    const MarginParameters* margin = crown->getMarginParameters();
    Margin* marginModel = crown->getMarginModel();
    if (!margin || !marginModel)
        return;
    const double wMd = margin->getWidthMd();
    const double wFl = margin->getWidthFl();
    const double h = abutment->getCoreHeightAboveMargin();
    model->update();
    Triplet e;
    Triplet f;
    model->getMesh(false).getBounds(e, f);
    const double dx = f.x - e.x;
    const double dy = std::fabs(f.y - e.y);
    const double dz = f.z - e.z;
    // The extents are divisors below, so a flat mesh ends the fit here.
    if (dx <= 0.0 || dy <= 0.0 || dz <= 0.0)
        return;

    const bool narrow = isPremolarOrAnteriorRow(abutment->getNumber());
    const double upper = narrow ? 8.0 : 10.0;
    const double lower = narrow ? 3.0 : 4.0;
    const double sMd = widthFactor(wMd, narrow ? 1.4 : 1.8, upper, lower);
    const double sFl = widthFactor(wFl, narrow ? 1.8 : 2.0, upper, lower);
    Vector3 scale, shift, angles;
    model->getPlacement(scale, shift, angles);
    // Each factor is wanted size over measured size: a margin width of 5.5 with factor 1.3 aims at
    // 7.15, so a mesh 6.5 wide has its scale multiplied by 1.1. The height aims at the core height
    // plus 3.
    scale.x *= sMd * wMd / dx;
    scale.y *= (h + 3.0) / dy;
    scale.z *= sFl * wFl / dz;
    model->setPlacement(scale, shift, angles);
    model->update();

    // Placement: the margin's centre and top against the crown's reference points.
    std::vector<Point3> marginPoints;
    marginModel->getMarginPoints(marginPoints, XForm());
    if (marginPoints.empty() || model->referencePoints.empty())
        return;
    // The margin's centroid on the axis (x and z 0) and the upper corner of its bounds.
    double meanY = 0.0;
    // The start is the lowest double, as min() would be a tiny positive number. The maximum is
    // taken per coordinate, so the corner need not be a margin point.
    Point3 top(-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
               -std::numeric_limits<double>::max());
    for (const Point3& p : marginPoints)
    {
        meanY += p.y;
        top = Point3(std::max(top.x, p.x), std::max(top.y, p.y), std::max(top.z, p.z));
    }
    const Point3 marginCentre(0.0, meanY / static_cast<double>(marginPoints.size()), 0.0);
    XForm toCrown;
    crown->getWorldToCrown(toCrown, false);
    // Both points go from abutment to world to crown coordinates, where they can be compared with
    // the reference points.
    const Point3 cm = toCrown.transformPoint(abutment->localToWorldPoint(marginCentre, false));
    const Point3 hi = toCrown.transformPoint(abutment->localToWorldPoint(top, false));
    Point3 cc(0.0, 0.0, 0.0);
    Point3 highest = model->referencePoints.front();
    for (const Point3& p : model->referencePoints)
    {
        cc = Point3(cc + p);
        if (p.y > highest.y)
            highest = p;
    }
    const double count = static_cast<double>(model->referencePoints.size());
    cc = Point3(cc.x / count, cc.y / count, cc.z / count);
    model->getPlacement(scale, shift, angles);
    // Sideways the centres are matched, in height the tops: a margin centre at x 1.0 and a crown
    // centre at 0.25 add 0.75 to the shift.
    shift.x += cm.x - cc.x;
    shift.y += hi.y - highest.y;
    shift.z += cm.z - cc.z;
    model->setPlacement(scale, shift, angles);
    model->update();
}

bool CrownFitToAbutment::needsSolve()
{
    return true;
}

} // namespace KTV

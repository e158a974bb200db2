/*
 * Measures the length of the closed margin outline seen along the y axis of the poi frame and
 * penalises the amount by which it leaves the allowed interval. A solve adds exactly one penalty,
 * even when there is no margin to measure.
 */
#include "design/constraints/abutment/margin/MarginCircumference.h"

#include "components/abutments/AbutmentComp.h"
#include "data/records/TransformParameters.h"
#include "design/models/Margin.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <memory>
#include <vector>

namespace KTV
{

MarginCircumference::MarginCircumference(int mode, const OptWeightConfig* weights, double lowerLimit,
                                         double upperLimit)
    : ToothPartDesign("MarginCircumference", mode, weights), lowerLimit(lowerLimit), upperLimit(upperLimit)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.margincircumference");
}

MarginCircumference::~MarginCircumference() = default;

void MarginCircumference::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    Margin* model = abutment ? abutment->getMarginModel() : nullptr;
    std::vector<Point3> points;
    if (model)
    {
        model->update();
        XForm poi;
        // Without transform parameters the points are read through the default transform.
        if (const TransformParameters* t = abutment->getTransformParameters())
        {
            Transformer m;
            makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), m);
            poi = XForm(m);
        }
        model->getMarginPoints(points, poi);
    }
    // With no points this stays 0, so a missing abutment or margin is charged the full lower limit
    // if that is positive.
    double perimeter = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Point3& a = points[i];
        // The modulo joins the last point to the first. A list that already repeats its first
        // point only gains a segment of length 0.
        const Point3& b = points[(i + 1) % points.size()];
        perimeter += Vector3(b.x - a.x, 0.0, b.z - a.z).length();
    }
    resetPenalties();
    // With limits of 20 and 30, a perimeter of 18 costs 2 and one of 33 costs 3; the limits
    // themselves cost nothing.
    if (perimeter < lowerLimit)
        addPenalty(lowerLimit - perimeter);
    else if (perimeter > upperLimit)
        addPenalty(perimeter - upperLimit);
    else
        addPenalty(0.0);
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV

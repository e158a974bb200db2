/*
 * Charges margin points whose horizontal distance from the axis strays from a target radius. solve
 * updates the margin model, carries its points through the abutment's transform and scores an even
 * selection of them, while radialDeviation scores a single point. Both go through deviation, so
 * they agree on what a point costs.
 */
#include "design/constraints/abutment/margin/MarginRadius.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/records/TransformParameters.h"
#include "design/models/Margin.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

namespace
{

// The abutment's path-of-insertion transform without its hex rotation; identity without a record.
XForm abutmentPoiTransform(AbutmentComp* abutment)
{
    const TransformParameters* t = abutment ? abutment->getTransformParameters() : nullptr;
    if (!t)
        return XForm();
    Transformer poi;
    makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
    return XForm(poi);
}

// The part of |target - r| beyond the dead band of 0.9 x tolerance, r the horizontal radius of q.
double deviation(Point3 q, double target, double tolerance)
{
    q.y = 0.0;
    const double delta = std::fabs(target - Vector3(q.x, q.y, q.z).length());
    // Subtracting the dead band lets the cost rise from 0 without a jump. With target 3.0 and
    // tolerance 0.2 the band is 0.18, so a radius of 3.25 costs 0.07 and 3.1 costs nothing.
    return delta > 0.9 * tolerance ? delta - 0.9 * tolerance : 0.0;
}

} // namespace

MarginRadius::MarginRadius(int mode, const OptWeightConfig* weights, double targetRadius, double tolerance)
    : ToothPartDesign("MarginRadius", mode, weights), targetRadius(targetRadius), tolerance(tolerance)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginradius");
}

MarginRadius::~MarginRadius() = default;

void MarginRadius::solve()
{
    resetPenalties();
    AbutmentComp* abutment = getAbutmentComp();
    Margin* model = abutment ? abutment->getMarginModel() : nullptr;
    if (!model)
        return;
    model->update();
    std::vector<Point3> points;
    model->getMarginPoints(points, abutmentPoiTransform(abutment));
    QuorvaneCaseComp* caseComp = getCaseComp();
    // Without a case 32 samples are taken; a count of zero or less skips the loop.
    const int samples = caseComp ? caseComp->getNumValidCheckPoints() : 32;
    const std::size_t n = points.size();
    for (int k = 0; k < samples && n > 0; ++k)
    {
        // Spreads the samples over the whole list: of 100 points and 32 samples, k = 1 takes index
        // 3 and k = 31 takes index 96. The index stays below n because k stays below samples, and
        // a list shorter than samples has points taken more than once.
        const auto index = static_cast<std::size_t>(std::floor(double(k) * double(n) / double(samples)));
        addPenalty(deviation(points[index], targetRadius, tolerance));
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

double MarginRadius::radialDeviation(const Point3& point)
{
    return deviation(abutmentPoiTransform(getAbutmentComp()).transformPoint(point), targetRadius, tolerance);
}

} // namespace KTV

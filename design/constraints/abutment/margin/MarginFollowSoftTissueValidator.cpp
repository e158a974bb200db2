/*
 * Measures how far margin points lie from the sulcus surface and penalises the difference from a
 * wanted offset. The offset is signed: negative where the surface lies inside the margin, positive
 * where a gap opens outside it. Three closed splines over the margin parameter supply the ideal
 * offset and its lower and upper limits, and violations of the two limits carry their own weights.
 * solve() casts rays from the point away from the implant axis and back towards it, and falls back
 * on a cost from the point's height when no usable hit is found.
 */
#include "design/constraints/abutment/margin/MarginFollowSoftTissueValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/Preference.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/models/Margin.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Plane4.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

namespace
{

const char* const kFollowRule = "MarginFollowSoftTissueValidator";
constexpr double kLargestRay = 3.4028234663852886e38;
// From this distance on, a hit of the first ray no longer counts as the sulcus beside the margin.
constexpr double kGapThreshold = 5.0;

// The four values of lingual, left papilla, facial and right papilla, closed by the lingual value.
std::vector<double> closedProfile(std::vector<double> values)
{
    // Short lists repeat their last value, an empty one becomes zeros and extra entries are
    // dropped: {0.1, 0.2} ends as {0.1, 0.2, 0.2, 0.2, 0.1} once closed.
    values.resize(4, values.empty() ? 0.0 : values.back());
    values.push_back(values.front());
    return values;
}

} // namespace

MarginFollowSoftTissueValidator::MarginFollowSoftTissueValidator(int mode, const OptWeightConfig* weights,
                                                                 const std::vector<double>& idealOffsets,
                                                                 const std::vector<double>& minusMaxBlanching,
                                                                 const std::vector<double>& maxGaps,
                                                                 bool gapOnly)
    : MarginSoftTissue(kFollowRule, mode, weights), idealOffsets(closedProfile(idealOffsets)),
      minusMaxBlanching(closedProfile(minusMaxBlanching)), maxGaps(closedProfile(maxGaps)), gapOnly(gapOnly)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginfollowsofttissuevalidator");
    if (weights)
    {
        weightMaxBlanchingViolation = weights->getParam(kFollowRule, "WeightMaxBlanchingViolation", 4.0);
        weightMaxGapViolation = weights->getParam(kFollowRule, "WeightMaxGapViolation", 6.0);
    }
}

MarginFollowSoftTissueValidator::~MarginFollowSoftTissueValidator() = default;

void MarginFollowSoftTissueValidator::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    if (!abutment || !caseComp)
        return;
    const int tooth = abutment->getNumber();
    Dfd2OutputComp* output = caseComp->getDfd2Output(tooth);
    if (!output)
        return;
    const std::size_t index = output->indexOfTooth(tooth);
    auto* sulcus = index == static_cast<std::size_t>(-1)
                       ? nullptr
                       : dynamic_cast<MeshSurfaceComp*>(output->getSulcusExtension(int(index)));
    const Octree* surface = sulcus ? sulcus->getSurfaceOctree() : nullptr;
    MarginComp* margin = getMarginComp();
    const TransformParameters* t = margin ? margin->getTransformParameters() : nullptr;
    if (!surface || !margin || !t || !margin->getMarginModel())
        return;

    Preference preference;
    abutment->getPreference(preference);
    const int option = preference.getMarginWidthOption();
    // At most one of the two weights is doubled: option 3 makes blanching dearer, option 2 makes
    // gaps dearer.
    const double wB = weightMaxBlanchingViolation * (option == 3 ? 2.0 : 1.0);
    const double wG = weightMaxGapViolation * (option == 2 ? 2.0 : 1.0);

    Margin* model = margin->getMarginModel();
    model->update();
    std::vector<Point3> points;
    model->getMarginPoints(points, XForm());
    std::vector<double> angles = model->pointAngles;
    angles.resize(points.size(), 0.0);

    const MarginParameters& record = margin->getParams();
    // The knots match the profile order: lingual at both ends, the papillae at their own
    // locations, facial at 0. They have to rise, so the papilla locations must lie between 0 and
    // 1.
    const std::vector<double> knots = {-1.0, -record.getLeftPapilla().getLoc(), 0.0,
                                       record.getRightPapilla().getLoc(), 1.0};
    CubicSpline ideal(knots, idealOffsets, 1);
    CubicSpline blanching(knots, minusMaxBlanching, 1);
    CubicSpline gap(knots, maxGaps, 1);
    ideal.computeCoefficients();
    blanching.computeCoefficients();
    gap.computeCoefficients();

    resetPenalties();
    Transformer poi;
    makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                            t->getHexRotation(), poi);
    ToothUnitComp* unit = getToothUnitComp();
    const XForm u = unit ? unit->getTransform() : XForm();
    const XForm up = u * XForm(poi);

    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Point3& p = points[i];
        const double e = ideal.getValue(angles[i]);
        const double h = blanching.getValue(angles[i]);
        const double k = gap.getValue(angles[i]);
        // A tenth of the allowed band is forgiven: limits of -0.3 and 0.5 give 0.08.
        const double tolerance = (k - h) * 0.1;
        const Point3 q = up.transformPoint(p);
        // Here a lies on the implant axis and b on the tooth unit's own axis, both at the point's
        // y; the first sets the ray direction, the second checks it.
        const Point3 a = up.transformPoint(Point3(0.0, p.y, 0.0));
        const Point3 b = u.transformPoint(Point3(0.0, p.y, 0.0));
        const Vector3 d = Vector3(a, q).getNormalized();
        const Vector3 reference = Vector3(b, q).getNormalized();
        // The plane passes through a, square to the ray, so a positive distance means that a hit
        // is on the margin point's side of the implant axis.
        const Plane4 plane(d, a);
        double value = 0.0;
        Point3 hit(0.0, 0.0, 0.0);
        double distance = 0.0;
        int triangle = -1;
        bool behind = false;
        // Seen from the two axes the point lies in opposing directions, so inside and outside lose
        // their meaning. The distance to b times 100 is charged instead of an offset.
        if (d.dot(reference) <= 0.0)
        {
            logger->debug("implant center is outside the margin curve");
            value = Vector3(q, b).length() * 100.0;
        }
        else if (!surface->intersectRay(q, d, hit, distance, triangle, true, behind, false, kLargestRay))
        {
            logger->debug("no intersection found in either direction");
            value = std::fabs(p.y) * 5.0;
        }
        else if (plane.distance(hit) <= 0.0)
        {
            logger->debug("no intersection found along the sampling direction");
            value = std::fabs(p.y) * 5.0;
        }
        else
        {
            const double g = distance;
            // Saved now because the next ray call overwrites behind.
            const bool firstBehind = behind;
            Point3 inner(0.0, 0.0, 0.0);
            double innerDistance = 0.0;
            bool measured = true;
            double offset = 0.0;
            // The ray back towards the axis has priority: a surface met there before the axis lies
            // inside the margin, which makes the offset negative. Otherwise the first hit decides.
            if (surface->intersectRay(q, -d, inner, innerDistance, triangle, false, behind, false,
                                      kLargestRay) &&
                plane.distance(inner) > 0.0)
                offset = -std::fabs(innerDistance);
            else if (g < kGapThreshold)
                offset = firstBehind ? -std::fabs(g) : std::fabs(g);
            else
            {
                logger->debug(
                    "no intersection found along the sampling direction within threshold gap distance: " +
                    toString(kGapThreshold));
                value = std::fabs(p.y) * 5.0;
                measured = false;
            }
            if (measured)
            {
                // The limit formulas join the middle one without a jump while h <= e <= k. With e
                // = 0, h = -0.3 and wB = 4, an offset of -0.5 costs 0.8 + 0.3 = 1.1; with k = 0.5
                // and wG = 6, an offset of 0.7 costs 1.2 + 0.5 = 1.7. With gapOnly, only offsets
                // above k cost anything.
                if (offset < h && !gapOnly)
                    value = (h - offset) * wB + (e - h);
                else if (offset > k)
                    value = (offset - k) * wG + (k - e);
                else if (gapOnly)
                    value = 0.0;
                else
                    value = std::fabs(offset - e);
            }
        }
        // Subtracting the tolerance lets the penalty start from 0 instead of jumping: with 0.08, a
        // value of 1.1 adds 1.02.
        addPenalty(std::fabs(value) > tolerance ? std::fabs(value) - tolerance : 0.0);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV

/*
 * Tests margin points for cover by the soft tissue meshes and charges those left uncovered. Mode 0
 * only asks whether a point is exposed and stops at the first one, while other modes walk the
 * whole contour and add one penalty per point, weighted by side. Points are taken in the margin's
 * own frame and moved by toCase before rays are cast. The outcome is left in exposureAmount,
 * exposedPoint and the penalties.
 */
#include "design/constraints/abutment/margin/MarginExposureValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/PoiFrame.h"
#include "components/teeth/SoftTissueComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/LeadIn.h"
#include "data/records/Preference.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/models/Margin.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/XForm.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

namespace KTV
{

namespace
{

const char* const kRule = "MarginExposureValidator";
constexpr double kNoLimit = 3.4028234663852886e38;

// A null part and a component that is no mesh surface both come back as null, because dynamic_cast
// yields null for them; hits() then counts a miss.
const Octree* octreeOf(brandel::ZPRComponent* part)
{
    auto* surface = dynamic_cast<MeshSurfaceComp*>(part);
    return surface ? surface->getSurfaceOctree() : nullptr;
}

// A null surface counts as a miss. The distance is written only on a hit, so callers may read it
// only after true.
bool hits(const Octree* surface, const Point3& from, const Vector3& direction, double* distance = nullptr)
{
    if (!surface)
        return false;
    Point3 hit(0.0, 0.0, 0.0);
    double t = 0.0;
    int triangle = -1;
    bool behind = false;
    if (!surface->intersectRay(from, direction, hit, t, triangle, false, behind, false, kNoLimit))
        return false;
    if (distance)
        *distance = t;
    return true;
}

} // namespace

MarginExposureValidator::MarginExposureValidator() : MarginSoftTissue(kRule)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginexposurevalidator");
}

MarginExposureValidator::MarginExposureValidator(int mode, const OptWeightConfig* weights)
    : MarginSoftTissue(kRule, mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginexposurevalidator");
    // Without a weight configuration the defaults declared in the class stay in force.
    if (weights)
    {
        gapWeight = weights->getParam(kRule, "WeightGapViolation", 20.0);
        gapLimit = weights->getParam(kRule, "GapViolationLimit", 0.2);
        excessiveWidthWeight = weights->getParam(kRule, "WeightPenaltyForExcessiveWidth", 1.0);
    }
}

MarginExposureValidator::~MarginExposureValidator() = default;

void MarginExposureValidator::solve()
{
    // Set before the guards, so an early return leaves -9999.0, distinct from 0.0 for a covered
    // margin and 1.0 for an exposed one.
    exposureAmount = -9999.0;
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* margin = getMarginComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    if (!abutment || !margin || !caseComp || !margin->getMarginModel())
        return;
    const int tooth = abutment->getNumber();
    Dfd2OutputComp* output = caseComp->getDfd2Output(tooth);
    if (!output)
        return;
    const Octree* tissue = output->getSoftTissue() ? output->getSoftTissue()->getSurfaceOctree() : nullptr;
    const Octree* extended =
        output->getExtendedSoftTissue() ? output->getExtendedSoftTissue()->getSurfaceOctree() : nullptr;
    if (!tissue || !extended)
        return;
    const std::size_t index = output->indexOfTooth(tooth);
    const bool listed = index != static_cast<std::size_t>(-1);
    const Octree* gingival1 = listed ? octreeOf(output->getGingivalMargin(int(index))) : nullptr;
    const Octree* gingival3 = listed ? octreeOf(output->getExtendedSulcus(int(index))) : nullptr;

    Margin* model = margin->getMarginModel();
    model->update();
    std::vector<Point3> contour;
    model->getMarginPoints(contour, XForm());
    std::vector<double> parameters = model->pointAngles;
    // Points without an angle get 0.0, which falls in the facial range below.
    parameters.resize(contour.size(), 0.0);

    resetPenalties();
    exposureAmount = 0.0;
    exposedPoint = Point3(0.0, 0.0, 0.0);

    Preference preference;
    abutment->getPreference(preference);
    const double d = preference.getMarginWidthOption() == 3 ? 0.2 : 0.1;

    ToothUnitComp* unit = getToothUnitComp();
    const XForm poi(poiFrameOf(margin->getTransformParameters()));
    const XForm toCase = unit ? unit->getTransform() * poi : poi;
    const Point3 o = toCase.transformPoint(Point3(0.0, 0.0, 0.0));
    // Differences of two transformed points drop the translation, so f and v are pure directions
    // that can serve as ray directions.
    const Vector3 f(o, toCase.transformPoint(Point3(0.0, 0.0, -1.0)));
    const Vector3 v(o, toCase.transformPoint(Point3(0.0, -1.0, 0.0)));
    const double r = LeadIn(abutment->getInterfaceParameters()).interfaceRadius;
    const bool debug = logger->isDebugEnabled();

    for (std::size_t i = 0; i < contour.size(); ++i)
    {
        const Point3& k = contour[i];
        const Point3 x = toCase.transformPoint(k);
        const Point3 a = toCase.transformPoint(Point3(0.0, k.y, 0.0));
        const Vector3 u = Vector3(a, x).getNormalized();
        // Parameter 0 is facial and both ends are lingual, so -0.5 to 0.5 looks along f; the rest
        // looks the opposite way and counts half.
        const bool facial = parameters[i] >= -0.5 && parameters[i] <= 0.5;
        const Vector3 out = facial ? f : f * -1.0;
        const double q = facial ? 1.0 : 0.5;
        const Point3 low = toCase.transformPoint(Point3(k.x, k.y - 0.05, k.z));
        // The cover test starts beside the point: d further from x = 0 and d towards +y, against
        // v. With d = 0.1, (2.0, -3.0, 1.0) becomes (2.1, -2.9, 1.0); a point at x = 0 moves to
        // the negative side.
        const Point3 b = toCase.transformPoint(Point3(k.x + (k.x > 0.0 ? d : -d), k.y + d, k.z));
        const bool covered =
            hits(tissue, b, out) || hits(tissue, b, v) || hits(extended, b, out) || hits(gingival3, b, out);
        double value = 0.0;
        if (!covered)
        {
            exposureAmount = 1.0;
            exposedPoint = k;
            // Mode 0 needs only a yes or no, so it leaves before a penalty is added for this
            // point.
            if (mode == 0)
                break;
            if (debug)
            {
                std::ostringstream line;
                line << "  margin exposed at point: " << i << ", height: " << k.y;
                logger->debug(line.str());
            }
            if (gingival1)
            {
                double t = 0.0;
                // Starting 0.05 further in lets the outward ray also catch a surface that touches
                // the contour; t includes this 0.05.
                const Point3 from(low.x - 0.05 * u.x, low.y - 0.05 * u.y, low.z - 0.05 * u.z);
                if (hits(gingival1, from, u, &t))
                {
                    if (t > gapLimit)
                    {
                        value = std::fabs(k.y);
                        logger->debug("  at " + std::to_string(i) + ": detected a large gap with distance " +
                                      toString(t));
                    }
                    else
                    {
                        // With gapWeight 20, a gap of 0.1 costs 2.0 on the facial side and, after
                        // q, 1.0 on the lingual side.
                        value = std::fabs(t) * gapWeight;
                        logger->debug("  at " + std::to_string(i) + ": detected a small gap with distance " +
                                      toString(t));
                    }
                }
                else
                {
                    // No gingival margin lies outward, so the width beyond the interface radius is
                    // charged on top of the height. For x = 3, z = 4, y = -1.5, r = 2.5 and weight
                    // 1.0 this gives 2.5 + 1.5 = 4.0.
                    const double w = std::sqrt(k.x * k.x + k.z * k.z);
                    value = excessiveWidthWeight * (w - r) + std::fabs(k.y);
                    logger->debug("  at " + std::to_string(i) + ": super-gingival on " +
                                  (facial ? "facial" : "lingual") + " area : height = " +
                                  toString(std::fabs(k.y)) + ", excessive width = " + toString(w - r));
                }
            }
            else
                value = std::fabs(k.y);
        }
        addPenalty(q * value);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV

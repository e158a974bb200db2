#include "design/constraints/crown/CounterboreValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/InterfaceParameters.h"
#include "design/constraints/crown/MarginCircle.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"
#include "design/solids/CounterBore.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

namespace KTV
{

CounterboreValidator::CounterboreValidator() : ToothPartDesign("CounterboreValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterborevalidator");
}

CounterboreValidator::CounterboreValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CounterboreValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterborevalidator");
}

CounterboreValidator::~CounterboreValidator() = default;

void CounterboreValidator::solve()
{
    resetPenalties();
    QuorvaneCaseComp* caseComp = getCaseComp();
    const int count = std::max(caseComp ? caseComp->getNumValidCheckPoints() : 0, 0);
    AbutmentComp* abutment = getAbutmentComp();
    CrownComp* crown = getCrownComp();
    MarginComp* marginComp = getMarginComp();
    TransformParameters* transform = marginComp ? marginComp->getTransformParameters() : nullptr;
    Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr;
    AbutmentParameters* abutmentParameters = abutment ? abutment->getAbutmentParameters() : nullptr;
    if (!component || !caseComp || !abutment || !crown || !transform || !margin || !abutmentParameters)
    {
        logger->debug(name + " - no abutment, crown or margin to check");
        if (mode != 0)
            addPenalties(std::vector<double>(static_cast<std::size_t>(count) + 12, 0.0));
        return;
    }
    DetermineMaterial material(abutment->getCaseIdNumber(), abutment->getToothNumber());
    if (!initialised)
    {
        const std::string prefix = material.isZirconia() ? "Zirconia." : "Titanium.";
        wallThickness = Config::getDouble("Constants", prefix + "MinimumWallThickness");
        counterboreDiameter = abutment->getInterfaceParameters().cboreDia;
        counterboreOffset = caseComp->getCounterboreOffset();
        initialised = true;
    }

    const double crownHeight = crown->getAnatomicalCrownParameters().getCuspHeightFacial();
    const double taperAngle = abutmentParameters->getPoiDraft();
    const double taperOffset = std::tan(taperAngle * M_PI / 180.0) * crownHeight * 0.66;
    std::ostringstream values;
    values << "taperAngle=" << taperAngle << ",crownHeight=" << crownHeight << ",taperOffset=" << taperOffset
           << ",cboreOffset=" << counterboreOffset << ",wallThickness=" << wallThickness;
    logger->debug(values.str());
    const double bareMaxRadius = counterboreDiameter * 0.5 + std::max(wallThickness, counterboreOffset);
    const double maxRadius = bareMaxRadius + taperOffset;
    logger->debug("maxRadius=" + toString(maxRadius) + ",bareMaxRadius=" + toString(bareMaxRadius));

    const Transformer frame = detail::poiFrame(*transform);
    margin->update();
    std::vector<Point3> contour;
    margin->getMarginPoints(contour, XForm());
    std::vector<Point3> outline;
    for (const Point3& sample : detail::sampleContour(contour, count))
        outline.push_back(detail::toFramePlane(frame, sample));

    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const Point3& framed = outline[i];
        double penalty = 0.0;
        const double d = std::sqrt(framed.x * framed.x + framed.z * framed.z);
        const bool violated = detail::counterboreRingViolated(d, maxRadius, bareMaxRadius, penalty);
        if (penalty != 0.0)
            logger->debug(name + "Penalty at check point " + std::to_string(i) + ": " + toString(penalty));
        if (violated)
        {
            if (mode == 0)
                reportViolation(framed, "counterbore too close to margin", "adjust margin width");
            component->setShiftActive(false);
        }
        if (mode != 0)
            addPenalty(penalty);
    }
    // An empty contour still gives the optimiser its fixed count.
    if (mode != 0)
        for (std::size_t i = outline.size(); i < static_cast<std::size_t>(count); ++i)
            addPenalty(0.0);
    if (mode != 0)
        addPenalties(detail::ringOutsideOutline(outline, maxRadius));

    if (!material.isZirconia() || material.isSunveil())
        checkDepth(*abutment, frame);
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

void CounterboreValidator::checkDepth(AbutmentComp& abutment, const Transformer& frame)
{
    const double limit = Config::getDouble("Counterbore", "DepthLimitValue");
    AbutmentOcclusion* occlusion = abutment.getOcclusion();
    CounterBore* counterbore = abutment.getCounterBore();
    if (!occlusion || !counterbore)
    {
        if (mode != 0)
            addPenalty(0.0);
        return;
    }
    double top = 0.0;
    for (const Point3& point :
         {occlusion->getOcclusionPoint3(), occlusion->getOcclusionPoint4(), occlusion->getOcclusionPoint1(),
          occlusion->getOcclusionPoint2(), occlusion->getOcclusionPoint5(), occlusion->getOcclusionPoint6()})
        top = std::max(top, std::fabs(transformPoint(frame.m, point).y));
    const double depth = top - counterbore->height;
    if (mode != 0)
    {
        // Always one value, so the residual layout stays fixed between passes.
        addPenalty(depth > limit - 0.1 ? depth - (limit - 0.1) : 0.0);
    }
    else if (depth > limit)
    {
        component->setShiftActive(false);
        logger->debug("CBore is too high");
        reportViolation(transformPoint(frame.m, occlusion->getOcclusionPoint6()),
                        "counterbore too deep for machining", "lower abutment height");
    }
}

bool CounterboreValidator::allowDuplicate()
{
    return true;
}

} // namespace KTV

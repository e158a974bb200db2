/*
 * Tests whether the occlusal profile cuts into the margin blend, in one of two ways chosen by
 * mode. In mode 0 solve stops at the first blend end that the profile undercuts by more than 0.1,
 * reports it and switches the abutment's shift off. In other modes it hands over to
 * addBlendPenalties, which turns each shortfall into a penalty. Both paths update the core, the
 * occlusion and the profile before reading points from them.
 */
#include "design/constraints/abutment/margin/MarginOcclusalValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/AbutmentSolid.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace KTV
{

MarginOcclusalValidator::MarginOcclusalValidator() : ToothPartDesign("MarginOcclusalValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginocclusalvalidator");
}

MarginOcclusalValidator::MarginOcclusalValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MarginOcclusalValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginocclusalvalidator");
}

MarginOcclusalValidator::~MarginOcclusalValidator() = default;

void MarginOcclusalValidator::solve()
{
    // The null test on component is made once here; the later call to shiftValid relies on margin
    // having been found through it.
    const MarginParameters* margin = component ? component->getMarginParameters() : nullptr;
    if (!margin || margin->getFlatMargin() != 0)
        return;
    if (mode != 0)
    {
        addBlendPenalties();
        return;
    }
    AbutmentComp* abutment = getAbutmentComp();
    if (!abutment || !component->shiftValid())
        return;
    // Mode 0 repeats the test only after the margin record was modified or the core changed.
    if (!margin->isModified() && !abutment->getParams().isCoreChanged())
        return;
    AbutmentCore* core = abutment->getCore();
    AbutmentOcclusion* occlusion = abutment->getOcclusion();
    OcclusalProfile* profile = abutment->getOcclusalProfile();
    if (!core || !profile)
        return;
    core->update();
    if (occlusion)
        occlusion->update();
    profile->update();
    // The two ends of each blend: its start at the margin and its transition onto the shoulder.
    const std::vector<Point3>& b1 = core->blendStartPoints;
    const std::vector<Point3>& b2 = core->transitionPoints;
    if (b1.size() != b2.size())
        logger->error("CoreRetention::checkCore(): BAD NUMBER OF margin POINTS");
    // The smallest count bounds the loop, so lists of unequal length are never read past their
    // end. The inner max turns a negative resolution into 0 before the unsigned cast.
    const std::size_t m = std::min({std::size_t(std::max(core->resolution, 0)), b1.size(), b2.size()});
    for (std::size_t i = 0; i < m; ++i)
    {
        const Point3& p = b1[i];
        const Point3& q = b2[i];
        double yP = 0.0;
        double yQ = 0.0;
        // A blend end for which getYatZ returns false cannot violate. With a profile height of
        // 5.0, an end at 4.95 passes and one at 4.85 fails, as the limit is 4.9.
        const bool okP = profile->getYatZ(p.x, p.z, yP);
        const bool okQ = profile->getYatZ(q.x, q.z, yQ);
        if ((okP && yP - 0.1 > p.y) || (okQ && yQ - 0.1 > q.y))
        {
            reportViolation(p, "occlusal cut inteferes with margin", "increase bevel height");
            abutment->setShiftActive(false);
            return;
        }
    }
}

// Several may be bound to one tooth.
bool MarginOcclusalValidator::allowDuplicate()
{
    return true;
}

void MarginOcclusalValidator::addBlendPenalties()
{
    resetPenalties();
    AbutmentComp* abutment = getAbutmentComp();
    AbutmentCore* core = abutment ? abutment->getCore() : nullptr;
    OcclusalProfile* profile = abutment ? abutment->getOcclusalProfile() : nullptr;
    if (!core || !profile)
        return;
    core->update();
    if (AbutmentOcclusion* occlusion = abutment->getOcclusion())
        occlusion->update();
    profile->update();
    core->update();
    // The weight may be doubled below for this one call, so its value is kept here and put back
    // after addPenalties.
    const double w = weight;
    std::vector<Point3> points = core->blendStartPoints;
    const std::vector<std::vector<Point3>>& contours = core->blendProfiles;
    const std::size_t nc = contours.size();
    const AbutmentSolid* solid = abutment->getSolid();
    double s = solid ? solid->occlusalClearance : 0.0;
    // With more contours than start points, the first point of each contour is used instead, and
    // an empty contour contributes the origin.
    if (nc > points.size())
    {
        weight = 2.0 * w;
        s += core->blendRadius / 2.0;
        logger->error("CoreRetention::checkCore(): BAD NUMBER OF BLEND POINTS");
        points.clear();
        for (const std::vector<Point3>& contour : contours)
            points.push_back(contour.empty() ? Point3(0.0, 0.0, 0.0) : contour.front());
    }
    std::vector<double> values;
    for (const Point3& p : points)
    {
        double y = 0.0;
        const bool ok = profile->getYatZ(p.x, p.z, y);
        // The value is the missing room: profile height 5.0, clearance 0.5 and a point at 5.2 give
        // 0.3.
        values.push_back(ok && y + s > p.y ? y + s - p.y : 0.0);
    }
    const std::size_t n = std::size_t(std::max(core->resolution, 0));
    // Each sample that lacks a contour costs a flat 1.0, so a resolution of 32 with 30 contours
    // adds two such values.
    if (nc < n)
        values.insert(values.end(), n - nc, 1.0);
    addPenalties(values);
    weight = w;
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV

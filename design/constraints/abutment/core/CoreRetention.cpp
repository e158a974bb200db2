/*
 * Rates how much core height each blend contour keeps between its shoulder point and the occlusal
 * profile, or the place where the contour enters the screw channel's wall. The height is compared
 * with a limit that can vary around an anterior tooth. Normally each contour adds its own penalty;
 * in ratio mode the retained shares are collected and one term is added for their mean. Heights
 * are differences of y in the points' own frame, smaller y being more occlusal, while channel
 * distances are taken in the POI frame.
 */
#include "design/constraints/abutment/core/CoreRetention.h"

#include "components/abutments/AbutmentComp.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/core/ChannelClearance.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/OcclusalProfile.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace KTV
{

CoreRetention::CoreRetention(int mode, const OptWeightConfig* weights, bool ratioMode)
    : ToothPartDesign("CoreRetention", mode, weights), ratioMode(ratioMode)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.coreretention");
    if (weights)
    {
        anteriorFacialRetentionWeight =
            weights->getParam("CoreRetention", "AnteriorFacialRetentionWeight", 1.0);
        anteriorLingualRetentionWeight =
            weights->getParam("CoreRetention", "AnteriorLingualRetentionWeight", 1.0);
    }
}

CoreRetention::~CoreRetention() = default;

void CoreRetention::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    if (!abutment || !(mode != 0 || abutment->shiftValid()) || !abutment->getParams().isCoreChanged())
        return;
    resetPenalties();
    if (!wallThicknessLoaded)
    {
        minimumWallThickness = detail::readTableWallThickness(*abutment, *logger);
        wallThicknessLoaded = true;
    }
    AbutmentCore* core = abutment->getCore();
    AbutmentOcclusion* occlusion = abutment->getOcclusion();
    OcclusalProfile* profile = abutment->getOcclusalProfile();
    const int expected = core->resolution;
    occlusion->update();
    profile->update();
    // Lives until solve ends, so a weight raised below applies to all penalties added after that.
    const detail::WeightRestore restore(weight);
    const double radius = abutment->getInterfaceParameters().cboreDia * 0.5 + minimumWallThickness;
    Transformer poi;
    if (const TransformParameters* t = abutment->getTransformParameters())
        makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
    auto distance = [&poi](const Point3& p)
    {
        const Point3 q = transformPoint(poi.m, p);
        return std::sqrt(q.x * q.x + q.z * q.z);
    };

    core->update();
    const std::vector<std::vector<Point3>> contours = core->blendProfiles;
    std::vector<Point3> blend = core->shoulderPoints;
    // Later code indexes blend by contour, so a shorter list would be read past its end. The first
    // point of each contour stands in, or the origin for an empty contour, and the weight rises
    // tenfold. Surplus shoulder points are simply not used.
    if (blend.size() < contours.size())
    {
        weight = 10.0 * restore.saved;
        logger->error("CoreRetention::checkCore(): BAD NUMBER OF BLEND POINTS");
        blend.clear();
        for (const std::vector<Point3>& contour : contours)
            blend.push_back(contour.empty() ? Point3(0.0, 0.0, 0.0) : contour.front());
    }
    const std::size_t n = contours.size();

    // Limit and multiplier per contour: the anterior core's sides retain less.
    const std::string toothClass = abutment->getToothClass();
    // These classes keep the uniform limit of 4 and multiplier of 1.
    const bool posterior = toothClass == "molar" || toothClass == "bicuspid";
    std::vector<double> limit(n, 4.0);
    std::vector<double> multiplier(n, 1.0);
    if (!posterior)
    {
        const double zc = (occlusion->getOcclusionPoint3().z + occlusion->getOcclusionPoint4().z) / 2.0;
        // Half the width of a middle band around zc where limit and multiplier stay unchanged: a
        // cusp radius of 0.8 gives h = 1, so the band is zc - 1 to zc + 1.
        const double h = 1.25 * abutment->getParams().getCuspRadius();
        double zMin = 100.0;
        double zMax = -100.0;
        for (std::size_t i = 0; i < n; ++i)
        {
            if (blend[i].z < zMin)
                zMin = blend[i].z;
            else if (blend[i].z > zMax)
                zMax = blend[i].z;
        }
        for (std::size_t i = 0; i < n; ++i)
        {
            const double z = blend[i].z;
            if (z <= zc - h)
            {
                // The multiplier falls linearly from 1 at the band's edge to the facial weight at
                // zMin. With an edge at -1, zMin = -3, z = -2 and a weight of 0.5, s is 0.5 and
                // the multiplier 0.75. A span of zero would divide by zero, so s is then 0.
                const double span = (zc - h) - zMin;
                const double s = span > 0.0 ? std::fabs((zc - h) - z) / span : 0.0;
                multiplier[i] = 1.0 - (1.0 - anteriorFacialRetentionWeight) * s;
            }
            else if (z >= zc + h)
            {
                // Same slope on the lingual side, but the limit shrinks too, from 4 at the band's
                // edge to 2 at zMax; halfway out it is 3.
                const double span = zMax - (zc + h);
                const double r = span > 0.0 ? std::fabs(z - (zc + h)) / span : 0.0;
                multiplier[i] = 1.0 - (1.0 - anteriorLingualRetentionWeight) * r;
                limit[i] = 2.0 + 2.0 * (1.0 - r);
            }
        }
    }

    // Per contour a penalty, or in ratio mode the retained share only.
    std::vector<double> recorded;
    // Callers pass both values and the mode keeps one, so the branches below need not know which
    // mode is active.
    auto take = [&](double penalty, double share)
    {
        if (ratioMode)
            recorded.push_back(share);
        else
            addPenalty(penalty);
    };
    auto none = [&](std::size_t i) { take(multiplier[i], 0.0); };
    for (std::size_t i = 0; i < n; ++i)
    {
        const double m = multiplier[i];
        const double L = limit[i];
        const Point3& b = blend[i];
        PointVector pts;
        // Begins at the second point, which also leaves pts empty for a contour with one point or
        // none.
        for (std::size_t j = 1; j < contours[i].size(); ++j)
            pts.append(contours[i][j]);
        PointVector above;
        profile->selectPointsAbove(pts, above);
        // With no point selected, or the last one lower than the shoulder, there is no height to
        // measure; the contour takes its full multiplier as penalty and a share of 0.
        if (above.size() == 0 || above.getPoint(above.size() - 1).y > b.y)
        {
            none(i);
            continue;
        }
        Point3 crossing;
        profile->intersectPolyline(crossing, pts);
        // Added as the last point so that the walk below also covers the stretch up to the
        // profile.
        above.append(crossing);
        Point3 P = crossing;
        double y = 0.0;
        // The profile's own height at this x and z replaces the crossing's when there is one;
        // otherwise the crossing's height stands.
        if (profile->getYatZ(P.x, P.z, y))
            P.y = y;
        const double H = b.y - P.y;
        // Catches negative heights as well as those near zero.
        if (H < 1e-6)
        {
            none(i);
            continue;
        }
        // The walk is made only when the contour's end lies within the channel's wall radius; it
        // looks for the first point inside. P may have a different y from the crossing in the
        // list, so the walk can find none, and then the full height H is rated below.
        if (distance(P) < radius)
        {
            bool entered = false;
            double previous = 0.0;
            for (int j = 0; j < above.size(); ++j)
            {
                const Point3& cur = above.getPoint(j);
                const double d = distance(cur);
                if (d < radius)
                {
                    Point3 e = cur;
                    if (j > 0)
                    {
                        const Point3& prev = above.getPoint(j - 1);
                        // The previous point was not inside, so previous >= radius > d, the
                        // divisor is positive and t lies from 0 to below 1. Distances 2.2 and 1.7
                        // with a radius of 1.9 give t = 0.3 / 0.5 = 0.6. A contour that starts
                        // inside has no previous point and uses its first point as it is.
                        const double t = (previous - radius) / (previous - d);
                        e = Point3(prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y),
                                   prev.z + t * (cur.z - prev.z));
                    }
                    // Only the height below the entry counts. With L = 4 and m = 1, delta = 3
                    // gives a penalty of 0.25 and a share of 0.75; an entry 0.5 below the shoulder
                    // gives delta = -0.5, a penalty of 1.5 and a share of 0.
                    const double delta = b.y - e.y;
                    if (delta < 0.0)
                        take((1.0 - delta) * m, 0.0);
                    else if (delta < L)
                        take((1.0 - delta / L) * m, m * delta / L);
                    else
                        take(0.0, 1.0);
                    entered = true;
                    break;
                }
                previous = d;
            }
            if (entered)
                continue;
        }
        // Same scale on the full height: H = 1, L = 4 and m = 0.75 give a penalty of 0.5625 and a
        // share of 0.1875. From L upwards the share is 1 whatever the multiplier.
        if (H < L)
            take((1.0 - H / L) * m, m * H / L);
        else
            take(0.0, 1.0);
    }
    // Each contour short of the core's resolution costs 1. The penalty is added directly instead
    // of through take, so it counts in ratio mode too.
    for (int k = static_cast<int>(n); k < expected; ++k)
        addPenalty(1.0);
    if (ratioMode)
    {
        // Without contours nothing is retained.
        const double mean = recorded.empty() ? 0.0
                                             : std::accumulate(recorded.begin(), recorded.end(), 0.0) /
                                                   static_cast<double>(recorded.size());
        // Shares of 1, 0.5 and 0 have a mean of 0.5 and so add 0.5.
        addPenalty(1.0 - mean);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV

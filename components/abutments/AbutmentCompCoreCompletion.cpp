// How far each core profile runs up from the shoulder before it enters the screw's keep-out.

#include "components/abutments/AbutmentComp.h"

#include "data/material/DetermineMaterial.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/OcclusalProfile.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Config.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace KTV
{

// Measures, for each blend profile of the core, the height climbed from its start before it comes
// closer to the screw axis than the counterbore radius plus minimum wall, and turns it into a
// penalty per profile and weighted completion averages. The occlusion, occlusal profile and core
// are updated before their geometry is read, and the wall thickness is kept in members between
// calls. Weights by z position favour the cusp band. Penalties and open shares are gathered in
// profile order and padded to the core's resolution; bandCompletion keeps the caller's value when
// no weight lies in the band.
double AbutmentComp::computeCoreCompletion(std::vector<double>& penalties, double& bandCompletion)
{
    // The wall thickness is looked up once per component; a later material change has no effect
    // here until the flag is cleared.
    if (!m_wallCheckFlag)
    {
        DetermineMaterial material(getCaseItemId(), getNumber());
        std::string prefix;
        if (material.isNonZirconia())
            prefix = "Titanium.";
        else if (material.isZirconia())
            prefix = "Zirconia.";
        // A material that is neither kind reads the key without a prefix.
        m_wallCheckValue = Config::getDouble("Constants", prefix + "MinimumWallThickness");
        m_wallCheckFlag = true;
    }
    penalties.clear();
    m_occlusion->update();
    m_occlusalProfile->update();

    const double keepOut = m_interface.cboreDia / 2.0 + m_wallCheckValue;
    Transformer poi;
    if (const TransformParameters* transform = getTransformParameters())
        makePoiTransform(transform->getCenterFl(), transform->getCenterMd(), transform->getAngleFl(),
                         transform->getAngleMd(), poi);
    else
        makePoiTransform(0.0, 0.0, 90.0, 90.0, poi);

    m_core->update();
    const std::vector<std::vector<Point3>>& profiles = m_core->blendProfiles;
    std::vector<Point3> reference = m_core->shoulderPoints;
    double w0 = 1.0;
    // The per-point weights are indexed by profile, so the counts must match. Otherwise the
    // profiles' own start points stand in and the base penalty rises from 1 to 10.
    if (reference.size() != profiles.size())
    {
        reference.clear();
        for (const std::vector<Point3>& profile : profiles)
            if (!profile.empty())
                reference.push_back(profile.front());
        w0 = 10.0;
    }
    const std::size_t n = reference.size();

    const Point3 p3 = m_occlusion->getOcclusionPoint3();
    const Point3 p4 = m_occlusion->getOcclusionPoint4();
    // Occlusal points lie at negative y, so negating gives heights; K is the highest one above y =
    // 0.
    double K = std::max(-p3.y, -p4.y);
    const double N = (p3.z + p4.z) / 2.0;
    // Half-width of the cusp band: a cusp radius of 0.8 gives 1.0 on either side of the centre,
    // ends included.
    const double O = 1.25 * m_params.getCuspRadius();
    const bool posterior = m_toothClass == "molar" || m_toothClass == "bicuspid";

    std::vector<double> band(n, 0.0), penaltyWeight(n, 1.0), completionWeight(n, 1.0);
    double w1 = 6.0;
    auto inBand = [O](double z, double centre) { return centre - O <= z && z <= centre + O; };
    if (posterior)
    {
        const Point3 p5 = m_occlusion->getOcclusionPoint5();
        const Point3 p6 = m_occlusion->getOcclusionPoint6();
        const double S = (p5.z + p6.z) / 2.0;
        for (std::size_t i = 0; i < n; ++i)
            band[i] = inBand(reference[i].z, N) || inBand(reference[i].z, S) ? 1.0 : 0.0;
        w1 = 7.0;
        K = std::max({K, -p5.y, -p6.y});
    }
    else if (n > 0)
    {
        double zMin = reference.front().z, zMax = reference.front().z;
        for (const Point3& p : reference)
        {
            zMin = std::min(zMin, p.z);
            zMax = std::max(zMax, p.z);
        }
        for (std::size_t i = 0; i < n; ++i)
        {
            const double z = reference[i].z;
            band[i] = inBand(z, N) ? 1.0 : 0.0;
            // s runs from 0 at the band's edge to 1 at the outermost reference point; a zero span
            // leaves it 0.
            double s = 0.0;
            double sideWeight = 1.0;
            if (z <= N - O)
            {
                const double span = (N - O) - zMin;
                s = span > 0.0 ? ((N - O) - z) / span : 0.0;
                sideWeight = m_anteriorFacialCompletionWeight;
            }
            else if (z >= N + O)
            {
                const double span = zMax - (N + O);
                s = span > 0.0 ? (z - (N + O)) / span : 0.0;
                sideWeight = m_anteriorLingualCompletionWeight;
            }
            else
                continue;
            // With a side weight of 0.5 and s = 0.5, the penalty weight is 0.75 and the completion
            // weight 0.75; inside the band both stay 1.
            penaltyWeight[i] = 1.0 - (1.0 - sideWeight) * s;
            completionWeight[i] = 1.0 - s / 2.0;
        }
    }

    const int marginPoints = m_core->resolution;
    // Without a start point nothing can be measured: full penalties, completion 0, and
    // bandCompletion untouched.
    if (n == 0)
    {
        penalties.assign(static_cast<std::size_t>(std::max(marginPoints, 0)), 1.0);
        return 0.0;
    }

    std::vector<double> dz(n);
    std::vector<std::size_t> sideA, sideB;
    for (std::size_t i = 0; i < n; ++i)
    {
        // Sides are split at x = 0, then sorted by distance from N so that the two nearest points
        // of each come first for the final boost.
        dz[i] = std::fabs(reference[i].z - N);
        (reference[i].x <= 0.0 ? sideA : sideB).push_back(i);
    }
    auto byDz = [&dz](std::size_t a, std::size_t b) { return dz[a] < dz[b]; };
    std::sort(sideA.begin(), sideA.end(), byDz);
    std::sort(sideB.begin(), sideB.end(), byDz);

    std::vector<double> open;
    for (std::size_t k = 0; k < profiles.size(); ++k)
    {
        // Weights of a profile without a reference point (only when rebuilt, an empty profile).
        const double m = k < n ? penaltyWeight[k] : 1.0;
        const std::vector<Point3>& profile = profiles[k];
        PointVector u;
        for (std::size_t j = 1; j < profile.size(); ++j)
            u.append(profile[j]);
        PointVector t;
        m_occlusalProfile->selectPointsAbove(u, t);
        // No point selected counts as fully open, which also covers profiles of fewer than two
        // points.
        if (t.size() == 0)
        {
            penalties.push_back(m * w0);
            open.push_back(1.0);
            continue;
        }
        Point3 exit;
        m_occlusalProfile->intersectPolyline(exit, u);
        // The intersection with the occlusal profile closes the path, so an entry on the last
        // stretch is found too.
        t.append(exit);
        double Y = 0.0;
        if (!m_occlusalProfile->getYatZ(exit.x, exit.z, Y))
            Y = 0.0;
        const double start = u.getPoint(0).y;
        const double span = start - Y;
        const double U = start + K;
        // Guards the division by span below.
        if (span < 1e-6)
        {
            penalties.push_back(m * w0);
            open.push_back(1.0);
            continue;
        }
        double penalty = 0.0, share = 0.0;
        double previousRadius = 0.0;
        for (int j = 0; j < t.size(); ++j)
        {
            const Point3 q = transformPoint(poi.m, t.getPoint(j));
            // Distance from the y axis of the path-of-insertion frame; height plays no part.
            const double r = std::sqrt(q.x * q.x + q.z * q.z);
            if (r < keepOut)
            {
                Point3 entry = t.getPoint(0);
                if (j > 0)
                {
                    // Interpolates where the radius crosses the limit: 2.0 falling to 1.6 with a
                    // limit of 1.8 gives f = 0.5. The previous radius was not below the limit, so
                    // the divisor is positive.
                    const double f = (previousRadius - keepOut) / (previousRadius - r);
                    const Point3& a = t.getPoint(j - 1);
                    const Point3& b = t.getPoint(j);
                    entry = Point3(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z));
                }
                const double h = start - entry.y;
                // The penalty is relative to the highest occlusal point, the share to the surface
                // above this profile. With start 0, K = 5, Y = -4 and entry at y = -3, h is 3:
                // penalty 0.4 before weights, share 0.25. A profile that never enters keeps 0 for
                // both.
                penalty = (1.0 - h / U) * m * w0;
                share = 1.0 - h / span;
                break;
            }
            previousRadius = r;
        }
        penalties.push_back(penalty);
        open.push_back(share);
    }
    band.resize(std::max(band.size(), open.size()), 0.0);
    completionWeight.resize(std::max(completionWeight.size(), open.size()), 1.0);
    // Missing profiles count as fully open; band weight 0 keeps them out of bandCompletion, but
    // they lower the overall result.
    for (int k = static_cast<int>(profiles.size()); k < marginPoints; ++k)
    {
        penalties.push_back(w0);
        open.push_back(1.0);
        if (static_cast<std::size_t>(k) < band.size())
        {
            band[k] = 0.0;
            completionWeight[k] = 1.0;
        }
        else
        {
            band.push_back(0.0);
            completionWeight.push_back(1.0);
        }
    }

    double bandSum = 0.0, bandDone = 0.0, weightSum = 0.0, done = 0.0;
    for (std::size_t k = 0; k < open.size(); ++k)
    {
        bandSum += band[k];
        bandDone += band[k] * (1.0 - open[k]);
        weightSum += completionWeight[k];
        done += completionWeight[k] * (1.0 - open[k]);
    }
    if (bandSum > 0.0)
        bandCompletion = bandDone / bandSum;
    const double result = weightSum > 0.0 ? done / weightSum : 0.0;

    // Runs after the completion sums, so only the penalties are raised. The factor is w1 at the
    // band centre and w0 at distance O: with w1 = 6, w0 = 1, O = 1 and dz = 0.2 it is 5.
    for (const std::vector<std::size_t>* side : {&sideA, &sideB})
    {
        if (side->size() < 2)
            continue;
        for (std::size_t first = 0; first < 2; ++first)
        {
            const std::size_t i = (*side)[first];
            if (i < penalties.size())
                penalties[i] *= w1 - dz[i] * (w1 - w0) / O;
        }
    }
    return result;
}

} // namespace KTV

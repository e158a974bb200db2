/*
 * Finds where a crown touches the teeth opposite and how much room is left between them.
 * selectPoints picks the crown's points near the opposing cast or crowns and keeps an unmoved
 * copy, movePoints places them for one position, and findContacts measures them by rays against
 * one body. They are used in that order, with the crown object and the upper flag set beforehand.
 */
#include "design/occlusion/ArticulatorObstruction.h"

#include "design/features/CObj3D.h"
#include "geometry/transforms/XForm.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{
// The largest float, so a measured gap replaces it at the first hit.
constexpr double kNoGap = 3.4028234663852886e38;
}

void ArticulatorObstruction::reset()
{
    points.clear();
    basePoints.clear();
    pointIndices.clear();
    contactCount = 0;
}

void ArticulatorObstruction::selectPoints(CObj3D& opposingCast, const std::vector<CObj3D*>& opposingCrowns)
{
    // Comes before the crown check, so without a crown the point lists end up empty, not stale.
    reset();
    if (!crownObject)
        return;
    for (std::size_t i = 0; i < crownObject->points.size(); ++i)
    {
        const Point3& v = crownObject->points[i];
        Triplet foot;
        int triangle = -1;
        const double toCast = opposingCast.closestPoint(v, foot, triangle);
        // Without opposing crowns this value stays and the cast alone decides.
        double toCrowns = kNoGap;
        for (CObj3D* crown : opposingCrowns)
            toCrowns = std::min(toCrowns, crown->closestPoint(v, foot, triangle));
        if (std::min(toCast, toCrowns) < 1e7)
        {
            points.push_back(v);
            pointIndices.push_back(static_cast<int>(i));
        }
    }
    basePoints = points;
}

void ArticulatorObstruction::movePoints(const XForm& transform)
{
    points.resize(basePoints.size());
    // Starts from the unmoved copy, so successive transforms do not add up.
    for (std::size_t i = 0; i < basePoints.size(); ++i)
        points[i] = transform.transformPoint(basePoints[i]);
}

// Both contact lists are appended to, while contactCount holds only this call's number. If no ray
// hits, gap stays at kNoGap and point is left untouched.
int ArticulatorObstruction::findContacts(const Vector3& d, CObj3D& other, std::vector<int>& otherContacts,
                                         Point3& point, double& gap, bool castsGiven)
{
    const Vector3 e = upper ? d : Vector3(-d);
    const Vector3 down(-e);
    const double threshold = castsGiven ? 0.127 : 0.005;
    gap = kNoGap;
    int count = 0;
    for (std::size_t k = 0; k < points.size(); ++k)
    {
        Point3 hit;
        double t = 0.0;
        int triangle = -1;
        double g = 0.0;
        if (other.intersectRay(points[k], down, hit, t, triangle, false, false, kNoGap))
            g = t;
        else if (other.intersectRay(points[k], e, hit, t, triangle, false, false, kNoGap))
            g = -t;
        else
            continue;
        if (g < gap)
        {
            gap = g;
            point = points[k];
        }
        // The size counts, not the sign: a point deeper than the threshold can set the gap without
        // being a contact.
        if (std::fabs(g) < threshold)
        {
            // After a crown copy was replaced the indices may be shorter than the points.
            contacts.push_back(k < pointIndices.size() ? pointIndices[k] : static_cast<int>(k));
            const IndexTriple& face = other.faces[static_cast<std::size_t>(triangle)];
            otherContacts.insert(otherContacts.end(), {face[0], face[1], face[2]});
            ++count;
        }
    }
    contactCount = count;
    return count;
}

} // namespace KTV

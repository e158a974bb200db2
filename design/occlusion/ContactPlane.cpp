/*
 * Finds the points of a cast that stick out furthest along a direction and lays a plane onto them.
 * getContactPlane() alternates between taking the highest remaining candidate and masking the area
 * around it with excludeAroundContact(), until the shared mask is empty. fitContactPlane() then
 * turns the contacts into an origin and axes. An all-zero frame tells the caller that no plane was
 * found.
 */
#include "design/occlusion/ContactPlane.h"

#include "design/features/CObj3D.h"
#include "design/features/PrincipalAxes.h"
#include "design/occlusion/PlaneOptParameters.h"
#include "design/occlusion/PlaneOptimizer.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/ConsoleLine.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <sstream>

namespace KTV
{

namespace
{

const Logger& featureLog()
{
    static const Logger logger("morvane.lib.featuredetector.featureutils");
    return logger;
}

// The masked candidate lying highest along the direction; the first of equals wins. -1 when none.
int highestMasked(const std::vector<Point3>& candidates, const std::vector<bool>& mask,
                  const Vector3& direction)
{
    // -1 also marks that no height has been taken yet; comparing with bestHeight alone would miss
    // candidates whose heights are all negative.
    int best = -1;
    double bestHeight = 0.0;
    for (size_t k = 0; k < candidates.size(); ++k)
    {
        if (!mask[k])
            continue;
        const double h = direction.dot(candidates[k]);
        if (best < 0 || h > bestHeight)
        {
            best = static_cast<int>(k);
            bestHeight = h;
        }
    }
    return best;
}

} // namespace

namespace detail
{

CoordinateFrame zeroFrame()
{
    CoordinateFrame frame;
    frame.xAxis = frame.yAxis = frame.zAxis = Vector3(0, 0, 0);
    frame.origin = Point3(0, 0, 0);
    return frame;
}

} // namespace detail

CoordinateFrame getContactPlane(CObj3D& cast, const CoordinateFrame& siteFrame, bool posterior,
                                const Vector3& direction, double& low, double& high)
{
    low = high = 0.0;
    if (cast.points.empty())
        return detail::zeroFrame();

    std::vector<Point3> boundary;
    cast.getBoundaryFacePoints(boundary);
    Point3 baseCentre;
    Vector3 a1, a2, baseNormal;
    getPrincipalAxes(boundary, baseCentre, a1, a2, baseNormal);
    // A principal axis has no preferred sign, so it is turned to the side of the search direction;
    // otherwise the raised test below could pick the wrong side of the base.
    if (baseNormal.dot(direction) < 0.0)
        baseNormal = -baseNormal;

    std::vector<Point3> raised;
    for (const Point3& v : cast.points)
        if (Vector3(v - baseCentre).dot(baseNormal) > detail::kRaisedOffset)
            raised.push_back(v);
    // Too few raised vertices, 200 or fewer, make the search fall back to the whole cast.
    const std::vector<Point3>& candidates = raised.size() > 200 ? raised : cast.points;

    std::vector<bool> mask(candidates.size(), true);
    std::vector<Point3> contacts;
    int k = highestMasked(candidates, mask, direction);
    contacts.push_back(candidates[static_cast<size_t>(k)]);

    const double s = (posterior ? 0.35 : 0.5) * 25.4;
    // The site itself is masked before the loop but after the first contact is chosen, so that
    // contact may lie at the site. The shift along z is 8.89 mm for posterior and 12.7 mm
    // otherwise.
    excludeAroundContact(direction, Point3(siteFrame.origin + siteFrame.zAxis * s), candidates, mask);

    for (;;)
    {
        // A contact lies on its own cylinder axis and is therefore masked here, so the mask
        // shrinks each round and the loop ends. A non-zero count also guarantees that
        // highestMasked() finds an index.
        const int remaining = excludeAroundContact(direction, contacts.back(), candidates, mask);
        featureLog().info("Num remaining=" + intToString(remaining));
        if (remaining == 0)
            break;
        k = highestMasked(candidates, mask, direction);
        contacts.push_back(candidates[static_cast<size_t>(k)]);
    }

    if (contacts.size() < 3)
    {
        featureLog().warn("could not find three contact points in getContactPlane()");
        return detail::zeroFrame();
    }
    // Largest distance between two contacts: 30 mm gives low -15 and high 15.
    double m = 0.0;
    for (const Point3& p : contacts)
        for (const Point3& q : contacts)
            m = std::max(m, p.distance(q));
    low = -m / 2.0;
    high = m / 2.0;
    CoordinateFrame frame = detail::zeroFrame();
    fitContactPlane(contacts, direction, frame.origin, frame.xAxis, frame.yAxis, frame.zAxis);
    return frame;
}

// Direction must be unit length, because the split into along and across and the cosine limits
// depend on it. At 10 mm from the axis the first cone masks points more than 10 mm below the
// contact, the second those more than about 9.69 mm below. Nearer than about 9.27 mm the first
// cone is the tighter one.
int excludeAroundContact(const Vector3& direction, const Point3& contact,
                         const std::vector<Point3>& candidates, std::vector<bool>& mask)
{
    const Point3 below(contact - direction * detail::kConeApexDepth);
    int stayed = 0;
    for (size_t k = 0; k < candidates.size(); ++k)
    {
        if (!mask[k])
            continue;
        const Vector3 a(candidates[k] - contact);
        const double along = a.dot(direction);
        const double h = Vector3(a - direction * along).length();
        // This test comes first so that a candidate equal to the contact or to the lower apex
        // never reaches the normalisation of a zero vector.
        if (h < detail::kContactCylinderRadius)
        {
            mask[k] = false;
            continue;
        }
        if (direction.dot(a.getNormalized()) < -0.7071067811865475)
        {
            mask[k] = false;
            continue;
        }
        if (direction.dot(Vector3(candidates[k] - below).getNormalized()) < -0.5)
        {
            mask[k] = false;
            continue;
        }
        ++stayed;
    }
    return stayed;
}

void fitContactPlane(const std::vector<Point3>& contacts, const Vector3& direction, Point3& origin,
                     Vector3& xAxis, Vector3& yAxis, Vector3& normal)
{
    Triplet sum;
    for (const Point3& p : contacts)
        sum += p;
    const Point3 centroid(sum / static_cast<double>(contacts.size()));
    const Vector3 n = direction.getNormalized();

    // Contacts must not be empty: the start plane passes through the first one, and the centroid
    // divides by their number.
    PlaneOptParameters parameters(n, contacts.front());
    {
        PlaneOptimizer optimizer(parameters, contacts, n, 2);
        optimizer.run(1000);
        optimizer.printResult();
        optimizer.printParameters();
    }

    const Plane4 plane = parameters.toPlane();
    normal = plane.getNormal();
    // The centroid need not lie on the fitted plane, so it is projected before it serves as
    // origin.
    origin = plane.project(centroid);
    PointVector frame;
    plane.getSpanningPoints(origin, frame, 1.0);
    xAxis = Vector3(frame.getPoint(1) - frame.getPoint(0)).getNormalized();
    yAxis = Vector3(frame.getPoint(2) - frame.getPoint(0)).getNormalized();

    std::ostringstream text;
    text << "fit plane: " << plane;
    writeConsoleLine(text.str());
}

} // namespace KTV

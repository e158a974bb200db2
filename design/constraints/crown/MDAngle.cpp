/*
 * Scores the mesial-distal lean of a tooth's axis. One part compares the axis with the opposing
 * occlusal plane, turned by a per-tooth curve; the other checks how evenly the margin sits between
 * the neighbours' contacts and roots and how well the axis agrees with the neighbouring contact
 * planes. Both parts add to the same penalty total, which solve clears first. The second part
 * needs a margin, a crown and both neighbours, and returns early without them, leaving what the
 * first part added.
 */
#include "design/constraints/crown/MDAngle.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/PoiFrame.h"
#include "components/teeth/ToothClasses.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureBox.h"
#include "design/models/Margin.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Quaternion.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

MDAngle::MDAngle(int mode, const OptWeightConfig* weights, bool option, double value)
    : ToothPartDesign("MDAngle", mode, weights), option(option), value(value)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.mdangle");
    if (weights)
    {
        weightNeighboringAxes = weights->getParam("MDAngle", "WeightNeighboringAxes", 1.0);
        weightOcclusalPlane = weights->getParam("MDAngle", "WeightOcclusalPlane", 1.0);
        weightInitAngle = weights->getParam("MDAngle", "WeightInitAngle", 1.0);
    }
}

MDAngle::~MDAngle() = default;

namespace
{
const double kMdAnglePi = 3.14159265358979323846;
}

void MDAngle::solve()
{
    resetPenalties();
    // This runs ahead of the early returns below, so the plane penalty counts even when a
    // neighbour is missing. A margin component skips it.
    if (!dynamic_cast<MarginComp*>(component))
        addOpposingPlanePenalty();
    MarginComp* margin = getMarginComp();
    CrownComp* crown = getCrownComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    Margin* model = margin ? margin->getMarginModel() : nullptr;
    if (!model || !crown || !caseComp)
        return;
    const int n = crown->getNumber();
    if (dynamic_cast<CrownComp*>(caseComp->findByNumber(n + 1)) ||
        dynamic_cast<CrownComp*>(caseComp->findByNumber(n - 1)))
        return;
    Dfd2OutputComp* output = caseComp->getDfd2Output(n - 200);
    auto* box = output && output->getOutputType() == 1
                    ? dynamic_cast<FeatureBox*>(output->getGapFeature("box"))
                    : nullptr;
    if (!box)
        return;
    AdjacentToothComp* left = output->getAdjacentTooth(1);
    AdjacentToothComp* right = output->getAdjacentTooth(0);
    const std::vector<Point3>& contacts = *box->pointList("contact points");
    if (!left || !right || contacts.size() != 2)
        return;
    const auto toLocal = [margin](const Point3& world)
    {
        Point3 local;
        margin->toLocalPoint(local, world, false);
        return local;
    };
    const Transformer poi = poiFrameOf(margin->getTransformParameters());
    const XForm unitFrame = margin->getUnitFrame();
    // Local points pass through the margin's own frame first and the unit frame second; the
    // octrees searched below are given the world result.
    const auto toWorld = [&poi, &unitFrame](const Point3& local)
    { return unitFrame.transformPoint(transformPoint(poi.m, local)); };

    const Point3 c1 = toLocal(contacts[1]);
    const Point3 c0 = toLocal(contacts[0]);
    const Point3 mL = model->getLeftPoint();
    const Point3 mR = model->getRightPoint();
    // A contact with positive local z gets an allowance of z * tan(5 degrees), about 0.35 for z =
    // 4; one with z at or below 0 gets none.
    const double tan5 = std::tan(5.0 * kMdAnglePi / 180.0);
    const double compensationLeft = tan5 * std::max(0.0, c1.z);
    const double compensationRight = tan5 * std::max(0.0, c0.z);
    const double dL = mL.x - c1.x + compensationLeft;
    const double dR = c0.x - mR.x + compensationRight;
    logger->debug("Depth compensation (left): " + toString(compensationLeft));
    logger->debug("Depth compensation (right): " + toString(compensationRight));
    logger->debug("Distance from margin point to contact plane (left): " + toString(dL));
    logger->debug("Distance from margin point to contact plane (right): " + toString(dR));

    // The roots: the neighbours' meshes nearest the margin's side points.
    const auto nearestOn = [](AdjacentToothComp* tooth, const Point3& p, Point3& q)
    {
        // A missing octree, an empty search result or a negative index all count as not found, and
        // then solve stops before the centring and axis penalties.
        Octree* octree = tooth->getSurfaceOctree();
        int index = -1;
        return octree && octree->getClosestPoint(p, q, index) < Octree::emptyBound && index >= 0;
    };
    Point3 q;
    Point3 q2;
    if (!nearestOn(left, toWorld(mL), q) || !nearestOn(right, toWorld(mR), q2))
        return;
    const double rL = mL.x - toLocal(q).x;
    const double rR = toLocal(q2).x - mR.x;
    const double diffContacts = dL - dR;
    const double diffRoots = rL - rR;
    // p1 is zero when the margin is centred between the contacts, p2 when it is off centre by the
    // same amount towards contacts and roots. With gaps of 2.0 and 1.5 and a root difference of
    // 0.2, p1 is 0.5 and p2 is 0.3, adding 5 and 3.
    const double p1 = std::fabs(diffContacts);
    const double p2 = std::fabs(diffContacts - diffRoots);
    addPenalty(10.0 * p1);
    addPenalty(10.0 * p2);
    logger->debug("Diff to contacts: " + toString(diffContacts));
    logger->debug("Diff to roots   : " + toString(diffRoots));
    logger->debug("MD angle centering penalty 1: " + toString(p1));
    logger->debug("MD angle centering penalty 2: " + toString(p2));

    // The neighbours' axes: the mean of the two contact planes.
    Point3 s[3];
    // Each plane adds half of its three points, so two complete planes give their mean. If just
    // one is complete its points are halved, yet the directions taken from s[0] stay the same.
    for (const char* listName : {"left contact plane", "right contact plane"})
    {
        const std::vector<Point3>& plane = *box->pointList(listName);
        if (plane.size() != 3)
            continue;
        for (int i = 0; i < 3; ++i)
        {
            s[i].x += plane[i].x / 2.0;
            s[i].y += plane[i].y / 2.0;
            s[i].z += plane[i].z / 2.0;
        }
    }
    Vector3 R(s[0], s[1]);
    Vector3 S(s[0], s[2]);
    orthogonalize(R, S);
    const Vector3 normal = R.cross(S);
    // The plane holds R and the normal, so projecting the tooth axis onto it removes the lean
    // along S before the angle to R is taken.
    const Plane4 plane(s[0], Point3(s[0].x + R.x, s[0].y + R.y, s[0].z + R.z),
                       Point3(s[0].x + normal.x, s[0].y + normal.y, s[0].z + normal.z));
    const Point3 o = toWorld(Point3(0.0, 0.0, 0.0));
    const Point3 t = toWorld(Point3(0.0, -1.0, 0.0));
    const Vector3 v(plane.project(o), plane.project(t));
    const double a = R.angle(v);
    logger->debug("MD Angle diff: " + toString(a));
    const double axes = weightNeighboringAxes * std::fabs(a);
    addPenalty(axes);
    logger->debug("MD angle neighboring axes penalty: " + toString(axes));
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

namespace
{

// The curve of the arch at the tooth (degrees) the opposing plane is turned by; 0 for a central.
double curveAngle(int tooth)
{
    // Molars are settled before the bicuspid and canine tests; 4 to 13 and 20 to 29 are the
    // numbers that are not molars. Tooth 3 therefore gets 8 degrees and tooth 7 gets 4.
    if (tooth == 8 || tooth == 9 || tooth == 24 || tooth == 25)
        return 0.0;
    const bool molar = !((tooth >= 4 && tooth <= 13) || (tooth >= 20 && tooth <= 29));
    if (molar)
        return 8.0;
    if (isSecondBicuspid(tooth))
        return 7.0;
    if (isFirstBicuspid(tooth))
        return 6.0;
    if (isCanine(tooth))
        return 5.0;
    if (tooth == 7 || tooth == 10 || tooth == 23 || tooth == 26)
        return 4.0;
    return 0.0;
}

} // namespace

void MDAngle::addOpposingPlanePenalty()
{
    AbutmentComp* abutment = getAbutmentComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    if (!abutment || !caseComp)
        return;
    const int n = abutment->getNumber();
    const Point3 o = abutment->localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
    const Point3 t = abutment->localToWorldPoint(Point3(0.0, -1.0, 0.0), false);
    Dfd2OutputComp* own = caseComp->getDfd2Output(n);
    Dfd2OutputComp* archOutput = caseComp->getDfd2Output(abutment->isUpper() ? 101 : 102);
    if (!own || !archOutput)
        return;
    auto* arch = dynamic_cast<FeatureArch*>(archOutput->getCastFeature("arch"));
    Feature* planeFeature = archOutput->getCastFeature("opposing occlusal plane");
    if (!arch || !planeFeature)
        return;
    // True when exactly one neighbour exists; the plane then weighs 4 in place of the configured
    // weight.
    const bool singleSided = (own->getAdjacentTooth(0) != nullptr) != (own->getAdjacentTooth(1) != nullptr);
    if (singleSided)
        weightOcclusalPlane = 4.0;
    // A copy, because the corners are turned below and the feature has to keep its own.
    std::vector<Point3> plane = planeFeature->getVertexList();
    const std::vector<Point3>& archPoints = arch->getVertexList();
    if (plane.size() < 4 || archPoints.size() < 2)
        return;
    const Point3 centre((plane[0].x + plane[2].x) / 2.0, (plane[0].y + plane[2].y) / 2.0,
                        (plane[0].z + plane[2].z) / 2.0);
    double curve = curveAngle(n);
    // With one neighbour, teeth below 17 take half the curve: tooth 3 goes from 8 to 4 degrees.
    if (singleSided && n < 17)
        curve /= 2.0;
    if (curve != 0.0)
    {
        Quaternion turn;
        // The axis runs from the last arch point to the first. The centre is subtracted from each
        // corner and added back so that the plane turns about its own middle.
        turn.setAxisAngle(curve, normalize(Vector3(archPoints.back(), archPoints.front())));
        for (Point3& p : plane)
        {
            Triplet relative(p.x - centre.x, p.y - centre.y, p.z - centre.z);
            turn.rotate(relative);
            p = Point3(centre.x + relative.x, centre.y + relative.y, centre.z + relative.z);
        }
    }
    const Vector3 m = cross(normalize(Vector3(centre, plane[3])), normalize(Vector3(centre, plane[0])));
    Point3 foot;
    Vector3 g;
    arch->projectPoint(o, foot, g);
    // u is perpendicular to both m and g, so taking out the part of the axis along u leaves only
    // the lean within their plane.
    const Vector3 u = normalize(cross(m, g));
    // t projected onto the plane through o with normal u, less o.
    const Vector3 ot(o, t);
    const double along = ot.dot(u);
    const Vector3 v(ot.x - along * u.x, ot.y - along * u.y, ot.z - along * u.z);
    double B = m.angle(v);
    // The normal may point either way, so 172 degrees counts as 8.
    B = std::min(B, 180.0 - B);
    addPenalty(weightOcclusalPlane * B);
    logger->debug("MD angle opposing plane penalty: " + toString(B));
}

} // namespace KTV

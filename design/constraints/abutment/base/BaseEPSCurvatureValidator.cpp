/*
 * Scores the shape of the abutment's profiles. A solve updates the base surface, copies its corner
 * depths, settles flags and weights once through configure, and then adds terms for corner depth,
 * for height differences between neighbouring sides and for distance from a margin-derived
 * reference. Bone terms follow for certain interfaces, then bulge terms when convexity is
 * penalised, or fixed height, width and radius targets when concavity is. The shared flags and
 * weights must therefore be set before the first term is computed.
 */
#include "design/constraints/abutment/base/BaseEPSCurvatureValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/LeadIn.h"
#include "data/records/MarginParameters.h"
#include "data/records/Preference.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/PoiFrame.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

BaseEPSCurvatureValidator::BaseEPSCurvatureValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("BaseEPSCurvatureValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.baseepscurvaturevalidator");
    keepOnCallingThread = true;
    if (weights)
    {
        const char* prefix = "BaseEPSCurvatureValidator";
        convexEpsWeight = weights->getParam(prefix, "ConvexEPSWeight", 5.0);
        concaveEpsWeight = weights->getParam(prefix, "ConcaveEPSWeight", 5.0);
        differentialEpsWeight = weights->getParam(prefix, "DifferentialEPSWeight", 0.3);
        smoothEpsWeight = weights->getParam(prefix, "SmoothEPSWeight", 0.2);
        // Reads the same key as the line above with a different last argument; configure swaps
        // this value in for shapes 1 and 2.
        smoothEpsWeightShaped = weights->getParam(prefix, "SmoothEPSWeight", 1.0);
        surfaceConcavityWeight = weights->getParam(prefix, "SurfaceConcavityWeight", 6.0);
        bonePenaltyWeight = weights->getParam(prefix, "BonePnaltyWeight", 20.0);
    }
}

BaseEPSCurvatureValidator::~BaseEPSCurvatureValidator() = default;

namespace
{

Preference designPreference(AbutmentComp& abutment)
{
    Preference preference;
    abutment.getPreference(preference);
    return preference;
}

// The margin component's POI frame (the implant frame of its points).
Transformer implantFrame(MarginComp* margin)
{
    Transformer frame;
    // Without a margin or its transform parameters the frame stays as default-constructed.
    if (const TransformParameters* t = margin ? margin->getTransformParameters() : nullptr)
        frame = detail::poiFrame(*t);
    return frame;
}

} // namespace

// Turns the abutment's shape number and margin width option into flags and final weights. It must
// take effect only once, because it changes the weights in place: a second run would double
// convexEpsWeight again, 5 to 10 to 20. While there is no abutment it stays unconfigured and tries
// again on the next call.
void BaseEPSCurvatureValidator::configure()
{
    if (configured)
        return;
    AbutmentComp* abutment = getAbutmentComp();
    if (!abutment)
        return;
    const int a = abutment->getEpsShapeName();
    // At most one of the two flags is set. Shape 3, like any number not listed here, sets neither,
    // so no corner depth is charged.
    penaliseConvexity = a == 1 || a == 4 || a == -1;
    penaliseConcavity = a == 2;
    if (abutment->hasKeepOut() && penaliseConvexity)
        convexEpsWeight *= 2.0;
    const int b = designPreference(*abutment).getMarginWidthOption();
    if (b == 3 || a == 3)
        differentialEpsWeight = 0.0;
    if (a == 1 || a == 2)
        smoothEpsWeight = smoothEpsWeightShaped;
    // Must come after the swap above, or shape 1 with width option 3 would end with the shaped
    // weight in place of 0.
    if (b == 3 || a == 3)
        smoothEpsWeight = 0.0;
    configured = true;
}

void BaseEPSCurvatureValidator::solve()
{
    if (mode == 0)
        return;
    AbutmentComp* abutment = getAbutmentComp();
    BaseSurface* base = abutment ? abutment->getBaseSurface() : nullptr;
    if (!base)
        return;
    // The profile measures of this update, read under the model's lock.
    std::vector<double> concavity;
    std::vector<double> convexity;
    // The callback copies both vectors because the loops below run after it has returned.
    base->updateAndRead(designPreference(*abutment), keepOnCallingThread,
                        [&](const BaseSurface& model)
                        {
                            concavity = model.reflexCornerDepths;
                            convexity = model.cornerDepths;
                        });
    // The abutment is known to exist here, so configure succeeds and its flags hold for the rest
    // of the solve.
    configure();
    resetPenalties();
    std::vector<double> values;
    double s1 = 0.0;
    double s2 = 0.0;
    if (penaliseConcavity)
        for (double v : concavity)
        {
            values.push_back(v * concaveEpsWeight);
            // The unweighted sums s1 and s2 feed only the two log lines; the penalties come from
            // values.
            s1 += v;
        }
    if (penaliseConvexity)
        for (double v : convexity)
        {
            values.push_back(v * convexEpsWeight);
            s2 += v;
        }
    logger->debug(name + " - cpenalty sum: " + toString(s1));
    logger->debug(name + " - apenalty sum: " + toString(s2));

    const AbutmentParameters r = abutment->getParams();
    // Facial and lingual are each compared with left and right, but not with one another. Heights
    // of 2 facial and 1.5 left at weight 0.3 cost 0.15.
    for (double d :
         {r.getEpsFacialHeight() - r.getEpsLeftHeight(), r.getEpsFacialHeight() - r.getEpsRightHeight(),
          r.getEpsLingualHeight() - r.getEpsLeftHeight(), r.getEpsLingualHeight() - r.getEpsRightHeight()})
        values.push_back(std::fabs(d) * differentialEpsWeight);

    // Starts as a copy of the current record, so a field that deriveEpsFromMargin leaves untouched
    // compares equal and costs nothing.
    AbutmentParameters reference = r;
    abutment->deriveEpsFromMargin(&reference, penaliseConvexity);
    const double W[4] = {r.getEpsFacialWidth(), r.getEpsLingualWidth(), r.getEpsLeftWidth(),
                         r.getEpsRightWidth()};
    const double H[4] = {r.getEpsFacialHeight(), r.getEpsLingualHeight(), r.getEpsLeftHeight(),
                         r.getEpsRightHeight()};
    const double R[4] = {r.getEpsFacialRadius(), r.getEpsLingualRadius(), r.getEpsLeftRadius(),
                         r.getEpsRightRadius()};
    const double W2[4] = {reference.getEpsFacialWidth(), reference.getEpsLingualWidth(),
                          reference.getEpsLeftWidth(), reference.getEpsRightWidth()};
    const double H2[4] = {reference.getEpsFacialHeight(), reference.getEpsLingualHeight(),
                          reference.getEpsLeftHeight(), reference.getEpsRightHeight()};
    const double R2[4] = {reference.getEpsFacialRadius(), reference.getEpsLingualRadius(),
                          reference.getEpsLeftRadius(), reference.getEpsRightRadius()};
    // Width and height count together as one distance: off by 0.3 and 0.4 they give 0.5, or 0.1 at
    // weight 0.2. The radius terms below weigh a tenth as much, so a radius off by 1 costs 0.02.
    for (int i = 0; i < 4; ++i)
        values.push_back(std::hypot(W[i] - W2[i], H[i] - H2[i]) * smoothEpsWeight);
    for (int i = 0; i < 4; ++i)
        values.push_back(std::fabs(R[i] - R2[i]) * smoothEpsWeight * 0.1);
    addPenalties(values);

    addBonePenalties();
    if (penaliseConvexity)
        addSurfaceConcavityPenalties();
    if (penaliseConcavity)
        addConvexTargetPenalties();
    keepOnCallingThread = false;
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

// Adds two terms for each of four sides: one when the tissue depth left over exceeds the recorded
// height, one when the surface is too wide at that depth. Interfaces with other ids get no bone
// terms at all.
void BaseEPSCurvatureValidator::addBonePenalties()
{
    AbutmentComp* abutment = getAbutmentComp();
    if (!abutment)
        return;
    const InterfaceParameters interface = abutment->getInterfaceParameters();
    const int id = interface.interfaceId;
    if (id != 78 && id != 94 && id != 178 && id != 194)
        return;
    MarginComp* margin = getMarginComp();
    std::vector<Point3> tissue;
    if (margin)
        margin->getDepthAdjustedMarginPoints(4, tissue);
    if (tissue.size() < 4)
    {
        // Eight terms of 100 stand in for the usual two on each of four sides, so too few tissue
        // points keep the count but cost heavily.
        for (int k = 0; k < 8; ++k)
            addPenalty(100.0);
        return;
    }
    const Transformer implant = implantFrame(margin);
    const LeadIn leadIn(interface);
    const double Ht = leadIn.getTotalHeight();
    const double Ro = leadIn.leadInRadius2;
    Transformer poi;
    if (const TransformParameters* t = abutment->getTransformParameters())
        makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
    PointMatrix grid;
    if (BaseSurface* base = abutment->getBaseSurface())
        base->getSurfacePointMatrix(grid);
    const int n = static_cast<int>(grid.rows());
    const AbutmentParameters& r = abutment->getParams();
    // The order is facial, right, lingual, left, unlike the arrays elsewhere in this code. Index k
    // must name the same side in tissue, heights and profiles.
    const double heights[4] = {r.getEpsFacialHeight(), r.getEpsRightHeight(), r.getEpsLingualHeight(),
                               r.getEpsLeftHeight()};
    // The start of each quarter of the grid's rows: 40 profiles give 0, 10, 20 and 30.
    const int profiles[4] = {0, n / 4, n / 2, 3 * n / 4};
    for (int k = 0; k < 4; ++k)
    {
        const double y = transformPoint(implant.m, tissue[static_cast<std::size_t>(k)]).y;
        // The point's depth less 3 and less the lead-in height. At y = -6 with a lead-in of 1, h
        // is 2; a recorded height of 1.5 then costs 0.5 x 20 = 10 at weight 20.
        const double h = std::fabs(y) - 3.0 - Ht;
        // Written as a negation so that a NaN depth also lands here. The two zeros keep the side's
        // share of the eight terms.
        if (!(h > 0.0) || n == 0)
        {
            addPenalty(0.0);
            addPenalty(0.0);
            continue;
        }
        addPenalty(h > heights[k] ? (h - heights[k]) * bonePenaltyWeight : 0.0);
        // h is measured from the top of the lead-in, so its height is added back before the
        // surface is looked up.
        const double A = radiusAtHeight(grid, poi, profiles[k], h + Ht);
        addPenalty(A > Ro + 0.1 ? (A - Ro - 0.1) * bonePenaltyWeight : 0.0);
    }
}

// Walks one profile and returns the distance from the y axis of the first grid point lying deeper
// than height, where depth runs along negative y. The value is that of the grid point, without
// interpolation. A profile out of range, or no such point in the columns scanned, gives 0, which
// adds no width penalty.
double BaseEPSCurvatureValidator::radiusAtHeight(const PointMatrix& grid, const Transformer& transform,
                                                 int profile, double height)
{
    if (profile < 0 || static_cast<unsigned>(profile) >= grid.rows())
        return 0.0;
    // Signed on purpose: with an empty grid cols - 2 is -2 and the loop is skipped, where unsigned
    // arithmetic would wrap round.
    const int cols = static_cast<int>(grid.cols());
    for (int j = 0; j <= cols - 2; ++j)
    {
        const Point3 q = transformPoint(
            transform.m, grid.getPoint(static_cast<unsigned>(profile), static_cast<unsigned>(j)));
        if (-q.y > height)
            return std::sqrt(q.x * q.x + q.z * q.z);
    }
    return 0.0;
}

// For each side whose margin is higher than both its neighbours, measures how far that side's
// profile bulges past the ends of the profiles on either hand. It adds eight terms in every case,
// with zeros for sides that do not stand out or when the surface or margin is missing.
void BaseEPSCurvatureValidator::addSurfaceConcavityPenalties()
{
    AbutmentComp* abutment = getAbutmentComp();
    BaseSurface* base = abutment ? abutment->getBaseSurface() : nullptr;
    const MarginParameters* margin = abutment ? abutment->getMarginParameters() : nullptr;
    if (!base || !margin)
    {
        for (int k = 0; k < 8; ++k)
            addPenalty(0.0);
        return;
    }
    PointMatrix grid;
    base->getSurfacePointMatrix(grid);
    const int q = static_cast<int>(grid.rows()) / 4;
    const double w = surfaceConcavityWeight;
    const double F = margin->getHeightFacial();
    const double L = margin->getHeightLingual();
    const double Le = margin->getHeightLeft();
    const double R = margin->getHeightRight();
    auto pair = [&](bool on, int a, int b1, int e1, int b2, int e2, int coordinate)
    {
        addPenalty(on ? measureProfileBulge(a, b1, e1, coordinate, grid) * w : 0.0);
        addPenalty(on ? measureProfileBulge(a, b2, e2, coordinate, grid) * w : 0.0);
    };
    // With 40 rows q is 10: facial profile 0 is set against 1 to 9 and 30 to 39, and right profile
    // 9 against 0 to 8 and 10 to 19. The comparisons are strict, so a side level with a neighbour
    // is not measured.
    pair(F > Le && F > R, 0, 1, q - 1, 3 * q, 4 * q - 1, 0);
    pair(R > F && R > L, q - 1, 0, q - 2, q, 2 * q - 1, 2);
    pair(L > Le && L > R, 2 * q - 1, q, 2 * q - 2, 2 * q, 3 * q - 1, 0);
    pair(Le > F && Le > L, 3 * q - 1, 2 * q, 3 * q - 2, 3 * q, 4 * q - 1, 2);
}

// Flattens the chosen profile and the end points of a range of other profiles onto one plane, then
// returns the largest distance from a profile point to the line through those ends. Only points
// whose nearest line point has a greater y count. An empty grid, an empty range or a profile out
// of range gives 0.
double BaseEPSCurvatureValidator::measureProfileBulge(int profile, int firstProfile, int lastProfile,
                                                      int coordinate, const PointMatrix& grid)
{
    const int rows = static_cast<int>(grid.rows());
    const int cols = static_cast<int>(grid.cols());
    if (profile < 0 || profile >= rows || cols == 0)
        return 0.0;
    auto flatten = [coordinate](Point3 p)
    {
        // Zeroing one coordinate drops the offset across the view, so distances are measured in
        // the remaining two.
        if (coordinate == 0)
            p.x = 0.0;
        else if (coordinate == 1)
            p.y = 0.0;
        else
            p.z = 0.0;
        return p;
    };
    std::vector<Point3> line;
    for (int r = std::max(firstProfile, 0); r <= lastProfile && r < rows; ++r)
        line.push_back(flatten(grid.getPoint(static_cast<unsigned>(r), static_cast<unsigned>(cols - 1))));
    if (line.empty())
        return 0.0;
    // The nearest point of the polyline (a single point stands for itself).
    auto nearest = [&line](const Point3& p)
    {
        Point3 best = line.front();
        double bestDistance = p.distanceSquared(best);
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
        {
            const Point3& a = line[i];
            const Point3& b = line[i + 1];
            const Vector3 ab(a, b);
            const double lengthSquared = ab.dot(ab);
            // The position along the segment, held to 0..1 by the next line so that the nearest
            // point cannot fall beyond an end. A segment of zero length uses its start and avoids
            // dividing by zero.
            double t = lengthSquared > 0.0 ? Vector3(a, p).dot(ab) / lengthSquared : 0.0;
            t = std::min(1.0, std::max(0.0, t));
            const Point3 c(a.x + t * ab.x, a.y + t * ab.y, a.z + t * ab.z);
            const double d = p.distanceSquared(c);
            if (i == 0 || d < bestDistance)
            {
                best = c;
                bestDistance = d;
            }
        }
        return best;
    };
    // Stays negative until a point qualifies. Distances are compared squared and the root is taken
    // once at the end: a line point 0.3 across and 0.4 up gives 0.25, returned as 0.5.
    double largest = -1.0;
    for (int j = 0; j < cols; ++j)
    {
        const Point3 p = flatten(grid.getPoint(static_cast<unsigned>(profile), static_cast<unsigned>(j)));
        const Point3 r = nearest(p);
        if (r.y > p.y)
            largest = std::max(largest, p.distanceSquared(r));
    }
    return largest < 0.0 ? 0.0 : std::sqrt(largest);
}

// Pulls height, width and radius on the four sides towards targets worked out from the margin
// points and the lead-in radius. It adds twelve terms or none, so the number of penalties can
// differ between solves.
void BaseEPSCurvatureValidator::addConvexTargetPenalties()
{
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr;
    if (!abutment || !margin)
        return;
    if (BaseSurface* base = abutment->getBaseSurface())
        base->updateAndRead(designPreference(*abutment), false, nullptr);
    const Transformer implant = implantFrame(marginComp);
    const double Ro = LeadIn(abutment->getInterfaceParameters()).leadInRadius2;
    const Point3 sides[4] = {margin->getFacialPoint(), margin->getLingualPoint(), margin->getLeftPoint(),
                             margin->getRightPoint()};
    double h[4];
    double t[4];
    int count = 0;
    for (int i = 0; i < 4; ++i)
    {
        const Point3 p = transformPoint(implant.m, sides[i]);
        h[i] = std::fabs(p.y) * 0.5;
        // Halfway between the margin point's radius and the lead-in radius, plus a fifth of the
        // target height. For a point at (3, -4, 0) and a lead-in radius of 2, h is 2 and t is 2.5
        // + 0.4 = 2.9.
        t[i] = (std::sqrt(p.x * p.x + p.z * p.z) + Ro) * 0.5 + h[i] * 0.2;
        if (h[i] > 0.5)
            ++count;
    }
    // At least two sides must lie more than 1 deep, which is h above 0.5; a shallower margin gets
    // no targets.
    if (count < 2)
        return;
    const AbutmentParameters& r = abutment->getParams();
    const double H[4] = {r.getEpsFacialHeight(), r.getEpsLingualHeight(), r.getEpsLeftHeight(),
                         r.getEpsRightHeight()};
    const double W[4] = {r.getEpsFacialWidth(), r.getEpsLingualWidth(), r.getEpsLeftWidth(),
                         r.getEpsRightWidth()};
    const double R[4] = {r.getEpsFacialRadius(), r.getEpsLingualRadius(), r.getEpsLeftRadius(),
                         r.getEpsRightRadius()};
    for (int i = 0; i < 4; ++i)
    {
        addPenalty(std::fabs(h[i] - H[i]));
        addPenalty(std::fabs(t[i] - W[i]));
        // The radius target is three times the height target, with a floor of 0.5: h = 2 asks for
        // 6, h = 0.1 for 0.5.
        addPenalty(std::fabs(std::max(0.5, 3.0 * h[i]) - R[i]));
    }
}

} // namespace KTV

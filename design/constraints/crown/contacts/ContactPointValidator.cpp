/*
 * Scores how far a crown's two side contact points and its corner heights are from what stands
 * beside it. solve() handles the left and right sides in turn: adjacentDistance() casts rays at an
 * adjacent tooth, a contact plane serves as the fallback, and the gap to the neighbouring crown is
 * added on request. Height steps towards both neighbours follow. Results leave through
 * addPenalty(), called in a fixed order after resetPenalties(): four times when neighbour crowns
 * are ignored, six times otherwise. Crown points are brought into world coordinates before any
 * comparison.
 */
#include "design/constraints/crown/contacts/ContactPointValidator.h"

#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "editor/bus/TypeIds.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace KTV
{

namespace
{

const double kFar = std::numeric_limits<float>::max();

// The crown numbered n beside this one, null across the arch boundary, when missing, or when it
// carries no model.
CrownComp* neighbourCrown(QuorvaneCaseComp* caseComp, int number)
{
    auto* crown = caseComp ? dynamic_cast<CrownComp*>(caseComp->findByNumber(number)) : nullptr;
    return crown && crown->getModel() ? crown : nullptr;
}

// True when the crown's parent is a pseudo tooth unit. solve() leaves such a neighbour out, so its
// gap and height terms stay 0.
bool underPseudoUnit(const CrownComp& crown)
{
    auto* parent = dynamic_cast<brandel::ZPRComponent*>(crown.getParent());
    return parent && parent->isA(TypeIds::PseudoToothUnitComp);
}

} // namespace

std::vector<Point3> detail::proximalGrid(Crown& model, double u0, double u1)
{
    std::vector<Point3> out;
    // Held by value, so the reference s below stays valid until the return.
    const std::vector<NurbsSurf> surfaces = model.getSurfaces();
    if (surfaces.empty())
        return out;
    const NurbsSurf& s = surfaces.front();
    const std::vector<double> ku = s.getKnotsU();
    const std::vector<double> kv = s.getKnotsV();
    if (ku.empty() || kv.empty())
        return out;
    // The fractions are scaled by the knot span without adding the first knot, so they suit knot
    // vectors that start at 0. With a u span of 4, the left side's 0.65 to 0.85 becomes 2.6 to
    // 3.4.
    const double su = ku.back() - ku.front();
    const double sv = kv.back() - kv.front();
    PointMatrix grid;
    s.sampleGrid(10, 10, grid, u0 * su, u1 * su, 0.1 * sv, 0.7 * sv);
    for (unsigned r = 0; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
            out.push_back(grid.getPoint(r, c));
    return out;
}

ContactPointValidator::ContactPointValidator(int mode, const OptWeightConfig* weights,
                                             bool ignoreNeighbourCrowns)
    : ToothPartDesign("ContactPointValidator", mode, weights), ignoreNeighbourCrowns(ignoreNeighbourCrowns)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.contactpointvalidator");
}

ContactPointValidator::~ContactPointValidator() = default;

void ContactPointValidator::solve()
{
    CrownComp* crown = getCrownComp();
    Crown* model = crown ? crown->getModel() : nullptr;
    if (!model)
        return;
    const bool anatomical = crown->isAnatomical();
    auto* statistical = dynamic_cast<LSMCrown*>(model);
    const Point3 l = crown->localToWorldPoint(model->getLeftContactPoint(), false);
    const Point3 r = crown->localToWorldPoint(model->getRightContactPoint(), false);
    const int n = crown->getNumber();
    const int tooth = n - 200;
    QuorvaneCaseComp* caseComp = getCaseComp();
    // Crown numbers are tooth numbers plus 200. 216 and 217 follow each other but lie on different
    // arches, so neither may take the other as its neighbour.
    CrownComp* next = n == 216 ? nullptr : neighbourCrown(caseComp, n + 1);
    CrownComp* prev = n == 217 ? nullptr : neighbourCrown(caseComp, n - 1);

    Plane4 planeL;
    Plane4 planeR;
    AdjacentToothComp* adjL = nullptr;
    AdjacentToothComp* adjR = nullptr;
    if (Dfd2OutputComp* output = caseComp ? caseComp->getDfd2Output(tooth) : nullptr)
    {
        planeL = output->getTrailingContactPlane(tooth, ignoreNeighbourCrowns);
        adjL = output->getAdjacentToothOnSide(tooth, 1);
        planeR = output->getLeadingContactPlane(tooth, ignoreNeighbourCrowns);
        adjR = output->getAdjacentToothOnSide(tooth, 0);
    }
    resetPenalties();

    // Holds what differs between the two sides, so one loop body serves both. contact and plane
    // refer to locals of solve(), so a Side must not outlive this call. region is read for an
    // LSMCrown, u0 and u1 for other models.
    struct Side
    {
        const char* label;
        const Point3& contact;
        Vector3 direction;
        AdjacentToothComp* adjacent;
        const Plane4& plane;
        CrownComp* neighbour;
        const char* region;
        double u0;
        double u1;
        bool left;
    };
    Vector3 dirL(r, l);
    dirL.normalize();
    Vector3 dirR(l, r);
    dirR.normalize();
    const Side sides[2] = {
        {"Left", l, dirL, adjL, planeL, next, "left", 0.65, 0.85, true},
        {"Right", r, dirR, adjR, planeR, prev, "right", 0.15, 0.35, false},
    };
    const std::string prefix = "^^^^^^ [" + std::to_string(n) + "] ";
    for (const Side& side : sides)
    {
        double e = 0.0;
        if (side.adjacent)
        {
            // The contact point has to stay at index 0, because adjacentDistance() gives that
            // sample a special weight on anatomical crowns.
            std::vector<Point3> samples{side.contact};
            if (statistical)
            {
                const std::vector<Point3>& vertices = statistical->getCurrentVertices();
                for (std::uint32_t index : statistical->getRegions().at(side.region))
                    samples.push_back(crown->localToWorldPoint(vertices.at(index), false));
            }
            else
                for (const Point3& p : detail::proximalGrid(*model, side.u0, side.u1))
                    samples.push_back(crown->localToWorldPoint(p, false));
            e = adjacentDistance(side.adjacent, samples, side.direction, anatomical);
            logger->debug(prefix + side.label + " Contact Dist (Adjacent): " + toString(e));
        }
        // The plane steps in without an adjacent tooth, or when the measured value is below 0,
        // which includes the -1 for no hit. A contact point 0.2 from the plane gives 0.2 * 2.2 =
        // 0.44 and a penalty of 0.44 * 2.4 = 1.056.
        if (side.plane.isValid() && (!side.adjacent || e < 0.0))
        {
            e = std::fabs(side.plane.distance(side.contact)) * 2.2;
            logger->debug(prefix + side.label + " Contact Dist (Plane): " + toString(e));
        }
        addPenalty(e * 2.4);
        if (!ignoreNeighbourCrowns)
        {
            // Stays 0 without a usable neighbour; the penalty call below is made all the same.
            double g = 0.0;
            if (side.neighbour && !underPseudoUnit(*side.neighbour))
            {
                Crown* other = side.neighbour->getModel();
                const Point3 q = side.neighbour->localToWorldPoint(
                    side.left ? other->getRightContactPoint() : other->getLeftContactPoint(), false);
                // Height is dropped, so the horizontal gap between the facing contact points
                // counts: (1, 5, 2) and (1.3, 4, 2.4) are 0.5 apart, a penalty of 1.2.
                g = Point3(side.contact.x, 0.0, side.contact.z).distance(Point3(q.x, 0.0, q.z));
                logger->debug(prefix + side.label + " Contact Dist (Crown): " + toString(g));
            }
            addPenalty(g * 2.4);
        }
    }

    // Occlusal corner heights against the neighbours' facing corners.
    const Point3 p1 = crown->localToWorldPoint(model->getLandmark11(), false);
    const Point3 p2 = crown->localToWorldPoint(model->getLandmark12(), false);
    const Point3 p3 = crown->localToWorldPoint(model->getLandmark13(), false);
    const Point3 p4 = crown->localToWorldPoint(model->getLandmark14(), false);
    // Height steps compare y of facing landmarks: 11 with the next crown's 12, plus 13 with its 14
    // when both crowns are posterior. The previous crown is compared the other way round, 12 with
    // 11 and 14 with 13. ignoreNeighbourCrowns has no influence here.
    double b = 0.0;
    if (next && !underPseudoUnit(*next))
    {
        Crown* other = next->getModel();
        b = std::fabs(p1.y - next->localToWorldPoint(other->getLandmark12(), false).y);
        if (crown->isPosterior() && next->isPosterior())
            b += std::fabs(p3.y - next->localToWorldPoint(other->getLandmark14(), false).y);
    }
    addPenalty(b * 1.2);
    double a = 0.0;
    if (prev && !underPseudoUnit(*prev))
    {
        Crown* other = prev->getModel();
        a = std::fabs(p2.y - prev->localToWorldPoint(other->getLandmark11(), false).y);
        if (crown->isPosterior() && prev->isPosterior())
            a += std::fabs(p4.y - prev->localToWorldPoint(other->getLandmark13(), false).y);
    }
    addPenalty(a * 1.2);
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

double ContactPointValidator::adjacentDistance(AdjacentToothComp* adjacent,
                                               const std::vector<Point3>& samples, const Vector3& direction,
                                               bool anatomical)
{
    const Octree* octree = adjacent ? adjacent->getSurfaceOctree() : nullptr;
    if (!octree || samples.empty())
        return -1.0;
    // Start values that no real hit leaves in place, so the end of the method can tell which kinds
    // of hit occurred.
    double maxBehind = -kFar;
    double minAhead = kFar;
    bool anyBehind = false;
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        Point3 hit;
        double d = 0.0;
        int triangle = -1;
        bool behind = false;
        if (!octree->intersectRay(samples[i], direction, hit, d, triangle, true, behind, false, kFar))
            continue;
        // The weight goes in before the comparisons below. A reported distance of 0.1 becomes 0.22
        // ahead and 1.0 behind; on an anatomical crown sample 0 becomes 1.0 even when its hit is
        // ahead.
        d *= behind || (anatomical && i == 0) ? 10.0 : 2.2;
        if (behind)
        {
            anyBehind = true;
            maxBehind = std::max(maxBehind, d);
        }
        else
            minAhead = std::min(minAhead, d);
    }
    // An anatomical crown with hits both ahead and behind takes the larger weighted value.
    if (anatomical && minAhead < kFar && maxBehind > -kFar)
        return std::max(maxBehind, minAhead);
    // Otherwise a single hit behind outranks the hits ahead, however near those are. With hits
    // ahead alone the nearest wins: weighted 0.22 and 0.66 give 0.22.
    if (anyBehind)
        return maxBehind > -kFar ? maxBehind : -1.0;
    return minAhead < kFar ? minAhead : -1.0;
}

} // namespace KTV

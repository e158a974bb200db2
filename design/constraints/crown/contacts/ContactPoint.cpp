/*
 * Measures how far a crown is from its neighbours on the left and right, and widens, narrows or
 * shifts it until the contacts meet a configured distance. Rays from sample points on each side
 * run along the line through the two contact points into the adjacent tooth's surface or, failing
 * that, the neighbouring crown's octree. The signed result is positive for a gap to close and
 * negative for an overlap to remove. Anatomical crowns are corrected through their model placement
 * over several passes, others through their width and centre records in one. Paired central crowns
 * also re-solve their mirror binding in each pass.
 */
#include "design/constraints/crown/contacts/ContactPoint.h"

#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/crown/contacts/BindContralateralPair.h"
#include "design/constraints/crown/contacts/ContactPointValidator.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/TypeIds.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace KTV
{

namespace
{

// Serves both as the ray length limit and as the mark for "no hit yet", since real hit distances
// lie far below it.
const double kFar = std::numeric_limits<float>::max();

double minimumContactSetting()
{
    try
    {
        return Config::getDouble("AnatomicalCrownModel", "MinimumContactDistance");
    }
    catch (const ConfigItemNotFound&)
    {
        return -0.01;
    }
}

// Returns null when there is no case, no such number, or the component found is not a crown; the
// type check is what makes the static cast valid.
CrownComp* crownNumbered(QuorvaneCaseComp* caseComp, int number)
{
    brandel::ZPRComponent* found = caseComp ? caseComp->findByNumber(number) : nullptr;
    return found && found->isA(TypeIds::CrownComp) ? static_cast<CrownComp*>(found) : nullptr;
}

Point3 worldToCrown(CrownComp& crown, const Point3& world)
{
    XForm toCrown;
    crown.getWorldToCrown(toCrown, false);
    return toCrown.transformPoint(world);
}

// Scales the statistical crown along x and shifts it along x.
void scaleAndShiftX(LSMCrown& model, double scale, double shift)
{
    // The whole placement is read first because it is written back as a whole; y, z and the angles
    // keep their values. Both changes are relative, so repeated calls accumulate.
    Vector3 s, t, a;
    model.getPlacement(s, t, a);
    s.x *= scale;
    t.x += shift;
    model.setPlacement(s, t, a);
    model.update();
}

} // namespace

ContactPoint::ContactPoint(int activeToothOnly_)
    : ToothPartDesign("ContactPoint"), activeToothOnly(activeToothOnly_)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.contactpoint");
    minimumContactDistance = minimumContactSetting();
    logger->info("Minimum contact distance to adjacent teeth is set to " +
                 toString(minimumContactDistance * 1000.0) + " microns.");
}

ContactPoint::~ContactPoint() = default;

// Chooses between three courses: a paired central crown is balanced together with its partner,
// another anatomical crown is refined in up to five passes, and a non-anatomical one is corrected
// once.
void ContactPoint::solve()
{
    CrownComp* crown = getCrownComp();
    if (!crown || !crown->getModel())
        return;
    if (activeToothOnly != 0)
    {
        const int active = activeToothNumber.load();
        // In this mode the rule acts only on the active tooth's crown, whose number is the tooth's
        // plus 200 (active tooth 14 means crown 214), and only while that crown is set to keep its
        // contact.
        if (active == 0 || crown->getNumber() != active + 200 || !crown->isKeepContact())
            return;
    }
    const bool anatomical = crown->isAnatomical();
    if (crown->isPaired() && crown->isCentral())
    {
        auto* model = dynamic_cast<LSMCrown*>(crown->getModel());
        if (!anatomical || !model)
            return;
        CrownComp* partner = crown->getPairedCrown();
        for (int i = 0; i < 5; ++i)
        {
            double cL = 0.0, cR = 0.0, oL = 0.0, oR = 0.0;
            // Both crowns are measured before either is changed. The partner goes first because
            // each measurement overwrites this rule's contact and near points, which should end up
            // describing its own crown.
            if (partner)
                adjustContacts(partner, true, cL, cR);
            adjustContacts(crown, true, oL, oR);
            const double w = crown->getAnatomicalCrownParameters().getContactWidthMd();
            double e = 0.0;
            double left = 0.0;
            double right = 0.0;
            // The outer side closes its full gap, while the side facing the partner takes half of
            // the gap between them, less e and 0.05. Here e is half the difference between the two
            // outer gaps. Unmirrored, with oL = 0.3, oR = 0.2 and cL = 0.1, e is 0.05, left is
            // 0.05 and right is 0.2; at w = 8 the scale is 1.03125 and the shift 0.075.
            if (model->isMirrored())
            {
                e = (cR - oL) * 0.5;
                left = oL;
                right = oR * 0.5 - e - 0.05;
            }
            else
            {
                e = (oR - cL) * 0.5;
                left = oL * 0.5 - e - 0.05;
                right = oR;
            }
            // Needs a non-zero contact width.
            const double scale = (w + left + right) / w;
            logger->info("adjusted scale x: " + toString(scale));
            const double shift = (right - left) * 0.5;
            logger->info("adjusted shift x: " + toString(shift));
            scaleAndShiftX(*model, scale, shift);
            if (CSolver* solver = globalSolver.load())
                for (const std::unique_ptr<Constraint>& rule : solver->getConstraints())
                    if (auto* binding = dynamic_cast<BindContralateralPair*>(rule.get()))
                        if (binding->getCrownComp() == crown)
                        {
                            // Re-solving the binding here passes the new shape to the partner, so
                            // the next pass measures the pair as changed. The first binding on
                            // this crown is enough.
                            binding->moveMirrorPoint(e);
                            binding->solve();
                            break;
                        }
        }
        return;
    }
    const int iterations = anatomical ? 5 : 1;
    for (int i = 0; i < iterations; ++i)
    {
        double left = 0.0, right = 0.0;
        const double value = adjustContacts(crown, false, left, right);
        logger->info("Adjusted contact by distance: " + toString(value));
        // The value is the size of the correction just applied, so the loop ends once a pass
        // changes almost nothing.
        if (value < 0.01)
            break;
    }
}

// Measures both sides and, unless measureOnly is set, corrects the crown. outLeft and outRight
// receive signed corrections, or 0 for a side without an accepted distance. The return value is
// the sum of the absolute distances when measuring, or of the absolute corrections for an
// anatomical statistical crown; otherwise it is 0.
double ContactPoint::adjustContacts(CrownComp* crown, bool measureOnly, double& outLeft, double& outRight)
{
    outLeft = 0.0;
    outRight = 0.0;
    Crown* model = crown ? crown->getModel() : nullptr;
    if (!model)
        return 0.0;
    const bool anatomical = crown->isAnatomical();
    CrownParameters& p = crown->getAnatomicalCrownParameters();
    TransformParameters* t = crown->getTransformParameters();
    const Point3 l0 = model->getLeftContactPoint();
    const Point3 r0 = model->getRightContactPoint();

    const int n = crown->getNumber();
    const int tooth = n % 100;
    QuorvaneCaseComp* caseComp = findQuorvaneCaseComp(crown);
    // Numbers 216 and 217 are consecutive but are not treated as neighbours, so the first gets no
    // next crown and the second no previous one.
    CrownComp* next = n == 216 ? nullptr : crownNumbered(caseComp, n + 1);
    CrownComp* prev = n == 217 ? nullptr : crownNumbered(caseComp, n - 1);
    AdjacentToothComp* adjL = nullptr;
    AdjacentToothComp* adjR = nullptr;
    if (Dfd2OutputComp* output = caseComp ? caseComp->getDfd2Output(tooth) : nullptr)
    {
        adjL = output->getAdjacentToothOnSide(tooth, 1);
        adjR = output->getAdjacentToothOnSide(tooth, 0);
    }
    auto* statistical = dynamic_cast<LSMCrown*>(model);
    // An anatomical statistical crown supplies the current vertices of its named contact region;
    // other models are sampled on a grid over the given u range. An unknown region name or vertex
    // index throws.
    auto samplesOf = [&](const char* region, double u0, double u1)
    {
        if (anatomical && statistical)
        {
            std::vector<Point3> out;
            const std::vector<Point3>& vertices = statistical->getCurrentVertices();
            for (std::uint32_t index : statistical->getRegions().at(region))
                out.push_back(vertices.at(index));
            return out;
        }
        return detail::proximalGrid(*model, u0, u1);
    };

    // Taken once, before any correction, so both sides measure along the same line even after the
    // left side has changed the crown.
    const Point3 lw = crown->localToWorldPoint(l0, false);
    const Point3 rw = crown->localToWorldPoint(r0, false);
    resetPenalties();
    double result = 0.0;
    double left = 0.0;
    double right = 0.0;
    Vector3 dirL(rw, lw);
    dirL.normalize();
    Vector3 dirR(lw, rw);
    dirR.normalize();

    // Holds references to locals of this call, so it must not outlive it. The number is used for
    // logging.
    struct Side
    {
        bool isLeft;
        const Point3& start;
        const Vector3& direction;
        AdjacentToothComp* adjacent;
        CrownComp* neighbour;
        const char* region;
        double u0;
        double u1;
        int neighbourNumber;
    };
    const Side sides[2] = {{true, lw, dirL, adjL, next, "left", 0.65, 0.85, n + 1},
                           {false, rw, dirR, adjR, prev, "right", 0.15, 0.35, n - 1}};
    for (const Side& side : sides)
    {
        if (!side.adjacent && !side.neighbour)
            continue;
        std::vector<Point3> samples{side.start};
        for (const Point3& s : samplesOf(side.region, side.u0, side.u1))
            samples.push_back(crown->localToWorldPoint(s, false));

        bool behind = false;
        Point3 contact;
        PointVector nearPoints;
        double d = -1.0;
        // A scanned adjacent tooth takes precedence over a neighbouring crown. If the neighbour
        // has no octree, d stays at -1 and the side is skipped below.
        if (side.adjacent)
        {
            d = contactDistance(side.adjacent->getSurfaceOctree(), samples, side.direction, behind, contact,
                                nearPoints);
        }
        else if (Octree* octree = side.neighbour->getCrownOctree())
        {
            // The rays go into the neighbour crown's frame; its octree stays as it is.
            XForm toNeighbour;
            side.neighbour->getWorldToCrown(toNeighbour, false);
            const XForm& octreeFrame = octree->getTransform();
            std::vector<Point3> moved;
            // Two steps lead to the octree: world to neighbour crown, then the octree's own
            // transform. Points take the full transforms, the direction just their rotations.
            for (const Point3& s : samples)
                moved.push_back(octreeFrame.transformPoint(toNeighbour.transformPoint(s)));
            const Vector3 direction = octreeFrame.rotate(toNeighbour.rotate(side.direction));
            PointVector movedNear;
            Point3 movedContact;
            d = contactDistance(octree, moved, direction, behind, movedContact, movedNear);
            // Back to the samples they came from.
            for (std::size_t i = 0; i < moved.size(); ++i)
            {
                // Exact comparison works because contactDistance returns the chosen sample itself,
                // not a computed hit, so the moved point is bit for bit the one passed in. This
                // avoids transforming back.
                if (moved[i] == movedContact)
                    contact = samples[i];
                for (const Point3& q : movedNear.getPoints())
                    if (q == moved[i])
                        nearPoints.append(samples[i]);
            }
        }
        Point3& contactOut = side.isLeft ? leftContact : rightContact;
        PointVector& nearOut = side.isLeft ? leftNearPoints : rightNearPoints;
        // Contact and near points are kept in crown coordinates and are replaced even in a
        // measuring call.
        contactOut = worldToCrown(*crown, contact);
        nearOut = PointVector();
        for (const Point3& q : nearPoints.getPoints())
            nearOut.append(worldToCrown(*crown, q));

        // Rejects the -1 of a miss, distances of 3 or more, and overlaps not deeper than the
        // wanted one: an overlap of 0.005 with a setting of -0.01 gives -0.005 and changes
        // nothing.
        if (d > 0.0 && d < 3.0)
        {
            if (behind)
                d = -d;
            (side.isLeft ? left : right) = d;
            if (!measureOnly && !anatomical && t)
            {
                // The ratio is taken before the width changes, so the cusp width keeps its
                // proportion: 6 to 8 becomes 6.15 to 8.2 when d is 0.2.
                const double ratio = p.getCuspWidthMd() / p.getContactWidthMd();
                p.setContactWidthMd(p.getContactWidthMd() + d);
                p.setCuspWidthMd(ratio * p.getContactWidthMd());
                TransformParameters moved(*t);
                // Moving the centre by half the added width keeps the opposite edge in place. With
                // width 8 about 0 and d = 0.2 on the left, the centre goes to -0.1 and the edges
                // to -4.2 and 4.
                moved.setCenterMd(moved.getCenterMd() + (side.isLeft ? -d : d) * 0.5);
                crown->applyParametersToModel(p);
                crown->setTransformParameters(moved);
                // Fetched again so that the right side builds on the centre already moved for the
                // left.
                t = crown->getTransformParameters();
                logger->info(name + ": Crown width is adjusted using adjacent tooth " +
                             std::to_string(side.neighbourNumber) + " by amount of " + toString(d));
            }
        }
        // Distances rejected above count here too; a side that has a neighbour but no hit adds 1.
        if (measureOnly)
            result += std::fabs(d);
    }
    outLeft = left;
    outRight = right;

    // Both sides are corrected in one step. With w = 8, left = 0.2 and right = 0.1, the scale is
    // 1.0375 and the shift -0.05: scaling adds 0.15 to each side, and the shift turns that into
    // 0.2 and 0.1.
    if (anatomical && !measureOnly && statistical)
    {
        logger->info("for tooth: " + std::to_string(tooth));
        logger->info("left contact distance: " + toString(left));
        logger->info("right contact distance: " + toString(right));
        const double w = p.getContactWidthMd();
        const double scale = (w + left + right) / w;
        logger->info("adjusted scale x: " + toString(scale));
        const double shift = (right - left) * 0.5;
        logger->info("adjusted shift x: " + toString(shift));
        scaleAndShiftX(*statistical, scale, shift);
        return std::fabs(right) + std::fabs(left);
    }
    return result;
}

// With measureOnly false this changes the crown just as a solve pass does. Without a crown it
// returns 0.
double ContactPoint::evaluate(bool measureOnly)
{
    double left = 0.0;
    double right = 0.0;
    return adjustContacts(getCrownComp(), measureOnly, left, right);
}

// Returns the unsigned correction for one side, with behind set for an overlap, or -1 when nothing
// usable is hit. Any accepted overlap outweighs all gaps, because the crown must first come out of
// its neighbour. contact receives the sample that decided the result and is left alone on a miss.
double ContactPoint::contactDistance(Octree* octree, const std::vector<Point3>& samples,
                                     const Vector3& direction, bool& behind, Point3& contact,
                                     PointVector& nearPoints)
{
    double minAhead = kFar;
    double maxBehind = -kFar;
    behind = false;
    Point3 gapCandidate;
    Point3 overlapCandidate;
    if (!octree || !octree->isValid())
        return -1.0;
    for (const Point3& s : samples)
    {
        Point3 hit;
        double d = 0.0;
        int triangle = -1;
        bool wasBehind = false;
        if (!octree->intersectRay(s, direction, hit, d, triangle, true, wasBehind, false, kFar))
            continue;
        if (!wasBehind)
        {
            // Keeps the smallest gap, since the closest sample touches first when the crown
            // widens.
            if (d < minAhead)
            {
                minAhead = d;
                gapCandidate = s;
            }
        }
        else if (maxBehind < d && d < 2.0)
        {
            // Keeps the deepest overlap. Hits 2.0 or more behind the sample are not taken as
            // overlap and leave the flag unset.
            maxBehind = d;
            overlapCandidate = s;
            behind = true;
        }
        // Collects samples within 0.5 of the surface on either side of it, whether or not they
        // decide the distance.
        if (d < 0.5)
            nearPoints.append(s);
    }
    if (behind)
    {
        contact = overlapCandidate;
        // With a setting of -0.01, an overlap of 0.2 returns 0.19, which leaves the wanted 0.01 in
        // place; a gap of 0.2 returns 0.21 from the branch below.
        return minimumContactDistance + maxBehind;
    }
    if (minAhead < kFar)
    {
        contact = gapCandidate;
        return minAhead - minimumContactDistance;
    }
    return -1.0;
}

// Measures through a temporary rule and leaves the crown's shape unchanged. The contact points
// found are lost with that rule; only the summed distance is returned.
double ContactPoint::measure(CrownComp* crown)
{
    ContactPoint rule(1);
    rule.init(crown, nullptr);
    double left = 0.0;
    double right = 0.0;
    return rule.adjustContacts(crown, true, left, right);
}

} // namespace KTV

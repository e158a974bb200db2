/*
 * Checks a cement-retained or temporary crown for wall thickness over the abutment, for buildable
 * models and for insertion, and scores its offsets against preferred ones. init() loads limits and
 * preferences, and solve() then runs the checks in a fixed order, because the tolerance and the
 * full contour flag it sets are read by the later helpers. The wall checks share checkWall(),
 * which casts rays from the abutment core to the crown surface. In mode 0 a check stops at its
 * first violation, while other modes run through and turn shortfalls into penalties.
 */
#include "design/constraints/crown/CementedCrownValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "data/settings/PreferenceDAO.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/WorkerDeferral.h"
#include "design/constraints/crown/contacts/CrownInsertionChecker.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace KTV
{

namespace
{

const char* const kShoulderAction = "adjust crown offsets or abutment shoulders";
const char* const kHeightAction = "adjust crown offsets or abutment height";
// Thickness above the minimum at which wall penalties reach zero. Validation does not use it; it
// adds validationTolerance to the minimum instead.
const double kOptimisationMargin = 0.075;
// Stands for a ray that met no surface. It lies far below the wall limits, so a miss counts as a
// very thin wall: validation fails, and optimisation gets a penalty of more than 100 at weight 1.
const double kNoHitThickness = -100.0;
const double kFar = std::numeric_limits<float>::max();

bool isTemporaryNumber(int number)
{
    // Accepts 901 to 932; 900 itself is not a temporary crown.
    return number > 900 && number <= 932;
}

Point3 between(const Point3& a, const Point3& b, double t)
{
    // t = 0 gives a and t = 1 gives b. Values outside that range are not clamped and would
    // extrapolate.
    return Point3(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
}

Vector3 unit(const Vector3& v)
{
    return v.getNormalized();
}

// The wall direction of a profile sample: across the profile's second vector.
Vector3 profileDirection(const Vector3& w)
{
    // A quarter turn of w within the y-z plane, with its x dropped. For w = (0, 0, 1) the result
    // is (0, -1, 0), and -y is the side on which the crown's occlusal surface lies.
    return unit(Vector3(0.0, -w.z, w.y));
}

// Writes value into the record field only when it differs.
void zeroOffsets(CrownOffsetParameters& o)
{
    // Only the five offsets are cleared; the shoulder values in the same record stay as they are.
    if (o.getOffsetFacial() != 0.0)
        o.setOffsetFacial(0.0);
    if (o.getOffsetLingual() != 0.0)
        o.setOffsetLingual(0.0);
    if (o.getOffsetRight() != 0.0)
        o.setOffsetRight(0.0);
    if (o.getOffsetLeft() != 0.0)
        o.setOffsetLeft(0.0);
    if (o.getOffsetOcclusal() != 0.0)
        o.setOffsetOcclusal(0.0);
}

} // namespace

CementedCrownValidator::CementedCrownValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CementedCrownValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.CementedCrownValidator");
    parallelSafe = true;
    if (weights)
    {
        const std::string prefix = "CementedCrownValidator";
        // The strings are lookup keys, so their spelling has to match the entries in the weight
        // configuration. The two left weights also serve the right side in addOffsetPenalties().
        WieghtWallThickness = weights->getParam(prefix, "WieghtWallThickness", 1.0);
        WieghtFacialOffset = weights->getParam(prefix, "WieghtFacialOffset", 0.2);
        WieghtLingualOffset = weights->getParam(prefix, "WieghtLingualOffset", 0.1);
        WieghtLeftOffset = weights->getParam(prefix, "WieghtLeftOffset", 0.15);
        WieghtOcclusalOffset = weights->getParam(prefix, "WieghtOcclusalOffset", 0.2);
        WieghtFacialShoulder = weights->getParam(prefix, "WieghtFacialShoulder", 0.2);
        WieghtLingualShoulder = weights->getParam(prefix, "WieghtLingualShoulder", 0.1);
        WieghtLeftShoulder = weights->getParam(prefix, "WieghtLeftShoulder", 0.2);
    }
}

CementedCrownValidator::CementedCrownValidator() : ToothPartDesign("CementedCrownValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.CementedCrownValidator");
}

CementedCrownValidator::~CementedCrownValidator() = default;

void CementedCrownValidator::init(brandel::Component* component_, brandel::Component* context)
{
    // The base class is initialised first. The crown under test comes from the component, while
    // the context supplies the surrounding crown; either cast may give null, and solve() returns
    // early without a cemented crown.
    ToothPartDesign::init(component_, context);
    crown = dynamic_cast<CrownComp*>(context);
    cementedCrown = dynamic_cast<CementedCrownComp*>(component_);

    minimumWallThickness = Config::getDouble("CementedCrown", "MinimumWallThickness");
    const double shoulderFl = Config::getDouble("CementedCrown", "ShoulderFL");
    const double shoulderMd = Config::getDouble("CementedCrown", "ShoulderMD");
    if (!cementedCrown)
        return;
    // checkWall() measures from the abutment core to the outer crown surface, so the distance
    // includes the cement gap. The larger gap is added to the limit to make up for that: a minimum
    // of 0.5 with gaps of 0.05 and 0.08 becomes 0.58.
    minimumWallThickness +=
        std::max(cementedCrown->getLateralCementGapWidth(), cementedCrown->getOcclusalCementGapWidth());

    // Temporary crowns get no preferred offsets here, which fits addOffsetPenalties() leaving them
    // out.
    if (!isTemporaryNumber(cementedCrown->getNumber()))
    {
        const int tooth = cementedCrown->getNumber() % 100;
        CrownOffsetParameters& p = preferredOffsets;
        auto assign = [&p](double (CrownOffsetParameters::*get)() const,
                           void (CrownOffsetParameters::*set)(const double&), double value)
        {
            if ((p.*get)() != value)
                (p.*set)(value);
        };
        using O = CrownOffsetParameters;
        std::unique_ptr<PreferenceDAO> dao(PreferenceDAOFactory::getDAO(""));
        if (dao)
        {
            // Preferences are stored under the tooth number plus 800, so tooth 14 is read as 814.
            const Preference preference = dao->read(cementedCrown->getCaseIdNumber(), tooth + 800);
            const bool firstOrThird = cementedCrown->isFirstOrThirdQuadrant();
            assign(&O::getOffsetFacial, &O::setOffsetFacial, preference.getFacialOffset());
            assign(&O::getOffsetLingual, &O::setOffsetLingual, preference.getLingualOffset());
            assign(&O::getOffsetOcclusal, &O::setOffsetOcclusal, preference.getOcclusalOffset());
            // Mesial and distal swap sides between quadrants. In the first and third the right
            // side is distal and the left mesial; in the others it is the reverse.
            assign(&O::getOffsetRight, &O::setOffsetRight,
                   firstOrThird ? preference.getDistalOffset() : preference.getMesialOffset());
            assign(&O::getOffsetLeft, &O::setOffsetLeft,
                   firstOrThird ? preference.getMesialOffset() : preference.getDistalOffset());
        }
        else
        {
            logger->error("Can't access database");
        }
        dao.reset();
        // Shoulder targets come from the configuration, so they are set even when the database
        // could not be reached. Facial and lingual share one value, and left and right share the
        // other.
        assign(&O::getShoulderFacial, &O::setShoulderFacial, shoulderFl);
        assign(&O::getShoulderLingual, &O::setShoulderLingual, shoulderFl);
        assign(&O::getShoulderLeft, &O::setShoulderLeft, shoulderMd);
        assign(&O::getShoulderRight, &O::setShoulderRight, shoulderMd);
    }

    // Created only when there is a cemented crown, hence the null test before its use in solve().
    insertionChecker = std::make_unique<CrownInsertionChecker>(getAbutmentComp(), cementedCrown);
}

void CementedCrownValidator::solve()
{
    resetPenalties();
    if (!cementedCrown)
        return;
    CementedCrownComp* target = cementedCrown;
    // Starts each run from a good status, so that a failed insertion in an earlier run does not
    // linger. The lambda holds a copy of the pointer, not a reference to the local variable.
    runOnCallingThread([target] { target->setValidatorStatus(true); });

    AbutmentComp* abutment = getAbutmentComp();
    CementedCrownSolid* solid = cementedCrown->getSolid();
    if (mode == 0 && solid)
    {
        // The models are updated before their valid flags are read; otherwise the flags could
        // describe an earlier shape. An invalid model is reported but does not stop the checks
        // that follow.
        solid->update();
        if (solid->crown)
            solid->crown->update();
        if (solid->innerSolid)
            solid->innerSolid->update();
        // At most one model failure is reported, taken in the order outer solid, inner solid,
        // crown surface.
        const ModelBase* failed = nullptr;
        if (!solid->valid)
            failed = solid;
        else if (solid->innerSolid && !solid->innerSolid->valid)
            failed = solid->innerSolid.get();
        else if (solid->crown && !solid->crown->valid)
            failed = solid->crown;
        if (failed)
        {
            reportViolation(failed->getViolationPoint(), failed->getViolationText(), failed->getActionText());
            component->setShiftActive(false);
        }
        if (insertionChecker)
        {
            insertionChecker->update(false);
            // A crown that can't be inserted only loses its validator status here; this step
            // neither reports a violation nor switches off the shift.
            if (!insertionChecker->canInsert())
                runOnCallingThread([target] { target->setValidatorStatus(false); });
        }
    }

    // Has to be set before the wall checks, since checkWall() and checkOcclusalHeight() add it to
    // the minimum thickness. Without an abutment the wider 0.08 applies.
    validationTolerance = abutment && abutment->getMode() == 1 ? 0.05 : 0.08;
    const int tooth = abutment ? abutment->getToothNumber() : cementedCrown->getNumber() % 100;
    DetermineMaterial material(cementedCrown->getCaseIdNumber(), tooth);

    if (abutment && solid)
    {
        // The results of these checks are ignored on purpose of the sequence: a thin shoulder wall
        // does not keep the occlusal check from running, so one pass can report both.
        checkCoreProfiles();
        if (abutment->isAnterior())
            checkAnteriorOcclusal();
        else
            checkPosteriorOcclusal();
    }

    const bool temporary = isTemporaryNumber(cementedCrown->getNumber());
    // Must be known before addOffsetPenalties(), which then scores the offsets as zero. The two
    // kinds of crown ask the material different questions.
    fullContourPass =
        (temporary && material.isInOcclusionTempCrown()) || (!temporary && material.isFullContourCrown());
    if (fullContourPass)
    {
        // The component's record is written on the calling thread; this pass measures the zeros.
        runOnCallingThread([target] { zeroOffsets(target->crownOffsetParameters()); });
    }

    addOffsetPenalties();
    if (material.isDovrenCrown())
        checkDovrenMarginHeight();
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool CementedCrownValidator::allowDuplicate()
{
    return true;
}

bool CementedCrownValidator::checkWall(const Transformer& transform, const Point3& point,
                                       const Vector3& direction, double& penalty, const std::string& action)
{
    // Measures the wall from a point in the part frame along a direction and compares it with the
    // minimum. In mode 0 a thin wall is reported, the shift is switched off and false is returned.
    // Other modes put the weighted shortfall into penalty and return true, so callers never stop
    // early and their penalty count stays fixed.
    penalty = 0.0;
    CementedCrownSolid* solid = cementedCrown ? cementedCrown->getSolid() : nullptr;
    // Other rules of the pass ask for the same octree on the solver's workers.
    const Octree* octree =
        solid && solid->crown ? &cementedCrown->getStatisticalOctree(*solid->crown) : nullptr;
    // Point and direction are moved into the crown's coordinates, where the octree lives.
    const Point3 q = transformPoint(transform.m, point);
    const Vector3 v = transformVector(transform, direction);

    Point3 hit(0.0, 0.0, 0.0);
    double t = kNoHitThickness;
    auto cast = [&](const Vector3& along, double& distance)
    {
        if (!octree || !octree->isValid())
            return false;
        int triangle = -1;
        bool behind = false;
        return octree->intersectRay(q, along, hit, distance, triangle, false, behind, false, kFar);
    };
    double distance = 0.0;
    // Three attempts in order: the given direction, a slightly tilted one in case the first ray
    // slips past the surface, and the opposite one. A hit only on the opposite side means that the
    // point already lies outside the crown, so its distance counts as negative. A surface 0.2
    // behind the point gives t = -0.2.
    if (cast(v, distance))
        t = distance;
    else if (cast(unit(Vector3(unit(v) + Vector3(0.01, -0.02, 0.01))), distance))
        t = distance;
    else if (cast(Vector3(-v.x, -v.y, -v.z), distance))
        t = -std::fabs(distance);
    else
        hit = Point3(0.0, 0.0, 0.0);

    if (mode != 0)
    {
        const double limit = minimumWallThickness + kOptimisationMargin;
        // With a minimum of 0.5 the limit is 0.575, so a wall of 0.4 costs 0.175 at weight 1 and a
        // wall of 0.6 costs nothing.
        if (t < limit)
            penalty = (limit - t) * WieghtWallThickness;
        return true;
    }
    // A ray without a hit ends up here as well, with its violation placed at the origin.
    if (t < minimumWallThickness + validationTolerance)
    {
        const bool temporary = isTemporaryNumber(cementedCrown->getNumber());
        reportViolation(hit, temporary ? "temp crown wall is too thin" : "cemented crown wall is too thin",
                        action);
        component->setShiftActive(false);
        return false;
    }
    return true;
}

bool CementedCrownValidator::checkCoreProfiles()
{
    AbutmentComp* abutment = getAbutmentComp();
    AbutmentCore* core = abutment ? abutment->getCore() : nullptr;
    OcclusalProfile* profile = abutment ? abutment->getOcclusalProfile() : nullptr;
    CementedCrownSolid* solid = cementedCrown ? cementedCrown->getSolid() : nullptr;
    if (!core || !profile || !solid)
        return true;
    // Profile and core are both updated before the contours and transition points are read from
    // them.
    profile->update();
    core->update();
    const std::vector<std::vector<Point3>>& contours = core->blendProfiles;
    // The wall is measured from where each profile's shoulder blend ends up to the top: at the margin
    // itself a crown that meets it is all but zero thick.
    std::vector<Point3> references = core->transitionPoints;
    // The transition points can be used only if there is exactly one per contour, as both are
    // indexed alike. Otherwise each contour's first point stands in, or the origin for an empty
    // contour.
    const bool fromWallFoot = references.size() == contours.size();
    if (!fromWallFoot)
    {
        logger->error(name + "incorrect number of core profiles");
        references.clear();
        for (const std::vector<Point3>& contour : contours)
            references.push_back(contour.empty() ? Point3(0.0, 0.0, 0.0) : contour.front());
    }
    const double draft = core->abutmentParameters.getPoiDraft() * M_PI / 180.0;
    Transformer partTransform;
    solid->computePartTransform(partTransform);

    const bool optimisation = mode != 0;
    std::size_t i = 0;
    // Every second contour is checked, which halves the number of rays and penalties; the padding
    // loop below uses the same step.
    for (; i < contours.size(); i += 2)
    {
        std::vector<Point3> lower;
        if (fromWallFoot)
            lower.push_back(references[i]);
        // Smaller y is further towards the occlusal side, so this keeps the part of the contour
        // beyond the shoulder blend.
        for (const Point3& p : contours[i])
            if (p.y < references[i].y)
                lower.push_back(p);
        PointVector above;
        if (!lower.empty())
            profile->selectPointsAbove(PointVector(lower), above);
        std::vector<Point3> kept = above.getPoints();
        // Guarantees at least one point, so front() and back() below are valid. With a single
        // point all five samples coincide.
        if (kept.empty())
            kept.push_back(lower.empty() ? references[i] : lower.front());
        const Point3 first = kept.front();
        const Point3 last = kept.back();
        double worst = 0.0;
        for (int k = 0; k < 5; ++k)
        {
            // Samples the straight line between the first and last kept point at 0, 0.25, 0.5,
            // 0.75 and 1, not the contour's own points.
            const Point3 s = between(first, last, k / 4.0);
            // Points away from the y axis and leans towards -y by the draft angle. At 5 degrees
            // the y part is about -0.087 before the final normalisation.
            Vector3 d = unit(Vector3(s.x, 0.0, s.z));
            d.y = -std::tan(draft);
            d = unit(d);
            double value = 0.0;
            if (!checkWall(partTransform, s, d, value, kShoulderAction))
                return false;
            worst = std::max(worst, value);
        }
        // One value per profile, the worst of its five samples.
        if (optimisation)
            addPenalty(worst);
    }
    if (optimisation)
        for (; i < static_cast<std::size_t>(std::max(core->resolution, 0)); i += 2)
            addPenalty(1.0);
    return true;
}

bool CementedCrownValidator::checkAnteriorOcclusal()
{
    AbutmentComp* abutment = getAbutmentComp();
    OcclusalProfile* profile = abutment ? abutment->getOcclusalProfile() : nullptr;
    AbutmentOcclusion* occlusion = abutment ? abutment->getOcclusion() : nullptr;
    CementedCrownSolid* solid = cementedCrown ? cementedCrown->getSolid() : nullptr;
    if (!profile || !occlusion || !solid)
    {
        if (mode != 0)
            addPenalties(std::vector<double>(20, 0.0));
        return true;
    }
    profile->update();
    occlusion->update();
    Transformer partTransform;
    solid->computePartTransform(partTransform);
    const bool optimisation = mode != 0;
    const double a = abutment->getParams().getCuspAngle() * M_PI / 180.0;
    // The occlusal direction tilted by the cusp angle. An angle of 0 gives (0, -1, 0), and 30
    // degrees gives about (-0.5, -0.87, 0).
    const Vector3 e(-std::sin(a), -std::cos(a), 0.0);
    // The corner rays drop 18 degrees below the horizontal, giving about 0.31 in y and 0.95 in x.
    const double sn = std::sin(M_PI / 10.0);
    const double cs = std::cos(M_PI / 10.0);
    auto check = [&](const Point3& p, const Vector3& d)
    {
        double value = 0.0;
        const bool ok = checkWall(partTransform, p, d, value, kHeightAction);
        if (optimisation)
            addPenalty(value);
        return ok;
    };

    const Point3 p3 = occlusion->getOcclusionPoint3();
    const Point3 p4 = occlusion->getOcclusionPoint4();
    for (int i = 0; i <= 6; ++i)
        if (!check(between(p3, p4, i / 6.0), e))
            return false;
    const Vector3 leftCorner(-cs, -sn, 0.0);
    const Vector3 rightCorner(cs, -sn, 0.0);
    // Each end is tested along the corner ray and along the direction halfway between it and the
    // occlusal ray, covering the rounded transition between side and top.
    if (!check(p3, leftCorner) || !check(p3, unit(Vector3(leftCorner + e))))
        return false;
    if (!check(p4, rightCorner) || !check(p4, unit(Vector3(rightCorner + e))))
        return false;

    Point3 p;
    Vector3 across;
    Vector3 w;
    profile->pointAtCuspSegmentEnd(p, across, w);
    if (!check(p, profileDirection(w)))
        return false;
    for (double t : {0.666, 0.333, 0.01})
    {
        profile->pointOnCuspSegment(t, p, across, w);
        if (!check(p, profileDirection(w)))
            return false;
    }
    profile->pointAtFacialSlopeStart(p, across, w);
    if (!check(p, profileDirection(w)))
        return false;
    for (double t : {0.333, 0.666, 0.99})
    {
        profile->pointOnOuterSlope(t, p, across, w);
        if (!check(p, profileDirection(w)))
            return false;
    }
    // Uses p as the last pass of the loop left it, at 0.99 of the outer slope, and looks straight
    // along +z. Reordering the fractions would move this check.
    return check(p, Vector3(0.0, 0.0, 1.0));
}

bool CementedCrownValidator::checkPosteriorOcclusal()
{
    AbutmentComp* abutment = getAbutmentComp();
    OcclusalProfile* profile = abutment ? abutment->getOcclusalProfile() : nullptr;
    AbutmentOcclusion* occlusion = abutment ? abutment->getOcclusion() : nullptr;
    CementedCrownSolid* solid = cementedCrown ? cementedCrown->getSolid() : nullptr;
    if (!profile || !occlusion || !solid)
    {
        if (mode != 0)
            addPenalties(std::vector<double>(21 + 12 + 66 + 2, 0.0));
        return true;
    }
    profile->update();
    occlusion->update();
    Transformer partTransform;
    solid->computePartTransform(partTransform);
    const bool optimisation = mode != 0;
    const double a = abutment->getParams().getCuspAngle() * M_PI / 180.0;
    const Vector3 e(-std::sin(a), -std::cos(a), 0.0);
    // Perpendicular to e in the x-y plane, so moving along it follows the tilt of the cusp angle.
    const Vector3 k(std::cos(a), -std::sin(a), 0.0);
    // Half the corner angle used for anterior teeth: 9 degrees below the horizontal.
    const double sn = std::sin(M_PI / 20.0);
    const double cs = std::cos(M_PI / 20.0);
    auto check = [&](const Point3& p, const Vector3& d)
    {
        double value = 0.0;
        const bool ok = checkWall(partTransform, p, d, value, kHeightAction);
        if (optimisation)
            addPenalty(value);
        return ok;
    };

    // The rows are listed by rising z, the order in which checkOcclusalHeight() also expects
    // points 3, 7 and 5.
    const Point3 ends[3][2] = {{occlusion->getOcclusionPoint3(), occlusion->getOcclusionPoint4()},
                               {occlusion->getOcclusionPoint7(), occlusion->getOcclusionPoint8()},
                               {occlusion->getOcclusionPoint5(), occlusion->getOcclusionPoint6()}};
    for (const auto& row : ends)
        for (int i = 0; i <= 6; ++i)
            if (!check(between(row[0], row[1], i / 6.0), e))
                return false;
    const Vector3 leftCorner(-cs, -sn, 0.0);
    const Vector3 rightCorner(cs, -sn, 0.0);
    for (const auto& row : ends)
        if (!check(row[0], leftCorner) || !check(row[0], unit(Vector3(leftCorner + e))))
            return false;
    for (const auto& row : ends)
        if (!check(row[1], rightCorner) || !check(row[1], unit(Vector3(rightCorner + e))))
            return false;

    double xF = -std::numeric_limits<double>::max();
    double xL = std::numeric_limits<double>::max();
    // Finds the x range common to all three rows: the largest start and the smallest end. Starts
    // of -3, -2.5 and -2.8 give -2.5, which the factor 0.8 then pulls in to -2.
    for (const auto& row : ends)
    {
        xF = std::max(xF, row[0].x);
        xL = std::min(xL, row[1].x);
    }
    xF *= 0.8;
    xL *= 0.8;

    Point3 p;
    Vector3 across;
    Vector3 w;
    for (double t : {0.666, 0.333, 0.01})
    {
        profile->pointOnCuspSegment(t, p, across, w);
        if (!check(p, profileDirection(w)))
            return false;
    }
    profile->pointAtFacialSlopeStart(p, across, w);
    const double zA = p.z;
    profile->pointAtLingualSlopeEnd(p, across, w);
    const double zB = p.z;
    // Walks a grid of 10 lines in z, from the facial slope start to the lingual slope end, with 6
    // points across each. Height and ray direction are taken from the profile at x = 0 and shared
    // by the whole line.
    for (int l = 0; l <= 9; ++l)
    {
        const double z = zA + l * (zB - zA) / 9.0;
        double y = 0.0;
        profile->getYatZ(0.0, z, y);
        Vector3 tangent(0.0, 0.0, 1.0);
        profile->getDirectionsAtZ(0.0, z, across, tangent);
        const Vector3 d = profileDirection(tangent);
        const Point3 l0(0.0, y, z);
        const Point3 u(l0.x + xF * k.x, l0.y + xF * k.y, l0.z + xF * k.z);
        const Point3 v(l0.x + xL * k.x, l0.y + xL * k.y, l0.z + xL * k.z);
        for (int m = 0; m < 6; ++m)
            if (!check(between(u, v, m / 6.0), d))
                return false;
    }
    for (double t : {0.333, 0.666, 0.99})
    {
        profile->pointOnInnerSlope(t, p, across, w);
        if (!check(p, profileDirection(w)))
            return false;
    }
    checkOcclusalHeight();
    return true;
}

bool CementedCrownValidator::checkOcclusalHeight()
{
    AbutmentComp* abutment = getAbutmentComp();
    OcclusalProfile* profile = abutment ? abutment->getOcclusalProfile() : nullptr;
    AbutmentOcclusion* occlusion = abutment ? abutment->getOcclusion() : nullptr;
    CementedCrownSolid* solid = cementedCrown ? cementedCrown->getSolid() : nullptr;
    LSMCrown* model = solid ? solid->crown : nullptr;
    const bool posterior = abutment && abutment->isPosterior();
    const bool optimisation = mode != 0;
    // The number of zeros equals what the end of the method adds: two sums for a posterior tooth,
    // otherwise one.
    if (!profile || !occlusion || !model)
    {
        if (optimisation)
            addPenalties(std::vector<double>(posterior ? 2 : 1, 0.0));
        return true;
    }
    Transformer partTransform;
    solid->computePartTransform(partTransform);
    Transformer inverse = partTransform;
    inverse.invert();

    model->update();
    // Takes the largest y of four morph points as a cut-off, so vertices above it are left out.
    // Ids that are negative or beyond the mesh are skipped.
    double top = -100.0;
    {
        const std::vector<Point3>& controlMesh = model->getMesh(false).points;
        for (int index : {7, 9, 10, 8})
        {
            const std::int32_t id = model->getMorphPointId(index);
            if (id >= 0 && static_cast<std::size_t>(id) < controlMesh.size())
                top = std::max(top, controlMesh[static_cast<std::size_t>(id)].y);
        }
    }
    const std::vector<Point3> crownPoints = model->getCurrentVertices();
    // Slot 0 is a filler that lets the indices match the numbers of the occlusion points.
    const Point3 p[9] = {Point3(),
                         occlusion->getOcclusionPoint1(),
                         occlusion->getOcclusionPoint2(),
                         occlusion->getOcclusionPoint3(),
                         occlusion->getOcclusionPoint4(),
                         occlusion->getOcclusionPoint5(),
                         occlusion->getOcclusionPoint6(),
                         occlusion->getOcclusionPoint7(),
                         occlusion->getOcclusionPoint8()};
    const double limitOpt = minimumWallThickness + kOptimisationMargin;
    double sums[2] = {0.0, 0.0};
    // Looks at every third vertex. Unlike checkWall(), this works from the crown back to the
    // abutment and measures straight along y, without casting rays.
    for (std::size_t i = 0; i < crownPoints.size(); i += 3)
    {
        const Point3& q = crownPoints[i];
        const Point3 r = transformPoint(inverse.m, q);
        if (r.y > top || r.z < p[1].z || r.z > p[2].z)
            continue;
        int side = 0;
        double lo = p[3].x;
        double hi = p[4].x;
        if (posterior)
        {
            // Between two rows the x limits are interpolated. With p[3].z = -2, p[7].z = 0 and r.z
            // = -0.5, t is 0.75, so the limits lie three quarters of the way to row 7/8. Each
            // divisor is positive, because its branch is reached only with r.z above the lower row
            // and not above the upper one. Beyond the outer rows their own limits apply.
            if (r.z > p[5].z)
            {
                side = 1;
                lo = p[5].x;
                hi = p[6].x;
            }
            else if (r.z > p[7].z)
            {
                side = 1;
                const double t = (r.z - p[7].z) / (p[5].z - p[7].z);
                lo = (1 - t) * p[7].x + t * p[5].x;
                hi = (1 - t) * p[8].x + t * p[6].x;
            }
            else if (r.z > p[3].z)
            {
                const double t = (r.z - p[3].z) / (p[7].z - p[3].z);
                lo = (1 - t) * p[3].x + t * p[7].x;
                hi = (1 - t) * p[4].x + t * p[8].x;
            }
        }
        if (!(lo < r.x && r.x < hi))
            continue;
        double h = 0.0;
        // Vertices over which the profile has no height are left out instead of being measured
        // against 0.
        if (!profile->getYatZ(r.x, r.z, h))
            continue;
        const double d = h - r.y;
        if (optimisation)
        {
            if (d < limitOpt)
                sums[side] += (limitOpt - d) * WieghtWallThickness;
        }
        else if (d < minimumWallThickness + validationTolerance)
        {
            const bool temporary = isTemporaryNumber(cementedCrown->getNumber());
            reportViolation(q, temporary ? "temp crown wall is too thin" : "cemented crown wall is too thin",
                            kHeightAction);
            component->setShiftActive(false);
            return false;
        }
    }
    if (optimisation)
    {
        addPenalty(sums[0]);
        if (posterior)
            addPenalty(sums[1]);
    }
    return true;
}

bool CementedCrownValidator::checkDovrenMarginHeight()
{
    ToothUnitComp* unit = getToothUnitComp();
    ToothRootSurfaceComp* root = unit ? unit->getToothRootSurface() : nullptr;
    MarginComp* marginComp = unit ? unit->getMarginComp() : nullptr;
    Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr;
    if (!root || !margin)
        return true;
    // The root margin's lazy update only: recomputing the root component would refit the unit's margin.
    root->getRootMargin().update();
    std::vector<Point3> rootPoints;
    root->getRootMargin().getMarginPoints(rootPoints, XForm());
    std::vector<Point3> marginPoints;
    margin->getMarginPoints(marginPoints, XForm());
    if (marginPoints.empty())
        return true;
    const double least = Config::getDouble("CementedCrown", "DovrenMinimumHeightDifference");
    // Points are paired by index, so only the length of the shorter contour is compared.
    const std::size_t n = std::min(marginPoints.size(), rootPoints.size());
    for (std::size_t i = 0; i < n; ++i)
        if (marginPoints[i].y - rootPoints[i].y < least - 1e-6)
        {
            component->setShiftActive(false);
            reportViolation(rootPoints[i], "margin height too low", "increase margin height");
            return false;
        }
    return true;
}

void CementedCrownValidator::addOffsetPenalties()
{
    if (mode == 0 || !cementedCrown || isTemporaryNumber(cementedCrown->getNumber()))
        return;
    // Works on a local copy, so zeroing it for a full contour crown leaves the component's own
    // record untouched and does not depend on when the write queued in solve() takes place.
    CrownOffsetParameters o = cementedCrown->crownOffsetParameters();
    if (fullContourPass)
        zeroOffsets(o);
    const CrownOffsetParameters& p = preferredOffsets;
    // The differences are signed: a preferred offset of 0.5 against a current 0.3 gives 0.04 at
    // weight 0.2, and a current 0.7 gives -0.04. Nine values are added in a fixed order.
    addPenalty((p.getOffsetFacial() - o.getOffsetFacial()) * WieghtFacialOffset);
    addPenalty((p.getOffsetLingual() - o.getOffsetLingual()) * WieghtLingualOffset);
    addPenalty((p.getOffsetRight() - o.getOffsetRight()) * WieghtLeftOffset);
    addPenalty((p.getOffsetLeft() - o.getOffsetLeft()) * WieghtLeftOffset);
    addPenalty((p.getOffsetOcclusal() - o.getOffsetOcclusal()) * WieghtOcclusalOffset);
    addPenalty((p.getShoulderFacial() - o.getShoulderFacial()) * WieghtFacialShoulder);
    addPenalty((p.getShoulderLingual() - o.getShoulderLingual()) * WieghtLingualShoulder);
    addPenalty((p.getShoulderRight() - o.getShoulderRight()) * WieghtLeftShoulder);
    addPenalty((p.getShoulderLeft() - o.getShoulderLeft()) * WieghtLeftShoulder);
}

} // namespace KTV

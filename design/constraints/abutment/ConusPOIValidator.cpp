/*
 * Scores how well a conus abutment's insertion axis sits inside the tooth's restoration target and
 * records the measurements behind the score. A solve samples the occlusal profile and its
 * connector lines, shoots a ray from each sample at the target's octree, and turns the hits into
 * penalties and per-kind minima. It then adds the centring, implant-angle and arch-angle terms.
 * The start and direction of each kind's closest sample are kept, and the clearance queries shoot
 * that ray again, so they depend on an earlier solve.
 */
#include "design/constraints/abutment/ConusPOIValidator.h"

#include "components/abutments/ConusAbutmentComp.h"
#include "components/crowns/CrownArchComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/features/Feature.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/OcclusalProfile.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Logger.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

namespace
{

// Compared with == further down, so it has to be assigned as it stands and never result from
// arithmetic.
constexpr double kNotMeasured = -9999.0;

// Degrees by arch slot (0..13 upper, 14..27 lower).
constexpr double kArchAngleTable[28] = {10, 15, 20, 25, 40, 55, 80, 100, 125, 140, 155, 160, 165, 170,
                                        10, 15, 20, 25, 40, 55, 80, 100, 125, 140, 155, 160, 165, 170};

// Mixes two coordinate systems: local is in abutment coordinates and is converted just before the
// ray is shot, while direction is already in case coordinates.
struct Sample
{
    Point3 local;
    Vector3 direction;
    int kind; // 0 occlusal, 1 facial, 2 lingual
};

RestorationTargetComp* targetOf(QuorvaneCaseComp* root, int number)
{
    Dfd2OutputComp* output = root ? root->getDfd2Output(number) : nullptr;
    return output ? output->getRestorationTarget() : nullptr;
}

// The tooth number of the rule's unit: the crown's (number less 200), else the abutment's.
int toothNumberOf(CrownComp* crown, AbutmentComp* abutment)
{
    // Crown 214 gives tooth 14.
    if (crown)
        return crown->getNumber() - 200;
    return abutment ? abutment->getNumber() : 0;
}

} // namespace

namespace detail
{

int connectorLineKind(int line, int lineCount)
{
    if (line <= 3 || line >= lineCount - 3)
        return 1;
    const int half = lineCount / 2;
    if (line >= half - 3 && line <= half + 3)
        return 2;
    return -1;
}

// Maps one ray result to a penalty and a signed clearance. A miss costs an occlusal sample 10 and
// a side sample nothing, and offers no clearance in either case.
ConusClearance conusClearance(int kind, bool hit, bool reverse, double s)
{
    ConusClearance c;
    if (!hit)
    {
        c.penalty = kind == 0 ? 10.0 : 0.0;
        return c;
    }
    if (reverse)
    {
        // A side sample whose hit lies 2 mm or more behind is treated as unmeasured: no penalty,
        // no candidate, no share in the averages. Occlusal samples have no such cut-off.
        if (kind != 0 && s >= 2.0)
            return c;
        // A hit 0.5 mm behind costs 10 x 0.5 + 4 = 9 and offers a clearance of -0.5.
        c.penalty = 10.0 * s + 4.0;
        c.candidate = -s;
        c.hasCandidate = true;
        c.counted = kind != 0;
        return c;
    }
    // A forward hit at 0.5 mm costs 2 + 2 x 0.5 = 3, one at 1.5 mm costs 0.5, and from 2 mm on it
    // costs nothing.
    c.penalty = s < 1.0 ? 2.0 + 2.0 * (1.0 - s) : (s < 2.0 ? 2.0 - s : 0.0);
    c.candidate = s;
    c.hasCandidate = true;
    c.counted = kind != 0;
    return c;
}

// With limit 30 and weight 100, an angle of 35 costs 500 and one of exactly 30 costs nothing.
double poiImplantPenalty(double angle, double limit, double weight)
{
    return angle > limit ? (angle - limit) * weight : 0.0;
}

} // namespace detail

ConusPOIValidator::ConusPOIValidator() : ToothPartDesign("ConusPOIValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.conuspoivalidator");
}

ConusPOIValidator::ConusPOIValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("ConusPOIValidator", mode, weights)
{
    parallelSafe = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.conuspoivalidator");
    // Null weights leave the member initialisers in force; they hold the same numbers as the
    // fallbacks passed here.
    if (weights)
    {
        const std::string prefix = "ConusPOIValidator";
        centeringViolationPenaltyWeight = weights->getParam(prefix, "CenteringViolationPenaltyWeight", 0.01);
        lingualAnglePenaltyWeight = weights->getParam(prefix, "LingualAnglePenaltyWeight", 10.0);
        maxAllowedLingualAngle = weights->getParam(prefix, "MaxAllowedLingualAngle", 5.0);
        angleLimitBetweenPoiAndImplant = weights->getParam(prefix, "AngleLimitBetweenPoiAndImplant", 30.0);
        penaltyPoiAngleLimitWeight = weights->getParam(prefix, "PenaltyPoiAngleLimitWeight", 100.0);
        mesialDistalAnglePenaltyWeight = weights->getParam(prefix, "MesialDistalAnglePenaltyWeight", 1.0);
    }
}

ConusPOIValidator::~ConusPOIValidator() = default;

void ConusPOIValidator::solve()
{
    penalties.clear();
    // Reset ahead of the early returns, so a solve that stops there reports its angles and
    // clearances as unmeasured instead of showing those of the previous solve.
    lingualAngle = mesialDistalAngle = poiImplantAngle = kNotMeasured;
    minOcclusalClearance = minFacialClearance = minLingualClearance = kNotMeasured;

    QuorvaneCaseComp* root = getCaseComp();
    CrownComp* crown = getCrownComp();
    auto* abutment = dynamic_cast<ConusAbutmentComp*>(getAbutmentComp());
    if (!abutment)
    {
        logger->warn(name + " is only for conus abutments.");
        return;
    }
    RestorationTargetComp* target = targetOf(root, toothNumberOf(crown, abutment));
    const Octree* octree = target ? target->getSurfaceOctree() : nullptr;
    if (!octree)
        return;
    abutment->getOcclusion()->update();
    OcclusalProfile* profile = abutment->getOcclusalProfile();
    profile->update();

    auto toCase = [&](const Point3& p) { return abutment->localToWorldPoint(p, false); };
    const Point3 origin = toCase(Point3(0.0, 0.0, 0.0));
    // Subtracting two converted points cancels the translation and leaves the case direction of
    // local -y, the way the occlusal rays go.
    const Vector3 axis = Vector3(origin, toCase(Point3(0.0, -1.0, 0.0))).getNormalized();

    std::vector<Sample> samples;
    std::vector<Point3> top;
    profile->getOcclusalSamplePoints(6, 6, 40, top);
    logger->debug("Number of occlusal points: " + std::to_string(top.size()));
    for (const Point3& p : top)
        samples.push_back({p, axis, 0});
    std::vector<std::vector<Point3>> lines;
    profile->getConnectorLines(10, lines);
    const int n = static_cast<int>(lines.size());
    for (int m = 0; m < n; ++m)
    {
        const int kind = detail::connectorLineKind(m, n);
        if (kind < 0)
            continue;
        // The lines form a closed ring, so the first and last are each other's neighbours.
        const std::vector<Point3>& before = lines[static_cast<std::size_t>(m == 0 ? n - 1 : m - 1)];
        const std::vector<Point3>& line = lines[static_cast<std::size_t>(m)];
        const std::vector<Point3>& after = lines[static_cast<std::size_t>(m == n - 1 ? 0 : m + 1)];
        // Stops at the shortest of the three lines, since point j is needed on all of them.
        for (std::size_t j = 0; j < line.size() && j < before.size() && j < after.size(); ++j)
        {
            // In the sum of the two cross products the p terms cancel, leaving the chord from a to
            // b crossed with the axis. The side ray is therefore perpendicular to both the axis
            // and that chord.
            const Point3 a = toCase(before[j]), p = toCase(line[j]), b = toCase(after[j]);
            // Local points are turned to case coordinates with the sample below: keep the direction.
            const Vector3 out = (Vector3(a, p).cross(axis) + Vector3(p, b).cross(axis));
            samples.push_back({line[j], Vector3(out).getNormalized(), kind});
        }
    }
    logger->debug("Number of core points: " + std::to_string(n));

    // Doubles as the mark for "no candidate yet", which the centring test checks for.
    const double start = std::numeric_limits<float>::max();
    double minimum[3] = {start, start, start};
    double sum[3] = {0.0, 0.0, 0.0};
    int count[3] = {0, 0, 0};
    std::pair<Point3, Vector3>* pairs[3] = {&occlusalMinSample, &facialMinSample, &lingualMinSample};
    for (const Sample& sample : samples)
    {
        const Point3 p = toCase(sample.local);
        Point3 hit;
        double distance = 0.0;
        int triangle = -1;
        bool behind = false;
        // The distance's own sign is dropped below; which side the hit is on comes from behind
        // alone.
        const bool found = octree->intersectRay(p, sample.direction, hit, distance, triangle, true, behind,
                                                false, std::numeric_limits<double>::max());
        const detail::ConusClearance c =
            detail::conusClearance(sample.kind, found, behind, std::fabs(distance));
        const std::size_t k = static_cast<std::size_t>(sample.kind);
        // Occlusal samples are never counted, so index 0 of sum and count stays zero.
        if (c.counted)
        {
            sum[k] += c.candidate;
            ++count[k];
        }
        // Hits behind carry negative candidates and so beat any forward hit: -0.3 wins over 0.2.
        // On a tie the earlier sample stays.
        if (c.hasCandidate && c.candidate < minimum[k])
        {
            minimum[k] = c.candidate;
            *pairs[k] = {p, sample.direction};
        }
        // Zero penalties are stored too, so the number of entries depends on the samples and not
        // on how many rays hit.
        penalties.push_back(c.penalty);
        if (c.penalty > 0.0)
            logger->debug("min distance violation penalty: " + std::to_string(c.penalty));
    }

    double centring = 0.0;
    // Centring needs a minimum and a positive sum on both sides; a positive sum also means a
    // non-zero count for the divisions. Otherwise all three clearance fields, the occlusal one
    // included, stay at -9999 and centring adds 0.
    if (minimum[1] < start && minimum[2] < start && sum[1] > 0.0 && sum[2] > 0.0)
    {
        const double facialAverage = sum[1] / count[1], lingualAverage = sum[2] / count[2];
        logger->debug("min facial dist: " + std::to_string(minimum[1]));
        logger->debug("min lingual dist: " + std::to_string(minimum[2]));
        logger->debug("avg facial dist: " + std::to_string(facialAverage));
        logger->debug("avg lingual dist: " + std::to_string(lingualAverage));
        minOcclusalClearance = minimum[0];
        minFacialClearance = minimum[1];
        minLingualClearance = minimum[2];
        // Minima of 1.0 and 1.6 with averages of 1.5 and 1.9 give (0.6 + 0.4) x 0.01 = 0.01.
        centring = (std::fabs(minimum[1] - minimum[2]) + std::fabs(facialAverage - lingualAverage)) *
                   centeringViolationPenaltyWeight;
    }
    penalties.push_back(centring);
    logger->debug("centering violation penalty: " + std::to_string(centring));

    // Passes true to the conversion where the clearance samples pass false, and compares local +y
    // with the fixed direction (0, 1, 0).
    const Vector3 implantAxis(abutment->localToWorldPoint(Point3(0.0, 0.0, 0.0), true),
                              abutment->localToWorldPoint(Point3(0.0, 1.0, 0.0), true));
    const double implantAngle = Vector3(0.0, 1.0, 0.0).angle(implantAxis);
    const double implantPenalty =
        detail::poiImplantPenalty(implantAngle, angleLimitBetweenPoiAndImplant, penaltyPoiAngleLimitWeight);
    if (implantPenalty > 0.0)
        logger->debug("penalty for violating angle limitation between POI and implant: " +
                      std::to_string(implantPenalty));
    penalties.push_back(implantPenalty);
    poiImplantAngle = implantAngle;

    double lingualPenalty = 0.0, balancePenalty = 0.0;
    Dfd2OutputComp* arch = root ? root->getDfd2Output(abutment->isUpper() ? 101 : 102) : nullptr;
    Feature* plane = arch ? arch->getCastFeature("occlusal plane") : nullptr;
    // Without a four-cornered occlusal plane both arch angles stay at -9999 and their two
    // penalties are stored as 0.
    if (plane && plane->getVertexList().size() == 4)
    {
        const std::vector<Point3>& P = plane->getVertexList();
        const Point3 mid((P[0] + P[2]) / 2.0);
        // The sign of this normal depends on the corner order, which does no harm because
        // computePoiAngles turns it towards the abutment axis.
        const Vector3 normal = Vector3(mid, P[3]).cross(Vector3(mid, P[0])).getNormalized();
        double lingual = 0.0, md = 0.0;
        computePoiAngles(normal, lingual, md);
        if (lingual == kNotMeasured)
            md = kNotMeasured;
        else if (lingual > maxAllowedLingualAngle)
        {
            // Only positive angles beyond the limit cost anything: with the default limit and
            // weight, 7 degrees gives (7 - 5) x 10 = 20, while -7 gives 0.
            lingualPenalty = (lingual - maxAllowedLingualAngle) * lingualAnglePenaltyWeight;
            logger->debug("penalty for lingual angling of POI: " + std::to_string(lingualPenalty));
        }
        lingualAngle = lingual;
        if (md != kNotMeasured)
        {
            // Tilt to either side costs the same and there is no free range: -3 degrees at weight
            // 1 costs 3.
            balancePenalty = std::fabs(md) * mesialDistalAnglePenaltyWeight;
            logger->debug("penalty for mesial/distal balanced angling of POI: " +
                          std::to_string(balancePenalty));
        }
        mesialDistalAngle = md;
    }
    penalties.push_back(lingualPenalty);
    penalties.push_back(balancePenalty);
    logger->debug(name + " - TOTAL PENALTY =" + std::to_string(totalPenalty()));
}

double ConusPOIValidator::getPoiImplantAngle() const
{
    return poiImplantAngle;
}

void ConusPOIValidator::getPoiAngles(double& lingual, double& mesialDistal) const
{
    lingual = lingualAngle;
    mesialDistal = mesialDistalAngle;
}

// Repeats the ray of the sample with the smallest occlusal clearance and returns its start in
// point, in case coordinates. The facial and lingual versions work the same way on their own
// samples.
double ConusPOIValidator::measureOcclusalClearance(Point3& point, Point3& hit, PointMatrix& patch)
{
    point = occlusalMinSample.first;
    return measureTargetDistance(occlusalMinSample.first, occlusalMinSample.second, hit, patch);
}

double ConusPOIValidator::measureFacialClearance(Point3& point, Point3& hit, PointMatrix& patch)
{
    point = facialMinSample.first;
    return measureTargetDistance(facialMinSample.first, facialMinSample.second, hit, patch);
}

double ConusPOIValidator::measureLingualClearance(Point3& point, Point3& hit, PointMatrix& patch)
{
    point = lingualMinSample.first;
    return measureTargetDistance(lingualMinSample.first, lingualMinSample.second, hit, patch);
}

double ConusPOIValidator::measureTargetDistance(const Point3& point, const Vector3& direction, Point3& hit,
                                                PointMatrix& patch)
{
    AbutmentComp* abutment = getAbutmentComp();
    if (!abutment)
        return kNotMeasured;
    RestorationTargetComp* target = targetOf(getCaseComp(), toothNumberOf(getCrownComp(), abutment));
    const Octree* octree = target ? target->getSurfaceOctree() : nullptr;
    if (!octree)
        return kNotMeasured;
    double distance = 0.0;
    int triangle = -1;
    bool behind = false;
    if (!octree->intersectRay(point, direction, hit, distance, triangle, true, behind, false,
                              std::numeric_limits<double>::max()))
        return kNotMeasured;
    // The patch is written only after a hit, so callers have to check for -9999 before using it.
    patch = target->getPatchOfTriangle(triangle);
    return behind ? -std::fabs(distance) : std::fabs(distance);
}

// Splits the tilt between the abutment axis and the plane normal into two signed angles, using a
// reference direction gathered from the crowns of the same arch.
void ConusPOIValidator::computePoiAngles(const Vector3& normal, double& lingual, double& mesialDistal)
{
    AbutmentComp* abutment = getAbutmentComp();
    // Without an abutment both angles come back as 0, not as -9999.
    lingual = mesialDistal = 0.0;
    if (!abutment)
        return;
    const Vector3 u = Vector3(abutment->localToWorldPoint(Point3(0.0, 0.0, 0.0), false),
                              abutment->localToWorldPoint(Point3(0.0, -1.0, 0.0), false))
                          .getNormalized();
    Vector3 n = normal;
    // Turns the normal to within 90 degrees of the axis, so a plane facing the other way yields
    // the same angles.
    if (u.angle(n) > 90.0)
        n = -n;

    QuorvaneCaseComp* root = getCaseComp();
    // Numbers below 17 search crowns 201 to 216, the others 217 to 232.
    const int first = abutment->getNumber() < 17 ? 1 : 17;
    Vector3 sum(0.0, 0.0, 0.0);
    for (int i = first; i < first + 16 && root; ++i)
    {
        auto* crown = dynamic_cast<CrownComp*>(root->findByNumber(200 + i));
        if (!crown)
            continue;
        const Vector3 w(crown->localToWorldPoint(Point3(0.0, 0.0, 0.0), false),
                        crown->localToWorldPoint(Point3(0.0, 0.0, -1.0), false));
        const int slot = CrownArchComp::getIndex(i);
        if (slot < 0 || slot >= 28)
            continue;
        // Turns each crown's local -z direction about the normal by its table angle less 90, in
        // radians, before adding it. Slot 6 (80) turns by -10 degrees and slot 7 (100) by +10, so
        // crowns on both sides of the arch contribute to one common direction.
        sum = sum + w.rotate(n, (kArchAngleTable[slot] - 90.0) * 3.14159265358979323846 / 180.0);
    }
    // An arch without crowns has no reference direction: the angles stay unmeasured.
    if (sum.length() == 0.0)
    {
        lingual = mesialDistal = kNotMeasured;
        return;
    }
    const Vector3 s = sum.getNormalized();
    // Projecting along s leaves the tilt seen in the plane across it, the mesial-distal angle;
    // projecting along e, which is perpendicular to s and the normal, leaves the lingual one. Both
    // are measured from the normal to the axis.
    const Plane4 across(s, Point3(0.0, 0.0, 0.0));
    const Vector3 a = across.project(u), b = across.project(n);
    const Vector3 e = s.cross(n);
    const Plane4 along(e, Point3(0.0, 0.0, 0.0));
    const Vector3 ub = along.project(u), nb = along.project(n);
    lingual = nb.signedAngle(ub, e);
    mesialDistal = b.signedAngle(a, s);
}

} // namespace KTV

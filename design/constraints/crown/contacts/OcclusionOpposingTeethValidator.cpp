/*
 * Measures how a crown meets the opposing teeth and turns overlaps, gaps and mismatched contact
 * places into penalties, without moving the crown. solve() first gathers sample points in world
 * coordinates, from named vertex regions of a statistical crown or from parameter grids on a
 * surface, and sorts them into five lists. Front crowns use the first list and are charged for
 * overlap alone. Back crowns use either the first four lists, three of them with target values, or
 * the fifth as one wide sample. evaluateOverlapArea() runs solve() and returns the zone it noted
 * for a front crown.
 */
#include "design/constraints/crown/contacts/OcclusionOpposingTeethValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

namespace
{

const double kFar = std::numeric_limits<float>::max();

// Sampling window on a surface: a row count, then start and end in u and in v as fractions of the
// knot span. The column count is fixed at 12 where the grid is sampled.
struct Grid
{
    int rows;
    double ua, ub, va, vb;
};

Point3 along(const Point3& p, const Vector3& v, double s)
{
    return Point3(p.x + v.x * s, p.y + v.y * s, p.z + v.z * s);
}

struct Cast
{
    bool hit = false;
    bool behind = false;
    double distance = 0.0;
    int triangle = -1;
    Point3 point;
};

// Bundles the outputs of one ray test. Test hit before using the other fields, as the callers here
// do.
Cast cast(const Octree& octree, const Point3& start, const Vector3& direction, bool bothDirections,
          bool farthest)
{
    Cast c;
    c.hit = octree.intersectRay(start, direction, c.point, c.distance, c.triangle, bothDirections, c.behind,
                                farthest, kFar);
    return c;
}

} // namespace

OcclusionOpposingTeethValidator::OcclusionOpposingTeethValidator(int mode, const OptWeightConfig* weights,
                                                                 bool wideSampling)
    : ToothPartDesign("OcclusionOpposingTeethValidator", mode, weights), wideSampling(wideSampling)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.occlusionopposingteethvalidator");
    if (!weights)
        return;
    struct Item
    {
        const char* key;
        double* field;
    };
    const Item items[] = {
        {"HorizontalSamplingStartParamUpperAnterior", &horizontalSamplingStartParamUpperAnterior},
        {"HorizontalSamplingEndParamUpperAnterior", &horizontalSamplingEndParamUpperAnterior},
        {"VerticalSamplingStartParamUpperAnterior", &verticalSamplingStartParamUpperAnterior},
        {"VerticalSamplingEndParamUpperAnterior", &verticalSamplingEndParamUpperAnterior},
        {"HorizontalSamplingStartParamLowerAnterior", &horizontalSamplingStartParamLowerAnterior},
        {"HorizontalSamplingEndParamLowerAnterior", &horizontalSamplingEndParamLowerAnterior},
        {"VerticalSamplingStartParamLowerAnterior", &verticalSamplingStartParamLowerAnterior},
        {"VerticalSamplingEndParamLowerAnterior", &verticalSamplingEndParamLowerAnterior},
        {"WeightFitToOpposingTeeth", &weightFitToOpposingTeeth},
        {"WeightFitToOpposingTeethWithOccSurface", &weightFitToOpposingTeethWithOccSurface},
    };
    for (const Item& item : items)
        *item.field = weights->getParam("OcclusionOpposingTeethValidator", item.key, *item.field);
}

OcclusionOpposingTeethValidator::OcclusionOpposingTeethValidator()
    : ToothPartDesign("OcclusionOpposingTeethValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.occlusionopposingteethvalidator");
}

OcclusionOpposingTeethValidator::~OcclusionOpposingTeethValidator() = default;

// Gives 0 for no noted overlap, or 1 to 3 for zones from cusp to margin. The value is zeroed here
// because solve() sets it just when it finds a zone and does not clear it. The penalties are
// recomputed as well.
int OcclusionOpposingTeethValidator::evaluateOverlapArea()
{
    overlapArea = 0;
    solve();
    return overlapArea;
}

void OcclusionOpposingTeethValidator::solve()
{
    // The early returns below leave the penalties cleared, so an empty list can also mean that
    // there was nothing to compare with.
    resetPenalties();
    CrownComp* crown = getCrownComp();
    Crown* model = crown ? crown->getModel() : nullptr;
    if (!model)
        return;
    AbutmentComp* abutment = getAbutmentComp();
    const int number = abutment ? abutment->getNumber() : crown->getNumber() - 200;
    QuorvaneCaseComp* caseComp = getCaseComp();
    Dfd2OutputComp* output = caseComp ? caseComp->getDfd2Output(number) : nullptr;
    OpposingTeethComp* opposing = output ? output->getOpposingTeeth() : nullptr;
    const Octree* octree = opposing ? opposing->getSurfaceOctree() : nullptr;
    if (!octree)
        return;
    // output cannot be null here, since the octree was reached through it. The flag later picks
    // the weight for the targeted lists.
    const bool occ = output->getOcclusalSurface() != nullptr;
    const bool anterior = crown->isAnterior();
    const bool upper = crown->isUpper();
    // Read in the back crown branch alone, where it equals wideSampling.
    const bool wide = anterior || wideSampling;
    const bool anatomical = crown->isAnatomical();

    // u and w are the crown's -y and -z axes as world directions. u points out of the biting
    // surface, so rays along -u run into the crown.
    const Point3 o = crown->localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
    Vector3 u(o, crown->localToWorldPoint(Point3(0.0, -1.0, 0.0), false));
    u.normalize();
    Vector3 w(o, crown->localToWorldPoint(Point3(0.0, 0.0, -1.0), false));
    w.normalize();

    // The sample lists L0 to L4 in case coordinates.
    std::array<std::vector<Point3>, 5> lists;
    if (auto* statistical = dynamic_cast<LSMCrown*>(model))
    {
        const std::vector<Point3>& vertices = statistical->getCurrentVertices();
        auto fill = [&](std::size_t k, const char* region)
        {
            for (std::uint32_t index : statistical->getRegions().at(region))
                lists[k].push_back(crown->localToWorldPoint(vertices.at(index), false));
        };
        if (anterior)
            fill(0, upper ? "lingual" : "occlusal");
        else
        {
            const char* names[5] = {"occlusal-main", "occlusal-fossa", "occlusal-oppmain", "occlusal-rest",
                                    "occlusal"};
            for (std::size_t k = 0; k < 5; ++k)
                fill(k, names[k]);
        }
    }
    else
    {
        // The back crown windows of the two jaws mirror each other in u: 0.62 to 0.85 for upper
        // teeth becomes 0.15 to 0.38 for lower teeth, as 1 - 0.85 = 0.15 and 1 - 0.62 = 0.38.
        // Lists 0 to 3 thus keep their roles in both jaws.
        std::vector<std::pair<std::size_t, Grid>> grids;
        if (anterior && upper)
            grids.push_back(
                {0,
                 {7, horizontalSamplingStartParamUpperAnterior, horizontalSamplingEndParamUpperAnterior,
                  verticalSamplingStartParamUpperAnterior, verticalSamplingEndParamUpperAnterior}});
        else if (anterior)
            grids.push_back(
                {0,
                 {7, horizontalSamplingStartParamLowerAnterior, horizontalSamplingEndParamLowerAnterior,
                  verticalSamplingStartParamLowerAnterior, verticalSamplingEndParamLowerAnterior}});
        else if (wideSampling)
            grids.push_back({4, {12, 0.1, 0.9, 0.2, 0.8}});
        else if (upper)
            grids = {{0, {7, 0.62, 0.85, 0.2, 0.8}},
                     {1, {5, 0.42, 0.58, 0.2, 0.8}},
                     {2, {5, 0.22, 0.38, 0.2, 0.8}},
                     {3, {5, 0.1, 0.18, 0.2, 0.8}}};
        else
            grids = {{0, {7, 0.15, 0.38, 0.2, 0.8}},
                     {1, {5, 0.42, 0.58, 0.2, 0.8}},
                     {2, {5, 0.62, 0.78, 0.2, 0.8}},
                     {3, {5, 0.82, 0.9, 0.2, 0.8}}};
        const std::vector<NurbsSurf> surfaces = model->getSurfaces();
        const std::size_t which = anterior ? 0 : 1;
        if (surfaces.size() > which)
        {
            const NurbsSurf& s = surfaces[which];
            const std::vector<double> ku = s.getKnotsU();
            const std::vector<double> kv = s.getKnotsV();
            // Turns the window fractions into parameter values: 0.2 on a span of 5 becomes 1. An
            // empty knot vector gives a span of 0, which puts both ends of the window at 0.
            const double su = ku.empty() ? 0.0 : ku.back() - ku.front();
            const double sv = kv.empty() ? 0.0 : kv.back() - kv.front();
            for (const auto& [k, g] : grids)
            {
                PointMatrix points;
                // The front crown branch divides list positions by 12 to get row and column back,
                // so this column count and the row-by-row order below must change together with
                // it.
                s.sampleGrid(g.rows, 12, points, g.ua * su, g.ub * su, g.va * sv, g.vb * sv);
                for (unsigned r = 0; r < points.rows(); ++r)
                    for (unsigned c = 0; c < points.cols(); ++c)
                        lists[k].push_back(crown->localToWorldPoint(points.getPoint(r, c), false));
            }
        }
    }

    if (anterior)
    {
        // Starts far below any column fraction, so that without a hit no zone is reported.
        double e = -kFar;
        const Vector3 r = upper ? w : Vector3(-u.x, -u.y, -u.z);
        const std::vector<Point3>& l0 = lists[0];
        for (std::size_t i = 0; i < l0.size(); ++i)
        {
            // The ray starts 0.1 before the sample, so a surface just touching it still counts.
            // The distance includes that margin: a surface 0.3 past the sample measures 0.4 and
            // costs 4 on an anatomical crown, 0.4 otherwise.
            const Cast c = cast(*octree, along(l0[i], r, -0.1), r, false, upper);
            const double dist = c.hit ? c.distance : 0.0;
            addPenalty((anatomical ? 10.0 : 1.0) * dist);
            if (!anatomical)
            {
                // Keeps the highest column with a hit, as a fraction of 12.
                if (c.hit)
                    e = std::max(e, static_cast<double>(i % 12) / 12.0);
                logger->debug("[row,col]:dist = [" + std::to_string(i / 12) + "," + std::to_string(i % 12) +
                              "]:" + toString(dist));
            }
        }
        // Columns 0 to 3 give no zone, 4 and 5 give 1, 6 to 9 give 2, and 10 and 11 give 3. A hit
        // in column 7, for instance, is 7 / 12 = 0.58 and so zone 2.
        if (!anatomical && e > 0.3)
        {
            const char* text = e < 0.5 ? "near cusp" : e < 0.8 ? "near cingulum" : "near margin";
            overlapArea = e < 0.5 ? 1 : e < 0.8 ? 2 : 3;
            logger->debug(std::string("found overlap on lingual area ") + text);
        }
    }
    else
    {
        if (!wide)
        {
            const double g = occ ? weightFitToOpposingTeethWithOccSurface : weightFitToOpposingTeeth;
            const double targets[3] = {0.3, 0.7, 0.9};
            for (std::size_t k = 0; k < 3; ++k)
            {
                // Lower teeth look for the same target values with the opposite sign.
                const double t = upper ? targets[k] : -targets[k];
                Vector3 direction(-u.x, -u.y, -u.z);
                // The third list is probed at a slant, halfway between -u and w for upper teeth
                // and between -u and -w for lower teeth.
                if (k == 2)
                    direction = upper ? Vector3(-(u.x - w.x) / 2.0, -(u.y - w.y) / 2.0, -(u.z - w.z) / 2.0)
                                      : Vector3(-(u.x + w.x) / 2.0, -(u.y + w.y) / 2.0, -(u.z + w.z) / 2.0);
                std::vector<double> a;
                std::vector<double> b;
                for (const Point3& p : lists[k])
                {
                    // Starting 0.25 outside the surface makes a near contact count as in front.
                    // The ray looks both ways: a hit in front is contact or overlap, a hit behind
                    // is a gap.
                    const Cast c = cast(*octree, along(p, u, 0.25), direction, true, false);
                    // These values stand for a miss, which costs as much distance as a gap of 5 or
                    // more.
                    double e = 2.0;
                    double q = 5.0;
                    bool inFront = false;
                    if (c.hit)
                    {
                        const double s = opposing->colorValueAt(c.point, c.triangle / 2);
                        e = std::fabs(s - t);
                        if (c.behind)
                            q = std::min(c.distance, 5.0);
                        else
                        {
                            // Overlap costs ten times as much per unit as a gap and has no cap.
                            q = 10.0 * c.distance;
                            inFront = true;
                        }
                    }
                    // Anatomical crowns pay half for gaps and misses, but the full price for
                    // overlap.
                    const double f = anatomical && !inFront ? 0.5 : 1.0;
                    // With g = 1 and f = 1, a gap of 1.5 whose value is 0.5 against a target of
                    // 0.7 adds 1.5 for distance and 2 * 0.2 = 0.4 for the value.
                    a.push_back(g * f * q);
                    b.push_back(2.0 * f * g * e);
                }
                addPenalties(a);
                addPenalties(b);
            }
        }
        const Vector3 down(-u.x, -u.y, -u.z);
        // No target here and no look behind, so gaps are free. With the 0.25 start offset, a
        // surface still 0.1 outside the sample measures 0.15 and costs 0.75.
        for (const Point3& p : lists[wide ? 4 : 3])
        {
            const Cast c = cast(*octree, along(p, u, 0.25), down, false, false);
            addPenalty(c.hit ? 5.0 * c.distance : 0.0);
        }
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV

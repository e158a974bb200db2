/*
 * Measures how far the crown surface lies from a target and records the distances, weighted in two
 * of the three passes, as penalties. solve() picks one pass: a crown that is not anatomical is
 * sampled on grids, otherwise a target given to the constructor is measured through its octree by
 * several threads, and without one the named surface regions are measured against the restoration
 * target of the case. The grid and region passes reset the penalties after their input checks, so
 * an early return there keeps the previous values. The random sample used by the threaded pass is
 * cached per tooth and shared between calls.
 */
#include "design/constraints/crown/CrownRestorationValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/ITargetComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "design/constraints/crown/contacts/CrownDistanceThread.h"
#include "design/crowninit/CrownSurfaceSampler.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/OrientedPoint3.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Conversions.h"
#include "services/Logger.h"
#include "services/ThreadPool.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace KTV
{

CrownRestorationValidator::CrownRestorationValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CrownRestorationValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownrestorationvalidator");
}

CrownRestorationValidator::CrownRestorationValidator(ITargetComp* target, int mode,
                                                     const OptWeightConfig* weights)
    : ToothPartDesign("CrownRestorationValidator", mode, weights), target(target)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownrestorationvalidator");
}

// The rule owns the target passed to its constructor, so the caller must not delete it or share it
// with another owner.
CrownRestorationValidator::~CrownRestorationValidator()
{
    delete target;
}

void CrownRestorationValidator::solve()
{
    // This total still belongs to the previous run, since the penalties are reset inside the
    // passes below.
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
    CrownComp* crown = getCrownComp();
    // A missing crown does not return here but falls through to the other two passes, which check
    // for it themselves.
    if (crown && !crown->isAnatomical())
        measureSampledSurface();
    else if (target)
        setDistanceToRestorationCastTarget_acm();
    else
        measureRegions();
    if (logger->isDebugEnabled())
    {
        std::ostringstream line;
        line << name << " - TOTAL PENALTY =" << totalPenalty() << "\n";
        logger->debug(line.str());
    }
}

namespace
{

// The largest finite float held in a double. It is the limit handed to the ray queries and,
// negated, the start value of the running maxima.
constexpr double kLargestDistance = 3.4028234663852886e38;

// Two-way ray on an octree: the distance of the nearer hit, unsigned.
bool rayDistance(const Octree* octree, const Point3& from, const Vector3& direction, double& distance)
{
    if (!octree)
        return false;
    Point3 hit(0.0, 0.0, 0.0);
    int triangle = -1;
    bool behind = false;
    double d = 0.0;
    if (!octree->intersectRay(from, direction, hit, d, triangle, true, behind, false, kLargestDistance))
        return false;
    // The result is written on a hit alone, so after a miss the caller's variable keeps its old
    // value.
    distance = std::fabs(d);
    return true;
}

// One row of the table in measureRegions(): a ray direction in crown coordinates and the cost of a
// hit or a miss for the vertices of that region.
struct RegionMeasure
{
    const char* name;
    Vector3 direction;
    double weight;
    // Flat penalty for a vertex whose ray finds nothing; it is not multiplied by weight.
    double miss;
    int side; // adjacent tooth consulted, -1 for none
};

} // namespace

// Casts a ray from each vertex of five named regions and turns the hit distance into a penalty. It
// needs an LSMCrown model, because the regions and current vertices come from there.
void CrownRestorationValidator::measureRegions()
{
    CrownComp* crown = getCrownComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    auto* statistical = crown ? dynamic_cast<LSMCrown*>(crown->getModel()) : nullptr;
    if (!statistical || !caseComp)
        return;
    AbutmentComp* abutment = getAbutmentComp();
    // The crown can be used without a check here, since a null crown has already left statistical
    // null.
    const int tooth = abutment ? abutment->getNumber() : crown->getToothNumber();
    Dfd2OutputComp* output = caseComp->getDfd2Output(tooth);
    RestorationTargetComp* reference = output ? output->getRestorationTarget() : nullptr;
    if (!reference)
        return;

    resetPenalties();
    // The index is the side number, and the table below pairs the left region with side 1 and the
    // right region with side 0.
    AdjacentToothComp* adjacent[2] = {output->getAdjacentToothOnSide(tooth, 0),
                                      output->getAdjacentToothOnSide(tooth, 1)};
    const bool anterior = crown->isAnterior();
    // Left and right have a miss cost of 0, so a gap with neither target nor neighbour in the
    // ray's path costs nothing. The occlusal weight drops from 2 to 1 on anterior teeth.
    const RegionMeasure regions[] = {
        {"facial", Vector3(0.0, 0.0, -1.0), 1.5, 3.0, -1},
        {"lingual", Vector3(0.0, 0.0, 1.0), 1.0, 2.0, -1},
        {"occlusal", Vector3(0.0, -1.0, 0.0), anterior ? 1.0 : 2.0, 2.0, -1},
        {"left", Vector3(-1.0, 0.0, 0.0), 0.5, 0.0, 1},
        {"right", Vector3(1.0, 0.0, 0.0), 0.5, 0.0, 0},
    };
    const std::vector<Point3>& vertices = statistical->getCurrentVertices();
    const Octree* targetOctree = reference->getOctree();
    for (const RegionMeasure& region : regions)
    {
        const std::vector<std::uint32_t>& indices = statistical->getRegions().at(region.name);
        const Vector3 direction = crown->localToWorldVector(region.direction, false);
        AdjacentToothComp* neighbour = region.side >= 0 ? adjacent[region.side] : nullptr;
        const bool occlusalExtras = anterior && std::string(region.name) == "occlusal";
        for (std::uint32_t index : indices)
        {
            const Point3 p = crown->localToWorldPoint(vertices.at(index), false);
            double dT = 0.0;
            const bool targetHit = rayDistance(targetOctree, p, direction, dT);
            double dA = 0.0;
            // With a neighbour hit the nearer surface counts: target 0.4 and neighbour 0.3 at
            // weight 0.5 give 0.15. If the neighbour is missed, the target alone gives 0.2.
            if (neighbour && rayDistance(neighbour->getSurfaceOctree(), p, direction, dA))
                addPenalty((targetHit ? std::min(dT, dA) : dA) * region.weight);
            else
                addPenalty(targetHit ? dT * region.weight : region.miss);
            // An anterior occlusal vertex adds three penalties in total: the octree distance
            // above, the distance to the part labelled 2, and the unweighted distance to the
            // closest marked point.
            if (occlusalExtras)
            {
                double d = 0.0;
                Point3 hit;
                addPenalty(reference->intersect(p, direction, d, hit, 2) ? std::fabs(d) * region.weight
                                                                         : region.miss);
                int marked = -1;
                addPenalty(Vector3(p, reference->getClosestMarkedPoint(p, 2, marked)).length());
            }
        }
    }
}

namespace
{

// Tells whether the line through the point meets the surface on either side. A null surface or one
// without an octree counts as no hit.
bool hitsTwoWay(MeshSurfaceComp* surface, const Point3& from, const Vector3& direction)
{
    const Octree* octree = surface ? surface->getSurfaceOctree() : nullptr;
    if (!octree)
        return false;
    Point3 hit(0.0, 0.0, 0.0);
    double distance = 0.0;
    int triangle = -1;
    bool behind = false;
    return octree->intersectRay(from, direction, hit, distance, triangle, true, behind, false,
                                kLargestDistance);
}

} // namespace

// Samples the crown on three grids and measures them along two crown axes, with more weight on the
// middle rows. Unlike the other passes it accepts any Crown model.
void CrownRestorationValidator::measureSampledSurface()
{
    CrownComp* crown = getCrownComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    Crown* model = crown ? crown->getModel() : nullptr;
    if (!model || !caseComp)
        return;
    AbutmentComp* abutment = getAbutmentComp();
    // A crown without an abutment goes by its own tooth.
    const int tooth = abutment ? abutment->getNumber() : crown->getToothNumber();
    Dfd2OutputComp* output = caseComp->getDfd2Output(tooth);
    if (!output)
        return;
    // A target given to the constructor takes precedence over the one stored in the case output.
    ITargetComp* reference = target ? target : static_cast<ITargetComp*>(output->getRestorationTarget());
    if (!reference)
        return;
    MeshSurfaceComp* extFacial = output->getFacialExtendedSurface();
    MeshSurfaceComp* extLingual = output->getLingualExtendedSurface();

    resetPenalties();
    CrownSurfaceSampler sampler(model, reference->usesRestoration() ? 2 : 1);
    PointMatrix facial, lingual, occlusal, normals;
    // normals is overwritten by each call and not read afterwards; the passes need just the
    // points.
    sampler.sample(1, facial, normals);
    sampler.sample(2, lingual, normals);
    sampler.sample(0, occlusal, normals);

    // Each axis is taken as the difference of two transformed points, so the crown's translation
    // cancels out and its rotation remains. Normalising keeps the ray directions at unit length.
    const Point3 o = crown->localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
    const Vector3 dirY = Vector3(o, crown->localToWorldPoint(Point3(0.0, -1.0, 0.0), false)).getNormalized();
    const Vector3 dirZ = Vector3(o, crown->localToWorldPoint(Point3(0.0, 0.0, -1.0), false)).getNormalized();

    const int facialRows = int(facial.rows());
    // The middle row comes from the facial grid and serves the lingual pass too. With 9 rows h is
    // 4, and rows 0 to 7 get the weights 1, 2, 3, 4, 5, 4, 3, 2; the last grid row is not visited.
    const int h = (facialRows - 1) / 2;
    // Rows 0 to R - 1 of a side grid, weighted up to the middle row; a ray reaching the extended
    // contact surface counts nothing.
    const auto sidePass = [&](PointMatrix& grid, int label, MeshSurfaceComp* extended, const char* text)
    {
        double sum = 0.0;
        double maximum = -kLargestDistance;
        const int rows = int(grid.rows()) - 1;
        for (int r = 0; r < rows; ++r)
        {
            const double w = h + 1 - std::abs(r - h);
            for (unsigned c = 0; c < grid.cols(); ++c)
            {
                // p refers to the grid's own point, so the grid holds world coordinates
                // afterwards. A second pass over the same grid would transform the points twice.
                Point3& p = grid.getPoint(unsigned(r), c);
                p = crown->localToWorldPoint(p, false);
                double d = 0.0;
                Point3 hit(0.0, 0.0, 0.0);
                double penalty = 1.0;
                // A miss costs a flat 1 whatever the row weight, and it does not enter the
                // maximum.
                if (!reference->intersect(p, dirZ, d, hit, label))
                    sum += penalty;
                else if (extended && hitsTwoWay(extended, p, dirZ))
                    penalty = 0.0;
                else
                {
                    penalty = std::fabs(d) * w;
                    sum += penalty;
                    maximum = std::max(maximum, std::fabs(d));
                }
                // A point excused by the extended surface still adds its 0, so the number of
                // penalties depends on the grid size alone.
                addPenalty(penalty);
            }
        }
        logger->debug(std::string("~~~~~~ penalty ") + text + ": " + toString(sum));
        logger->debug(std::string("~~~~~~ penalty ") + text + " maximum distance: " + toString(maximum));
        return sum;
    };
    const double facialSum = sidePass(facial, 0, extFacial, "facial");
    const double lingualSum = sidePass(lingual, 1, extLingual, "lingual");

    double occlusalSum = 0.0;
    double occlusalMaximum = -kLargestDistance;
    // Unlike h this keeps the half: with 8 facial rows g is 3.5, so row 0 weighs 1 and rows 3 and
    // 4 both weigh 4.
    const double g = (facialRows - 1) * 0.5;
    for (unsigned i = 0; i < occlusal.rows(); ++i)
    {
        const double w = g + 1.0 - std::fabs(double(i) - g);
        for (unsigned c = 0; c < occlusal.cols(); ++c)
        {
            const Point3 p = crown->localToWorldPoint(occlusal.getPoint(i, c), false);
            double d = 0.0;
            Point3 hit(0.0, 0.0, 0.0);
            bool found = false;
            // The order decides: the first label that is hit ends the search, even if a later one
            // would be nearer.
            for (int label : {2, 0, 1})
                if (reference->intersect(p, dirY, d, hit, label))
                {
                    found = true;
                    break;
                }
            if (found)
            {
                const double penalty = std::fabs(d) * w;
                addPenalty(penalty, p, hit);
                occlusalSum += penalty;
                occlusalMaximum = std::max(occlusalMaximum, std::fabs(d));
            }
            else
            {
                // The origin stands in for the hit point, as a miss has none.
                addPenalty(1.0, p, Point3(0.0, 0.0, 0.0));
                occlusalSum += 1.0;
            }
        }
    }
    logger->debug("~~~~~~ penalty occlusal: " + toString(occlusalSum));
    logger->debug("~~~~~~ penalty occlusal maximum distance: " + toString(occlusalMaximum));
    logger->debug("~~~~~~ Total Restoration Penalty: " + toString(facialSum + lingualSum + occlusalSum));
}

// Measures a cached random half of the crown's surface points against the target's octree, split
// over worker threads.
void CrownRestorationValidator::setDistanceToRestorationCastTarget_acm()
{
    const auto started = std::chrono::steady_clock::now();
    AbutmentComp* abutment = getAbutmentComp();
    // Crowns without an abutment share the cache entry 0 here instead of using their own tooth
    // number.
    const int tooth = abutment ? abutment->getNumber() : 0;
    // The reset comes before the input check, so a missing model or octree leaves no penalties
    // from an earlier run.
    resetPenalties();
    CrownComp* crown = getCrownComp();
    auto* model = crown ? dynamic_cast<LSMCrown*>(crown->getModel()) : nullptr;
    Octree* octree = target ? target->getOctree() : nullptr;
    if (!model || !octree)
        return;
    std::vector<OrientedPoint3> samples;
    model->getOrientedPoints(samples);
    const std::size_t n = samples.size();

    // Half the points, drawn once per tooth (again only when the point count changed), uniformly
    // over the valid indices.
    auto cached = sampleCache.find(tooth);
    // Reusing the drawn indices keeps totals of successive runs comparable, because the same
    // surface points are measured as the crown moves.
    if (cached == sampleCache.end() || sampleCacheSize[tooth] != n)
    {
        std::vector<int> drawn;
        if (n > 0)
        {
            // Both bounds are inclusive, hence n - 1, and n must be positive for the range to be
            // valid. Indices are drawn with replacement, so a point can occur more than once.
            std::uniform_int_distribution<int> index(0, static_cast<int>(n) - 1);
            const std::size_t k = n / 2;
            for (std::size_t i = 0; i < k; ++i)
                drawn.push_back(index(sampleGenerator));
        }
        sampleCache[tooth] = drawn;
        sampleCacheSize[tooth] = n;
    }
    const std::vector<int>& indices = sampleCache[tooth];

    // hardware_concurrency() may return 0 when the count is unknown; the lower bound of 1 keeps
    // the division below valid.
    static const int workers = []
    { return 2 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }();
    // Integer division: 500 indices and 16 workers give a chunk of 31, so the slice with t = 3
    // starts at 93.
    const int chunk = static_cast<int>(indices.size()) / workers;
    ThreadPool pool;
    std::vector<std::shared_ptr<CrownDistanceThread>> slices;
    for (int t = 0; t < workers; ++t)
    {
        auto worker =
            std::make_shared<CrownDistanceThread>(crown, &samples, indices, t * chunk, chunk, octree);
        // The second shared pointer keeps the worker, and with it its distances, alive after the
        // pool is done with it.
        slices.push_back(worker);
        pool.add(worker);
    }
    pool.run();
    // Results are collected on the calling thread in slice order, so addPenalty() needs no lock
    // here and the penalty order does not depend on thread timing.
    for (const std::shared_ptr<CrownDistanceThread>& worker : slices)
        for (double d : worker->distances)
            addPenalty(d);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    logger->debug("setDistanceToRestorationCastTarget_acm: " + toString(seconds) + " sec.");
}

} // namespace KTV

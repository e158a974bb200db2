/*
 * Fills in the distance of each sample in one bucket, in one of two modes. Plain mode casts a ray
 * both ways along the sample's direction against its own octree, while full mode chooses between a
 * cast at the opposing octree, a farthest forward cast and a closest-point query. The point found
 * is stored in the sample, and a missed ray leaves the stored point as it was. The samples are
 * written without a lock, so two running threads must not share a bucket.
 */
#include "design/optim/ComputeDistanceThread.h"

#include "design/optim/ArchSample.h"
#include "geometry/octree/Octree.h"

namespace
{

using KTV::ArchSample;
using KTV::Octree;

// No distance limit for the ray queries.
const double kNoLimit = Octree::emptyBound;

struct RayHit
{
    bool found = false;
    KTV::Point3 point;
    double distance = 0.0;
    bool behind = false;
};

RayHit castRay(const Octree* octree, const ArchSample& sample, bool bothDirections, bool farthest,
               double maxDistance)
{
    RayHit hit;
    // A sample without an octree counts as a miss, so each caller's fallback covers both cases.
    if (!octree)
        return hit;
    int triangle = -1;
    hit.found = octree->intersectRay(sample.position, sample.direction, hit.point, hit.distance, triangle,
                                     bothDirections, hit.behind, farthest, maxDistance);
    return hit;
}

// Distance of the sample to its own cast along its direction, 20 when the cast is missed or
// farther.
double rayDistance(ArchSample& sample)
{
    const RayHit hit = castRay(sample.ownOctree, sample, true, false, kNoLimit);
    if (!hit.found)
        return 20.0;
    sample.hitPoint = hit.point;
    return hit.distance > 20.0 ? 20.0 : hit.distance;
}

double fullDistance(ArchSample& sample)
{
    if (sample.opposingDistance != 0.0)
    {
        const RayHit hit = castRay(sample.opposingOctree, sample, true, false, kNoLimit);
        // A miss doubles a positive opposingDistance and gives 0 for a negative one: 1.5 yields
        // 3.0, -1.5 yields 0.
        if (!hit.found)
            return sample.opposingDistance > 0.0 ? 2.0 * sample.opposingDistance : 0.0;
        sample.hitPoint = hit.point;
        // Only a hit behind the sample counts: 0.4 behind yields 0.8, while a hit ahead yields 0.
        return hit.behind ? 2.0 * hit.distance : 0.0;
    }
    if (sample.secondary && sample.kind == 1)
    {
        // Looks forward only and takes the farthest hit, with 5.0 as the distance limit.
        const RayHit hit = castRay(sample.ownOctree, sample, false, true, 5.0);
        if (!hit.found)
            return 0.0;
        sample.hitPoint = hit.point;
        return hit.distance;
    }
    if (!sample.ownOctree)
        return Octree::emptyBound;
    int index = -1;
    return sample.ownOctree->getClosestPoint(sample.position, sample.hitPoint, index);
}

} // namespace

ComputeDistanceThread::ComputeDistanceThread(std::vector<KTV::ArchSample>* bucket, bool fullMode)
    : KTV::Thread(true), _bucket(bucket), _fullMode(fullMode)
{
}

ComputeDistanceThread::~ComputeDistanceThread() = default;

void ComputeDistanceThread::run()
{
    if (!_bucket)
        return;
    for (ArchSample& sample : *_bucket)
        sample.distance = _fullMode ? fullDistance(sample) : rayDistance(sample);
}

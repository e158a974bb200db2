/*
 * Measures, on a worker thread, how far a slice of crown surface samples lies from a target octree
 * along each sample's normal. run() walks the positions from start to start + count - 1 in indices
 * and appends one distance for each. Crown, samples and octree are borrowed and must outlive the
 * run; read distances after it has ended.
 */
#include "design/constraints/crown/contacts/CrownDistanceThread.h"

#include "components/crowns/CrownComp.h"
#include "geometry/octree/Octree.h"

#include <limits>

namespace KTV
{

CrownDistanceThread::CrownDistanceThread(CrownComp* crown, const std::vector<OrientedPoint3>* samples,
                                         const std::vector<int>& indices, int start, int count,
                                         Octree* octree)
    : Thread(true), crown(crown), samples(samples), indices(indices), start(start), count(count),
      octree(octree)
{
}

CrownDistanceThread::~CrownDistanceThread() = default;

void CrownDistanceThread::run()
{
    distances.clear();
    if (!crown || !samples || !octree)
        return;
    // Nothing checks the bounds, so start + count must not exceed the size of indices.
    for (int position = start; position < start + count; ++position)
    {
        const OrientedPoint3& s =
            (*samples)[static_cast<std::size_t>(indices[static_cast<std::size_t>(position)])];
        const OrientedPoint3 p = crown->localToWorldOrientedPoint(s);
        const Vector3 normal = crown->localToWorldVector(s.direction, false);
        Point3 hit;
        double d = 0.0;
        int triangle = -1;
        bool behind = false;
        const bool found = octree->intersectRay(p, normal, hit, d, triangle, true, behind, false,
                                                std::numeric_limits<float>::max());
        // A miss and a distance above 1.0 both count as 1.0: 1.7 becomes 1.0, 0.4 stays. Entry k
        // belongs to indices[start + k].
        distances.push_back(!found || d > 1.0 ? 1.0 : d);
    }
}

} // namespace KTV

#include "design/constraints/crown/contacts/CrownDistanceThread.h"

#include "services/Pending.h"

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
    KTV_PENDING();
}

} // namespace KTV

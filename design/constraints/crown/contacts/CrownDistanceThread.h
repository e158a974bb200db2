#pragma once
// Worker that casts a slice of crown surface points onto a target.

#include "geometry/vocabulary/OrientedPoint3.h"
#include "services/Thread.h"

#include <vector>

namespace KTV
{

class CrownComp;
class Octree;

class CrownDistanceThread : public Thread
{
public:
    CrownDistanceThread(CrownComp* crown, const std::vector<OrientedPoint3>* samples,
                        const std::vector<int>& indices, int start, int count, Octree* octree);
    ~CrownDistanceThread() override;

    void run() override;

public:
    CrownComp* crown = nullptr;
    const std::vector<OrientedPoint3>* samples = nullptr;
    std::vector<int> indices;
    std::vector<double> distances;
    int start = 0;
    int count = 0;
    Octree* octree = nullptr;
};

} // namespace KTV

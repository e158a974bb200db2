// libFuzzer entry: arbitrary bytes as an octree cache file. A load either fails or gives an
// octree whose queries stay inside its arrays. The input is a file in memory only.

#include "geometry/octree/Octree.h"

#include "FuzzMemoryFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzMemoryFile file(data, size);
    if (!file.ok())
        return 0;
    KTV::Octree tree;
    if (tree.Load(file.path()) && tree.getRoot())
    {
        KTV::Point3 closest;
        int index = -1;
        tree.getClosestPoint(KTV::Point3(0.5, 0.25, 0.125), closest, index);
        KTV::Point3 hit;
        double distance = 0;
        int triangle = -1;
        bool behind = false;
        tree.intersectRay(KTV::Point3(-1, 0.5, 0.5), KTV::Vector3(1, 0.01, 0.02), hit, distance, triangle,
                          true, behind, false, KTV::Octree::emptyBound);
    }
    return 0;
}

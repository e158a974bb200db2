#pragma once
// One surface sample of a crown of the arch, measured against a cast by the distance workers.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class Octree;

struct ArchSample
{
    // World position of the sampled vertex (mm).
    Point3 position;
    // The region's direction, rotated into the world.
    Vector3 direction;
    double weight = 0.0;
    int tooth = 0;
    // The tooth was excluded when the sample was made.
    bool excluded = false;
    // Second sample of a facial point, or an opposing sample.
    bool secondary = false;
    // Region: 0 occlusal, 1 facial, 2 lingual, 3 left, 4 right.
    int kind = 0;
    // Octree of the crown's own cast; not owned.
    Octree* ownOctree = nullptr;
    // Octree of the opposing cast or null; not owned.
    Octree* opposingOctree = nullptr;
    // 0 against the own cast; else the penetration found at sampling (above 0.1) or -1.
    double opposingDistance = 0.0;
    bool neighbour = false;
    // Last hit found by the worker.
    Point3 hitPoint;
    // Result of the worker.
    double distance = 0.0;
};

} // namespace KTV

// Overlap cutting: the crown's overlapping regions pushed out by its morph points, largest
// first, each step kept only when it clears more than it disturbs.
#include "design/lsmcrown/LSMCrown.h"

#include "services/Logger.h"

#include <algorithm>

namespace KTV
{

namespace
{

using Cluster = std::set<std::int32_t>;

// Connected parts of the set, each grown from its smallest remaining vertex.
std::vector<Cluster> splitClusters(const std::set<std::int32_t>& overlap,
                                   const std::vector<std::vector<int>>& neighbours)
{
    std::vector<Cluster> clusters;
    std::set<std::int32_t> remaining = overlap;
    while (!remaining.empty())
    {
        Cluster cluster;
        // Vertices leave remaining when they are pushed, not when they are popped, so each one is
        // stacked once and ends up in exactly one cluster. Clusters therefore come out ordered by
        // their smallest vertex.
        std::vector<std::int32_t> stack = {*remaining.begin()};
        remaining.erase(remaining.begin());
        while (!stack.empty())
        {
            const std::int32_t v = stack.back();
            stack.pop_back();
            cluster.insert(v);
            if (v < 0 || static_cast<std::size_t>(v) >= neighbours.size())
                continue;
            for (int n : neighbours[static_cast<std::size_t>(v)])
            {
                const auto it = remaining.find(n);
                if (it != remaining.end())
                {
                    remaining.erase(it);
                    stack.push_back(n);
                }
            }
        }
        clusters.push_back(std::move(cluster));
    }
    return clusters;
}

} // namespace

// Alternates measuring and pushing: a pass first judges the previous push, keeps or undoes it,
// then makes at most one new push. Returns true only when a pass finds no overlapping vertex;
// running out of pushes or of clusters to push gives false.
bool LSMCrown::cutOverlap(Octree& octree)
{
    MorphPushOptions options;
    options.pushMode = 2;
    CObj3D& start = getMesh(false);
    start.buildVertexFaceLists();
    // Clusters of every pass are split by this copy of the starting topology, so vertex numbers
    // must stay fixed while the points move.
    const std::vector<std::vector<int>> neighbours = start.vertexNeighbours;

    int iterations = 0, backtracks = 0;
    std::size_t rank = 0;
    double savedPenalty = 0.0;
    std::vector<Point3> savedPositions;
    std::set<std::int32_t> savedOverlap;
    std::vector<Cluster> savedClusters;
    std::vector<Vector3> savedDirections;
    std::vector<MorphPoint> savedMorphPoints;
    std::vector<double> down, normal, savedDown, savedNormal;
    bool result = false;

    auto penaltyAlong = [&](const Cluster& cluster, const Vector3& direction)
    {
        std::map<std::int32_t, double> along;
        distancesAlong(along, octree, direction, cluster, 0);
        return overlapPenalty(cluster, along);
    };

    for (;;)
    {
        update();
        distancesToSurface(down, octree, false, 0);
        distancesToSurface(normal, octree, true, 0);
        std::set<std::int32_t> overlap;
        // Both measurements must be negative: -0.2 with 0.1 is no overlap, nor is a distance of
        // exactly 0.
        for (std::size_t i = 0; i < down.size() && i < normal.size(); ++i)
            if (down[i] < 0.0 && normal[i] < 0.0)
                overlap.insert(static_cast<std::int32_t>(i));
        if (overlap.empty())
        {
            result = true;
            break;
        }
        // Counts the pushes not undone: 50 pushes with 10 backtracks leave 40, which ends the loop
        // with result still false.
        if (iterations - backtracks > 39)
            break;
        const std::vector<Point3>& positions = getMesh(false).points;
        double movement = 0.0;
        // Sums the squared shift of the vertices that did not overlap in the saved state, the
        // disturbance a push is charged for.
        if (iterations > 0)
            for (std::size_t i = 0; i < positions.size() && i < savedPositions.size(); ++i)
                if (!savedOverlap.count(static_cast<std::int32_t>(i)))
                {
                    const Vector3 d(savedPositions[i], positions[i]);
                    movement += d.dot(d);
                }
        std::vector<Cluster> clusters = splitClusters(overlap, neighbours);
        // The saved clusters are measured again along their saved directions, so both penalties
        // cover the same vertices even if the overlap has since split or shrunk.
        double current = 0.0;
        if (iterations > 0)
            for (std::size_t c = 0; c < savedClusters.size(); ++c)
                current += penaltyAlong(savedClusters[c], savedDirections[c]);

        // The penalty must fall by more than an eighth of the movement. A fall from 2.0 to 1.5 is
        // kept at a movement of 3.2 (limit 0.4) and undone at 4.0 (limit 0.5, not exceeded). The
        // first pass has no push to judge and only saves the state.
        if (iterations == 0 || savedPenalty - current > std::max(0.0, 0.125 * movement))
        {
            savedPositions = positions;
            savedOverlap = overlap;
            savedClusters = clusters;
            savedDirections.clear();
            savedPenalty = 0.0;
            for (const Cluster& cluster : savedClusters)
            {
                savedDirections.push_back(meanNormal(cluster));
                savedPenalty += penaltyAlong(cluster, savedDirections.back());
            }
            savedMorphPoints = morphPoints;
            savedDown = down;
            savedNormal = normal;
            rank = 0;
        }
        else
        {
            ++backtracks;
            morphPoints = savedMorphPoints;
            // The restored points must warp the shape again, not only the geometry.
            m_flag3 = true;
            m_flag4 = true;
            update();
            down = savedDown;
            normal = savedNormal;
            clusters = savedClusters;
            // Each undone push moves the start of the next search one cluster down the size order;
            // a kept push resets it to the largest.
            ++rank;
        }

        // Sorts only the working copy: savedClusters must keep the order in which savedDirections
        // was filled. Being stable, the sort gives the same ranking again after a backtrack, which
        // rank relies on.
        std::stable_sort(clusters.begin(), clusters.end(),
                         [](const Cluster& a, const Cluster& b) { return a.size() > b.size(); });
        bool changed = false;
        for (std::size_t k = rank; k < clusters.size() && !changed; ++k)
        {
            const Vector3 direction = meanNormal(clusters[k]);
            std::map<std::int32_t, double> along;
            distancesAlong(along, octree, direction, clusters[k], 0);
            std::set<unsigned> region;
            std::map<unsigned, double> distances;
            for (std::int32_t v : clusters[k])
                region.insert(static_cast<unsigned>(v));
            for (const auto& [v, d] : along)
                distances[static_cast<unsigned>(v)] = d;
            if (pushMorphPoint(region, distances, options))
            {
                ++iterations;
                changed = true;
            }
        }
        if (!changed)
            break;
    }

    std::string line = "Cut Overlap: Ran for " + std::to_string(iterations) + " iteration(s)";
    if (backtracks > 0)
        line += " with " + std::to_string(backtracks) + " backtrack(s)";
    line += std::string("; there are ") + (result ? "no " : "") + "remaining overlaps.";
    m_logger->info(line);
    return result;
}

} // namespace KTV

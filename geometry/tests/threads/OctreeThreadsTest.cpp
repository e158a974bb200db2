// The octree's ray index built on oneTBB's workers against the one built on the calling thread,
// and first queries from many threads at once.
#include "geometry/octree/Octree.h"

#include "../MeshFixtures.h"
#include "geometry/octree/OctreeNode.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using KTV::Octree;
using KTV::Point3;
using KTV::Vector3;
using KTV::test::FixtureMesh;

namespace
{

class Multithreading
{
public:
    explicit Multithreading(bool enabled)
    {
        KTV::Config::overrideItem("Multithreading", "Enable", enabled ? "yes" : "no");
    }
    ~Multithreading() { KTV::Config::overrideItem("Multithreading", "Enable", "yes"); }
};

struct Ray
{
    Point3 origin;
    Vector3 direction;
};

struct Answer
{
    bool found = false;
    bool behind = false;
    double x = 0, y = 0, z = 0, distance = 0;
    int triangle = -1;

    bool operator==(const Answer& o) const
    {
        return found == o.found && behind == o.behind && x == o.x && y == o.y && z == o.z &&
               distance == o.distance && triangle == o.triangle;
    }
};

Answer ask(const Octree& tree, const Ray& ray)
{
    Answer a;
    Point3 hit;
    a.found = tree.intersectRay(ray.origin, ray.direction, hit, a.distance, a.triangle, true, a.behind, false,
                                Octree::emptyBound);
    if (a.found)
    {
        a.x = hit.x;
        a.y = hit.y;
        a.z = hit.z;
    }
    return a;
}

// Rays from outside aimed near vertices (one nearest hit), rays from the vertices themselves (the
// origin on its triangles) and rays aimed exactly at vertices (hits shared by the triangles
// around them): every path of a ray walk.
std::vector<Ray> raysAt(const FixtureMesh& mesh, int count)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> u(-6.0, 6.0);
    std::normal_distribution<double> g(0.0, 1.0);
    std::vector<Ray> rays;
    for (int k = 0; k < count; ++k)
    {
        const Point3& target = mesh.vertices[(std::size_t(k) * 7919) % mesh.vertices.size()];
        const Point3 outside(u(random), u(random), u(random));
        Vector3 d(g(random), g(random), g(random));
        d.normalize();
        const Vector3 jitter(0.01 * g(random), 0.01 * g(random), 0.01 * g(random));
        switch (k % 3)
        {
        case 0:
            rays.push_back({outside, Vector3(outside, target + jitter).getNormalized()});
            break;
        case 1:
            rays.push_back({target, d});
            break;
        default:
            rays.push_back({outside, Vector3(outside, target).getNormalized()});
        }
    }
    return rays;
}

// Same boxes, depths, leaf lists and corners all through.
bool sameTree(const KTV::OctreeNode& a, const KTV::OctreeNode& b)
{
    if (a.isLeaf != b.isLeaf || a.depth != b.depth || std::memcmp(a.box, b.box, sizeof a.box) != 0 ||
        a.triangleIndices != b.triangleIndices || a.cornerIndices != b.cornerIndices)
        return false;
    for (int c = 0; c < 8; ++c)
    {
        if (bool(a.children[c]) != bool(b.children[c]))
            return false;
        if (a.children[c] && !sameTree(*a.children[c], *b.children[c]))
            return false;
    }
    return true;
}

// Enough triangles for the index's tree to build its subtrees beside each other.
FixtureMesh largeBlob()
{
    return KTV::test::noisyBlob(130, 100, 5);
}

} // namespace

TEST(OctreeThreads, RayIndexMadeOnWorkersAnswersEveryRayAsTheOneMadeInline)
{
    const FixtureMesh mesh = largeBlob();
    ASSERT_GT(mesh.faces.size(), 20000u);
    const Octree threaded(mesh);
    const Octree inlineTree(mesh);
    const std::vector<Ray> rays = raysAt(mesh, 3000);
    // One index made by its first query, the other made ahead of any.
    {
        Multithreading off(false);
        ask(inlineTree, rays.front());
    }
    const std::size_t unprepared = threaded.byteSize();
    threaded.prepareRayQueries();
    EXPECT_GT(threaded.byteSize(), unprepared);
    int hits = 0;
    for (std::size_t k = 0; k < rays.size(); ++k)
    {
        const Answer expected = ask(inlineTree, rays[k]);
        hits += expected.found;
        ASSERT_TRUE(ask(threaded, rays[k]) == expected) << "ray " << k;
    }
    EXPECT_GT(hits, 2000);
    EXPECT_EQ(threaded.byteSize(), inlineTree.byteSize());
}

TEST(OctreeThreads, FirstQueriesFromManyThreadsAtOnceAnswerAsOneThreadDoes)
{
    const FixtureMesh mesh = largeBlob();
    const std::vector<Ray> rays = raysAt(mesh, 1200);
    std::vector<Answer> expected(rays.size());
    {
        const Octree reference(mesh);
        Multithreading off(false);
        for (std::size_t k = 0; k < rays.size(); ++k)
            expected[k] = ask(reference, rays[k]);
    }
    // Plain threads, then oneTBB's workers (whose wait for the index must not take other work),
    // each on an octree whose index no query has made yet.
    {
        const Octree tree(mesh);
        std::vector<std::vector<Answer>> answers(6, std::vector<Answer>(rays.size()));
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < answers.size(); ++t)
            threads.emplace_back(
                [&, t]
                {
                    for (std::size_t k = t; k < rays.size(); k += answers.size())
                        answers[t][k] = ask(tree, rays[k]);
                });
        for (std::thread& thread : threads)
            thread.join();
        for (std::size_t k = 0; k < rays.size(); ++k)
            ASSERT_TRUE(answers[k % answers.size()][k] == expected[k]) << "thread ray " << k;
    }
    {
        const Octree tree(mesh);
        std::vector<Answer> answers(rays.size());
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, rays.size(), 16),
                          [&](const tbb::blocked_range<std::size_t>& range)
                          {
                              for (std::size_t k = range.begin(); k < range.end(); ++k)
                                  answers[k] = ask(tree, rays[k]);
                          });
        for (std::size_t k = 0; k < rays.size(); ++k)
            ASSERT_TRUE(answers[k] == expected[k]) << "worker ray " << k;
    }
}

TEST(OctreeThreads, BuildsAtOnceOnThreadsAndWorkersGiveTheInlineTree)
{
    // Large enough for nodes below the root to share their work too.
    const FixtureMesh mesh = KTV::test::noisyBlob(260, 200, 11);
    ASSERT_GT(mesh.faces.size(), 100000u);
    Octree inlineTree;
    {
        Multithreading off(false);
        inlineTree.setMesh(mesh);
    }
    std::vector<std::unique_ptr<Octree>> trees(6);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 3; ++t)
        threads.emplace_back([&, t] { trees[t] = std::make_unique<Octree>(mesh); });
    tbb::parallel_for(std::size_t(3), trees.size(),
                      [&](std::size_t t) { trees[t] = std::make_unique<Octree>(mesh); });
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t t = 0; t < trees.size(); ++t)
    {
        ASSERT_NE(trees[t]->getRoot(), nullptr);
        EXPECT_TRUE(sameTree(*trees[t]->getRoot(), *inlineTree.getRoot())) << "tree " << t;
        EXPECT_EQ(trees[t]->byteSize(), inlineTree.byteSize()) << "tree " << t;
    }
}

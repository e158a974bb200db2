// The arch optimiser's hot paths against peers: the ray and nearest-point queries of one evaluation
// (10k samples over a 200k-triangle cast, one worker and the evaluation's worker buckets) against
// CGAL's AABB tree, and the contact points' spacing test over a 300k-vertex cast against a
// nanoflann radius search.
#include "PeerRatios.h"

#include "design/features/CObj3D.h"
#include "design/optim/ArchSample.h"
#include "design/optim/ComputeDistanceThread.h"
#include "design/optim/SpacedPoints.h"
#include "geometry/octree/Octree.h"
#include "services/ThreadPool.h"

#include <benchmark/benchmark.h>

#ifdef KTV_BENCH_WITH_PEERS
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>

// nanoflann's dynamic index copies a tree whose bounding box it fills only when points come: GCC
// then warns of the unset box in the library's own code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <nanoflann.hpp>
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{

using KTV::ArchSample;
using KTV::Point3;
using KTV::Vector3;

double height(double x, double z)
{
    // Stays within -2 to 2 mm. The cast, the samples and the contact candidates all take y from
    // here, so an offset added to it is a vertical offset from the same surface.
    return 2.0 * std::sin(x * 0.35) * std::cos(z * 0.27);
}

// A wavy cast of 2 (n - 1)^2 triangles over 60 x 60 mm.
const KTV::CObj3D& cast(int n)
{
    // Kept for the whole process, one mesh per side length; the pointers keep returned references
    // valid when another size is added.
    static std::map<int, std::unique_ptr<KTV::CObj3D>> casts;
    auto& slot = casts[n];
    if (!slot)
    {
        slot = std::make_unique<KTV::CObj3D>();
        // Needs n of at least 2; n = 317 gives 316 cells of about 0.19 mm a side.
        const double step = 60.0 / (n - 1);
        // The order fixes the numbering the faces rely on: grid point (i, k) is vertex i * n + k.
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < n; ++k)
                slot->addPoint(Point3(i * step, height(i * step, k * step), k * step));
        for (int i = 0; i + 1 < n; ++i)
            for (int k = 0; k + 1 < n; ++k)
            {
                // The corners go round one grid cell, which is split along its a-c diagonal. For n
                // = 317, i = 1, k = 2 they are 319, 636, 637 and 320.
                const int a = i * n + k, b = (i + 1) * n + k, c = (i + 1) * n + k + 1, d = i * n + k + 1;
                slot->addFace(KTV::IndexTriple(a, b, c));
                slot->addFace(KTV::IndexTriple(a, c, d));
            }
    }
    return *slot;
}

const int kCastSide = 317; // 200k triangles
const int kSamples = 10000;

const KTV::Octree& octree()
{
    // Built on first use and then shared by all samples. The cast is made first, as the argument,
    // so it is also destroyed after the tree.
    static KTV::Octree tree(cast(kCastSide));
    return tree;
}

// Samples as one evaluation makes them: own samples along their region direction, facial second
// samples and samples measured by their nearest point, a few mm off the cast.
std::vector<ArchSample> samples()
{
    // The fixed seed gives each benchmark the same samples, without which their times could not be
    // compared.
    std::mt19937 random(5);
    // Keeps x and z at least 2 mm inside the edges of the 60 mm cast.
    std::uniform_real_distribution<double> along(2.0, 58.0);
    std::uniform_real_distribution<double> off(-3.0, 3.0);
    std::vector<ArchSample> out(kSamples);
    for (int i = 0; i < kSamples; ++i)
    {
        ArchSample& s = out[std::size_t(i)];
        const double x = along(random), z = along(random);
        s.position = Point3(x, height(x, z) + off(random), z);
        // The y part of -1 keeps the vector from being zero before it is normalised. The direction
        // points down, so a sample below the surface finds it behind; hence rays both ways in the
        // CGAL benchmark.
        s.direction = Vector3(0.1 * off(random), -1.0, 0.1 * off(random)).getNormalized();
        s.ownOctree = const_cast<KTV::Octree*>(&octree());
        // Kinds 0 to 4 get 2000 samples each. As 5 and 7 share no factor, the secondary flag falls
        // on each kind in turn, with the pattern repeating after 35 samples.
        s.kind = i % 5;
        s.secondary = i % 7 == 0;
    }
    return out;
}

void BM_EvaluationQueries_Ours(benchmark::State& state)
{
    // Made before the timed loop and reused by its iterations, so sample generation is not
    // measured.
    std::vector<ArchSample> bucket = samples();
    for (auto _ : state)
    {
        // Half the samples by rays (the fast mode), half by nearest points (the full mode).
        ComputeDistanceThread rays(&bucket, false);
        rays.run();
        ComputeDistanceThread full(&bucket, true);
        full.run();
        benchmark::DoNotOptimize(bucket.data());
    }
}

void BM_EvaluationQueries_OursBuckets(benchmark::State& state)
{
    const std::vector<ArchSample> all = samples();
    // Two buckets per hardware thread; the maximum covers a reported count of 0.
    const std::size_t buckets = 2 * std::max(1u, std::thread::hardware_concurrency());
    // Rounded up so that k / per stays below the bucket count. With 24 buckets per is 417 and the
    // last one holds 409.
    const std::size_t per = (all.size() + buckets - 1) / buckets;
    std::vector<std::vector<ArchSample>> parts(buckets);
    for (std::size_t k = 0; k < all.size(); ++k)
        parts[k / per].push_back(all[k]);
    for (auto _ : state)
    {
        for (bool full : {false, true})
        {
            // A new pool for each pass, so its set-up counts in the measured time.
            KTV::ThreadPool pool;
            for (auto& part : parts)
                pool.add(std::make_shared<ComputeDistanceThread>(&part, full));
            pool.run();
        }
        benchmark::DoNotOptimize(parts.data());
    }
}

#ifdef KTV_BENCH_WITH_PEERS
using Kernel = CGAL::Simple_cartesian<double>;
using CgalTriangles = std::vector<Kernel::Triangle_3>;
using CgalTree = CGAL::AABB_tree<
    CGAL::AABB_traits<Kernel, CGAL::AABB_triangle_primitive<Kernel, CgalTriangles::iterator>>>;

void BM_EvaluationQueries_Cgal(benchmark::State& state)
{
    const KTV::CObj3D& mesh = cast(kCastSide);
    CgalTriangles triangles;
    auto point = [&](int i)
    {
        const Point3& p = mesh.points[std::size_t(i)];
        return Kernel::Point_3(p.x, p.y, p.z);
    };
    for (const auto& f : mesh.faces)
        triangles.emplace_back(point(f[0]), point(f[1]), point(f[2]));
    // The tree keeps iterators into the triangles, so the vector must be complete before this line
    // and must not grow afterwards.
    CgalTree tree(triangles.begin(), triangles.end());
    // Prepares the closest-point search before the timed loop.
    tree.accelerate_distance_queries();
    const std::vector<ArchSample> all = samples();
    for (auto _ : state)
    {
        double sum = 0.0;
        for (const ArchSample& s : all)
        {
            // The ray query in both directions, nearest hit.
            const Kernel::Point_3 origin(s.position.x, s.position.y, s.position.z);
            // Also the cap: a sample with no hit either way, or none within 20 mm, adds 20 to the
            // sum.
            double best = 20.0;
            for (double sign : {1.0, -1.0})
            {
                const Kernel::Vector_3 d(sign * s.direction.x, sign * s.direction.y, sign * s.direction.z);
                const auto found = tree.first_intersection(Kernel::Ray_3(origin, d));
                // A ray lying in a triangle's plane can give a segment instead of a point; such a
                // result leaves best unchanged.
                if (found)
                    if (const Kernel::Point_3* p = boost::get<Kernel::Point_3>(&found->first))
                        best = std::min(best, std::sqrt(CGAL::squared_distance(origin, *p)));
            }
            sum += best;
            // The nearest point.
            sum += std::sqrt(CGAL::squared_distance(origin, tree.closest_point(origin)));
        }
        benchmark::DoNotOptimize(sum);
    }
}
#endif

// The contact candidates of a 300k-vertex lower cast in scan order.
const std::vector<Point3>& candidates(int side)
{
    static std::map<int, std::vector<Point3>> lists;
    auto& list = lists[side];
    // An empty list means this size has not been made yet. The side must be at least 2; 548 gives
    // 300,304 points.
    if (list.empty())
    {
        const double step = 60.0 / (side - 1);
        for (int i = 0; i < side; ++i)
            for (int k = 0; k < side; ++k)
                list.emplace_back(i * step, height(i * step, k * step), k * step);
    }
    return list;
}

void BM_ContactSpacing_Ours(benchmark::State& state)
{
    const std::vector<Point3>& input = candidates(int(state.range(0)));
    for (auto _ : state)
    {
        // Starts empty in each iteration, since points kept earlier would change which ones are
        // accepted.
        KTV::SpacedPoints spaced(1.5);
        for (const Point3& p : input)
            spaced.add(p);
        benchmark::DoNotOptimize(spaced.points().data());
    }
    // Counts the points offered, not those kept, as the nanoflann run does.
    state.SetItemsProcessed(std::int64_t(state.iterations() * input.size()));
}

#ifdef KTV_BENCH_WITH_PEERS
// The adaptor through which nanoflann reads the kept points by index. Returning false for the
// bounding box makes the library compute it itself.
struct KeptCloud
{
    std::vector<Point3> points;
    std::size_t kdtree_get_point_count() const { return points.size(); }
    double kdtree_get_pt(std::size_t i, std::size_t d) const { return points[i][int(d)]; }
    template <class Box> bool kdtree_get_bbox(Box&) const { return false; }
};
using DynamicTree =
    nanoflann::KDTreeSingleIndexDynamicAdaptor<nanoflann::L2_Simple_Adaptor<double, KeptCloud>, KeptCloud, 3>;

void BM_ContactSpacing_Nanoflann(benchmark::State& state)
{
    const std::vector<Point3>& input = candidates(int(state.range(0)));
    for (auto _ : state)
    {
        KeptCloud kept;
        kept.points.reserve(input.size());
        // Refers to the cloud rather than copying it, so the cloud is declared first and outlives
        // the tree.
        DynamicTree tree(3, kept, nanoflann::KDTreeSingleIndexAdaptorParams(10));
        std::vector<std::pair<std::uint32_t, double>> found;
        for (const Point3& p : input)
        {
            const double q[3] = {p.x, p.y, p.z};
            found.clear();
            // The L2 metric works in squared distances, so the radius is passed as 2.25, and a
            // point exactly 1.5 mm away does not reject the candidate.
            nanoflann::RadiusResultSet<double, std::uint32_t> result(1.5 * 1.5, found);
            tree.findNeighbors(result, q, nanoflann::SearchParams());
            bool near = false;
            for (const auto& f : found)
                near = near || f.second < 1.5 * 1.5;
            if (near)
                continue;
            // The point must be in the cloud before addPoints reads it by index. That range
            // includes both ends, so equal indices add one point.
            kept.points.push_back(p);
            tree.addPoints(kept.points.size() - 1, kept.points.size() - 1);
        }
        benchmark::DoNotOptimize(kept.points.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * input.size()));
}
#endif

} // namespace

BENCHMARK(BM_EvaluationQueries_Ours)->Unit(benchmark::kMillisecond);
// The work runs on pool threads, so wall time is needed; this also appends "/real_time" to the
// name used in the ratio targets.
BENCHMARK(BM_EvaluationQueries_OursBuckets)->Unit(benchmark::kMillisecond)->UseRealTime();
// Doubling the side from 274 to 548 gives four times the points.
BENCHMARK(BM_ContactSpacing_Ours)->Arg(274)->Arg(548)->Unit(benchmark::kMillisecond);
#ifdef KTV_BENCH_WITH_PEERS
BENCHMARK(BM_EvaluationQueries_Cgal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactSpacing_Nanoflann)->Arg(548)->Unit(benchmark::kMillisecond);
#endif

int main(int argc, char** argv)
{
    using KTV::bench::RatioTarget;
    const double cores = std::max(1u, std::thread::hardware_concurrency());
    // The names must match the registered ones, arguments included. For spacing, linear cost gives
    // a ratio near 4 and quadratic near 16, so 6 separates them; on 8 cores the bucket limit is 1
    // / 5.6, about 0.18.
    std::vector<RatioTarget> targets = {
        // Four times the vertices should take about four times as long.
        {"BM_ContactSpacing_Ours/548", "BM_ContactSpacing_Ours/274", 6.0, "<= 6 (linear, not quadratic)", {}},
        {"BM_EvaluationQueries_OursBuckets/real_time",
         "BM_EvaluationQueries_Ours",
         1.0 / (0.7 * cores),
         "<= 1 / (0.7 x cores)",
         {}},
    };
#ifdef KTV_BENCH_WITH_PEERS
    // Added only in builds where the peer benchmarks are registered too.
    targets.push_back({"BM_EvaluationQueries_Ours", "BM_EvaluationQueries_Cgal", 3.0, "<= 3", {}});
    targets.push_back({"BM_ContactSpacing_Ours/548", "BM_ContactSpacing_Nanoflann/548", 2.0, "<= 2", {}});
#endif
    return KTV::bench::runWithRatios(argc, argv, targets);
}

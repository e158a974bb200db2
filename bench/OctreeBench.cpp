// Octree build (threaded and inline), nearest stored vertex against vtkStaticPointLocator and
// nanoflann's k-d tree, nearest ray hits against CGAL's AABB tree and Embree, and the cache
// file load against a build. Peer answers are checked against ours before any time counts;
// the ratio table at the end puts each figure beside its target.

#include "PeerRatios.h"
#include "geometry/octree/Octree.h"
#include "geometry/tests/MeshFixtures.h"
#include "services/Config.h"

#include <benchmark/benchmark.h>
#include <vtkDoubleArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkStaticPointLocator.h>

#ifdef KTV_BENCH_WITH_PEERS
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>
#include <embree3/rtcore.h>
#include <nanoflann.hpp>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace
{

// Radial noise of a scanned surface: a few micrometres on a 2 mm radius, about a third of
// the triangle size of the 1M-triangle blob.
const double scanNoise = 0.002;

// A closed noisy blob of about `triangles` triangles, made once per size.
const KTV::test::FixtureMesh& blob(int triangles)
{
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count, so the mesh is kept between calls. Later insertions do not move the elements of a
    // std::map, so references handed out earlier stay valid.
    static std::map<int, KTV::test::FixtureMesh> meshes;
    auto it = meshes.find(triangles);
    if (it == meshes.end())
    {
        // The size must be positive: zero would give zero segments and a division by zero below.
        // For 200000, sqrt(400000) / 1.4 gives 451 segments and 200000 / 902 + 1 = 222 as the
        // first argument; 1000000 takes 1000 segments and 501.
        const int segments = triangles >= 1000000 ? 1000 : int(std::sqrt(2.0 * triangles) / 1.4);
        it = meshes
                 .emplace(triangles,
                          KTV::test::noisyBlob(triangles / (2 * segments) + 1, segments, 2, scanNoise))
                 .first;
    }
    return it->second;
}

// The octree of a blob, made once per size.
const KTV::Octree& blobTree(int triangles)
{
    static std::map<int, std::unique_ptr<KTV::Octree>> trees;
    // Indexing inserts an empty pointer for a new size. If the constructor throws, the pointer
    // stays empty and the next call tries again.
    auto& tree = trees[triangles];
    if (!tree)
        tree.reset(new KTV::Octree(blob(triangles)));
    return *tree;
}

// Near = 1: mesh vertices moved by up to 0.05 (the usual clearance queries); near = 0: a box
// around the whole mesh.
std::vector<KTV::Point3> queryPoints(std::size_t count, int near, int triangles = 1000000)
{
    if (near)
    {
        // The fixed seed makes repeated calls return the same points within one build, so ours and
        // the peers answer the same queries.
        const auto& mesh = blob(triangles);
        std::mt19937 random(5);
        std::uniform_real_distribution<double> jitter(-0.05, 0.05);
        std::vector<KTV::Point3> points(count);
        for (std::size_t k = 0; k < count; ++k)
        {
            // The stride of 7919 spreads the queries over the vertex array instead of taking
            // neighbours in order. With 50000 vertices, k = 1 takes vertex 7919 and k = 7 takes
            // 55433 % 50000 = 5433. As 7919 is prime, no vertex repeats before the whole array is
            // used, unless the array's size is a multiple of 7919.
            const KTV::Point3& v = mesh.vertices[(k * 7919) % mesh.vertices.size()];
            points[k] = KTV::Point3(v.x + jitter(random), v.y + jitter(random), v.z + jitter(random));
        }
        return points;
    }
    // The offsets below turn the range -1 to 7 into a box with x from -1 to 7, y from -6 to 2 and
    // z from -3.5 to 4.5. The mesh size plays no part here, so far queries are the same for both
    // sizes.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> u(-1.0, 7.0);
    std::vector<KTV::Point3> points(count);
    for (auto& p : points)
        p = KTV::Point3(u(random), u(random) - 5.0, u(random) - 2.5);
    return points;
}

void buildWithThreading(benchmark::State& state, bool threaded)
{
    // Fetched before the loop so that generating the mesh is not timed.
    const auto& mesh = blob(static_cast<int>(state.range(0)));
    // The override outlives this function, so it is set before the first build and put back to
    // "yes" after the loop. Otherwise trees built by later benchmarks would inherit the inline
    // setting.
    KTV::Config::overrideItem("Multithreading", "Enable", threaded ? "yes" : "no");
    for (auto _ : state)
    {
        // The tree is destroyed at the end of the iteration, so the measured time covers freeing
        // it as well as building it.
        KTV::Octree tree(mesh);
        benchmark::DoNotOptimize(tree.getRoot());
    }
    KTV::Config::overrideItem("Multithreading", "Enable", "yes");
    // Reports the real face count, which the rounding in blob() can move away from the requested
    // size.
    state.counters["triangles"] = static_cast<double>(mesh.faces.size());
}

void BM_OctreeBuildThreaded(benchmark::State& state)
{
    buildWithThreading(state, true);
}
void BM_OctreeBuildInline(benchmark::State& state)
{
    buildWithThreading(state, false);
}
// Wall time is needed because the default CPU time counts the calling thread and would miss the
// work of helper threads. It also appends "/real_time" to the benchmark's name, which the cache
// target in main() spells out.
BENCHMARK(BM_OctreeBuildThreaded)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
// Measured in wall time too, so that its figures can be set beside the threaded ones.
BENCHMARK(BM_OctreeBuildInline)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Queries per iteration.
const std::size_t queryCount = 20000;
const int meshSizes[] = {100000, 1000000};

std::string sizeName(int triangles)
{
    // Gives "100k" for 100000. Every size from a million up becomes "1M", so two such sizes in
    // meshSizes would register under the same names.
    return triangles >= 1000000 ? "1M" : std::to_string(triangles / 1000) + "k";
}

// ---- nearest stored vertex -------------------------------------------------------------------

void oursClosestPoint(benchmark::State& state, int triangles, int near)
{
    // The tree and the queries are made before the loop, which leaves the searches alone to be
    // timed.
    const KTV::Octree& tree = blobTree(triangles);
    const auto queries = queryPoints(queryCount, near, triangles);
    // The first query makes the search index, as the peers make theirs before timing.
    {
        KTV::Point3 closest;
        int index = -1;
        tree.getClosestPoint(queries.front(), closest, index);
    }
    for (auto _ : state)
    {
        // The distances are summed and the sum handed to DoNotOptimize, so the compiler cannot
        // drop the searches as unused.
        double sum = 0;
        KTV::Point3 closest;
        int index = -1;
        for (const auto& q : queries)
            sum += tree.getClosestPoint(q, closest, index);
        benchmark::DoNotOptimize(sum);
    }
    // Lets the report show queries per second: iterations times the 20000 queries of one pass.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * queries.size()));
}

void BM_VtkStaticPointLocatorClosestPoint(benchmark::State& state)
{
    const auto& mesh = blob(1000000);
    vtkNew<vtkPoints> points;
    // vtkPoints stores floats by default. Doubles keep the vertices as exact as those the octree
    // searches.
    points->SetDataTypeToDouble();
    points->SetNumberOfPoints(static_cast<vtkIdType>(mesh.vertices.size()));
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
        points->SetPoint(static_cast<vtkIdType>(i), mesh.vertices[i].x, mesh.vertices[i].y,
                         mesh.vertices[i].z);
    vtkNew<vtkPolyData> poly;
    poly->SetPoints(points);
    vtkNew<vtkStaticPointLocator> locator;
    locator->SetDataSet(poly);
    // Built explicitly so that the first timed search does not pay for it.
    locator->BuildLocator();
    // The argument is the near flag; the mesh size is left to the default of queryPoints, which
    // matches the 1M blob loaded above.
    const auto queries = queryPoints(queryCount, static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        vtkIdType sum = 0;
        for (const auto& q : queries)
        {
            const double x[3] = {q.x, q.y, q.z};
            sum += locator->FindClosestPoint(x);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * queries.size()));
}
BENCHMARK(BM_VtkStaticPointLocatorClosestPoint)
    ->ArgName("near")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

// ---- nearest ray hit -------------------------------------------------------------------------

struct RaySet
{
    // The two arrays run in parallel: directions[k] belongs to origins[k], and they must keep the
    // same length.
    std::vector<KTV::Point3> origins;
    std::vector<KTV::Vector3> directions;
};

// Near: origins beside the surface; far: origins in a box around the mesh. Random directions.
const RaySet& rays(int triangles, int near)
{
    // Keyed by mesh size and near flag, so the octree and its peers cast identical rays.
    // References into the map stay valid as more sets are added.
    static std::map<std::pair<int, int>, RaySet> sets;
    auto it = sets.find({triangles, near});
    if (it != sets.end())
        return it->second;
    RaySet set;
    std::mt19937 random(4);
    // Three independent normal values, once normalized, give directions spread evenly over the
    // sphere; uniform values per axis would favour the corners of a cube. Unit length also makes
    // the ray parameter equal to the distance, which embreeRay relies on.
    std::normal_distribution<double> g(0.0, 1.0);
    set.origins = queryPoints(queryCount, near, triangles);
    set.directions.resize(set.origins.size());
    for (auto& d : set.directions)
        d = KTV::Vector3(g(random), g(random), g(random)).getNormalized();
    return sets.emplace(std::make_pair(triangles, near), std::move(set)).first->second;
}

struct RayAnswer
{
    // The distance has a meaning only when hit is true; rayMismatches ignores it when both sides
    // miss.
    bool hit;
    double distance;
};

std::vector<RayAnswer> oursRayAnswers(int triangles, int near)
{
    // Runs outside the timed loops and gives the reference answers, in the order of the rays, that
    // timePeerCasts compares a peer with.
    const KTV::Octree& tree = blobTree(triangles);
    const RaySet& set = rays(triangles, near);
    std::vector<RayAnswer> answers(set.origins.size());
    for (std::size_t k = 0; k < answers.size(); ++k)
    {
        KTV::Point3 hit;
        int triangle;
        bool behind;
        answers[k].distance = -1;
        answers[k].hit = tree.intersectRay(set.origins[k], set.directions[k], hit, answers[k].distance,
                                           triangle, false, behind, false, KTV::Octree::emptyBound);
    }
    return answers;
}

// Counts the queries whose answers differ: hit against miss, or distances apart by more
// than the tolerance.
std::size_t rayMismatches(const std::vector<RayAnswer>& a, const std::vector<RayAnswer>& b, double tolerance)
{
    // The second list must be at least as long as the first. Two misses agree whatever their
    // distances hold. With a tolerance of 2e-5, hits at 1.00001 and 1.00002 agree, while 1.00001
    // and 1.00004 count as a mismatch.
    std::size_t count = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].hit != b[k].hit || (a[k].hit && std::fabs(a[k].distance - b[k].distance) > tolerance))
            ++count;
    return count;
}

void oursRay(benchmark::State& state, int triangles, int near)
{
    const KTV::Octree& tree = blobTree(triangles);
    const RaySet& set = rays(triangles, near);
    // The answers are dropped: this pass casts every ray once before timing, so work left to a
    // first query stays out of the figures. The peers get the same from their checking pass.
    oursRayAnswers(triangles, near);
    for (auto _ : state)
    {
        int hits = 0;
        KTV::Point3 hit;
        double distance;
        int triangle;
        bool behind;
        for (std::size_t k = 0; k < set.origins.size(); ++k)
            hits += tree.intersectRay(set.origins[k], set.directions[k], hit, distance, triangle, false,
                                      behind, false, KTV::Octree::emptyBound);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * set.origins.size()));
}

#ifdef KTV_BENCH_WITH_PEERS

// Fails the benchmark when the peer's answers differ from ours. A single-precision peer may
// decide a ray that grazes an edge otherwise: `allowed` such queries are let through and counted.
bool sameAnswers(benchmark::State& state, std::size_t mismatches, std::size_t allowed = 0)
{
    // Set before the test, so the count is recorded both for a tolerated difference and for a
    // failure.
    state.counters["mismatches"] = double(mismatches);
    if (mismatches <= allowed)
        return true;
    // Static, so that the pointer given to SkipWithError stays valid after this function returns.
    static std::string message;
    message = std::to_string(mismatches) + " answers differ from ours";
    // SkipWithError only marks the run as failed and does not leave the function, so callers have
    // to return when they get false.
    state.SkipWithError(message.c_str());
    return false;
}

// Checks a peer's casts against ours (distances within tolerance, `allowed` queries may differ),
// then times them.
template <typename Cast>
void timePeerCasts(benchmark::State& state, int triangles, int near, const Cast& cast, double tolerance,
                   std::size_t allowed)
{
    // The cast must set hit on every call, and the distance whenever it hits, because the timed
    // loop reuses one RayAnswer. The checking pass also serves as the warm-up.
    const RaySet& set = rays(triangles, near);
    std::vector<RayAnswer> answers(set.origins.size());
    for (std::size_t k = 0; k < answers.size(); ++k)
        cast(k, answers[k]);
    if (!sameAnswers(state, rayMismatches(answers, oursRayAnswers(triangles, near), tolerance), allowed))
        return;
    for (auto _ : state)
    {
        int hits = 0;
        RayAnswer answer;
        for (std::size_t k = 0; k < set.origins.size(); ++k)
        {
            cast(k, answer);
            hits += answer.hit;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * set.origins.size()));
}

using Kernel = CGAL::Simple_cartesian<double>;
using CgalTriangles = std::vector<Kernel::Triangle_3>;
using CgalTree = CGAL::AABB_tree<
    CGAL::AABB_traits<Kernel, CGAL::AABB_triangle_primitive<Kernel, CgalTriangles::iterator>>>;

CgalTriangles cgalTriangles(const KTV::test::FixtureMesh& mesh)
{
    CgalTriangles out;
    out.reserve(mesh.faces.size());
    auto point = [&](int i)
    {
        const KTV::Point3& p = mesh.vertices[std::size_t(i)];
        return Kernel::Point_3(p.x, p.y, p.z);
    };
    for (const auto& f : mesh.faces)
        out.emplace_back(point(f[0]), point(f[1]), point(f[2]));
    return out;
}

void cgalRay(benchmark::State& state, int triangles, int near)
{
    // The tree's primitives hold iterators into this vector, so it must outlive the tree and must
    // not be resized while the tree is in use.
    CgalTriangles faces = cgalTriangles(blob(triangles));
    CgalTree tree(faces.begin(), faces.end());
    tree.accelerate_distance_queries();
    const RaySet& set = rays(triangles, near);
    auto cast = [&](std::size_t k, RayAnswer& answer)
    {
        const KTV::Point3& o = set.origins[k];
        const KTV::Vector3& d = set.directions[k];
        const Kernel::Point_3 origin(o.x, o.y, o.z);
        const auto found = tree.first_intersection(Kernel::Ray_3(origin, Kernel::Vector_3(d.x, d.y, d.z)));
        // Cleared first because the caller reuses the answer; a hit left from the previous ray
        // would otherwise survive a miss.
        answer.hit = false;
        if (!found)
            return;
        // The intersection is either a point or, for a ray lying in the triangle's plane, a
        // segment. The pointer form of boost::get returns null for a segment, which then counts as
        // a miss.
        if (const Kernel::Point_3* p = boost::get<Kernel::Point_3>(&found->first))
        {
            answer.hit = true;
            answer.distance = std::sqrt(CGAL::squared_distance(origin, *p));
        }
    };
    // Both sides compute in double precision, so the tolerance is tight and no query may differ.
    timePeerCasts(state, triangles, near, cast, 1e-9, 0);
}

void embreeRay(benchmark::State& state, int triangles, int near)
{
    const auto& mesh = blob(triangles);
    RTCDevice device = rtcNewDevice(nullptr);
    RTCScene scene = rtcNewScene(device);
    RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
    // The buffer belongs to the geometry and is freed with it. It has to be filled before the
    // geometry is committed.
    auto* vertices = static_cast<float*>(rtcSetNewGeometryBuffer(
        geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), mesh.vertices.size()));
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
    {
        vertices[3 * i] = float(mesh.vertices[i].x);
        vertices[3 * i + 1] = float(mesh.vertices[i].y);
        vertices[3 * i + 2] = float(mesh.vertices[i].z);
    }
    auto* indices = static_cast<unsigned*>(rtcSetNewGeometryBuffer(
        geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), mesh.faces.size()));
    // Triangle t fills entries 3t to 3t + 2, so triangle 2 takes 6, 7 and 8. Vertex numbers are
    // kept as they are in the mesh.
    for (std::size_t t = 0; t < mesh.faces.size(); ++t)
        for (int k = 0; k < 3; ++k)
            indices[3 * t + k] = unsigned(mesh.faces[t][k]);
    // The geometry is committed before the scene, whose commit builds the search structure.
    // Attaching gives the scene its own reference, so ours can be released straight away.
    rtcCommitGeometry(geometry);
    rtcAttachGeometry(scene, geometry);
    rtcReleaseGeometry(geometry);
    rtcCommitScene(scene);
    // With 20000 rays, the allowance passed below comes to 20000 / 10000 = 2 queries.
    const RaySet& set = rays(triangles, near);
    auto cast = [&](std::size_t k, RayAnswer& answer)
    {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRayHit rayHit{};
        const KTV::Point3& o = set.origins[k];
        const KTV::Vector3& d = set.directions[k];
        rayHit.ray.org_x = float(o.x);
        rayHit.ray.org_y = float(o.y);
        rayHit.ray.org_z = float(o.z);
        rayHit.ray.dir_x = float(d.x);
        rayHit.ray.dir_y = float(d.y);
        rayHit.ray.dir_z = float(d.z);
        rayHit.ray.tnear = 0.0f;
        // Embree shortens tfar to the nearest hit, so it starts unbounded and must be set again
        // for each ray.
        rayHit.ray.tfar = std::numeric_limits<float>::infinity();
        rayHit.ray.mask = ~0u;
        // Embree leaves this field alone on a miss. Without the reset, the zero from the
        // initializer would read as a hit on geometry 0.
        rayHit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(scene, &context, &rayHit);
        answer.hit = rayHit.hit.geomID != RTC_INVALID_GEOMETRY_ID;
        // tfar counts in lengths of the direction vector, which is a distance here because the
        // directions are normalized. After a miss it is still infinite, and the comparison ignores
        // it.
        answer.distance = rayHit.ray.tfar;
    };
    // Single precision: distances agree to a few units of its rounding.
    timePeerCasts(state, triangles, near, cast, 2e-5, set.origins.size() / 10000);
    // timePeerCasts comes back here even when the answers differ, so the scene and the device are
    // released on that path too.
    rtcReleaseScene(scene);
    rtcReleaseDevice(device);
}

struct VertexCloud
{
    // A reference, not a copy: the vertices must outlive the cloud and the tree built over it. The
    // meshes kept by blob() do.
    const std::vector<KTV::Point3>& points;
    std::size_t kdtree_get_point_count() const { return points.size(); }
    double kdtree_get_pt(std::size_t i, std::size_t axis) const
    {
        return axis == 0 ? points[i].x : axis == 1 ? points[i].y : points[i].z;
    }
    // Returning false makes nanoflann work out the bounding box from the points itself.
    template <class Box> bool kdtree_get_bbox(Box&) const { return false; }
};
using NanoflannTree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, VertexCloud>,
                                                          VertexCloud, 3, std::size_t>;

void nanoflannClosestPoint(benchmark::State& state, int triangles, int near)
{
    const auto& mesh = blob(triangles);
    VertexCloud cloud{mesh.vertices};
    NanoflannTree tree(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
    tree.buildIndex();
    const auto queries = queryPoints(queryCount, near, triangles);
    std::size_t mismatches = 0;
    const KTV::Octree& ours = blobTree(triangles);
    for (const auto& q : queries)
    {
        const double x[3] = {q.x, q.y, q.z};
        std::size_t index = 0;
        double square = 0;
        tree.knnSearch(x, 1, &index, &square);
        KTV::Point3 closest;
        int oursIndex = -1;
        // Distances are compared rather than indices, since two vertices equally far away are both
        // right. nanoflann returns the square, hence the root. The test is exact, so a difference
        // in the last bit counts as a mismatch.
        if (ours.getClosestPoint(q, closest, oursIndex) != std::sqrt(square))
            ++mismatches;
    }
    if (!sameAnswers(state, mismatches))
        return;
    for (auto _ : state)
    {
        double sum = 0;
        for (const auto& q : queries)
        {
            const double x[3] = {q.x, q.y, q.z};
            std::size_t index = 0;
            double square = 0;
            tree.knnSearch(x, 1, &index, &square);
            // The root stays inside the timed loop because getClosestPoint returns a distance, not
            // its square.
            sum += std::sqrt(square);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * queries.size()));
}

#endif

// Written by BM_OctreeCacheLoad and read by the speed target in main() once the benchmarks have
// run. It stays zero when that benchmark is filtered out.
double g_cacheFileBytes = 0.0;

void BM_OctreeCacheLoad(benchmark::State& state)
{
    const auto& mesh = blob(1000000);
    // A folder of its own, as a case's cache folder: the loader looks through the file's folder
    // for stale temporaries, and a crowded /tmp would be timed instead of the load.
    char folder[] = "/tmp/ktv-bench-octree-XXXXXX";
    // mkdtemp writes the final name over the X characters, so the argument has to be a writable
    // array and not a string literal.
    if (!::mkdtemp(folder))
    {
        state.SkipWithError("no folder for the cache file");
        return;
    }
    const std::string path = std::string(folder) + "/1000000-octree.bin";
    {
        // The inner scope frees this tree before the loads are timed.
        const KTV::Octree tree(mesh);
        tree.Save(path);
    }
    // Load reports its time on standard output; keep the benchmark table clean.
    std::ostringstream sink;
    // rdbuf returns the buffer it replaces. That one must be put back before sink is destroyed, or
    // std::cout would be left writing to a dead buffer.
    std::streambuf* console = std::cout.rdbuf(sink.rdbuf());
    for (auto _ : state)
    {
        // Each iteration loads into a new, empty tree, and its destruction is part of the measured
        // time.
        KTV::Octree loaded;
        benchmark::DoNotOptimize(loaded.Load(path));
    }
    std::cout.rdbuf(console);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // Seeking to the end makes ftell return the file's size in bytes, which has to be read before
    // the file is removed.
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    // The file goes first because rmdir removes only empty folders.
    std::remove(path.c_str());
    ::rmdir(folder);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    g_cacheFileBytes = double(size);
}
// Wall time: the loader fills its search data on several threads.
BENCHMARK(BM_OctreeCacheLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    using KTV::bench::RatioTarget;
    std::vector<RatioTarget> targets;
    for (const int triangles : meshSizes)
        for (const int near : {1, 0})
        {
            // Gives suffixes such as "/100k/near" or "/1M/far".
            const std::string suffix = "/" + sizeName(triangles) + (near ? "/near" : "/far");
            // The targets find their figures by name, so the same strings serve for registering
            // and for the table.
            const std::string nearestOurs = "NearestVertex/Ours" + suffix,
                              rayOurs = "RayNearestHit/Ours" + suffix;
            // The trailing arguments are passed on to the function at run time; registering builds
            // no mesh or tree yet.
            benchmark::RegisterBenchmark(nearestOurs.c_str(), oursClosestPoint, triangles, near)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(rayOurs.c_str(), oursRay, triangles, near)
                ->Unit(benchmark::kMillisecond);
#ifdef KTV_BENCH_WITH_PEERS
            benchmark::RegisterBenchmark(("NearestVertex/Nanoflann" + suffix).c_str(), nanoflannClosestPoint,
                                         triangles, near)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("RayNearestHit/Cgal" + suffix).c_str(), cgalRay, triangles, near)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("RayNearestHit/Embree" + suffix).c_str(), embreeRay, triangles,
                                         near)
                ->Unit(benchmark::kMillisecond);
            // The limits apply to our time divided by the peer's: 1.5 lets our search take up to
            // one and a half times as long as nanoflann's. These rows exist only when the peers
            // are compiled in, as they would otherwise name benchmarks that were never registered.
            targets.push_back({nearestOurs, "NearestVertex/Nanoflann" + suffix, 1.5, "<= 1.5", {}});
            targets.push_back({rayOurs, "RayNearestHit/Cgal" + suffix, 1.0, "< 1 (ahead of CGAL)", {}});
            targets.push_back({rayOurs, "RayNearestHit/Embree" + suffix, 3.0, "<= 3", {}});
#endif
        }
    // The cache load against a threaded build of the same mesh, and its speed.
    targets.push_back({"BM_OctreeCacheLoad/real_time",
                       "BM_OctreeBuildThreaded/1000000/real_time",
                       0.1,
                       "<= 0.1 (load at least 10x faster than a build)",
                       {}});
    // Both names are the same because the function replaces the usual ratio with nanoseconds per
    // byte, which is 1 at 1 GB/s. A 50 MB file loaded in 0.025 s gives 0.025 * 1e9 / 5e7 = 0.5,
    // within the target. The lower bound of one byte avoids a division by zero when no load has
    // run.
    targets.push_back({"BM_OctreeCacheLoad/real_time", "BM_OctreeCacheLoad/real_time", 1.0,
                       "<= 1 (at least 1 GB/s)",
                       [](double ours, double) { return ours * 1e9 / std::max(g_cacheFileBytes, 1.0); }});
    return KTV::bench::runWithRatios(argc, argv, targets);
}

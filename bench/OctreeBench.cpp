// Octree build (threaded and inline), nearest stored vertex against vtkStaticPointLocator,
// ray casts, and the cache file load against a build.

#include "geometry/octree/Octree.h"
#include "geometry/tests/MeshFixtures.h"
#include "services/Config.h"

#include <benchmark/benchmark.h>
#include <vtkDoubleArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkStaticPointLocator.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <vector>

namespace
{

// Radial noise of a scanned surface: a few micrometres on a 2 mm radius, about a third of
// the triangle size of the 1M-triangle blob.
const double scanNoise = 0.002;

// A closed noisy blob of about `triangles` triangles, made once per size.
const KTV::test::FixtureMesh& blob(int triangles)
{
    static std::map<int, KTV::test::FixtureMesh> meshes;
    auto it = meshes.find(triangles);
    if (it == meshes.end())
    {
        const int segments = 1000;
        it = meshes
                 .emplace(triangles,
                          KTV::test::noisyBlob(triangles / (2 * segments) + 1, segments, 2, scanNoise))
                 .first;
    }
    return it->second;
}

// Near = 1: mesh vertices moved by up to 0.05 (the usual clearance queries); near = 0: a box
// around the whole mesh.
std::vector<KTV::Point3> queryPoints(std::size_t count, int near)
{
    if (near)
    {
        const auto& mesh = blob(1000000);
        std::mt19937 random(5);
        std::uniform_real_distribution<double> jitter(-0.05, 0.05);
        std::vector<KTV::Point3> points(count);
        for (std::size_t k = 0; k < count; ++k)
        {
            const KTV::Point3& v = mesh.vertices[(k * 7919) % mesh.vertices.size()];
            points[k] = KTV::Point3(v.x + jitter(random), v.y + jitter(random), v.z + jitter(random));
        }
        return points;
    }
    std::mt19937 random(3);
    std::uniform_real_distribution<double> u(-1.0, 7.0);
    std::vector<KTV::Point3> points(count);
    for (auto& p : points)
        p = KTV::Point3(u(random), u(random) - 5.0, u(random) - 2.5);
    return points;
}

void buildWithThreading(benchmark::State& state, bool threaded)
{
    const auto& mesh = blob(static_cast<int>(state.range(0)));
    KTV::Config::overrideItem("Multithreading", "Enable", threaded ? "yes" : "no");
    for (auto _ : state)
    {
        KTV::Octree tree(mesh);
        benchmark::DoNotOptimize(tree.getRoot());
    }
    KTV::Config::overrideItem("Multithreading", "Enable", "yes");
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
BENCHMARK(BM_OctreeBuildThreaded)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OctreeBuildInline)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Nearest-vertex queries and ray casts on a ~500k vertex mesh (1M triangles).
const std::size_t queryCount = 20000;

void BM_OctreeClosestPoint(benchmark::State& state)
{
    const auto& mesh = blob(1000000);
    static const KTV::Octree tree(mesh);
    const auto queries = queryPoints(queryCount, static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        double sum = 0;
        KTV::Point3 closest;
        int index = -1;
        for (const auto& q : queries)
            sum += tree.getClosestPoint(q, closest, index);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * queries.size()));
}
BENCHMARK(BM_OctreeClosestPoint)->ArgName("near")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_VtkStaticPointLocatorClosestPoint(benchmark::State& state)
{
    const auto& mesh = blob(1000000);
    vtkNew<vtkPoints> points;
    points->SetDataTypeToDouble();
    points->SetNumberOfPoints(static_cast<vtkIdType>(mesh.vertices.size()));
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
        points->SetPoint(static_cast<vtkIdType>(i), mesh.vertices[i].x, mesh.vertices[i].y,
                         mesh.vertices[i].z);
    vtkNew<vtkPolyData> poly;
    poly->SetPoints(points);
    vtkNew<vtkStaticPointLocator> locator;
    locator->SetDataSet(poly);
    locator->BuildLocator();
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

void BM_OctreeRayNearestHit(benchmark::State& state)
{
    const auto& mesh = blob(1000000);
    static const KTV::Octree tree(mesh);
    std::mt19937 random(4);
    std::normal_distribution<double> g(0.0, 1.0);
    const auto origins = queryPoints(queryCount, 0);
    std::vector<KTV::Vector3> directions(origins.size());
    for (auto& d : directions)
        d = KTV::Vector3(g(random), g(random), g(random)).getNormalized();
    for (auto _ : state)
    {
        int hits = 0;
        KTV::Point3 hit;
        double distance;
        int triangle;
        bool behind;
        for (std::size_t k = 0; k < origins.size(); ++k)
            hits += tree.intersectRay(origins[k], directions[k], hit, distance, triangle, false, behind,
                                      false, KTV::Octree::emptyBound);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * origins.size()));
}
BENCHMARK(BM_OctreeRayNearestHit)->Unit(benchmark::kMillisecond);

void BM_OctreeCacheLoad(benchmark::State& state)
{
    const auto& mesh = blob(1000000);
    const std::string path = "/tmp/ktv-bench-1000000-octree.bin";
    {
        const KTV::Octree tree(mesh);
        tree.Save(path);
    }
    // Load reports its time on standard output; keep the benchmark table clean.
    std::ostringstream sink;
    std::streambuf* console = std::cout.rdbuf(sink.rdbuf());
    for (auto _ : state)
    {
        KTV::Octree loaded;
        benchmark::DoNotOptimize(loaded.Load(path));
    }
    std::cout.rdbuf(console);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
// Wall time: the loader fills its search data on several threads.
BENCHMARK(BM_OctreeCacheLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

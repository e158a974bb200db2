// Building an arch of 14 statistical crowns (templates of the fixture writer) with one crown
// thread per tooth against the same build on the calling thread alone; the gaps between its
// neighbouring crowns (rays both ways into the neighbour's octree) against the first hits of the
// same rays in CGAL's AABB tree of the same placed crown meshes.
#include "PeerRatios.h"

#include "design/arch/Arch.h"
#include "design/lsmcrown/LSMCrown.h"
#include "geometry/octree/Octree.h"
#include "services/Config.h"
#include "tools/fixtures/DualArchModel.h"
#include "tools/fixtures/LsmTemplates.h"

#include <benchmark/benchmark.h>
#include <log4cxx/logger.h>

#if defined(KTV_BENCH_WITH_CGAL)
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// One data root for the process: every arch template and the dual model.
void prepareData()
{
    // A static object, so the folder goes when the process exits.
    static KTV::fixtures::DataRoot root("arch-bench");
    static const bool written = [&]
    {
        KTV::fixtures::writeArchTemplates(root.acm());
        const std::filesystem::path fam = root.path() / "templates" / "fam";
        std::filesystem::create_directories(fam);
        KTV::fixtures::writeDualArchModel(fam);
        return true;
    }();
    (void)written;
}

void buildArch(benchmark::State& state, bool threaded)
{
    prepareData();
    KTV::Config::overrideItem("Multithreading", "Enable", threaded ? "yes" : "no");
    for (auto _ : state)
    {
        KTV::Arch arch(107, 0);
        benchmark::DoNotOptimize(arch.crowns.data());
    }
    KTV::Config::overrideItem("Multithreading", "Enable", "yes");
}

void BM_ArchBuildThreaded(benchmark::State& state)
{
    buildArch(state, true);
}
BENCHMARK(BM_ArchBuildThreaded)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_ArchBuildOneThread(benchmark::State& state)
{
    buildArch(state, false);
}
BENCHMARK(BM_ArchBuildOneThread)->Unit(benchmark::kMillisecond)->Repetitions(5);

// One tooth's share of the threaded build (what each crown thread runs): the bound on the
// speed-up is the sum of these over the slowest.
void BM_CrownBuild(benchmark::State& state)
{
    prepareData();
    const int tooth = static_cast<int>(state.range(0));
    const int method = KTV::Config::getString("AnatomicalCrownModel", "Method") == "PCA" ? 2 : 1;
    for (auto _ : state)
    {
        KTV::LSMCrown crown(tooth, method, 1, false);
        crown.setUpdateOption(false);
        crown.setShapeWeightA(50);
        crown.update();
        benchmark::DoNotOptimize(crown.getCurrentVertices().data());
    }
}
BENCHMARK(BM_CrownBuild)->DenseRange(2, 15)->Unit(benchmark::kMillisecond);

// One arch for the gap runs, its crowns placed.
KTV::Arch& gapArch()
{
    prepareData();
    static std::unique_ptr<KTV::Arch> arch = []
    {
        auto built = std::make_unique<KTV::Arch>(107, 0);
        built->alignToMeanShape();
        return built;
    }();
    return *arch;
}

// The arch's gap rays: from every "right" region vertex of the second crown of each neighbour
// pair along that crown's x axis, both ways into the first crown.
struct GapRays
{
    std::vector<std::size_t> target;
    std::vector<KTV::Point3> origins;
    std::vector<KTV::Vector3> directions;
};

const GapRays& gapRays()
{
    static const GapRays rays = []
    {
        KTV::Arch& arch = gapArch();
        GapRays out;
        for (std::size_t i = 0; i + 1 < arch.crowns.size(); ++i)
        {
            KTV::LSMCrown* next = arch.crowns[i + 1];
            const KTV::XForm placement = next->getXForm();
            const KTV::Vector3 d = placement.rotate(KTV::Vector3(1.0, 0.0, 0.0));
            const std::vector<KTV::Point3>& vertices = next->getCurrentVertices();
            const auto regions = next->getRegions();
            const auto right = regions.find("right");
            if (right == regions.end())
                continue;
            for (std::uint32_t index : right->second)
                if (index < vertices.size())
                {
                    out.target.push_back(i);
                    out.origins.push_back(placement.transformPoint(vertices[index]));
                    out.directions.push_back(d);
                }
        }
        return out;
    }();
    return rays;
}

// The gap step's query: the nearest hit both ways in the first crown's octree.
void BM_ArchGapRays(benchmark::State& state)
{
    KTV::Arch& arch = gapArch();
    const GapRays& rays = gapRays();
    std::vector<KTV::Octree*> trees;
    for (KTV::LSMCrown* crown : arch.crowns)
    {
        trees.push_back(&crown->getOctree());
        trees.back()->setTransform(crown->getXForm());
    }
    for (auto _ : state)
    {
        double total = 0.0;
        for (std::size_t k = 0; k < rays.origins.size(); ++k)
        {
            KTV::Point3 hit;
            double distance = 0.0;
            int triangle = -1;
            bool behind = false;
            if (trees[rays.target[k]]->intersectRay(rays.origins[k], rays.directions[k], hit, distance,
                                                    triangle, true, behind, false,
                                                    std::numeric_limits<double>::max()))
                total += behind ? -distance : distance;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rays.origins.size()));
}
BENCHMARK(BM_ArchGapRays)->Unit(benchmark::kMicrosecond)->Repetitions(5);

#if defined(KTV_BENCH_WITH_CGAL)
using Kernel = CGAL::Simple_cartesian<double>;
using CgalTriangles = std::vector<Kernel::Triangle_3>;
using CgalTree = CGAL::AABB_tree<
    CGAL::AABB_traits<Kernel, CGAL::AABB_triangle_primitive<Kernel, CgalTriangles::iterator>>>;

// The same rays, both ways, against an AABB tree of each first crown placed like its octree.
void BM_ArchGapRaysCgal(benchmark::State& state)
{
    KTV::Arch& arch = gapArch();
    const GapRays& rays = gapRays();
    const std::size_t n = arch.crowns.size();
    std::vector<CgalTriangles> triangles(n);
    std::vector<std::unique_ptr<CgalTree>> trees(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        KTV::LSMCrown* crown = arch.crowns[i];
        crown->getOctree();
        const KTV::XForm placement = crown->getXForm();
        const KTV::CObj3D& mesh = crown->getMesh(false);
        auto point = [&](int v)
        {
            const KTV::Point3 p = placement.transformPoint(mesh.points[static_cast<std::size_t>(v)]);
            return Kernel::Point_3(p.x, p.y, p.z);
        };
        for (const auto& f : mesh.faces)
            triangles[i].emplace_back(point(f[0]), point(f[1]), point(f[2]));
        trees[i] = std::make_unique<CgalTree>(triangles[i].begin(), triangles[i].end());
    }
    for (auto _ : state)
    {
        double total = 0.0;
        for (std::size_t k = 0; k < rays.origins.size(); ++k)
        {
            const KTV::Point3& p = rays.origins[k];
            const KTV::Vector3& d = rays.directions[k];
            const Kernel::Point_3 origin(p.x, p.y, p.z);
            double best = std::numeric_limits<double>::max();
            for (double sign : {1.0, -1.0})
            {
                const auto found = trees[rays.target[k]]->first_intersection(
                    Kernel::Ray_3(origin, Kernel::Vector_3(sign * d.x, sign * d.y, sign * d.z)));
                if (!found)
                    continue;
                if (const Kernel::Point_3* hit = boost::get<Kernel::Point_3>(&found->first))
                    best = std::min(best, std::sqrt(CGAL::squared_distance(origin, *hit)));
            }
            if (best < std::numeric_limits<double>::max())
                total += best;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rays.origins.size()));
}
BENCHMARK(BM_ArchGapRaysCgal)->Unit(benchmark::kMicrosecond)->Repetitions(5);
#endif

} // namespace

int main(int argc, char** argv)
{
    // The shipped logging configuration's level: unconfigured, every crown thread would format its
    // registration matrices and pass them through log4cxx at DEBUG.
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getWarn());
    // 14 crown threads at most; the speed-up asked is 8 on a machine of 15 cores or more.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const double speedUp = std::min(8.0, std::min(14.0, static_cast<double>(cores)) * 8.0 / 14.0);
    return KTV::bench::runWithRatios(
        argc, argv,
        {{"BM_ArchBuildThreaded/repeats:5", "BM_ArchBuildOneThread/repeats:5", 1.0 / speedUp,
          "threaded <= 1/" + std::to_string(speedUp).substr(0, 4) + " of one thread"},
         {"BM_ArchGapRays/repeats:5", "BM_ArchGapRaysCgal/repeats:5", 1.0,
          "<= 1 (as many rays per second as CGAL)"}});
}

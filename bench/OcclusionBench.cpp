// The occlusal evaluation's distance and contact queries over the probes of a 300k-triangle cast
// pair, the distances beside CGAL's AABB tree; the virtual articulator's contact update (20k close points
// over a 200k-triangle lower cast) with its 32 workers threaded and inline, beside the same rays through
// CGAL's AABB tree single-threaded and through oneTBB's parallel_for over our octree, and the share of one
// update that starting and joining the 32 workers takes. Hits, gaps and contacts of the peers are checked
// against ours before any time counts; the ratio table at the end puts each figure beside its target.

#include "PeerRatios.h"

#include "design/features/CObj3D.h"
#include "design/occlusion/ExcursionManager.h"
#include "design/occlusion/JawKinematics.h"
#include "design/occlusion/OccEvalProbePoint.h"
#include "design/occlusion/OcclusalEvaluator.h"
#include "design/occlusion/SubUpdateContacts.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "services/ThreadPool.h"

#include <benchmark/benchmark.h>
#include <tbb/parallel_for.h>

#ifdef KTV_BENCH_WITH_CGAL
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace KTV::detail
{
// Places the evaluator's arches, settings and probes as a reload would (the evaluator's tests do
// the same).
struct OcclusalEvaluatorAccess
{
    static void place(OcclusalEvaluator& e, const CObj3D& lower, const CObj3D& upper,
                      const std::vector<Point3>& probes)
    {
        e.m_lowerOctree.setMesh(lower);
        e.m_upperOctree.setMesh(upper);
        e.m_evaluatedJaw = 102;
        e.m_opposingJaw = 101;
        e.m_contactThreshold = 0.1;
        e.m_minClusterDistance = 0.2;
        e.m_probes.clear();
        for (const Point3& p : probes)
        {
            OccEvalProbePoint probe;
            probe.point = p;
            e.m_probes.push_back(probe);
        }
    }
    static const std::vector<OccEvalProbePoint>& probes(const OcclusalEvaluator& e) { return e.m_probes; }
};
} // namespace KTV::detail

namespace
{

using namespace KTV;

constexpr int kCase = 8080;
constexpr double kNoGap = 3.4028234663852886e38;
constexpr double kThreshold = 0.005;

double lowerHeight(double x, double y)
{
    return 0.3 * std::sin(0.7 * x) * std::cos(0.5 * y);
}

// A height field of (n + 1) x (n + 1) vertices over [-half, half]^2 shifted by (shift, shift / 2),
// wound up or down.
CObj3D heightGrid(int n, double half, double shift, bool up,
                  const std::function<double(double, double, int)>& height)
{
    CObj3D grid;
    const double step = 2 * half / n;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
        {
            const double x = -half + shift + i * step, y = -half + 0.5 * shift + j * step;
            grid.addPoint(Point3(x, y, height(x, y, j * (n + 1) + i)));
        }
    const int w = n + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            const int k = j * w + i;
            if (up)
            {
                grid.addFace(IndexTriple(k, k + 1, k + w));
                grid.addFace(IndexTriple(k + 1, k + w + 1, k + w));
            }
            else
            {
                grid.addFace(IndexTriple(k, k + w, k + 1));
                grid.addFace(IndexTriple(k + 1, k + w, k + w + 1));
            }
        }
    grid.ensureOctree();
    return grid;
}

// The articulator scene, made once: the lower cast, the upper one whose first 20000 vertices are
// the close points (a few within the contact threshold, a few inside the lower cast), the
// kinematics and the manager after its first update.
struct Scene
{
    Scene()
    {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("ktv-bench-occlusion-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "models" / std::to_string(kCase));
        setEnv("QUORVANE_DATA_DIR", root.string());
        setEnv("QUORVANE_ENV", "");
        std::ofstream file(root / "models" / std::to_string(kCase) / (std::to_string(kCase) + "-va.txt"));
        for (int s = 0; s < 20000; s += 10)
            file << s << "\n";
        file.close();
        lower = heightGrid(316, 20.0, 0.0, true, [](double x, double y, int) { return lowerHeight(x, y); });
        // Inside the lower cast's outline and shifted off its grid lines and diagonals: no ray
        // meets an edge of it (the octree's ray test misses a hit exactly on an inner edge).
        upper = heightGrid(
            141, 19.0, 0.01234, false,
            [](double x, double y, int i)
            {
                const double gap = i % 97 == 0 ? -0.003 : i % 53 == 0 ? 0.002 : 0.02 + 0.001 * (i % 31);
                return lowerHeight(x, y) + gap;
            });
        manager = std::make_unique<ExcursionManager>(&upper, &lower, &upper, &lower, &jaw, XForm(), &none,
                                                     &none, false, kCase);
        std::filesystem::remove_all(root);
        if (!manager->ok() || manager->closePoints().size() != 20000)
            throw std::runtime_error("the articulator scene has no 20000 close points");
    }

    CObj3D lower;
    CObj3D upper;
    JawKinematics jaw{XForm()};
    ObstructionList none;
    std::unique_ptr<ExcursionManager> manager;
};

Scene& scene()
{
    static Scene s;
    return s;
}

// One close point's ray answer: the signed gap, or no hit.
struct Gap
{
    bool hit = false;
    double gap = 0.0;
    int triangle = -1;
};

Gap oursAt(const Scene& s, const Point3& c)
{
    const Vector3 up = s.jaw.toothFrame().zAxis;
    Gap g;
    Point3 hit;
    double t = 0.0;
    if (s.lower.intersectRay(c, -up, hit, t, g.triangle, false, false, kNoGap))
        g = {true, t, g.triangle};
    else if (s.lower.intersectRay(c, up, hit, t, g.triangle, false, false, kNoGap))
        g = {true, -t, g.triangle};
    return g;
}

// Upper contacts in close-point order from per-point answers (close point i is upper vertex i).
std::vector<int> contactsOf(const std::vector<Gap>& gaps)
{
    std::vector<int> contacts;
    for (std::size_t i = 0; i < gaps.size(); ++i)
        if (gaps[i].hit && std::fabs(gaps[i].gap) < kThreshold)
            contacts.push_back(static_cast<int>(i));
    return contacts;
}

void checkContacts(const std::vector<Gap>& gaps, const char* who)
{
    const Scene& s = scene();
    const std::vector<int> ours = s.manager->upperContacts();
    if (contactsOf(gaps) != ours)
        throw std::runtime_error(std::string(who) + ": contacts differ from the contact update's");
    double minimum = kNoGap;
    for (const Gap& g : gaps)
        if (g.hit)
            minimum = std::min(minimum, g.gap);
    if (std::fabs(minimum - s.manager->minGap()) > 1e-9)
        throw std::runtime_error(std::string(who) + ": the smallest gap differs");
}

// The evaluated lower arch and the opposing upper one, 300k triangles together, in the plane y with
// the evaluation direction +y; one probe on every 4th lower vertex.
struct EvaluationScene
{
    EvaluationScene()
    {
        auto field = [](int n, double shift, bool up, const std::function<double(double, double)>& height)
        {
            CObj3D grid =
                heightGrid(n, 20.0, shift, up, [&](double x, double z, int) { return height(x, z); });
            for (Point3& p : grid.points)
                p = Point3(p.x, p.z, p.y); // the field's height along y
            return grid;
        };
        lower = field(273, 0.0, false, [](double x, double z) { return lowerHeight(x, z); });
        upper = field(273, 0.01234, true,
                      [](double x, double z) { return lowerHeight(x, z) + 0.05 + 0.02 * std::sin(x); });
        for (std::size_t v = 0; v < lower.points.size(); v += 4)
            probes.push_back(lower.points[v]);
        detail::OcclusalEvaluatorAccess::place(evaluator, lower, upper, probes);
    }
    CObj3D lower;
    CObj3D upper;
    std::vector<Point3> probes;
    OcclusalEvaluator evaluator{nullptr};
};

EvaluationScene& evaluationScene()
{
    static EvaluationScene s;
    return s;
}

void BM_ComputeDist(benchmark::State& state)
{
    EvaluationScene& s = evaluationScene();
    Point3 contact;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.evaluator.computeDist(contact, Vector3(0, 1, 0), XForm()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * s.probes.size()));
}

void BM_ComputeContacts(benchmark::State& state)
{
    EvaluationScene& s = evaluationScene();
    Point3 contact;
    s.evaluator.computeDist(contact, Vector3(0, 1, 0), XForm());
    for (auto _ : state)
        s.evaluator.computeContacts(XForm());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * s.probes.size()));
}

void setThreaded(bool on)
{
    Config::overrideItem("Multithreading", "Enable", on ? "yes" : "no");
}

void BM_UpdateContacts(benchmark::State& state)
{
    Scene& s = scene();
    setThreaded(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.manager->updateContacts());
    setThreaded(true);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * s.manager->closePoints().size()));
}

// The same rays through our octree, split by oneTBB over the machine's threads.
void BM_TbbParallelFor(benchmark::State& state)
{
    Scene& s = scene();
    const std::vector<Point3>& points = s.manager->closePoints();
    std::vector<Gap> gaps(points.size());
    auto cast = [&] {
        tbb::parallel_for(std::size_t(0), points.size(),
                          [&](std::size_t i) { gaps[i] = oursAt(s, points[i]); });
    };
    cast();
    checkContacts(gaps, "oneTBB");
    for (auto _ : state)
    {
        cast();
        benchmark::DoNotOptimize(gaps.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points.size()));
}

// Starting and joining the 32 threaded workers of one update over empty ranges.
void BM_WorkerStartUp(benchmark::State& state)
{
    Scene& s = scene();
    setThreaded(true);
    const unsigned bounds[] = {0, 0};
    const Vector3 up = s.jaw.toothFrame().zAxis;
    const std::vector<Point3>& points = s.manager->closePoints();
    const std::vector<int> indices(points.size(), 0);
    for (auto _ : state)
    {
        ThreadPool pool;
        for (int k = 0; k < 32; ++k)
            pool.add(std::make_shared<SubUpdateContacts>(true, &bounds[0], &bounds[1], &points, &indices,
                                                         &s.lower, &up));
        pool.run();
    }
}

#ifdef KTV_BENCH_WITH_CGAL
using Kernel = CGAL::Simple_cartesian<double>;
using CgalTriangles = std::vector<Kernel::Triangle_3>;
using CgalTree = CGAL::AABB_tree<
    CGAL::AABB_traits<Kernel, CGAL::AABB_triangle_primitive<Kernel, CgalTriangles::iterator>>>;

// The nearest hit along the direction, as our one-directional ray query answers it.
bool cgalHit(const CgalTree& tree, const Point3& o, const Vector3& d, double& distance)
{
    const Kernel::Point_3 origin(o.x, o.y, o.z);
    const auto found = tree.first_intersection(Kernel::Ray_3(origin, Kernel::Vector_3(d.x, d.y, d.z)));
    if (!found)
        return false;
    const Kernel::Point_3* p = boost::get<Kernel::Point_3>(&found->first);
    if (!p)
        return false;
    distance = std::sqrt(CGAL::squared_distance(origin, *p));
    return true;
}

CgalTriangles cgalTrianglesOf(const CObj3D& mesh)
{
    CgalTriangles faces;
    faces.reserve(mesh.faces.size());
    auto at = [&](int i)
    {
        const Point3& p = mesh.points[static_cast<std::size_t>(i)];
        return Kernel::Point_3(p.x, p.y, p.z);
    };
    for (const IndexTriple& f : mesh.faces)
        faces.emplace_back(at(f[0]), at(f[1]), at(f[2]));
    return faces;
}

void BM_CgalSingleThreaded(benchmark::State& state)
{
    Scene& s = scene();
    CgalTriangles faces = cgalTrianglesOf(s.lower);
    CgalTree tree(faces.begin(), faces.end());
    tree.build();
    const Vector3 up = s.jaw.toothFrame().zAxis;
    const std::vector<Point3>& points = s.manager->closePoints();
    std::vector<Gap> gaps(points.size());
    auto cast = [&]
    {
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            double t = 0.0;
            if (cgalHit(tree, points[i], -up, t))
                gaps[i] = {true, t, -1};
            else if (cgalHit(tree, points[i], up, t))
                gaps[i] = {true, -t, -1};
            else
                gaps[i] = Gap();
        }
    };
    cast();
    // Both ways agree ray by ray before any time counts.
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Gap ours = oursAt(s, points[i]);
        if (ours.hit != gaps[i].hit || (ours.hit && std::fabs(ours.gap - gaps[i].gap) > 1e-9))
            throw std::runtime_error("CGAL and the octree disagree at close point " + std::to_string(i) +
                                     ": " + std::to_string(ours.hit) + " " + std::to_string(ours.gap) +
                                     " / " + std::to_string(gaps[i].hit) + " " + std::to_string(gaps[i].gap));
    }
    checkContacts(gaps, "CGAL");
    for (auto _ : state)
    {
        cast();
        benchmark::DoNotOptimize(gaps.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points.size()));
}

// computeDist's casts: the nearest hit either way along +y, negative behind.
void BM_CgalProbeDistances(benchmark::State& state)
{
    EvaluationScene& s = evaluationScene();
    CgalTriangles faces = cgalTrianglesOf(s.upper);
    CgalTree tree(faces.begin(), faces.end());
    tree.build();
    const Vector3 d(0, 1, 0);
    std::vector<double> distances(s.probes.size());
    auto cast = [&]
    {
        for (std::size_t i = 0; i < s.probes.size(); ++i)
        {
            double ahead = 0.0, behind = 0.0;
            const bool a = cgalHit(tree, s.probes[i], d, ahead);
            const bool b = cgalHit(tree, s.probes[i], -d, behind);
            distances[i] = a && (!b || ahead <= behind) ? ahead : b ? -behind : kNoGap;
        }
    };
    cast();
    Point3 contact;
    s.evaluator.computeDist(contact, d, XForm());
    const auto& probes = detail::OcclusalEvaluatorAccess::probes(s.evaluator);
    for (std::size_t i = 0; i < probes.size(); ++i)
    {
        const double ours = probes[i].distance;
        const double peer = std::min(distances[i], OcclusalEvaluator::s_maxProbeDistance);
        if (std::fabs(ours - peer) > 1e-9)
            throw std::runtime_error("CGAL and the evaluator disagree at probe " + std::to_string(i));
    }
    for (auto _ : state)
    {
        cast();
        benchmark::DoNotOptimize(distances.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * s.probes.size()));
}
#endif

} // namespace

int main(int argc, char** argv)
{
    using KTV::bench::RatioTarget;
    scene();
    benchmark::RegisterBenchmark("UpdateContacts/Inline", BM_UpdateContacts)
        ->Arg(0)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("UpdateContacts/Threaded", BM_UpdateContacts)
        ->Arg(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("UpdateContacts/TbbParallelFor", BM_TbbParallelFor)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("UpdateContacts/WorkerStartUp", BM_WorkerStartUp)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Evaluation/ComputeDist", BM_ComputeDist)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Evaluation/ComputeContacts", BM_ComputeContacts)
        ->Unit(benchmark::kMillisecond);
    std::vector<RatioTarget> targets{
        {"UpdateContacts/Threaded/1/real_time", "UpdateContacts/Inline/0",
         std::numeric_limits<double>::infinity(), "speed-up of the 32 workers (inline / threaded)",
         [](double ours, double peer) { return peer / ours; }},
        {"UpdateContacts/Threaded/1/real_time",
         "UpdateContacts/TbbParallelFor/real_time",
         std::numeric_limits<double>::infinity(),
         "reported (32 workers against oneTBB)",
         {}},
        {"UpdateContacts/WorkerStartUp/real_time",
         "UpdateContacts/Threaded/1/real_time",
         std::numeric_limits<double>::infinity(),
         "start-up share of one threaded update",
         {}},
    };
#ifdef KTV_BENCH_WITH_CGAL
    benchmark::RegisterBenchmark("UpdateContacts/CgalSingleThreaded", BM_CgalSingleThreaded)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Evaluation/CgalProbeDistances", BM_CgalProbeDistances)
        ->Unit(benchmark::kMillisecond);
    targets.push_back({"Evaluation/ComputeDist",
                       "Evaluation/CgalProbeDistances",
                       2.0,
                       "<= 2 (within 2x of CGAL single-threaded)",
                       {}});
    targets.push_back({"UpdateContacts/Inline/0",
                       "UpdateContacts/CgalSingleThreaded",
                       2.0,
                       "<= 2 (inline within 2x of CGAL)",
                       {}});
#endif
    return KTV::bench::runWithRatios(argc, argv, targets);
}

// The statistical crown's surface queries and sculpting on a 10k-vertex crown: its signed distances
// along the vertex normals to a 100k-triangle sphere that crosses it against CGAL's AABB tree
// casting the same lines both ways on the same triangles (the distances compared first); one
// overlap cut against a 100k-triangle sphere sunk into its occlusal top (overlapping vertices
// before and after it printed); a brush stroke's whole-mesh weight loop, and its smoothing walk,
// whose visits follow the brush's area (visits over the vertices inside the brush printed).

#include "PeerRatios.h"

#include "design/features/CObj3D.h"
#include "design/lsmcrown/LSMCrown.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "tools/fixtures/LsmTemplates.h"

#include <benchmark/benchmark.h>

#ifdef KTV_BENCH_WITH_CGAL
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::CObj3D;
using KTV::IndexTriple;
using KTV::LSMCrown;
using KTV::Point3;
using KTV::Vector3;

constexpr double kMiss = 3.4028234663852886e38;

// Shape data of tooth 19: a closed crown of 100 rings of 100 vertices and its apex (10001).
const KTV::fixtures::DataRoot& shapeData()
{
    static const KTV::fixtures::DataRoot* data = []
    {
        auto* root = new KTV::fixtures::DataRoot("lsmcrown-sculpt-bench");
        KTV::fixtures::TemplateShape shape;
        shape.rows = 100;
        shape.cols = 100;
        shape.crown = true;
        KTV::fixtures::writeTemplate(root->acm(), "19", {"19"}, shape);
        return root;
    }();
    return *data;
}

std::unique_ptr<LSMCrown> makeCrown()
{
    shapeData();
    auto crown = std::make_unique<LSMCrown>(19, 2, 0, false);
    crown->morphingOn = false;
    crown->update();
    return crown;
}

// A closed UV sphere of 2 * 224 * 223 (99 904) triangles, outward.
CObj3D sphereMesh(const Point3& centre, double radius)
{
    const int rings = 224;
    const int segments = 224;
    const double pi = 3.14159265358979323846;
    CObj3D sphere;
    sphere.addPoint(Point3(centre.x, centre.y + radius, centre.z));
    for (int r = 1; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
        {
            const double a = pi * r / rings, b = 2.0 * pi * s / segments;
            sphere.addPoint(Point3(centre.x + radius * std::sin(a) * std::cos(b),
                                   centre.y + radius * std::cos(a),
                                   centre.z + radius * std::sin(a) * std::sin(b)));
        }
    const int last = 1 + (rings - 1) * segments;
    sphere.addPoint(Point3(centre.x, centre.y - radius, centre.z));
    auto at = [&](int r, int s) { return 1 + (r - 1) * segments + (s % segments); };
    for (int s = 0; s < segments; ++s)
    {
        sphere.addFace(IndexTriple(0, at(1, s + 1), at(1, s)));
        for (int r = 1; r + 1 < rings; ++r)
        {
            sphere.addFace(IndexTriple(at(r, s), at(r, s + 1), at(r + 1, s)));
            sphere.addFace(IndexTriple(at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)));
        }
        sphere.addFace(IndexTriple(last, at(rings - 1, s), at(rings - 1, s + 1)));
    }
    sphere.ensureOctree();
    return sphere;
}

// The crown, and a sphere half its width across sunk into its occlusal third.
struct Scene
{
    Scene() : crown(makeCrown())
    {
        const std::vector<Point3>& v = crown->getMesh(false).points;
        Point3 low = v.front(), high = v.front();
        for (const Point3& p : v)
        {
            low = Point3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = Point3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
        const double width = std::max(high.x - low.x, high.z - low.z);
        sphere =
            sphereMesh(Point3(0.5 * (low.x + high.x), low.y + 0.2 * (high.y - low.y), 0.5 * (low.z + high.z)),
                       0.25 * width);
        const Point3 top =
            *std::min_element(v.begin(), v.end(), [](const Point3& a, const Point3& b) { return a.y < b.y; });
        dent = sphereMesh(Point3(top.x, top.y - 2.0, top.z), 3.0);
    }
    std::unique_ptr<LSMCrown> crown;
    CObj3D sphere;
    // A sphere of 3 mm sunk 1 mm into the occlusal top: the neighbour the cut clears.
    CObj3D dent;
};

Scene& scene()
{
    static Scene* s = new Scene();
    return *s;
}

void oursDistances(benchmark::State& state)
{
    Scene& s = scene();
    std::vector<double> out;
    for (auto _ : state)
    {
        s.crown->distancesToSurface(out, s.sphere.octree, true, 0);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["vertices"] = double(out.size());
    state.counters["triangles"] = double(s.sphere.faces.size());
    state.counters["rays/s"] =
        benchmark::Counter(double(out.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

#ifdef KTV_BENCH_WITH_CGAL
using Kernel = CGAL::Simple_cartesian<double>;
using CgalTriangles = std::vector<Kernel::Triangle_3>;
using CgalTree = CGAL::AABB_tree<
    CGAL::AABB_traits<Kernel, CGAL::AABB_triangle_primitive<Kernel, CgalTriangles::iterator>>>;

double firstHit(const CgalTree& tree, const Kernel::Point_3& origin, const Kernel::Vector_3& direction)
{
    const auto hit = tree.first_intersection(Kernel::Ray_3(origin, direction));
    if (hit)
        if (const Kernel::Point_3* q = boost::get<Kernel::Point_3>(&hit->first))
            return std::sqrt(CGAL::squared_distance(origin, *q));
    return kMiss;
}

// The nearest hit of the line both ways, negative behind, as the crown answers it.
void cgalDistances(const CgalTree& tree, const std::vector<Point3>& points,
                   const std::vector<Vector3>& normals, std::vector<double>& out)
{
    out.assign(points.size(), kMiss);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Kernel::Point_3 origin(points[i].x, points[i].y, points[i].z);
        const Kernel::Vector_3 d(normals[i].x, normals[i].y, normals[i].z);
        const double ahead = firstHit(tree, origin, d);
        const double behind = firstHit(tree, origin, -d);
        if (ahead < kMiss || behind < kMiss)
            out[i] = behind < ahead ? -behind : ahead;
    }
}

void cgalPeerDistances(benchmark::State& state)
{
    Scene& s = scene();
    CgalTriangles triangles;
    const std::vector<Point3>& sp = s.sphere.points;
    auto point = [&](int i)
    { return Kernel::Point_3(sp[std::size_t(i)].x, sp[std::size_t(i)].y, sp[std::size_t(i)].z); };
    for (const IndexTriple& f : s.sphere.faces)
        triangles.emplace_back(point(f[0]), point(f[1]), point(f[2]));
    CgalTree tree(triangles.begin(), triangles.end());
    tree.build();
    CObj3D& mesh = s.crown->getMesh(false);
    std::vector<Vector3> normals;
    mesh.computeVertexNormals(normals);
    const std::vector<Point3> points = mesh.points;

    // The same answers first: every vertex's distance within 1e-6 (hits and misses alike).
    std::vector<double> ours, peer;
    s.crown->distancesToSurface(ours, s.sphere.octree, true, 0);
    cgalDistances(tree, points, normals, peer);
    std::size_t differing = 0, hits = 0;
    for (std::size_t i = 0; i < ours.size(); ++i)
    {
        hits += peer[i] < kMiss ? 1 : 0;
        if (std::fabs(ours[i] - peer[i]) > 1e-6)
            ++differing;
    }
    if (differing != 0 || hits == 0)
    {
        state.SkipWithError((std::to_string(differing) + " of " + std::to_string(ours.size()) +
                             " distances differ from CGAL's, " + std::to_string(hits) + " hits")
                                .c_str());
        return;
    }
    std::vector<double> out;
    for (auto _ : state)
    {
        cgalDistances(tree, points, normals, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["hits"] = double(hits);
    state.counters["rays/s"] =
        benchmark::Counter(double(out.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
#endif

// Vertices whose lines along -y and along the normal both meet the surface behind them.
std::size_t overlapping(LSMCrown& crown, KTV::Octree& octree)
{
    std::vector<double> down, normal;
    crown.distancesToSurface(down, octree, false, 0);
    crown.distancesToSurface(normal, octree, true, 0);
    std::size_t count = 0;
    for (std::size_t i = 0; i < down.size(); ++i)
        count += down[i] < 0.0 && normal[i] < 0.0 ? 1 : 0;
    return count;
}

// One overlap cut of a fresh crown against the dent (the crown's set-up not timed).
void oursCutOverlap(benchmark::State& state)
{
    Scene& s = scene();
    std::size_t before = 0, after = 0, pushed = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<LSMCrown> crown = makeCrown();
        const std::size_t points = crown->morphPoints.size();
        before = overlapping(*crown, s.dent.octree);
        state.ResumeTiming();
        benchmark::DoNotOptimize(crown->cutOverlap(s.dent.octree));
        state.PauseTiming();
        after = overlapping(*crown, s.dent.octree);
        pushed = crown->morphPoints.size() - points;
        crown.reset();
        state.ResumeTiming();
    }
    state.counters["overlapping before"] = double(before);
    state.counters["overlapping after"] = double(after);
    state.counters["pushed points"] = double(pushed);
}

// The sculpting crown (about 43 x 22 x 11 mm, so the 1.5 mm brush covers a part of it).
struct Sculpted
{
    Sculpted() : crown(makeCrown())
    {
        CObj3D& mesh = crown->getMesh(false);
        mesh.buildVertexFaceLists();
        crown->neighbourLists = mesh.vertexNeighbours;
        centre = crown->morphPoints.empty() ? 0 : crown->morphPoints[0].vertexId;
    }
    std::unique_ptr<LSMCrown> crown;
    std::int32_t centre = 0;
};

Sculpted& sculpted()
{
    static Sculpted* s = new Sculpted();
    return *s;
}

// The whole-mesh weight loop of a stroke.
void oursBrushWeights(benchmark::State& state)
{
    Sculpted& s = sculpted();
    for (auto _ : state)
    {
        s.crown->computeBrushWeights(s.centre);
        benchmark::DoNotOptimize(s.crown->brushWeights.data());
    }
    state.counters["vertices"] = double(s.crown->brushWeights.size());
}

// The smoothing walk at a radius (range in hundredths): visited vertices against those inside the
// brush, which the walk must not exceed by more than its one-ring fringe.
void oursSmoothing(benchmark::State& state)
{
    Sculpted& s = sculpted();
    const double radius = double(state.range(0)) / 100.0;
    const std::vector<Point3>& v = s.crown->getMesh(false).points;
    const std::vector<Vector3> zero(v.size(), Vector3(0.0, 0.0, 0.0));
    std::size_t visits = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        s.crown->displacementSets = {zero};
        s.crown->currentDisplacementSet = 0;
        std::vector<bool> visited(v.size(), false);
        state.ResumeTiming();
        s.crown->smoothDisplacements(radius, s.centre, s.centre, visited);
        visits = std::size_t(std::count(visited.begin(), visited.end(), true));
    }
    const Point3& c = v[std::size_t(s.centre)];
    std::size_t inside = 0;
    for (const Point3& p : v)
        inside += c.distance(p) < radius ? 1 : 0;
    state.counters["visits"] = double(visits);
    state.counters["inside"] = double(inside);
    state.counters["visits/inside"] = inside ? double(visits) / double(inside) : 0.0;
    state.counters["vertices"] = double(v.size());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("DistancesToSurface/Ours/10k", oursDistances)->Unit(benchmark::kMillisecond);
#ifdef KTV_BENCH_WITH_CGAL
    benchmark::RegisterBenchmark("DistancesToSurface/CgalAabb/10k", cgalPeerDistances)
        ->Unit(benchmark::kMillisecond);
#endif
    benchmark::RegisterBenchmark("CutOverlap/Ours/10k", oursCutOverlap)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BrushWeights/Ours/10k", oursBrushWeights)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Smoothing/Ours/10k", oursSmoothing)
        ->Arg(150)
        ->Arg(300)
        ->Unit(benchmark::kMicrosecond);
    std::vector<KTV::bench::RatioTarget> targets;
#ifdef KTV_BENCH_WITH_CGAL
    targets.push_back({"DistancesToSurface/Ours/10k",
                       "DistancesToSurface/CgalAabb/10k",
                       2.0,
                       "<= 2x CGAL AABB rays (single thread)",
                       {}});
    targets.push_back({"CutOverlap/Ours/10k",
                       "DistancesToSurface/CgalAabb/10k",
                       std::numeric_limits<double>::infinity(),
                       "whole cut over one CGAL list (reported)",
                       {}});
#endif
    targets.push_back({"BrushWeights/Ours/10k", "BrushWeights/Ours/10k", 1.0, "< 1 ms",
                       [](double ours, double) { return ours * 1e3; }});
    targets.push_back({"Smoothing/Ours/10k/300",
                       "Smoothing/Ours/10k/150",
                       std::numeric_limits<double>::infinity(),
                       "time at twice the radius (area 4x; reported)",
                       {}});
    return KTV::bench::runWithRatios(argc, argv, targets);
}

// The thickness map of a cemented crown solid (a ray from every crown vertex against its normal
// onto the inner surface, the nearest inner vertex where it misses) against CGAL's AABB tree doing
// first intersection plus closest point on the same meshes, single-threaded; and full solid
// updates with and without the counterbore.

#include "PeerRatios.h"

#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Margin.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/CounterBore.h"
#include "geometry/vocabulary/OrientedPoint3.h"
#include "tools/fixtures/LsmTemplates.h"

#include <benchmark/benchmark.h>
#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#ifdef KTV_BENCH_WITH_CGAL
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>
#endif

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;

// Shape data whose dome has 141 x 141 = 19881 vertices.
const KTV::fixtures::DataRoot& shapeData()
{
    // Written on the first call and shared from then on. Being held by a plain pointer, the root
    // is not destroyed at process exit.
    static const KTV::fixtures::DataRoot* data = []
    {
        auto* root = new KTV::fixtures::DataRoot("cemented-solid-bench");
        KTV::fixtures::TemplateShape shape;
        shape.rows = 141;
        shape.cols = 141;
        KTV::fixtures::writeTemplate(root->acm(), "5", {"5"}, shape);
        return root;
    }();
    return *data;
}

// A closed sphere of about 50k triangles inside the crown: the inner surface.
vtkPolyData* innerSphere(const Point3& centre, double radius)
{
    // 124 rings of 200 points lie between the two poles, 24,802 points in all. The poles take 2 x
    // 200 triangles and the 123 bands 400 each, together 49,600.
    const int rings = 125;
    const int segments = 200;
    const double pi = 3.14159265358979323846;
    // Starts with one reference, which passes to the caller on return.
    auto* pd = vtkPolyData::New();
    vtkPoints* points = vtkPoints::New();
    // vtkPoints stores floats by default, which would round the computed coordinates.
    points->SetDataTypeToDouble();
    // Point 0 is the pole at the lowest y; the rings then climb along y as the polar angle t grows
    // from 0 to pi.
    points->InsertNextPoint(centre.x, centre.y - radius, centre.z);
    for (int i = 1; i < rings; ++i)
    {
        const double t = pi * i / rings;
        for (int j = 0; j < segments; ++j)
        {
            const double a = 2.0 * pi * j / segments;
            points->InsertNextPoint(centre.x + radius * std::sin(t) * std::cos(a),
                                    centre.y - radius * std::cos(t),
                                    centre.z + radius * std::sin(t) * std::sin(a));
        }
    }
    points->InsertNextPoint(centre.x, centre.y + radius, centre.z);
    vtkCellArray* cells = vtkCellArray::New();
    // Rings count from 1 because point 0 is a pole. The modulo closes each ring: id(1, 200) is 1
    // again, the same as id(1, 0), while id(2, 0) is 201.
    auto id = [&](int ring, int j) { return vtkIdType(1 + (ring - 1) * segments + (j % segments)); };
    const vtkIdType last = points->GetNumberOfPoints() - 1;
    for (int j = 0; j < segments; ++j)
    {
        // The fans at the poles and the quads between them wind consistently, with right-hand
        // normals pointing to the centre. Swapping two ids in just one of these triangles would
        // break that.
        const vtkIdType top[3] = {0, id(1, j + 1), id(1, j)};
        cells->InsertNextCell(3, top);
        const vtkIdType bottom[3] = {last, id(rings - 1, j), id(rings - 1, j + 1)};
        cells->InsertNextCell(3, bottom);
    }
    // Each pass joins ring i to ring i + 1, so i stops at 123; the last ring, 124, is closed by
    // the fan at the upper pole.
    for (int i = 1; i + 1 < rings; ++i)
        for (int j = 0; j < segments; ++j)
        {
            const vtkIdType a[3] = {id(i, j), id(i, j + 1), id(i + 1, j + 1)};
            const vtkIdType b[3] = {id(i, j), id(i + 1, j + 1), id(i + 1, j)};
            cells->InsertNextCell(3, a);
            cells->InsertNextCell(3, b);
        }
    pd->SetPoints(points);
    pd->SetPolys(cells);
    // The poly data took its own references in SetPoints and SetPolys, so these calls only give up
    // the local ones.
    points->Delete();
    cells->Delete();
    return pd;
}

// The crown, its solid and the crown's vertices, built once so that both thickness benchmarks
// measure the same geometry. The constructor's order matters: the template is written before the
// crown is made, and the crown is updated before its bounds and points are read.
struct Scene
{
    Scene()
    {
        shapeData();
        crown = std::make_unique<KTV::LSMCrown>(5, 2, 0, false);
        crown->update();
        solid = std::make_unique<KTV::CementedCrownSolid>(5, crown.get());
        // VTK orders the bounds as min and max of x, then y, then z. The sphere sits at the middle
        // of the box with a quarter of the x width as radius, so a crown 8 wide gets a sphere of
        // radius 2.
        double b[6];
        crown->polyData->GetBounds(b);
        const Point3 centre(0.5 * (b[0] + b[1]), 0.5 * (b[2] + b[3]), 0.5 * (b[4] + b[5]));
        solid->innerSurface = innerSphere(centre, 0.25 * (b[1] - b[0]));
        crown->getOrientedPoints(vertices);
    }
    // Declared before the solid, which is given a raw pointer to it: members are destroyed in
    // reverse order, so the crown outlives the solid.
    std::unique_ptr<KTV::LSMCrown> crown;
    std::unique_ptr<KTV::CementedCrownSolid> solid;
    std::vector<KTV::OrientedPoint3> vertices;
};

Scene& scene()
{
    // Built by whichever benchmark asks first, ahead of its timed loop.
    static Scene s;
    return s;
}

void ThicknessMap(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state)
    {
        s.solid->computeThicknessMap();
        benchmark::DoNotOptimize(s.solid->thickness.data());
    }
    // Counted from the oriented points, the same list the CGAL peer loops over.
    state.counters["vertices"] = double(s.vertices.size());
    state.counters["triangles"] = double(s.solid->innerSurface->GetNumberOfPolys());
}

#ifdef KTV_BENCH_WITH_CGAL
using Kernel = CGAL::Simple_cartesian<double>;
using CgalTriangles = std::vector<Kernel::Triangle_3>;
using CgalTree = CGAL::AABB_tree<
    CGAL::AABB_traits<Kernel, CGAL::AABB_triangle_primitive<Kernel, CgalTriangles::iterator>>>;

void CgalThicknessMap(benchmark::State& state)
{
    Scene& s = scene();
    vtkPolyData* inner = s.solid->innerSurface;
    CgalTriangles triangles;
    vtkCellArray* polys = inner->GetPolys();
    vtkIdType n = 0;
    const vtkIdType* ids = nullptr;
    auto point = [&](vtkIdType i)
    {
        double x[3];
        inner->GetPoint(i, x);
        return Kernel::Point_3(x[0], x[1], x[2]);
    };
    // Taking three ids per cell is enough, since innerSphere makes only triangles.
    for (polys->InitTraversal(); polys->GetNextCell(n, ids);)
        triangles.emplace_back(point(ids[0]), point(ids[1]), point(ids[2]));
    // The tree's primitives keep iterators into the vector, so it must be completely filled before
    // this line and must not grow or go away while the tree is in use.
    CgalTree tree(triangles.begin(), triangles.end());
    // Asks for the point search structure that gives closest_point a near starting guess, as every
    // vertex whose ray misses needs that query.
    tree.accelerate_distance_queries();
    std::vector<double> thickness;
    for (auto _ : state)
    {
        // Clearing keeps the capacity, so only the first pass pays for growing the vector.
        thickness.clear();
        for (const KTV::OrientedPoint3& p : s.vertices)
        {
            const Kernel::Point_3 origin(p.x, p.y, p.z);
            // The direction's length does not matter, because the thickness is measured between
            // the origin and the hit point.
            const Kernel::Ray_3 ray(origin, Kernel::Vector_3(-p.direction.x, -p.direction.y, -p.direction.z));
            const auto hit = tree.first_intersection(ray);
            if (hit)
            {
                // A ray lying in a triangle's plane can meet it in a segment instead of a point.
                // That case falls through to the closest point, just like a miss, so each vertex
                // adds exactly one value.
                if (const Kernel::Point_3* q = boost::get<Kernel::Point_3>(&hit->first))
                {
                    thickness.push_back(std::sqrt(CGAL::squared_distance(origin, *q)));
                    continue;
                }
            }
            thickness.push_back(std::sqrt(CGAL::squared_distance(origin, tree.closest_point(origin))));
        }
        benchmark::DoNotOptimize(thickness.data());
    }
    state.counters["vertices"] = double(s.vertices.size());
}
BENCHMARK(CgalThicknessMap)->Unit(benchmark::kMillisecond);
#endif

// A full update of a wired solid (inner abutment solid, crown, butt), forced each time.
void SolidUpdate(benchmark::State& state)
{
    const bool counterbore = state.range(0) != 0;
    // This benchmark does not use scene(), so it has to make sure itself that the template is
    // written before its crown is made.
    shapeData();
    KTV::LSMCrown crown(5, 2, 0, false);
    crown.setShoulderEnabled(false);
    KTV::CementedCrownSolid solid(5, &crown);
    KTV::Margin inner(100);
    KTV::Margin outer(100);
    KTV::MarginParameters m;
    m.setWidthFl(7.0);
    m.setWidthMd(6.0);
    inner.parameters = m;
    // The outer margin is 1.0 wider than the inner one in both directions: 8.0 against 7.0 and 7.0
    // against 6.0.
    m.setWidthFl(8.0);
    m.setWidthMd(7.0);
    outer.parameters = m;
    // The crown and the solid point to the same outer margin, and the solid and its inner solid to
    // the same inner one, so the parts are built on matching outlines.
    crown.margin = &outer;
    solid.innerMargin = &inner;
    solid.crownMargin = &outer;
    solid.innerSolid->setMargin(&inner);
    KTV::TransformParameters record;
    solid.setTransforms(&record, &record, &record);
    solid.setPoi(0.0, 1.0, 0.0);
    KTV::CounterBore bore;
    bore.radius = 1.25;
    bore.height = 1.2;
    // The bore is attached in both variants, so the flag on the next line is the only difference
    // between argument 0 and argument 1.
    solid.counterBore = &bore;
    solid.counterboreEnabled = counterbore;
    solid.buttHeight = 0.3;
    // Updated ahead of the loop, so this first update of the margins is not timed.
    inner.update();
    outer.update();
    for (auto _ : state)
    {
        // Set in every pass, so that no pass depends on the flag surviving the previous update.
        solid.forceUpdate = true;
        benchmark::DoNotOptimize(solid.getPolyData().Get());
    }
    // Reports 0 triangles when the solid has no output, rather than reading through a null
    // pointer.
    state.counters["triangles"] = double(solid.output ? solid.output->GetNumberOfPolys() : 0);
}

BENCHMARK(ThicknessMap)->Unit(benchmark::kMillisecond);
// Runs as SolidUpdate/0 and SolidUpdate/1. Neither has a target in main, so they are timed without
// a ratio.
BENCHMARK(SolidUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Stays empty in a build without KTV_BENCH_WITH_CGAL, where the peer is not registered and
    // there is nothing to compare with.
    std::vector<KTV::bench::RatioTarget> targets;
#ifdef KTV_BENCH_WITH_CGAL
    targets.push_back(
        {"ThicknessMap", "CgalThicknessMap", 1.5, "<= 1.5x CGAL ray plus closest point", nullptr});
#endif
    return KTV::bench::runWithRatios(argc, argv, targets);
}

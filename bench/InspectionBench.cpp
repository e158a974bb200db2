// One inspection of a posterior abutment (tooth 19) among 200k-triangle contact surfaces and
// opposing teeth: the checks that read them called as the run calls them, and their ray and
// closest-point queries replayed on our octrees beside CGAL (an AABB tree for the two-way rays, a
// k-d tree for the nearest vertex the octree answers), single-threaded. Hits and distances are
// compared before timing.
#include "PeerRatios.h"

#include "BenchCaseFolder.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/MolarComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/ConnectionManager.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/MarginParameters.h"
#include "design/features/FeatureBox.h"
#include "design/inspection/InspectionToolComp.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/BaseSurface.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <benchmark/benchmark.h>
#include <log4cxx/logger.h>

#if defined(KTV_BENCH_WITH_CGAL)
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Orthogonal_k_neighbor_search.h>
#include <CGAL/Search_traits_3.h>
#include <CGAL/Simple_cartesian.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace KTV;

// Builds one synthetic tooth scene, times a whole inspection of it, and times a fixed set of ray
// and nearest-vertex queries on the octrees and, when KTV_BENCH_WITH_CGAL is defined, on CGAL. The
// scene, the queries and the CGAL structures are function-local statics, each built once on first
// use: queries() draws on scene(), and CgalSide on both. With CGAL, main first compares the
// answers of both sides and returns 1 if they differ. It then runs one untimed inspection, prints
// what that measured and passes the benchmark pairs and their limits to runWithRatios.
const brandel::CaseId kBenchCase(41);
constexpr int kTooth = 19;
// 317 x 317 grid points: 2 x 316 x 316 = 199712 triangles a surface.
constexpr unsigned kGridSide = 317;

// A wavy sheet through the centre spanned by the unit directions u and v, half wide each way,
// displaced along their normal by a few tenths.
PointMatrix wavySheet(const Point3& centre, const Vector3& u, const Vector3& v, double half)
{
    // The displacement follows u x v, so swapping the two directions flips the wave to the other
    // side. Both must be unit length and perpendicular for half to be a true distance.
    const Vector3 n = normalize(cross(u, v));
    PointMatrix grid(kGridSide, kGridSide);
    for (unsigned r = 0; r < kGridSide; ++r)
        for (unsigned c = 0; c < kGridSide; ++c)
        {
            // Columns run along u and rows along v, from -half to +half inclusive: with half = 12,
            // column 0 gives -12, column 158 gives 0 and column 316 gives +12, about 0.076 apart.
            const double a = -half + 2.0 * half * c / (kGridSide - 1);
            const double b = -half + 2.0 * half * r / (kGridSide - 1);
            // Stays within 0.3 either way, so a sheet placed 5.5 from a point keeps at least 5.2
            // from it along the normal.
            const double lift = 0.3 * std::sin(1.3 * a) * std::cos(0.9 * b);
            grid.getPoint(r, c) = Point3(centre + u * a + v * b + n * lift);
        }
    return grid;
}

// The settings root and site settings, and criteria rows for every item the posterior checks read.
void prepareCatalogue()
{
    // The environment, the files and the connection pool are process-wide, so the static
    // initialiser sets them up once however often this is called.
    static const bool done = []
    {
        const std::filesystem::path folder = KTV::bench::makeBenchCaseFolder("inspection");
        // The core completion reads the material-prefixed wall thickness of the site settings.
        std::filesystem::create_directories(folder / "app");
        // The unnamed stream closes at the end of the statement, so the settings file is complete
        // before the session is reset.
        std::ofstream(folder / "app" / "defaults.txt") << "*Constants*Titanium.MinimumWallThickness: 0.2\n"
                                                          "*Constants*Zirconia.MinimumWallThickness: 0.2\n";
        setEnv("QUORVANE_APP", "app");
        setEnv("QUORVANE_PUBLIC", folder.string());
        // Comes after both variables are set, so that settings read from here on are looked up in
        // the bench folder.
        Session::reset();
        std::ofstream xml(folder / "inspectioncriteria.xml");
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVANE_CASE_XML_2_4><TOOTH "
               "number=\"2147483647\">";
        // Every item gets the same bounds, tolerances and ideal value; only the name differs. A
        // check that reads a further item needs its name added here.
        for (const char* item : {"MarginDepthFacial",
                                 "MarginDepthLingual",
                                 "MarginDepthMesial",
                                 "MarginDepthDistal",
                                 "MarginHeightFacial",
                                 "MarginHeightLingual",
                                 "MarginHeightMesial",
                                 "MarginHeightDistal",
                                 "AbutmentHeight",
                                 "MDAngleOffset",
                                 "CoreHexAngle",
                                 "AbutmentCoreCompletion",
                                 "AbutmentTaper",
                                 "AbutmentShoulderDifference",
                                 "AbutmentAdjacentShoulderDifference",
                                 "OcclusalClearance",
                                 "OcclusalReduction",
                                 "IncisalClearance",
                                 "LateralClearanceMesial",
                                 "LateralClearanceDistal",
                                 "LateralReductionFacial",
                                 "LateralReductionLingual",
                                 "IncisalReduction",
                                 "EPSCurvature"})
            xml << "<RECORD name=\"ozt_inspection_criteria\"><PARAMETER name=\"Uf_insp_item\">" << item
                << "</PARAMETER><PARAMETER name=\"Uf_lower_bound_f1\">0</PARAMETER>"
                << "<PARAMETER name=\"Uf_upper_bound_f1\">100</PARAMETER>"
                << "<PARAMETER name=\"Uf_lower_bound_i1\">0</PARAMETER>"
                << "<PARAMETER name=\"Uf_upper_bound_i1\">9</PARAMETER>"
                << "<PARAMETER name=\"Uf_lower_tol\">0.5</PARAMETER><PARAMETER "
                   "name=\"Uf_upper_tol\">0.5</PARAMETER>"
                << "<PARAMETER name=\"Uf_ideal_value\">1</PARAMETER>"
                << "<PARAMETER name=\"Uf_tooth_type\">Default</PARAMETER>"
                << "<PARAMETER name=\"Uf_apply_cond\">Default</PARAMETER></RECORD>";
        xml << "</TOOTH></QUORVANE_CASE_XML_2_4>\n";
        // This stream is still in scope, so it is closed by hand; otherwise the tail of the XML
        // could still sit in its buffer when the pool below is given the folder.
        xml.close();
        ConnectionManager* manager = DesignConnectionManager::getInstance();
        // The entry is keyed by the default pool's name: for a pool called main it would read
        // main.url=DRIVER={XML File};PATH= followed by the folder. The instance taken above is
        // released again once the pool is added.
        manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={XML File};PATH=" + folder.string() +
                          "\n");
        DesignConnectionManager::releaseInstance();
        return true;
    }();
    (void)done;
}

// A posterior tooth unit with its abutment, inspection tool, margin and molar crown, and the
// tooth output's contact surfaces and opposing teeth placed about them.
struct Scene
{
    // Components reached through raw pointers are hung into the tree with addChild and never
    // deleted here, while the contact surfaces and opposing teeth stay outside the tree, owned by
    // unique_ptr. The order matters: catalogue, then margin, then the abutment parts and crown
    // that use the margin's model, and last the sheets, which are placed from the finished crown
    // and abutment.
    Scene() : root(kBenchCase, 0)
    {
        prepareCatalogue();
        unit = new ToothUnitComp("ToothUnit", kBenchCase, kTooth);
        root.addChild(unit);
        abutment = new TitaniumAbutmentComp("Abutment", kBenchCase, kTooth, false);
        unit->addChild(abutment);
        tool = new InspectionToolComp("InspectionTool", kBenchCase, kTooth);
        abutment->addChild(tool);
        margin = new MarginComp("Margin", kBenchCase, kTooth);
        unit->addChild(margin);
        root.addChild(new InspectionReportComp("Inspection Report", kBenchCase, 0));
        MarginParameters parameters;
        parameters.setWidthMd(9.0);
        parameters.setWidthFl(9.5);
        parameters.setHeightFacial(1.0);
        parameters.setHeightLingual(1.2);
        parameters.setHeightLeft(1.5);
        parameters.setHeightRight(1.5);
        // The core and the base surface below take their parameters from the margin's model, so
        // the widths and heights have to be set before them.
        margin->setMarginParameters(parameters);
        if (AbutmentCore* core = abutment->getCore())
        {
            // The core shares the margin component's model instead of getting one of its own; the
            // base surface and the crown are given the same model further down, so all of them
            // refer to one margin.
            core->margin = margin->getMarginModel();
            core->marginParameters.assign(margin->getMarginModel()->parameters);
            core->setResolution(100);
            core->setPoiDirection(0.0, 1.0, 0.0);
        }
        if (AbutmentOcclusion* occlusion = abutment->getOcclusion())
        {
            const double up[3] = {0.0, 1.0, 0.0};
            occlusion->setPoiDirection(up);
        }
        if (OcclusalProfile* profile = abutment->getOcclusalProfile())
            profile->setPoiDirection(0.0, 1.0, 0.0);
        if (BaseSurface* base = abutment->getBaseSurface())
        {
            base->margin = margin->getMarginModel();
            base->marginParameters.assign(margin->getMarginModel()->parameters);
        }
        crown = new MolarComp("Crown", kBenchCase, kTooth);
        unit->addChild(crown);
        crown->getModel()->setMargin(margin->getMarginModel());

        // The crown's axes in world space are found by transforming its origin and a point one
        // unit along each axis and taking the difference, which cancels the translation.
        const Point3 o = crown->localToWorldPoint(Point3(0, 0, 0), false);
        dY = normalize(Vector3(o, crown->localToWorldPoint(Point3(0, -1, 0), false)));
        dZ = normalize(Vector3(o, crown->localToWorldPoint(Point3(0, 0, -1), false)));
        // In the crown's own axes this is (0,-1,0) x (0,0,-1) = (1,0,0), so dX follows the crown's
        // positive x while dY and dZ follow its negative y and z.
        dX = normalize(cross(dY, dZ));
        // The occlusion point moves from the abutment's frame to world space, because the two
        // sheets above the tooth are placed at set distances from it.
        const Point3 top = abutment->localToWorldPoint(abutment->getOcclusion()->getOcclusionPoint3(), false);
        // The facial and lingual sheets stand 5.5 to either side of the crown's origin, 11 apart,
        // each 24 wide and parallel to dX and dY apart from the wave.
        facial = std::make_unique<MeshSurfaceComp>("FacialContact", kBenchCase, kTooth,
                                                   wavySheet(Point3(o + dZ * 5.5), dX, dY, 12.0));
        lingual = std::make_unique<MeshSurfaceComp>("LingualContact", kBenchCase, kTooth,
                                                    wavySheet(Point3(o - dZ * 5.5), dX, dY, 12.0));
        occlusal = std::make_unique<MeshSurfaceComp>("OcclusalContact", kBenchCase, kTooth,
                                                     wavySheet(Point3(top + dY * 2.0), dX, dZ, 12.0));
        // Lies 1.5 beyond the occlusal sheet. Both are lifted by the same function of the same
        // offsets along the same normal, so the waves run in step and the sheets do not cross.
        const PointMatrix opposingGrid = wavySheet(Point3(top + dY * 3.5), dX, dZ, 15.0);
        opposing = std::make_unique<OpposingTeethComp>("OpposingTeeth", kBenchCase, kTooth, opposingGrid,
                                                       PointMatrix(kGridSide, kGridSide));
        // A reference to the list inside the box, so the points pushed here are what the checks
        // find when inspect() passes them the box.
        std::vector<Point3>& cusps = *box.pointList("cusp points");
        for (double x : {-5.0, 5.0, -5.0, 5.0})
            cusps.push_back(abutment->localToWorldPoint(Point3(x, -6.0, x > 0 ? 1.0 : -1.0), false));
    }

    // The posterior checks of the run that these inputs feed, in the run's order.
    void inspect()
    {
        // Enabling everything on each call gives every timed iteration the same set of checks.
        // Their outcomes are read from the tool's result afterwards, by the benchmark and by main.
        tool->setAllItemsEnabled(true);
        tool->inspectOcclusalClearance(abutment, opposing.get(), occlusal.get());
        tool->inspectOcclusalReduction(abutment, nullptr);
        tool->inspectMarginHeight(margin, abutment);
        tool->inspectTaper(abutment);
        tool->inspectCoreHeight(abutment, margin, nullptr, nullptr, &box);
        tool->inspectMinimumWallHeight(abutment, margin);
        tool->inspectCoreCompletion(abutment);
        tool->inspectEpsCurvature(abutment);
        tool->inspectShoulders(abutment);
        tool->inspectValidityAgainstDentition(crown, abutment, margin, &box, facial.get(), lingual.get(),
                                              occlusal.get(), opposing.get());
    }

    // Declared first and therefore destroyed last, after the box and the surfaces. The raw
    // pointers below refer to components in the tree under it.
    QuorvaneCaseComp root;
    ToothUnitComp* unit = nullptr;
    TitaniumAbutmentComp* abutment = nullptr;
    InspectionToolComp* tool = nullptr;
    MarginComp* margin = nullptr;
    CrownComp* crown = nullptr;
    // Unit directions in world space: dZ points from the crown to the facial sheet and dY from the
    // occlusion point to the occlusal and opposing ones.
    Vector3 dX, dY, dZ;
    FeatureBox box;
    std::unique_ptr<MeshSurfaceComp> facial, lingual, occlusal;
    std::unique_ptr<OpposingTeethComp> opposing;
};

// The one scene shared by all benchmarks. It lives until the program ends, so the octree pointers
// kept in Queries stay valid between benchmarks.
Scene& scene()
{
    static Scene s;
    return s;
}

// The checks' query kinds, from points about the abutment: two-way rays along the crown's facial
// direction into the facial contact surface and along its occlusal direction into the occlusal
// one, and nearest vertices of the opposing teeth.
struct Queries
{
    // The lists run in parallel: index k gives one ray's origin, direction and target octree, and
    // nearestFrom[k] is the same point as rayOrigins[k]. The octree pointers do not own anything.
    std::vector<Point3> rayOrigins;
    std::vector<Vector3> rayDirections;
    std::vector<const Octree*> rayTargets;
    std::vector<Point3> nearestFrom;
};

const Queries& queries()
{
    static const Queries q = []
    {
        Scene& s = scene();
        Queries out;
        // The fixed seed makes runs of the same build repeat the same points, and both sides read
        // them from this one list, so the comparison never mixes different inputs.
        std::mt19937 random(26124);
        // Points stray at most 3 from the crown's origin along each direction. The facial sheet is
        // 5.5 away with a wave of 0.3, so its rays start at least 2.2 short of it and well inside
        // its half width of 12.
        std::uniform_real_distribution<double> spread(-3.0, 3.0);
        const Point3 o = s.crown->localToWorldPoint(Point3(0, 0, 0), false);
        for (int i = 0; i < 2000; ++i)
        {
            const Point3 p(o + s.dX * spread(random) + s.dY * spread(random) + s.dZ * spread(random));
            // Even indices go to the facial sheet along dZ and odd ones to the occlusal sheet
            // along dY, 1000 rays each.
            const bool facial = i % 2 == 0;
            out.rayOrigins.push_back(p);
            out.rayDirections.push_back(facial ? s.dZ : s.dY);
            out.rayTargets.push_back(facial ? s.facial->getSurfaceOctree() : s.occlusal->getSurfaceOctree());
            out.nearestFrom.push_back(p);
        }
        return out;
    }();
    return q;
}

// Two-way ray distance (nearest hit either way, unsigned; -1 without a hit) and nearest vertex
// distance through our octrees.
void ourAnswers(std::vector<double>& rays, std::vector<double>& nearest)
{
    const Queries& q = queries();
    const Octree& opposing = *scene().opposing->getSurfaceOctree();
    // The caller's vectors are reused, so after the first iteration of a benchmark these calls
    // allocate nothing.
    rays.resize(q.rayOrigins.size());
    nearest.resize(q.nearestFrom.size());
    for (std::size_t k = 0; k < q.rayOrigins.size(); ++k)
    {
        Point3 hit;
        double distance = 0.0;
        int triangle = -1;
        bool behind = false;
        // The distance is used only when the call reports a hit. A real distance is never
        // negative, so -1 can mark a miss in the same list.
        rays[k] = q.rayTargets[k]->intersectRay(q.rayOrigins[k], q.rayDirections[k], hit, distance, triangle,
                                                true, behind, false, std::numeric_limits<double>::max())
                      ? distance
                      : -1.0;
    }
    for (std::size_t k = 0; k < q.nearestFrom.size(); ++k)
    {
        Point3 closest;
        int index = -1;
        nearest[k] = opposing.getClosestPoint(q.nearestFrom[k], closest, index);
    }
}

// Setup is not part of the time, because main has already built the scene and run one inspection
// before the benchmarks start. Each iteration inspects that same scene again.
void BM_InspectionPosterior(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state)
    {
        s.inspect();
        benchmark::DoNotOptimize(s.tool->getResult().getValue(43));
    }
}
// Repetitions(5) appends /repeats:5 to the benchmark's name, and main spells that suffix out in
// its pairs; changing the count here means changing it there.
BENCHMARK(BM_InspectionPosterior)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_InspectionQueries(benchmark::State& state)
{
    std::vector<double> rays, nearest;
    for (auto _ : state)
    {
        ourAnswers(rays, nearest);
        benchmark::DoNotOptimize(rays.data());
        benchmark::DoNotOptimize(nearest.data());
    }
    // Each iteration counts 4000 items: 2000 rays and 2000 nearest-vertex queries.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rays.size() + nearest.size()));
}
BENCHMARK(BM_InspectionQueries)->Unit(benchmark::kMicrosecond)->Repetitions(5);

#if defined(KTV_BENCH_WITH_CGAL)
using Kernel = CGAL::Simple_cartesian<double>;
using CgalTriangles = std::vector<Kernel::Triangle_3>;
using CgalTree = CGAL::AABB_tree<
    CGAL::AABB_traits<Kernel, CGAL::AABB_triangle_primitive<Kernel, CgalTriangles::iterator>>>;
using NearestTraits = CGAL::Search_traits_3<Kernel>;
using NearestSearch = CGAL::Orthogonal_k_neighbor_search<NearestTraits>;

// The same surfaces for CGAL: the contact surfaces' triangles, the opposing grid's points.
struct CgalSide
{
    // Fills the triangle lists first, then builds the trees over them, then maps each ray to its
    // tree.
    CgalSide()
    {
        Scene& s = scene();
        // The octrees' own triangles, so both sides query the same mesh.
        for (MeshSurfaceComp* surface : {s.facial.get(), s.occlusal.get()})
        {
            auto& list = triangles.emplace_back();
            const Octree& octree = *surface->getSurfaceOctree();
            auto at = [&](int i)
            {
                const Point3 p = octree.getPoint(i);
                return Kernel::Point_3(p.x, p.y, p.z);
            };
            for (int t = 0; t < octree.getTriangleCount(); ++t)
            {
                int a = 0, b = 0, c = 0;
                octree.getTriangle(t, a, b, c);
                list.emplace_back(at(a), at(b), at(c));
            }
        }
        // The trees keep iterators into these lists, so building starts only when every triangle
        // is in place. Adding to a list later would invalidate them.
        for (auto& list : triangles)
        {
            trees.push_back(std::make_unique<CgalTree>(list.begin(), list.end()));
            trees.back()->accelerate_distance_queries();
        }
        const PointMatrix& o = s.opposing->getGrid();
        std::vector<Kernel::Point_3> points;
        for (unsigned r = 0; r < o.rows(); ++r)
            for (unsigned c = 0; c < o.cols(); ++c)
                points.emplace_back(o.getPoint(r, c).x, o.getPoint(r, c).y, o.getPoint(r, c).z);
        nearestTree = std::make_unique<NearestSearch::Tree>(points.begin(), points.end());
        // CGAL would otherwise build the k-d tree lazily at the first search; building it here
        // keeps that cost out of the queries.
        nearestTree->build();
        const Queries& q = queries();
        // Turns the octree pointer of each ray into the index of the CGAL tree holding the same
        // triangles.
        for (std::size_t k = 0; k < q.rayTargets.size(); ++k)
            target.push_back(q.rayTargets[k] == s.facial->getSurfaceOctree() ? 0 : 1);
    }
    void answers(std::vector<double>& rays, std::vector<double>& nearest) const
    {
        const Queries& q = queries();
        rays.resize(q.rayOrigins.size());
        nearest.resize(q.nearestFrom.size());
        for (std::size_t k = 0; k < q.rayOrigins.size(); ++k)
        {
            const Point3& p = q.rayOrigins[k];
            const Vector3& d = q.rayDirections[k];
            const Kernel::Point_3 origin(p.x, p.y, p.z);
            double best = -1.0;
            // A CGAL ray runs one way only, so each query shoots forwards and backwards and keeps
            // the shorter distance: hits 2.5 ahead and 4 behind give 2.5. If neither hits, best
            // stays at -1, the same mark ourAnswers uses.
            for (double sign : {1.0, -1.0})
            {
                const auto found = trees[target[k]]->first_intersection(
                    Kernel::Ray_3(origin, Kernel::Vector_3(sign * d.x, sign * d.y, sign * d.z)));
                if (!found)
                    continue;
                // A ray lying in a triangle's plane meets it in a segment instead of a point; such
                // a result is passed over and leaves best as it was.
                if (const Kernel::Point_3* hit = boost::get<Kernel::Point_3>(&found->first))
                {
                    const double distance = std::sqrt(CGAL::squared_distance(origin, *hit));
                    if (best < 0.0 || distance < best)
                        best = distance;
                }
            }
            rays[k] = best;
        }
        for (std::size_t k = 0; k < q.nearestFrom.size(); ++k)
        {
            const Point3& p = q.nearestFrom[k];
            NearestSearch search(*nearestTree, Kernel::Point_3(p.x, p.y, p.z), 1);
            // The search returns squared distances, so the root is needed to compare with the
            // octree's plain distance. One neighbour is requested, and the tree is never empty, so
            // begin() is valid.
            nearest[k] = std::sqrt(search.begin()->second);
        }
    }

    // Declared before the trees, so it is destroyed after them and their iterators never outlive
    // the triangles.
    std::vector<CgalTriangles> triangles;
    std::vector<std::unique_ptr<CgalTree>> trees;
    std::unique_ptr<NearestSearch::Tree> nearestTree;
    // One entry per ray, parallel to Queries::rayTargets: 0 for the facial tree, 1 for the
    // occlusal one.
    std::vector<int> target;
};

const CgalSide& cgal()
{
    static const CgalSide side;
    return side;
}

void BM_InspectionQueriesCgal(benchmark::State& state)
{
    // Taken before the loop, so building the trees cannot fall into the measured time.
    const CgalSide& side = cgal();
    std::vector<double> rays, nearest;
    for (auto _ : state)
    {
        side.answers(rays, nearest);
        benchmark::DoNotOptimize(rays.data());
        benchmark::DoNotOptimize(nearest.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rays.size() + nearest.size()));
}
BENCHMARK(BM_InspectionQueriesCgal)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Both sides answer every query alike before anything is timed.
bool answersAgree()
{
    std::vector<double> ourRays, ourNearest, peerRays, peerNearest;
    ourAnswers(ourRays, ourNearest);
    cgal().answers(peerRays, peerNearest);
    std::size_t hits = 0, differ = 0;
    for (std::size_t k = 0; k < ourRays.size(); ++k)
    {
        hits += ourRays[k] >= 0.0;
        // A hit on one side and a miss on the other counts as different, as does a gap above 1e-9.
        // Two misses compare -1 with -1 and agree.
        if ((ourRays[k] < 0.0) != (peerRays[k] < 0.0) || std::fabs(ourRays[k] - peerRays[k]) > 1e-9)
        {
            // Only the first three ray differences are printed, but the increment in the condition
            // counts all of them.
            if (++differ <= 3)
                std::printf("ray %zu: %.12g against %.12g\n", k, ourRays[k], peerRays[k]);
        }
    }
    for (std::size_t k = 0; k < ourNearest.size(); ++k)
        if (std::fabs(ourNearest[k] - peerNearest[k]) > 1e-9 && ++differ <= 6)
            std::printf("nearest %zu: %.12g against %.12g\n", k, ourNearest[k], peerNearest[k]);
    std::printf("queries: %zu rays (%zu hits), %zu nearest vertices; %zu answers differ beyond 1e-9\n",
                ourRays.size(), hits, ourNearest.size(), differ);
    return differ == 0;
}
#endif

} // namespace

int main(int argc, char** argv)
{
    // Set before any component exists, so that messages below error level neither clutter the
    // output nor cost time in the measured checks.
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getError());
#if defined(KTV_BENCH_WITH_CGAL)
    // Stops before any benchmark runs, so no ratio is printed for sides that answer differently.
    // The comparison also builds the scene, the queries and the CGAL trees ahead of the timing.
    if (!answersAgree())
        return 1;
#endif
    // Fills the tool's result, which the count and the printed items below read.
    scene().inspect();
    int measured = 0;
    std::string dentition;
    // Entries whose value is -9999 are left out; each comparison adds 0 or 1.
    for (const auto& entry : scene().tool->getResult())
        measured += entry.second.value != -9999.0;
    for (int item : {41, 42, 43, 44, 45})
        dentition +=
            " " + std::to_string(item) + "=" + std::to_string(scene().tool->getResult().getValue(item));
    std::printf("one inspection measures %d items; against the dentition:%s\n", measured, dentition.c_str());
    // Each entry names two benchmarks, a limit for the first one's time over the second's, and a
    // label: 3 ms against 2 ms gives 1.5, within the limit of 2. An infinite limit can never be
    // exceeded, so the second pair is there for information only.
    return KTV::bench::runWithRatios(argc, argv,
                                     {{"BM_InspectionQueries/repeats:5", "BM_InspectionQueriesCgal/repeats:5",
                                       2.0, "<= 2 (the checks' queries against CGAL, one thread)"},
                                      {"BM_InspectionPosterior/repeats:5", "BM_InspectionQueries/repeats:5",
                                       std::numeric_limits<double>::infinity(),
                                       "whole posterior inspection over its replayed queries (reported)"}});
}

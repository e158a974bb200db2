// The single-implant rotation search of the arch alignment (120 turns of 3 degrees, two rigid fits
// each, every fit scored by the casts' nearest vertices) against the same search built from Eigen's
// umeyama for the fits and a CGAL k-d tree for the nearest vertices. Both run on one thread, on the
// generated arch and casts made of its own crowns, moved by a known rigid transform and subdivided
// to about 200,000 triangles a cast.

#include "PeerRatios.h"

#include "data/access/ConnectionManager.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "design/arch/Arch.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/optim/ArchOptParameters.h"
#include "design/optim/ArchOptimizer.h"
#include "design/optim/OptimizerReport.h"
#include "editor/case/ACMComponent.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "geometry/vocabulary/Plane4.h"
#include "services/Environment.h"
#include "services/Session.h"
#include "tools/fixtures/DualArchModel.h"
#include "tools/fixtures/LsmTemplates.h"

#include <benchmark/benchmark.h>

#include <vtkAppendPolyData.h>
#include <vtkLinearSubdivisionFilter.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTriangleFilter.h>

#ifdef KTV_BENCH_WITH_PEERS
#include <CGAL/Orthogonal_k_neighbor_search.h>
#include <CGAL/Search_traits_3.h>
#include <CGAL/Simple_cartesian.h>

#include <Eigen/Geometry>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

using KTV::Point3;
using KTV::XForm;

// The index entries, the combined arch and both casts are all made for this one case number, so
// they have to change together.
constexpr int kCase = 10003206;
// The implant is placed under this crown of the upper arch, and the peer's fit looks the tooth up
// in the upper arch too, so it must name a crown that arch has.
constexpr int kImplantTooth = 4;

// Hands a ready mesh to the optimiser as a cast. The points already carry the known transform when
// they arrive here, so this class adds no placement of its own.
class MeshCast : public brandel::Component
{
public:
    explicit MeshCast(vtkSmartPointer<vtkPolyData> surface)
        : Component(nullptr, "Cast", brandel::CaseId(kCase), 0), m_surface(surface)
    {
    }
    int getId() const override { return 0; }
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_surface; }

private:
    // Shared by reference count with whoever calls getOutput, so the mesh outlives the filter that
    // produced it.
    vtkSmartPointer<vtkPolyData> m_surface;
};

// The placed crowns of one arch as one surface, subdivided until it has about 200k triangles.
vtkSmartPointer<vtkPolyData> castOf(brandel::ArchComponent* arch, const XForm& archTransform)
{
    auto append = vtkSmartPointer<vtkAppendPolyData>::New();
    for (brandel::ACMComponent* component : arch->getCrownComponents())
    {
        // Crown to arch first, then arch to world; the product applies its right-hand factor
        // first.
        const XForm frame = archTransform * component->getTransform();
        auto placed = vtkSmartPointer<vtkPolyData>::New();
        // The points are overwritten in place below, so a deep copy is needed: a shallow one would
        // share them with the crown component and move the crown that the optimiser samples.
        placed->DeepCopy(component->getOutput());
        vtkPoints* points = placed->GetPoints();
        for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i)
        {
            double p[3];
            points->GetPoint(i, p);
            const Point3 q = frame.transformPoint(Point3(p[0], p[1], p[2]));
            points->SetPoint(i, q.x, q.y, q.z);
        }
        append->AddInputData(placed);
    }
    // The linear subdivision filter accepts only triangles, so strips and larger polygons are
    // split up beforehand.
    auto triangles = vtkSmartPointer<vtkTriangleFilter>::New();
    triangles->SetInputConnection(append->GetOutputPort());
    triangles->Update();
    vtkSmartPointer<vtkPolyData> surface = triangles->GetOutput();
    int levels = 0;
    // Each level cuts a triangle into four, and levels are added while the next count still fits
    // in 260,000. From 13,000 triangles the counts run 52,000 and 208,000, and 832,000 would be
    // too many, so levels is 2.
    for (vtkIdType n = surface->GetNumberOfCells(); n * 4 <= 260000; n *= 4)
        ++levels;
    if (levels == 0)
        return surface;
    // Linear subdivision puts new vertices on the existing flat triangles. The cast gets denser
    // for the nearest-vertex queries while its shape stays that of the crowns.
    auto subdivide = vtkSmartPointer<vtkLinearSubdivisionFilter>::New();
    subdivide->SetInputData(surface);
    subdivide->SetNumberOfSubdivisions(levels);
    subdivide->Update();
    return subdivide->GetOutput();
}

// The generated arch in a design pool of its own, casts moved by a known rigid transform and the
// optimiser with one implant under tooth 4's crown.
struct Scene
{
    std::filesystem::path folder;
    KTV::ImplantLoader loader;
    KTV::OptimizerReport report;
    std::unique_ptr<brandel::CombinedArchComponent> arch;
    // The optimiser is given raw pointers to the report, the arch and these casts, so all of them
    // must outlive it.
    std::unique_ptr<MeshCast> upper, lower;
    std::unique_ptr<KTV::ArchOptimizer> optimizer;
    XForm start;

    Scene()
    {
        // The process id keeps two runs at the same time out of each other's folder, which the
        // destructor deletes whole.
        folder = std::filesystem::temp_directory_path() /
                 ("ktv-bench-arch-alignment-" + std::to_string(::getpid()));
        const std::filesystem::path root = folder / "root";
        std::filesystem::create_directories(root / "conf");
        const std::string secrets = (root / "conf" / "secrets.txt").string();
        std::ofstream(secrets) << "*Crypto*Key:0123456789abcdef\n*Crypto*IV:fedcba9876543210\n";
        ::chmod(secrets.c_str(), 0600);
        KTV::setEnv("QUORVANE_ROOT", root.string());
        KTV::setEnv("QUORVANE_ENV", "test");
        KTV::setEnv("QUORVANE_FACILITY", "SE");
        KTV::setEnv("QUORVANE_APP", "");
        KTV::Session::reset();
        // The pool name test.SE is made of the environment and facility values set above, and the
        // two index DAOs below open the pool by the same name.
        KTV::DesignConnectionManager::getInstance()->addPools(
            "test.SE.url=DRIVER={XML File};PATH=" + folder.string() + "\n");
        KTV::DesignConnectionManager::releaseInstance();
        std::filesystem::create_directories(root / "templates" / "acm");
        std::filesystem::create_directories(root / "templates" / "fam");
        KTV::fixtures::writeArchTemplates(root / "templates" / "acm");
        KTV::fixtures::writeDualArchModel(root / "templates" / "fam");
        // The index entries and the templates are written before the combined arch component is
        // created for this case.
        KTV::XmlCaseToothIndexDAO(std::string("test.SE")).create(kCase, 107);
        KTV::XmlCaseToothIndexDAO(std::string("test.SE")).create(kCase, 108);

        arch = std::make_unique<brandel::CombinedArchComponent>(nullptr, brandel::CaseId(kCase), 0);
        start = arch->getUpperArchTransform();
        // Both halves get the upper arch's transform, and both casts are later moved by the same
        // transform, so a single rigid transform can bring the whole arch onto both casts.
        arch->setArchTransforms(start, start);
        for (brandel::ArchComponent* half : {arch->getUpperArch(), arch->getLowerArch()})
        {
            KTV::Arch& model = *half->getArchModel();
            // Zero coefficients, one per eigenvalue, for both halves. The optimiser's parameter
            // table starts from zeros as well, so the casts have the very shape the search tries
            // to place.
            model.getParameters().setCoefficients(std::vector<double>(model.getEigenvalues().size(), 0.0));
            model.update();
        }
        // The known motion is applied after the start transform, and its scale factors are 1, so
        // it stays rigid. The implant record and both casts use this same product and therefore
        // agree with each other.
        const XForm moved =
            XForm(0.08, -0.05, 0.12, KTV::Triplet(1.5, -2.0, 0.75), KTV::Triplet(1.0, 1.0, 1.0)) * start;
        // Filled before the optimiser is constructed with the loader; the peer search reads its
        // implant from here as well.
        loader.upperGroups = {{implantUnderCrown(moved)}};
        upper = std::make_unique<MeshCast>(castOf(arch->getUpperArch(), moved));
        lower = std::make_unique<MeshCast>(castOf(arch->getLowerArch(), moved));

        KTV::Arch& model = *arch->getUpperArch()->getArchModel();
        const std::vector<double> eigenvalues = model.getEigenvalues();
        auto* table =
            new KTV::ArchOptParameters(start, std::vector<double>(eigenvalues.size(), 0.0), eigenvalues);
        optimizer =
            std::make_unique<KTV::ArchOptimizer>("ArchOptimizer", table, &report, nullptr, arch.get(),
                                                 std::vector<brandel::Component*>{upper.get(), lower.get()},
                                                 std::vector<brandel::Component*>{nullptr, nullptr}, loader,
                                                 KTV::NeighborMap(), 0.3, true, false, false, true);
        // Part of the setup, so that preparing the casts is not counted in the timed searches.
        optimizer->buildCastObjects();
        // The level must let info lines through, because oursSearch reads the best turn and its
        // cost from one of them.
        report.setLevel(1); // the search's info lines, not a debug line per turn
    }
    ~Scene()
    {
        // The optimiser goes first because it was given pointers into the arch. The folder goes
        // last, and the error code overload keeps a failed removal from throwing out of the
        // destructor.
        optimizer.reset();
        arch.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Builds the implant record from the mean of four control points of the crown, carried into
    // the cast's position by world. The second point lies one unit down the crown's y axis, so the
    // pair gives the implant's axis. Both are divided by 25.4, since the records hold inches while
    // the meshes are in millimetres; PeerSearch::fit multiplies them back.
    KTV::ImplantInfo implantUnderCrown(const XForm& world) const
    {
        brandel::ArchComponent* half = arch->getUpperArch();
        KTV::LSMCrown* crown = half->getArchModel()->findCrown(kImplantTooth);
        KTV::Triplet sum;
        for (const int index : {16, 18, 13, 14})
        {
            Point3 p;
            crown->getControlPointPosition(p, index, false);
            sum += p;
        }
        const Point3 g(sum / 4.0);
        const XForm placement = world * arch->getCrownComponent(kImplantTooth)->getTransform();
        KTV::ImplantInfo record;
        record.tooth = kImplantTooth;
        record.position = placement.transformPoint(g) / 25.4;
        record.axisPoint = placement.transformPoint(Point3(g - KTV::Triplet(0.0, 1.0, 0.0))) / 25.4;
        record.transform = XForm(0.0, 0.0, 0.0, KTV::Triplet(1.0, 2.0, 3.0), KTV::Triplet(1.0, 1.0, 1.0));
        return record;
    }
};

Scene& scene()
{
    // Built on the first call and kept until the process exits, so both benchmarks and the check
    // share one setup, and the temporary folder is removed at exit.
    static Scene instance;
    return instance;
}

// The defaults mean that nothing was found: the infinite cost lets the first finite candidate win
// in PeerSearch::run, and -1 is no angle that the search tries.
struct SearchResult
{
    int angle = -1;
    double cost = std::numeric_limits<double>::infinity();
    XForm transform;
};

// The best turn as the optimiser's report gives it; its cost is scored again exactly when asked.
SearchResult oursSearch(Scene& s, bool exactCost = false)
{
    SearchResult result;
    // The report keeps the text of earlier searches, so looking from its present end finds the
    // line of this call and not an older one.
    const std::size_t from = s.report.getText().size();
    s.optimizer->computeArchToCastTransformByImplants(result.transform, true);
    const std::string& log = s.report.getText();
    const std::string key = "min dist after 360 degree search: ";
    const std::size_t at = log.find(key, from);
    if (at != std::string::npos)
        std::sscanf(log.c_str() + at + key.size(), "%lf at rotation: %d", &result.cost, &result.angle);
    // The logged cost has only the digits that were printed, too few for a comparison to 1e-9, so
    // the check scores the returned transform again. The timed calls leave this out.
    if (exactCost)
        result.cost = s.optimizer->castDistance(result.transform);
    return result;
}

#ifdef KTV_BENCH_WITH_PEERS
using Kernel = CGAL::Simple_cartesian<double>;
using Traits = CGAL::Search_traits_3<Kernel>;
using NearestSearch = CGAL::Orthogonal_k_neighbor_search<Traits>;

// The search on plain arrays: the crowns' points that the scoring draws, the casts' vertices in a
// k-d tree, the target and source points of each fit, one umeyama fit per candidate.
class PeerSearch
{
public:
    explicit PeerSearch(Scene& s) : m_scene(s)
    {
        for (int a = 0; a < 2; ++a)
        {
            brandel::Component* cast = a == 0 ? s.upper.get() : s.lower.get();
            vtkSmartPointer<vtkPolyData> surface = cast->getOutput();
            // The queries arrive in world coordinates, so the vertices are stored in that frame
            // too.
            const XForm frame = cast->getTransform();
            std::vector<Kernel::Point_3> points;
            points.reserve(std::size_t(surface->GetNumberOfPoints()));
            for (vtkIdType i = 0; i < surface->GetNumberOfPoints(); ++i)
            {
                double p[3];
                surface->GetPoint(i, p);
                const Point3 q = frame.transformPoint(Point3(p[0], p[1], p[2]));
                points.emplace_back(q.x, q.y, q.z);
            }
            m_trees[a] = std::make_unique<NearestSearch::Tree>(points.begin(), points.end());
            // CGAL otherwise builds the tree at the first query, which would put the construction
            // inside a search.
            m_trees[a]->build();

            // Ten draws of the optimiser's sequence per crown, seeded afresh for every score.
            brandel::ArchComponent* half = a == 0 ? s.arch->getUpperArch() : s.arch->getLowerArch();
            // Crowns without a model are left out. All crowns draw from one running sequence, so
            // one crown too many would change the points picked on every crown after it.
            for (brandel::ACMComponent* component : half->getCrownComponents())
                if (half->getArchModel()->findCrown(component->getToothNumber()))
                    m_crowns[a].push_back({component->getOutput(), component->getTransform()});
        }
        // The optimiser's 15-bit linear congruential sequence, seeded with 1.
        unsigned state = 1;
        const auto next = [&state]
        {
            state = state * 214013u + 2531011u;
            return (state >> 16) & 0x7FFFu;
        };
        // The state runs on from the upper arch into the lower one without a new seed, so the
        // order of arches and crowns decides which points are picked. Since each score would
        // repeat the same draws, they are made once here.
        for (int a = 0; a < 2; ++a)
            for (const Crown& crown : m_crowns[a])
            {
                // An empty surface is passed over before any draw, so it does not advance the
                // sequence.
                const vtkIdType count = crown.surface ? crown.surface->GetNumberOfPoints() : 0;
                if (count <= 0)
                    continue;
                for (int k = 0; k < 10; ++k)
                {
                    const auto id = static_cast<vtkIdType>(next() % static_cast<unsigned>(count));
                    double p[3];
                    crown.surface->GetPoint(id, p);
                    const Point3 q = crown.placement.transformPoint(Point3(p[0], p[1], p[2]));
                    m_samples[a].push_back(Eigen::Vector3d(q.x, q.y, q.z));
                }
            }
    }

    // Tries 120 turns, 0 to 357 degrees, and keeps the cheapest fit. Each turn is fitted about the
    // implant's own axis and, when an occlusal plane could be estimated, about the plane's normal
    // as well.
    SearchResult run()
    {
        SearchResult best;
        const KTV::ImplantInfo& first = m_scene.loader.upperGroups.front().front();
        const std::vector<KTV::ImplantInfo> one = {first};
        // Only the direction is kept, so the inches of the two points do not matter here.
        const KTV::Vector3 axis = KTV::Vector3(first.axisPoint - first.position).getNormalized();
        KTV::Plane4 plane;
        const bool withPlane = m_scene.optimizer->estimateOcclusalPlane(plane);
        const KTV::Vector3 planeNormal = plane.getNormal();
        for (int angle = 0; angle < 360; angle += 3)
        {
            Eigen::Matrix4d form;
            double cost = fit(m_scene.optimizer->addRotatedNeighbor(one, angle, axis), form);
            if (withPlane)
            {
                // The second candidate turns about the plane's normal and also tilts the implant
                // itself to that normal. The new axis point can lie at any distance, because fit
                // normalises the direction.
                std::vector<KTV::ImplantInfo> turned =
                    m_scene.optimizer->addRotatedNeighbor(one, angle, planeNormal);
                turned[0].axisPoint = Point3(turned[0].position + planeNormal);
                Eigen::Matrix4d planeForm;
                const double planeCost = fit(turned, planeForm);
                // On equal costs the fit about the implant's axis stays.
                if (cost > planeCost)
                {
                    cost = planeCost;
                    form = planeForm;
                }
            }
            // The strict comparison keeps the smallest angle among equal costs, which matters
            // because answersAgree compares the angles exactly.
            if (cost < best.cost)
            {
                best.cost = cost;
                best.angle = angle;
                for (unsigned r = 0; r < 4; ++r)
                    for (unsigned c = 0; c < 4; ++c)
                        best.transform(r, c) = form(r, c);
            }
        }
        return best;
    }

private:
    struct Crown
    {
        vtkSmartPointer<vtkPolyData> surface;
        XForm placement;
    };

    // Fits the arch to the implants by three point pairs each, then scores the resulting transform
    // by the sampled crown points' distances to the casts. Returns the cost and leaves the
    // transform in form.
    double fit(const std::vector<KTV::ImplantInfo>& implants, Eigen::Matrix4d& form)
    {
        // Room for three columns per implant. One without a crown component or model is skipped,
        // so n counts the columns really filled and only those reach the fit.
        Eigen::Matrix3Xd targets(3, 3 * implants.size()), sources(3, 3 * implants.size());
        Eigen::Index n = 0;
        for (const KTV::ImplantInfo& implant : implants)
        {
            brandel::ACMComponent* component = m_scene.arch->getCrownComponent(implant.tooth);
            KTV::LSMCrown* model = m_scene.arch->getUpperArch()->getArchModel()->findCrown(implant.tooth);
            if (!component || !model)
                continue;
            const Eigen::Vector3d p(implant.position.x * 25.4, implant.position.y * 25.4,
                                    implant.position.z * 25.4);
            const Eigen::Vector3d q(implant.axisPoint.x * 25.4, implant.axisPoint.y * 25.4,
                                    implant.axisPoint.z * 25.4);
            const Eigen::Vector3d direction = (q - p).normalized();
            Eigen::Vector3d g = Eigen::Vector3d::Zero();
            for (const int index : {16, 18, 13, 14})
            {
                Point3 c;
                model->getControlPointPosition(c, index, false);
                g += Eigen::Vector3d(c.x, c.y, c.z);
            }
            g = g / 4.0 + Eigen::Vector3d(0.0, 2.0, 0.0);
            const XForm placement = component->getTransform();
            // Both sets step 2.5 mm in the same sense. With the mean control point at y = 1, g.y
            // is 3 and the sources lie at 5.5, 3 and 0.5 in the crown's frame, while the targets
            // lie 0, 2.5 and 5 mm along the axis. One implant's points are collinear and leave the
            // turn about their line open; only points off that line settle it.
            const double dy[3] = {2.5, 0.0, -2.5};
            for (int k = 0; k < 3; ++k)
            {
                targets.col(n + k) = p + direction * (2.5 * k);
                const Point3 s = placement.transformPoint(Point3(g.x(), g.y() + dy[k], g.z()));
                sources.col(n + k) = Eigen::Vector3d(s.x, s.y, s.z);
            }
            n += 3;
        }
        // Maps sources onto targets, so the argument order sets the direction: arch to cast. The
        // last argument turns scaling off and keeps the fit rigid.
        form = Eigen::umeyama(sources.leftCols(n), targets.leftCols(n), false);
        double sum = 0.0;
        for (int a = 0; a < 2; ++a)
            for (const Eigen::Vector3d& local : m_samples[a])
            {
                const Eigen::Vector3d w = form.topLeftCorner<3, 3>() * local + form.topRightCorner<3, 1>();
                NearestSearch search(*m_trees[a], Kernel::Point_3(w.x(), w.y(), w.z()), 1);
                // CGAL returns the squared distance, hence the root. The logarithm dampens far
                // points: a distance of 0 adds 0, 1 mm adds about 0.69 and 10 mm only about 2.40.
                sum += std::log(std::sqrt(search.begin()->second) + 1.0);
            }
        return sum;
    }

    Scene& m_scene;
    // In these three arrays index 0 is the upper arch or cast and index 1 the lower one.
    std::unique_ptr<NearestSearch::Tree> m_trees[2];
    std::vector<Crown> m_crowns[2];
    std::vector<Eigen::Vector3d> m_samples[2];
};

PeerSearch& peer()
{
    // The scene is complete before this object is, so at exit it is destroyed after the search
    // that refers to it.
    static PeerSearch instance(scene());
    return instance;
}
#endif

// Both searches find the same turn with the same cost and transform before either is timed.
bool answersAgree()
{
#ifdef KTV_BENCH_WITH_PEERS
    const SearchResult ours = oursSearch(scene(), true);
    const SearchResult theirs = peer().run();
    bool same = ours.angle == theirs.angle && std::fabs(ours.cost - theirs.cost) <= 1e-9;
    // The first three rows hold the rotation and translation; the fourth is constant for a rigid
    // transform and is not compared.
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned c = 0; c < 4; ++c)
            same = same && std::fabs(ours.transform(r, c) - theirs.transform(r, c)) <= 1e-9;
    if (!same)
        std::fprintf(stderr,
                     "the searches differ: ours %d degrees, cost %.12g; peer %d degrees, cost %.12g\n",
                     ours.angle, ours.cost, theirs.angle, theirs.cost);
    return same;
#else
    // Without the peer libraries there is nothing to compare, so our search is timed alone and
    // main sets no ratio.
    return true;
#endif
}

bool agreed()
{
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count; the static keeps the two extra searches to one run.
    static const bool same = answersAgree();
    return same;
}

void BM_ImplantRotationSearch_Ours(benchmark::State& state)
{
    if (!agreed())
    {
        state.SkipWithError("the searches' answers differ");
        return;
    }
    // Fetched before the loop, so the setup of the scene stays out of the measured time.
    Scene& s = scene();
    for (auto _ : state)
        benchmark::DoNotOptimize(oursSearch(s).cost);
}

#ifdef KTV_BENCH_WITH_PEERS
void BM_ImplantRotationSearch_EigenCgal(benchmark::State& state)
{
    if (!agreed())
    {
        state.SkipWithError("the searches' answers differ");
        return;
    }
    PeerSearch& search = peer();
    for (auto _ : state)
        benchmark::DoNotOptimize(search.run().cost);
}
#endif

} // namespace

BENCHMARK(BM_ImplantRotationSearch_Ours)->Unit(benchmark::kMillisecond);
#ifdef KTV_BENCH_WITH_PEERS
BENCHMARK(BM_ImplantRotationSearch_EigenCgal)->Unit(benchmark::kMillisecond);
#endif

int main(int argc, char** argv)
{
    std::vector<KTV::bench::RatioTarget> targets;
#ifdef KTV_BENCH_WITH_PEERS
    // The two names must match the registered benchmark functions, since the ratio is looked up by
    // name.
    targets.push_back(
        {"BM_ImplantRotationSearch_Ours", "BM_ImplantRotationSearch_EigenCgal", 1.5, "<= 1.5", {}});
#endif
    return KTV::bench::runWithRatios(argc, argv, targets);
}

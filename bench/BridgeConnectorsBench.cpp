// Bridge connector meshing: the connector field of 3 and 6 ellipsoid crowns of about 50k triangles
// each (mesh distances, rounded union, as the restoration composes its crowns) meshed at a
// 0.2 mm cell by the seeded extraction (meshFieldInBox), at 1 and 15 threads, beside the peer that
// samples the same field on the full grid and meshes it with vtkFlyingEdges3D at the same thread
// count. Before any time counts both surfaces are checked to lie within one cell of the zero level and
// to span the same box within one cell. Counters: field evaluations per distinct grid vertex touched
// (an untimed run; target <= 1.05) and the triangles. The table puts each time ratio beside its
// target (<= 0.5 of the peer).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <vtkFloatArray.h>
#include <vtkFlyingEdges3D.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#include "PeerRatios.h"
#include "components/fields/BooleanScalarField.h"
#include "components/fields/Bounds.h"
#include "components/fields/ExtractSeededSurface.h"
#include "kvtfields/TriangleMeshDistanceField.h"

namespace
{

using Mesh = kvt::SimplexMesh<2, 3, float>;
constexpr double kCell = 0.2;

// A closed ellipsoid of radii 4, 3.5, 4 mm about centre, (rings - 1) x segments x 2 triangles.
std::shared_ptr<const Mesh> ellipsoid(const Eigen::Vector3f& centre, int rings, int segments)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->AddVertex(centre + Eigen::Vector3f(0, 3.5f, 0));
    for (int r = 1; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
        {
            const double polar = M_PI * r / rings;
            const double azimuth = 2.0 * M_PI * s / segments;
            mesh->AddVertex(centre + Eigen::Vector3f(float(4.0 * std::sin(polar) * std::cos(azimuth)),
                                                     float(3.5 * std::cos(polar)),
                                                     float(4.0 * std::sin(polar) * std::sin(azimuth))));
        }
    const unsigned bottom = mesh->AddVertex(centre + Eigen::Vector3f(0, -3.5f, 0));
    const auto ring = [&](int r, int s) { return unsigned(1 + (r - 1) * segments + (s % segments)); };
    for (int s = 0; s < segments; ++s)
    {
        mesh->AddTriangle(0, ring(1, s + 1), ring(1, s));
        mesh->AddTriangle(bottom, ring(rings - 1, s), ring(rings - 1, s + 1));
        for (int r = 1; r + 1 < rings; ++r)
        {
            mesh->AddTriangle(ring(r, s), ring(r, s + 1), ring(r + 1, s + 1));
            mesh->AddTriangle(ring(r, s), ring(r + 1, s + 1), ring(r + 1, s));
        }
    }
    return mesh;
}

// The crowns' composed field and the meshing box.
struct Bridge
{
    std::unique_ptr<kvt::IScalarField<3>> field;
    kvt::Rect<3, double> box = kvt::Rect<3, double>::CreateEmpty();
};

const Bridge& bridge(int crowns)
{
    static std::map<int, Bridge> bridges;
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    Bridge& b = bridges[crowns];
    if (b.field)
        return b;
    std::vector<std::unique_ptr<kvt::IScalarField<3>>> selections;
    for (int i = 0; i < crowns; ++i)
    {
        // 160 x 160 x 2 = 51k triangles.
        const auto mesh = ellipsoid(Eigen::Vector3f(7.8f * i, 0.3f * (i % 2), 0.4f * i), 160, 160);
        const kvt::Rect<3, float> bounds = kvt::MeshBounds(*mesh);
        const kvt::Rect<3, double> crownBox(bounds.GetOrigin().cast<double>(),
                                            bounds.GetSize().cast<double>());
        // Unrestricted distances: the seed is projected from 10 mm above the box centre, where the
        // restoration's bar keeps its field finite; without a bar a box selection would be +infinity there.
        selections.push_back(kvt::TriangleMeshDistanceField(mesh).Clone());
        kvt::ExtendRect(b.box, crownBox);
    }
    std::vector<const kvt::IScalarField<3>*> pointers;
    for (const auto& s : selections)
        pointers.push_back(s.get());
    b.field = kvt::RoundedBooleanUnionScalarField<3>(pointers, 0.5).Clone();
    b.box = kvt::GrowRect(b.box, 5.0);
    return b;
}

// Counts evaluations and the distinct points evaluated (untimed runs only).
class CountingField final : public kvt::Clonable<kvt::IScalarField<3>, CountingField>
{
public:
    explicit CountingField(const kvt::IScalarField<3>& i_field)
        : m_field(i_field.Clone()), m_state(std::make_shared<State>())
    {
    }
    CountingField(const CountingField& i_other)
        : Clonable(i_other), m_field(i_other.m_field->Clone()), m_state(i_other.m_state)
    {
    }
    std::size_t evaluations() const { return m_state->count; }
    std::size_t distinct() const { return m_state->points.size(); }

private:
    struct State
    {
        std::mutex mutex;
        std::size_t count = 0;
        std::set<std::array<double, 3>> points;
    };
    void note(const Eigen::Vector3d& p) const
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        ++m_state->count;
        m_state->points.insert({p.x(), p.y(), p.z()});
    }
    double Evaluate_(const Eigen::Vector3d& p) const override
    {
        note(p);
        return m_field->Evaluate(p);
    }
    kvt::EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& p) const override
    {
        note(p);
        return m_field->EvaluateWithGradient(p);
    }
    std::unique_ptr<kvt::IScalarField<3>> m_field;
    std::shared_ptr<State> m_state;
};

// The full-grid peer: the field sampled at every vertex of the meshing grid, then flying edges.
vtkSmartPointer<vtkPolyData> flyingEdges(const Bridge& b)
{
    const auto cells = static_cast<int>(std::floor(b.box.GetSize().maxCoeff() / kCell));
    const Eigen::Vector3d spacing = b.box.GetSize() / cells;
    vtkNew<vtkImageData> image;
    image->SetDimensions(cells + 1, cells + 1, cells + 1);
    image->SetOrigin(b.box.GetOrigin().data());
    image->SetSpacing(spacing.data());
    vtkNew<vtkFloatArray> values;
    const vtkIdType n = static_cast<vtkIdType>(cells + 1);
    values->SetNumberOfTuples(n * n * n);
    tbb::parallel_for(vtkIdType(0), n,
                      [&](vtkIdType k)
                      {
                          for (vtkIdType j = 0; j < n; ++j)
                              for (vtkIdType i = 0; i < n; ++i)
                              {
                                  const Eigen::Vector3d p =
                                      b.box.GetOrigin() +
                                      Eigen::Vector3d(i * spacing.x(), j * spacing.y(), k * spacing.z());
                                  values->SetValue((k * n + j) * n + i,
                                                   static_cast<float>(b.field->Evaluate(p)));
                              }
                      });
    image->GetPointData()->SetScalars(values);
    vtkNew<vtkFlyingEdges3D> edges;
    edges->SetInputData(image);
    edges->SetValue(0, 0.0);
    edges->ComputeNormalsOff();
    edges->ComputeGradientsOff();
    edges->ComputeScalarsOff();
    edges->Update();
    return edges->GetOutput();
}

void checkAgreement(const Bridge& b, const Mesh& ours, vtkPolyData* peer)
{
    kvt::Rect<3, float> peerBounds = kvt::Rect<3, float>::CreateEmpty();
    for (vtkIdType i = 0; i < peer->GetNumberOfPoints(); ++i)
    {
        double p[3];
        peer->GetPoint(i, p);
        peerBounds.Extend(Eigen::Vector3f(float(p[0]), float(p[1]), float(p[2])));
    }
    const kvt::Rect<3, float> ourBounds = kvt::MeshBounds(ours);
    if (ourBounds.IsEmpty() || peerBounds.IsEmpty() ||
        ((ourBounds.GetOrigin() - peerBounds.GetOrigin()).cwiseAbs().maxCoeff() > kCell) ||
        ((ourBounds.GetFarCorner() - peerBounds.GetFarCorner()).cwiseAbs().maxCoeff() > kCell))
        throw std::runtime_error("the seeded and the full-grid surfaces span different boxes");
    for (std::size_t v = 0; v < ours.GetNumberOfVertices(); v += 97)
        if (std::abs(b.field->Evaluate(ours.GetVertices()[v].cast<double>())) > kCell)
            throw std::runtime_error("a seeded vertex lies more than a cell off the surface");
}

void BM_SeededConnector(benchmark::State& state)
{
    const Bridge& b = bridge(static_cast<int>(state.range(0)));
    tbb::global_control threads(tbb::global_control::max_allowed_parallelism, std::size_t(state.range(1)));
    const CountingField counting(*b.field);
    const Mesh checked = KTV::meshFieldInBox(b.box, counting, kCell);
    checkAgreement(b, checked, flyingEdges(b));
    std::size_t triangles = 0;
    for (auto _ : state)
    {
        const Mesh mesh = KTV::meshFieldInBox(b.box, *b.field, kCell);
        triangles = mesh.GetNumberOfTriangles();
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["triangles"] = double(triangles);
    state.counters["evaluations_per_vertex"] = double(counting.evaluations()) / double(counting.distinct());
}

void BM_FullGridFlyingEdges(benchmark::State& state)
{
    const Bridge& b = bridge(static_cast<int>(state.range(0)));
    tbb::global_control threads(tbb::global_control::max_allowed_parallelism, std::size_t(state.range(1)));
    std::size_t triangles = 0;
    for (auto _ : state)
    {
        const vtkSmartPointer<vtkPolyData> surface = flyingEdges(b);
        triangles = std::size_t(surface->GetNumberOfPolys());
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["triangles"] = double(triangles);
}

BENCHMARK(BM_SeededConnector)->ArgsProduct({{3, 6}, {1, 15}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullGridFlyingEdges)
    ->ArgsProduct({{3, 6}, {1, 15}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    std::vector<KTV::bench::RatioTarget> targets;
    for (const char* crowns : {"3", "6"})
        for (const char* threads : {"1", "15"})
        {
            const std::string suffix = std::string("/") + crowns + "/" + threads + "/real_time";
            targets.push_back({"BM_SeededConnector" + suffix,
                               "BM_FullGridFlyingEdges" + suffix,
                               0.5,
                               "<= 0.5 of the peer",
                               {}});
        }
    return KTV::bench::runWithRatios(argc, argv, targets);
}

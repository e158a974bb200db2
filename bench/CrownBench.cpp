// The parametric crowns' recomputation: a posterior and an anterior crown on a 100-point-like
// elliptic margin, update plus poly data at 60 x 16, and the evaluation of the same surface nets
// against SISL 4.6 (s1424) when it is installed: the kernel's cost per point beside SISL's.
#include "design/models/AnteriorCrown.h"
#include "design/models/PosteriorCrown.h"
#include "design/models/tests/OnEllipseMargin.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <benchmark/benchmark.h>
#include <vtkPolyData.h>

#include <cmath>
#include <vector>

#ifdef KTV_BENCH_WITH_SISL
#include <sisl.h>
#endif

namespace
{

// Times a parameter change, the recomputation and the mesh for either crown type. Crown needs the
// parameters, update() and polyData that OnEllipseMargin exposes.
template <class Crown> void updateWithPolyData(benchmark::State& state)
{
    KTV::test::OnEllipseMargin<Crown> crown;
    // The loop reads polyData after each update, so mesh building has to be on before it starts.
    crown.meshEnabled = true;
    KTV::CrownParameters p = crown.parameters;
    double angle = 0.0;
    for (auto _ : state)
    {
        // A new cusp angle each time forces the whole recomputation.
        angle = angle > 5.0 ? 0.0 : angle + 0.5;
        // The angle runs 0.5, 1.0 and so on to 5.5, then falls back to 0, so two successive passes
        // never set the same value.
        p.setCuspAngle(angle);
        crown.setCrownParameters(p);
        crown.update();
        benchmark::DoNotOptimize(crown.polyData->GetNumberOfPoints());
    }
    state.counters["points"] = static_cast<double>(crown.polyData->GetNumberOfPoints());
}

void BM_PosteriorUpdateAndPolyData(benchmark::State& state)
{
    updateWithPolyData<KTV::PosteriorCrown>(state);
}
BENCHMARK(BM_PosteriorUpdateAndPolyData)->Unit(benchmark::kMicrosecond);

void BM_AnteriorUpdateAndPolyData(benchmark::State& state)
{
    updateWithPolyData<KTV::AnteriorCrown>(state);
}
BENCHMARK(BM_AnteriorUpdateAndPolyData)->Unit(benchmark::kMicrosecond);

// The surfaces of both crowns as the recomputation leaves them.
const std::vector<KTV::NurbsSurf>& crownSurfaces()
{
    // The lambda runs once, on the first call, and both grid benchmarks then read the same vector.
    // The surfaces are collected in a vector of their own because the two crowns are local and end
    // with the lambda.
    static const std::vector<KTV::NurbsSurf> surfaces = []
    {
        KTV::test::OnEllipseMargin<KTV::PosteriorCrown> posterior;
        KTV::test::OnEllipseMargin<KTV::AnteriorCrown> anterior;
        std::vector<KTV::NurbsSurf> all = posterior.getSurfaces();
        for (const KTV::NurbsSurf& s : anterior.getSurfaces())
            all.push_back(s);
        return all;
    }();
    return surfaces;
}

// 60 by 16 gives 960 points per surface. Both counts must stay above 1, as the SISL loop divides
// by each count less one.
constexpr int kAround = 60;
constexpr int kDown = 16;

void BM_KernelSurfaceGrids(benchmark::State& state)
{
    const std::vector<KTV::NurbsSurf>& surfaces = crownSurfaces();
    // The grids live outside the loop, so later passes can reuse their storage.
    std::vector<KTV::PointMatrix> grids;
    for (auto _ : state)
    {
        KTV::sampleSurfaceGrids(surfaces, grids, kAround, kDown);
        benchmark::DoNotOptimize(grids.front().getPoint(1, 1).x);
    }
    // Counting points as items makes the library report points per second. The SISL benchmark uses
    // the same count, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(surfaces.size()) * kAround * kDown);
}
BENCHMARK(BM_KernelSurfaceGrids)->Unit(benchmark::kMicrosecond);

#ifdef KTV_BENCH_WITH_SISL
// SISL surface of the same net: polynomial (all weights are 1), coefficients row by row in the
// order SISL wants (the first parameter running fastest).
SISLSurf* toSisl(const KTV::NurbsSurf& surface)
{
    const KTV::NurbsSurf::ControlNet net = surface.getControlPoints();
    // The first index of the net follows u and the second v. The net must not be empty, because n2
    // is read from its first row.
    const int n1 = static_cast<int>(net.size()), n2 = static_cast<int>(net.front().size());
    std::vector<double> coefficients;
    // u has to run fastest, so v is the outer loop: the second coefficient triple is net[1][0],
    // not net[0][1].
    for (int j = 0; j < n2; ++j)
        for (int i = 0; i < n1; ++i)
        {
            const KTV::Point4& p = net[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            coefficients.insert(coefficients.end(), {p.x(), p.y(), p.z()});
        }
    std::vector<double> u = surface.getKnotsU(), v = surface.getKnotsV();
    // SISL wants the order, which is the degree plus one. The last three arguments select a
    // polynomial B-spline, three dimensions and copied arrays; without copying, the surface would
    // point into vectors that end with this function. The caller releases the result with
    // freeSurf.
    return newSurf(n1, n2, surface.getDegreeU() + 1, surface.getDegreeV() + 1, u.data(), v.data(),
                   coefficients.data(), 1, 3, 1);
}

void BM_SislSurfaceGrids(benchmark::State& state)
{
    const std::vector<KTV::NurbsSurf>& surfaces = crownSurfaces();
    std::vector<SISLSurf*> sisl;
    for (const KTV::NurbsSurf& s : surfaces)
        sisl.push_back(toSisl(s));
    // Both routes must agree before timing.
    for (std::size_t k = 0; k < surfaces.size(); ++k)
    {
        double u0, u1, v0, v1;
        surfaces[k].getParameterRange(u0, u1, v0, v1);
        // One point per surface is compared. For a range of 0 to 1 it is u = 1/3, v = 1/2, away
        // from the borders.
        double par[2] = {(u0 + u1) / 3.0, (v0 + v1) / 2.0};
        int left1 = 0, left2 = 0, status = 0;
        double d[3];
        s1424(sisl[k], 0, 0, par, &left1, &left2, d, &status);
        const KTV::Point3 p = surfaces[k].evaluate(par[0], par[1]);
        // The three coordinate differences are summed, so 1e-9 limits them together.
        if (std::fabs(d[0] - p.x) + std::fabs(d[1] - p.y) + std::fabs(d[2] - p.z) > 1e-9)
        {
            state.SkipWithError("SISL and the kernel disagree");
            return;
        }
    }
    double sink = 0.0;
    for (auto _ : state)
    {
        for (std::size_t k = 0; k < surfaces.size(); ++k)
        {
            double u0, u1, v0, v1;
            surfaces[k].getParameterRange(u0, u1, v0, v1);
            // s1424 takes the last knot interval as the starting guess for its search and updates
            // it. The two values therefore start again for each surface but carry over from point
            // to point.
            int left1 = 0, left2 = 0, status = 0;
            double d[3];
            for (int i = 0; i < kAround; ++i)
                for (int j = 0; j < kDown; ++j)
                {
                    // Dividing by the count less one puts samples on both borders: i = 0 gives u0
                    // and i = 59 gives u1.
                    double par[2] = {u0 + (u1 - u0) * i / (kAround - 1), v0 + (v1 - v0) * j / (kDown - 1)};
                    s1424(sisl[k], 0, 0, par, &left1, &left2, d, &status);
                    sink += d[1];
                }
        }
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(surfaces.size()) * kAround * kDown);
    // Each surface made by newSurf is released once timing is over.
    for (SISLSurf* s : sisl)
        freeSurf(s);
}
BENCHMARK(BM_SislSurfaceGrids)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

// Base surface recompute: the emergence profile sweep over a 100-point margin curve with its
// point matrix, contours and closed mesh, at the defaults (40 profiles, 12 samples) and at export
// resolution (120 profiles, 16 samples), against SISL evaluating the same profile curves at the
// points the recompute evaluates them (and, reported only, at a matrix row each: the floor).
// Reading the margin model and fitting the base loops through it are left out. Targets: under
// 5 ms at the defaults, cost linear in the profile count, within 3x of SISL.

#include "design/models/BaseSurface.h"
#include "design/models/KeepOutProfile.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/vocabulary/Point4.h"

#include "PeerRatios.h"

#ifdef KTV_BENCH_WITH_SISL
#include <sisl.h>
#endif

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr double kPi = 3.14159265358979323846;

// A scalloped elliptic margin of 100 points (model frame) and the shape values of an abutment
// without transition.
struct SweepInput
{
    KTV::InterpolatedCurve margin{3, KTV::PointVector(points()), true, nullptr, nullptr};
    KTV::CubicSpline angles{std::vector<double>(), std::vector<double>(5, 30.0), 1};
    KTV::CubicSpline heights{std::vector<double>(), std::vector<double>(5, 0.0), 1};
    std::array<double, 15> shape{};

    SweepInput()
    {
        angles.computeCoefficients();
        heights.computeCoefficients();
        shape[13] = 3.5 * 0.85;
        shape[14] = 0.85;
    }

    static std::vector<KTV::Point3> points()
    {
        std::vector<KTV::Point3> out;
        for (int k = 0; k <= 100; ++k)
        {
            const double t = 2.0 * kPi * k / 100;
            out.emplace_back(-3.8 * std::sin(t), -(4.0 + 0.5 * std::cos(2.0 * t)), -3.5 * std::cos(t));
        }
        return out;
    }
};

const SweepInput& input()
{
    static const SweepInput data;
    return data;
}

std::unique_ptr<KTV::BaseSurface> makeSurface(int profiles, int samples)
{
    auto surface = std::make_unique<KTV::BaseSurface>();
    surface->leadIn = KTV::LeadIn(2.0, 2.4, 0.5, 2.4, 0.0);
    surface->profileCount = profiles;
    surface->profileSampleCount = samples;
    return surface;
}

// The recompute body after the margin is read: sweep, contours, point matrix, mesh.
void recompute(KTV::BaseSurface& surface)
{
    const SweepInput& in = input();
    KTV::KeepOutProfile keepOut(2.0, 2.0, 1.0, 1.5, 2.0, false);
    surface.computeEmergenceProfiles(2.4, 0.5, in.margin, in.angles, in.heights, keepOut, KTV::XForm(),
                                     in.shape, 0.0);
    surface.computeContours(surface.profileSampleCount, surface.profileCount);
    surface.computeSurfacePointMatrixAP();
    KTV::TriangleMesh mesh;
    surface.fillSurfaceMesh(mesh);
    benchmark::DoNotOptimize(mesh.getNumberOfTriangles());
}

void BM_BaseSurfaceRecompute(benchmark::State& state)
{
    auto surface = makeSurface(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        recompute(*surface);
    state.counters["profiles"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_BaseSurfaceRecompute)
    ->Args({40, 12})
    ->Args({120, 12})
    ->Args({120, 16})
    ->Unit(benchmark::kMillisecond);

#ifdef KTV_BENCH_WITH_SISL
// Rational SISL curve of the same data (homogeneous coefficients w x, w y, w z, w).
SISLCurve* toSisl(const KTV::NurbsCurve& curve)
{
    std::vector<double> knots = curve.getKnots();
    std::vector<double> coefficients;
    for (const KTV::Point4& p : curve.controlPoints())
        coefficients.insert(coefficients.end(), {p.x() * p.w(), p.y() * p.w(), p.z() * p.w(), p.w()});
    return newCurve(curve.getNumberOfControlPoints(), curve.getDegree() + 1, knots.data(),
                    coefficients.data(), 2, 3, 1);
}

// A recomputed surface of the benchmark's sizes and its profile curves as SISL curves.
struct SislProfiles
{
    explicit SislProfiles(const benchmark::State& state)
        : surface(makeSurface(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))))
    {
        recompute(*surface);
        for (const KTV::NurbsCurve& c : surface->profileCurves)
            curves.push_back(toSisl(c));
    }
    ~SislProfiles()
    {
        for (SISLCurve* c : curves)
            freeCurve(c);
    }
    SislProfiles(const SislProfiles&) = delete;
    SislProfiles& operator=(const SislProfiles&) = delete;

    std::unique_ptr<KTV::BaseSurface> surface;
    std::vector<SISLCurve*> curves;
};

// SISL evaluates every profile curve at as many points as a matrix row holds: the floor of the
// recompute's sampling.
void BM_SislProfileSampling(benchmark::State& state)
{
    const SislProfiles profiles(state);
    const std::vector<SISLCurve*>& curves = profiles.curves;
    const int columns = static_cast<int>(profiles.surface->surfacePoints.cols());
    double sink = 0.0;
    for (auto _ : state)
    {
        int left = 0, status = 0;
        double point[3];
        for (SISLCurve* c : curves)
            for (int i = 0; i < columns; ++i)
            {
                s1221(c, 0, static_cast<double>(i) / (columns - 1), &left, point, &status);
                sink += point[0];
            }
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_SislProfileSampling)->Args({40, 12})->Args({120, 16})->Unit(benchmark::kMillisecond);

// SISL evaluates the profile curves at the points the recompute evaluates them: a matrix row on
// every profile and the display contour's samples on every contour profile (these profiles have no
// arcs, whose curvature the recompute would take). The profile construction (pieces, arcs, their
// chaining and lengths) has no counterpart here.
void BM_SislProfileEvaluations(benchmark::State& state)
{
    const SislProfiles profiles(state);
    const std::vector<SISLCurve*>& curves = profiles.curves;
    const auto& surface = profiles.surface;
    const int columns = static_cast<int>(surface->surfacePoints.cols());
    const int samples = surface->profileSampleCount;
    const std::size_t step =
        static_cast<std::size_t>(std::max(1, surface->profileCount / std::max(1, surface->meshProfileCount)));
    double sink = 0.0;
    for (auto _ : state)
    {
        int left = 0, status = 0;
        double point[3];
        const auto sample = [&](SISLCurve* c, int count)
        {
            for (int i = 0; i < count; ++i)
            {
                s1221(c, 0, static_cast<double>(i) / (count - 1), &left, point, &status);
                sink += point[0];
            }
        };
        for (std::size_t k = 0; k < curves.size(); ++k)
        {
            if (k > 0)
                sample(curves[k], columns);
            if (k % step == 0)
                sample(curves[k], samples);
        }
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_SislProfileEvaluations)->Args({40, 12})->Args({120, 16})->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char** argv)
{
    std::vector<KTV::bench::RatioTarget> targets;
    targets.push_back({"BM_BaseSurfaceRecompute/40/12", "BM_BaseSurfaceRecompute/40/12", 1.0,
                       "<= 1 (under 5 ms)", [](double ours, double) { return ours / 5e-3; }});
    targets.push_back({"BM_BaseSurfaceRecompute/120/12",
                       "BM_BaseSurfaceRecompute/40/12",
                       3.6,
                       "<= 3.6 (linear in the profile count)",
                       {}});
#ifdef KTV_BENCH_WITH_SISL
    for (const char* size : {"40/12", "120/16"})
    {
        targets.push_back({std::string("BM_BaseSurfaceRecompute/") + size,
                           std::string("BM_SislProfileEvaluations/") + size,
                           3.0,
                           "<= 3 (within 3x of SISL)",
                           {}});
        targets.push_back({std::string("BM_BaseSurfaceRecompute/") + size,
                           std::string("BM_SislProfileSampling/") + size,
                           std::numeric_limits<double>::infinity(),
                           "(reported: the sampling floor)",
                           {}});
    }
#endif
    return KTV::bench::runWithRatios(argc, argv, targets);
}

// The margin's recompute against VTK's closed cardinal spline through the same samples, and the
// abutment core with its occlusion against SISL's interpolation of the core's six closed lists.

#include "PeerRatios.h"

#include "data/records/TransformParameters.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"
#include "design/models/POITaper.h"
#include "design/models/tests/AbutmentModelsFixture.h"
#include "geometry/curves/Polygon.h"

#include <vtkCardinalSpline.h>
#include <vtkNew.h>

#include <benchmark/benchmark.h>
#include <sisl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace
{

using KTV::Point3;

// A margin after a parameter change, recomputed through an accessor.
void MarginRecompute(benchmark::State& state)
{
    KTV::Margin margin(100);
    margin.parameters = KTV::test::fixtureMargin();
    double height = 1.5;
    for (auto _ : state)
    {
        height = height == 1.5 ? 1.6 : 1.5;
        margin.parameters.setHeightFacial(height);
        benchmark::DoNotOptimize(margin.getFacialPoint());
    }
}
BENCHMARK(MarginRecompute);

// The same samples (angle, x, z, height) through three closed cardinal splines, evaluated at the
// hundred margin angles.
void VtkCardinalMargin(benchmark::State& state)
{
    KTV::Margin margin(100);
    margin.parameters = KTV::test::fixtureMargin();
    margin.update();
    std::vector<double> angles;
    std::vector<Point3> samples;
    for (int i = 0; i <= 100; ++i)
    {
        const double a = -1.0 + i / 50.0;
        angles.push_back(a);
        samples.push_back(margin.computePointAtAngle(a));
    }
    for (auto _ : state)
    {
        vtkNew<vtkCardinalSpline> x, y, z;
        for (vtkCardinalSpline* s : {x.Get(), y.Get(), z.Get()})
            s->ClosedOn();
        for (std::size_t i = 0; i + 1 < angles.size(); ++i)
        {
            x->AddPoint(angles[i], samples[i].x);
            y->AddPoint(angles[i], samples[i].y);
            z->AddPoint(angles[i], samples[i].z);
        }
        x->Compute();
        y->Compute();
        z->Compute();
        double sum = 0.0;
        for (int i = 0; i < 100; ++i)
        {
            const double a = -1.0 + i / 50.0;
            sum += x->Evaluate(a) + y->Evaluate(a) + z->Evaluate(a);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(VtkCardinalMargin);

// The test fixture's margin, core and occlusion with the given number of blends.
struct CoreModels : KTV::test::OcclusionFixture
{
    explicit CoreModels(int resolution) : OcclusionFixture(1) { core.setResolution(resolution); }
};

// Core and occlusion after a cusp height change (100 margin points).
void CoreOcclusionUpdate(benchmark::State& state)
{
    CoreModels m(static_cast<int>(state.range(0)));
    double height = 5.0;
    for (auto _ : state)
    {
        height = height == 5.0 ? 5.01 : 5.0;
        m.core.abutmentParameters.setCuspHeightFacial(height);
        m.occlusion.abutmentParameters.setCuspHeightFacial(height);
        benchmark::DoNotOptimize(m.occlusion.getOcclusionPoint3());
    }
    if (!m.core.valid || !m.occlusion.occlusionValid)
        state.SkipWithError("the core or the occlusion failed");
}
BENCHMARK(CoreOcclusionUpdate)->Arg(40)->Arg(120)->Unit(benchmark::kMicrosecond);

// SISL interpolates (order 3) the core's six closed lists and evaluates each curve at
// resolution parameters; with `profiles` it also interpolates every blend profile (open, order 3,
// consecutive points within 1e-6 dropped as our interpolation drops them), as the core's update
// does: the curve work of the update on both sides. The tapers, the blend arcs and the margin
// resampling have no counterpart here.
void sislCoreCurves(benchmark::State& state, bool profiles)
{
    CoreModels m(static_cast<int>(state.range(0)));
    m.occlusion.update();
    const std::vector<std::vector<Point3>> lists = {m.core.marginPoints,   m.core.coreMarginPoints,
                                                    m.core.shoulderPoints, m.core.roundingContour,
                                                    m.core.topContour,     m.core.unscaledTopContour};
    const std::vector<std::vector<Point3>> blends =
        profiles ? m.core.blendProfiles : std::vector<std::vector<Point3>>();
    const int resolution = static_cast<int>(state.range(0));
    std::vector<double> points;
    std::vector<int> types;
    bool failed = false;
    // Interpolates the list (closed: iopen 0, open: 1); the curve, or null.
    const auto interpolate = [&](const std::vector<Point3>& list, int open, double& endParameter)
    {
        points.clear();
        for (const Point3& p : list)
            if (points.empty() || p.distance(Point3(points[points.size() - 3], points[points.size() - 2],
                                                    points.back())) > 1e-6)
                points.insert(points.end(), {p.x, p.y, p.z});
        const int count = static_cast<int>(points.size() / 3);
        types.assign(static_cast<std::size_t>(count), 1);
        SISLCurve* curve = nullptr;
        double* parameters = nullptr;
        int parameterCount = 0, status = 0;
        s1356(points.data(), count, 3, types.data(), 0, 0, open, 3, 0.0, &endParameter, &curve, &parameters,
              &parameterCount, &status);
        std::free(parameters);
        failed = failed || status < 0 || !curve;
        return curve;
    };
    for (auto _ : state)
    {
        double sum = 0.0;
        for (const std::vector<Point3>& list : lists)
        {
            double endParameter = 0.0;
            SISLCurve* curve = interpolate(list, 0, endParameter);
            if (curve)
            {
                int left = 0, status = 0;
                double value[3];
                for (int i = 0; i < resolution; ++i)
                {
                    s1221(curve, 0, endParameter * i / resolution, &left, value, &status);
                    sum += value[0];
                }
                freeCurve(curve);
            }
        }
        for (const std::vector<Point3>& profile : blends)
        {
            double endParameter = 0.0;
            SISLCurve* curve = interpolate(profile, 1, endParameter);
            if (curve)
            {
                sum += curve->ecoef[0];
                freeCurve(curve);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    if (failed)
        state.SkipWithError("SISL failed to interpolate a list");
    state.counters["curves"] = static_cast<double>(lists.size() + blends.size());
}

// The six closed lists alone: the floor of the update's curve work.
void SislSixClosedLists(benchmark::State& state)
{
    sislCoreCurves(state, false);
}
BENCHMARK(SislSixClosedLists)->Arg(40)->Arg(120)->Unit(benchmark::kMicrosecond);

// The six closed lists and every blend profile: the curves the update interpolates.
void SislCoreCurves(benchmark::State& state)
{
    sislCoreCurves(state, true);
}
BENCHMARK(SislCoreCurves)->Arg(40)->Arg(120)->Unit(benchmark::kMicrosecond);

// The share of the taper's quadratic offset filter in one taper at a 120-point contour.
void printTaperFilterShare()
{
    std::vector<Point3> contour;
    for (int i = 0; i < 120; ++i)
    {
        const double t = 2.0 * 3.14159265358979323846 * i / 120;
        contour.emplace_back(3.0 * std::sin(t), -2.0, -3.5 * std::cos(t));
    }
    KTV::POITaper taper(KTV::Vector3(0.1, -1.0, 0.0), 6.0, 5.0, contour);
    using Clock = std::chrono::steady_clock;
    const int runs = 200;
    std::vector<Point3> offsets;
    const auto a = Clock::now();
    for (int i = 0; i < runs; ++i)
        taper.computeTaperContour(offsets, false);
    const auto b = Clock::now();
    for (int i = 0; i < runs; ++i)
    {
        KTV::Polygon result, unused, extra;
        double gap = 0.0;
        taper.computeTaper(result, unused, extra, gap);
    }
    const auto c = Clock::now();
    const double contourTime = std::chrono::duration<double>(b - a).count();
    const double taperTime = std::chrono::duration<double>(c - b).count();
    std::printf("taper contour with its quadratic filter: %.1f %% of one taper at 120 points\n",
                100.0 * contourTime / taperTime);
}

} // namespace

int main(int argc, char** argv)
{
    printTaperFilterShare();
    const double inf = std::numeric_limits<double>::infinity();
    return KTV::bench::runWithRatios(
        argc, argv,
        {{"MarginRecompute", "VtkCardinalMargin", 2.0, "<= 2x", {}},
         {"CoreOcclusionUpdate/40", "SislCoreCurves/40", 3.0, "<= 3x", {}},
         {"CoreOcclusionUpdate/40", "SislSixClosedLists/40", inf, "(reported)", {}},
         {"CoreOcclusionUpdate/120", "SislCoreCurves/120", inf, "(reported)", {}},
         {"CoreOcclusionUpdate/120", "SislSixClosedLists/120", inf, "(reported)", {}}});
}

// NURBS kernel: 1M evaluations of a cubic with 50 control points (point and second
// derivative) against SISL's s1221 on the same curve, the least-squares fit of 500 points to
// 40 control points, and a 100 x 100 grid with normals on a bicubic 20 x 20 surface.
// malloc and operator new are counted; allocs/eval must be 0 for the kernel's evaluation.

#include "geometry/nurbs/ApproximatedCurve.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"

#ifdef KTV_BENCH_WITH_SISL
#include <sisl.h>
#endif

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{
// Times curve evaluation, curve fitting and surface sampling, and counts heap allocations by
// replacing the C allocation functions for the whole program. curveData() makes one polynomial and
// one rational curve plus a parameter list, and the kernel and SISL loops both run over these, so
// their times cover the same work. The evaluation loops read this counter before and after a sweep
// of the parameters and report the difference per evaluation. The SISL route first compares its
// answers with the kernel's and gives up without timing if they differ.
std::atomic<long> g_allocations{0};
}

// Counting malloc family: C++ allocations (through malloc) and SISL's C allocations alike.
// Left out under AddressSanitizer, which owns the allocator (the counts then stay 0).
#ifndef __SANITIZE_ADDRESS__
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

// Forwards to glibc's own entry point, since calling malloc here would recurse. free is not
// replaced, which works because the memory still comes from glibc's allocator. Relaxed order is
// enough for a plain count.
extern "C" void* malloc(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t n, std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
// A call counts as one allocation even when the block shrinks or stays in place.
extern "C" void* realloc(void* p, std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
#endif

namespace
{
// Both the length of the parameter list and the divisor of the reported rates, so the two stay in
// step.
constexpr int kEvaluations = 1000000;
constexpr int kControlPoints = 50;
constexpr int kDegree = 3;

struct CurveData
{
    CurveData()
    {
        // The fixed seed repeats the same data from run to run. Points, weights and parameters
        // come from one generator in turn, so an extra draw changes all that follow it.
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> coord(-10, 10), weight(0.5, 2.0), unit(0, 1);
        // Control points plus degree plus one: 50 + 3 + 1 = 54 knots.
        std::vector<double> knots(kControlPoints + kDegree + 1);
        KTV::makeClampedUniformKnots(kDegree, knots);
        std::vector<KTV::Point4> points;
        for (int i = 0; i < kControlPoints; ++i)
            points.emplace_back(coord(rng), coord(rng), coord(rng), 1.0);
        curve = KTV::NurbsCurve(kDegree, knots, points);
        // Same positions as the polynomial curve; just the weights change, to values from 0.5 to
        // 2.0.
        std::vector<KTV::Point4> weighted = points;
        for (KTV::Point4& p : weighted)
            p.w() = weight(rng);
        rational = KTV::NurbsCurve(kDegree, knots, weighted);
        // Drawn in advance so that random number generation is not timed.
        for (int i = 0; i < kEvaluations; ++i)
            params.push_back(unit(rng));
    }
    KTV::NurbsCurve curve;
    KTV::NurbsCurve rational;
    std::vector<double> params;
};

const CurveData& curveData()
{
    static const CurveData data;
    return data;
}

void evaluateKernel(benchmark::State& state, const KTV::NurbsCurve& curve)
{
    const std::vector<double>& params = curveData().params;
    KTV::Point3 point;
    KTV::Vector3 d1, d2;
    double sink = 0.0;
    long allocations = 0;
    for (auto _ : state)
    {
        // Read once per sweep rather than per evaluation, so the counter's cost vanishes among a
        // million evaluations.
        const long before = g_allocations.load();
        for (double t : params)
        {
            curve.evaluateWithDerivatives(t, point, &d1, &d2, nullptr, false, false);
            // Summing a coordinate of the point and one of the second derivative keeps the results
            // in use; the SISL loop sums the same two.
            sink += point.x + d2.z;
        }
        allocations += g_allocations.load() - before;
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * kEvaluations);
    state.counters["allocs/eval"] =
        static_cast<double>(allocations) / (state.iterations() * double(kEvaluations));
}

void BM_KernelCubicPointAndSecondDerivative(benchmark::State& state)
{
    evaluateKernel(state, curveData().curve);
}
BENCHMARK(BM_KernelCubicPointAndSecondDerivative)->Unit(benchmark::kMillisecond);

void BM_KernelRationalCubicPointAndSecondDerivative(benchmark::State& state)
{
    evaluateKernel(state, curveData().rational);
}
BENCHMARK(BM_KernelRationalCubicPointAndSecondDerivative)->Unit(benchmark::kMillisecond);

#ifdef KTV_BENCH_WITH_SISL
// SISL curve of the same data: kind 1 polynomial (positions) or kind 2 rational
// (homogeneous coefficients w x, w y, w z, w).
SISLCurve* toSisl(const KTV::NurbsCurve& curve, bool rational)
{
    std::vector<double> knots = curve.getKnots();
    std::vector<double> coefficients;
    for (const KTV::Point4& p : curve.controlPoints())
    {
        // The kernel's points hold plain positions beside the weight, so they are multiplied here:
        // (2, 4, 6) with weight 0.5 becomes 1, 2, 3, 0.5.
        const double w = rational ? p.w() : 1.0;
        coefficients.insert(coefficients.end(), {p.x() * w, p.y() * w, p.z() * w});
        if (rational)
            coefficients.push_back(w);
    }
    // SISL takes the order, degree + 1, which is 4 for a cubic. The last argument makes it copy
    // the arrays, so the local vectors may go out of scope; the caller must release the result
    // with freeCurve.
    return newCurve(curve.getNumberOfControlPoints(), curve.getDegree() + 1, knots.data(),
                    coefficients.data(), rational ? 2 : 1, 3, 1);
}

void evaluateSisl(benchmark::State& state, const KTV::NurbsCurve& source, bool rational)
{
    SISLCurve* curve = toSisl(source, rational);
    const std::vector<double>& params = curveData().params;
    // Both routes must give the same answer before timing them.
    {
        int left = 0, status = 0;
        // Position, first and second derivative, three coordinates each, so d[8] is the z of the
        // second derivative and matches d2.z.
        double d[9];
        KTV::Point3 point;
        KTV::Vector3 d1, d2;
        for (int i = 0; i < 1000; ++i)
        {
            s1221(curve, 2, params[static_cast<std::size_t>(i)], &left, d, &status);
            source.evaluateWithDerivatives(params[static_cast<std::size_t>(i)], point, &d1, &d2, nullptr,
                                           false, false);
            // The tolerance is absolute near zero and relative for large values: a position of 9
            // may differ by 1e-7, a second derivative of 999 by 1e-3.
            if (std::fabs(d[0] - point.x) > 1e-8 * (1 + std::fabs(point.x)) ||
                std::fabs(d[8] - d2.z) > 1e-6 * (1 + std::fabs(d2.z)))
            {
                state.SkipWithError("SISL and the kernel disagree");
                freeCurve(curve);
                return;
            }
        }
    }
    // SISL uses left as a starting guess for the knot interval and updates it, so it carries over
    // between calls.
    int left = 0, status = 0;
    double d[9];
    double sink = 0.0;
    long allocations = 0;
    for (auto _ : state)
    {
        const long before = g_allocations.load();
        for (double t : params)
        {
            s1221(curve, 2, t, &left, d, &status);
            sink += d[0] + d[8];
        }
        allocations += g_allocations.load() - before;
    }
    benchmark::DoNotOptimize(sink);
    freeCurve(curve);
    state.SetItemsProcessed(state.iterations() * kEvaluations);
    state.counters["allocs/eval"] =
        static_cast<double>(allocations) / (state.iterations() * double(kEvaluations));
}

void BM_SislCubicPointAndSecondDerivative(benchmark::State& state)
{
    evaluateSisl(state, curveData().curve, false);
}
BENCHMARK(BM_SislCubicPointAndSecondDerivative)->Unit(benchmark::kMillisecond);

void BM_SislRationalCubicPointAndSecondDerivative(benchmark::State& state)
{
    evaluateSisl(state, curveData().rational, true);
}
BENCHMARK(BM_SislRationalCubicPointAndSecondDerivative)->Unit(benchmark::kMillisecond);
#endif

void BM_FitFiveHundredPointsToFortyControlPoints(benchmark::State& state)
{
    KTV::PointVector points;
    for (int i = 0; i < 500; ++i)
    {
        // Dividing by 499 makes the 500 samples run from 0 to 1 with both ends included.
        const double s = i / 499.0;
        points.append(KTV::Point3(20 * s, 5 * std::sin(6 * s), 3 * std::cos(4 * s)));
    }
    for (auto _ : state)
    {
        // Constructing the object does the fit, so it is built anew in each iteration.
        KTV::ApproximatedCurve fit(3, 40, points, nullptr, nullptr);
        benchmark::DoNotOptimize(fit.getControlPoints()[20].x());
    }
}
BENCHMARK(BM_FitFiveHundredPointsToFortyControlPoints)->Unit(benchmark::kMillisecond);

void BM_SampleGridWithNormalsOnBicubicSurface(benchmark::State& state)
{
    KTV::NurbsSurf::ControlNet net;
    for (int i = 0; i < 20; ++i)
    {
        std::vector<KTV::Point4> row;
        for (int j = 0; j < 20; ++j)
            row.emplace_back(i, j, std::sin(0.5 * i) * std::cos(0.3 * j), 1.0);
        net.push_back(row);
    }
    // 20 control points + degree 3 + 1 = 24 knots. One vector serves both directions because the
    // net is square and cubic both ways.
    std::vector<double> knots(24);
    KTV::makeClampedUniformKnots(3, knots);
    const KTV::NurbsSurf surface(3, 3, net, knots, knots);
    KTV::PointMatrix points, normals;
    for (auto _ : state)
    {
        surface.sampleGridWithNormals(100, 100, points, normals);
        benchmark::DoNotOptimize(normals.getPoint(50, 50).z);
    }
}
BENCHMARK(BM_SampleGridWithNormalsOnBicubicSurface)->Unit(benchmark::kMillisecond);

} // namespace

// Kernel value types against Eigen: vector operations, point transforms and 4 x 4 products,
// each on 1K values (cache-resident: compute) and 1M values (memory traffic; the kernel's
// types carry a vtable pointer, 32 bytes against Eigen's 24). The allocation counter shows
// heap allocations per XForm product (expected 0).

#include "bench/CountingAllocator.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <Eigen/Geometry>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
// Length of both input arrays, 1048576 elements. The loops index them without a bounds check, so
// this must be no smaller than the largest Arg registered at the end.
constexpr std::size_t kCount = 1 << 20;

// Holds the same random coordinates in both libraries' types, so that paired benchmarks work on
// equal input.
struct Data
{
    Data()
    {
        // The fixed seed repeats the same sequence in every run of one build, which keeps timings
        // comparable.
        std::mt19937 rng(1);
        std::uniform_real_distribution<double> d(-10, 10);
        for (std::size_t i = 0; i < kCount; ++i)
        {
            // The three coordinates are drawn once and stored twice; drawing again for the second
            // array would give the two sides different data.
            const double x = d(rng), y = d(rng), z = d(rng);
            ktv.emplace_back(x, y, z);
            eig.emplace_back(x, y, z);
        }
    }
    std::vector<KTV::Vector3> ktv;
    std::vector<Eigen::Vector3d> eig;
};

const Data& data()
{
    // Built on the first call and shared afterwards. The benchmarks call data() before their timed
    // loop, so filling the arrays is not measured, even when the library enters a benchmark
    // several times to settle its iteration count.
    static const Data d;
    return d;
}

void KtvDot(benchmark::State& state)
{
    const auto& v = data().ktv;
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state)
    {
        double s = 0;
        // Starts at 1 because each step also reads the element before it: n = 1024 gives 1023 dot
        // products.
        for (std::size_t i = 1; i < n; ++i)
            s += v[i].dot(v[i - 1]);
        // Nothing else reads s, so without this the optimizer could remove the whole inner loop.
        benchmark::DoNotOptimize(s);
    }
    // Scaling by n turns the result into a rate per element, so the 1K and 1M runs can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}

void EigenDot(benchmark::State& state)
{
    const auto& v = data().eig;
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state)
    {
        double s = 0;
        for (std::size_t i = 1; i < n; ++i)
            s += v[i].dot(v[i - 1]);
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}

void KtvCross(benchmark::State& state)
{
    const auto& v = data().ktv;
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state)
    {
        // Summing whole vectors keeps all three components of each cross product in use, so none
        // can be dropped as dead work.
        KTV::Vector3 s(0, 0, 0);
        for (std::size_t i = 1; i < n; ++i)
            s += v[i].cross(v[i - 1]);
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}

void EigenCross(benchmark::State& state)
{
    const auto& v = data().eig;
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state)
    {
        Eigen::Vector3d s(0, 0, 0);
        for (std::size_t i = 1; i < n; ++i)
            s += v[i].cross(v[i - 1]);
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}

void KtvNormalize(benchmark::State& state)
{
    const auto& v = data().ktv;
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state)
    {
        KTV::Vector3 s(0, 0, 0);
        // No neighbour is read here, so the loop starts at 0 and handles exactly n vectors.
        for (std::size_t i = 0; i < n; ++i)
            s += v[i].getNormalized();
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}

void EigenNormalize(benchmark::State& state)
{
    const auto& v = data().eig;
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state)
    {
        Eigen::Vector3d s(0, 0, 0);
        for (std::size_t i = 0; i < n; ++i)
            s += v[i].normalized();
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}

void KtvRotateAboutAxis(benchmark::State& state)
{
    const auto& v = data().ktv;
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    // Deliberately passed as it stands, not at unit length: (1, 2, 3) has length sqrt(14), about
    // 3.742.
    const KTV::Vector3 axis(1, 2, 3);
    for (auto _ : state)
    {
        KTV::Vector3 s(0, 0, 0);
        for (std::size_t i = 0; i < n; ++i)
            s += v[i].rotateAboutAxis(axis, 0.3);
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}

void EigenRotateAboutAxis(benchmark::State& state)
{
    const auto& v = data().eig;
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const Eigen::Vector3d axis(1, 2, 3);
    for (auto _ : state)
    {
        Eigen::Vector3d s(0, 0, 0);
        // AngleAxisd expects a unit axis, hence the normalisation. Doing it and building the
        // rotation inside the loop charges the setup to each vector, as in the KTV loop, where
        // every call receives the raw axis and the angle.
        for (std::size_t i = 0; i < n; ++i)
            s += Eigen::AngleAxisd(0.3, axis.normalized()) * v[i];
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}

void KtvTransformPoint(benchmark::State& state)
{
    const auto& v = data().ktv;
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const KTV::XForm f(0.1, 0.2, 0.3, KTV::Vector3(1, 2, 3), KTV::Vector3(1, 1, 1));
    for (auto _ : state)
    {
        // One sum per coordinate, so that all three outputs of each transform are needed.
        double sx = 0, sy = 0, sz = 0;
        for (std::size_t i = 0; i < n; ++i)
        {
            const KTV::Point3 p = f.transformPoint(v[i]);
            sx += p.x;
            sy += p.y;
            sz += p.z;
        }
        benchmark::DoNotOptimize(sx + sy + sz);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}

void EigenTransformPoint(benchmark::State& state)
{
    const auto& v = data().eig;
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    // Eigen applies the rightmost factor first: a point turns by 0.1 about x, 0.2 about y and 0.3
    // about z, and is then moved by (1, 2, 3). The origin therefore maps to (1, 2, 3).
    Eigen::Affine3d f = Eigen::Translation3d(1, 2, 3) * Eigen::AngleAxisd(0.3, Eigen::Vector3d::UnitZ()) *
                        Eigen::AngleAxisd(0.2, Eigen::Vector3d::UnitY()) *
                        Eigen::AngleAxisd(0.1, Eigen::Vector3d::UnitX());
    for (auto _ : state)
    {
        double sx = 0, sy = 0, sz = 0;
        for (std::size_t i = 0; i < n; ++i)
        {
            // Multiplying an Affine3d by a 3-vector treats it as a point, so the translation is
            // included.
            const Eigen::Vector3d p = f * v[i];
            sx += p.x();
            sy += p.y();
            sz += p.z();
        }
        benchmark::DoNotOptimize(sx + sy + sz);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}

void KtvXFormProduct(benchmark::State& state)
{
    KTV::XForm a(0.1, 0.2, 0.3, KTV::Vector3(1, 2, 3), KTV::Vector3(1, 1, 1));
    const KTV::XForm b(0.3, -0.1, 0.2, KTV::Vector3(-1, 0, 2), KTV::Vector3(1, 1, 1));
    // Read after a and b are built, so that their construction does not count towards the
    // products.
    const long before = KTV::bench::allocationCount();
    for (auto _ : state)
    {
        // Each product feeds the next one, so the compiler cannot compute it once and reuse the
        // result across iterations.
        a = a * b;
        benchmark::DoNotOptimize(a.data());
    }
    // Allocations since the snapshot divided by the iterations: one allocation in every product
    // would show as 1.
    state.counters["allocations_per_product"] =
        benchmark::Counter(double(KTV::bench::allocationCount() - before) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}

void EigenAffineProduct(benchmark::State& state)
{
    // Both operands are a rotation plus a translation, without scaling, so repeated multiplication
    // does not make the matrix grow geometrically.
    Eigen::Affine3d a = Eigen::Translation3d(1, 2, 3) * Eigen::AngleAxisd(0.3, Eigen::Vector3d::UnitZ());
    const Eigen::Affine3d b =
        Eigen::Translation3d(-1, 0, 2) * Eigen::AngleAxisd(0.2, Eigen::Vector3d::UnitY());
    for (auto _ : state)
    {
        a = a * b;
        benchmark::DoNotOptimize(a.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void EigenMatrix4Product(benchmark::State& state)
{
    // matrix() yields the full 4 x 4 form, so this loop measures a general product that also
    // computes the bottom row, which an affine product can take as 0 0 0 1.
    Eigen::Matrix4d a =
        (Eigen::Translation3d(1, 2, 3) * Eigen::AngleAxisd(0.3, Eigen::Vector3d::UnitZ())).matrix();
    const Eigen::Matrix4d b =
        (Eigen::Translation3d(-1, 0, 2) * Eigen::AngleAxisd(0.2, Eigen::Vector3d::UnitY())).matrix();
    for (auto _ : state)
    {
        // The destination is also an operand. Eigen evaluates such a product into a temporary
        // before assigning, so a is not overwritten while it is still being read.
        a = a * b;
        benchmark::DoNotOptimize(a.data());
    }
    state.SetItemsProcessed(state.iterations());
}
} // namespace

// 1 << 10 elements take 32 KB in the kernel's type and 24 KB in Eigen's; 1 << 20 take 32 MB and 24
// MB. The larger size equals kCount, the most the arrays can serve.
BENCHMARK(KtvDot)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(EigenDot)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(KtvCross)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(EigenCross)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(KtvNormalize)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(EigenNormalize)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(KtvRotateAboutAxis)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(EigenRotateAboutAxis)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(KtvTransformPoint)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(EigenTransformPoint)->Arg(1 << 10)->Arg(1 << 20);
// The products work on a single pair of transforms, so they take no size argument.
BENCHMARK(KtvXFormProduct);
BENCHMARK(EigenAffineProduct);
BENCHMARK(EigenMatrix4Product);

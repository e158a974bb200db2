// Triangle objects and the cast-feature file against reference implementations, each pair
// timed in the same iteration; the counter "vs_reference" is our time over the reference's.
//   Append: welding append of two 500k-vertex halves (a flat patch, and a sphere around the
//           origin where every vertex has the same origin distance) against vtkCleanPolyData.
//   Transform: 1M vertices against an Eigen 4 x N product.
//   Warp: 100k vertices, 200 markers, against an Eigen Gaussian kernel on one thread;
//         "speedup" is the single-thread time over the pooled time.
//   Dfd2Read: a 20 MB cast-feature file against pugixml with std::from_chars.

#include "design/features/CObj3D.h"
#include "design/features/CObj3DWarpThread.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSoftTissue.h"
#include "design/features/tests/Dfd2Fixture.h"

#include "geometry/vocabulary/PointMatrix.h"
#include "services/Config.h"

#include <Eigen/Dense>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <vtkCellArray.h>
#include <vtkCleanPolyData.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Rows first..last of a rows x cols grid on a unit sphere (sphere) or a plane.
KTV::CObj3D band(int rows, int cols, int first, int last, bool sphere)
{
    KTV::PointMatrix grid(static_cast<unsigned>(last - first + 1), static_cast<unsigned>(cols));
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < cols; ++c)
        {
            const double u = M_PI * (r + 0.5) / rows, v = 2.0 * M_PI * c / cols;
            grid.getPoint(static_cast<unsigned>(r - first), static_cast<unsigned>(c)) =
                sphere ? KTV::Point3(10 * std::sin(u) * std::cos(v), 10 * std::sin(u) * std::sin(v),
                                     10 * std::cos(u))
                       : KTV::Point3(0.01 * c, 0.01 * r, 0.001 * ((r * 7 + c * 3) % 11));
        }
    return KTV::CObj3D(grid, false, false);
}

vtkNew<vtkPolyData> toPolyData(const KTV::CObj3D& a, const KTV::CObj3D& b)
{
    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> cells;
    vtkIdType offset = 0;
    for (const KTV::CObj3D* o : {&a, &b})
    {
        for (const KTV::Point3& p : o->points)
            points->InsertNextPoint(p.x, p.y, p.z);
        for (const KTV::IndexTriple& f : o->faces)
        {
            const vtkIdType ids[3] = {f[0] + offset, f[1] + offset, f[2] + offset};
            cells->InsertNextCell(3, ids);
        }
        offset += static_cast<vtkIdType>(o->points.size());
    }
    vtkNew<vtkPolyData> poly;
    poly->SetPoints(points);
    poly->SetPolys(cells);
    return poly;
}

void BM_Append(benchmark::State& state)
{
    const bool sphere = state.range(0) != 0;
    const int rows = 1000, cols = 1000;
    const KTV::CObj3D top = band(rows, cols, 0, rows / 2, sphere);
    const KTV::CObj3D bottom = band(rows, cols, rows / 2, rows - 1, sphere);
    const vtkNew<vtkPolyData> poly = toPolyData(top, bottom);
    double ours = 0.0, reference = 0.0;
    for (auto _ : state)
    {
        KTV::CObj3D target = top;
        auto start = Clock::now();
        target.append(bottom);
        const double t = seconds(start);
        ours += t;
        state.SetIterationTime(t);
        benchmark::DoNotOptimize(target.faces.data());
        vtkNew<vtkCleanPolyData> clean;
        clean->SetInputData(poly);
        clean->ToleranceIsAbsoluteOn();
        clean->SetAbsoluteTolerance(1e-6);
        clean->PointMergingOn();
        start = Clock::now();
        clean->Update();
        reference += seconds(start);
    }
    state.counters["vs_reference"] = ours / reference;
}
BENCHMARK(BM_Append)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"sphere"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_Transform(benchmark::State& state)
{
    KTV::CObj3D object = band(1000, 1000, 0, 999, true);
    const KTV::XForm m(0.1, 0.2, 0.3, KTV::Triplet(1, 2, 3), KTV::Triplet(1, 1, 1));
    Eigen::Matrix4d em;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            em(i, j) = m.at(static_cast<unsigned>(i), static_cast<unsigned>(j));
    Eigen::Matrix4Xd points(4, static_cast<Eigen::Index>(object.points.size()));
    for (std::size_t k = 0; k < object.points.size(); ++k)
        points.col(static_cast<Eigen::Index>(k)) << object.points[k].x, object.points[k].y,
            object.points[k].z, 1.0;
    Eigen::Matrix4Xd result(4, points.cols());
    double ours = 0.0, reference = 0.0;
    for (auto _ : state)
    {
        auto start = Clock::now();
        object.transform(m);
        const double t = seconds(start);
        ours += t;
        state.SetIterationTime(t);
        start = Clock::now();
        result.noalias() = em * points;
        benchmark::DoNotOptimize(result.data());
        reference += seconds(start);
    }
    state.counters["vs_reference"] = ours / reference;
}
BENCHMARK(BM_Transform)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Warp(benchmark::State& state)
{
    const KTV::CObj3D source = band(250, 400, 0, 249, true);
    std::vector<KTV::Point3> markers, targets;
    for (int k = 0; k < 200; ++k)
    {
        const KTV::Point3& p = source.points[static_cast<std::size_t>(k) * 499];
        markers.push_back(p);
        targets.emplace_back(p + KTV::Triplet(0.1 * std::sin(k), 0.1 * std::cos(k), 0.05));
    }
    const std::vector<double> widths(markers.size(), 4.0);
    std::vector<KTV::Point3> coefficients;
    KTV::computeWarpCoefficients(markers, targets, coefficients, widths, false, true);
    Eigen::MatrixX3d ec(static_cast<Eigen::Index>(markers.size()), 3);
    Eigen::MatrixX3d em(static_cast<Eigen::Index>(markers.size()), 3);
    for (std::size_t k = 0; k < markers.size(); ++k)
    {
        ec.row(static_cast<Eigen::Index>(k)) << coefficients[k].x, coefficients[k].y, coefficients[k].z;
        em.row(static_cast<Eigen::Index>(k)) << markers[k].x, markers[k].y, markers[k].z;
    }
    double pooled = 0.0, single = 0.0, reference = 0.0;
    for (auto _ : state)
    {
        KTV::CObj3D object = source;
        auto start = Clock::now();
        object.warp(coefficients, markers, {}, widths, 0.1, false, true);
        const double t = seconds(start);
        pooled += t;
        state.SetIterationTime(t);
        KTV::Config::overrideItem("Multithreading", "Enable", "no");
        KTV::CObj3D inlined = source;
        start = Clock::now();
        inlined.warp(coefficients, markers, {}, widths, 0.1, false, true);
        single += seconds(start);
        KTV::Config::overrideItem("Multithreading", "Enable", "yes");
        start = Clock::now();
        Eigen::MatrixX3d moved(static_cast<Eigen::Index>(source.points.size()), 3);
        for (std::size_t i = 0; i < source.points.size(); ++i)
        {
            const Eigen::RowVector3d v(source.points[i].x, source.points[i].y, source.points[i].z);
            const Eigen::VectorXd w = (-(em.rowwise() - v).rowwise().squaredNorm() / 4.0).array().exp();
            moved.row(static_cast<Eigen::Index>(i)) = v + w.transpose() * ec;
        }
        benchmark::DoNotOptimize(moved.data());
        reference += seconds(start);
    }
    state.counters["vs_reference"] = single / reference;
    state.counters["speedup"] = single / pooled;
    state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_Warp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// A cast-feature file of about 20 MB: the fixture plus large extra grids.
const std::string& bigFile()
{
    static std::string path;
    if (!path.empty())
        return path;
    auto features = KTV::test::buildDfd2Fixture();
    for (int k = 0; k < 5; ++k)
    {
        auto extra = std::make_unique<KTV::FeatureEnvironment>();
        extra->id = "grid" + std::to_string(k);
        extra->mesh = KTV::PointMatrix(400, 400);
        for (unsigned r = 0; r < 400; ++r)
            for (unsigned c = 0; c < 400; ++c)
                extra->mesh.getPoint(r, c) = KTV::Point3(0.123457 * r, -4.56789 * c, 12.3457 + r * 1e-3);
        features->extraFeatures.push_back(std::move(extra));
    }
    path = "/tmp/ktv-bench-dfd2-" + std::to_string(::getpid()) + ".xml";
    features->writeXml(path);
    std::atexit([] { std::remove(path.c_str()); });
    return path;
}

// Every number of every feature's first text child, as the reference reader.
std::size_t pugiRead(const std::string& path)
{
    pugi::xml_document document;
    document.load_file(path.c_str());
    std::size_t count = 0;
    double sum = 0.0;
    for (const pugi::xpath_node& node : document.select_nodes("//feature|//segment"))
    {
        const char* p = node.node().child_value();
        const char* end = p + std::strlen(p);
        while (p < end)
        {
            while (p < end && std::isspace(static_cast<unsigned char>(*p)))
                ++p;
            double v = 0;
            const auto r = std::from_chars(p, end, v);
            if (r.ec != std::errc())
                break;
            sum += v;
            ++count;
            p = r.ptr;
        }
    }
    benchmark::DoNotOptimize(sum);
    return count;
}

void BM_Dfd2Read(benchmark::State& state)
{
    const std::string& path = bigFile();
    double ours = 0.0, reference = 0.0;
    for (auto _ : state)
    {
        auto start = Clock::now();
        KTV::Dfd2Features features(1234);
        features.readXml(path);
        const double t = seconds(start);
        ours += t;
        state.SetIterationTime(t);
        start = Clock::now();
        benchmark::DoNotOptimize(pugiRead(path));
        reference += seconds(start);
    }
    state.counters["vs_reference"] = ours / reference;
}
BENCHMARK(BM_Dfd2Read)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

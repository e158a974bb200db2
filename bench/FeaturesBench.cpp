// Triangle objects and the cast-feature file against reference implementations, each pair
// timed in the same iteration and its answers checked equal before any time counts; the counter
// "vs_reference" is the median of our times over the median of the reference's.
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
#include "design/features/FeatureEnvironment.h"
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

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes the series by value, so sorting leaves the caller's order alone. An even count averages
// the two middle entries: {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives 2.5. An empty series gives 0.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n == 0 ? 0.0 : n % 2 ? times[n / 2] : 0.5 * (times[n / 2 - 1] + times[n / 2]);
}

// Median over median, the ratio of two timed series.
double medianRatio(const std::vector<double>& ours, const std::vector<double>& reference)
{
    // Below 1 means ours took less time: medians of 20 ms and 50 ms give 0.4. The reference needs
    // at least one time, since an empty series has median 0.
    return median(ours) / median(reference);
}

// Largest coordinate difference of two point lists of equal length; infinite when the lengths
// differ.
double largestDifference(const std::vector<KTV::Point3>& a, const std::vector<KTV::Point3>& b)
{
    if (a.size() != b.size())
        return std::numeric_limits<double>::infinity();
    double largest = 0.0;
    for (std::size_t k = 0; k < a.size(); ++k)
        largest = std::max(
            {largest, std::fabs(a[k].x - b[k].x), std::fabs(a[k].y - b[k].y), std::fabs(a[k].z - b[k].z)});
    return largest;
}

// Empty when the welded object's triangles and vtkCleanPolyData's output use as many points and
// match corner by corner; else what differs. (The welding append keeps merged vertices in its
// list, unreferenced.)
std::string weldDifference(const KTV::CObj3D& ours, vtkPolyData* theirs)
{
    std::vector<char> used(ours.points.size(), 0);
    for (const KTV::IndexTriple& face : ours.faces)
        for (int k = 0; k < 3; ++k)
            used[std::size_t(face[k])] = 1;
    const auto referenced = vtkIdType(std::count(used.begin(), used.end(), 1));
    if (referenced != theirs->GetNumberOfPoints())
        return "point counts differ: " + std::to_string(referenced) + " against " +
               std::to_string(theirs->GetNumberOfPoints());
    if (vtkIdType(ours.faces.size()) != theirs->GetNumberOfPolys())
        return "triangle counts differ";
    // GetNextCell moves a cursor held by the cell array, and InitTraversal sets it back to the
    // first cell. The loop pairs cell n with face n and corner k with corner k, so both welds must
    // keep the input's triangle order and starting corners; the same surface in another order
    // counts as a difference.
    vtkCellArray* polys = theirs->GetPolys();
    polys->InitTraversal();
    vtkIdType count = 0;
    const vtkIdType* ids = nullptr;
    for (const KTV::IndexTriple& face : ours.faces)
    {
        if (!polys->GetNextCell(count, ids) || count != 3)
            return "vtkCleanPolyData made a cell that is not a triangle";
        for (int k = 0; k < 3; ++k)
        {
            const KTV::Point3& p = ours.points[std::size_t(face[k])];
            double q[3];
            theirs->GetPoint(ids[k], q);
            // vtkPoints stores float by default, so the reference coordinates are rounded. Between
            // 8 and 16, floats lie about 9.5e-7 apart, which puts the rounding at up to 4.8e-7,
            // still inside the 1e-6 allowed here.
            if (std::fabs(p.x - q[0]) > 1e-6 || std::fabs(p.y - q[1]) > 1e-6 || std::fabs(p.z - q[2]) > 1e-6)
                return "triangle corners differ";
        }
    }
    return {};
}

// Rows first..last of a rows x cols grid on a unit sphere (sphere) or a plane.
KTV::CObj3D band(int rows, int cols, int first, int last, bool sphere)
{
    KTV::PointMatrix grid(static_cast<unsigned>(last - first + 1), static_cast<unsigned>(cols));
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < cols; ++c)
        {
            // The half step keeps rows off the poles, where a whole row would collapse to one
            // point: with 1000 rows, u runs from 0.0005 pi to 0.9995 pi. v stops one step short of
            // 2 pi, so the first column is not repeated. Both use the absolute r and c, so two
            // bands that share a row compute identical coordinates for it.
            const double u = M_PI * (r + 0.5) / rows, v = 2.0 * M_PI * c / cols;
            // The sphere has radius 10. The plane has spacing 0.01 and a height between 0 and 0.01
            // that varies from vertex to vertex: r = 1, c = 2 gives 13 % 11 = 2, a height of
            // 0.002. Storage rows count from 0, hence r - first.
            grid.getPoint(static_cast<unsigned>(r - first), static_cast<unsigned>(c)) =
                sphere ? KTV::Point3(10 * std::sin(u) * std::cos(v), 10 * std::sin(u) * std::sin(v),
                                     10 * std::cos(u))
                       : KTV::Point3(0.01 * c, 0.01 * r, 0.001 * ((r * 7 + c * 3) % 11));
        }
    return KTV::CObj3D(grid, false, false);
}

// Puts both objects into one unwelded vtkPolyData, a's points and triangles first, then b's. The
// seam is still double, so the cleaning filter has the same vertices to merge as append.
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
        // Moves on after the object's faces are written, so a's indices stay as they are and b's
        // are shifted by a's vertex count: with 501000 points in a, index 0 of b becomes 501000.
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
    // Row rows / 2 is in both halves: top has rows 0 to 500 (501000 vertices), bottom rows 500 to
    // 999 (500000), so 1000 seam vertices coincide and have to be merged.
    const KTV::CObj3D bottom = band(rows, cols, rows / 2, rows - 1, sphere);
    const vtkNew<vtkPolyData> poly = toPolyData(top, bottom);
    // Makes a new filter per call, because a VTK filter with unchanged input and settings does not
    // run again on Update(); a reused one would time almost nothing after its first run. The
    // tolerance is absolute, so it does not scale with the bounding box.
    const auto cleaner = [&]
    {
        vtkNew<vtkCleanPolyData> clean;
        clean->SetInputData(poly);
        clean->ToleranceIsAbsoluteOn();
        clean->SetAbsoluteTolerance(1e-6);
        clean->PointMergingOn();
        return clean;
    };
    {
        KTV::CObj3D target = top;
        target.append(bottom);
        auto clean = cleaner();
        clean->Update();
        static std::string difference;
        difference = weldDifference(target, clean->GetOutput());
        if (!difference.empty())
        {
            state.SkipWithError(difference.c_str());
            return;
        }
    }
    std::vector<double> ours, reference;
    for (auto _ : state)
    {
        KTV::CObj3D target = top;
        auto start = Clock::now();
        target.append(bottom);
        const double t = seconds(start);
        ours.push_back(t);
        // With UseManualTime this is the time the benchmark reports, ours alone; the reference run
        // shows up only in the vs_reference counter.
        state.SetIterationTime(t);
        benchmark::DoNotOptimize(target.faces.data());
        auto clean = cleaner();
        start = Clock::now();
        clean->Update();
        reference.push_back(seconds(start));
    }
    state.counters["vs_reference"] = medianRatio(ours, reference);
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
    {
        KTV::CObj3D moved = object;
        moved.transform(m);
        result.noalias() = em * points;
        std::vector<KTV::Point3> expected(moved.points.size());
        for (std::size_t k = 0; k < expected.size(); ++k)
        {
            const auto c = result.col(static_cast<Eigen::Index>(k));
            // Takes the first three rows and does not divide by the fourth, so the expected points
            // are those of an affine transform.
            expected[k] = KTV::Point3(c(0), c(1), c(2));
        }
        if (largestDifference(moved.points, expected) > 1e-9)
        {
            state.SkipWithError("the transformed points differ from the Eigen product");
            return;
        }
    }
    std::vector<double> ours, reference;
    for (auto _ : state)
    {
        auto start = Clock::now();
        // Works in place and the object is not reset, so iteration 2 transforms the output of
        // iteration 1, while the reference multiplies the same input each time. The answers can
        // therefore be compared in the check above, but not in this loop.
        object.transform(m);
        const double t = seconds(start);
        ours.push_back(t);
        state.SetIterationTime(t);
        start = Clock::now();
        result.noalias() = em * points;
        benchmark::DoNotOptimize(result.data());
        reference.push_back(seconds(start));
    }
    state.counters["vs_reference"] = medianRatio(ours, reference);
}
BENCHMARK(BM_Transform)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Warp(benchmark::State& state)
{
    const KTV::CObj3D source = band(250, 400, 0, 249, true);
    std::vector<KTV::Point3> markers, targets;
    for (int k = 0; k < 200; ++k)
    {
        // A stride of 499 spreads the markers over the vertex list and stays inside it: the last
        // index is 199 * 499 = 99301 of 100000.
        const KTV::Point3& p = source.points[static_cast<std::size_t>(k) * 499];
        markers.push_back(p);
        targets.emplace_back(p + KTV::Triplet(0.1 * std::sin(k), 0.1 * std::cos(k), 0.05));
    }
    // The width divides the squared distance in the kernel, exp(-d^2 / 4): a vertex 2 away from a
    // marker gets weight exp(-1), about 0.37. eigenWarp has this 4.0 written out, so the two must
    // change together.
    const std::vector<double> widths(markers.size(), 4.0);
    std::vector<KTV::Point3> coefficients;
    // Solved once and outside the timing. The routes below share these coefficients, so what is
    // compared is the evaluation of the warp.
    KTV::computeWarpCoefficients(markers, targets, coefficients, widths, false, true);
    Eigen::MatrixX3d ec(static_cast<Eigen::Index>(markers.size()), 3);
    Eigen::MatrixX3d em(static_cast<Eigen::Index>(markers.size()), 3);
    for (std::size_t k = 0; k < markers.size(); ++k)
    {
        ec.row(static_cast<Eigen::Index>(k)) << coefficients[k].x, coefficients[k].y, coefficients[k].z;
        em.row(static_cast<Eigen::Index>(k)) << markers[k].x, markers[k].y, markers[k].z;
    }
    const auto eigenWarp = [&]
    {
        Eigen::MatrixX3d moved(static_cast<Eigen::Index>(source.points.size()), 3);
        for (std::size_t i = 0; i < source.points.size(); ++i)
        {
            const Eigen::RowVector3d v(source.points[i].x, source.points[i].y, source.points[i].z);
            const Eigen::VectorXd w = (-(em.rowwise() - v).rowwise().squaredNorm() / 4.0).array().exp();
            // The weights as a 1 x 200 row times the 200 x 3 coefficients give one displacement,
            // added to the vertex. The weights are not normalised, so a vertex far from the
            // markers hardly moves.
            moved.row(static_cast<Eigen::Index>(i)) = v + w.transpose() * ec;
        }
        return moved;
    };
    {
        KTV::CObj3D object = source;
        object.warp(coefficients, markers, {}, widths, 0.1, false, true);
        // The override stays until the next one, so "yes" must follow the single-thread warp, or
        // the pooled runs of the timed loop would lose their threads too.
        KTV::Config::overrideItem("Multithreading", "Enable", "no");
        KTV::CObj3D inlined = source;
        inlined.warp(coefficients, markers, {}, widths, 0.1, false, true);
        KTV::Config::overrideItem("Multithreading", "Enable", "yes");
        const Eigen::MatrixX3d moved = eigenWarp();
        std::vector<KTV::Point3> expected(source.points.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            const auto r = moved.row(static_cast<Eigen::Index>(i));
            expected[i] = KTV::Point3(r(0), r(1), r(2));
        }
        // The sums of up to 200 terms round apart by a few units of the largest coefficient's
        // last place.
        double scale = 1.0;
        // Starting from 1 keeps the tolerance at 1e-12 or more when the coefficients are tiny;
        // absolute values that sum to 49 give a scale of 50 and a tolerance of 5e-11.
        for (const KTV::Point3& c : coefficients)
            scale += std::fabs(c.x) + std::fabs(c.y) + std::fabs(c.z);
        const double difference =
            std::max(largestDifference(object.points, expected), largestDifference(inlined.points, expected));
        if (difference > 1e-12 * scale)
        {
            static std::string message;
            message = "the warped points differ from the Eigen kernel by up to " +
                      std::to_string(difference) + " (coefficient scale " + std::to_string(scale) + ")";
            state.SkipWithError(message.c_str());
            return;
        }
    }
    std::vector<double> pooled, single, reference;
    for (auto _ : state)
    {
        KTV::CObj3D object = source;
        auto start = Clock::now();
        object.warp(coefficients, markers, {}, widths, 0.1, false, true);
        const double t = seconds(start);
        pooled.push_back(t);
        state.SetIterationTime(t);
        KTV::Config::overrideItem("Multithreading", "Enable", "no");
        KTV::CObj3D inlined = source;
        start = Clock::now();
        inlined.warp(coefficients, markers, {}, widths, 0.1, false, true);
        single.push_back(seconds(start));
        KTV::Config::overrideItem("Multithreading", "Enable", "yes");
        start = Clock::now();
        benchmark::DoNotOptimize(eigenWarp().data());
        reference.push_back(seconds(start));
    }
    // Single thread against single thread, because the Eigen kernel uses one; the gain from the
    // pool is kept apart in speedup.
    state.counters["vs_reference"] = medianRatio(single, reference);
    state.counters["speedup"] = medianRatio(single, pooled);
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
    // Five grids of 400 x 400 points with three coordinates make 2.4 million numbers, about 8
    // characters each in 20 MB. BM_Dfd2Read expects at least five grids and looks each up by its
    // id, so the ids must differ.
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
    // The handler is registered after path was constructed, and exit work runs in reverse order,
    // so the string still exists when the file is removed. The process id in the name keeps
    // concurrent runs apart.
    std::atexit([] { std::remove(path.c_str()); });
    return path;
}

// Calls use with every number of a text, in order, as std::from_chars reads them.
template <typename Use> void forEachNumber(const char* p, const Use& use)
{
    const char* end = p + std::strlen(p);
    while (p < end)
    {
        // std::from_chars does not skip leading white space itself. The cast matters because
        // isspace is undefined for negative char values.
        while (p < end && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        double v = 0;
        const auto r = std::from_chars(p, end, v);
        // Stops at the first thing that is not a number, without a report: "1 2 x 3" yields 1 and
        // 2. A success consumes at least one character, so the loop always moves on.
        if (r.ec != std::errc())
            break;
        use(v);
        p = r.ptr;
    }
}

// The numbers of a text, in order.
std::vector<double> numbersOf(const char* text)
{
    std::vector<double> out;
    forEachNumber(text, [&](double v) { out.push_back(v); });
    return out;
}

// Every number of every feature's first text child in the document: their count and sum.
std::pair<std::size_t, double> pugiCount(const pugi::xml_document& document)
{
    std::size_t count = 0;
    double sum = 0.0;
    for (const pugi::xpath_node& node : document.select_nodes("//feature|//segment"))
        forEachNumber(node.node().child_value(),
                      [&](double v)
                      {
                          sum += v;
                          ++count;
                      });
    return {count, sum};
}

// The reference reader: the file's numbers, counted and summed.
std::pair<std::size_t, double> pugiRead(const std::string& path)
{
    pugi::xml_document document;
    document.load_file(path.c_str());
    return pugiCount(document);
}

void BM_Dfd2Read(benchmark::State& state)
{
    const std::string& path = bigFile();
    {
        // The extra grids (nearly every number of the file): ours must hold exactly the numbers
        // the reference reads from their elements, in order.
        KTV::Dfd2Features features(1234);
        features.readXml(path);
        pugi::xml_document document;
        document.load_file(path.c_str());
        std::size_t grids = 0, compared = 0, differing = 0;
        for (const auto& feature : features.extraFeatures)
        {
            const auto* grid = dynamic_cast<const KTV::FeatureEnvironment*>(feature.get());
            if (!grid)
                continue;
            ++grids;
            // Finds the first element whose type attribute equals the grid's id. Without a match
            // the node is null and its text empty, and the size test below counts the grid as
            // differing.
            const pugi::xml_node node = document.document_element().find_node(
                [&](const pugi::xml_node& n) { return grid->id == n.attribute("type").value(); });
            const std::vector<double> numbers = numbersOf(node.child_value());
            const KTV::PointMatrix& mesh = grid->mesh;
            if (numbers.size() != 3 * std::size_t(mesh.rows()) * mesh.cols())
            {
                differing += 1;
                continue;
            }
            for (unsigned r = 0; r < mesh.rows(); ++r)
                for (unsigned c = 0; c < mesh.cols(); ++c)
                {
                    const KTV::Point3& p = mesh.getPoint(r, c);
                    // Row by row, three numbers a point: r = 1, c = 2 with 400 columns starts at 3
                    // * 402 = 1206. The size test above keeps this inside numbers.
                    const double* q = numbers.data() + 3 * (std::size_t(r) * mesh.cols() + c);
                    // Compared without a tolerance, as both readers have to get the same double
                    // from the same text. The bool adds 0 or 1 per point.
                    differing += p.x != q[0] || p.y != q[1] || p.z != q[2];
                    ++compared;
                }
        }
        // Missing grids or an empty comparison also fail, since differing could be 0 there without
        // anything having been checked.
        if (grids < 5 || compared == 0 || differing > 0)
        {
            static std::string message;
            message = "the two readers do not read the same grids: " + std::to_string(grids) + " grids, " +
                      std::to_string(differing) + " of " + std::to_string(compared) + " points differ";
            state.SkipWithError(message.c_str());
            return;
        }
    }
    std::vector<double> ours, reference;
    for (auto _ : state)
    {
        auto start = Clock::now();
        // The constructor is timed with the read, the destructor is not: features lives to the end
        // of the iteration, past both clocks. The reference time includes parsing the document,
        // converting its numbers and freeing it.
        KTV::Dfd2Features features(1234);
        features.readXml(path);
        const double t = seconds(start);
        ours.push_back(t);
        state.SetIterationTime(t);
        start = Clock::now();
        benchmark::DoNotOptimize(pugiRead(path).second);
        reference.push_back(seconds(start));
    }
    state.counters["vs_reference"] = medianRatio(ours, reference);
}
BENCHMARK(BM_Dfd2Read)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Binary STL read with vertex welding: KTV::Stl against vtkSTLReader with point merging,
// on one noisy closed blob written once to a temporary file. Both welds are checked equal (same
// point count, same corners facet by facet) before any time counts.

#include "geometry/mesh/Stl.h"
#include "geometry/mesh/StlFacet.h"
#include "geometry/tests/MeshFixtures.h"

#include <benchmark/benchmark.h>
#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSTLReader.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace
{

// Radial noise of a scanned surface: a few micrometres on a 2 mm radius, about a third of
// the triangle size of the 1M-triangle blob.
const double scanNoise = 0.002;

// Path of a binary STL with about `facets` facets (made on first use, removed at exit).
const std::string& stlFile(int facets)
{
    static std::map<int, std::string> files;
    auto it = files.find(facets);
    if (it != files.end())
        return it->second;
    const int segments = 1000;
    const int rings = facets / (2 * segments) + 1;
    const KTV::test::FixtureMesh mesh = KTV::test::noisyBlob(rings, segments, 1, scanNoise);
    const std::string path = "/tmp/ktv-bench-" + std::to_string(facets) + ".stl";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string header(KTV::StlFacet::producerText);
    header.resize(80, '\0');
    out.write(header.data(), 80);
    const std::uint32_t count = static_cast<std::uint32_t>(mesh.faces.size());
    const unsigned char countBytes[4] = {
        static_cast<unsigned char>(count), static_cast<unsigned char>(count >> 8),
        static_cast<unsigned char>(count >> 16), static_cast<unsigned char>(count >> 24)};
    out.write(reinterpret_cast<const char*>(countBytes), 4);
    for (const auto& f : mesh.faces)
    {
        KTV::StlFacet facet;
        facet.vertex1 = mesh.vertices[f[0]].toXYZ();
        facet.vertex2 = mesh.vertices[f[1]].toXYZ();
        facet.vertex3 = mesh.vertices[f[2]].toXYZ();
        facet.write(out, 1);
        out.write("\0\0", 2);
    }
    out.close();
    std::atexit(
        []
        {
            for (const auto& entry : files)
                std::remove(entry.second.c_str());
        });
    return files.emplace(facets, path).first->second;
}

// Empty when both readers weld the file alike, else what differs.
std::string weldDifference(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    KTV::Stl stl;
    stl.read(in, 1);
    vtkNew<vtkSTLReader> reader;
    reader->SetFileName(path.c_str());
    reader->MergingOn();
    reader->Update();
    vtkPolyData* poly = reader->GetOutput();
    if (vtkIdType(stl.getPoints().size()) != poly->GetNumberOfPoints())
        return "point counts differ: " + std::to_string(stl.getPoints().size()) + " against " +
               std::to_string(poly->GetNumberOfPoints());
    if (vtkIdType(stl.getFaces().size()) != poly->GetNumberOfPolys())
        return "facet counts differ";
    vtkCellArray* polys = poly->GetPolys();
    vtkIdType count = 0;
    const vtkIdType* ids = nullptr;
    polys->InitTraversal();
    for (const auto& face : stl.getFaces())
    {
        if (!polys->GetNextCell(count, ids) || count != 3)
            return "vtkSTLReader made a cell that is not a triangle";
        for (int k = 0; k < 3; ++k)
        {
            const KTV::XYZ& ours = stl.getPoints()[std::size_t(face[k])];
            double theirs[3];
            poly->GetPoint(ids[k], theirs);
            if (std::fabs(ours.x - theirs[0]) > 1e-6 || std::fabs(ours.y - theirs[1]) > 1e-6 ||
                std::fabs(ours.z - theirs[2]) > 1e-6)
                return "corners differ";
        }
    }
    return {};
}

// Fails the benchmark when the two welds differ.
bool sameWelding(benchmark::State& state, const std::string& path)
{
    static std::map<std::string, std::string> checked;
    auto it = checked.find(path);
    if (it == checked.end())
        it = checked.emplace(path, weldDifference(path)).first;
    if (it->second.empty())
        return true;
    state.SkipWithError(it->second.c_str());
    return false;
}

void BM_KtvStlReadAndWeld(benchmark::State& state)
{
    const std::string& path = stlFile(static_cast<int>(state.range(0)));
    if (!sameWelding(state, path))
        return;
    std::size_t points = 0;
    for (auto _ : state)
    {
        std::ifstream in(path, std::ios::binary);
        KTV::Stl stl;
        stl.read(in, 1);
        points = stl.getPoints().size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_KtvStlReadAndWeld)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_VtkStlReaderWithMerging(benchmark::State& state)
{
    const std::string& path = stlFile(static_cast<int>(state.range(0)));
    if (!sameWelding(state, path))
        return;
    vtkIdType points = 0;
    for (auto _ : state)
    {
        vtkNew<vtkSTLReader> reader;
        reader->SetFileName(path.c_str());
        reader->MergingOn();
        reader->Update();
        points = reader->GetOutput()->GetNumberOfPoints();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_VtkStlReaderWithMerging)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

// Binary STL read with vertex welding: KTV::Stl against vtkSTLReader with point merging,
// on one noisy closed blob written once to a temporary file.

#include "geometry/mesh/Stl.h"
#include "geometry/mesh/StlFacet.h"
#include "geometry/tests/MeshFixtures.h"

#include <benchmark/benchmark.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkSTLReader.h>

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

void BM_KtvStlReadAndWeld(benchmark::State& state)
{
    const std::string& path = stlFile(static_cast<int>(state.range(0)));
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

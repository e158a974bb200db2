// Export file writing: the mesh tool's STL writer and mesh reduction against bare VTK runs on the
// same data, and the IGES writer's in-memory sections against the former scheme that sent the
// directory and parameter sections through temporary files and copied them back.

#include "PeerRatios.h"

#include "components/outputs/vtkPolyToolComp.h"
#include "export/iges/AscToIges.h"
#include "export/iges/IgesFile.h"
#include "export/iges/IgesGlobalSection.h"
#include "export/iges/IgesNode.h"
#include "export/iges/IgesRecords.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"

#include <benchmark/benchmark.h>
#include <vtkDecimatePro.h>
#include <vtkPolyData.h>
#include <vtkSTLWriter.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

// A sphere of about `triangles` triangles, as poly data and as the kernel's mesh.
struct SphereData
{
    explicit SphereData(int triangles)
    {
        // A VTK sphere with both resolutions at r has 2r(r - 2) triangles, so r is about the root
        // of half the count, plus 2. One million gives 709 and 1,002,526 triangles; 500,000 gives
        // 502 and 502,000.
        const int resolution = static_cast<int>(std::sqrt(triangles / 2.0)) + 2;
        auto source = vtkSmartPointer<vtkSphereSource>::New();
        source->SetRadius(6.0);
        source->SetThetaResolution(resolution);
        source->SetPhiResolution(resolution);
        source->Update();
        poly = vtkSmartPointer<vtkPolyData>::New();
        poly->DeepCopy(source->GetOutput());
        KTV::polyDataToTriangleMesh(poly, mesh);
        floatPoly = vtkSmartPointer<vtkPolyData>::New();
        // Made from the kernel's mesh rather than from poly, so the VTK writer gets the very
        // triangles that the tool writes.
        KTV::triangleMeshToPolyDataFloat(mesh, floatPoly);
    }
    // poly feeds the bare decimation, floatPoly the bare STL writer, and mesh the tool's side of
    // both comparisons.
    vtkSmartPointer<vtkPolyData> poly;
    vtkSmartPointer<vtkPolyData> floatPoly;
    KTV::TriangleMesh mesh;
};

const SphereData& sphere(int triangles)
{
    // Both spheres are built on the first call, whichever size is asked for. A size other than
    // 1,000,000 gets the half-million one.
    static const SphereData oneMillion(1000000);
    static const SphereData halfMillion(500000);
    return triangles == 1000000 ? oneMillion : halfMillion;
}

// A file in a private folder, as an export folder holds few files (removed at exit).
std::string benchPath(const std::string& name)
{
    static const std::string folder = []
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ktv-bench-export-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        const std::string path = made ? made : "/tmp";
        // An atexit handler takes no captures, so the path sits in a static. It is constructed
        // before the handler is registered, and so is destroyed only after the handler has run.
        static std::string removal;
        removal = path;
        // Only a folder made here is removed, never the /tmp fallback. rmdir succeeds on an empty
        // folder only, which is why the benchmarks delete their own files.
        if (made)
            std::atexit([] { ::rmdir(removal.c_str()); });
        return path;
    }();
    return folder + "/" + name;
}

void BM_ToolWriteStl(benchmark::State& state)
{
    const SphereData& data = sphere(1000000);
    const std::string path = benchPath("tool.stl");
    for (auto _ : state)
    {
        KTV::vtkPolyToolComp tool;
        if (tool.writeStl(data.mesh, path) != 0)
            state.SkipWithError("writeStl failed");
    }
    // Deleted after the loop; each iteration overwrites the same file.
    std::remove(path.c_str());
}
BENCHMARK(BM_ToolWriteStl)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_VtkStlWriter(benchmark::State& state)
{
    const SphereData& data = sphere(1000000);
    const std::string path = benchPath("vtk.stl");
    for (auto _ : state)
    {
        auto writer = vtkSmartPointer<vtkSTLWriter>::New();
        writer->SetFileTypeToBinary();
        writer->SetFileName(path.c_str());
        writer->SetInputData(data.floatPoly);
        writer->Write();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_VtkStlWriter)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_ToolReduceMesh(benchmark::State& state)
{
    const SphereData& data = sphere(500000);
    for (auto _ : state)
    {
        state.PauseTiming();
        // reduceMesh works on the mesh it is given, so each iteration needs a full copy, or the
        // second would start from an already reduced one. Copying is kept off the clock.
        KTV::TriangleMesh mesh = data.mesh;
        state.ResumeTiming();
        KTV::vtkPolyToolComp tool;
        // The reduction of 0.25, the angles 15 and 75 and the error 0.001 are the same as in
        // BM_VtkDecimatePro. Change them in both places, or the two no longer do comparable work.
        tool.reduceMesh(mesh, 0.25, 15.0, 75.0, 1, 1, 0, 0.001, 1, 12);
        benchmark::DoNotOptimize(mesh.getNumberOfTriangles());
    }
}
BENCHMARK(BM_ToolReduceMesh)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_VtkDecimatePro(benchmark::State& state)
{
    const SphereData& data = sphere(500000);
    for (auto _ : state)
    {
        auto decimate = vtkSmartPointer<vtkDecimatePro>::New();
        decimate->SetInputData(data.poly);
        decimate->SetTargetReduction(0.25);
        decimate->SetFeatureAngle(15.0);
        decimate->SetSplitAngle(75.0);
        decimate->SetSplitting(1);
        decimate->SetPreserveTopology(1);
        decimate->SetBoundaryVertexDeletion(0);
        decimate->SetMaximumError(0.001);
        // No writer pulls on this pipeline, so the decimation runs only because Update is called.
        decimate->Update();
        benchmark::DoNotOptimize(decimate->GetOutput()->GetNumberOfPolys());
    }
}
BENCHMARK(BM_VtkDecimatePro)->Unit(benchmark::kMillisecond)->Repetitions(5);

// 200 closed curves of 60 points each, fitted once.
struct CurveList
{
    // Curve c is an ellipse with half-axes 3 + 0.01c and 2 + 0.01c at height 0.1c, so the last, c
    // = 199, has 4.99 and 3.99 at 19.9. No two curves are alike.
    CurveList()
    {
        for (int c = 0; c < 200; ++c)
        {
            std::vector<KTV::Point3> points;
            for (int i = 0; i < 60; ++i)
            {
                // Steps of 6 degrees: i = 15 is a quarter turn and i = 59 stops at 354, so the
                // first point is not repeated at the end.
                const double a = 2.0 * M_PI * i / 60.0;
                points.emplace_back((3.0 + 0.01 * c) * std::cos(a), (2.0 + 0.01 * c) * std::sin(a), 0.1 * c);
            }
            // head and tail are handed to each call in turn, so the curves build up into the one
            // list that both IGES benchmarks walk.
            KTV::buildIgesCurveFromPoints(points, 3, head, tail);
        }
    }
    // The struct owns the nodes through head. A copy would free them twice, so the list is handed
    // out by reference only.
    ~CurveList() { KTV::IgesNode::freeList(head); }
    KTV::IgesNode* head = nullptr;
    KTV::IgesNode* tail = nullptr;
};

const CurveList& curves()
{
    static const CurveList list;
    return list;
}

void BM_IgesInMemory(benchmark::State& state)
{
    const std::string path = benchPath("memory.igs");
    for (auto _ : state)
    {
        // Starts as null for each write; whatever section the writer leaves in it is deleted
        // below, and deleting null does nothing.
        KTV::IgesGlobalSection* global = nullptr;
        if (KTV::IgesFile::write(path, curves().head, 1, global, "", -1, -1) != 0)
            state.SkipWithError("IGES write failed");
        delete global;
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_IgesInMemory)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Writes a section's lines with CR LF to a temporary file, then copies them into out.
bool throughTemporaryFile(const std::string& section, const std::string& temporary, std::FILE* out)
{
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    // Lines lie 81 bytes apart in the section: 80 columns and a separator. The separator is
    // skipped and CR LF put in its place, so a line takes 82 bytes in the file.
    for (std::size_t pos = 0; pos < section.size(); pos += 81)
    {
        std::fwrite(section.data() + pos, 1, 80, file);
        std::fputs("\r\n", file);
    }
    // Closing flushes the buffered lines, so the reopened file is complete.
    std::fclose(file);
    file = std::fopen(temporary.c_str(), "rb");
    if (!file)
        return false;
    // Room for 80 columns, CR, LF and the closing zero, 83 bytes in all, so each fgets takes a
    // whole line.
    char line[84];
    while (std::fgets(line, sizeof line, file) && line[0] != '\0')
        std::fputs(line, out);
    std::fclose(file);
    // Removed after the copy, which also leaves the private folder empty for its removal at exit.
    std::remove(temporary.c_str());
    return true;
}

void BM_IgesThroughTemporaryFiles(benchmark::State& state)
{
    const std::string path = benchPath("files.igs");
    for (auto _ : state)
    {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        KTV::IgesGlobalSection global;
        global.init(path, 1);
        std::string start;
        KTV::appendRecord(start, "", 'S', 1);
        std::string globalLines;
        const int g = global.write(globalLines);
        std::string directory;
        std::string parameters;
        // Both counters start at 1 and are passed through every node's write, so numbering runs on
        // from curve to curve and ends one past the last line used.
        int d = 1;
        int p = 1;
        for (KTV::IgesNode* node = curves().head; node; node = node->next)
            node->write(directory, d, parameters, p);
        // Start and global lines go straight to the output; only the directory and parameter
        // sections take the detour through files. The order of sections is start, global,
        // directory, parameter, terminate.
        for (const std::string* section : {&start, &globalLines})
            for (std::size_t pos = 0; pos < section->size(); pos += 81)
            {
                std::fwrite(section->data() + pos, 1, 80, out);
                std::fputs("\r\n", out);
            }
        throughTemporaryFile(directory, benchPath("TempIgsDirSec.txt"), out);
        throughTemporaryFile(parameters, benchPath("TempIgsParSec..txt"), out);
        std::string terminate;
        // Holds the line count of each section as a letter and a number seven wide, 32 columns in
        // all. The counters are one too high by now, hence the minus 1: d = 401 is written as "D
        // 400".
        KTV::appendRecord(terminate,
                          "S      1G" + KTV::rightJustify(std::to_string(g), 7) + "D" +
                              KTV::rightJustify(std::to_string(d - 1), 7) + "P" +
                              KTV::rightJustify(std::to_string(p - 1), 7),
                          'T', 1);
        // Just the 80 columns are written, without the separator, in line with the loops above.
        std::fwrite(terminate.data(), 1, 80, out);
        std::fputs("\r\n", out);
        std::fclose(out);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_IgesThroughTemporaryFiles)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    // The names must match the registered ones with their "/repeats:5" ending. The last limit of
    // 1.0 leaves no margin: the in-memory writer has to be at least as fast as the temporary
    // files.
    return KTV::bench::runWithRatios(argc, argv,
                                     {{"BM_ToolWriteStl/repeats:5",
                                       "BM_VtkStlWriter/repeats:5",
                                       1.3,
                                       "<= 1.3 (within 1.3x of vtkSTLWriter)",
                                       {}},
                                      {"BM_ToolReduceMesh/repeats:5",
                                       "BM_VtkDecimatePro/repeats:5",
                                       1.1,
                                       "<= 1.1 (within 1.1x of a bare vtkDecimatePro)",
                                       {}},
                                      {"BM_IgesInMemory/repeats:5",
                                       "BM_IgesThroughTemporaryFiles/repeats:5",
                                       1.0,
                                       "<= 1.0 (not slower than temporary section files)",
                                       {}}});
}

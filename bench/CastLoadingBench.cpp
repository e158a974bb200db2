// Loading a scanned cast of one million triangles (binary STL in inches): the cast component's
// read, scaling by 25.4, normals and private cache copy, beside a bare VTK STL read plus a plain
// file copy of the same file.
#include "PeerRatios.h"

#include "data/access/ConnectionManager.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "editor/case/CastComponent.h"
#include "editor/model/RootComponent.h"
#include "services/Environment.h"

#include <benchmark/benchmark.h>

#include <vtkPolyData.h>
#include <vtkSTLReader.h>
#include <vtkSTLWriter.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

// One number for the scan's path, the index entry, the transformer and the loaded component; they
// have to agree for the load to find its data.
constexpr int kCase = 4711;

// The folder of the process: data root with the scan, cache and the design pool's case files.
const fs::path& folder()
{
    // Fixed on the first call, so every later caller gets the same path. The process id keeps two
    // runs at the same time apart.
    static const fs::path path = fs::temp_directory_path() / ("cast-bench-" + std::to_string(::getpid()));
    return path;
}

fs::path scanFile()
{
    // For case 4711 this gives data/Test/scans/4711/4711-upper.stl below the folder; the "data"
    // part must match QUORVANE_DATA_DIR as set in prepareCase.
    const std::string number = std::to_string(kCase);
    return folder() / "data" / "Test" / "scans" / number / (number + "-upper.stl");
}

void prepareCase()
{
    // The static initialiser runs the lambda once per process, so both benchmarks and all their
    // repetitions share one scan, whichever of them runs first.
    static const bool prepared = []
    {
        fs::create_directories(scanFile().parent_path());
        // 2 x 1000 x 500 triangles, about one million.
        auto sphere = vtkSmartPointer<vtkSphereSource>::New();
        sphere->SetRadius(1.0);
        sphere->SetThetaResolution(1000);
        // The phi resolution counts both poles, which leaves 500 rings of 1000 points: 2 x 1000
        // triangles at the poles and 499 bands of 2000 between them make 1,000,000.
        sphere->SetPhiResolution(502);
        auto writer = vtkSmartPointer<vtkSTLWriter>::New();
        writer->SetInputConnection(sphere->GetOutputPort());
        writer->SetFileTypeToBinary();
        writer->SetFileName(scanFile().string().c_str());
        writer->Write();

        KTV::setEnv("QUORVANE_ENV", "test");
        KTV::setEnv("QUORVANE_FACILITY", "SE");
        KTV::setEnv("QUORVANE_APP", "ZPR");
        KTV::setEnv("QUORVANE_DATA_DIR", (folder() / "data").string());
        // Keeps cache files below the benchmark's own folder, so they stay out of the user's cache
        // and go when main removes the folder.
        KTV::setEnv("XDG_CACHE_HOME", (folder() / "cache").string());
        // The pool's name joins the environment and facility set above, and the index DAO below
        // asks for the same "test.SE".
        KTV::DesignConnectionManager::getInstance()->addPools(
            "test.SE.url=DRIVER={XML File};PATH=" + folder().string() + "\n");
        KTV::DesignConnectionManager::releaseInstance();
        KTV::XmlCaseToothIndexDAO(std::string("test.SE")).create(kCase, 101);
        std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
        KTV::Transformer identity;
        // Elements 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix, whether it is stored by
        // rows or by columns.
        identity.m[0] = identity.m[5] = identity.m[10] = identity.m[15] = 1.0;
        transformers->create(kCase, 101, identity, "ZPR6 Operation");
        return true;
    }();
    (void)prepared;
}

void BM_CastComponentLoad(benchmark::State& state)
{
    // Called before the loop, so writing the scan is not timed.
    prepareCase();
    brandel::RootComponent root(nullptr, "Root", brandel::CaseId(kCase), 0);
    for (auto _ : state)
    {
        // The component is created and destroyed within each pass, so its destruction counts
        // towards the time as well.
        std::unique_ptr<brandel::CastComponent> cast(
            brandel::createCastComponent(&root, 0, kCase, "UpperCast"));
        benchmark::DoNotOptimize(cast->getOutput()->GetNumberOfCells());
    }
}
BENCHMARK(BM_CastComponentLoad)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_BareStlReadAndCopy(benchmark::State& state)
{
    prepareCase();
    const fs::path copy = folder() / "copy.stl";
    for (auto _ : state)
    {
        // A new reader per pass is needed: a kept one would be up to date after the first Update
        // and would not read again.
        auto reader = vtkSmartPointer<vtkSTLReader>::New();
        reader->SetFileName(scanFile().string().c_str());
        reader->Update();
        // The copy is left from the pass before, and without overwrite_existing copy_file would
        // throw from the second pass on.
        fs::copy_file(scanFile(), copy, fs::copy_options::overwrite_existing);
        benchmark::DoNotOptimize(reader->GetOutput()->GetNumberOfCells());
    }
}
BENCHMARK(BM_BareStlReadAndCopy)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    // The "/repeats:5" suffix comes from Repetitions(5) at the registrations; change both together
    // or the names no longer match. The result is held back so that the folder can be removed
    // before returning.
    const int result =
        KTV::bench::runWithRatios(argc, argv,
                                  {{"BM_CastComponentLoad/repeats:5", "BM_BareStlReadAndCopy/repeats:5", 1.3,
                                    "cast load <= 1.3 x bare read and copy"}});
    // With an error code, a failed removal neither throws nor changes the exit status.
    std::error_code ignored;
    fs::remove_all(folder(), ignored);
    return result;
}

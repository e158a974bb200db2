// The screw-retained crown's Willemin view (parts built, file written) against vtkSTLWriter
// writing the same finished mesh. Both files are read back first: equal triangle counts and
// bounds, or the run stops.

#include "PeerRatios.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/CrownParameters.h"
#include "data/records/InterfaceParameters.h"
#include "design/models/tests/PlacedBaseSurface.h"
#include "design/solids/CounterBore.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "export/crown/sr/SRCrownWilleminStlView.h"
#include "geometry/mesh/TriangleMesh.h"
#include "services/Session.h"

#include <benchmark/benchmark.h>
#include <vtkPolyData.h>
#include <vtkSTLReader.h>
#include <vtkSTLWriter.h>
#include <vtkSmartPointer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace
{

// One case number for the stored material answers, the abutment, the unit and the crown; the
// answers are stored under this number and tooth 14, so these have to change together.
constexpr int kBenchCase = 6363;

// Fills the interface dimensions, the capped flag and the tooth class straight into inherited
// members, so the bench sets these values itself.
class BenchAbutment : public KTV::TitaniumAbutmentComp
{
public:
    BenchAbutment() : KTV::TitaniumAbutmentComp("Abutment", brandel::CaseId(kBenchCase), 14, false)
    {
        m_interface.interfaceDia = 4.5;
        m_interface.capDia = 3.5;
        m_interface.capAngle = 45.0;
        m_interface.thruBoreDia = 2.0;
        m_interfaceCapped = true;
        m_toothClass = "molar";
    }
};

// The returned smart pointer takes its own reference, so the mesh outlives the local reader. A
// file that cannot be read comes back with no triangles, which sameFile turns down.
vtkSmartPointer<vtkPolyData> readBack(const std::string& path)
{
    auto reader = vtkSmartPointer<vtkSTLReader>::New();
    reader->SetFileName(path.c_str());
    reader->Update();
    return reader->GetOutput();
}

// A titanium screw-retained crown of tooth 14 on a placed margin and base surface, in its unit
// with an abutment that caps its interface.
struct Setup
{
    Setup()
    {
        // The process id keeps two runs at the same time out of each other's files.
        folder =
            std::filesystem::temp_directory_path() / ("ktv-willemin-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "public");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything below can read it. The folder has to exist first, since
        // ofstream creates none.
        std::ofstream(folder / "public" / "defaults.txt") << "*Constants*Titanium.MinimumWallThickness: 0.4\n"
                                                             "*Constants*Titanium.ToolRadius: 0.5\n"
                                                             "*SRCrownMesh*ShoulderTransitionHeight: 0.05\n";
        ::setenv("QUORVANE_ROOT", folder.c_str(), 1);
        ::setenv("QUORVANE_PUBLIC", (folder / "public").c_str(), 1);
        ::setenv("QUORVANE_APP", "", 1);
        // Reset only once the defaults file and the environment variables are in place, so that
        // whatever is read afterwards can find them.
        KTV::Session::reset();
        KTV::DetermineMaterial::storeAnswer(kBenchCase, 14, KTV::DetermineMaterial::Zirconia, false);
        KTV::DetermineMaterial::storeAnswer(kBenchCase, 14, KTV::DetermineMaterial::NonZirconia, true);
        unit->addChild(new BenchAbutment());
        unit->addChild(crown);
        screw.cboreDia = 2.5;
        screw.cboreHeight = 1.2;
        // The crown is handed addresses of this struct's own members, so a Setup must not be
        // copied or moved while the crown is in use.
        crown->setMargin(&placed.margin);
        crown->setBaseSurface(&placed.base);
        crown->setCounterBore(&bore);
        crown->setScrewData(&screw);
        KTV::CrownParameters shape;
        shape.initializePosterior();
        crown->setCrownParameters(shape);
        crown->setUpSolid();
        crown->applyTransformParameters();
        crown->updateExportTransforms();
        // About 200,000 triangles of crown solid.
        KTV::AbutmentSolidResolutionParameters fine = crown->getAbutmentSolid()->resolution;
        // Only these two counts change; the rest of the copied resolution goes back as it was.
        fine.NumMarginPoints = 800;
        fine.NumCoreProfilePoints = 75;
        crown->getAbutmentSolid()->setResolution(fine);

        // The finished mesh the peer writes: the view's own file.
        KTV::SRCrownWilleminStlView view("ScrewRetainedCrownWilleminStlView", crown);
        view.run(file("view.stl"));
        finished = readBack(file("view.stl"));
        auto writer = vtkSmartPointer<vtkSTLWriter>::New();
        writer->SetInputData(finished);
        // vtkSTLWriter writes ASCII unless told otherwise, which would make the comparison one of
        // text formatting.
        writer->SetFileTypeToBinary();
        writer->SetFileName(file("peer.stl").c_str());
        writer->Write();
        checked = sameFile(file("view.stl"), file("peer.stl"));
        std::printf(
            "Willemin mesh: %lld triangles (%lld of them the crown solid)\n",
            static_cast<long long>(finished->GetNumberOfPolys()),
            static_cast<long long>(crown->getAbutmentSolid()->getSolidMesh()->getNumberOfTriangles()));
    }
    ~Setup()
    {
        // The unit goes while the margin, base surface, bore and screw data that the crown points
        // to still exist. The error code overload below keeps a failed removal from throwing out
        // of the destructor.
        unit.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Compares triangle counts and the six bounds, not single triangles. Two empty files count as
    // different, and a bound of 5.00000 against 5.00002 fails because the gap of 0.00002 exceeds
    // 0.00001.
    static bool sameFile(const std::string& a, const std::string& b)
    {
        vtkSmartPointer<vtkPolyData> first = readBack(a);
        vtkSmartPointer<vtkPolyData> second = readBack(b);
        if (first->GetNumberOfPolys() == 0 || first->GetNumberOfPolys() != second->GetNumberOfPolys())
            return false;
        double p[6];
        double q[6];
        first->GetBounds(p);
        second->GetBounds(q);
        for (int i = 0; i < 6; ++i)
            if (std::fabs(p[i] - q[i]) > 1e-5)
                return false;
        return true;
    }

    std::string file(const std::string& name) const { return (folder / name).string(); }

    std::filesystem::path folder;
    KTV::test::PlacedBaseSurface placed;
    KTV::CounterBore bore;
    KTV::InterfaceParameters screw;
    // Member initialisers run before the constructor body, so the unit and the crown are
    // constructed before the bench's defaults file and environment exist.
    std::unique_ptr<KTV::ToothUnitComp> unit =
        std::make_unique<KTV::ToothUnitComp>("ToothUnit", brandel::CaseId(kBenchCase), 14);
    KTV::SRCrownComp* crown = new KTV::SRCrownComp("SRCrown", brandel::CaseId(kBenchCase), 14);
    vtkSmartPointer<vtkPolyData> finished;
    bool checked = false;
};

Setup& setup()
{
    // Built on the first call, which each benchmark makes before its loop, so the setup stays out
    // of the timings. Both benchmarks share it, and its destructor removes the folder at normal
    // exit.
    static Setup s;
    return s;
}

void BM_WilleminView(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.checked)
    {
        state.SkipWithError("the view's file and vtkSTLWriter's differ");
        return;
    }
    const std::string path = s.file("ours.stl");
    for (auto _ : state)
    {
        // A new view each time, so its construction counts along with the run; the peer starts
        // from the finished mesh instead.
        KTV::SRCrownWilleminStlView view("ScrewRetainedCrownWilleminStlView", s.crown);
        benchmark::DoNotOptimize(view.run(path));
    }
}
BENCHMARK(BM_WilleminView)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_VtkStlWriter(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.checked)
    {
        state.SkipWithError("the view's file and vtkSTLWriter's differ");
        return;
    }
    const std::string path = s.file("bare.stl");
    for (auto _ : state)
    {
        // The writer is also created inside the loop, to match the view's construction above.
        auto writer = vtkSmartPointer<vtkSTLWriter>::New();
        writer->SetInputData(s.finished);
        writer->SetFileTypeToBinary();
        writer->SetFileName(path.c_str());
        writer->Write();
    }
}
BENCHMARK(BM_VtkStlWriter)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    // The names must match the registered ones with the suffix that Repetitions(5) adds. With a
    // limit of 3.0, a peer time of 10 ms allows the view 30 ms.
    return KTV::bench::runWithRatios(argc, argv,
                                     {{"BM_WilleminView/repeats:5",
                                       "BM_VtkStlWriter/repeats:5",
                                       3.0,
                                       "<= 3 (within 3x of vtkSTLWriter writing the finished mesh)",
                                       {}}});
}

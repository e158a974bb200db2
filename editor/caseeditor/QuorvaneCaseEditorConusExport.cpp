#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "data/files/ConusStructureStatus.h"
#include "editor/case/LowerCastComponent.h"
#include "editor/case/LowerRestorationComponent.h"
#include "editor/case/UpperCastComponent.h"
#include "editor/case/UpperRestorationComponent.h"
#include "editor/tools/ConusCapSocketComponent.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <vtkErrorCode.h>
#include <vtkPolyData.h>
#include <vtkSTLWriter.h>
#include <vtkSmartPointer.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace brandel
{

namespace
{

// Lets write fill a temporary file beside the target, then renames it over the target; a failed
// write or rename leaves the target as it was and no temporary behind.
bool writeThroughTemporary(const fs::path& target, const std::function<bool(const std::string&)>& write)
{
    fs::path temporary = target;
    temporary += ".part";
    std::error_code error;
    if (!write(temporary.string()))
    {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, target, error);
    if (error)
    {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

// The mesh as binary STL; false without triangles or when VTK reports an error.
bool writeBinaryStl(vtkPolyData* mesh, const std::string& path)
{
    if (!mesh || mesh->GetNumberOfPolys() == 0)
        return false;
    auto writer = vtkSmartPointer<vtkSTLWriter>::New();
    writer->SetInputData(mesh);
    writer->SetFileTypeToBinary();
    writer->SetFileName(path.c_str());
    return writer->Write() == 1 && writer->GetErrorCode() == vtkErrorCode::NoError;
}

// Edges of the bridge shorter than this (mm) are collapsed before it is written: a reader welding
// corners 1e-4 mm apart on each axis would otherwise fold the triangles beside them.
const double kShortestEdge = 2.5e-4;
// A closed shell outside the bridge enclosing less than this (mm^3) is a speck of its connector's
// surface, not a part.
const double kSpeckVolume = 0.01;

// The conus tools report failures by exceptions; the text of one, or empty.
std::string failureOf(const std::function<void()>& step)
{
    try
    {
        step();
    }
    catch (const std::exception& e)
    {
        return e.what()[0] ? e.what() : "unknown error";
    }
    return std::string();
}

} // namespace

void QuorvaneCaseEditor::exportForConusStructure()
{
    const int caseNumber = getCaseId().id;
    const std::string number = std::to_string(caseNumber);
    const fs::path folder = fs::path(KTV::DataPaths::conusStructure()) / number;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        fs::create_directories(folder);

    std::vector<std::string> failures;
    const auto step = [&failures](const std::string& what, const std::function<void()>& run)
    {
        const std::string failure = failureOf(run);
        if (!failure.empty())
            failures.push_back(what + ": " + failure);
    };
    step("conus templates", [] { ConusCapSocketComponent::loadConusStructureTemplates(); });
    std::vector<int> teeth;
    for (KTV::AbutmentComp* abutment : getConusAbutments())
    {
        teeth.push_back(abutment->getToothNumber());
        for (Component* child : abutment->getChildren())
            if (auto* socket = dynamic_cast<ConusCapSocketComponent*>(child))
            {
                step("conus caps of tooth " + std::to_string(abutment->getToothNumber()),
                     [socket] { socket->exportConusStructureFiles(); });
                break;
            }
    }
    step("combined conus structure",
         [&] { ConusCapSocketComponent::combineConusStructureFiles(caseNumber, teeth); });

    if (KTV::Config::getBool("ConusStructure", "ExportCastFiles"))
    {
        const std::pair<const char*, Component*> casts[] = {{"-lower-restore.stl", getLowerRestoration()},
                                                            {"-lower.stl", getLowerCast()},
                                                            {"-upper-restore.stl", getUpperRestoration()},
                                                            {"-upper.stl", getUpperCast()}};
        for (const auto& [suffix, cast] : casts)
        {
            if (!cast)
                continue;
            const fs::path file = folder / (number + suffix);
            if (!writeThroughTemporary(file, [cast = cast](const std::string& path)
                                       { return cast->writeWorldStl(path); }))
                failures.push_back("cast file " + file.string());
        }
    }

    if (!failures.empty())
    {
        std::string text;
        for (const std::string& failure : failures)
            text += "\n  " + failure;
        m_logger->error("QuorvaneCaseEditor::exportForConusStructure - case " + number +
                        " not marked ready for structure design; failed:" + text);
        return;
    }
    if (!KTV::ConusStructureStatus(caseNumber).setReadyForStructureDesign())
        m_logger->error("QuorvaneCaseEditor::exportForConusStructure - could not mark case " + number +
                        " ready for structure design in " + folder.string());
}

void QuorvaneCaseEditor::exportBridge(int caseNumber, int toothNumber)
{
    const std::string number = std::to_string(caseNumber);
    const fs::path folder = fs::path(KTV::DataPaths::ssExport()) / number;
    fs::create_directories(folder);
    KTV::QuorvaneCaseComp* caseRoot = getQuorvaneCaseComp();
    KTV::RestorationComp* restoration = caseRoot ? caseRoot->getRestoration(toothNumber) : nullptr;
    if (!restoration)
        return;
    const fs::path file = folder / (number + "_bridge.stl");
    // The connector build throws when its surface cannot be made; the bridge then has no file.
    vtkSmartPointer<vtkPolyData> mesh;
    try
    {
        mesh = restoration->getOutput();
    }
    catch (const std::exception& error)
    {
        m_logger->error("QuorvaneCaseEditor::exportBridge - could not build the bridge of tooth " +
                        std::to_string(toothNumber) + ": " + error.what());
        return;
    }
    // A mill rejects an open solid: the bridge is written closed, as a reader welding its corners takes
    // it, or not at all.
    KTV::TriangleMesh solid;
    if (mesh)
        KTV::polyDataToTriangleMesh(mesh, solid);
    KTV::collapseShortEdges(solid, kShortestEdge);
    // The connector's surface can hold bubbles inside the bridge and specks beside it: no mill cuts
    // them, so the file keeps the bridge's own shell and any real part beside it.
    const KTV::StrayShells stray = KTV::dropStrayShells(solid, kSpeckVolume);
    if (stray.inside + stray.specks > 0)
        m_logger->info("QuorvaneCaseEditor::exportBridge - the bridge of tooth " +
                       std::to_string(toothNumber) + ": left out " + std::to_string(stray.inside) +
                       " shells inside it (" + std::to_string(stray.insideVolume) + " mm^3) and " +
                       std::to_string(stray.specks) + " specks beside it");
    // Checked as the single-precision file holds it.
    KTV::weldForSinglePrecision(solid);
    const KTV::MeshClosure closure = KTV::checkWrittenClosure(solid);
    if (!closure.isSoundSolid())
    {
        m_logger->error("QuorvaneCaseEditor::exportBridge - the bridge of tooth " +
                        std::to_string(toothNumber) + " is not a closed solid, not written to " +
                        file.string() + " (" + closure.summary() + ")");
        return;
    }
    auto written = vtkSmartPointer<vtkPolyData>::New();
    KTV::triangleMeshToPolyDataFloat(solid, written);
    if (!writeThroughTemporary(file,
                               [&written](const std::string& path) { return writeBinaryStl(written, path); }))
        m_logger->error("QuorvaneCaseEditor::exportBridge - could not write the bridge of tooth " +
                        std::to_string(toothNumber) + " to " + file.string());
}

} // namespace brandel

/*
 * Produces the viewer's model file: definition checks the folders, copies the cut healing mesh,
 * reduces it, moves it if asked and writes it in the component's format. The order matters, as the
 * reduction and the transform both work on the local mesh that is saved last. Missing settings
 * fall back to defaults, while a bad folder, model or write ends in false.
 */
#include "export/abutment/ekv/EkvExportViewStlView.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "data/design/TransformerDAOFactory.h"
#include "design/solids/HealingAbutment.h"
#include "export/abutment/CoreSurfaceSteps.h"
#include "geometry/mesh/TriangleMesh.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace KTV
{

namespace
{
constexpr int kProDecimation = 12;
} // namespace

namespace detail
{

// "a_view.vtk" has its last dot at 6, so it becomes "a_view.stl". Text beyond the four characters
// is kept ("a.vtkx" gives "a.stlx"), and a shorter ending is replaced whole ("a.gz" gives
// "a.stl").
std::string stlTwinPath(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return path + ".stl";
    return path.substr(0, dot) + ".stl" + (dot + 4 < path.size() ? path.substr(dot + 4) : std::string());
}

} // namespace detail

EkvExportViewStlView::EkvExportViewStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component, {kTypeId})
{
    m_logger = std::make_shared<Logger>("morvane.zpr.components.ekvexportviewstlview");
    m_logger->trace("entering EkvExportViewStlView() USE_BRANDEL constructor");
}

EkvExportViewStlView::~EkvExportViewStlView() = default;

bool EkvExportViewStlView::definition(std::string path)
{
    std::error_code error;
    const std::filesystem::file_status viewer = std::filesystem::status(DataPaths::viewer(), error);
    // The error_code overload reports instead of throwing, so a failed query and a missing folder
    // end the same way.
    if (error || !std::filesystem::exists(viewer))
    {
        m_logger->error("ExportXmlTextView::definition - Could not find Viewer directory!");
        return false;
    }
    if (!prepareOutputFolder(
            path, *m_logger,
            "ExportXmlTextView::definition - Could not find and create the case Viewer directory!"))
        return false;
    const std::string folder = DataPath::parentDirectory(path);

    // A reference cast throws std::bad_cast for another component type, whereas the XML view
    // returns false.
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    HealingAbutment* healing = abutment.getHealingModel();
    TriangleMesh mesh;
    if (healing)
    {
        // The cut must be on before the mesh is fetched, or the flag could not affect it. The
        // model is updated after the copy, and its valid flag is read only then.
        healing->setCBoreCutEnabled(true);
        if (const TriangleMesh* built = healing->getSolidMesh())
            mesh = *built;
        healing->update();
    }
    if (!healing || !healing->valid)
    {
        m_logger->error("Problem Healing Abutment Model!");
        return false;
    }

    // Stays in force when the setting is missing; that is logged, but the export goes on.
    double levelOfDetail = 0.75;
    try
    {
        levelOfDetail = Config::getDouble("Export", "ViewModelLOD");
    }
    catch (const ConfigItemNotFound&)
    {
        m_logger->error("EkvExportViewStlView: Unable to get View model LOD.");
    }
    vtkPolyToolComp tool;
    const int decimated = tool.reduceMesh(mesh, detail::viewModelReduction(levelOfDetail), 10.0, 75.0, 1, 1,
                                          0, 0.001, 1, kProDecimation);

    std::string system = "Local";
    try
    {
        system = Config::getString("Export", "ViewModelCS");
    }
    catch (const ConfigItemNotFound&)
    {
        m_logger->error("EkvExportViewStlView: Unable to get View model CS");
    }
    // The match is exact and case-sensitive; with any other value the mesh keeps its coordinates.
    // Without a DAO the stored transform stays default-constructed.
    if (system == "Global")
    {
        Transformer stored;
        if (std::unique_ptr<TransformerDAO> dao{TransformerDAOFactory::getDAO("")})
            stored = dao->read(abutment.getCaseItemId(), abutment.getToothNumber());
        mesh.transform(detail::placementWithStored(stored, abutment.getExportMatrix(1), true));
    }

    tool.setFileType(stlFileType == 1 ? 1 : 0);
    const std::string format = abutment.getViewFileFormat();
    int result = 0;
    // Zero means success here. With GenerateVTK off, the code from the reduction stands in for the
    // write, so the STL twin still follows only a zero.
    if (format == "vtk")
    {
        result = Config::getBool("Export", "GenerateVTK") ? tool.writeVtk(mesh, path) : decimated;
        if (result == 0 && Config::getBool("Export", "GenerateSTL"))
        {
            const std::string twin = detail::stlTwinPath(path);
            DataPath::backupFile(twin, folder);
            result = tool.writeStl(mesh, twin);
        }
    }
    else if (format == "vtp")
    {
        // Replaces the type chosen above from stlFileType.
        tool.setFileType(0);
        result = tool.writeVtp(mesh, path);
    }
    else
        result = tool.writeStl(mesh, path);

    if (result != 0)
    {
        m_logger->error("Failed to save View model file!");
        return false;
    }
    m_logger->info("View model file created.");
    return true;
}

bool EkvExportViewStlView::body(std::ostream&)
{
    return true;
}

} // namespace KTV

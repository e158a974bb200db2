/*
 * Writes a reduced triangle model of one crown or abutment for the viewer. A table row, found by
 * type identifier, tells the shared steps which component to take, which counterbore cut to want,
 * how to name the file and what to log. The definition step takes the mesh from the component's
 * solid, reduces it, moves it when the configuration asks for global coordinates and writes it as
 * VTK, VTP or STL. The crown solid is shared with the rest of the program, so a cut changed for
 * the view is put back when the run ends.
 */
#include "export/views/ViewerModelStlViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "export/views/ViewerUnit.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace KTV
{

namespace
{

using Unit = ViewerUnit;

// The counterbore cut a cemented-family view wants on the crown solid.
enum class CutRule
{
    Dovren,
    NoScrewAccess,
    DovrenWithoutScrewAccess,
    None
};

// What sets the views of the family apart, keyed by type identifier.
struct ModelLayout
{
    int typeId;
    const char* loggerName;
    Unit unit;
    CutRule cut;
    // Follows exportName in a crown's file name; the abutment row leaves it empty because its file
    // keeps the given path.
    const char* infix;
    // The stored transform is read for the component number less this, or the tooth number when 0.
    int numberBase;
    const char* invalidModel;
    const char* noViewer;
    const char* noCaseFolder;
    const char* noLevelOfDetail;
    const char* noCoordinateSystem;
    const char* writeFailed;
    const char* written;
};

constexpr const char* kNoViewer = "Could not find Viewer directory!";
constexpr const char* kNoCaseFolder = "Could not find and create the case Viewer directory!";
constexpr const char* kCrownLod = "SRCrownViewStlView: Unable to get View model LOD.";
constexpr const char* kCrownCs = "SRCrownViewStlView: Unable to get View model CS";

// The lookup returns the first match, so an identifier must appear in one row only; a logger name
// may repeat, as in the rows 9170 and 9359.
constexpr ModelLayout kLayouts[] = {
    {9170, "morvane.zpr.components.crcrownviewstlview", Unit::CementedCrown, CutRule::Dovren, "_view_crc",
     800, "Problem CR Crown Model!", kNoViewer, kNoCaseFolder, kCrownLod, kCrownCs,
     "Failed to save CR Crown View STL file!", "CR Crown Body STL file created."},
    {9122, "morvane.zpr.components.asacrownviewstlview", Unit::CementedCrown, CutRule::NoScrewAccess,
     "_view_crc", 800, "Problem CR Crown Model!", kNoViewer, kNoCaseFolder,
     "ASACrownViewStlView: Unable to get View model LOD.", "ASACrownViewStlView: Unable to get View model CS",
     "Failed to save ASA Crown View STL file!", "ASA Crown Body STL file created."},
    {9284, "morvane.zpr.components.pcbcrownviewstlview", Unit::CementedCrown, CutRule::Dovren, "_view_crc", 0,
     "Problem CR Crown Model!", kNoViewer, kNoCaseFolder, kCrownLod, kCrownCs,
     "Failed to save CR Crown View STL file!", "CR Crown Body STL file created."},
    {9359, "morvane.zpr.components.crcrownviewstlview", Unit::TempCrown, CutRule::DovrenWithoutScrewAccess,
     "_view_tcb", 900, "Problem CR Crown Model!", kNoViewer, kNoCaseFolder, kCrownLod, kCrownCs,
     "Failed to save CR Crown View STL file!", "CR Crown Body STL file created."},
    {9344, "morvane.zpr.components.srcrownviewstlview", Unit::ScrewRetainedCrown, CutRule::None, "_view", 700,
     "Problem Screw Retained Crown Model!", kNoViewer, kNoCaseFolder, kCrownLod, kCrownCs,
     "Failed to save View model file!", "View model file created."},
    {9214, "morvane.zpr.components.exportviewstlview", Unit::Abutment, CutRule::None, "", 0,
     "Problem Abutment Solid Model!", "ExportXmlTextView::definition - Could not find Viewer directory!",
     "ExportXmlTextView::definition - Could not find and create the case Viewer directory!",
     "ExportViewStlView: Unable to get View model LOD.", "ExportViewStlView: Unable to get View model CS",
     "Failed to save View model file!", "View model file created."},
};

// Throws std::logic_error for an identifier without a row, so a new view class needs its row
// before it can even be constructed.
const ModelLayout& layoutFor(int typeId)
{
    for (const ModelLayout& layout : kLayouts)
        if (layout.typeId == typeId)
            return layout;
    throw std::logic_error("no viewer model layout for type " + std::to_string(typeId));
}

// Turns a rule into the setting the solid should have. The combined rule needs both conditions: a
// Dovren crown with angulated screw access still gets false.
bool wantedCut(CutRule rule, DetermineMaterial& material)
{
    switch (rule)
    {
    case CutRule::Dovren:
        return material.isDovrenCrown();
    case CutRule::NoScrewAccess:
        return !material.isAngulatedScrewAccess();
    case CutRule::DovrenWithoutScrewAccess:
        return !material.isAngulatedScrewAccess() && material.isDovrenCrown();
    case CutRule::None:
        break;
    }
    return false;
}

// The file name with the four characters from its last dot replaced by ".stl".
std::string stlCopyName(const std::string& path)
{
    const std::string::size_type dot = path.find_last_of('.');
    if (dot == std::string::npos)
        return path + ".stl";
    std::string copy = path;
    // With "a_view.vtk" the result is "a_view.stl". The replace call stops at the end of the text,
    // so a shorter extension such as ".gz" is replaced whole too.
    copy.replace(dot, 4, ".stl");
    return copy;
}

// Puts the crown solid's counterbore cut back when the view changed it.
class CutSwitch
{
public:
    // Updates the solid only when the wanted setting differs from the present one, which spares a
    // needless update. A null solid counts as unchanged, so the destructor leaves it alone as
    // well.
    CutSwitch(CementedCrownSolid* solid, bool wanted)
        : m_solid(solid), m_former(solid && solid->counterboreEnabled)
    {
        if (m_solid && wanted != m_former)
        {
            m_solid->counterboreEnabled = wanted;
            m_solid->update();
            m_changed = true;
        }
    }
    ~CutSwitch()
    {
        if (m_changed)
        {
            m_solid->counterboreEnabled = m_former;
            m_solid->update();
        }
    }
    // A copy would put the former setting back a second time, possibly while the other object
    // still relies on the changed one.
    CutSwitch(const CutSwitch&) = delete;
    CutSwitch& operator=(const CutSwitch&) = delete;

private:
    CementedCrownSolid* m_solid;
    bool m_former;
    bool m_changed = false;
};

} // namespace

// Turns the share of detail to keep into the share to remove, held between 0 and 0.95: 0.75 gives
// 0.25, 0.02 gives 0.95 instead of 0.98, and 1.2 gives 0 instead of a negative value.
double detail::viewModelReduction(double levelOfDetail)
{
    const double reduction = 1.0 - levelOfDetail;
    return reduction >= 0.95 ? 0.95 : std::max(reduction, 0.0);
}

ViewerModelStlViewBase::ViewerModelStlViewBase(const std::string& name, brandel::Component* component,
                                               const ExportViewDescription& description)
    : ExportStlView(name, component, description),
      m_logger(std::make_shared<Logger>(layoutFor(description.typeId).loggerName))
{
    // The row comes from the description, since a virtual getTypeId called in a constructor would
    // not reach a subclass's override.
    const ModelLayout& layout = layoutFor(description.typeId);
    // The base class has a logger member of its own under the same name; for these two units it is
    // made to share this one.
    if (layout.unit == Unit::ScrewRetainedCrown || layout.unit == Unit::Abutment)
        ExportStlView::m_logger = m_logger;
    if (layout.unit == Unit::Abutment)
        m_logger->trace("entering ExportViewStlView() USE_BRANDEL constructor");
}

// Leaves the stream untouched and answers true; the model is written by definition, which needs a
// path.
bool ViewerModelStlViewBase::body(std::ostream&)
{
    return true;
}

// A missing component, an invalid solid, a directory that cannot be had or a failed write ends the
// run with false. An unreadable level of detail or coordinate system, or an absent transform
// store, is only logged and the run goes on with a default.
bool ViewerModelStlViewBase::definition(std::string path)
{
    const ModelLayout& layout = layoutFor(getTypeId());
    brandel::Component* component = getComponent();
    SRCrownComp* crown = viewerCrown(component, layout.unit);
    AbutmentComp* abutment = viewerAbutment(component, layout.unit);
    if (!crown && !abutment)
        return false;
    auto* cemented = dynamic_cast<CementedCrownComp*>(crown);
    if (layout.unit != Unit::ScrewRetainedCrown && crown && !cemented->getSolid())
        return false;

    vtkPolyToolComp tool;
    TriangleMesh mesh;
    const int caseNumber = crown ? crown->getCaseId().id : abutment->getCaseIdNumber();
    const int number = crown ? crown->getNumber() : abutment->getNumber();
    const Transformer poi = crown ? crown->getImplantTransform() : abutment->getExportMatrix(1);

    // Cemented family: the solid's surface with the wanted counterbore cut, put back on return.
    std::unique_ptr<CutSwitch> cut;
    if (cemented && layout.unit != Unit::ScrewRetainedCrown)
    {
        // The last two digits of the component number serve as the tooth here: 814 gives 14.
        DetermineMaterial material(caseNumber, number % 100);
        CementedCrownSolid* solid = cemented->getSolid();
        // Held outside this block, so the wanted cut stays in place until definition returns, on
        // the early returns too.
        cut = std::make_unique<CutSwitch>(solid, wantedCut(layout.cut, material));
        vtkSmartPointer<vtkPolyData> surface = solid->getPolyData();
        if (surface)
            polyDataToTriangleMesh(surface, mesh);
        // The valid flag is read only after this update; a missing surface fails the run just as
        // an invalid solid does.
        solid->update();
        if (!solid->valid || !surface)
        {
            m_logger->error(layout.invalidModel);
            return false;
        }
    }

    const std::string viewer = DataPaths::viewer();
    // Required for an abutment too, although its file goes to the folder of the given path.
    if (DataPath::ensureDirectory(viewer, false) != 0)
    {
        m_logger->error(layout.noViewer);
        return false;
    }
    const std::string folder =
        abutment ? DataPath::parentDirectory(path) : viewer + "/" + std::to_string(caseNumber);
    if (DataPath::ensureDirectory(folder, true) != 0)
    {
        m_logger->error(layout.noCaseFolder);
        return false;
    }
    // For a crown only the extension of path is used: case 52, exportName "T14", infix "_view_crc"
    // and a path ending in ".stl" give "52/T14_view_crc.stl" under the viewer directory.
    const std::string file = abutment ? path : folder + "/" + exportName + layout.infix + fileExtension(path);

    if (abutment)
    {
        DataPath::backupFile(path, folder);
        bool valid = false;
        if (AbutmentSolid* solid = abutment->getSolid())
        {
            solid->setCBoreCutEnabled(true);
            // The mesh is copied, so the reduction and the transform further down leave the
            // solid's own mesh as it was.
            if (std::shared_ptr<const TriangleMesh> built = solid->getSolidMesh())
                mesh = *built;
            solid->update();
            valid = solid->valid;
        }
        if (!valid)
        {
            m_logger->error(layout.invalidModel);
            return false;
        }
    }
    else if (layout.unit == Unit::ScrewRetainedCrown)
    {
        SRCAbutmentSolid* solid = crown->getAbutmentSolid();
        if (solid)
        {
            if (const TriangleMesh* built = solid->getSolidMesh())
                mesh = *built;
            solid->update();
        }
        if (!solid || !solid->valid)
        {
            m_logger->error(layout.invalidModel);
            return false;
        }
    }

    // Stays at 0.25 when the configured value cannot be read, because the exception comes before
    // the assignment.
    double reduction = detail::viewModelReduction(0.75);
    try
    {
        reduction = detail::viewModelReduction(Config::getDouble("Export", "ViewModelLOD"));
    }
    catch (const std::exception&)
    {
        m_logger->error(layout.noLevelOfDetail);
    }
    const int decimated = tool.reduceMesh(mesh, reduction, 10.0, 75.0, 1, 1, 0, 0.001, 1, 12);

    std::string coordinateSystem = "Local";
    try
    {
        coordinateSystem = Config::getString("Export", "ViewModelCS");
    }
    catch (const std::exception&)
    {
        m_logger->error(layout.noCoordinateSystem);
        coordinateSystem = "Local";
    }

    Transformer stored;
    // Component 814 with base 800 reads tooth 14. With base 0 a crown gives its own tooth number
    // and an abutment its component number.
    const int tooth =
        layout.numberBase ? number - layout.numberBase : (crown ? crown->getToothNumber() : number);
    if (!readStoredViewTransform(caseNumber, tooth, stored))
        m_logger->error("No transformer data access object: the view model has no stored transform.");
    Transformer placement = poi;
    // An all-zero transform means none is stored; multiplying by it would wipe out the component's
    // own placement, which is therefore used alone.
    if (stored != Transformer())
        placement.multiply(stored, poi);
    // Any other setting, the default "Local" included, leaves the mesh in the coordinates its
    // solid gave.
    if (coordinateSystem == "Global")
        mesh.transform(placement);

    // For a crown the format is the text of getExportName(). Anything but "vtk" or "vtp" ends in
    // the STL branch.
    const std::string format = crown ? crown->getExportName() : abutment->getViewFileFormat();
    // Abutments allow two file types: 1 stays 1 and any other value becomes 2. Their backup call
    // was made earlier, before the solid was checked.
    if (abutment)
        tool.setFileType(stlFileType == 1 ? 1 : 2);
    else
        DataPath::backupFile(file, folder);

    // Zero means success in the two VTK formats; the STL branch returns the answer of
    // writeStlFile, which is given the messages and the logger.
    int result = 0;
    if (format == "vtk")
    {
        // With GenerateVTK off, the reduction's own code stands in for the write result, so a
        // non-zero one skips the STL copy and fails the run.
        result = Config::getBool("Export", "GenerateVTK") ? tool.writeVtk(mesh, file) : decimated;
        if (result == 0 && Config::getBool("Export", "GenerateSTL"))
        {
            const std::string copy = stlCopyName(file);
            DataPath::backupFile(copy, folder);
            result = tool.writeStl(mesh, copy);
        }
    }
    else if (format == "vtp")
    {
        tool.setFileType(2);
        result = tool.writeVtp(mesh, file);
    }
    else
        return writeStlFile(mesh, file, abutment ? (stlFileType == 1 ? 1 : 2) : 0, false, layout.writeFailed,
                            layout.written, m_logger);

    if (result != 0)
    {
        m_logger->error(layout.writeFailed);
        return false;
    }
    m_logger->info(layout.written);
    return true;
}

} // namespace KTV

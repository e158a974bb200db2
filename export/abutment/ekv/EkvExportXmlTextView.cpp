/*
 * Writes the viewer XML that tells where the healing abutment's model files are and how they are
 * placed. definition prepares the folders, looks up the POI and passes a lambda to
 * writeViewerXmlFile, which supplies the stream for the child elements. The model file names and
 * switches have to agree with what EkvExportViewStlView writes, since nothing here checks that
 * those files exist.
 */
#include "export/abutment/ekv/EkvExportXmlTextView.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothPartComp.h"
#include "export/abutment/CaseXmlLines.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <ostream>

namespace KTV
{

namespace
{

bool exportSwitch(const char* key)
{
    return Config::getBool("Export", key);
}

} // namespace

EkvExportXmlTextView::EkvExportXmlTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component, {kTypeId}),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.ekvexportxmltextview"))
{
}

EkvExportXmlTextView::~EkvExportXmlTextView() = default;

bool EkvExportXmlTextView::definition(std::string path)
{
    auto* abutment = dynamic_cast<AbutmentComp*>(getComponent());
    if (!abutment)
        return false;
    const int caseId = abutment->getCaseId().id;
    const int tooth = abutment->getToothNumber();
    const std::string format = abutment->getViewFileFormat();
    // With exportName "6262-8a" and format "vtk" this gives "6262-8a_view_cha.vtk".
    const std::string fileName = exportName + "_view_cha." + format;

    std::string modelCs = "Local";
    // Kept when the setting cannot be read. The catch takes any std::exception, so no standard
    // configuration error stops the XML.
    try
    {
        modelCs = Config::getString("Export", "ViewModelCS");
    }
    catch (const std::exception&)
    {
        m_logger->error("ExportViewStlView: Unable to get View model CS.");
    }

    // The flag is false for the Viewer root and true for the case folder below; both calls must
    // return 0 to go on.
    if (DataPath::ensureDirectory(DataPaths::viewer(), false) != 0)
    {
        m_logger->error("EkvExportXmlTextView::definition - Could not find Viewer directory!");
        return false;
    }
    const std::string folder = DataPath::parentDirectory(path);
    if (DataPath::ensureDirectory(folder, true) != 0)
    {
        m_logger->error(
            "EkvExportXmlTextView::definition - Could not find and create the case Viewer directory!");
        return false;
    }
    DataPath::backupFile(path, folder);

    // Remains the origin when the case component or the tooth's restoration is not found.
    Vector3 poi(0.0, 0.0, 0.0);
    if (QuorvaneCaseComp* caseComp = findQuorvaneCaseComp(abutment))
        if (RestorationComp* restoration = caseComp->getRestoration(tooth))
            poi = restoration->getPoi();

    // Only the folder and extension of the given path survive: case 6262 and tooth 8 give
    // "6262-8_h" plus that extension.
    const std::string file =
        folder + "/" + std::to_string(caseId) + "-" + std::to_string(tooth) + "_h" + fileExtension(path);
    const bool written = writeViewerXmlFile(
        *this, m_indent, file, 3, "healingAbutmentUnitView", caseId, tooth, folder,
        [&](std::ostream& out)
        {
            out << m_indent << "<restoration poi=\"" << poi.x << " " << poi.y << " " << poi.z
                << "\"></restoration>\n";
            // A vtk abutment gets up to two elements, one per switch, and none when both are off.
            // The STL name equals what stlTwinPath makes of the vtk name, so change the two
            // together.
            if (format == "vtk")
            {
                if (exportSwitch("GenerateVTK"))
                    writeModelElement(out, exportName, modelCs, "vtk", fileName);
                if (exportSwitch("GenerateSTL"))
                    writeModelElement(out, exportName, modelCs, "stl", exportName + "_view_cha.stl");
            }
            else
                writeModelElement(out, exportName, modelCs, format, fileName);
        });
    if (!written)
    {
        m_logger->error("EkvExportXmlTextView::definition - could not open Abutment unit xml file!");
        return false;
    }
    return true;
}

bool EkvExportXmlTextView::body(std::ostream& out)
{
    // The qualified call goes straight to ExportView's version, without virtual dispatch.
    return ExportView::body(out);
}

void EkvExportXmlTextView::writeModelElement(std::ostream& out, const std::string& modelName,
                                             const std::string& coordinateSystem, const std::string& format,
                                             const std::string& fileName)
{
    // A component of another type yields a default-constructed placement instead of a failure.
    // Matrix 1 is also the one the model view uses for "Global".
    const auto* abutment = dynamic_cast<const AbutmentComp*>(getComponent());
    writeViewerModelElement(out, m_indent, "healingAbutment", modelName, coordinateSystem, format, fileName,
                            abutment ? abutment->getExportMatrix(1) : Transformer());
}

} // namespace KTV

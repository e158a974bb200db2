/*
 * Writes the XML documents of three abutment views, picked by the view's type id: the viewer
 * document of the insertion guide, the case document of the healing abutment, and the case
 * document of the abutment under a screw-retained crown. definition finds the component and hands
 * a callback to one of the frame functions of CaseXmlLines.h, which write the file's frame and run
 * the callback for the inner elements. The frame sets the indent to two blanks around the
 * callback, so the callbacks must hold m_indent by reference. The result of definition tells
 * whether the file was written; body adds nothing.
 */
#include "export/abutment/AbutmentXmlViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/InterfaceParameters.h"
#include "export/abutment/AbutmentExportValues.h"
#include "export/abutment/CaseXmlLines.h"
#include "export/abutment/ExportACAbutmentXmlView.h"
#include "export/abutment/ExportAigXmlView.h"
#include "export/abutment/ekv/EkvExportXmlView.h"
#include "export/crown/CrownExportValues.h"
#include "export/views/ExportClock.h"
#include "export/writers/ExportValueFormatting.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/DataPaths.h"
#include "services/Environment.h"
#include "services/Logger.h"

#include <ostream>
#include <vector>

namespace KTV
{

namespace
{

// The insertion guide has no case of its own: it gets its name from the default branch, as would a
// view type added without a case here.
const char* loggerName(int typeId)
{
    switch (typeId)
    {
    case ExportACAbutmentXmlView::kTypeId:
        return "morvane.zpr.components.exportacabutmentxmlview";
    case EkvExportXmlView::kTypeId:
        return "morvane.zpr.components.ekvexportxmlview";
    default:
        return "morvane.zpr.components.exportaigxmlview";
    }
}

// Uses the stream's current precision, so the caller's frame decides the digits: at 4, a
// coordinate of 12.3456 goes out as 12.35.
void writeTriple(std::ostream& out, const Triplet& value)
{
    out << value.x << " " << value.y << " " << value.z;
}

// The case XML of the abutment part of a screw-retained crown: the crown's values and those of the
// abutment of its tooth unit; the titanium variant for a crown that is not zirconia.
bool writeScrewRetainedCaseXml(ExportTextView& view, std::string& indent, SRCrownComp& crown,
                               AbutmentComp& abutment, const std::string& path)
{
    const bool titanium = crown.isTitanium();
    // Read before the file is opened, so a missing setting throws before anything is written.
    const std::string productType = Config::getString("Export", "ProductTypeScrewRetainedCrown");
    double cuspX = 0.0, cuspY = 0.0, maxRadius = 0.0;
    crown.getCuspCenter(cuspX, cuspY, maxRadius);
    double ax = 0.0, ay = 0.0, az = 0.0;
    crown.getCoreAxis(ax, ay, az);
    double tx = 0.0, ty = 0.0, tz = 0.0;
    crown.getTiltAxis(tx, ty, tz);
    const double fossaDepth = crown.getFossaDepth();
    const double topHeight = crown.getCrownTopHeight();
    const AbutmentFileValues values = readAbutmentFileValues(abutment);
    const int units = countCaseUnits(findQuorvaneCaseComp(&crown));
    // Keyed by the crown's case but the abutment's tooth number, since the has_ flags at the end
    // describe that tooth.
    DetermineMaterial material(crown.getCaseId().id, abutment.getToothNumber());
    // Left empty for titanium, whose document has no time line.
    const std::string time = titanium ? std::string() : simpleLocalTimeText(exportNow());

    return writeCaseXmlFile(
        view, indent, path, abutment.getExportBaseName(),
        [&](std::ostream& out)
        {
            // Built inside the callback because the stream exists only there. It keeps a reference
            // to indent and so sees the two blanks the frame has set. Elements appear in the order
            // of the calls below.
            CaseXmlLines lines(out, indent);
            lines.text("ProductType", productType);
            if (!titanium)
            {
                lines.integer("ShoulderTreatment", crown.getShoulderTreatment());
                // A crown without screw data is written with interface id -1, so the element is
                // present either way.
                lines.integer("interface_id", crown.getScrewData() ? crown.getScrewData()->interfaceId : -1);
            }
            lines.real("Cusp_X", cuspX);
            lines.real("Cusp_Y", cuspY);
            lines.triple("core_axis", ax, ay, az);
            lines.flag("Grooved", abutmentGrooved(abutment));
            lines.real("OAH", topHeight);
            lines.real("Max_Radius", maxRadius);
            // Both variants write the same crown measures; only the element names change with the
            // material.
            lines.real(titanium ? "Max_Abutment_Dia" : "Max_SRCrown_Dia", crown.maxCrownDiameter);
            lines.real(titanium ? "Max_Abutment_Ht" : "Max_SRCrown_Ht", crown.maxCrownHeight);
            lines.real("Min_Base_angle", abutmentMinBaseAngle(abutment));
            lines.integer("Number_of_Units", units);
            lines.real("Fossa_Depth", fossaDepth);
            if (!titanium)
            {
                lines.text("shade", mapZirconiaShade(crown.getShade()));
                lines.text("time", time);
                lines.triple("tilt_axis", tx, ty, tz);
            }
            lines.real("hmin", crown.minHeight);
            lines.real("hmax", crown.maxHeight);
            // The fourth milling value is the height the Willemin view recorded.
            if (!titanium)
                lines.real("Willemin_ACAbutment_Ht", crown.millingExportValues[3]);
            lines.real("Post_Length", crown.postLength);
            // Titanium passes the stored flag on as it is, the other variant reduces it to 0 or 1:
            // a stored 2 goes out as 2 for titanium and as 1 otherwise.
            lines.integer("Post_Exposure_Flag",
                          titanium ? crown.postExposureFlag : crown.postExposureFlag != 0);
            lines.integer("ExportId", crown.getExportValueId());
            lines.text("Ordered_by", getFacility());
            lines.text("ZPR_Version", abutment.getParams().getVersion());
            lines.text("Delivery_Date", values.deliveryDate);
            // The milling and blank data belong to the titanium document alone. cornerPoints
            // writes four corners in any case and fills missing ones with a default Point3.
            if (titanium)
            {
                lines.flag("Chamfer", abutmentChamfer(abutment));
                lines.text("Pin_Code", values.pinCode);
                lines.integer("Machining_Code", values.machiningCode);
                lines.text("Blank_Code", abutment.getBlank().number);
                lines.text("Machine_Date", values.machineDate);
                lines.text("Duplicate_Date", values.duplicateDate);
                lines.cornerPoints(values.corners);
            }
            lines.integer("has_hard_crown", material.isHardCementedCrown());
            lines.integer("has_digital_crown", material.isDigitalCrown());
            lines.integer("has_temp_crown", material.isTempCrown());
            lines.integer("has_healing_abutment", material.isHealingAbutment());
            lines.integer("has_corefile", material.isCoreFileOut());
        });
}

} // namespace

// The type id in the description selects the logger here and the document in definition, so a new
// view type needs an entry in both places.
AbutmentXmlViewBase::AbutmentXmlViewBase(const std::string& name, brandel::Component* component,
                                         const ExportViewDescription& description)
    : ExportTextView(name, component, description),
      m_logger(std::make_shared<Logger>(loggerName(description.typeId)))
{
}

// The insertion guide and healing views sit on an AbutmentComp; any other type id is taken as the
// crown view and needs an SRCrownComp. A component of the wrong class gives false and no file.
bool AbutmentXmlViewBase::definition(std::string path)
{
    const int typeId = getTypeId();
    if (typeId == ExportAigXmlView::kTypeId || typeId == EkvExportXmlView::kTypeId)
    {
        auto* abutment = dynamic_cast<AbutmentComp*>(getComponent());
        if (!abutment)
            return false;
        return typeId == ExportAigXmlView::kTypeId ? writeInsertionGuide(*abutment, path)
                                                   : writeHealingCaseXml(*abutment, path);
    }
    // A file that could not be opened, or a crown without its unit's abutment, is no file written.
    auto* crown = dynamic_cast<SRCrownComp*>(getComponent());
    if (!crown)
        return false;
    AbutmentComp* abutment = findUnitAbutment(*crown);
    if (!abutment)
        return false;
    if (writeScrewRetainedCaseXml(*this, m_indent, *crown, *abutment, path))
        return true;
    m_logger->error("ExportACAbutmentXmlView::definition - could not open Abutment unit xml file!");
    return false;
}

// Nothing is left to write here, because definition has already produced the whole file. True lets
// the caller carry on.
bool AbutmentXmlViewBase::body(std::ostream&)
{
    return true;
}

// Writes a viewer document that describes the abutment and links to its core surface mesh by file
// name; the mesh itself is not written here. A missing coordinate system setting is logged and
// replaced by the default, while a missing folder ends the export.
bool AbutmentXmlViewBase::writeInsertionGuide(AbutmentComp& abutment, const std::string& path)
{
    const int caseId = abutment.getCaseId().id;
    const int tooth = abutment.getToothNumber();
    const std::string fileName = exportName + "_coresurf.stl";
    // CoreSurfaceRun::prepare reads the same setting with the same default to place the core
    // surface mesh. Keep the two alike, or the document names a coordinate system the mesh is not
    // in.
    std::string modelCs = "Local";
    try
    {
        modelCs = Config::getString("Export", "CoreSurfModelCS");
    }
    catch (const std::exception&)
    {
        m_logger->error("ExportAigXmlView: Unable to get core surface model CS.");
    }
    // Done after the try block so that the default is lowered too: without a setting the document
    // says "local".
    toLower(modelCs);

    const std::string folder = DataPath::parentDirectory(path);
    if (DataPath::ensureDirectory(folder, true) != 0)
    {
        m_logger->error(
            "ExportAigXmlView::definition - Could not find and create the case lab export directory!");
        return false;
    }
    // The folder has to exist first, and the old file has to be moved away before the new one is
    // written to the same path.
    DataPath::backupFile(path, folder);

    const InterfaceParameters interface = abutment.getInterfaceParameters();
    const Vector3 poi = abutment.getLocalPoi();
    // The indices 0, 5, 10 and 15 are the diagonal of the 4 by 4 matrix; the other values rely on
    // a default Transformer being zero.
    Transformer identity;
    for (int i = 0; i < 4; ++i)
        identity.m[5 * i] = 1.0;

    const bool written =
        writeViewerXmlFile(*this, m_indent, path, 4, "abutmentUnitView", caseId, tooth, folder,
                           [&](std::ostream& out)
                           {
                               out << m_indent << "<restoration poi=\"";
                               writeTriple(out, poi);
                               out << "\"></restoration>\n";
                               out << m_indent << "<counterbore height=\"" << interface.cboreHeight
                                   << "\" diameter=\"" << interface.cboreDia << "\"></counterbore>\n";
                               // Only a conus abutment has a dimple, so for other abutments the
                               // element is left out rather than written empty.
                               if (auto* conus = dynamic_cast<ConusAbutmentComp*>(&abutment))
                               {
                                   Point3 centre;
                                   double radius = 0.0;
                                   Vector3 normal;
                                   conus->getDimple(centre, radius, normal);
                                   // The centre is mapped as a point and the normal as a
                                   // direction, because a normal must not pick up the translation.
                                   // The radius is written unmapped, which fits as long as the
                                   // export transform keeps lengths.
                                   const Transformer& exportTransform = abutment.getExportMatrix(0);
                                   out << m_indent << "<dimple center=\"";
                                   writeTriple(out, transformPoint(exportTransform.m, centre));
                                   out << "\" radius=\"" << radius << "\" outwardNormalVector=\"";
                                   writeTriple(out, transformVector(exportTransform, normal));
                                   out << "\"></dimple>\n";
                               }
                               // The identity fits a mesh whose vertices already carry their
                               // placement, as CoreSurfaceRun::prepare leaves them. A transform
                               // given here would move the model a second time.
                               writeViewerModelElement(out, m_indent, "abutment", exportName, modelCs, "stl",
                                                       fileName, identity);
                           });
    if (!written)
        m_logger->error("ExportAigXmlView::definition - could not open Abutment unit xml file!");
    return written;
}

// Collects the values first, then writes them at the case frame's precision of 3 in general
// notation, so a height of 12.3456 goes out as 12.3. Values come from three places: the abutment
// itself, the file values shared with the crown document, and the healing export values indexed by
// the kEkv constants.
bool AbutmentXmlViewBase::writeHealingCaseXml(AbutmentComp& abutment, const std::string& path)
{
    // May be null when the abutment has no case component above it; the unit count below then
    // becomes 0.
    QuorvaneCaseComp* caseComp = findQuorvaneCaseComp(&abutment);
    DetermineMaterial material = abutmentMaterial(abutment, caseComp);
    const double* ekv = abutment.healingExportValues();
    // Only the upper core height is adjusted for the bevel. The lower one, hmin, is written as
    // stored.
    const double hmax = bevelledCoreHeight(abutment, ekv[kEkvCoreMaxHeight], m_logger.get());
    const AbutmentFileValues v = readAbutmentFileValues(abutment);

    const bool written = writeCaseXmlFile(
        *this, m_indent, path, abutment.getExportBaseName(),
        [&](std::ostream& out)
        {
            CaseXmlLines lines(out, m_indent);
            lines.text("ProductType", Config::getString("Export", "ProductTypeEkvAbutment"));
            lines.real("hmax", hmax);
            lines.real("Cusp_X", v.cuspX);
            lines.real("Cusp_Y", v.cuspY);
            lines.text("Pin_Code", v.pinCode);
            // The stored machining code is translated for healing abutments, whereas the crown
            // document writes it unchanged.
            lines.integer("Machining_Code", healingMachiningCode(v.machiningCode));
            lines.text("Blank_Code", abutment.getBlank().number);
            lines.flag("Grooved", false);
            lines.real("OAH", abutment.getCoreTopHeight());
            lines.text("Machine_Date", v.machineDate);
            lines.text("Duplicate_Date", v.duplicateDate);
            lines.real("Max_Radius", v.maxRadius);
            lines.real("Max_Abutment_Dia", ekv[kEkvMaxAbutmentDiameter]);
            lines.real("Min_Base_angle", abutmentMinBaseAngle(abutment));
            lines.integer("Number_of_Units", caseComp ? caseComp->countTitaniumAbutments() : 0);
            lines.real("Fossa_Depth", abutmentFossaDepth(abutment));
            // Passed as a number here but as a flag in the crown document, so the two calls are
            // not interchangeable.
            lines.integer("Chamfer", abutmentChamfer(abutment));
            // Without loaded parameters these three elements are missing from the document, not
            // written as 0, so a reader can tell unknown from zero.
            if (abutment.parametersLoaded())
            {
                lines.real("Max_Abutment_Ht", ekv[kEkvAbutmentHeight]);
                lines.real("Post_Length", ekv[kEkvPostLength]);
                lines.integer("Post_Exposure_Flag", abutment.postExposureFlag() != 0);
            }
            // The qualified call takes AbutmentComp's own id even if a derived class overrides
            // getExportId.
            lines.integer("ExportId", abutment.AbutmentComp::getExportId());
            lines.real("hmin", ekv[kEkvCoreMinHeight]);
            lines.text("ZPR_Version", abutment.getParams().getVersion());
            lines.text("Delivery_Date", v.deliveryDate);
            lines.triple("core_axis", v.axisX, v.axisY, v.axisZ);
            lines.real("MinCBHeight", abutment.minCounterboreHeight());
            lines.real("MaxMarginHeightToCB", abutment.maxMarginHeightToCounterbore());
            lines.cornerPoints(v.corners);
            // The healing document counts two material kinds under each of the hard and digital
            // crown flags, where the crown document counts one.
            lines.integer("has_hard_crown", material.isHardCementedCrown() || material.isHardDovren());
            lines.integer("has_digital_crown", material.isDigitalCrown() || material.isDigitalDovren());
            lines.integer("has_temp_crown", material.isTempCrown());
            lines.integer("has_AIG", material.isAbutmentInsertionGuide());
            lines.integer("has_healing_abutment", material.isHealingAbutment());
            lines.integer("has_corefile", material.isCoreFileOut());
        });
    // A file that was not written is not reported as written.
    return written;
}

} // namespace KTV

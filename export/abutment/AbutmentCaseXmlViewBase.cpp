/*
 * Writes the case XML of an abutment and holds the general XML file helpers it rests on.
 * definition picks a writer by the component's kind; that writer collects values and hands a
 * callback with the element lines to writeCaseFile. Control then passes through writeCaseXmlFile,
 * which adds the root tags, to writeXmlDocument, which prepares the stream and runs the callback.
 * The indent string is shared by reference along this path and is filled just while child elements
 * are written. writeViewerXmlFile builds viewer files on the same document step.
 */
#include "export/abutment/AbutmentCaseXmlViewBase.h"

#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "editor/bus/TypeIds.h"
#include "export/abutment/AbutmentExportValues.h"
#include "export/abutment/CaseXmlLines.h"
#include "export/abutment/ExportAbutmentXmlView.h"
#include "export/abutment/asati/AsaTiExportXmlView.h"
#include "export/views/ExportClock.h"
#include "export/writers/ExportValueFormatting.h"
#include "services/Config.h"
#include "services/CrLfStream.h"
#include "services/Environment.h"
#include "services/Logger.h"

#include <ios>
#include <ostream>
#include <vector>

namespace KTV
{

namespace
{

// hardCrownAlone decides whether a hard Dovren also counts as a hard crown. A material with
// isHardDovren true and isHardCementedCrown false sets has_hard_crown when the flag is false and
// leaves it unset when the flag is true.
void writeFlags(CaseXmlLines& lines, DetermineMaterial& material, bool hardCrownAlone)
{
    lines.integer("has_hard_crown", hardCrownAlone
                                        ? material.isHardCementedCrown()
                                        : material.isHardCementedCrown() || material.isHardDovren());
    lines.integer("has_digital_crown", material.isDigitalCrown());
    lines.integer("has_temp_crown", material.isTempCrown());
    lines.integer("has_AIG", material.isAbutmentInsertionGuide());
    lines.integer("has_healing_abutment", material.isHealingAbutment());
    lines.integer("has_corefile", material.isCoreFileOut());
}

} // namespace

AbutmentCaseXmlViewBase::AbutmentCaseXmlViewBase(const std::string& name, brandel::Component* component,
                                                 const ExportViewDescription& description)
    : ExportTextView(name, component, description)
{
    // The logger name follows the type id in the description: the AsaTi view logs under its own
    // name, any other id under the shared one.
    m_logger = std::make_shared<Logger>(description.typeId == AsaTiExportXmlView::kTypeId
                                            ? "morvane.zpr.components.AsaTiExportXmlView"
                                            : "morvane.zpr.components.exportabutmentxmlview");
}

bool AbutmentCaseXmlViewBase::definition(std::string path)
{
    // The pointer cast gives null for a missing component as well as for one that is no abutment,
    // so both end in false before a file is touched.
    auto* abutment = dynamic_cast<AbutmentComp*>(getComponent());
    if (!abutment)
        return false;
    int status = 0;
    // The order of the tests matters. A conus component is also a TitaniumAbutmentComp, so it must
    // be tested first or it would be written as plain titanium. The static_cast to the zirconia
    // class relies on isA having confirmed the type.
    if (abutment->isA(TypeIds::ZirconiaAbutmentComp))
        status = writeZirconiaXml(static_cast<ZirconiaAbutmentComp*>(abutment), path);
    else if (auto* conus = dynamic_cast<ConusAbutmentComp*>(abutment))
        status = writeConusXml(conus, path);
    else if (auto* titanium = dynamic_cast<TitaniumAbutmentComp*>(abutment))
        status = writeTitaniumXml(titanium, path);
    else
        return false;
    // A file that was not written is not reported as written.
    return status == 0;
}

// definition produces the whole file, so nothing is added to the stream here and the answer is
// success.
bool AbutmentCaseXmlViewBase::body(std::ostream&)
{
    return true;
}

int AbutmentCaseXmlViewBase::writeConusXml(ConusAbutmentComp* component, const std::string& path)
{
    // Passing true promises that the object really is a ConusAbutmentComp; the shared writer
    // downcasts on the strength of this flag without another check.
    return writeTitaniumKindXml(*component, true, path);
}

int AbutmentCaseXmlViewBase::writeTitaniumXml(TitaniumAbutmentComp* component, const std::string& path)
{
    return writeTitaniumKindXml(*component, false, path);
}

// Two switches shape the file: conus from the component and asa from the view type. Conus wins
// where they meet, so a conus component in the AsaTi view gets a conus product type and no slot
// elements. The callback captures locals by reference and therefore has to run before this method
// returns.
int AbutmentCaseXmlViewBase::writeTitaniumKindXml(TitaniumAbutmentComp& abutment, bool conus,
                                                  const std::string& path)
{
    const bool asa = getTypeId() == AsaTiExportXmlView::kTypeId;
    QuorvaneCaseComp* caseComp = findQuorvaneCaseComp(&abutment);
    DetermineMaterial material = abutmentMaterial(abutment, caseComp);
    // Stays empty for a titanium abutment outside the AsaTi view; the ProductType element is left
    // out in that case.
    std::string productType;
    if (conus)
        productType = material.isConusBridge() ? "ConusBridge" : "ConusOverdenture";
    else if (asa)
        productType = Config::getString("Export", "ProductTypeAsaAbutment");
    const double hmax = bevelledCoreHeight(abutment, abutment.coreMaxHeight, m_logger.get());
    // The minimum height goes through CaseXmlLines::small just for a titanium abutment in the
    // AsaTi view; the other combinations write the stored value.
    const double hmin = asa && !conus ? CaseXmlLines::small(abutment.coreMinHeight) : abutment.coreMinHeight;

    const AbutmentFileValues v = readAbutmentFileValues(abutment);
    const bool chamfer = abutmentChamfer(abutment);
    const double minConusTop = conus ? static_cast<ConusAbutmentComp&>(abutment).getMinConusTopHeight() : 0.0;
    Point3 bottom, check;
    Vector3 direction;
    double slotDiameter = 0.0;
    // The slot geometry is read under the same condition that later writes it, so the two tests
    // must be changed together. The channel gives a radius but the file wants a diameter: a radius
    // of 1.1 is written as 2.2.
    if (asa && !conus)
    {
        abutment.getAsaExportGeometry(bottom, direction, check);
        slotDiameter = 2.0 * abutment.getAsaChannelRadius();
    }

    return writeCaseFile(
        abutment, path, false,
        [&](std::ostream& out)
        {
            CaseXmlLines lines(out, m_indent);
            if (conus || asa)
                lines.text("ProductType", productType);
            lines.real("hmax", hmax);
            lines.real("Cusp_X", v.cuspX);
            lines.real("Cusp_Y", v.cuspY);
            lines.text("Pin_Code", v.pinCode);
            lines.integer("Machining_Code", v.machiningCode);
            lines.text("Blank_Code", abutment.getBlank().number);
            lines.flag("Grooved", abutmentGrooved(abutment));
            lines.real("OAH", abutment.getCoreTopHeight());
            lines.text("Machine_Date", v.machineDate);
            lines.text("Duplicate_Date", v.duplicateDate);
            lines.real("Max_Radius", v.maxRadius);
            lines.real("Max_Abutment_Dia", abutment.maxAbutmentDiameter());
            lines.real("Min_Base_angle", abutmentMinBaseAngle(abutment));
            // Without a case component there is nothing to count and the file says 0.
            lines.integer("Number_of_Units", caseComp ? caseComp->countTitaniumAbutments() : 0);
            lines.real("Fossa_Depth", abutmentFossaDepth(abutment));
            lines.integer("Chamfer", chamfer);
            // These elements appear only once the abutment's parameters are loaded; otherwise they
            // are omitted rather than written with placeholder values.
            if (abutment.parametersLoaded())
            {
                lines.real("Max_Abutment_Ht", abutment.willeminAbutmentHeight);
                lines.real("Post_Length", abutment.willeminPostLength);
                // A conus file gets the stored exposure value as it is, the others just whether it
                // is nonzero: a stored 2 goes out as 2 for conus and as 1 for titanium.
                lines.integer("Post_Exposure_Flag",
                              conus ? abutment.willeminPostExposure : abutment.willeminPostExposure != 0);
            }
            lines.integer("ExportId", abutment.getExportId());
            lines.real("hmin", hmin);
            lines.text("ZPR_Version", abutment.getParams().getVersion());
            lines.text("Delivery_Date", v.deliveryDate);
            lines.triple("core_axis", v.axisX, v.axisY, v.axisZ);
            if (conus)
                lines.real("MinConusTopHeight", minConusTop);
            lines.real("MinCBHeight", abutment.minCounterboreHeight());
            lines.real("MaxMarginHeightToCB", abutment.maxMarginHeightToCounterbore());
            lines.cornerPoints(v.corners);
            if (asa && !conus)
            {
                lines.real("AsaSlotDiameter", slotDiameter);
                lines.triple("BottomPoint", bottom, true);
                lines.triple("BottomDirection", direction, true);
                lines.triple("CheckPoint", check, true);
            }
            // Only a conus file from a view other than AsaTi leaves the hard Dovren out of
            // has_hard_crown.
            writeFlags(lines, material, conus && !asa);
        });
}

// Collects most values before the file is opened, then writes them in a fixed order. Unlike the
// titanium kinds, this writer asks writeCaseFile to log a failure.
int AbutmentCaseXmlViewBase::writeZirconiaXml(ZirconiaAbutmentComp* component, const std::string& path)
{
    ZirconiaAbutmentComp& abutment = *component;
    QuorvaneCaseComp* caseComp = findQuorvaneCaseComp(&abutment);
    const InterfaceParameters interface = abutment.getInterfaceParameters();
    // The interface id is appended as decimal digits, so id 7 gives "ERA17".
    const std::string itemCode = "ERA1" + std::to_string(interface.interfaceId);
    double cuspX = 0.0, cuspY = 0.0, maxRadius = 0.0;
    abutment.computeExportMeasures(cuspX, cuspY, maxRadius);
    double ax = 0.0, ay = 0.0, az = 0.0;
    abutment.getExportCoreAxis(ax, ay, az);
    std::string machineDate, duplicateDate, deliveryDate;
    abutment.getExportDates(machineDate, duplicateDate, deliveryDate);
    // The hex depth counts towards the height only for a capped interface: 8.0 with a hex depth of
    // 1.5 is written as 9.5 when capped and as 8.0 when not.
    const double maxHeight =
        abutment.maxAbutmentHeight() + (abutment.interfaceCapped() ? interface.hexDepth : 0.0);
    const std::string time = simpleLocalTimeText(exportNow());
    double tx = 0.0, ty = 0.0, tz = 0.0;
    abutment.getTiltAxis(tx, ty, tz);
    DetermineMaterial material = abutmentMaterial(abutment, caseComp);

    return writeCaseFile(abutment, path, true,
                         [&](std::ostream& out)
                         {
                             CaseXmlLines lines(out, m_indent);
                             writeXmlCStringElement(out, "CardCode", "na", m_indent);
                             lines.text("ItemCode", itemCode);
                             lines.integer("interface_id", abutment.getInterfaceParameters().interfaceId);
                             lines.real("Cusp_X", cuspX);
                             lines.real("Cusp_Y", cuspY);
                             lines.triple("core_axis", ax, ay, az);
                             lines.flag("Grooved", abutmentGrooved(abutment));
                             lines.real("OAH", abutment.getCoreTopHeight());
                             lines.text("Machine_Date", machineDate);
                             lines.real("Max_Radius", maxRadius);
                             lines.real("Max_Abutment_Dia", abutment.maxAbutmentDiameter());
                             lines.real("MaxAbutmentHeight", maxHeight);
                             lines.real("Min_Base_angle", abutmentMinBaseAngle(abutment));
                             lines.integer("Number_of_Units",
                                           caseComp ? caseComp->countZirconiaAbutments() : 0);
                             lines.real("Fossa_Depth", abutmentFossaDepth(abutment));
                             lines.text("type", getEnv("QUORVANE_ENV"));
                             lines.integer("quantity", 1);
                             lines.text("shade", mapZirconiaShade(abutment.getShade()));
                             lines.text("time", time);
                             lines.triple("tilt_axis", tx, ty, tz);
                             writeXmlCStringElement(out, "tax_code", "na", m_indent);
                             writeXmlCStringElement(out, "ship_code", "na", m_indent);
                             lines.real("hmin", abutment.bodyMinHeight);
                             lines.real("hmax", abutment.bodyMaxHeight);
                             lines.real("MinCBHeight", abutment.minCounterboreHeight());
                             lines.real("MaxMarginHeightToCB", abutment.maxMarginHeightToCounterbore());
                             lines.integer("ExportId", abutment.getExportId());
                             lines.text("Ordered_by", getFacility());
                             lines.text("ZPR_Version", abutment.getParams().getVersion());
                             lines.text("Delivery_Date", deliveryDate);
                             // Here the view type alone decides: the AsaTi view counts a hard
                             // Dovren as a hard crown, other views do not.
                             writeFlags(lines, material, getTypeId() != AsaTiExportXmlView::kTypeId);
                         });
}

int AbutmentCaseXmlViewBase::writeCaseFile(AbutmentComp& abutment, const std::string& path,
                                           bool logOpenFailure,
                                           const std::function<void(std::ostream&)>& elements)
{
    // The root element is named through the abutment's export base name. The bool of the helper
    // becomes the 0 or -1 that definition tests.
    if (writeCaseXmlFile(*this, m_indent, path, abutment.getExportBaseName(), elements))
        return 0;
    if (logOpenFailure)
        m_logger->error(getTypeId() == AsaTiExportXmlView::kTypeId
                            ? "AsaTiExportXmlView::definition - could not open Abutment unit xml file!"
                            : "ExportAbutmentXmlView::definition - could not open Abutment unit xml file!");
    return -1;
}

// Runs body on a stream for path after writing the XML declaration. The indent is cleared before
// and after, so text left over from an earlier run cannot shift the first lines.
bool writeXmlDocument(const std::string& path, int precision, std::string& indent,
                      const std::function<void(std::ostream&)>& body)
{
    std::string error;
    const bool written = replaceTextFileWith(
        path,
        [&](std::ostream& out)
        {
            // With the float field cleared, precision counts significant digits, not decimals. At
            // precision 3 a double streamed directly prints 12.345 as 12.3 and 1234.5 as 1.23e+03.
            out.precision(precision);
            out.unsetf(std::ios_base::floatfield);
            indent.clear();
            out << "<?xml version=\"1.0\" ?>\n";
            body(out);
            // Handing back the stream state turns a failed insertion anywhere in the body into a
            // failed file.
            return static_cast<bool>(out);
        },
        error);
    indent.clear();
    return written;
}

// indent must be the very string the elements callback reads, since the two blanks set here reach
// the child lines only through it. It is emptied again before the end tag so that the tag starts
// at the margin.
bool writeCaseXmlFile(ExportTextView& view, std::string& indent, const std::string& path,
                      const std::string& caseName, const std::function<void(std::ostream&)>& elements)
{
    return writeXmlDocument(path, 3, indent,
                            [&](std::ostream& out)
                            {
                                view.writeCaseOpen(out, caseName);
                                indent = "  ";
                                elements(out);
                                indent.clear();
                                view.writeCaseClose(out, caseName);
                            });
}

// The root name is streamed unescaped into both tags, so it has to be a valid XML name. Location
// and implant come before the caller's elements and the view transform after them; the start tag
// stays open until the unit header has been written into it.
bool writeViewerXmlFile(ExportTextView& view, std::string& indent, const std::string& path, int precision,
                        const std::string& root, int caseId, int tooth, const std::string& folder,
                        const std::function<void(std::ostream&)>& elements)
{
    return writeXmlDocument(path, precision, indent,
                            [&](std::ostream& out)
                            {
                                out << "<" << root << " ";
                                view.writeUnitViewHeader(out, caseId, tooth);
                                out << ">\n";
                                indent = "  ";
                                view.writeLocationElement(out, folder);
                                view.writeImplantElement(out);
                                elements(out);
                                view.writeViewTransformElement(out);
                                indent.clear();
                                out << "</" << root << ">\n";
                            });
}

} // namespace KTV

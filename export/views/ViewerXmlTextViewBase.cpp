/*
 * Writes the viewer's XML file for one crown or abutment. The view's type identifier picks a row
 * of a constant table, and that row settles the component class, the names of the file and
 * elements, and the messages. definition resolves the component and its numbers, prepares the
 * folders and the backup, then hands a fill function to replaceTextFileWith; the write methods
 * called from it add the parts of the document. They share the member indent, which the fill sets,
 * so a call from elsewhere gets whatever indent is current.
 */
#include "export/views/ViewerXmlTextViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/InterfaceParameters.h"
#include "export/views/ViewerUnit.h"
#include "export/writers/ExportValueFormatting.h"
#include "services/Config.h"
#include "services/CrLfStream.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <memory>
#include <ostream>
#include <stdexcept>

namespace KTV
{

namespace
{

using Unit = ViewerUnit;

enum class ProductType
{
    None,
    Cemented,
    Temporary
};

// What sets the views of the family apart, keyed by type identifier.
struct ViewerXmlLayout
{
    int typeId;
    const char* loggerName;
    Unit unit;
    // The class name that begins the folder and file messages.
    const char* messageClass;
    // Logged when the "ViewModelCS" setting cannot be read; the text is kept per row because one
    // row words it differently.
    const char* coordinateSystemMessage;
    const char* root;
    const char* element;
    // Stands between the export name and the dot of the model file: name "x", infix "_view_crc"
    // and format "stl" give "x_view_crc.stl".
    const char* modelInfix;
    // None leaves the ProductType element out of the document.
    ProductType productType;
    // The XML file is named by the component number (else the tooth number) and this suffix.
    bool fileByComponentNumber;
    const char* fileSuffix;
};

constexpr const char* kViewCsMessage = "ExportViewStlView: Unable to get View model CS.";

// The identifiers have to stay distinct, since the search stops at the first match. A new view
// type needs its row here before it can be constructed.
constexpr ViewerXmlLayout kLayouts[] = {
    {9171, "morvane.zpr.components.crownviewxmltextview", Unit::CementedCrown, "CrownViewXmlTextView",
     kViewCsMessage, "crownUnitView", "crcrown", "_view_crc", ProductType::Cemented, false, "_crc"},
    {9130, "morvane.zpr.components.AsaCrownViewXmlTextView", Unit::CementedCrown, "AsaCrownViewXmlTextView",
     "AsaCrownViewXmlTextView: Unable to get View model CS.", "crownUnitView", "crcrown", "_view_crc",
     ProductType::None, false, "_crc"},
    {9285, "morvane.zpr.components.PcbCrownViewXmlTextView", Unit::CementedCrown, "PcbCrownViewXmlTextView",
     kViewCsMessage, "crownUnitView", "crcrown", "_view_crc", ProductType::None, true, ""},
    {9360, "morvane.zpr.components.crownviewxmltextview", Unit::TempCrown, "TempCrownViewXmlTextView",
     kViewCsMessage, "tempCrownUnitView", "tempcrown", "_view_tcb", ProductType::Temporary, false,
     "_tempcrown"},
    {9345, "morvane.zpr.components.srcrownxmlview", Unit::ScrewRetainedCrown, "SRCrownXmlView",
     kViewCsMessage, "abutmentUnitView", "abutment", "_view", ProductType::None, false, ""},
    {9215, "morvane.zpr.components.exportxmltextview", Unit::Abutment, "ExportXmlTextView", kViewCsMessage,
     "abutmentUnitView", "abutment", "_view", ProductType::None, true, ""},
};

const ViewerXmlLayout& layoutFor(int typeId)
{
    for (const ViewerXmlLayout& layout : kLayouts)
        if (layout.typeId == typeId)
            return layout;
    throw std::logic_error("no viewer XML layout for type " + std::to_string(typeId));
}

// A temporary crown is named by its occlusion alone, with fixed words. Other crowns take the name
// from settings: the cutback name stands unless a later test replaces it, so a full-contour Dovren
// crown reads three settings and keeps the last.
std::string productTypeOf(ProductType kind, int caseNumber, int tooth)
{
    DetermineMaterial material(caseNumber, tooth);
    if (kind == ProductType::Temporary)
        return material.isOutOfOcclusionTempCrown() ? "TempCrownOutOfOcclusion" : "TempCrownInOcclusion";
    std::string type = Config::getString("Export", "ProductTypeCutbackCrown");
    if (material.isDovrenCrown())
    {
        type = Config::getString("Export", "ProductTypeDovrenCrown");
        if (material.isFullContourCrown())
            type = Config::getString("Export", "ProductTypeFullCrownDovren");
    }
    else if (material.isFullContourCrown())
        type = Config::getString("Export", "ProductTypeFullCrownCutback");
    return type;
}

// Climbs from a part to its tooth unit to reach the abutment beside it. A null part, or a parent
// that is no tooth unit, gives null.
AbutmentComp* unitAbutment(brandel::Component* part)
{
    auto* unit = part ? dynamic_cast<ToothUnitComp*>(part->getParent()) : nullptr;
    return unit ? unit->getAbutment() : nullptr;
}

} // namespace

// Throws std::logic_error for a type identifier that has no layout row, so such a view fails when
// it is built and not first when it writes.
ViewerXmlTextViewBase::ViewerXmlTextViewBase(const std::string& name, brandel::Component* component,
                                             const ExportViewDescription& description)
    : ExportTextView(name, component, description),
      m_logger(std::make_shared<Logger>(layoutFor(description.typeId).loggerName))
{
}

std::string ViewerXmlTextViewBase::xmlIndent() const
{
    return indent;
}

bool ViewerXmlTextViewBase::definition(std::string path)
{
    const ViewerXmlLayout& layout = layoutFor(getTypeId());
    const std::string messages = std::string(layout.messageClass) + "::definition - ";
    brandel::Component* component = getComponent();
    SRCrownComp* crown = viewerCrown(component, layout.unit);
    AbutmentComp* abutment = viewerAbutment(component, layout.unit);
    // The unit kind lets at most one of the two casts succeed. Past this test a null crown
    // therefore means a valid abutment, which the conditional expressions below rely on. A
    // component of the wrong class ends here without a log entry.
    if (!crown && !abutment)
        return false;

    const int caseNumber = crown ? crown->getCaseId().id : abutment->getCaseIdNumber();
    const int componentNumber = crown ? crown->getNumber() : abutment->getNumber();
    const int toothNumber = component->getToothNumber();
    const std::string format = crown ? crown->getExportName() : abutment->getViewFileFormat();

    std::string coordinateSystem = "Local";
    // A setting that cannot be read does not stop the export: the failure is logged and the
    // document names "Local".
    try
    {
        coordinateSystem = Config::getString("Export", "ViewModelCS");
    }
    catch (const std::exception&)
    {
        m_logger->error(layout.coordinateSystemMessage);
        coordinateSystem = "Local";
    }

    const std::string folder = DataPath::parentDirectory(path);
    const std::string extension = fileExtension(path);
    const std::string viewer = DataPaths::viewer();
    const std::string caseFolder = viewer + "/" + std::to_string(caseNumber);
    if (DataPath::ensureDirectory(viewer, false) != 0)
    {
        m_logger->error(messages + "Could not find Viewer directory!");
        return false;
    }
    // A screw-retained crown uses the case's folder under the viewer root, whatever folder the
    // given path names; the other kinds make the folder of the path.
    const std::string madeFolder = layout.unit == Unit::ScrewRetainedCrown ? caseFolder : folder;
    if (DataPath::ensureDirectory(madeFolder, true) != 0)
    {
        m_logger->error(messages + "Could not find and create the case Viewer directory!");
        return false;
    }

    const int fileNumber = layout.fileByComponentNumber ? componentNumber : toothNumber;
    // Case 1200 and tooth 8 with the suffix "_crc" give "1200-8_crc", followed by the extension of
    // the given path.
    const std::string fileName =
        std::to_string(caseNumber) + "-" + std::to_string(fileNumber) + layout.fileSuffix + extension;
    const std::string file = (layout.unit == Unit::Abutment ? folder : caseFolder) + "/" + fileName;
    if (layout.unit == Unit::ScrewRetainedCrown)
        DataPath::backupFile(file, caseFolder);
    else
        DataPath::backupFile(path, folder);

    // Settled before the file is written; kinds without a product type skip the material lookup
    // altogether.
    const std::string productType = layout.productType == ProductType::None
                                        ? ""
                                        : productTypeOf(layout.productType, caseNumber, toothNumber);

    const std::string modelFile = exportName + layout.modelInfix + "." + format;
    const bool abutmentUnit = layout.unit == Unit::ScrewRetainedCrown || layout.unit == Unit::Abutment;
    // The number passed to the root element's attributes: the tooth number for a screw-retained
    // crown, the component number for the other kinds.
    const int toothValue = layout.unit == Unit::ScrewRetainedCrown ? toothNumber : componentNumber;
    // Captures the locals by reference, so it must not outlive this call. Its result is the
    // stream's state, which reports a failed write to replaceTextFileWith.
    const auto fill = [&](std::ostream& out)
    {
        indent.clear();
        // Unless the stream is set to fixed notation, this counts significant digits, not
        // decimals: 12.345 would come out as 12.3.
        out.precision(3);
        out << "<?xml version=\"1.0\" ?>\n";
        out << "<" << layout.root << " ";
        writeUnitAttributes(out, caseNumber, toothValue);
        out << ">\n";
        indent = "  ";
        if (layout.productType != ProductType::None)
            writeXmlElement(out, "ProductType", productType, indent);
        // These three elements go with the "abutmentUnitView" root, which the screw-retained crown
        // shares with the abutment.
        if (abutmentUnit)
        {
            writeLocation(out, layout.unit == Unit::Abutment ? folder : caseFolder);
            writeImplant(out);
            writeRestoration(out);
        }
        // For "vtk" the two settings decide independently, so the document may list a .vtk model,
        // an .stl model of the same base name, both or neither. Any other format gets one model
        // and the settings are not asked.
        if (format == "vtk")
        {
            if (Config::getBool("Export", "GenerateVTK"))
                writeModel(out, exportName, coordinateSystem, format, modelFile);
            if (Config::getBool("Export", "GenerateSTL"))
                writeModel(out, exportName, coordinateSystem, "stl", exportName + layout.modelInfix + ".stl");
        }
        else
            writeModel(out, exportName, coordinateSystem, format, modelFile);
        writeViewTransform(out);
        indent.clear();
        out << "</" << layout.root << ">\n";
        return static_cast<bool>(out);
    };
    std::string error;
    const bool written = replaceTextFileWith(file, fill, error);
    // Leaves the indent empty for both returns below, whether or not the fill got as far as its
    // closing tag.
    indent.clear();
    if (!written)
    {
        m_logger->error(messages + "could not open Abutment unit xml file!");
        return false;
    }
    return true;
}

bool ViewerXmlTextViewBase::body(std::ostream& out)
{
    // Names ExportView outright, so a body of the direct base ExportTextView would be passed over.
    return ExportView::body(out);
}

void ViewerXmlTextViewBase::writeUnitAttributes(std::ostream& out, int caseNumber, int tooth)
{
    writeUnitViewHeader(out, caseNumber, tooth);
}

void ViewerXmlTextViewBase::writeModel(std::ostream& out, const std::string& modelName,
                                       const std::string& coordinateSystem, const std::string& format,
                                       const std::string& fileName)
{
    // The element name comes from the layout, the placement from the component: a crown of the
    // row's kind gives its implant transform, an abutment its export matrix 1. With neither, a
    // default-constructed Transformer is written.
    const ViewerXmlLayout& layout = layoutFor(getTypeId());
    Transformer poi;
    if (SRCrownComp* crown = viewerCrown(getComponent(), layout.unit))
        poi = crown->getImplantTransform();
    else if (auto* abutment = dynamic_cast<AbutmentComp*>(getComponent()))
        poi = abutment->getExportMatrix(1);
    writeViewerModelElement(out, indent, layout.element, modelName, coordinateSystem, format, fileName, poi);
}

void ViewerXmlTextViewBase::writeMatrix(std::ostream& out, const Transformer& transform)
{
    writeMatrixValues(out, transform);
}

// Looks up the stored transform by case and tooth. Cemented and temporary crowns supply both
// numbers themselves, a screw-retained crown takes them from the abutment of its tooth unit, and
// an abutment view from its own component.
void ViewerXmlTextViewBase::writeViewTransform(std::ostream& out)
{
    const ViewerXmlLayout& layout = layoutFor(getTypeId());
    brandel::Component* component = getComponent();
    int caseNumber = 0;
    int tooth = 0;
    if (layout.unit == Unit::CementedCrown || layout.unit == Unit::TempCrown)
    {
        SRCrownComp* crown = viewerCrown(component, layout.unit);
        if (!crown)
            return;
        caseNumber = crown->getCaseId().id;
        // Keeps the last two digits of the crown number as the tooth, so 108 gives 8.
        tooth = crown->getNumber() % 100;
    }
    else
    {
        AbutmentComp* abutment = layout.unit == Unit::ScrewRetainedCrown
                                     ? unitAbutment(component)
                                     : dynamic_cast<AbutmentComp*>(component);
        // Without an abutment the element is left out, and the rest of the document is still
        // written.
        if (!abutment)
            return;
        caseNumber = abutment->getCaseIdNumber();
        tooth = abutment->getNumber();
    }
    Transformer stored;
    readStoredViewTransform(caseNumber, tooth, stored);
    out << indent << "<viewTransform matrix=\"";
    writeMatrix(out, stored);
    out << "\"></viewTransform>\n";
}

void ViewerXmlTextViewBase::writeLocation(std::ostream& out, const std::string& folder)
{
    writeLocationElement(out, folder);
}

void ViewerXmlTextViewBase::writeImplant(std::ostream& out)
{
    InterfaceParameters interface;
    if (auto* crown = dynamic_cast<SRCrownComp*>(getComponent()))
    {
        // A crown without screw data keeps the default-constructed parameters, so the implant
        // element is written in that case too.
        if (const InterfaceParameters* screwData = crown->getScrewData())
            interface = *screwData;
    }
    else if (auto* abutment = dynamic_cast<AbutmentComp*>(getComponent()))
        interface = abutment->getInterfaceParameters();
    out << indent << "<implant id=\"" << interface.implantId << "\" interface=\"" << interface.interfaceId
        << "\" diameter=\"" << interface.interfaceDia << "\"></implant>\n";
}

void ViewerXmlTextViewBase::writeRestoration(std::ostream& out)
{
    // The restoration is sought two levels up, as the parent of the component's parent. If either
    // step is missing or of another class, the element still appears, with the origin as its
    // point.
    Vector3 poi(0.0, 0.0, 0.0);
    brandel::Component* parent = getComponent() ? getComponent()->getParent() : nullptr;
    if (auto* restoration = dynamic_cast<RestorationComp*>(parent ? parent->getParent() : nullptr))
        poi = restoration->getPoi();
    out << indent << "<restoration poi=\"";
    writeTriple(out, poi.x, poi.y, poi.z);
    out << "\"></restoration>\n";
}

void ViewerXmlTextViewBase::writeTriple(std::ostream& out, double x, double y, double z)
{
    out << x << " " << y << " " << z;
}

} // namespace KTV

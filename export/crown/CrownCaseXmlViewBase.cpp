/*
 * Writes the case data of a cemented, Dovren, ASA, partial cut-back or temporary crown as a small
 * XML file. definition() casts the component to the crown class its layout asks for and hands it
 * to writeCaseXml(), which finds the abutment, gathers the values and only then lets a lambda fill
 * the file. The layout's flags change element names and add or drop elements. The member indent is
 * shared state: the lambda sets it, and writeXmlVectorElement() reads it.
 */
#include "export/crown/CrownCaseXmlViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "export/crown/CrownExportValues.h"
#include "export/views/ExportClock.h"
#include "export/writers/ExportValueFormatting.h"
#include "services/CrLfStream.h"
#include "services/Logger.h"

#include <ostream>
#include <stdexcept>

namespace KTV
{

namespace
{

// What sets the views of the family apart, keyed by type identifier.
struct XmlLayout
{
    int typeId;
    const char* loggerName;
    const char* errorMessage;
    // Demands a TempCrownComp and is passed on when the values are gathered; it does not itself
    // change which elements are written.
    bool temporary;
    // Renames the three maximum elements, adds c_bore_dia and allows the channel block.
    bool dovren;
    // Allows the channel block, adds the slot diameter to it, and sends hmin and the channel
    // vectors through asaSmall().
    bool asa;
};

// The three flags stand in the order temporary, dovren, asa. 9165 and 9278 set none of them and so
// differ only in logger and error message.
constexpr XmlLayout kLayouts[] = {
    {9165, "morvane.zpr.components.exportacabutmentxmlview",
     "CRCrownExportXmlView::definition - could not open Abutment unit xml file!", false, false, false},
    {9223, "morvane.zpr.components.exportacabutmentxmlview",
     "DovrenCrownExportXmlView::definition - could not open Abutment unit xml file!", false, true, false},
    {9114, "morvane.zpr.components.AsaCrownExportXmlView",
     "AsaCrownExportXmlView::definition - could not open Abutment unit xml file!", false, false, true},
    {9278, "morvane.zpr.components.PcbCrownExportXmlView",
     "PcbCrownExportXmlView::definition - could not open Abutment unit xml file!", false, false, false},
    {9357, "morvane.zpr.components.TempCrownExportXmlView",
     "TempCrownExportXmlView::definition - could not open Abutment unit xml file!", true, false, false},
};

// An identifier without a row throws, which happens as early as the constructor because the logger
// name comes from here.
const XmlLayout& layoutFor(int typeId)
{
    for (const XmlLayout& layout : kLayouts)
        if (layout.typeId == typeId)
            return layout;
    throw std::logic_error("no crown case XML layout for type " + std::to_string(typeId));
}

// Null for a component of another class. A temporary layout refuses an ordinary cemented crown,
// while the others accept a temporary one.
CementedCrownComp* castCrown(brandel::Component* component, const XmlLayout& layout)
{
    if (layout.temporary)
        return dynamic_cast<TempCrownComp*>(component);
    return dynamic_cast<CementedCrownComp*>(component);
}

// In the stream's default notation a tiny value prints with an exponent, 0.00004 as 4e-05. For ASA
// such a value becomes 0 first; the other layouts keep theirs unchanged.
double asaSmall(double value, bool asa)
{
    return asa ? ExportTextView::zeroIfSmall(value, 0.0001) : value;
}

} // namespace

CrownCaseXmlViewBase::CrownCaseXmlViewBase(const std::string& name, brandel::Component* component,
                                           const ExportViewDescription& description)
    : ExportTextView(name, component, description),
      m_logger(std::make_shared<Logger>(layoutFor(description.typeId).loggerName))
{
}

bool CrownCaseXmlViewBase::definition(std::string path)
{
    CementedCrownComp* crown = castCrown(getComponent(), layoutFor(getTypeId()));
    if (!crown)
        return false;
    return writeCaseXml(crown, path) == 0;
}

bool CrownCaseXmlViewBase::body(std::ostream&)
{
    return true;
}

// Public, so it can be called without definition(): a null crown is accepted and ends in -1, as a
// missing abutment does. Both are found before the file is touched, so an existing file stays as
// it was.
int CrownCaseXmlViewBase::writeCaseXml(CementedCrownComp* crown, const std::string& path)
{
    const XmlLayout& layout = layoutFor(getTypeId());
    AbutmentComp* abutment = crown ? findUnitAbutment(*crown) : nullptr;
    if (!abutment)
    {
        m_logger->error(layout.errorMessage);
        return -1;
    }
    const CrownExportValues v =
        gatherCementedCrownValues(*this, *crown, *abutment, layout.temporary, exportNow());
    // Serves as the root element's name in the opening and the closing tag: a base name of 12_8
    // gives Case_12_8. An XML name may not begin with a digit, so the prefix is needed for such a
    // base name.
    const std::string caseName = "Case_" + abutment->getExportBaseName();
    const bool asa = layout.asa;

    // Captures locals by reference, so it must not be kept beyond this call.
    const auto fill = [&](std::ostream& out)
    {
        // Elements take their indent from this member, so it has to be emptied for the root tag
        // and set before the first child is written.
        indent.clear();
        // In the default notation this means three significant digits, not three decimals: a
        // vector component of 12.3456 comes out as 12.3.
        out.precision(3);
        out << "<?xml version=\"1.0\" ?>\n";
        writeXmlTag(out, caseName, indent);
        indent = "  ";
        writeXmlElement(out, "ProductType", v.productType, indent);
        writeXmlElement(out, "ShoulderTreatment", v.shoulderTreatment, indent);
        writeXmlElement(out, "interface_id", v.interfaceId, indent);
        writeXmlElement(out, "Cusp_X", v.cuspX, indent);
        writeXmlElement(out, "Cusp_Y", v.cuspY, indent);
        writeXmlVectorElement(out, "core_axis", v.coreAxis[0], v.coreAxis[1], v.coreAxis[2]);
        writeXmlElement(out, "Grooved", v.abutment.grooved, indent);
        writeXmlElement(out, "OAH", v.topHeight, indent);
        writeXmlElement(out, "Max_Radius", v.maxRadius, indent);
        writeXmlElement(out, layout.dovren ? "Max_DovrenCrown_Dia" : "Max_CRCrown_Dia", v.maxDiameter,
                        indent);
        writeXmlElement(out, layout.dovren ? "Max_DovrenCrown_Ht" : "Max_CRCrown_Ht", v.maxHeight, indent);
        writeXmlElement(out, layout.dovren ? "Max_DovrenCrown_Rad_Ht" : "Max_CRCrown_Rad_Ht", 0.0, indent);
        writeXmlElement(out, "Min_Base_angle", v.abutment.minBaseAngle, indent);
        writeXmlElement(out, "Number_of_Units", v.units, indent);
        writeXmlElement(out, "Ext_Fossa_Depth", v.externalFossaDepth, indent);
        writeXmlElement(out, "Int_Fossa_Depth", v.abutment.internalFossaDepth, indent);
        writeXmlElement(out, "shade", v.shade, indent);
        // Left out when there is no code, not written empty, so a reader cannot count on the
        // element being there.
        if (!v.shadeCode.empty())
            writeXmlElement(out, "alt_shade", v.shadeCode, indent);
        writeXmlElement(out, "time", v.time, indent);
        writeXmlVectorElement(out, "tilt_axis", v.tilt[0], v.tilt[1], v.tilt[2]);
        writeXmlVectorElement(out, "Offset_Center", v.offset[0], v.offset[1], v.offset[2]);
        writeXmlElement(out, "hmin", asaSmall(v.marginMinHeight, asa), indent);
        writeXmlElement(out, "hmax", v.marginMaxHeight, indent);
        if (layout.dovren)
            writeXmlElement(out, "c_bore_dia", v.counterBoreDiameter, indent);
        writeXmlElement(out, "ExportId", v.exportId, indent);
        writeXmlElement(out, "Ordered_by", v.site, indent);
        writeXmlElement(out, "ZPR_Version", v.abutment.version, indent);
        writeXmlElement(out, "Delivery_Date", v.abutment.deliveryDate, indent);
        // Both conditions are needed: a layout with neither flag writes no channel block even if
        // the gathered values report a screw channel, and an ASA or Dovren crown without one
        // leaves it out.
        if ((layout.asa || layout.dovren) && v.screwChannel)
        {
            if (asa)
                writeXmlElement(out, "AsaSlotDiameter", v.slotDiameter, indent);
            const auto triple = [&](const char* name, const Triplet& t)
            { writeXmlVectorElement(out, name, asaSmall(t.x, asa), asaSmall(t.y, asa), asaSmall(t.z, asa)); };
            triple("TopPoint", v.channelTop);
            triple("BottomPoint", v.channelBottom);
            triple("TopDirection", v.channelTopDirection);
            triple("BottomDirection", v.channelBottomDirection);
            triple("CheckPoint", v.channelCheck);
        }
        // Brings the closing tag back to the left edge and leaves the member empty for the next
        // use.
        indent.clear();
        writeXmlTag(out, "/" + caseName, indent);
        return true;
    };
    std::string error;
    if (!replaceTextFileWith(path, fill, error))
    {
        m_logger->error(layout.errorMessage);
        return -1;
    }
    return 0;
}

void CrownCaseXmlViewBase::writeXmlVectorElement(std::ostream& out, const std::string& name, double x,
                                                 double y, double z)
{
    // The values take the precision set on the stream by the caller, and the name is written as it
    // is, so it must already be a valid element name.
    out << indent << '<' << name << '>' << x << ' ' << y << ' ' << z << "</" << name << ">\n";
}

} // namespace KTV

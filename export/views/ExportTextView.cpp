/*
 * Supplies text and XML views with shade codes, product tags and the shared elements of the viewer
 * files. Shade and tag are worked out afresh on each call from the material rules for the
 * component's case and tooth, with the tag's parts read from the settings. The element writers
 * append straight to the caller's stream and keep no state, so the order of calls sets the order
 * in the file. Those that are members start with xmlIndent, except the case tags, while the free
 * functions take any indent as an argument.
 */
#include "export/views/ExportTextView.h"

#include "components/abutments/AbutmentComp.h"
#include "data/material/DetermineMaterial.h"
#include "editor/bus/TypeIds.h"
#include "editor/model/Component.h"
#include "export/writers/ExportValueFormatting.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/DataPaths.h"

#include <cmath>
#include <map>
#include <memory>
#include <ostream>

namespace KTV
{

ExportTextView::ExportTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component, {TypeIds::ExportTextView})
{
}

ExportTextView::ExportTextView(const std::string& name, brandel::Component* component,
                               const ExportViewDescription& description)
    : ExportView(name, component, description)
{
}

bool ExportTextView::isA(int typeId) const
{
    return typeId == TypeIds::ExportTextView || ExportView::isA(typeId);
}

namespace
{

// A view without a component asks for case 0, tooth 0 instead of dereferencing null.
DetermineMaterial materialOf(const brandel::Component* component)
{
    return component ? DetermineMaterial(component->getCaseId().id, component->getToothNumber())
                     : DetermineMaterial(0, 0);
}

std::string exportSetting(const char* key)
{
    return Config::getString("Export", key);
}

} // namespace

// The comparison is strict: with tolerance 0.001, a value of 0.0005 becomes 0.0 but -0.001 is
// kept. With a positive tolerance a negative zero also becomes plain 0.0, so no "-0" gets printed.
double ExportTextView::zeroIfSmall(double value, double tolerance)
{
    return tolerance > std::fabs(value) ? 0.0 : value;
}

std::string ExportTextView::getShadeCode(const std::string& shade) const
{
    // Swaps the final T for S, except that "00T" becomes "05S", which is why this is a table and
    // not a string edit.
    static const std::map<std::string, std::string> kSolidShades{
        {"00T", "05S"}, {"11T", "11S"}, {"12T", "12S"}, {"13T", "13S"}, {"14T", "14S"},
        {"21T", "21S"}, {"22T", "22S"}, {"23T", "23S"}, {"31T", "31S"}, {"32T", "32S"},
        {"33T", "33S"}, {"42T", "42S"}, {"43T", "43S"}};
    DetermineMaterial material = materialOf(getComponent());
    if (!material.isCementedCrown())
        return {};
    if (material.isFullContourCrown())
    {
        const auto code = kSolidShades.find(shade);
        // A shade missing from the table passes through unchanged.
        return code == kSolidShades.end() ? shade : code->second;
    }
    // Cutback crowns keep the T form, and only "00T" is replaced: "11T" stays "11T" here but gives
    // "11S" for a full contour crown.
    if (material.isCutbackCrown())
        return shade == "00T" ? "05T" : shade;
    return {};
}

std::string ExportTextView::getProductTag() const
{
    DetermineMaterial material = materialOf(getComponent());
    if (!material.isCementedCrown())
        return {};
    // Every crown that is not full contour takes the reduced setting.
    const auto fullOrReduced = [&] {
        return exportSetting(material.isFullContourCrown() ? "ProductTagFullCrown"
                                                           : "ProductTagReducedCrown");
    };
    std::string tag;
    // Tested first, because a lingual cutback crown uses its own setting in place of the full or
    // reduced one. The order of the parts differs too: with settings P for partial cutback, A for
    // angulated access and F for full, a lingual cutback with angulated access gives "PACrown", a
    // full contour one "AFCrown".
    if (material.isLingualCutbackCrown())
    {
        tag = exportSetting("ProductTagPartialCutbackCrown");
        if (material.isAngulatedScrewAccess())
            tag += exportSetting("ProductTagAsaCrown");
        else if (material.isDovrenCrown())
            tag += exportSetting("ProductTagDovrenCrown");
    }
    else if (material.isAngulatedScrewAccess())
        tag = exportSetting("ProductTagAsaCrown") + fullOrReduced();
    else if (material.isDovrenCrown())
        tag = fullOrReduced() + exportSetting("ProductTagDovrenCrown");
    else
        tag = fullOrReduced();
    // Added in every branch, so empty settings still give "Crown".
    return tag + "Crown";
}

void ExportTextView::writeCaseOpen(std::ostream& out, const std::string& caseName)
{
    out << "<Case_" << caseName << ">\n";
}

void ExportTextView::writeCaseClose(std::ostream& out, const std::string& caseName)
{
    out << "</Case_" << caseName << ">\n";
}

std::string ExportTextView::xmlIndent() const
{
    return {};
}

// Writes attributes only, with no brackets and no line end; the caller opens and closes the tag
// around them.
void ExportTextView::writeUnitViewHeader(std::ostream& out, int caseId, int tooth)
{
    out << xmlIndent() << "case=\"" << caseId << "\" tooth=\"" << tooth << "\"";
}

void ExportTextView::writeLocationElement(std::ostream& out, const std::string& folder)
{
    out << xmlIndent() << "<location locPath=\"" << escapeXml(DataPaths::relativeToRoot(folder))
        << "\"></location>\n";
}

void ExportTextView::writeImplantElement(std::ostream& out)
{
    const auto* abutment = dynamic_cast<const AbutmentComp*>(getComponent());
    // A component that is no abutment still gets the element, filled from default-constructed
    // parameters.
    const InterfaceParameters interface =
        abutment ? abutment->getInterfaceParameters() : InterfaceParameters();
    out << xmlIndent() << "<implant id=\"" << interface.implantId << "\" interface=\""
        << interface.interfaceId << "\" diameter=\"" << interface.interfaceDia << "\"></implant>\n";
}

void ExportTextView::writeViewTransformElement(std::ostream& out)
{
    Transformer stored;
    // Without a component the lookup is skipped and the element is written from the
    // default-constructed transform.
    if (const brandel::Component* component = getComponent())
        readStoredViewTransform(component->getCaseId().id, component->getToothNumber(), stored);
    out << xmlIndent() << "<viewTransform matrix=\"";
    writeMatrixValues(out, stored);
    out << "\"></viewTransform>\n";
}

void writeMatrixValues(std::ostream& out, const Transformer& transform)
{
    for (int i = 0; i < 16; ++i)
        out << (i ? " " : "") << transform.m[i];
}

void writeViewerModelElement(std::ostream& out, const std::string& indent, const std::string& element,
                             const std::string& modelName, const std::string& coordinateSystem,
                             const std::string& format, const std::string& fileName,
                             const Transformer& transform)
{
    const std::string attributeIndent = indent + std::string(10, ' ');
    out << indent << "<" << element << " model=\"" << escapeXml(modelName) << "\"\n";
    out << attributeIndent << "modelCS=\"" << escapeXml(coordinateSystem) << "\"\n";
    out << attributeIndent << "format=\"" << escapeXml(format) << "\"\n";
    out << attributeIndent << "fileName=\"" << escapeXml(fileName) << "\"\n";
    out << attributeIndent << "transform=\"";
    // Not escaped like the other attributes, as it holds only numbers and blanks.
    writeMatrixValues(out, transform);
    out << "\">\n";
    out << indent << "</" << element << ">\n";
}

void writeXmlCStringElement(std::ostream& out, const std::string& name, const char* value,
                            const std::string& indent)
{
    // Null becomes an empty string, because building a std::string from a null pointer is
    // undefined.
    writeXmlElement(out, name, std::string(value ? value : ""), indent);
}

} // namespace KTV

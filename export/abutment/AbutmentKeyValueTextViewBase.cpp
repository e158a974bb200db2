/*
 * Writes an abutment's parameters as "key = value" lines in an order set by the view's type
 * identifier. body picks one of two layouts: one for zirconia, and one that titanium, conus, ASA
 * and healing views share and vary through flags. Both layouts gather values from the component,
 * its case component and the material rules, and send them through KeyValueLines, which holds the
 * number and flag formats. The has_ lines close either layout, and body adds the final empty line.
 */
#include "export/abutment/AbutmentKeyValueTextViewBase.h"

#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/material/DetermineMaterial.h"
#include "export/abutment/AbutmentExportValues.h"
#include "export/abutment/TitaniumExportTextView.h"
#include "export/abutment/ZirconiaExportTextView.h"
#include "export/abutment/asati/AsaTiExportTextView.h"
#include "export/abutment/conus/ConusExportTextView.h"
#include "export/abutment/ekv/EkvExportTextView.h"
#include "export/views/ExportClock.h"
#include "export/writers/ExportValueFormatting.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "services/Logger.h"

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace KTV
{

namespace
{

// Limit handed to zeroIfSmall. In the default float format, values below 1e-4 switch to exponent
// notation, for example 0.00005 prints as 5e-05, so zeroing them keeps such text out of the file.
constexpr double kSmall = 1e-4;

const char* loggerName(int typeId)
{
    switch (typeId)
    {
    case ConusExportTextView::kTypeId:
        return "morvane.zpr.components.conusexporttextview";
    case TitaniumExportTextView::kTypeId:
        return "morvane.zpr.components.titaniumexporttextview";
    case EkvExportTextView::kTypeId:
        return "morvane.zpr.components.ekvexporttextview";
    case AsaTiExportTextView::kTypeId:
        return "morvane.zpr.components.AsaTiExportTextView";
    default:
        // Views without a case here, such as zirconia, get no logger.
        return nullptr;
    }
}

// One "key = value" line per call; reals in the stream's precision, small ones to 0 when asked.
class KeyValueLines
{
public:
    // Keeps a reference only, so the stream must outlive this object. Keys carry their own " = ",
    // as nothing is put between key and value.
    explicit KeyValueLines(std::ostream& out) : m_out(out) {}

    void text(const char* key, const std::string& value) { m_out << key << value << '\n'; }
    void integer(const char* key, int value) { m_out << key << value << '\n'; }
    void flag(const char* key, bool value) { m_out << key << (value ? 1 : 0) << '\n'; }
    void real(const char* key, double value, bool zeroSmall = false)
    {
        m_out << key << small(value, zeroSmall) << '\n';
    }
    void triple(const char* key, double x, double y, double z, bool zeroSmall = false)
    {
        m_out << key << small(x, zeroSmall) << ", " << small(y, zeroSmall) << ", " << small(z, zeroSmall)
              << '\n';
    }
    void triple(const char* key, const Triplet& v, bool zeroSmall = false)
    {
        triple(key, v.x, v.y, v.z, zeroSmall);
    }

private:
    static double small(double value, bool zeroSmall)
    {
        return zeroSmall ? ExportTextView::zeroIfSmall(value, kSmall) : value;
    }
    std::ostream& m_out;
};

std::string exportSetting(const char* key)
{
    return Config::getString("Export", key);
}

void writeHasLines(KeyValueLines& lines, DetermineMaterial& material, bool crownAlone)
{
    // With crownAlone the Dovren materials do not count, so a hard Dovren gives 0 here for the
    // conus and zirconia layouts but 1 for the others. The digital line follows the same rule.
    lines.flag("has_hard_crown = ", crownAlone ? material.isHardCementedCrown()
                                               : material.isHardCementedCrown() || material.isHardDovren());
    lines.flag("has_digital_crown = ", crownAlone ? material.isDigitalCrown()
                                                  : material.isDigitalCrown() || material.isDigitalDovren());
    lines.flag("has_temp_crown = ", material.isTempCrown());
    lines.flag("has_healing_abutment = ", material.isHealingAbutment());
    lines.flag("has_corefile = ", material.isCoreFileOut());
    lines.flag("has_AIG = ", material.isAbutmentInsertionGuide());
}

} // namespace

AbutmentKeyValueTextViewBase::AbutmentKeyValueTextViewBase(const std::string& name,
                                                           brandel::Component* component,
                                                           const ExportViewDescription& description)
    : ExportTextView(name, component, description)
{
    // m_logger stays null when the type has no logger name, so users of it must allow for null.
    if (const char* logger = loggerName(description.typeId))
        m_logger = std::make_shared<Logger>(logger);
}

bool AbutmentKeyValueTextViewBase::body(std::ostream& out)
{
    if (getTypeId() == ZirconiaExportTextView::kTypeId)
        writeZirconiaLines(out);
    else
        writeAbutmentLines(out);
    out << '\n';
    return true;
}

void AbutmentKeyValueTextViewBase::writeAbutmentLines(std::ostream& out)
{
    const int typeId = getTypeId();
    const bool titanium = typeId == TitaniumExportTextView::kTypeId;
    const bool asa = typeId == AsaTiExportTextView::kTypeId;
    const bool conus = typeId == ConusExportTextView::kTypeId;
    const bool healing = typeId == EkvExportTextView::kTypeId;
    // Applies to the cusp position and hmin; the other lines choose their zeroing separately.
    const bool zeroSmall = titanium || asa;

    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    auto* titaniumComp = dynamic_cast<TitaniumAbutmentComp*>(&abutment);
    // From here on titaniumComp may be null only for a healing view. Every later use of it sits in
    // a branch that excludes healing, and a new use must do the same.
    if (!healing && !titaniumComp)
        throw std::invalid_argument("the view's component is not a titanium abutment");
    QuorvaneCaseComp* caseComp = findQuorvaneCaseComp(&abutment);
    DetermineMaterial material = abutmentMaterial(abutment, caseComp);

    // These elements are recorded by the healing core and Willemin views, so the file shows
    // whatever those views have stored by now.
    double* ekv = abutment.healingExportValues();
    // Only the upper height gets the bevel; hmin below is printed as recorded.
    const double hmax = bevelledCoreHeight(
        abutment, healing ? ekv[kEkvCoreMaxHeight] : titaniumComp->coreMaxHeight, m_logger.get());
    const double hmin = healing ? ekv[kEkvCoreMinHeight] : titaniumComp->coreMinHeight;
    std::vector<Point3> corners;
    abutment.getCuspStepPoints(corners);

    KeyValueLines lines(out);
    // A conus view is left out of the core-file case because it writes its own ProductType line
    // further down.
    if (healing)
        lines.text("ProductType = ", exportSetting("ProductTypeEkvAbutment"));
    else if (!conus && material.isCoreFileOnlyLatorOrder())
        lines.text("ProductType = ", exportSetting("ProductTypeCoreFileOnly"));
    // Without a fixed format this means three significant digits, not three decimals: 12.345
    // prints as 12.3 and 0.12345 as 0.123. It has to be set before the first real is written.
    out.precision(3);

    double cuspX = 0.0, cuspY = 0.0, maxRadius = 0.0;
    abutment.computeExportMeasures(cuspX, cuspY, maxRadius);
    std::string pinCode;
    int machiningCode = 0;
    abutment.getInterfaceCodes(pinCode, machiningCode);
    if (healing)
        machiningCode = healingMachiningCode(machiningCode);
    std::string machineDate, duplicateDate, deliveryDate;

    lines.real("hmax = ", hmax);
    lines.real("Cusp_X = ", cuspX, zeroSmall);
    lines.real("Cusp_Y = ", cuspY, zeroSmall);
    lines.text("Pin Code = ", pinCode);
    lines.integer("Machining Code = ", machiningCode);
    lines.text("Blank Code = ", abutment.getBlank().number);
    // Conus and healing files print 0 whatever the preference says, whereas Chamfer below is
    // forced to 0 for conus only.
    lines.flag("Grooved = ", !conus && !healing && abutmentGrooved(abutment));
    lines.real("OAH = ", abutment.getCoreTopHeight());
    abutment.getExportDates(machineDate, duplicateDate, deliveryDate);
    lines.text("Machine Date = ", machineDate);
    lines.text("Duplicate Date = ", duplicateDate);
    lines.real("Max_Radius = ", maxRadius);
    lines.real("Max_Abutment_Dia = ",
               healing ? ekv[kEkvMaxAbutmentDiameter] : abutment.maxAbutmentDiameter());
    lines.real("Min_Base_angle = ", abutmentMinBaseAngle(abutment));
    // Without a case component there is nothing to count, and 0 is written.
    lines.integer("Number of Units = ", caseComp ? caseComp->countTitaniumAbutments() : 0);
    lines.real("Fossa_Depth = ", abutmentFossaDepth(abutment));
    lines.flag("Chamfer = ", !conus && abutmentChamfer(abutment));
    // When the parameters are not loaded these three lines are left out altogether, so a reader
    // can tell "not known" from a real 0.
    if (abutment.parametersLoaded())
    {
        if (healing)
        {
            lines.real("Max_Abutment_Ht = ", ekv[kEkvAbutmentHeight]);
            lines.real("Post_Length = ", ekv[kEkvPostLength]);
            lines.flag("Post_Exposure_Flag = ", abutment.postExposureFlag() != 0);
        }
        else
        {
            lines.real("Max_Abutment_Ht = ", titaniumComp->willeminAbutmentHeight);
            lines.real("Post_Length = ", titaniumComp->willeminPostLength);
            // Conus prints the stored number itself, the other layouts reduce it to 0 or 1: a
            // stored 2 gives 2 here and 1 below.
            if (conus)
                lines.integer("Post_Exposure_Flag = ", titaniumComp->willeminPostExposure);
            else
                lines.flag("Post_Exposure_Flag = ", titaniumComp->willeminPostExposure != 0);
        }
    }
    // The qualified call takes AbutmentComp's own version without virtual dispatch, so a healing
    // component's override, if it has one, is not used.
    lines.integer("ExportId = ", healing ? abutment.AbutmentComp::getExportId() : abutment.getExportId());
    lines.real("hmin = ", hmin, zeroSmall);
    lines.text("ZPR Version = ", abutment.getParams().getVersion());
    lines.text("Delivery Date = ", deliveryDate);
    double ax = 0.0, ay = 0.0, az = 0.0;
    abutment.getCoreAxisDirection(ax, ay, az);
    lines.triple("core_axis = ", ax, ay, az, titanium);
    if (conus)
    {
        lines.real("MinConusTopHeight = ", static_cast<ConusAbutmentComp&>(abutment).getMinConusTopHeight());
        // Whatever is not a conus bridge is written as an overdenture.
        lines.text("ProductType = ", material.isConusBridge() ? "ConusBridge" : "ConusOverdenture");
    }
    static const char* const kCornerKeys[] = {
        "Facial Left = ", "Facial Right = ", "Lingual Left = ", "Lingual Right = "};
    // The list is used at the length the abutment returned. Missing corners print as a default
    // point, so the file still has all four lines.
    for (std::size_t i = 0; i < 4; ++i)
        lines.triple(kCornerKeys[i], i < corners.size() ? corners[i] : Point3());
    lines.real("MinCBHeight = ", abutment.minCounterboreHeight());
    lines.real("MaxMarginHeightToCB = ", abutment.maxMarginHeightToCounterbore());
    if (asa)
    {
        Point3 bottom, check;
        Vector3 direction;
        titaniumComp->getAsaExportGeometry(bottom, direction, check);
        lines.text("ProductType = ", exportSetting("ProductTypeAsaAbutment"));
        // The component gives a radius and the file wants a diameter, so 0.8 is written as 1.6.
        lines.real("AsaSlotDiameter = ", 2.0 * titaniumComp->getAsaChannelRadius());
        // The ASA geometry has small parts zeroed regardless of the flags above.
        lines.triple("BottomPoint = ", bottom, true);
        lines.triple("BottomDirection = ", direction, true);
        lines.triple("CheckPoint = ", check, true);
    }
    writeHasLines(lines, material, conus);
}

void AbutmentKeyValueTextViewBase::writeZirconiaLines(std::ostream& out)
{
    // The reference cast throws std::bad_cast for another kind of component, before anything is
    // written.
    auto& abutment = dynamic_cast<ZirconiaAbutmentComp&>(*getComponent());
    QuorvaneCaseComp* caseComp = findQuorvaneCaseComp(&abutment);
    DetermineMaterial material = abutmentMaterial(abutment, caseComp);
    const InterfaceParameters interface = abutment.getInterfaceParameters();

    KeyValueLines lines(out);
    if (material.isCoreFileOnlyLatorOrder())
        lines.text("ProductType = ", exportSetting("ProductTypeCoreFileOnly"));
    out.precision(3);

    double cuspX = 0.0, cuspY = 0.0, maxRadius = 0.0;
    abutment.computeExportMeasures(cuspX, cuspY, maxRadius);
    lines.text("CardCode = ", "na");
    // The id follows the key text directly, so interface 23 reads "ItemCode = ERA123"; the next
    // line gives the bare number.
    lines.integer("ItemCode = ERA1", interface.interfaceId);
    lines.integer("interface_id = ", interface.interfaceId);
    lines.real("Cusp_X = ", cuspX, true);
    lines.real("Cusp_Y = ", cuspY, true);
    // These three are reused for the tilt axis further down, so each axis must be printed before
    // the next query overwrites them.
    double x = 0.0, y = 0.0, z = 0.0;
    abutment.getExportCoreAxis(x, y, z);
    lines.triple("core_axis = ", x, y, z, true);
    lines.flag("Grooved = ", abutmentGrooved(abutment));
    lines.real("OAH = ", abutment.getCoreTopHeight());
    std::string machineDate, duplicateDate, deliveryDate;
    // One call delivers all three dates; the duplicate date is not printed in this layout.
    abutment.getExportDates(machineDate, duplicateDate, deliveryDate);
    lines.text("Machine Date = ", machineDate);
    lines.real("Max_Radius = ", maxRadius);
    lines.real("Max_Abutment_Dia = ", abutment.maxAbutmentDiameter());
    // A capped interface adds the depth of its hex: a height of 8.0 with a hex depth of 1.2 prints
    // 9.2, and 8.0 when not capped.
    lines.real("MaxAbutmentHeight = ",
               abutment.maxAbutmentHeight() + (abutment.interfaceCapped() ? interface.hexDepth : 0.0));
    lines.real("Min_Base_angle = ", abutmentMinBaseAngle(abutment));
    lines.integer("Number of Units = ", caseComp ? caseComp->countZirconiaAbutments() : 0);
    lines.real("Fossa_Depth = ", abutmentFossaDepth(abutment));
    lines.text("type = ", getEnv("QUORVANE_ENV"));
    out << "quantity = 1\n";
    lines.text("shade = ", mapZirconiaShade(abutment.getShade()));
    lines.text("time = ", simpleLocalTimeText(exportNow()));
    // Overwrites the core axis, which has already been written.
    abutment.getTiltAxis(x, y, z);
    lines.triple("tilt_axis = ", x, y, z, true);
    lines.text("tax_code = ", "na");
    lines.text("ship_code = ", "na");
    // Here the heights come from the body and hmax gets no bevel, unlike in writeAbutmentLines.
    // Only hmin is zeroed when small.
    lines.real("hmin = ", abutment.bodyMinHeight, true);
    lines.real("hmax = ", abutment.bodyMaxHeight);
    lines.integer("ExportId = ", abutment.getExportId());
    lines.text("Ordered by = ", getFacility());
    lines.text("ZPR Version = ", abutment.getParams().getVersion());
    lines.text("Delivery Date = ", deliveryDate);
    lines.real("MinCBHeight = ", abutment.minCounterboreHeight());
    lines.real("MaxMarginHeightToCB = ", abutment.maxMarginHeightToCounterbore());
    // Passing true keeps Dovren materials out of the crown flags, as for conus.
    writeHasLines(lines, material, true);
}

} // namespace KTV

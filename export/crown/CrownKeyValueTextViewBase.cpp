/*
 * Writes a crown's export parameters as text, one key and value to a line, closed by a blank line.
 * The type identifier picks a layout that sets the accepted crown class, the key names and which
 * numbers have tiny values turned to zero. Cemented and temporary crowns are first gathered into a
 * record and then printed, while screw-retained crowns are read from the models as they are
 * printed, with separate key sets for titanium and other materials. Nothing is written until both
 * the crown and its abutment are found.
 */
#include "export/crown/CrownKeyValueTextViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothPartComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/InterfaceParameters.h"
#include "export/crown/CrownExportValues.h"
#include "export/views/ExportClock.h"
#include "export/writers/ExportValueFormatting.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "services/Logger.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace KTV
{

namespace
{

// Limit handed to zeroIfSmall for the numbers that a layout marks.
constexpr double kSmall = 0.0001;

enum class CrownClass
{
    ScrewRetained,
    Cemented,
    Temporary
};

// What sets the views of the family apart, keyed by type identifier.
struct TextLayout
{
    // The key of the search in layoutFor, so it must be unique in the table.
    int typeId;
    const char* loggerName;
    CrownClass crownClass;
    // The three SmallToZero flags act on the cemented layout only, each on its own keys: the cusp
    // centre, the core axis and hmin.
    bool cuspSmallToZero;
    bool coreAxisSmallToZero;
    bool hminSmallToZero;
    // Switches the key names from CRCrown to DovrenCrown, adds the counterbore line and allows the
    // screw channel lines.
    bool dovren;
    // Allows the screw channel lines, with the slot diameter in front and small components turned
    // to zero.
    bool asa;
    // Passed on to the gathering step, where it changes the product type and leaves out the shade
    // code.
    bool temporary;
};

// The booleans follow the order of the struct: cusp, core axis, hmin, dovren, asa, temporary. Type
// 9277, for example, zeroes small cusp and hmin values but prints the core axis as it is. The
// logger name is no key, as three rows share one.
constexpr TextLayout kLayouts[] = {
    {9164, "morvane.zpr.components.srcrownexporttextview", CrownClass::Cemented, true, true, true, false,
     false, false},
    {9343, "morvane.zpr.components.srcrownexporttextview", CrownClass::ScrewRetained, false, false, false,
     false, false, false},
    {9222, "morvane.zpr.components.dovrencrownexporttextview", CrownClass::Cemented, true, false, false, true,
     false, false},
    {9113, "morvane.zpr.components.AsaCrownExportTextView", CrownClass::Cemented, false, false, true, false,
     true, false},
    {9277, "morvane.zpr.components.PcbCrownExportTextView", CrownClass::Cemented, true, false, true, false,
     false, false},
    {9356, "morvane.zpr.components.srcrownexporttextview", CrownClass::Temporary, true, true, true, false,
     false, true},
};

// Used by both the constructor and the body step; an identifier without a row throws
// std::logic_error.
const TextLayout& layoutFor(int typeId)
{
    for (const TextLayout& layout : kLayouts)
        if (layout.typeId == typeId)
            return layout;
    throw std::logic_error("no crown text layout for type " + std::to_string(typeId));
}

// Returns the common base pointer, but only after a cast to the class the layout asks for, so a
// component of another class gives null. The body step relies on this for its later static cast.
SRCrownComp* castCrown(brandel::Component* component, CrownClass crownClass)
{
    switch (crownClass)
    {
    case CrownClass::ScrewRetained:
        return dynamic_cast<SRCrownComp*>(component);
    case CrownClass::Cemented:
        return dynamic_cast<CementedCrownComp*>(component);
    case CrownClass::Temporary:
        return dynamic_cast<TempCrownComp*>(component);
    }
    // Reached only for a value outside the enumeration, since each enumerator returns above.
    return nullptr;
}

// Keeps rounding noise out of the text where the layout asks for it; otherwise the value passes
// through untouched.
double smallToZero(double value, bool apply)
{
    return apply ? ExportTextView::zeroIfSmall(value, kSmall) : value;
}

// The family's line writer: key, value, line end.
class Lines
{
public:
    // Keeps a reference, so the stream must outlive this object.
    explicit Lines(std::ostream& out) : m_out(out) {}

    // Keys carry their own " = ", as nothing is put between key and value.
    template <class T> void value(const char* key, const T& value) { m_out << key << value << '\n'; }
    void number(const char* key, double value, bool small)
    {
        m_out << key << smallToZero(value, small) << '\n';
    }
    // Each component is tested on its own, so one may become zero while the others stay. Values 0,
    // 1.5 and -2 under "tilt_axis = " give "tilt_axis = 0, 1.5, -2".
    void triple(const char* key, double x, double y, double z, bool small)
    {
        m_out << key << smallToZero(x, small) << ", " << smallToZero(y, small) << ", "
              << smallToZero(z, small) << '\n';
    }
    void triple(const char* key, const Triplet& t, bool small) { triple(key, t.x, t.y, t.z, small); }
    // Writes 1 or 0 whatever boolean format is set on the stream.
    void flag(const char* key, bool value) { m_out << key << (value ? 1 : 0) << '\n'; }

private:
    std::ostream& m_out;
};

// Prints from the gathered record alone and does not touch the models. The order of the calls is
// the order of the lines in the file, so moving a call changes the output.
void writeCementedLayout(Lines& lines, const TextLayout& layout, const CrownExportValues& v)
{
    lines.value("ProductType = ", v.productType);
    lines.value("ShoulderTreatment = ", v.shoulderTreatment);
    lines.value("interface_id = ", v.interfaceId);
    lines.number("Cusp_X = ", v.cuspX, layout.cuspSmallToZero);
    lines.number("Cusp_Y = ", v.cuspY, layout.cuspSmallToZero);
    lines.triple("core_axis = ", v.coreAxis[0], v.coreAxis[1], v.coreAxis[2], layout.coreAxisSmallToZero);
    lines.flag("Grooved = ", v.abutment.grooved);
    lines.number("OAH = ", v.topHeight, false);
    lines.number("Max_Radius = ", v.maxRadius, false);
    lines.number(layout.dovren ? "Max_DovrenCrown_Dia = " : "Max_CRCrown_Dia = ", v.maxDiameter, false);
    lines.number(layout.dovren ? "Max_DovrenCrown_Ht = " : "Max_CRCrown_Ht = ", v.maxHeight, false);
    // A constant zero: the record holds no value for this key.
    lines.value(layout.dovren ? "Max_DovrenCrown_Rad_Ht = " : "Max_CRCrown_Rad_Ht = ", 0);
    lines.number("Min_Base_angle = ", v.abutment.minBaseAngle, false);
    lines.value("Number of Units = ", v.units);
    lines.number("Ext_Fossa_Depth = ", v.externalFossaDepth, false);
    lines.number("Int_Fossa_Depth = ", v.abutment.internalFossaDepth, false);
    lines.value("shade = ", v.shade);
    // The code is empty for a temporary crown and for a product without one; the line is then left
    // out entirely, not written blank.
    if (!v.shadeCode.empty())
        lines.value("alt_shade = ", v.shadeCode);
    lines.value("time = ", v.time);
    // Tilt and offset have small values turned to zero in every layout, unlike the cusp, core axis
    // and hmin.
    lines.triple("tilt_axis = ", v.tilt[0], v.tilt[1], v.tilt[2], true);
    lines.triple("Offset_Center = ", v.offset[0], v.offset[1], v.offset[2], true);
    lines.number("hmin = ", v.marginMinHeight, layout.hminSmallToZero);
    lines.number("hmax = ", v.marginMaxHeight, false);
    if (layout.dovren)
        lines.number("c_bore_dia = ", v.counterBoreDiameter, false);
    lines.value("ExportId = ", v.exportId);
    lines.value("Ordered by = ", v.site);
    lines.value("ZPR Version = ", v.abutment.version);
    lines.value("Delivery Date = ", v.abutment.deliveryDate);

    // The record may hold a screw channel for other cemented crowns too, but only these two
    // layouts print it.
    if ((layout.asa || layout.dovren) && v.screwChannel)
    {
        // Asa zeroes small components of the channel points and directions, while Dovren prints
        // them as they are.
        const bool small = layout.asa;
        if (layout.asa)
            lines.number("AsaSlotDiameter = ", v.slotDiameter, false);
        lines.triple("TopPoint = ", v.channelTop, small);
        lines.triple("BottomPoint = ", v.channelBottom, small);
        lines.triple("TopDirection = ", v.channelTopDirection, small);
        lines.triple("BottomDirection = ", v.channelBottomDirection, small);
        lines.triple("CheckPoint = ", v.channelCheck, small);
    }
}

// Reads the models directly, as the cemented record does not fit this crown. The case root may be
// null: the case number then comes from the crown and the unit count is 0. The abutment must
// exist.
void writeScrewRetainedLayout(Lines& lines, const ExportTextView& view, SRCrownComp& crown,
                              AbutmentComp& abutment, QuorvaneCaseComp* caseRoot, const std::string& time)
{
    const int caseNumber = caseRoot ? caseRoot->getCaseId().id : crown.getCaseId().id;
    DetermineMaterial material(caseNumber, crown.getToothNumber());
    // The hard and digital flags are worked out once here and printed after either key set.
    const bool hard = material.isHardCementedCrown() || material.isHardDovren();
    const bool digital = material.isDigitalCrown() || material.isDigitalDovren();
    const std::string productType = Config::getString("Export", "ProductTypeScrewRetainedCrown");
    const CrownAbutmentValues values = readCrownAbutmentValues(abutment);

    double cuspX = 0.0;
    double cuspY = 0.0;
    double maxRadius = 0.0;
    // One call fills the cusp centre and the largest radius together.
    crown.getCuspCenter(cuspX, cuspY, maxRadius);
    double axis[3] = {0.0, 0.0, 0.0};
    crown.getCoreAxis(axis[0], axis[1], axis[2]);

    // The two branches differ in order as well as in keys; hmax, for example, comes first for
    // titanium and near the end otherwise.
    if (!crown.isTitanium())
    {
        lines.value("ProductType = ", productType);
        lines.value("ShoulderTreatment = ", crown.getShoulderTreatment());
        // A crown without screw data prints -1, the same value the cemented record starts with.
        lines.value("interface_id = ", crown.getScrewData() ? crown.getScrewData()->interfaceId : -1);
        lines.number("Cusp_X = ", cuspX, false);
        lines.number("Cusp_Y = ", cuspY, false);
        lines.triple("core_axis = ", axis[0], axis[1], axis[2], false);
        lines.flag("Grooved = ", values.grooved);
        lines.number("OAH = ", crown.getOverallHeight(), false);
        lines.number("Max_Radius = ", maxRadius, false);
        lines.number("Max_SRCrown_Dia = ", crown.maxCrownDiameter, false);
        lines.number("Max_SRCrown_Ht = ", crown.maxCrownHeight, false);
        lines.number("Min_Base_angle = ", values.minBaseAngle, false);
        lines.value("Number of Units = ", countCaseUnits(caseRoot));
        lines.number("Fossa_Depth = ", crown.getFossaDepth(), false);
        // The mapped shade is both printed and used to find the alternative code, so the two lines
        // agree.
        const std::string shade = mapZirconiaShade(crown.getShade());
        lines.value("shade = ", shade);
        const std::string code = view.getShadeCode(shade);
        // No code means no line, as in the cemented layout.
        if (!code.empty())
            lines.value("alt_shade = ", code);
        lines.value("time = ", time);
        double tilt[3] = {0.0, 0.0, 0.0};
        crown.getTiltAxis(tilt[0], tilt[1], tilt[2]);
        lines.triple("tilt_axis = ", tilt[0], tilt[1], tilt[2], false);
        lines.number("hmin = ", crown.minHeight, false);
        lines.number("hmax = ", crown.maxHeight, false);
        lines.value("ExportId = ", crown.getExportValueId());
        lines.value("Ordered by = ", getFacility());
        lines.value("ZPR Version = ", values.version);
        lines.value("Delivery Date = ", values.deliveryDate);
    }
    else
    {
        std::string pinCode;
        int machiningCode = 0;
        // Both codes are filled by reference; the call has to come before the Pin Code and
        // Machining Code lines.
        abutment.getInterfaceCodes(pinCode, machiningCode);
        const std::string blankNumber = abutment.getBlank().number;
        std::vector<Point3> corners;
        abutment.getCuspStepPoints(corners);

        lines.number("hmax = ", crown.maxHeight, false);
        lines.number("Cusp_X = ", cuspX, false);
        lines.number("Cusp_Y = ", cuspY, false);
        lines.value("Pin Code = ", pinCode);
        lines.value("Machining Code = ", machiningCode);
        lines.value("Blank Code = ", blankNumber);
        lines.flag("Grooved = ", values.grooved);
        lines.number("OAH = ", crown.getOverallHeight(), false);
        lines.value("Machine Date = ", values.machineDate);
        lines.value("Duplicate Date = ", values.duplicateDate);
        lines.number("Max_Radius = ", maxRadius, false);
        lines.number("Max_Radius = ", maxRadius, false);
        lines.number("Max_Abutment_Dia = ", crown.maxCrownDiameter, false);
        lines.number("Max_Abutment_Ht = ", crown.maxCrownHeight, false);
        lines.number("Min_Base_angle = ", values.minBaseAngle, false);
        lines.value("Number of Units = ", countCaseUnits(caseRoot));
        lines.number("Fossa_Depth = ", crown.getFossaDepth(), false);
        lines.flag("Chamfer = ", values.chamfer);
        lines.number("Post_Length = ", crown.postLength, false);
        // The crown stores an integer flag; any value other than 0 prints as 1.
        lines.flag("Post_Exposure_Flag = ", crown.postExposureFlag != 0);
        lines.value("ExportId = ", crown.getExportValueId());
        lines.number("hmin = ", crown.minHeight, false);
        lines.value("ZPR Version = ", values.version);
        lines.value("Delivery Date = ", values.deliveryDate);
        lines.triple("core_axis = ", axis[0], axis[1], axis[2], false);
        // Indexes 0 to 3 are read below, so a shorter list prints no corner lines. The order of
        // the points decides which label each one gets.
        if (corners.size() >= 4)
        {
            lines.triple("Facial Left = ", corners[0], false);
            lines.triple("Facial Right = ", corners[1], false);
            lines.triple("Lingual Left = ", corners[2], false);
            lines.triple("Lingual Right = ", corners[3], false);
            lines.value("ProductType = ", productType);
        }
    }
    lines.flag("has_hard_crown = ", hard);
    lines.flag("has_digital_crown = ", digital);
}

} // namespace

// The logger name comes from the layout, so an identifier without a row makes construction throw.
CrownKeyValueTextViewBase::CrownKeyValueTextViewBase(const std::string& name, brandel::Component* component,
                                                     const ExportViewDescription& description)
    : ExportTextView(name, component, description),
      m_logger(std::make_shared<Logger>(layoutFor(description.typeId).loggerName))
{
}

bool CrownKeyValueTextViewBase::body(std::ostream& out)
{
    const TextLayout& layout = layoutFor(getTypeId());
    SRCrownComp* crown = castCrown(getComponent(), layout.crownClass);
    if (!crown)
        return false;
    // Every layout needs the abutment, and returning here leaves the stream untouched.
    AbutmentComp* abutment = findUnitAbutment(*crown);
    if (!abutment)
        return false;
    // Read once, so the whole text rests on a single moment.
    const std::time_t now = exportNow();

    // In a stream's default number format this means three significant digits, not three decimals:
    // 12.3456 prints as 12.3 and 0.01234 as 0.0123.
    out.precision(3);
    Lines lines(out);
    // Any class other than screw-retained takes the cemented path. The static cast there holds
    // because castCrown has already checked for CementedCrownComp or TempCrownComp.
    if (layout.crownClass == CrownClass::ScrewRetained)
        writeScrewRetainedLayout(lines, *this, *crown, *abutment, findQuorvaneCaseComp(crown),
                                 simpleLocalTimeText(now));
    else
        writeCementedLayout(lines, layout,
                            gatherCementedCrownValues(*this, static_cast<CementedCrownComp&>(*crown),
                                                      *abutment, layout.temporary, now));
    // The extra line end closes the block with a blank line.
    out << '\n';
    return true;
}

} // namespace KTV

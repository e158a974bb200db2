/*
 * Reads a tooth's margin values out of the component tree for the case editor, and names the
 * margin style of teeth that have none. A getter finds the tooth unit by number and then reads a
 * record: widths, papilla values and flat flags from the margin record, bevel and Dovren heights
 * from the abutment. Absent parts give 0.0 or false, so a caller can't tell a missing part from a
 * real zero. The records are read directly, while the style name is read and written over the
 * command bus; deriveMarginStyles relies on getMarginStyleName to skip teeth already named.
 */
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/catalogues/MarginTemplatesSingleton.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/MarginStyleNames.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/caseeditor/ToothUnitLookup.h"
#include "services/Config.h"
#include "services/names/ComponentNames.h"
#include "services/names/DesignParameterKeys.h"

#include <type_traits>

namespace brandel
{

namespace
{
// The margin record and transform a tooth's margin values are read from: the tooth-root surface's
// for a Dovren crown, else the margin component's and the transform it follows. Null where missing.
struct MarginSource
{
    // Borrowed pointers to records held elsewhere: read them at once and don't keep them, as this
    // structure owns nothing.
    const KTV::MarginParameters* margin = nullptr;
    const KTV::TransformParameters* transform = nullptr;
};

MarginSource marginSourceOf(KTV::ToothUnitComp* unit)
{
    if (!unit)
        return {};
    // The case item and tooth number decide the material, and a Dovren crown without a root
    // surface gives two nulls instead of falling back on the margin component.
    if (KTV::DetermineMaterial(unit->getCaseItemId(), unit->getToothNumber()).isDovrenCrown())
    {
        KTV::ToothRootSurfaceComp* root = unit->getToothRootSurface();
        if (!root)
            return {};
        return {&root->getRootMarginParameters(), root->getTransformParameters()};
    }
    // The transform comes from the unit, not from the margin component, and is passed on untested;
    // sideWidth tests it before use.
    KTV::MarginComp* margin = unit->getMarginComp();
    if (!margin)
        return {};
    return {&margin->getParams(), unit->getMarginTransformParameters()};
}

// The value read from the record; 0.0 or false without the record.
template <class Read>
std::invoke_result_t<Read, const KTV::MarginParameters&> marginValue(KTV::ToothUnitComp* unit,
                                                                     const Read& read)
{
    const MarginSource source = marginSourceOf(unit);
    return source.margin ? read(*source.margin) : std::invoke_result_t<Read, const KTV::MarginParameters&>();
}

// Half the width plus (sign +1) or minus (sign -1) the centre offset; 0.0 without record or
// transform.
double sideWidth(KTV::ToothUnitComp* unit, double (KTV::MarginParameters::*width)() const,
                 double (KTV::TransformParameters::*center)() const, double sign)
{
    const MarginSource source = marginSourceOf(unit);
    if (!source.margin || !source.transform)
        return 0.0;
    // A width of 8 with a centre offset of 0.5 gives 3.5 with sign -1 and 4.5 with sign +1, so the
    // two sides of one axis add up to the full width.
    return (source.margin->*width)() * 0.5 + sign * (source.transform->*center)();
}

// Sides as the records store them: left and right are fixed, and mesial and distal are mapped onto
// them by quadrant.
enum class Side
{
    Facial,
    Lingual,
    Left,
    Right
};

// The margin height of the side in a margin or an abutment record.
template <class Record> double heightOf(const Record& record, Side side)
{
    // Works for both record types because they share these four getter names; a further record
    // type needs them too.
    switch (side)
    {
    case Side::Facial:
        return record.getHeightFacial();
    case Side::Lingual:
        return record.getHeightLingual();
    case Side::Left:
        return record.getHeightLeft();
    case Side::Right:
        return record.getHeightRight();
    }
    return 0.0;
}

// The abutment's margin height of the side, or, when it follows the CEJ height, the root surface's
// natural margin height above it (0.0 without a root surface).
double dovrenMarginHeight(KTV::ToothUnitComp* unit, Side side)
{
    KTV::AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    if (!abutment)
        return 0.0;
    const double height = heightOf(abutment->getParams(), side);
    // With the setting off the stored abutment height is the answer. With it on the result is a
    // difference: a root surface height of 3.0 and an abutment height of 1.0 give 2.0, and a lower
    // root surface gives a negative value.
    if (!KTV::Config::getBool("BaseUi", "SyncDovrenMarginHeightWithCEJHeight"))
        return height;
    KTV::ToothRootSurfaceComp* root = unit->getToothRootSurface();
    return root ? heightOf(root->getRootMarginParameters(), side) - height : 0.0;
}

// Mesial is left in the first and third quadrant, right elsewhere.
double dovrenMarginHeightMesialDistal(KTV::ToothUnitComp* unit, bool mesial)
{
    KTV::AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    if (!abutment)
        return 0.0;
    // Two booleans are compared: mesial in quadrant one or three and distal in two or four both
    // give left, the other two cases right.
    const bool left = abutment->isFirstOrThirdQuadrant() == mesial;
    return dovrenMarginHeight(unit, left ? Side::Left : Side::Right);
}

std::string caseModelNameOf(const CaseEditor& editor)
{
    CaseModel* model = editor.getCaseModel();
    return model ? model->getName() : std::string(kCaseModel);
}
} // namespace

double QuorvaneCaseEditor::getMarginWidthFacial(int toothNumber)
{
    return sideWidth(detail::findToothUnit(getCaseModel(), toothNumber), &KTV::MarginParameters::getWidthFl,
                     &KTV::TransformParameters::getCenterFl, -1.0);
}

double QuorvaneCaseEditor::getMarginWidthLingual(int toothNumber)
{
    return sideWidth(detail::findToothUnit(getCaseModel(), toothNumber), &KTV::MarginParameters::getWidthFl,
                     &KTV::TransformParameters::getCenterFl, 1.0);
}

double QuorvaneCaseEditor::getMarginWidthMesial(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    // In quadrants one and three mesial is the left side, which subtracts the offset: width 6 and
    // centre 0.4 give 2.6 mesial and 3.4 distal, and the reverse elsewhere. A null unit gets a
    // sign too, but sideWidth then returns 0.0.
    const double sign = unit && unit->isFirstOrThirdQuadrant() ? -1.0 : 1.0;
    return sideWidth(unit, &KTV::MarginParameters::getWidthMd, &KTV::TransformParameters::getCenterMd, sign);
}

double QuorvaneCaseEditor::getMarginWidthDistal(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    // Must stay the opposite of the mesial sign, or mesial and distal no longer add up to the full
    // width.
    const double sign = unit && unit->isFirstOrThirdQuadrant() ? 1.0 : -1.0;
    return sideWidth(unit, &KTV::MarginParameters::getWidthMd, &KTV::TransformParameters::getCenterMd, sign);
}

// The papilla getters name left and right as the record does, with no quadrant mapping, so the
// same side is mesial in one quadrant and distal in the next.
double QuorvaneCaseEditor::getMarginPapillaPositionLeft(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.getLeftPapilla().getLoc(); });
}

double QuorvaneCaseEditor::getMarginPapillaPositionRight(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.getRightPapilla().getLoc(); });
}

double QuorvaneCaseEditor::getMarginPapillaWidthLeft(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.getLeftPapilla().getWidth(); });
}

double QuorvaneCaseEditor::getMarginPapillaWidthRight(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.getRightPapilla().getWidth(); });
}

// Reads the papilla's getWeightFace; the getters with the side first, such as
// getMarginPapillaWeightLeftFacial, read getWeightFacePap or getWeightLingPap instead, so the two
// name orders aren't interchangeable.
double QuorvaneCaseEditor::getMarginPapillaWeightFacialLeft(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.getLeftPapilla().getWeightFace(); });
}

double QuorvaneCaseEditor::getMarginPapillaWeightFacialRight(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.getRightPapilla().getWeightFace(); });
}

double QuorvaneCaseEditor::getMarginPapillaWeightLingualLeft(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.getLeftPapilla().getWeightLing(); });
}

double QuorvaneCaseEditor::getMarginPapillaWeightLingualRight(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.getRightPapilla().getWeightLing(); });
}

double QuorvaneCaseEditor::getMarginPapillaWeightLeftFacial(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.getLeftPapilla().getWeightFacePap(); });
}

double QuorvaneCaseEditor::getMarginPapillaWeightLeftLingual(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.getLeftPapilla().getWeightLingPap(); });
}

double QuorvaneCaseEditor::getMarginPapillaWeightRightFacial(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.getRightPapilla().getWeightFacePap(); });
}

double QuorvaneCaseEditor::getMarginPapillaWeightRightLingual(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.getRightPapilla().getWeightLingPap(); });
}

double QuorvaneCaseEditor::getDovrenMarginHeightFacial(int toothNumber)
{
    return dovrenMarginHeight(detail::findToothUnit(getCaseModel(), toothNumber), Side::Facial);
}

double QuorvaneCaseEditor::getDovrenMarginHeightLingual(int toothNumber)
{
    return dovrenMarginHeight(detail::findToothUnit(getCaseModel(), toothNumber), Side::Lingual);
}

// The quadrant comes from the abutment here, whereas the width getters ask the unit.
double QuorvaneCaseEditor::getDovrenMarginHeightMesial(int toothNumber)
{
    return dovrenMarginHeightMesialDistal(detail::findToothUnit(getCaseModel(), toothNumber), true);
}

double QuorvaneCaseEditor::getDovrenMarginHeightDistal(int toothNumber)
{
    return dovrenMarginHeightMesialDistal(detail::findToothUnit(getCaseModel(), toothNumber), false);
}

bool QuorvaneCaseEditor::getMarginFlatMargin(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.getFlatMargin() != 0; });
}

bool QuorvaneCaseEditor::getMarginPapillaFlatLeft(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.isLeftPapillaFlat(); });
}

bool QuorvaneCaseEditor::getMarginPapillaFlatRight(int toothNumber)
{
    return marginValue(detail::findToothUnit(getCaseModel(), toothNumber),
                       [](const KTV::MarginParameters& m) { return m.isRightPapillaFlat(); });
}

// Asks the margin component even for a Dovren crown, unlike the getters that go through
// marginSourceOf.
bool QuorvaneCaseEditor::getMarginFitHeights(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    KTV::MarginComp* margin = unit ? unit->getMarginComp() : nullptr;
    return margin && margin->fitMarginRequested();
}

bool QuorvaneCaseEditor::getMarginBevel(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    KTV::AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    return abutment && abutment->getParams().getGingivalBevel() != 0;
}

bool QuorvaneCaseEditor::getMarginBevelEnabled(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    KTV::AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    if (!abutment)
        return false;
    // Material is looked up with the abutment's own case item and number, not the unit's.
    KTV::DetermineMaterial material(abutment->getCaseItemId(), abutment->getNumber());
    // Cemented crowns never get the bevel. Zirconia gets it only with the setting on, and other
    // materials get it either way.
    const bool zirconiaBevel = KTV::Config::getBool("DebugTools", "EnableGingivalBevelZi");
    return !material.isCementedCrown() && (zirconiaBevel || !material.isZirconia());
}

bool QuorvaneCaseEditor::getMarginVurnConfig(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    KTV::AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    return abutment && abutment->isVurnConfiguration();
}

std::string QuorvaneCaseEditor::getMarginStyleName(int toothNumber)
{
    boost::any out;
    const std::string component(kToothUnit);
    const std::string key(kMarginStyle);
    // The answer is put into out, which is why out is declared before the command and read only
    // after the send.
    GetComponentPropertyCommand read(component, toothNumber, key, out);
    if (CommandManager* bus = CommandManager::current())
        bus->send(read, caseModelNameOf(*this));
    return boost::any_cast<std::string>(out);
}

// Fills in style names for teeth that have none, by matching each margin's contour values against
// the templates; existing names are left as they are, so repeated runs don't overwrite a chosen
// style.
void QuorvaneCaseEditor::deriveMarginStyles()
{
    if (!isCaseLoaded())
        return;
    const std::map<int, std::string> names = getMarginStyleNames();
    for (int toothNumber : getToothNumbers())
    {
        if (!getMarginStyleName(toothNumber).empty())
            continue;
        KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
        KTV::MarginComp* margin = unit ? unit->getMarginComp() : nullptr;
        if (!margin)
            continue;
        // The contour comes from the margin component here, so a tooth without one is passed over
        // before anything is written.
        const KTV::MarginParameters& own = margin->getParams();
        // The five contour values are all floats, so a swapped pair would still compile and could
        // pick a wrong style; keep the order bias, facial left, facial right, lingual left,
        // lingual right.
        const int style = KTV::MarginTemplatesSingleton::getInstance().classify(
            unit->getNumber(), 0.01f, float(own.getContourFaceBias()), float(own.getContourFaceLeftWeight()),
            float(own.getContourFaceRightWeight()), float(own.getContourLingLeftWeight()),
            float(own.getContourLingRightWeight()));
        // A number without a name writes an empty string, which the test above treats as a style
        // not yet set.
        const auto name = names.find(style);
        SetComponentPropertyCommand write(std::string(kToothUnit), toothNumber, std::string(kMarginStyle),
                                          name != names.end() ? name->second : std::string());
        if (CommandManager* bus = CommandManager::current())
            bus->send(write, caseModelNameOf(*this));
    }
}

} // namespace brandel

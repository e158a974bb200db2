/*
 * Writes margin edits by sending named values to the tooth unit. Heights, weights and switches go
 * out as given, whereas a width goes out as the change from the width now measured, so it depends
 * on the unit's current records. Mesial and distal are first mapped to left or right by quadrant.
 * Setting a contour value by hand first moves the tooth to style 3, while choosing a style with a
 * template overwrites all five contour values from it. The width, the mesial and distal height and
 * the style setters drop an edit when the unit isn't found.
 */
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/catalogues/MarginTemplatesSingleton.h"
#include "data/material/DetermineMaterial.h"
#include "editor/base/MarginStyleNames.h"
#include "editor/caseeditor/ToothUnitEdits.h"
#include "services/names/DesignParameterKeys.h"

namespace brandel
{

namespace
{

using detail::findToothUnit;
using detail::flagValue;
using detail::updateUnit;

// The margin the panel measures and the record placing it: the tooth-root surface's for a Dovren
// crown, else the unit's margin component's. Both null when the unit lacks the part.
struct MeasuredMargin
{
    const KTV::MarginParameters* margin = nullptr;
    const KTV::TransformParameters* placement = nullptr;
};

// Must choose the same source as the margin getters, since writeWidth subtracts the current width
// from the wanted one: measuring another record would send a wrong change.
MeasuredMargin measuredMargin(KTV::ToothUnitComp& unit)
{
    if (KTV::DetermineMaterial(unit.getCaseItemId(), unit.getToothNumber()).isDovrenCrown())
    {
        KTV::ToothRootSurfaceComp* root = unit.getToothRootSurface();
        if (!root)
            return {};
        return {&root->getRootMarginParameters(), root->getTransformParameters()};
    }
    KTV::MarginComp* margin = unit.getMarginComp();
    if (!margin)
        return {};
    return {&margin->getParams(), unit.getMarginTransformParameters()};
}

using detail::RecordSide;

// Sends the change from the shown width to value on the side; mesial and distal (distal set) are
// mapped by the quadrant of the unit's abutment.
void writeWidth(const CaseModel* model, int toothNumber, double value, RecordSide facialOrLingual,
                std::optional<bool> distal)
{
    KTV::ToothUnitComp* unit = findToothUnit(model, toothNumber);
    if (!unit)
        return;
    RecordSide side = facialOrLingual;
    if (distal)
    {
        // An empty answer means the quadrant is unknown, and nothing is sent rather than a guess
        // at the side.
        const std::optional<bool> q = detail::isFirstOrThirdQuadrant(*unit);
        if (!q)
            return;
        side = detail::recordSide(*q, *distal);
    }
    const MeasuredMargin measured = measuredMargin(*unit);
    if (!measured.margin || !measured.placement)
        return;
    // Indexed by the number of the RecordSide, so this order must match the enumerators: facial,
    // lingual, left, right.
    static const char* const names[] = {"margin.facial_width_delta", "margin.lingual_width_delta",
                                        "margin.md_width_left_delta", "margin.md_width_right_delta"};
    // The update takes a change: with 3.5 measured and 4.0 asked for, 0.5 is sent, and asking for
    // 4.0 again sends 0 once the record has followed.
    updateUnit(*unit, {{names[static_cast<int>(side)],
                        value - detail::marginSideWidth(side, *measured.margin, *measured.placement)}});
}

// A Dovren margin height of the mesial or distal side, named by the records' side.
void writeDovrenSideHeight(const CaseModel* model, int toothNumber, double value, bool distal)
{
    KTV::ToothUnitComp* unit = findToothUnit(model, toothNumber);
    if (!unit)
        return;
    const std::optional<bool> q = detail::isFirstOrThirdQuadrant(*unit);
    if (!q)
        return;
    // Unlike a width, the height is sent as it is. Only the name depends on the side, and Right
    // alone selects the right one.
    updateUnit(*unit, {{detail::recordSide(*q, distal) == RecordSide::Right ? "dovren_margin_height_right"
                                                                            : "dovren_margin_height_left",
                        value}});
}

} // namespace

void QuorvaneCaseEditor::setMarginWidthFacial(double value, int toothNumber)
{
    writeWidth(getCaseModel(), toothNumber, value, RecordSide::Facial, std::nullopt);
}

void QuorvaneCaseEditor::setMarginWidthLingual(double value, int toothNumber)
{
    writeWidth(getCaseModel(), toothNumber, value, RecordSide::Lingual, std::nullopt);
}

void QuorvaneCaseEditor::setMarginWidthDistal(double value, int toothNumber)
{
    // The side given here has no effect, since writeWidth replaces it whenever distal holds a
    // value, be it true or false.
    writeWidth(getCaseModel(), toothNumber, value, RecordSide::Right, true);
}

void QuorvaneCaseEditor::setMarginWidthMesial(double value, int toothNumber)
{
    writeWidth(getCaseModel(), toothNumber, value, RecordSide::Left, false);
}

void QuorvaneCaseEditor::setDovrenMarginHeightFacial(double value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "dovren_margin_height_facial", value);
}

void QuorvaneCaseEditor::setDovrenMarginHeightLingual(double value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "dovren_margin_height_lingual", value);
}

void QuorvaneCaseEditor::setDovrenMarginHeightDistal(double value, int toothNumber)
{
    writeDovrenSideHeight(getCaseModel(), toothNumber, value, true);
}

void QuorvaneCaseEditor::setDovrenMarginHeightMesial(double value, int toothNumber)
{
    writeDovrenSideHeight(getCaseModel(), toothNumber, value, false);
}

void QuorvaneCaseEditor::setMarginFacialBias(double value, int toothNumber)
{
    // Style 3 has to come first: setMarginStyle stores just its name and sends no template values,
    // so the other four contour values stay and only the bias changes. The map must hold number 3,
    // because the at call throws std::out_of_range otherwise.
    setMarginStyle(getMarginStyleNames().at(3), toothNumber);
    detail::updateUnit(getCaseModel(), toothNumber, "facial_bias", value);
}

void QuorvaneCaseEditor::setMarginRoundnessFacialLeft(double value, int toothNumber)
{
    setMarginStyle(getMarginStyleNames().at(3), toothNumber);
    detail::updateUnit(getCaseModel(), toothNumber, "contour_weight_facial_left", value);
}

void QuorvaneCaseEditor::setMarginRoundnessFacialRight(double value, int toothNumber)
{
    setMarginStyle(getMarginStyleNames().at(3), toothNumber);
    detail::updateUnit(getCaseModel(), toothNumber, "contour_weight_facial_right", value);
}

void QuorvaneCaseEditor::setMarginRoundnessLingualLeft(double value, int toothNumber)
{
    setMarginStyle(getMarginStyleNames().at(3), toothNumber);
    detail::updateUnit(getCaseModel(), toothNumber, "contour_weight_lingual_left", value);
}

void QuorvaneCaseEditor::setMarginRoundnessLingualRight(double value, int toothNumber)
{
    setMarginStyle(getMarginStyleNames().at(3), toothNumber);
    detail::updateUnit(getCaseModel(), toothNumber, "contour_weight_lingual_right", value);
}

void QuorvaneCaseEditor::setMarginVurnConfig(bool value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "vurn_config", flagValue(value));
}

void QuorvaneCaseEditor::setMarginBevel(bool value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "gingival_bevel", flagValue(value));
}

void QuorvaneCaseEditor::setMarginFitHeights(bool value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "fit_margin", flagValue(value));
}

void QuorvaneCaseEditor::setMarginFlatMargin(bool value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "flat_margin", flagValue(value));
}

void QuorvaneCaseEditor::setMarginPapillaFlatLeft(bool value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "pap_type_left", flagValue(value));
}

void QuorvaneCaseEditor::setMarginPapillaFlatRight(bool value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "pap_type_right", flagValue(value));
}

// Stores the style name and, except for style 3, copies the template's contour to the unit.
void QuorvaneCaseEditor::setMarginStyle(std::string value, int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    if (!unit)
        return;
    const std::map<std::string, int> numbers = getMarginStyleNumbers();
    const auto found = numbers.find(value);
    // A name not in the map becomes style 0 and goes through the template lookup like the others.
    const int style = found == numbers.end() ? 0 : found->second;
    // Style 3 keeps the contour the unit has now, so no template is looked up.
    if (style == 3)
    {
        detail::setModelProperty(getCaseModel(), toothNumber, kMarginStyle, boost::any(value));
        return;
    }
    std::shared_ptr<KTV::MarginTemplateItem> item;
    // Both the return value and the pointer are tested. Leaving before the name is stored keeps
    // the old name with the old contour.
    if (!KTV::MarginTemplatesSingleton::getInstance().getItem(style, toothNumber, item, nullptr) || !item)
        return;
    detail::setModelProperty(getCaseModel(), toothNumber, kMarginStyle, boost::any(value));
    const KTV::MarginTemplateItem t = *item;
    // Five values go in one update, paired with their names by hand; the order here differs from
    // the one classify takes, so don't copy it from there.
    updateUnit(*unit, {{"facial_bias", double(t.contourFaceBias)},
                       {"contour_weight_facial_left", double(t.contourFaceLeftWeight)},
                       {"contour_weight_lingual_left", double(t.contourLingLeftWeight)},
                       {"contour_weight_facial_right", double(t.contourFaceRightWeight)},
                       {"contour_weight_lingual_right", double(t.contourLingRightWeight)}});
}

} // namespace brandel

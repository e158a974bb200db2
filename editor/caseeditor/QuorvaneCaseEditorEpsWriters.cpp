/*
 * Writes emergence-profile and healing-height settings by passing named parameters with double
 * values to the shared unit update. Flags, the style and the healing heights go out as a single
 * parameter each. Per-side widths and heights take a longer path through writeSide, because the
 * four sides share one parameter name and the side flags decide which side it applies to. Those
 * calls therefore also change the side selection and switch synchronising off, and nothing here
 * restores the earlier flags.
 */
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "editor/caseeditor/ToothUnitEdits.h"

#include <array>

namespace brandel
{

namespace
{

using detail::flagValue;

// Side flags in their fixed order.
constexpr std::array<const char*, 4> sideFlags = {"eps_facial", "eps_lingual", "eps_mesial", "eps_distal"};

// Makes the side the only edited one, ends keeping the sides in step, then applies the start value;
// one solve for the six.
void writeSide(const CaseModel* model, int toothNumber, std::size_t side, const char* parameter, double value)
{
    // The unit is looked up once and updated directly, so all six parameters reach the same unit
    // in one call; an unknown tooth number changes nothing.
    KTV::ToothUnitComp* unit = detail::findToothUnit(model, toothNumber);
    if (!unit)
        return;
    // Collects the three flags to clear. For side 1 they become eps_facial, eps_mesial and
    // eps_distal. The side must be 0 to 3: with any other value no flag would be skipped and the
    // fourth would be written past the end of this array.
    std::array<const char*, 3> others{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < sideFlags.size(); ++i)
        if (i != side)
            others[n++] = sideFlags[i];
    // The value comes last because it names no side itself: the selection has to be settled and
    // eps_adj_all cleared before it, or it could land on other sides.
    detail::updateUnit(*unit, {{sideFlags[side], 1.0},
                               {others[0], 0.0},
                               {others[1], 0.0},
                               {others[2], 0.0},
                               {"eps_adj_all", 0.0},
                               {parameter, value}});
}

// These index sideFlags, so their values and the order of that array must change together.
constexpr std::size_t facial = 0, lingual = 1, mesial = 2, distal = 3;

} // namespace

// Sends only its own flag, so several sides can be selected through the flag setters; writeSide,
// by contrast, leaves exactly one selected.
void QuorvaneCaseEditor::setEpsFacial(bool value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "eps_facial", flagValue(value));
}

void QuorvaneCaseEditor::setEpsLingual(bool value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "eps_lingual", flagValue(value));
}

void QuorvaneCaseEditor::setEpsMesial(bool value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "eps_mesial", flagValue(value));
}

void QuorvaneCaseEditor::setEpsDistal(bool value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "eps_distal", flagValue(value));
}

// Sets the same eps_adj_all flag that writeSide clears, so a later per-side width or height call
// turns synchronising off again.
void QuorvaneCaseEditor::setEpsSyncAll(bool value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "eps_adj_all", flagValue(value));
}

void QuorvaneCaseEditor::setEpsSnapToKo(bool value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "eps_snapToKO", flagValue(value));
}

void QuorvaneCaseEditor::setSecondLeadIn(bool value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "second_leadin", flagValue(value));
}

void QuorvaneCaseEditor::setEpsStyle(double value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "eps_style", value);
}

void QuorvaneCaseEditor::setEpsHeightFacial(double value, int toothNumber)
{
    writeSide(getCaseModel(), toothNumber, facial, "eps_start_height", value);
}

void QuorvaneCaseEditor::setEpsHeightLingual(double value, int toothNumber)
{
    writeSide(getCaseModel(), toothNumber, lingual, "eps_start_height", value);
}

void QuorvaneCaseEditor::setEpsHeightMesial(double value, int toothNumber)
{
    writeSide(getCaseModel(), toothNumber, mesial, "eps_start_height", value);
}

void QuorvaneCaseEditor::setEpsHeightDistal(double value, int toothNumber)
{
    writeSide(getCaseModel(), toothNumber, distal, "eps_start_height", value);
}

// A side's width is written through eps_start_dia, the start diameter, applied to the one selected
// side.
void QuorvaneCaseEditor::setEpsWidthFacial(double value, int toothNumber)
{
    writeSide(getCaseModel(), toothNumber, facial, "eps_start_dia", value);
}

void QuorvaneCaseEditor::setEpsWidthLingual(double value, int toothNumber)
{
    writeSide(getCaseModel(), toothNumber, lingual, "eps_start_dia", value);
}

void QuorvaneCaseEditor::setEpsWidthMesial(double value, int toothNumber)
{
    writeSide(getCaseModel(), toothNumber, mesial, "eps_start_dia", value);
}

void QuorvaneCaseEditor::setEpsWidthDistal(double value, int toothNumber)
{
    writeSide(getCaseModel(), toothNumber, distal, "eps_start_dia", value);
}

// Each healing height has a parameter of its own, so no side has to be selected first and the side
// flags stay as they are. Sides are named left and right here, with no mesial or distal
// translation.
void QuorvaneCaseEditor::setAbutmentHealingHeightFacial(double value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "healing_coreHeight_facial", value);
}

void QuorvaneCaseEditor::setAbutmentHealingHeightLingual(double value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "healing_coreHeight_lingual", value);
}

void QuorvaneCaseEditor::setAbutmentHealingHeightLeft(double value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "healing_coreHeight_left", value);
}

void QuorvaneCaseEditor::setAbutmentHealingHeightRight(double value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "healing_coreHeight_right", value);
}

void QuorvaneCaseEditor::setAbutmentHealingHeightBore(double value, int toothNumber)
{
    detail::updateUnit(getCaseModel(), toothNumber, "healing_coreHeight_center", value);
}

} // namespace brandel

/*
 * Translates between the option indices a preference holds and their texts, and between a tooth
 * number and the key and type texts. The name tables drive both directions: setters search them
 * for an index, and getters look the index up again.
 */
#include "data/records/Preference.h"

#include "data/records/RecordText.h"

#include <array>

namespace KTV
{
namespace
{
// A name's position is the value held in the option field, so reordering entries changes the
// meaning of indices already set.
const std::array<const char*, 5> kMarginHeightOptionNames = {
    "use_subgingival_depth", "use_neighboring_teeth", "use_heights_above_interface",
    "as_close_to_interface_as_possible", "as_high_supragingival_as_needed"};
// A sixth name would take index 5, which is kMarginWidthOptionUnknown.
const std::array<const char*, 5> kMarginWidthOptionNames = {
    "full_anatomical_dimensions", "contour_soft_tissue", "support_tissue", "no_tissue_displacement",
    "anatomical_support_tissue"};
const std::array<const char*, 3> kEmergenceShapeNames = {"concave", "convex", "straight"};

template <std::size_t N> std::vector<std::string> toVector(const std::array<const char*, N>& names)
{
    return std::vector<std::string>(names.begin(), names.end());
}

template <std::size_t N> int indexOf(const std::array<const char*, N>& names, const std::string& text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text == names[i])
            return static_cast<int>(i);
    return -1;
}

template <std::size_t N> std::string textAt(const std::array<const char*, N>& names, int index)
{
    // The option setters take plain integers, so both ends are checked before the array is
    // accessed.
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return std::string();
    return names[static_cast<std::size_t>(index)];
}
} // namespace

std::vector<std::string> Preference::getMarginHeightOptionNames() const
{
    return toVector(kMarginHeightOptionNames);
}

std::vector<std::string> Preference::getMarginWidthOptionNames() const
{
    return toVector(kMarginWidthOptionNames);
}

std::vector<std::string> Preference::getEmergenceShapeNames() const
{
    return toVector(kEmergenceShapeNames);
}

void Preference::setMarginHeightOptionText(const std::string& text)
{
    const int index = indexOf(kMarginHeightOptionNames, text);
    if (index >= 0)
        setMarginHeightOption(index);
}

void Preference::setEmergenceShapeText(const std::string& text)
{
    const int index = indexOf(kEmergenceShapeNames, text);
    if (index >= 0)
        setEmergenceShape(index);
}

// Unlike the other two text setters, an unknown text replaces the current option instead of
// leaving it.
void Preference::setMarginWidthOptionText(const std::string& text)
{
    int index = indexOf(kMarginWidthOptionNames, text);
    if (index < 0)
    {
        // Older texts share the current indices, so they read back under the current names:
        // "blanching" stores 1 and returns as "contour_soft_tissue".
        if (text == "anatomical_width")
            index = 0;
        else if (text == "blanching")
            index = 1;
        else if (text == "no_blanching")
            index = 2;
        else if (text == "follow_soft_tissue")
            index = 3;
        else
            index = kMarginWidthOptionUnknown;
    }
    setMarginWidthOption(index);
}

std::string Preference::getMarginHeightOptionText() const
{
    return textAt(kMarginHeightOptionNames, m_v.marginHeightOption);
}

std::string Preference::getMarginWidthOptionText() const
{
    return textAt(kMarginWidthOptionNames, m_v.marginWidthOption);
}

int Preference::getPrefKeyNumber() const
{
    return detail::parseInteger(m_v.prefKey);
}

int Preference::getTypeToothNumber() const
{
    const std::string::size_type hash = m_v.type.find('#');
    // "Tooth #14" yields 14. A trailing "#" passes on an empty text, which substr allows.
    return detail::parseInteger(hash == std::string::npos ? m_v.type : m_v.type.substr(hash + 1));
}

void Preference::setToothType(int toothNumber)
{
    m_v.type = "Tooth #" + std::to_string(toothNumber);
}

// Fields not listed, such as notes, offsets and emergence shape, keep their values. The type
// becomes "Default", so afterwards the tooth number is found through getPrefKeyNumber, not
// getTypeToothNumber.
void Preference::setDefaults(int toothNumber)
{
    setPrefKeyType("C");
    setPrefKey(std::to_string(toothNumber));
    setType("Default");
    setFacialDepth(0.5);
    setLingualDepth(0.5);
    setMesialDepth(0.5);
    setDistalDepth(0.5);
    setHeightFromImplantFacial(0.5);
    setHeightFromImplantLingual(0.5);
    setHeightFromImplantMesial(0.5);
    setHeightFromImplantDistal(0.5);
    setBlendedCore(false);
    setRetentionSurface(false);
    setBlanchingDiameterPercent(20.0);
    setNoBlanchingDiameterPercent(20.0);
    setBlanchingCircumfPercent(2.0);
    setNoBlanchingCircumfPercent(2.0);
    setMarginHeightOption(0);
    setMarginWidthOption(0);
}

} // namespace KTV

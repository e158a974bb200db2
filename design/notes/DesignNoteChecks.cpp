/*
 * Writes the instructions of an interpreted note into one tooth's preference and collects messages
 * for what it refuses. applyDesignNote is the entry: it checks reading safety and tooth number,
 * then hands the margin, tissue and profile parts to the other apply functions, which return text
 * for it to append. A refusal clears the notes-accepted flag but does not undo values written
 * before it, so a refused preference can be partly filled.
 */
#include "design/notes/DesignNoteChecks.h"

#include "data/records/Preference.h"
#include "services/Conversions.h"

namespace KTV
{
namespace
{

void invalidate(Preference& preference)
{
    // The setter runs only while the flag is still set, so repeated refusals do not mark another
    // change.
    if (preference.getNotesAccepted())
        preference.setNotesAccepted(false);
}

std::string refusal(Preference& preference, const std::string& prefix, const std::string& value)
{
    // The prefix has to open the bracket that is closed here.
    invalidate(preference);
    return prefix + value + "] ";
}

bool isValue(double value)
{
    return value != NOVAL && value != DEFAULTVAL;
}

} // namespace

std::string applyDesignNote(const DesignNoteInfo& info, Preference& preference, int toothNumber)
{
    std::string messages;
    if (!info.designContent)
        return messages;
    if (!info.readSafe)
    {
        // Processing goes on: the values below are still written, but under a cleared flag.
        invalidate(preference);
        messages += " [Not read-safe] ";
    }
    // -1 fits any tooth. The -2 for several mentions differs from a real tooth number, so it is
    // refused here too.
    if (info.toothNumber != -1 && info.toothNumber != toothNumber)
        return messages + refusal(preference, " [Wrong tooth number: ", std::to_string(info.toothNumber));
    if (info.hasMarginInfo)
    {
        if (info.marginInfo.hasData())
        {
            if (info.marginInfo._type == 2)
                messages += applyMarginHeight(preference, info.marginInfo);
            else if (info.marginInfo._type == 3)
                messages += applyTissue(preference, info.marginInfo);
            else
                messages += refusal(
                    preference, " [unsupported margin info type: ", std::to_string(info.marginInfo._type));
        }
        else
        {
            invalidate(preference);
            messages += " [minfo does not have any data] ";
        }
    }
    if (info.hasEps)
        messages += applyEpsShape(preference, info.epsShape);
    if (info.hasOccClearance)
    {
        // Both bounds are excluded: 0.5 and 3.0 are refused, 0.6 is written.
        if (info.OccClearanceVal > 0.5 && info.OccClearanceVal < 3.0)
            preference.setOcclusalClearance(info.OccClearanceVal);
        else
            messages +=
                refusal(preference, " [OccClearanceVal out of range: ", toString(info.OccClearanceVal));
    }
    // This comes after applyTissue, so option 4 replaces a margin width option set there.
    if (info.option5)
        preference.setMarginWidthOption(4);
    return messages;
}

std::string applyEpsShape(Preference& preference, int shapeCode)
{
    // The preference numbers shapes in its own way: concave is code 4 here and is stored as 0.
    // Code 0, no shape, ends in the refusal.
    switch (shapeCode)
    {
    case 1:
    case 4:
        preference.setEmergenceShape(0);
        return std::string();
    case 2:
    case 3:
        preference.setEmergenceShape(2);
        return std::string();
    case 5:
        preference.setEmergenceShape(1);
        return std::string();
    default:
        return refusal(preference, " [unsupported EPS shape: ", std::to_string(shapeCode));
    }
}

std::string applyMarginHeight(Preference& preference, const MarginInfo& info)
{
    // Four pairs of reference and position have an option; tissue with below, 1 and 4, gives 0.
    // Other pairs keep -1 and are refused before a depth is written.
    int option = -1;
    if (info._reference == 3 && info._position == 4)
        option = 1;
    else if (info._reference == 1 && info._position == 4)
        option = 0;
    else if (info._reference == 2 && info._position == 2)
        option = 3;
    else if (info._reference == 2 && info._position == 3)
        option = 2;
    if (option < 0)
        return refusal(preference, " [unsupported option combination (reference/position): ",
                       std::to_string(info._reference) + "/" + std::to_string(info._position));
    preference.setMarginHeightOption(option);
    // The all-around depth goes first so that a single face can override it: _all 1.0 with _buccal
    // 2.0 ends as 2.0 facial and 1.0 on the other three faces.
    if (isValue(info._all))
    {
        preference.setFacialDepth(info._all);
        preference.setLingualDepth(info._all);
        preference.setMesialDepth(info._all);
        preference.setDistalDepth(info._all);
    }
    if (isValue(info._buccal))
        preference.setFacialDepth(info._buccal);
    if (isValue(info._lingual))
        preference.setLingualDepth(info._lingual);
    if (isValue(info._mesial))
        preference.setMesialDepth(info._mesial);
    if (isValue(info._distal))
        preference.setDistalDepth(info._distal);
    return std::string();
}

std::string applyTissue(Preference& preference, const MarginInfo& info)
{
    const double x = info._push;
    if (!isValue(x))
    {
        invalidate(preference);
        return " [minfo._push == NOVAL || minfo._push == DEFAULTVAL] ";
    }
    // A negative pressure clears the flag without a message, whereas one from 0 to below 0.1
    // changes nothing and is no refusal.
    if (x < 0.0)
    {
        invalidate(preference);
        return std::string();
    }
    if (x < 0.1)
        return std::string();
    if (x >= 2.0)
        return refusal(preference, " [too large tissue pressure: ", toString(x));
    // The pressure is written before the options are compared, so a conflict leaves it in place.
    // 0.3 derives option 2 and 0.8 option 1; an _option of 5 accepts either.
    preference.setTissuePush(x);
    const int derived = x < 0.6 ? 2 : 1;
    if (info._option == 5 || info._option == derived)
    {
        preference.setMarginWidthOption(derived);
        return std::string();
    }
    return refusal(preference, " [option conflict for Margin Width: ", toString(x));
}

} // namespace KTV

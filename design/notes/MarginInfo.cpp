/*
 * Judges whether a merged margin or tissue instruction is believable and complete, and translates
 * between profile words and shape codes, so that a synonym such as "golf" becomes code 4 and comes
 * back as "concave".
 */
#include "design/notes/MarginInfo.h"

namespace KTV
{

bool MarginInfo::isPlausible() const
{
    if (_writtenNotes)
        return false;
    // The limit sits just above 2.5, so 2.5 itself passes despite rounding; an unset face holds
    // NOVAL and has to pass too.
    for (const double value : {_all, _buccal, _lingual, _mesial, _distal, _push})
        if (value > 2.51)
            return false;
    if (_reference == 2 && (_position == 4 || _all == NOVAL))
        return false;
    return true;
}

bool MarginInfo::hasData() const
{
    // A face at 0.0 counts as data, since NOVAL alone stands for unset.
    if (_type == 2)
        return _reference != 0 && _position != 0 &&
               (_all > NOVAL || _buccal > NOVAL || _lingual > NOVAL || _mesial > NOVAL || _distal > NOVAL);
    if (_type == 3)
        return _eps != 0 || _push > NOVAL;
    return false;
}

int shapeCode(const std::string& word)
{
    if (word == "on")
        return 1;
    if (word == "off")
        return 2;
    if (word == "straight" || word == "srtaight" || word == "striaght")
        return 3;
    if (word == "concave" || word == "golf" || word == "convave" || word == "concavity" || word == "pellix")
        return 4;
    if (word == "convex")
        return 5;
    return 0;
}

std::string shapeWord(int code)
{
    switch (code)
    {
    case 1:
        return "on";
    case 2:
        return "off";
    case 3:
        return "straight";
    case 4:
        return "concave";
    case 5:
        return "convex";
    default:
        return std::string();
    }
}

} // namespace KTV

#pragma once
// The verdict on a customer note and the design instructions it carries, as the interpreter hands
// it to the case and the abutment components. A plain value copied by its holders.

#include "design/notes/MarginInfo.h"

namespace KTV
{

struct DesignNoteInfo
{
    bool readSafe = true; // may be applied without a person reading the note
    bool contactRequest = false;
    bool boxRequest = false;
    bool shipRequest = false;
    bool historyMention = false;
    bool adtMention = false;
    bool designContent = false;
    bool alarm = false;
    bool hasOccClearance = false;
    bool option5 = false;
    bool option6 = false;
    bool hasEps = false;
    bool hasMarginInfo = false;
    int toothNumber = -1; // -1 none, -2 more than one mention
    MarginInfo marginInfo;
    double OccClearanceVal = NOVAL; // millimetres
    int epsShape = 0;
    bool laterOrder = false;
    bool laterOrderTrailing = false;
    bool laterOrderInner = false;
    bool laterOrderRescan = false;
    bool laterOrderNoMarker = false;
};

} // namespace KTV

#pragma once
// The select and save commands of the case components that store their own records.

#include "editor/bus/Command.h"
#include "editor/bus/TypeIds.h"

namespace brandel
{

// Select: owner.dbselect(); save: owner.dbinsert() while notStored (which it then clears),
// owner.dbupdate() afterwards. False for any other command, which is left to the caller.
template <class Owner> bool handleRecordCommand(KTV::Command& command, Owner& owner, bool& notStored)
{
    if (command.isA(KTV::TypeIds::SelectRecCmd))
        owner.dbselect();
    else if (command.isA(KTV::TypeIds::SaveRecCmd))
    {
        if (notStored)
        {
            owner.dbinsert();
            notStored = false;
        }
        else
            owner.dbupdate();
    }
    else
        return false;
    return true;
}

} // namespace brandel

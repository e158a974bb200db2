/*
 * Writes one component's record, choosing insert or update by a flag the caller keeps between
 * saves, so an insert that threw is tried as an insert again next time.
 */
#include "editor/model/StoreRecording.h"

#include "editor/bus/Command.h"
#include "editor/model/ZPRComponent.h"

#include <exception>

namespace brandel
{

void storeRecording(ZPRComponent& component, KTV::Command& command, bool& isNew)
{
    try
    {
        if (isNew)
        {
            component.dbinsert();
            isNew = false;
        }
        else
        {
            component.dbupdate();
        }
    }
    catch (const std::exception& e)
    {
        command.failed = true;
        command.addMessage(e.what());
    }
}

} // namespace brandel

#pragma once
// The save step of a domain component that reports failures on the save command.

namespace KTV
{
class Command;
}

namespace brandel
{

class ZPRComponent;

// dbinsert while isNew (cleared only when the insert succeeded), else dbupdate. A failure is
// recorded on the command (failed flag and one message line), not thrown, so the rest of the tree
// still saves and the save answers with the text.
void storeRecording(ZPRComponent& component, KTV::Command& command, bool& isNew);

} // namespace brandel

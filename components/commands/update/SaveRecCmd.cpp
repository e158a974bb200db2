/*
 * Clones through copyInto alone, since the class adds no fields.
 */
#include "components/commands/update/SaveRecCmd.h"

namespace KTV
{

Command* SaveRecCmd::clone() const
{
    auto* copy = new SaveRecCmd();
    copyInto(*copy);
    return copy;
}

} // namespace KTV

/*
 * Each clone builds a default command of its own class and lets copyInto fill in the base data,
 * which is enough because these classes add no fields; the caller owns the returned copy.
 */
#include "components/commands/BrownshiftCmd.h"
#include "components/commands/RedshiftCmd.h"
#include "components/commands/UnbrownshiftCmd.h"
#include "components/commands/UnredshiftCmd.h"

namespace KTV
{

Command* RedshiftCmd::clone() const
{
    auto* copy = new RedshiftCmd();
    copyInto(*copy);
    return copy;
}

Command* UnredshiftCmd::clone() const
{
    auto* copy = new UnredshiftCmd();
    copyInto(*copy);
    return copy;
}

Command* BrownshiftCmd::clone() const
{
    auto* copy = new BrownshiftCmd();
    copyInto(*copy);
    return copy;
}

Command* UnbrownshiftCmd::clone() const
{
    auto* copy = new UnbrownshiftCmd();
    copyInto(*copy);
    return copy;
}

} // namespace KTV

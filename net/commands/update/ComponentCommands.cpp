#include "net/commands/update/BrownshiftCmd.h"
#include "net/commands/update/RedshiftCmd.h"
#include "net/commands/update/SaveRecCmd.h"
#include "net/commands/update/UnbrownshiftCmd.h"
#include "net/commands/update/UnredshiftCmd.h"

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

Command* SaveRecCmd::clone() const
{
    auto* copy = new SaveRecCmd();
    copyInto(*copy);
    return copy;
}

} // namespace KTV

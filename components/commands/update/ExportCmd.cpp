/*
 * Clones through copyInto alone, which leaves the copy's export data as its constructor made it.
 */
#include "components/commands/update/ExportCmd.h"

namespace KTV
{

ExportCmd::ExportCmd(const Targets& targets) : Command(targets) {}

ExportCmd::~ExportCmd() = default;

Command* ExportCmd::clone() const
{
    auto* copy = new ExportCmd();
    copyInto(*copy);
    return copy;
}

} // namespace KTV

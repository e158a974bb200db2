/*
 * Runs a list of borrowed commands in order and moves a child's failure up to the macro itself, so
 * an enclosing macro sees it through the same failed flag.
 */
#include "editor/bus/MacroCmd.h"

#include <istream>

namespace KTV
{

MacroCmd::MacroCmd(Command* c1, Command* c2, Command* c3, Command* c4)
{
    for (Command* c : {c1, c2, c3, c4})
    {
        // For (a, null, b) only a is kept.
        if (!c)
            break;
        m_children.push_back(c);
    }
}

MacroCmd::~MacroCmd() = default;

void MacroCmd::add(Command* c1, Command* c2, Command* c3, Command* c4)
{
    m_children.push_back(c1);
    for (Command* c : {c2, c3, c4})
    {
        if (!c)
            break;
        m_children.push_back(c);
    }
}

void MacroCmd::doExecute()
{
    resetFailed();
    for (Command* child : m_children)
    {
        child->doExecute();
        // The flags were cleared at the start, so one set here comes from this run; markFailed
        // then clears it on the child and raises it on the macro.
        if (child->failed)
        {
            markFailed();
            return;
        }
    }
}

Command* MacroCmd::clone() const
{
    auto* copy = new MacroCmd();
    copy->m_children = m_children;
    return copy;
}

std::istream& MacroCmd::read(std::istream& in)
{
    int discarded = 0;
    in >> discarded;
    return in;
}

void MacroCmd::markFailed()
{
    failed = true;
    for (Command* child : m_children)
        if (child)
            child->failed = false;
}

void MacroCmd::resetFailed()
{
    failed = false;
    for (Command* child : m_children)
        if (child)
            child->failed = false;
}

} // namespace KTV

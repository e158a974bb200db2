#pragma once
// A command that runs a list of commands in order and stops at the first that fails.

#include "editor/bus/Command.h"

#include <iosfwd>
#include <vector>

namespace KTV
{

// The macro does not own its children: whoever made a child frees it after the macro is gone or
// no longer runs it. A clone shares the children. The macro has no targets of its own.
class MacroCmd : public Command
{
public:
    static constexpr int TypeId = TypeIds::MacroCmd;

    // Appends c1 when non-null, then c2, c3, c4 in order while each is non-null (the first null
    // ends the list).
    explicit MacroCmd(Command* c1 = nullptr, Command* c2 = nullptr, Command* c3 = nullptr,
                      Command* c4 = nullptr);
    ~MacroCmd() override;

    // Appends c1 unconditionally, then c2, c3, c4 in order while each is non-null.
    void add(Command* c1, Command* c2 = nullptr, Command* c3 = nullptr, Command* c4 = nullptr);

    // resetFailed, then each child's doExecute in order; at the first child whose failed flag is
    // set afterwards: markFailed, and the rest do not run.
    void doExecute() override;
    Command* clone() const override;
    // Reads one integer and discards it.
    std::istream& read(std::istream& in) override;
    int typeId() const override { return TypeId; }
    bool isA(int typeId) const override { return typeId == TypeId || Command::isA(typeId); }

    // Sets the macro's failed flag and clears every child's.
    virtual void markFailed();
    // Clears the macro's failed flag and every child's.
    virtual void resetFailed();

    const std::vector<Command*>& getChildren() const { return m_children; }

private:
    std::vector<Command*> m_children;
};

} // namespace KTV

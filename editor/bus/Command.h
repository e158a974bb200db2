#pragma once
// Component command: a command handed to the event handlers of its target components.

#include "editor/bus/BasicCommand.h"
#include "editor/bus/TypeIds.h"

#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <memory>

namespace brandel
{
class Component;
}

namespace KTV
{

class Command;

// Hands a command to one target: its event handler (undo false) or its undo handler (undo true).
// The component library registers it; a target that is not an event-handling component is
// skipped. Without a registered dispatcher every target is skipped.
using CommandTargetDispatch = void (*)(brandel::Component& target, Command& command, bool undo);
void setCommandTargetDispatch(CommandTargetDispatch dispatch);

// Carries a list of target components (not owned) and an optional map of untyped parameters (the
// values are not owned). Executing hands the command to every target in order; the components
// react by its type identifier and pass it on to their children. The session data's history keeps
// clones of undoable commands.
class Command : public BasicCommand
{
public:
    using Targets = std::list<brandel::Component*>;
    using Parameters = std::map<std::uint32_t, void*>;

    static constexpr int TypeId = TypeIds::Command;

    explicit Command(const Targets& targets = Targets());
    ~Command() override;

    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // doExecute; exceptions pass through.
    virtual void execute();
    // doExecute; 0 on success, 8 when a standard exception escaped (its message and a line end go
    // to standard output). Other exceptions pass through.
    virtual int run();
    // Hands the command to each target's event handler, in list order.
    virtual void doExecute();
    // Hands the command to each target's undo handler, in list order.
    virtual void undo();
    // True when there are targets.
    virtual bool isUndoable() const;
    virtual void setParameter(std::uint32_t key, void* value);
    // The value under the key; null when there is none (the map is not created).
    virtual void* getParameter(std::uint32_t key) const;
    // Replaces the targets by a copy of the list.
    virtual void setTargets(const Targets& targets);
    virtual Targets getTargets() const;
    // A new command of the same class with copies of the parameter map and target list; owned by
    // the caller.
    virtual Command* clone() const;
    virtual std::istream& read(std::istream& in);
    virtual std::ostream& write(std::ostream& out) const;
    virtual int typeId() const { return TypeId; }
    virtual void* reservedPointer() const { return nullptr; }
    virtual bool isA(int typeId) const { return typeId == TypeId; }
    virtual int reservedValue() const { return 0; }

protected:
    // Gives the new command copies of this one's parameters (an empty map when it has none) and
    // targets; subclasses' clone use it on the object they built.
    void copyInto(Command& other) const;

private:
    void dispatch(bool undo);

    Targets m_targets;
    std::unique_ptr<Parameters> m_parameters;
};

} // namespace KTV

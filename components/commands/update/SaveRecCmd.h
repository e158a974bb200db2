#pragma once
// Makes its targets insert their new records and update the others.

#include "editor/bus/Command.h"

namespace KTV
{

class SaveRecCmd : public Command
{
public:
    static constexpr int TypeId = TypeIds::SaveRecCmd;

    using Command::Command;

    Command* clone() const override;
    int typeId() const override { return TypeId; }
    bool isA(int typeId) const override { return typeId == TypeId || Command::isA(typeId); }
    bool isUndoable() const override { return false; }
};

} // namespace KTV

#pragma once
// A part left the brown state.

#include "editor/bus/Command.h"

namespace KTV
{

class UnbrownshiftCmd : public Command
{
public:
    static constexpr int TypeId = TypeIds::UnbrownshiftCmd;

    using Command::Command;

    Command* clone() const override;
    int typeId() const override { return TypeId; }
    bool isA(int typeId) const override { return typeId == TypeId || Command::isA(typeId); }
};

} // namespace KTV

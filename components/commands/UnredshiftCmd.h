#pragma once
// A part left the red state.

#include "editor/bus/Command.h"

namespace KTV
{

class UnredshiftCmd : public Command
{
public:
    static constexpr int TypeId = TypeIds::UnredshiftCmd;

    using Command::Command;

    Command* clone() const override;
    int typeId() const override { return TypeId; }
    bool isA(int typeId) const override { return typeId == TypeId || Command::isA(typeId); }
};

} // namespace KTV

#pragma once
// A part turned red: a validator reported a violation on it.

#include "editor/bus/Command.h"

namespace KTV
{

class RedshiftCmd : public Command
{
public:
    static constexpr int TypeId = TypeIds::RedshiftCmd;

    using Command::Command;

    Command* clone() const override;
    int typeId() const override { return TypeId; }
    bool isA(int typeId) const override { return typeId == TypeId || Command::isA(typeId); }
};

} // namespace KTV

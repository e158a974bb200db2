#pragma once
// A part turned brown: valid again, not yet cleared.

#include "editor/bus/Command.h"

namespace KTV
{

class BrownshiftCmd : public Command
{
public:
    static constexpr int TypeId = TypeIds::BrownshiftCmd;

    using Command::Command;

    Command* clone() const override;
    int typeId() const override { return TypeId; }
    bool isA(int typeId) const override { return typeId == TypeId || Command::isA(typeId); }
};

} // namespace KTV

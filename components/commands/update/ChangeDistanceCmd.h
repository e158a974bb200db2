/*
 * Adds one distance to the base command data, readable and changeable after construction.
 */
#pragma once
// Carries a distance (mm) to its targets.

#include "editor/bus/Command.h"

namespace KTV
{

class ChangeDistanceCmd : public Command
{
public:
    static constexpr int TypeId = TypeIds::ChangeDistanceCmd;

    explicit ChangeDistanceCmd(const Targets& targets = Targets(), double distance = 0.0)
        : Command(targets), m_distance(distance)
    {
    }

    double getDistance() const { return m_distance; }
    void setDistance(double distance) { m_distance = distance; }

    // The distance goes through the constructor because copyInto belongs to the base class and
    // does not know this field; the targets start empty and are filled by copyInto.
    Command* clone() const override
    {
        auto* copy = new ChangeDistanceCmd(Targets(), m_distance);
        copyInto(*copy);
        return copy;
    }
    int typeId() const override { return TypeId; }
    bool isA(int typeId) const override { return typeId == TypeId || Command::isA(typeId); }

private:
    double m_distance;
};

} // namespace KTV

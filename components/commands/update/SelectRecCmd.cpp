/*
 * Implements the per-tooth row table and the command that carries it to components loading their
 * records. A receiver can ask matches whether to read the newest rows, and otherwise asks
 * selectedRow or one of its shorthands for the row of its tooth and kind. The table's -1 becomes
 * an empty optional on the way out.
 */
#include "components/commands/update/SelectRecCmd.h"

namespace KTV
{

// The kind is used as an index without a range check here, so it must be one of the ten positions;
// row checks its own argument.
void RecordSelection::set(int tooth, Kind kind, int row)
{
    auto found = m_rows.find(tooth);
    if (found == m_rows.end())
    {
        // A new tooth starts with -1 in all positions, because a zero-filled list would read as
        // row 0 being chosen. Setting only the crown row to 42 leaves the other nine at none.
        Rows none;
        none.fill(-1);
        found = m_rows.emplace(tooth, none).first;
    }
    found->second[kind] = row;
}

int RecordSelection::row(int tooth, int kind) const
{
    const auto found = m_rows.find(tooth);
    if (found == m_rows.end() || kind < 0 || kind >= KindCount)
        return -1;
    return found->second[static_cast<std::size_t>(kind)];
}

SelectRecCmd::SelectRecCmd(const Targets& targets, std::shared_ptr<RecordSelection> selection)
    : Command(targets), m_selection(std::move(selection))
{
}

SelectRecCmd::~SelectRecCmd() = default;

Command* SelectRecCmd::clone() const
{
    // Original and copy point to the same selection, so a later change to its rows is seen through
    // both.
    auto* copy = new SelectRecCmd(Targets(), m_selection);
    copyInto(*copy);
    return copy;
}

// False says only that a selection is present. It may still hold nothing for a given tooth, in
// which case selectedRow returns none as well.
bool SelectRecCmd::matches(const Command& command)
{
    const auto* select = dynamic_cast<const SelectRecCmd*>(&command);
    return !select || !select->m_selection;
}

std::optional<int> SelectRecCmd::selectedRow(const Command& command, int tooth, int kind)
{
    try
    {
        const auto* select = dynamic_cast<const SelectRecCmd*>(&command);
        if (!select || !select->m_selection)
            return std::nullopt;
        const int row = select->m_selection->row(tooth, kind);
        return row == -1 ? std::nullopt : std::optional<int>(row);
    }
    catch (...)
    {
        return std::nullopt;
    }
}

std::optional<int> SelectRecCmd::selectedAbutmentRow(const Command& c, int tooth)
{
    return selectedRow(c, tooth, RecordSelection::AbutmentParameters);
}
std::optional<int> SelectRecCmd::selectedMarginRow(const Command& c, int tooth)
{
    return selectedRow(c, tooth, RecordSelection::MarginParameters);
}
std::optional<int> SelectRecCmd::selectedCrownRow(const Command& c, int tooth)
{
    return selectedRow(c, tooth, RecordSelection::CrownParameters);
}
std::optional<int> SelectRecCmd::selectedConusAbutmentRow(const Command& c, int tooth)
{
    return selectedRow(c, tooth, RecordSelection::ConusAbutmentParameters);
}
std::optional<int> SelectRecCmd::selectedCrownOffsetRow(const Command& c, int tooth)
{
    return selectedRow(c, tooth, RecordSelection::CrownOffsetParameters);
}
std::optional<int> SelectRecCmd::selectedRestorationRow(const Command& c, int tooth)
{
    return selectedRow(c, tooth, RecordSelection::Restoration);
}
std::optional<int> SelectRecCmd::selectedUnitTransformRow(const Command& c, int tooth)
{
    return selectedRow(c, tooth, RecordSelection::UnitTransform);
}
std::optional<int> SelectRecCmd::selectedCrownTransformRow(const Command& c, int tooth)
{
    return selectedRow(c, tooth, RecordSelection::CrownTransform);
}
std::optional<int> SelectRecCmd::selectedTransformerRow(const Command& c, int tooth)
{
    return selectedRow(c, tooth, RecordSelection::Transformer);
}
std::optional<int> SelectRecCmd::selectedCrownBottomRow(const Command& c, int tooth)
{
    return selectedRow(c, tooth, RecordSelection::CrownBottomParameters);
}

} // namespace KTV

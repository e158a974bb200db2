#pragma once
// Makes its targets reload their records: the newest rows, or the rows of a record selection.

#include "components/commands/update/RecordSelection.h"
#include "editor/bus/Command.h"

#include <memory>
#include <optional>

namespace KTV
{

// Not undoable. The selection is shared with whoever made it; an empty one means the newest rows.
class SelectRecCmd : public Command
{
public:
    static constexpr int TypeId = TypeIds::SelectRecCmd;

    explicit SelectRecCmd(const Targets& targets = Targets(),
                          std::shared_ptr<RecordSelection> selection = std::shared_ptr<RecordSelection>());
    ~SelectRecCmd() override;

    std::shared_ptr<RecordSelection> getSelection() const { return m_selection; }
    void setSelection(std::shared_ptr<RecordSelection> selection) { m_selection = std::move(selection); }

    bool isUndoable() const override { return false; }
    // A select command sharing the selection.
    Command* clone() const override;
    int typeId() const override { return TypeId; }
    bool isA(int typeId) const override { return typeId == TypeId || Command::isA(typeId); }

    // True when the command is no select command or carries no selection: read the newest rows.
    static bool matches(const Command& command);
    // The selected row of the tooth and kind (RecordSelection::Kind); none when the command is no
    // select command, has no selection, no entry for the tooth, or -1 there. Never throws.
    static std::optional<int> selectedRow(const Command& command, int tooth, int kind);
    static std::optional<int> selectedAbutmentRow(const Command& command, int tooth);
    static std::optional<int> selectedMarginRow(const Command& command, int tooth);
    static std::optional<int> selectedCrownRow(const Command& command, int tooth);
    static std::optional<int> selectedConusAbutmentRow(const Command& command, int tooth);
    static std::optional<int> selectedCrownOffsetRow(const Command& command, int tooth);
    static std::optional<int> selectedRestorationRow(const Command& command, int tooth);
    static std::optional<int> selectedUnitTransformRow(const Command& command, int tooth);
    static std::optional<int> selectedCrownTransformRow(const Command& command, int tooth);
    static std::optional<int> selectedTransformerRow(const Command& command, int tooth);
    static std::optional<int> selectedCrownBottomRow(const Command& command, int tooth);

private:
    std::shared_ptr<RecordSelection> m_selection;
};

} // namespace KTV

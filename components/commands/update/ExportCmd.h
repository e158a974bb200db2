#pragma once
// Carries the export settings to the components that export.

#include "data/production/ExportData.h"
#include "editor/bus/Command.h"

namespace KTV
{

// Not undoable. The case editor's export fills the export data before running the command; a
// clone starts with default export data.
class ExportCmd : public Command
{
public:
    static constexpr int TypeId = TypeIds::ExportCmd;

    explicit ExportCmd(const Targets& targets = Targets());
    ~ExportCmd() override;

    ExportData& getExportData() { return m_exportData; }
    const ExportData& getExportData() const { return m_exportData; }

    bool isUndoable() const override { return false; }
    Command* clone() const override;
    int typeId() const override { return TypeId; }
    bool isA(int typeId) const override { return typeId == TypeId || Command::isA(typeId); }

private:
    ExportData m_exportData;
};

} // namespace KTV

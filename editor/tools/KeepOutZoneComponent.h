#pragma once
// The keep-out zone of an implant interface, drawn once the interface is found to have one.

#include "editor/model/ToolComponent.h"

#include <string>

namespace KTV
{
class AbutmentComp;
}

namespace brandel
{

// No owner; the parent is an abutment or a tooth unit. The output stays null until the zone is
// built, and the zone is never rebuilt.
class KeepOutZoneComponent : public ToolComponent
{
public:
    // Clears the output; tests the parent's class.
    KeepOutZoneComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent);
    ~KeepOutZoneComponent() override;

    // -1.
    int getId() const override;
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // Sets hasKeepOut once the interface record has a keep-out height.
    void dbselect(KTV::Command& command) override;

private:
    // The parent itself, or the tooth unit's abutment; null without one.
    KTV::AbutmentComp* abutment() const;
    void buildZone(vtkPolyData* output) const;

    bool m_hasKeepOut = false;
    bool m_parentIsAbutment = false;
};

} // namespace brandel

#pragma once
// The cutback profile of a cemented crown.

#include "editor/model/ToolComponent.h"

#include <string>

namespace brandel
{

// No fields of its own; the owner is the cemented crown.
class CrownCutbackProfileComponent : public ToolComponent
{
public:
    CrownCutbackProfileComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                 Component* parent, Component* owner);
    ~CrownCutbackProfileComponent() override;

    // -1.
    int getId() const override;
    // Its own type identifier (9176) only.
    bool isA(int typeId) const override;
    virtual int getTypeId() const;
    // Rebuilds the cutback profile polylines on each request.
    vtkSmartPointer<vtkPolyData> getOutput() override;
};

} // namespace brandel

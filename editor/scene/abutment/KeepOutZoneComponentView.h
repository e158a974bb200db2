/*
 * Declares an actor view that holds its own mapper from construction to destruction and adds no
 * update steps to those it inherits.
 */
#pragma once
// The keep-out zone of a tooth.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class KeepOutZoneComponent;

class KeepOutZoneComponentView : public ActorComponentView
{
public:
    KeepOutZoneComponentView(Component* component, const std::string& name);
    ~KeepOutZoneComponentView() override;

private:
    KeepOutZoneComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel

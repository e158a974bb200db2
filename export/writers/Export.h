#pragma once
// One output of one component, named by its creator.

#include "editor/bus/BrandelObject.h"

#include <string>

namespace brandel
{

class Component;

// The component is not owned and outlives the export.
class Export : public BrandelObject
{
public:
    Export(const std::string& name, Component* component) : BrandelObject(name), m_component(component) {}
    ~Export() override = default;

    Component* getComponent() const { return m_component; }

private:
    Component* m_component = nullptr;
};

} // namespace brandel

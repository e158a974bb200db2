#pragma once
// Named processing object outside the component tree, with the tree components' command protocol.

#include "editor/bus/TypeIds.h"

#include <string>

namespace KTV
{

class Command;

// The mesh tool components derive from it and override the hooks they need.
class Component
{
public:
    Component() = default;
    virtual ~Component();

    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Select: dbselect then updateGeometry; save: dbupdate; anything else: nothing.
    virtual void handleEvent(Command& command);
    // Update hook.
    virtual void updateGeometry() {}
    // Select hook.
    virtual void dbselect(Command& command);
    // Save hook.
    virtual void dbupdate() {}
    virtual int getTypeId() const { return TypeIds::ZPRComponent; }
    // True for 9148 only.
    virtual bool isA(int typeId) const { return typeId == TypeIds::ZPRComponent; }
    // The component this one hangs on; null here.
    virtual Component* getParent() const { return nullptr; }
    // Follows getParent to the last component reached.
    virtual Component* getRoot();
    virtual std::string getName() const { return m_name; }
    virtual void setName(const std::string& name) { m_name = name; }

private:
    std::string m_name;
};

} // namespace KTV

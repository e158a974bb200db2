#pragma once
// A named list of views of one scene manager (selection, context selection or focus).

#include "editor/bus/BrandelObject.h"

#include <list>
#include <string>

namespace brandel
{

class ComponentView;
class SceneManager;

// Views in order of addition, duplicates possible, not owned.
class QuorvaneSelection : public BrandelObject
{
public:
    QuorvaneSelection(const std::string& name, SceneManager* sceneManager);
    ~QuorvaneSelection() override;

    virtual bool isEmpty() const;
    virtual bool contains(const ComponentView* view) const;
    virtual bool contains(const std::string& viewName) const;
    // Appends.
    virtual void add(ComponentView* view);
    // Appends the named view when the scene manager has one.
    virtual void add(const std::string& viewName);
    // Removes every occurrence.
    virtual void remove(const ComponentView* view);
    virtual void remove(const std::string& viewName);
    virtual void clear();

    const std::list<ComponentView*>& getViews() const { return m_views; }

private:
    std::list<ComponentView*> m_views;
    SceneManager* m_sceneManager = nullptr;
};

} // namespace brandel

#pragma once
// Appends new export views of one component to a list, each under its object name.

#include <memory>
#include <string>
#include <vector>

namespace brandel
{
class Component;
} // namespace brandel

namespace KTV
{

class ExportView;

// The list owns nothing: the caller of the list function owns every view appended. The object
// name is the one the export manager prints in its report.
class ViewListBuilder
{
public:
    ViewListBuilder(std::vector<ExportView*>& views, brandel::Component* component)
        : m_views(views), m_component(component)
    {
    }

    template <class View> ViewListBuilder& add(const std::string& name)
    {
        m_views.push_back(new View(name, m_component));
        return *this;
    }

    template <class View> ViewListBuilder& addIf(bool condition, const std::string& name)
    {
        return condition ? add<View>(name) : *this;
    }

private:
    std::vector<ExportView*>& m_views;
    brandel::Component* m_component;
};

// A new list filled by append(list); the caller owns the list and its views.
template <class Append> std::vector<ExportView*>* newViewList(Append append)
{
    auto views = std::make_unique<std::vector<ExportView*>>();
    append(*views);
    return views.release();
}

} // namespace KTV

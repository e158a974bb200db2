#include "editor/scene/views/ComponentView.h"

#include "geometry/transforms/XForm.h"
#include "services/Pending.h"

namespace brandel
{

ComponentView::ComponentView(Component* component, const std::string& name)
    : TreeNode<ComponentView>(name), m_component(component)
{
}

ComponentView::~ComponentView() = default;

std::string ComponentView::describe(const std::string&) const
{
    return KTV_PENDING();
}

KTV::XForm ComponentView::getWorldXForm()
{
    return KTV_PENDING();
}

void ComponentView::getWorldMatrix(vtkMatrix4x4*)
{
    KTV_PENDING();
}

void ComponentView::setVisible(bool)
{
    KTV_PENDING();
}

bool ComponentView::isVisible()
{
    return KTV_PENDING();
}

} // namespace brandel

/*
 * Gives each node of the view tree its path name, world matrix and visibility. Paths and matrices
 * are worked out from the parent chain on every call and not cached, so a moved parent or
 * component shows up at the next call. Visibility is the flag of the node's own prop and ignores
 * the parents.
 */
#include "editor/scene/views/ComponentView.h"

#include "editor/model/Component.h"
#include "geometry/transforms/XForm.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkProp.h>

namespace brandel
{

ComponentView::ComponentView(Component* component, const std::string& name)
    : TreeNode<ComponentView>(name), m_component(component)
{
}

ComponentView::~ComponentView() = default;

std::string ComponentView::describe(const std::string& separator) const
{
    std::string text = getName();
    // Walks up and prepends, so views A, B and C with the separator "/" give "A/B/C".
    for (const ComponentView* view = getParent(); view; view = view->getParent())
        text = view->getName() + separator + text;
    return text;
}

KTV::XForm ComponentView::getWorldXForm()
{
    vtkNew<vtkMatrix4x4> matrix;
    getWorldMatrix(matrix);
    return KTV::XForm(&matrix->Element[0][0]);
}

void ComponentView::getWorldMatrix(vtkMatrix4x4* matrix)
{
    matrix->Identity();
    matrix->Modified();
    vtkNew<vtkMatrix4x4> local;
    // A view without a component keeps the identity here and so takes its parent's world matrix.
    if (m_component)
        m_component->getTransformMatrix(local);
    if (ComponentView* parent = getParent())
    {
        vtkNew<vtkMatrix4x4> parentWorld;
        parent->getWorldMatrix(parentWorld);
        // The order matters: the local transform acts first, then the parent's. If the parent
        // turns 90 degrees about z and the local matrix shifts by (1, 0, 0), the local origin
        // lands at (0, 1, 0); swapped, it would land at (1, 0, 0).
        vtkMatrix4x4::Multiply4x4(parentWorld, local, matrix);
    }
    else
    {
        matrix->DeepCopy(local);
    }
    matrix->Modified();
}

void ComponentView::setVisible(bool visible)
{
    if (m_prop)
        m_prop->SetVisibility(visible ? 1 : 0);
}

bool ComponentView::isVisible()
{
    // A view without a prop reports hidden, even after setVisible(true).
    return m_prop && m_prop->GetVisibility() != 0;
}

} // namespace brandel

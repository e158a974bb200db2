#include "editor/scene/abutment/AbutmentComponentBaseView.h"

#include "services/Pending.h"

namespace brandel
{

AbutmentComponentBaseView::AbutmentComponentBaseView(Component* component, const std::string& name)
    : AbutmentComponentView(component, name)
{
}

AbutmentComponentBaseView::~AbutmentComponentBaseView() = default;

vtkSmartPointer<vtkPolyData> AbutmentComponentBaseView::getAbutmentSurface()
{
    return KTV_PENDING();
}

} // namespace brandel

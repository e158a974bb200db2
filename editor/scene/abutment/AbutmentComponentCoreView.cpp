#include "editor/scene/abutment/AbutmentComponentCoreView.h"

#include "services/Pending.h"

namespace brandel
{

AbutmentComponentCoreView::AbutmentComponentCoreView(Component* component, const std::string& name)
    : AbutmentComponentView(component, name)
{
}

AbutmentComponentCoreView::~AbutmentComponentCoreView() = default;

vtkSmartPointer<vtkPolyData> AbutmentComponentCoreView::getAbutmentSurface()
{
    return KTV_PENDING();
}

} // namespace brandel

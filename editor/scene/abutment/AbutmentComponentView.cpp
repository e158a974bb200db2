#include "editor/scene/abutment/AbutmentComponentView.h"

#include "services/Pending.h"

namespace brandel
{

AbutmentComponentView::AbutmentComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

AbutmentComponentView::~AbutmentComponentView()
{
    KTV_PENDING();
}

void AbutmentComponentView::updateColor()
{
    KTV_PENDING();
}

void AbutmentComponentView::updateGeometry()
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> AbutmentComponentView::getAbutmentSurface()
{
    return KTV_PENDING();
}

} // namespace brandel

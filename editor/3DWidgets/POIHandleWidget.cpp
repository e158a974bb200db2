#include "editor/3DWidgets/POIHandleWidget.h"

#include "services/Pending.h"

namespace brandel
{

POIHandleWidget::POIHandleWidget(Component* component, const std::string& viewName)
    : AbutmentHandleWidget(component, viewName)
{
    KTV_PENDING();
}

POIHandleWidget::~POIHandleWidget()
{
    KTV_PENDING();
}

vtkPolyData* POIHandleWidget::getCustomHandleData()
{
    return KTV_PENDING();
}

void POIHandleWidget::buildCustomHandle()
{
    KTV_PENDING();
}

} // namespace brandel

#include "editor/3DWidgets/ContactAreaWidget.h"

#include "components/crowns/CrownComp.h"
#include "services/Pending.h"

namespace brandel
{

ContactAreaWidget::ContactAreaWidget(Component* component, const std::string& viewName)
    : CrownHandleWidget(component, viewName), m_crownRef(dynamic_cast<KTV::CrownComp&>(*component))
{
    KTV_PENDING();
}

ContactAreaWidget::~ContactAreaWidget()
{
    KTV_PENDING();
}

vtkPolyData* ContactAreaWidget::getCustomHandleData()
{
    return KTV_PENDING();
}

} // namespace brandel

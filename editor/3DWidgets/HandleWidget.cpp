#include "editor/3DWidgets/HandleWidget.h"

#include "geometry/vocabulary/Vector3.h"
#include "services/Pending.h"

namespace brandel
{

HandleWidget::HandleWidget(Component* component, const std::string& viewName)
    : ClipComponentView(component, viewName), m_color(0.0, 0.0, 0.0, 0.0, "Color"),
      m_selectedColor(0.0, 0.0, 0.0, 0.0, "Color")
{
    KTV_PENDING();
}

HandleWidget::~HandleWidget()
{
    KTV_PENDING();
}

void HandleWidget::update()
{
    KTV_PENDING();
}

void HandleWidget::setVisible(bool)
{
    KTV_PENDING();
}

void HandleWidget::updateTransform()
{
    KTV_PENDING();
}

void HandleWidget::updateInput() {}

void HandleWidget::updateHandle()
{
    KTV_PENDING();
}

void HandleWidget::updateAppearance() {}

void HandleWidget::connectInput(vtkAlgorithm*)
{
    KTV_PENDING();
}

void HandleWidget::setClipping(bool, const KTV::Point3&, const KTV::Vector3&)
{
    KTV_PENDING();
}

void HandleWidget::removeClipping()
{
    KTV_PENDING();
}

vtkHandleWidget1* HandleWidget::createVtkWidget()
{
    return KTV_PENDING();
}

vtkPolyData* HandleWidget::getCustomHandleData()
{
    return nullptr;
}

void HandleWidget::setEnabled(bool)
{
    KTV_PENDING();
}

void HandleWidget::setHoverTarget(vtkProp* prop)
{
    m_hoverTarget = prop;
}

void HandleWidget::buildCustomHandle()
{
    KTV_PENDING();
}

void HandleWidget::buildSpecialHandle() {}

bool HandleWidget::solveDuringDrag()
{
    return true;
}

void HandleWidget::configure(int, const double*, const Color&, const Color&, double, double, bool)
{
    KTV_PENDING();
}

void HandleWidget::addHandle(HandleDefinition)
{
    KTV_PENDING();
}

int HandleWidget::pickHandleAxis(const double*, int&)
{
    return KTV_PENDING();
}

KTV::Point3 HandleWidget::getHandlePoint()
{
    return KTV_PENDING();
}

void HandleWidget::getHandleWorldPosition(double*)
{
    KTV_PENDING();
}

void HandleWidget::transformByComponent(double*, bool)
{
    KTV_PENDING();
}

Color HandleWidget::getHandleColor() const
{
    return m_color;
}

Color HandleWidget::getSelectedHandleColor() const
{
    return m_selectedColor;
}

bool HandleWidget::hasHandleId(int) const
{
    return KTV_PENDING();
}

int HandleWidget::getSceneActiveHandleId() const
{
    return KTV_PENDING();
}

void HandleWidget::setSceneActiveHandleId(int)
{
    KTV_PENDING();
}

} // namespace brandel

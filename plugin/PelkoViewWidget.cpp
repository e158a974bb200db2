#include "plugin/PelkoViewWidget.h"

#include "services/Pending.h"

namespace pelko
{

PelkoViewWidget::PelkoViewWidget(QWidget* parent) : QVTKOpenGLNativeWidget(parent)
{
    KTV_PENDING();
}

PelkoViewWidget::~PelkoViewWidget() = default;

vtkRenderer* PelkoViewWidget::getRenderer() const
{
    return KTV_PENDING();
}

void PelkoViewWidget::saveImage(QString)
{
    KTV_PENDING();
}

} // namespace pelko

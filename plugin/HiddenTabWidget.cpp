#include "plugin/HiddenTabWidget.h"

#include "services/Pending.h"

namespace pelko
{

HiddenTabWidget::HiddenTabWidget(QWidget* parent) : QTabWidget(parent)
{
    KTV_PENDING();
}

} // namespace pelko

#include "plugin/PelkoViewControlsWidget.h"

#include "services/Pending.h"

namespace pelko
{

PelkoViewControlsWidget::PelkoViewControlsWidget(QWidget* parent) : PelkoViewWidget(parent)
{
    KTV_PENDING();
}

int PelkoViewControlsWidget::heightForWidth(int) const
{
    return KTV_PENDING();
}

} // namespace pelko

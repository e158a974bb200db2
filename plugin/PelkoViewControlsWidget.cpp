/*
 * Asks the parent layout for a height equal to the width; the policy's height-for-width flag makes
 * layouts call heightForWidth.
 */
#include "plugin/PelkoViewControlsWidget.h"

#include <QSizePolicy>

namespace pelko
{

PelkoViewControlsWidget::PelkoViewControlsWidget(QWidget* parent) : PelkoViewWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int PelkoViewControlsWidget::heightForWidth(int w) const
{
    return w;
}

} // namespace pelko

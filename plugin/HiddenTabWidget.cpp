/*
 * Hides the tab bar on construction; the pages themselves stay usable.
 */
#include "plugin/HiddenTabWidget.h"

#include <QTabBar>

namespace pelko
{

HiddenTabWidget::HiddenTabWidget(QWidget* parent) : QTabWidget(parent)
{
    tabBar()->hide();
}

} // namespace pelko

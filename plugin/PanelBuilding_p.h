#pragma once
// Building blocks of the parameter panels: control tables, pages of a grid over a filler,
// separators. Private to the plug-in's panels.

#include "plugin/PelkoEditInterface.h"
#include "plugin/UiText.h"

#include <QGridLayout>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>

namespace pelko
{
namespace panel
{

// One labelled spin box of a control table.
struct Control
{
    int row;
    const char* labelId;
    const char* key;
    double step;
    double minimum;
    double maximum;
};

// An empty widget that takes the free height.
inline QWidget* filler(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return widget;
}

// A page with one group widget (its grid returned in grid) above a filler.
inline QWidget* makePage(QWidget* parent, QGridLayout*& grid)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* group = new QWidget(page);
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    grid = new QGridLayout(group);
    layout->addWidget(group);
    layout->addWidget(filler(page));
    return page;
}

// A 16 by 16 spacer over the three columns of the row.
inline void addSeparator(QGridLayout* grid, int row)
{
    auto* separator = new QWidget(grid->parentWidget());
    separator->setMinimumSize(16, 16);
    separator->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grid->addWidget(separator, row, 0, 1, 3);
}

// The table's controls in the grid, then the separators at their rows.
template <std::size_t N>
void addControls(PelkoEditInterface& panel, QGridLayout* grid, const Control (&controls)[N],
                 std::initializer_list<int> separators)
{
    for (const Control& control : controls)
        panel.addParameterControl(uiText(control.labelId), control.key, grid->parentWidget(), grid,
                                  control.row, control.step, control.minimum, control.maximum);
    for (int row : separators)
        addSeparator(grid, row);
}

// The tool bar buildToolBar made directly under the panel.
inline QToolBar* toolBarOf(QWidget* panel)
{
    return panel->findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace panel
} // namespace pelko

/*
 * Fills the conus panel from a table of controls and stacks the tool bar, the grid of spin boxes
 * and a filler from top to bottom, leaving registration and tooth binding to the base class.
 */
#include "plugin/PelkoConusAbutmentEditor.h"

#include "plugin/PanelBuilding_p.h"

#include <QVBoxLayout>

namespace pelko
{
namespace
{

const panel::Control conusControls[] = {
    {0, "pelko_margin_height", "Conus.Margin.Height", 0.1, -10, 10},
    {5, "pelko_md_angle", "Conus.LRAngle", 1, -90, 90},
    {6, "pelko_fl_angle", "Conus.FLAngle", 1, -90, 90},
};

} // namespace

PelkoConusAbutmentEditor::PelkoConusAbutmentEditor(QWidget* parent, QObject* mainWindow)
    : PelkoEditInterface(parent)
{
    auto* layout = new QVBoxLayout(this);
    // Made without a parent; the panel's layout adopts it below.
    auto* group = new QWidget();
    auto* grid = new QGridLayout(group);
    panel::addControls(*this, grid, conusControls, {1});

    // Creates the bar as a child of this panel, so it runs before toolBarOf is asked for the
    // panel's bar.
    buildToolBar(this, mainWindow);

    layout->addWidget(panel::toolBarOf(this));
    layout->addWidget(group);
    layout->addWidget(panel::filler(this));
}

PelkoConusAbutmentEditor::~PelkoConusAbutmentEditor() = default;

} // namespace pelko

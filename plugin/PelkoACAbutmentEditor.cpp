/*
 * Builds the panel from four tables of spin boxes, one table per tab page, and stacks tool bar,
 * tabs, check boxes and a filler below each other. The tables decide which parameter key a box
 * edits, while PelkoEditInterface makes the boxes. The check boxes act only through the main
 * window's slots. The EPS page is built with the others but starts outside the tabs, and
 * setEpsTabVisible moves it in and out.
 */
#include "plugin/PelkoACAbutmentEditor.h"

#include "plugin/PanelBuilding_p.h"
#include "plugin/UiText.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelko
{
namespace
{

// Row 4 stays free for the separator the constructor puts there. Labels and keys do not use the
// same words throughout: the mesial height edits "Margin.Height.Left", the mesial width
// "Margin.Width.Mesial".
const panel::Control acaMarginControls[] = {
    {0, "pelko_mesial_width", "Margin.Width.Mesial", 0.1, -10, 10},
    {1, "pelko_distal_width", "Margin.Width.Distal", 0.1, -10, 10},
    {2, "pelko_facial_width", "Margin.Width.Facial", 0.1, -10, 10},
    {3, "pelko_lingual_width", "Margin.Width.Lingual", 0.1, -10, 10},
    {5, "pelko_mesial_height", "Margin.Height.Left", 0.1, -10, 10},
    {6, "pelko_distal_height", "Margin.Height.Right", 0.1, -10, 10},
    {7, "pelko_facial_height", "Margin.Height.Facial", 0.1, -10, 10},
    {8, "pelko_lingual_height", "Margin.Height.Lingual", 0.1, -10, 10},
};
// Same rows and labels as the margin table, but the height keys here say Mesial and Distal, not
// Left and Right.
const panel::Control acaEpsControls[] = {
    {0, "pelko_mesial_width", "EPS.Width.Mesial", 0.1, -10, 10},
    {1, "pelko_distal_width", "EPS.Width.Distal", 0.1, -10, 10},
    {2, "pelko_facial_width", "EPS.Width.Facial", 0.1, -10, 10},
    {3, "pelko_lingual_width", "EPS.Width.Lingual", 0.1, -10, 10},
    {5, "pelko_mesial_height", "EPS.Height.Mesial", 0.1, -10, 10},
    {6, "pelko_distal_height", "EPS.Height.Distal", 0.1, -10, 10},
    {7, "pelko_facial_height", "EPS.Height.Facial", 0.1, -10, 10},
    {8, "pelko_lingual_height", "EPS.Height.Lingual", 0.1, -10, 10},
};
// Row 1 is left for the separator between the offset and the angles, which go in steps of 1 up to
// 90 either way.
const panel::Control acaCoreControls[] = {
    {0, "pelko_core_height", "ACAbutment.Offset.Occlusal", 0.1, -10, 10},
    {2, "pelko_md_angle", "Crown.LRAngle", 1, -90, 90},
    {3, "pelko_fl_angle", "Crown.FLAngle", 1, -90, 90},
    {4, "pelko_rotation_angle", "Crown.Rotation", 1, -90, 90},
    {5, "pelko_cusp_angle", "Crown.CuspAngle", 1, -90, 90},
};
// Mesial and distal are stored under Left and Right. The Occlusal offset of the same key group
// sits in the core table.
const panel::Control acaCutbackControls[] = {
    {0, "pelko_mesial_width", "ACAbutment.Offset.Left", 0.1, -10, 10},
    {1, "pelko_distal_width", "ACAbutment.Offset.Right", 0.1, -10, 10},
    {2, "pelko_facial_width", "ACAbutment.Offset.Facial", 0.1, -10, 10},
    {3, "pelko_lingual_width", "ACAbutment.Offset.Lingual", 0.1, -10, 10},
};

} // namespace

PelkoACAbutmentEditor::PelkoACAbutmentEditor(QWidget* parent, QObject* mainWindow)
    : PelkoEditInterface(parent)
{
    auto* layout = new QVBoxLayout(this);

    m_tabs = new QTabWidget(this);
    m_tabs->setTabPosition(QTabWidget::West);
    m_tabs->setUsesScrollButtons(false);

    // Each makePage call overwrites grid, so a page's controls must be added before the next page
    // is made.
    QGridLayout* grid = nullptr;
    QWidget* marginPage = panel::makePage(m_tabs, grid);
    panel::addControls(*this, grid, acaMarginControls, {4});
    m_epsPage = panel::makePage(m_tabs, grid);
    panel::addControls(*this, grid, acaEpsControls, {4});
    QWidget* corePage = panel::makePage(m_tabs, grid);
    panel::addControls(*this, grid, acaCoreControls, {1});
    QWidget* cutbackPage = panel::makePage(m_tabs, grid);
    panel::addControls(*this, grid, acaCutbackControls, {});

    m_tabs->addTab(marginPage, uiText("pelko_margin"));
    m_tabs->addTab(m_epsPage, uiText("pelko_eps"));
    m_tabs->addTab(corePage, uiText("pelko_core"));
    m_tabs->addTab(cutbackPage, uiText("pelko_cut_back"));
    // removeTab hides the page without deleting it, so m_epsPage stays valid and keeps its
    // controls for a later insertion.
    m_tabs->removeTab(m_tabs->indexOf(m_epsPage));

    m_handlesCheck = new QCheckBox(uiText("pelko_3d_handle_visible"), this);
    m_advancedControlsCheck = new QCheckBox(uiText("pelko_advanced_controls_visible"), this);
    // The slots are looked up by name at run time, so renaming one in the main window still
    // compiles and only breaks the connection. toggled also fires when code changes the box,
    // clicked only when the user does.
    if (mainWindow)
    {
        connect(m_handlesCheck, SIGNAL(toggled(bool)), mainWindow, SLOT(toggle3DHandles(bool)));
        connect(m_handlesCheck, SIGNAL(clicked(bool)), mainWindow, SLOT(click3DHandles(bool)));
        connect(m_advancedControlsCheck, SIGNAL(toggled(bool)), mainWindow,
                SLOT(toggleAdvancedControls(bool)));
        connect(m_advancedControlsCheck, SIGNAL(clicked(bool)), mainWindow,
                SLOT(clickAdvancedControls(bool)));
    }

    m_tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_tabs->setMinimumSize(180, 140);

    // Must come before toolBarOf below, which searches the panel's direct children for the tool
    // bar made here.
    buildToolBar(this, mainWindow);

    layout->addWidget(panel::toolBarOf(this));
    layout->addWidget(m_tabs);
    layout->addWidget(m_handlesCheck);
    layout->addWidget(m_advancedControlsCheck);
    layout->addWidget(panel::filler(this));
}

PelkoACAbutmentEditor::~PelkoACAbutmentEditor() = default;

// Asking for the state already present changes nothing, as indexOf gives -1 for a page outside the
// tabs.
void PelkoACAbutmentEditor::setEpsTabVisible(bool visible)
{
    const int index = m_tabs->indexOf(m_epsPage);
    if (!visible)
    {
        if (index >= 0)
            m_tabs->removeTab(index);
    }
    else if (index < 0)
    {
        // Index 1 puts the page back between the margin and core tabs, where the constructor had
        // first added it.
        m_tabs->insertTab(1, m_epsPage, uiText("pelko_eps"));
    }
}

} // namespace pelko

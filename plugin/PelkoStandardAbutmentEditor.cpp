/*
 * Builds the tabbed panel that edits an abutment through parameter controls, and shows or hides
 * its tabs and some of its controls on request. The tables at the top describe the controls, one
 * table a page; the constructor turns them into eight pages, whose tabs then come and go through
 * showTab(). Tab positions therefore change, and callers find a page through the index methods.
 * Tab changes and check boxes reach the main window through slots connected by name; without a
 * main window those connections are left out.
 */
#include "plugin/PelkoStandardAbutmentEditor.h"

#include "plugin/PanelBuilding_p.h"
#include "plugin/UiText.h"
#include "services/Config.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <string>

namespace pelko
{
namespace
{

// Prefix that keeps the cutback page's two ASA keys apart from the crown page's: "cutback" +
// "CementedCrown.LingualASAAngle" gives "cutbackCementedCrown.LingualASAAngle" as in
// cutbackControls, while crownControls holds the plain key.
const char* const kCutback = "cutback";

// Each entry starts with its grid row, then the label's text id and the parameter key. The rows
// left out, here 4 and 9, are passed to addControls() beside the table, so a change of rows must
// be made in both places. The keys at rows 10 to 13 are also spelled out in
// setDovrenMarginControlsVisible().
const panel::Control marginControls[] = {
    {0, "pelko_mesial_width", "Margin.Width.Mesial", 0.1, -10, 10},
    {1, "pelko_distal_width", "Margin.Width.Distal", 0.1, -10, 10},
    {2, "pelko_facial_width", "Margin.Width.Facial", 0.1, -10, 10},
    {3, "pelko_lingual_width", "Margin.Width.Lingual", 0.1, -10, 10},
    {5, "pelko_mesial_height", "Margin.Height.Left", 0.1, -10, 10},
    {6, "pelko_distal_height", "Margin.Height.Right", 0.1, -10, 10},
    {7, "pelko_facial_height", "Margin.Height.Facial", 0.1, -10, 10},
    {8, "pelko_lingual_height", "Margin.Height.Lingual", 0.1, -10, 10},
    {10, "pelko_mesial_offset", "Dovren.Margin.Height.Mesial", 0.1, -10, 10},
    {11, "pelko_distal_offset", "Dovren.Margin.Height.Distal", 0.1, -10, 10},
    {12, "pelko_facial_offset", "Dovren.Margin.Height.Facial", 0.1, -10, 10},
    {13, "pelko_lingual_offset", "Dovren.Margin.Height.Lingual", 0.1, -10, 10},
};
const panel::Control epsControls[] = {
    {0, "pelko_mesial_width", "EPS.Width.Mesial", 0.1, -10, 10},
    {1, "pelko_distal_width", "EPS.Width.Distal", 0.1, -10, 10},
    {2, "pelko_facial_width", "EPS.Width.Facial", 0.1, -10, 10},
    {3, "pelko_lingual_width", "EPS.Width.Lingual", 0.1, -10, 10},
    {5, "pelko_mesial_height", "EPS.Height.Mesial", 0.1, -10, 10},
    {6, "pelko_distal_height", "EPS.Height.Distal", 0.1, -10, 10},
    {7, "pelko_facial_height", "EPS.Height.Facial", 0.1, -10, 10},
    {8, "pelko_lingual_height", "EPS.Height.Lingual", 0.1, -10, 10},
};
const panel::Control coreControls[] = {
    {0, "pelko_core_height", "Abutment.Core.Height.Scale", 0.1, -10, 10},
    {2, "pelko_md_angle", "Abutment.LRAngle", 1, -90, 90},
    {3, "pelko_fl_angle", "Abutment.FLAngle", 1, -90, 90},
    {4, "pelko_rotation_angle", "Abutment.Rotation", 1, -90, 90},
    {5, "pelko_cusp_angle", "Abutment.CuspAngle", 1, -90, 90},
    {6, "pelko_taper_angle", "Abutment.POI.Draft", 0.1, -10, 10},
};
const panel::Control shoulderControls[] = {
    {0, "pelko_mesial_width", "Abutment.Shoulder.Left", 0.1, -10, 10},
    {1, "pelko_distal_width", "Abutment.Shoulder.Right", 0.1, -10, 10},
    {2, "pelko_facial_width", "Abutment.Shoulder.Facial", 0.1, -10, 10},
    {3, "pelko_lingual_width", "Abutment.Shoulder.Lingual", 0.1, -10, 10},
};
const panel::Control collarControls[] = {
    {0, "pelko_mesial_collar_height", "Abutment.Healing.Height.Left", 0.1, -10, 10},
    {1, "pelko_distal_collar_height", "Abutment.Healing.Height.Right", 0.1, -10, 10},
    {2, "pelko_facial_collar_height", "Abutment.Healing.Height.Facial", 0.1, -10, 10},
    {3, "pelko_lingual_collar_height", "Abutment.Healing.Height.Lingual", 0.1, -10, 10},
    {5, "pelko_center_collar_height", "Abutment.Healing.Height.Bore", 0.1, -10, 10},
};
const panel::Control cutbackControls[] = {
    {0, "pelko_anatomy_detail", "CementedCrown.Sharpness", 1, 0, 100},
    {2, "pelko_occlusal_cutback", "CementedCrown.Offset.Occlusal", 0.1, -10, 10},
    {3, "pelko_mesial_cutback", "CementedCrown.Offset.Left", 0.1, -10, 10},
    {4, "pelko_distal_cutback", "CementedCrown.Offset.Right", 0.1, -10, 10},
    {5, "pelko_facial_cutback", "CementedCrown.Offset.Facial", 0.1, -10, 10},
    {6, "pelko_lingual_cutback", "CementedCrown.Offset.Lingual", 0.1, -10, 10},
    {8, "pelko_asa_vertical", "cutbackCementedCrown.VerticalASAAngle", 1, -180, 180},
    {9, "pelko_asa_lingual", "cutbackCementedCrown.LingualASAAngle", 1, -180, 180},
};
const panel::Control crownControls[] = {
    {0, "pelko_anatomy_detail", "Crown.Sharpness", 1, 0, 100},
    {1, "pelko_height", "Crown.Height", 0.1, -10, 10},
    {3, "pelko_distal_width", "Crown.Width.Distal", 0.1, -10, 10},
    {4, "pelko_mesial_width", "Crown.Width.Mesial", 0.1, -10, 10},
    {5, "pelko_facial_width", "Crown.Width.Facial", 0.1, -10, 10},
    {6, "pelko_lingual_width", "Crown.Width.Lingual", 0.1, -10, 10},
    {8, "pelko_md_angle", "Crown.LRAngle", 1, -60, 120},
    {9, "pelko_fl_angle", "Crown.FLAngle", 1, -60, 120},
    {10, "pelko_rotation_angle", "Crown.Rotation", 1, -90, 90},
    {12, "pelko_asa_vertical", "CementedCrown.VerticalASAAngle", 0.1, -180, 180},
    {13, "pelko_asa_lingual", "CementedCrown.LingualASAAngle", 0.1, -180, 180},
};
const panel::Control tempCrownControls[] = {
    {0, "pelko_anatomy_detail", "TempCrown.Sharpness", 1, 0, 100},
    {2, "pelko_occlusal_reduction", "TempCrown.Offset.Occlusal", 0.1, -10, 10},
    {3, "pelko_lingual_reduction", "TempCrown.Offset.Lingual", 0.1, -10, 10},
};

// Inserts or removes one tab; a tab already in the wanted state is left alone. The new tab goes
// right after the first present reference tab, at index 0 when none is present.
void showTab(QTabWidget* tabs, QWidget* page, const char* titleId, bool visible,
             std::initializer_list<QWidget*> after)
{
    const int index = tabs->indexOf(page);
    if (!visible)
    {
        // removeTab() does not delete the page, so its controls survive until the tab is inserted
        // again. If this was the current tab, another becomes current and a connected main window
        // is told.
        if (index >= 0)
            tabs->removeTab(index);
        return;
    }
    if (index >= 0)
        return;
    // -1 stands for no reference found, so that reference + 1 gives index 0. With margin, core and
    // shoulder at 0 to 2, showing cutback finds shoulder at 2 and inserts at 3.
    int reference = -1;
    for (QWidget* candidate : after)
    {
        reference = tabs->indexOf(candidate);
        if (reference >= 0)
            break;
    }
    // The title is looked up afresh, so a text given by setCrownTabText() is lost when the tab is
    // taken out and must be set again after showing it.
    tabs->insertTab(reference + 1, page, uiText(titleId));
}

} // namespace

PelkoStandardAbutmentEditor::PelkoStandardAbutmentEditor(QWidget* parent, QObject* mainWindow)
    : PelkoEditInterface(parent)
{
    auto* layout = new QVBoxLayout(this);

    m_tabs = new QTabWidget(this);
    m_tabs->setTabPosition(QTabWidget::West);
    // Without scroll buttons the bar grows to fit its tabs instead of hiding some behind arrows.
    m_tabs->setUsesScrollButtons(false);
    // Connected before the first addTab(), which makes tab 0 current: the slot is then called
    // while this constructor still runs, before the caller holds the editor.
    if (mainWindow)
        connect(m_tabs, SIGNAL(currentChanged(int)), mainWindow, SLOT(onStandardEditorTabChanged(int)));

    // makePage() sets grid to the new page's layout, so each addControls() has to follow its own
    // makePage(). The lists in braces are the rows the tables skip; on the crown page, 14 is the
    // row after the last control.
    QGridLayout* grid = nullptr;
    m_marginPage = panel::makePage(m_tabs, grid);
    panel::addControls(*this, grid, marginControls, {4, 9});
    m_epsPage = panel::makePage(m_tabs, grid);
    panel::addControls(*this, grid, epsControls, {4});
    m_corePage = panel::makePage(m_tabs, grid);
    panel::addControls(*this, grid, coreControls, {1});
    m_shoulderPage = panel::makePage(m_tabs, grid);
    panel::addControls(*this, grid, shoulderControls, {});
    m_collarPage = panel::makePage(m_tabs, grid);
    panel::addControls(*this, grid, collarControls, {4});
    m_cutbackPage = panel::makePage(m_tabs, grid);
    panel::addControls(*this, grid, cutbackControls, {1, 7});
    m_crownPage = panel::makePage(m_tabs, grid);
    // Kept because grid moves on to the next page, while the morphing check box below still goes
    // into the crown page.
    QGridLayout* crownGrid = grid;
    panel::addControls(*this, grid, crownControls, {2, 7, 11, 14});
    m_tempCrownPage = panel::makePage(m_tabs, grid);
    panel::addControls(*this, grid, tempCrownControls, {1});

    m_tabs->addTab(m_marginPage, uiText("pelko_margin"));
    m_tabs->addTab(m_epsPage, uiText("pelko_eps"));
    m_tabs->addTab(m_corePage, uiText("pelko_core"));
    m_tabs->addTab(m_shoulderPage, uiText("pelko_shoulder"));
    m_tabs->addTab(m_collarPage, uiText("pelko_collar"));
    m_tabs->addTab(m_cutbackPage, uiText("pelko_cut_back"));
    m_tabs->addTab(m_crownPage, uiText("pelko_crown"));
    m_tabs->addTab(m_tempCrownPage, uiText("pelko_temp_crown"));
    // Leaves margin, core and shoulder at 0, 1 and 2. The other five pages are complete but have
    // no tab until they are made visible.
    for (QWidget* page : {m_epsPage, m_collarPage, m_cutbackPage, m_crownPage, m_tempCrownPage})
        m_tabs->removeTab(m_tabs->indexOf(page));

    // The check box is made only with this option on, so other code must not count on
    // m_crownMorphingCheck.
    if (KTV::Config::getBool("Pelko", "AllowCrownMorphing"))
    {
        m_crownMorphingCheck =
            new QCheckBox(uiText("pelko_crown_morphing_enable"), crownGrid->parentWidget());
        // rowCount() is the first row below the grid's present ones, which puts the box under the
        // controls, across three columns: with rows 0 to 14 taken it goes to row 15.
        crownGrid->addWidget(m_crownMorphingCheck, crownGrid->rowCount(), 0, 1, 3);
        if (mainWindow)
        {
            // toggled() also fires when code changes the state, clicked() only for a click, so the
            // window can tell the user's own choice from a state set by code. The handle and
            // advanced controls boxes below use the same pair.
            connect(m_crownMorphingCheck, SIGNAL(toggled(bool)), mainWindow,
                    SLOT(toggleEnableCrownMorphing(bool)));
            connect(m_crownMorphingCheck, SIGNAL(clicked(bool)), mainWindow,
                    SLOT(clickEnableCrownMorphing(bool)));
        }
    }

    m_handlesCheck = new QCheckBox(uiText("pelko_3d_handle_visible"), this);
    m_advancedControlsCheck = new QCheckBox(uiText("pelko_advanced_controls_visible"), this);
    m_abutmentFollowsCrownCheck = new QCheckBox(uiText("pelko_abutment_follows_crown"), this);
    if (mainWindow)
    {
        connect(m_handlesCheck, SIGNAL(toggled(bool)), mainWindow, SLOT(toggle3DHandles(bool)));
        connect(m_handlesCheck, SIGNAL(clicked(bool)), mainWindow, SLOT(click3DHandles(bool)));
        connect(m_advancedControlsCheck, SIGNAL(toggled(bool)), mainWindow,
                SLOT(toggleAdvancedControls(bool)));
        connect(m_advancedControlsCheck, SIGNAL(clicked(bool)), mainWindow,
                SLOT(clickAdvancedControls(bool)));
        connect(m_abutmentFollowsCrownCheck, SIGNAL(toggled(bool)), mainWindow,
                SLOT(toggleAbutmentFollowsCrown(bool)));
    }

    m_tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_tabs->setMinimumSize(180, 200);

    buildToolBar(this, mainWindow);

    layout->addWidget(panel::toolBarOf(this));
    layout->addWidget(m_tabs);
    layout->addWidget(m_handlesCheck);
    layout->addWidget(m_advancedControlsCheck);
    layout->addWidget(m_abutmentFollowsCrownCheck);
    layout->addWidget(panel::filler(this));
}

PelkoStandardAbutmentEditor::~PelkoStandardAbutmentEditor() = default;

void PelkoStandardAbutmentEditor::setEpsTabVisible(bool visible)
{
    // Index 1, right after the margin tab.
    showTab(m_tabs, m_epsPage, "pelko_eps", visible, {m_marginPage});
}

// Core follows EPS if that tab is shown, else margin; with margin first, that is index 2 or 1.
void PelkoStandardAbutmentEditor::setCoreTabVisible(bool visible)
{
    showTab(m_tabs, m_corePage, "pelko_core", visible, {m_epsPage, m_marginPage});
}

void PelkoStandardAbutmentEditor::setShoulderTabVisible(bool visible)
{
    showTab(m_tabs, m_shoulderPage, "pelko_shoulder", visible, {m_corePage, m_epsPage});
}

void PelkoStandardAbutmentEditor::setCollarTabVisible(bool visible)
{
    showTab(m_tabs, m_collarPage, "pelko_collar", visible, {m_shoulderPage, m_epsPage});
}

// Collar and cutback both go right after shoulder, so the one shown later stands nearer to it:
// with shoulder at 2 and collar at 3, cutback is inserted at 3 and collar moves to 4.
void PelkoStandardAbutmentEditor::setCutbackTabVisible(bool visible)
{
    showTab(m_tabs, m_cutbackPage, "pelko_cut_back", visible, {m_shoulderPage});
}

void PelkoStandardAbutmentEditor::setCrownTabVisible(bool visible)
{
    showTab(m_tabs, m_crownPage, "pelko_crown", visible, {m_cutbackPage, m_shoulderPage});
}

void PelkoStandardAbutmentEditor::setTempCrownTabVisible(bool visible)
{
    showTab(m_tabs, m_tempCrownPage, "pelko_temp_crown", visible, {m_crownPage, m_shoulderPage});
}

// The blocker holds back currentChanged(), so onStandardEditorTabChanged() does not run for this
// switch. The page still changes, since the tab bar's own signals are not blocked. If the page has
// no tab, the current one stays. showCollarTab() works the same way.
void PelkoStandardAbutmentEditor::showCoreTab()
{
    const QSignalBlocker blocker(m_tabs);
    m_tabs->setCurrentWidget(m_corePage);
}

void PelkoStandardAbutmentEditor::showCollarTab()
{
    const QSignalBlocker blocker(m_tabs);
    m_tabs->setCurrentWidget(m_collarPage);
}

// This and the five page index methods below give -1 for a page without a tab. An index holds only
// until a tab before it comes or goes: showing EPS moves core from 1 to 2. Ask again before
// comparing with currentTabIndex().
int PelkoStandardAbutmentEditor::coreTabIndex() const
{
    return m_tabs->indexOf(m_corePage);
}

int PelkoStandardAbutmentEditor::crownTabIndex() const
{
    return m_tabs->indexOf(m_crownPage);
}

int PelkoStandardAbutmentEditor::cutbackTabIndex() const
{
    return m_tabs->indexOf(m_cutbackPage);
}

int PelkoStandardAbutmentEditor::collarTabIndex() const
{
    return m_tabs->indexOf(m_collarPage);
}

int PelkoStandardAbutmentEditor::shoulderTabIndex() const
{
    return m_tabs->indexOf(m_shoulderPage);
}

int PelkoStandardAbutmentEditor::tempCrownTabIndex() const
{
    return m_tabs->indexOf(m_tempCrownPage);
}

int PelkoStandardAbutmentEditor::currentTabIndex() const
{
    return m_tabs->currentIndex();
}

// Needs no check for a missing tab as in setCrownTabText(), since this class does not take the
// margin tab out.
void PelkoStandardAbutmentEditor::setMarginTabText(QString text)
{
    m_tabs->setTabText(m_tabs->indexOf(m_marginPage), text);
}

// Without a crown tab the text is dropped, not kept for later, so show the tab first.
void PelkoStandardAbutmentEditor::setCrownTabText(QString text)
{
    const int index = m_tabs->indexOf(m_crownPage);
    if (index >= 0)
        m_tabs->setTabText(index, text);
}

// These keys must match rows 10 to 13 of marginControls to the letter; the page's other controls
// are left as they are.
void PelkoStandardAbutmentEditor::setDovrenMarginControlsVisible(bool visible)
{
    for (const char* key : {"Dovren.Margin.Height.Distal", "Dovren.Margin.Height.Mesial",
                            "Dovren.Margin.Height.Facial", "Dovren.Margin.Height.Lingual"})
        setParameterControlVisible(visible, key);
}

void PelkoStandardAbutmentEditor::setCrownAsaControlsVisible(bool visible)
{
    setParameterControlVisible(visible, "CementedCrown.LingualASAAngle");
    setParameterControlVisible(visible, "CementedCrown.VerticalASAAngle");
}

void PelkoStandardAbutmentEditor::setCutbackAsaControlsVisible(bool visible)
{
    setParameterControlVisible(visible, std::string(kCutback) + "CementedCrown.LingualASAAngle");
    setParameterControlVisible(visible, std::string(kCutback) + "CementedCrown.VerticalASAAngle");
}

void PelkoStandardAbutmentEditor::setTempCrownLingualControlVisible(bool visible)
{
    setParameterControlVisible(visible, "TempCrown.Offset.Lingual");
}

void PelkoStandardAbutmentEditor::setTempCrownOcclusalControlVisible(bool visible)
{
    setParameterControlVisible(visible, "TempCrown.Offset.Occlusal");
}

// Hiding the box leaves its check state alone and emits no toggled(), so the main window is told
// nothing.
void PelkoStandardAbutmentEditor::setAbutmentFollowsCrownVisible(bool visible)
{
    m_abutmentFollowsCrownCheck->setVisible(visible);
}

} // namespace pelko

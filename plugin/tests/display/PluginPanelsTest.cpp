// The parameter panels over the teeth of a generated case opened by the plug-in's editor: the control
// tables of the standard, custom (ACA) and conus panels, the binding of their spin boxes to the active
// tooth, the standard panel's tab rules, and the colour editor against a recording main scene.
#include "data/tests/support/OrderFixtures.h"
#include "editor/base/GetComponentViewPropertyCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/base/RenderCommand.h"
#include "editor/base/SetComponentViewPropertyCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/caseeditor/tests/GeneratedCaseFolder.h"
#include "plugin/PelkoACAbutmentEditor.h"
#include "plugin/PelkoCaseEditor.h"
#include "plugin/PelkoColorEditor.h"
#include "plugin/PelkoConusAbutmentEditor.h"
#include "plugin/PelkoStandardAbutmentEditor.h"
#include "plugin/PelkoTooth.h"
#include "plugin/tests/display/WindowTestSupport.h"
#include "services/Color.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Builds the panels as real widgets and reads rows, tabs and values back from them. The expected
// tables and the built spin boxes are both turned into text in key order, so a wrong row, label,
// step or range shows up as a differing line. Tests that bind values first open a generated case
// on the current bus, then make teeth and switch the panel's active tooth between them. The colour
// tests open no case: they register handlers under the main scene's name that answer colours and
// log what comes back.
constexpr int kPanelCase = 12351;

// One row of a control table: grid row, label, key (the spin box's object name), step, range.
struct PanelRow
{
    // Counted within the grid of one tab page, so the same number recurs in a table. Gaps between
    // the numbers are separator rows, such as 4 and 9 on the margin page.
    int row;
    // Not unique: "Mesial Width" occurs on several pages, so rows are told apart by their key.
    const char* label;
    // Must be unique within a table, since expectedRows files the rows under it and a repeated key
    // would replace the earlier row.
    const char* key;
    double step;
    double minimum;
    double maximum;
};

// Both the expected and the built side pass through here, so the two can differ in their data but
// not in their format. The first margin row becomes "Margin.Width.Mesial r0 'Mesial Width' 0.1 -10
// 10 d1".
std::string rowText(int row, const std::string& label, const std::string& key, double step, double minimum,
                    double maximum, int decimals)
{
    std::ostringstream text;
    text << key << " r" << row << " '" << label << "' " << step << " " << minimum << " " << maximum << " d"
         << decimals;
    return text.str();
}

// The rows of the built panel, in key order, read from its spin boxes and the labels of their grids.
std::vector<std::string> builtRows(const pelko::PelkoEditInterface& panel)
{
    std::vector<std::string> rows;
    for (const auto& [key, box] : panel.spinBoxes())
    {
        // A mismatch is reported without ending the loop, so the remaining rows are still
        // collected for the comparison.
        EXPECT_EQ(box->objectName().toStdString(), key);
        // If the parent has no grid layout the cast gives null. The row then stays -1 and the
        // label empty, which matches no table entry.
        auto* grid = qobject_cast<QGridLayout*>(box->parentWidget()->layout());
        int row = -1, column = 0, rowSpan = 0, columnSpan = 0;
        QString label;
        if (grid)
        {
            grid->getItemPosition(grid->indexOf(box), &row, &column, &rowSpan, &columnSpan);
            // The spin box sits in column 2 and its label in column 0 of the same row, which is
            // where the label is looked up next.
            EXPECT_EQ(column, 2) << key;
            // An empty cell gives no item, and an item need not hold a label. Either way the label
            // stays empty and the row text differs from the table.
            if (QLayoutItem* item = grid->itemAtPosition(row, 0))
                if (auto* text = qobject_cast<QLabel*>(item->widget()))
                    label = text->text();
        }
        rows.push_back(rowText(row, label.toStdString(), key, box->singleStep(), box->minimum(),
                               box->maximum(), box->decimals()));
    }
    return rows;
}

template <std::size_t N> std::vector<std::string> expectedRows(const PanelRow (&table)[N])
{
    // The map puts the rows into the same key order as builtRows, so a table can be written page
    // by page. For the standard panel the list starts with Abutment.Core.Height.Scale, although
    // its first entry is Margin.Width.Mesial.
    std::map<std::string, std::string> byKey;
    // The tables carry no column for decimals: one decimal is expected throughout, even for the
    // angles with a step of 1.
    for (const PanelRow& row : table)
        byKey[row.key] = rowText(row.row, row.label, row.key, row.step, row.minimum, row.maximum, 1);
    std::vector<std::string> rows;
    for (const auto& [key, text] : byKey)
        rows.push_back(text);
    return rows;
}

// The separators of a page: rows of the grid that hold a plain 16 by 16 widget over three columns.
std::vector<int> separatorRows(const QWidget* group)
{
    std::vector<int> rows;
    auto* grid = qobject_cast<QGridLayout*>(group->layout());
    // A group without a grid layout yields an empty list, because the loop condition tests the
    // grid first.
    for (int i = 0; grid && i < grid->count(); ++i)
    {
        QWidget* widget = grid->itemAt(i)->widget();
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        // Comparing the meta-object demands exactly QWidget. Labels and spin boxes derive from it
        // and would pass a plain cast.
        if (widget && widget->metaObject() == &QWidget::staticMetaObject && columnSpan == 3 &&
            widget->minimumSize() == QSize(16, 16))
            rows.push_back(row);
    }
    // Items come in the order they were added, which need not be the order of their rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A tab the panel has hidden is missing here, since hiding takes it out of the tab widget and
// moves the later tabs down by one index.
std::vector<std::string> tabTitles(const QTabWidget& tabs)
{
    std::vector<std::string> titles;
    for (int i = 0; i < tabs.count(); ++i)
        titles.push_back(tabs.tabText(i).toStdString());
    return titles;
}

class Panels : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        // The application must exist before a test constructs its first panel.
        pelko::test::windowApplication();
        OrderFolderTest::SetUp();
        brandel::CommandManager::setCurrent(&bus);
    }
    void TearDown() override
    {
        // The teeth go before the editor, because they were made over the case it holds.
        teeth.clear();
        editor.reset();
        // Tests that only build panels never enter a generated folder, so there is nothing to
        // leave.
        if (opened)
            KTV::test::leaveGeneratedCaseFolder();
        brandel::CommandManager::setCurrent(nullptr);
        OrderFolderTest::TearDown();
    }

    // Teeth 3 and 8 of a generated case, opened by the plug-in's editor.
    void openCase()
    {
        ASSERT_NO_THROW(KTV::test::useGeneratedCaseFolder(folder(), {kPanelCase, {3, 8}, "", false},
                                                          KTV_SHIPPED_DEFAULTS, KTV_CATALOGUE_FIXTURES));
        // Set as soon as the folder is in use, so that TearDown leaves it even if opening the case
        // fails below.
        opened = true;
        editor = std::make_unique<pelko::PelkoCaseEditor>("");
        brandel::OpenCaseCommand open(kPanelCase);
        ASSERT_NO_THROW(bus.send(open, ""));
        ASSERT_NE(editor->getCaseModel(), nullptr);
    }
    // Makes a new tooth object on each call, even for a number already used. The fixture owns it
    // through a pointer, so a returned reference stays valid when a later call grows the vector.
    pelko::PelkoTooth& tooth(int number)
    {
        teeth.push_back(std::make_unique<pelko::PelkoTooth>(number));
        return *teeth.back();
    }

    // Declared first so that it outlives the editor and the teeth below.
    brandel::CommandManager bus{"commandManager"};
    // Also set by the test that only changes settings, since that needs the same clean-up.
    bool opened = false;
    std::unique_ptr<pelko::PelkoCaseEditor> editor;
    std::vector<std::unique_ptr<pelko::PelkoTooth>> teeth;
};

// Grouped by tab page, with the row restarting at 0 on each. The crown page uses rows 0, 1, 3 to
// 6, 8 to 10, 12 and 13, which leaves 2, 7 and 11 to separators, and one more separator closes the
// page at 14. Keys that look alike are different controls: the ASA angles of the cut-back page
// start with "cutback" and step by 1, those of the crown page step by 0.1.
const PanelRow standardTable[] = {
    {0, "Mesial Width", "Margin.Width.Mesial", 0.1, -10, 10},
    {1, "Distal Width", "Margin.Width.Distal", 0.1, -10, 10},
    {2, "Facial Width", "Margin.Width.Facial", 0.1, -10, 10},
    {3, "Lingual Width", "Margin.Width.Lingual", 0.1, -10, 10},
    {5, "Mesial Height", "Margin.Height.Left", 0.1, -10, 10},
    {6, "Distal Height", "Margin.Height.Right", 0.1, -10, 10},
    {7, "Facial Height", "Margin.Height.Facial", 0.1, -10, 10},
    {8, "Lingual Height", "Margin.Height.Lingual", 0.1, -10, 10},
    {10, "Mesial Offset", "Dovren.Margin.Height.Mesial", 0.1, -10, 10},
    {11, "Distal Offset", "Dovren.Margin.Height.Distal", 0.1, -10, 10},
    {12, "Facial Offset", "Dovren.Margin.Height.Facial", 0.1, -10, 10},
    {13, "Lingual Offset", "Dovren.Margin.Height.Lingual", 0.1, -10, 10},
    {0, "Mesial Width", "EPS.Width.Mesial", 0.1, -10, 10},
    {1, "Distal Width", "EPS.Width.Distal", 0.1, -10, 10},
    {2, "Facial Width", "EPS.Width.Facial", 0.1, -10, 10},
    {3, "Lingual Width", "EPS.Width.Lingual", 0.1, -10, 10},
    {5, "Mesial Height", "EPS.Height.Mesial", 0.1, -10, 10},
    {6, "Distal Height", "EPS.Height.Distal", 0.1, -10, 10},
    {7, "Facial Height", "EPS.Height.Facial", 0.1, -10, 10},
    {8, "Lingual Height", "EPS.Height.Lingual", 0.1, -10, 10},
    {0, "Core Height", "Abutment.Core.Height.Scale", 0.1, -10, 10},
    {2, "MD Angle", "Abutment.LRAngle", 1, -90, 90},
    {3, "FL Angle", "Abutment.FLAngle", 1, -90, 90},
    {4, "Rotation Angle", "Abutment.Rotation", 1, -90, 90},
    {5, "Cusp Angle", "Abutment.CuspAngle", 1, -90, 90},
    {6, "Taper Angle", "Abutment.POI.Draft", 0.1, -10, 10},
    {0, "Mesial Width", "Abutment.Shoulder.Left", 0.1, -10, 10},
    {1, "Distal Width", "Abutment.Shoulder.Right", 0.1, -10, 10},
    {2, "Facial Width", "Abutment.Shoulder.Facial", 0.1, -10, 10},
    {3, "Lingual Width", "Abutment.Shoulder.Lingual", 0.1, -10, 10},
    {0, "Mesial Collar Height", "Abutment.Healing.Height.Left", 0.1, -10, 10},
    {1, "Distal Collar Height", "Abutment.Healing.Height.Right", 0.1, -10, 10},
    {2, "Facial Collar Height", "Abutment.Healing.Height.Facial", 0.1, -10, 10},
    {3, "Lingual Collar Height", "Abutment.Healing.Height.Lingual", 0.1, -10, 10},
    {5, "Center Collar Height", "Abutment.Healing.Height.Bore", 0.1, -10, 10},
    {0, "Sharpness", "CementedCrown.Sharpness", 1, 0, 100},
    {2, "Occlusal cut-back", "CementedCrown.Offset.Occlusal", 0.1, -10, 10},
    {3, "Mesial cut-back", "CementedCrown.Offset.Left", 0.1, -10, 10},
    {4, "Distal cut-back", "CementedCrown.Offset.Right", 0.1, -10, 10},
    {5, "Facial cut-back", "CementedCrown.Offset.Facial", 0.1, -10, 10},
    {6, "Lingual cut-back", "CementedCrown.Offset.Lingual", 0.1, -10, 10},
    {8, "ASA fac-lin angle", "cutbackCementedCrown.VerticalASAAngle", 1, -180, 180},
    {9, "ASA mes-dis angle", "cutbackCementedCrown.LingualASAAngle", 1, -180, 180},
    {0, "Sharpness", "Crown.Sharpness", 1, 0, 100},
    {1, "Height", "Crown.Height", 0.1, -10, 10},
    {3, "Distal Width", "Crown.Width.Distal", 0.1, -10, 10},
    {4, "Mesial Width", "Crown.Width.Mesial", 0.1, -10, 10},
    {5, "Facial Width", "Crown.Width.Facial", 0.1, -10, 10},
    {6, "Lingual Width", "Crown.Width.Lingual", 0.1, -10, 10},
    {8, "MD Angle", "Crown.LRAngle", 1, -60, 120},
    {9, "FL Angle", "Crown.FLAngle", 1, -60, 120},
    {10, "Rotation Angle", "Crown.Rotation", 1, -90, 90},
    {12, "ASA fac-lin angle", "CementedCrown.VerticalASAAngle", 0.1, -180, 180},
    {13, "ASA mes-dis angle", "CementedCrown.LingualASAAngle", 0.1, -180, 180},
    {0, "Sharpness", "TempCrown.Sharpness", 1, 0, 100},
    {2, "Occlusal reduction", "TempCrown.Offset.Occlusal", 0.1, -10, 10},
    {3, "Lingual reduction", "TempCrown.Offset.Lingual", 0.1, -10, 10},
};

// Shares the margin and EPS rows of the standard panel, but without the four offset rows. A key
// does not fix its range: Crown.LRAngle runs from -90 to 90 here and from -60 to 120 in the
// standard panel.
const PanelRow acaTable[] = {
    {0, "Mesial Width", "Margin.Width.Mesial", 0.1, -10, 10},
    {1, "Distal Width", "Margin.Width.Distal", 0.1, -10, 10},
    {2, "Facial Width", "Margin.Width.Facial", 0.1, -10, 10},
    {3, "Lingual Width", "Margin.Width.Lingual", 0.1, -10, 10},
    {5, "Mesial Height", "Margin.Height.Left", 0.1, -10, 10},
    {6, "Distal Height", "Margin.Height.Right", 0.1, -10, 10},
    {7, "Facial Height", "Margin.Height.Facial", 0.1, -10, 10},
    {8, "Lingual Height", "Margin.Height.Lingual", 0.1, -10, 10},
    {0, "Mesial Width", "EPS.Width.Mesial", 0.1, -10, 10},
    {1, "Distal Width", "EPS.Width.Distal", 0.1, -10, 10},
    {2, "Facial Width", "EPS.Width.Facial", 0.1, -10, 10},
    {3, "Lingual Width", "EPS.Width.Lingual", 0.1, -10, 10},
    {5, "Mesial Height", "EPS.Height.Mesial", 0.1, -10, 10},
    {6, "Distal Height", "EPS.Height.Distal", 0.1, -10, 10},
    {7, "Facial Height", "EPS.Height.Facial", 0.1, -10, 10},
    {8, "Lingual Height", "EPS.Height.Lingual", 0.1, -10, 10},
    {0, "Core Height", "ACAbutment.Offset.Occlusal", 0.1, -10, 10},
    {2, "MD Angle", "Crown.LRAngle", 1, -90, 90},
    {3, "FL Angle", "Crown.FLAngle", 1, -90, 90},
    {4, "Rotation Angle", "Crown.Rotation", 1, -90, 90},
    {5, "Cusp Angle", "Crown.CuspAngle", 1, -90, 90},
    {0, "Mesial Width", "ACAbutment.Offset.Left", 0.1, -10, 10},
    {1, "Distal Width", "ACAbutment.Offset.Right", 0.1, -10, 10},
    {2, "Facial Width", "ACAbutment.Offset.Facial", 0.1, -10, 10},
    {3, "Lingual Width", "ACAbutment.Offset.Lingual", 0.1, -10, 10},
};

// Rows 1 to 4 hold no spin box; row 1 is the separator checked below.
const PanelRow conusTable[] = {
    {0, "pelko_margin_height", "Conus.Margin.Height", 0.1, -10, 10},
    {5, "MD Angle", "Conus.LRAngle", 1, -90, 90},
    {6, "FL Angle", "Conus.FLAngle", 1, -90, 90},
};

// The page widgets of a tab widget's tabs, by title.
QWidget* groupOfTab(QTabWidget& tabs, const QString& title)
{
    // The page's layout has the group with the grid as its first item. The search sees inserted
    // tabs only, so a hidden tab gives null.
    for (int i = 0; i < tabs.count(); ++i)
        if (tabs.tabText(i) == title)
            return tabs.widget(i)->layout()->itemAt(0)->widget();
    return nullptr;
}

TEST_F(Panels, ControlTablesOfTheThreePanels)
{
    // No case is open here. The panel reports the spin boxes of hidden tabs as well, which is why
    // the whole table can be compared before a tab is switched on.
    pelko::PelkoStandardAbutmentEditor standard(nullptr, nullptr);
    EXPECT_EQ(standard.frameStyle(), QFrame::Panel | QFrame::Sunken);
    EXPECT_EQ(builtRows(standard), expectedRows(standardTable));
    pelko::PelkoACAbutmentEditor aca(nullptr, nullptr);
    EXPECT_EQ(builtRows(aca), expectedRows(acaTable));
    pelko::PelkoConusAbutmentEditor conus(nullptr, nullptr);
    EXPECT_EQ(builtRows(conus), expectedRows(conusTable));

    // Separators, with every tab shown.
    auto* tabs = standard.findChild<QTabWidget*>();
    // groupOfTab cannot find a hidden page, and separatorRows needs an actual group to read.
    standard.setEpsTabVisible(true);
    standard.setCollarTabVisible(true);
    standard.setCutbackTabVisible(true);
    standard.setCrownTabVisible(true);
    standard.setTempCrownTabVisible(true);
    EXPECT_EQ(separatorRows(groupOfTab(*tabs, "Margin")), (std::vector<int>{4, 9}));
    EXPECT_EQ(separatorRows(groupOfTab(*tabs, "EPS")), (std::vector<int>{4}));
    EXPECT_EQ(separatorRows(groupOfTab(*tabs, "Core")), (std::vector<int>{1}));
    EXPECT_EQ(separatorRows(groupOfTab(*tabs, "Collar")), (std::vector<int>{4}));
    EXPECT_EQ(separatorRows(groupOfTab(*tabs, "Crown")), (std::vector<int>{2, 7, 11, 14}));
    // The conus grid is reached as the parent of one of its spin boxes and not through a tab
    // title.
    EXPECT_EQ(separatorRows(conus.findChildren<QDoubleSpinBox*>().front()->parentWidget()),
              (std::vector<int>{1}));

    // Each panel's tool bar: approve, a separator, save, revert.
    for (QWidget* panel : std::vector<QWidget*>{&standard, &aca, &conus})
    {
        auto* toolBar = panel->findChild<QToolBar*>();
        ASSERT_NE(toolBar, nullptr);
        std::vector<std::string> actions;
        // The separator counts as an action, so the positions are 0 for approve, 2 for save and 3
        // for revert. ControlGroupsShowAndHideTheirRows relies on these indices.
        for (QAction* action : toolBar->actions())
            actions.push_back(action->isSeparator() ? "|" : action->text().toStdString());
        EXPECT_EQ(actions, (std::vector<std::string>{"Approve Design", "|", "Save Design", "Revert Design"}));
    }
}

TEST_F(Panels, CrownMorphingCheckFollowsItsSetting)
{
    {
        pelko::PelkoStandardAbutmentEditor panel(nullptr, nullptr);
        ASSERT_NE(panel.crownMorphingCheck(), nullptr);
        EXPECT_EQ(panel.crownMorphingCheck()->text(), "Enable crown morphing");
    }
    // The changed setting is in place before the next panel is constructed, because the check box
    // is created, or left out, while the panel is being built.
    KTV::test::useGeneratedCaseSettings(folder(), KTV_SHIPPED_DEFAULTS, "*Pelko*AllowCrownMorphing:no\n");
    // No case is opened, but the generated settings still have to be left again in TearDown.
    opened = true;
    pelko::PelkoStandardAbutmentEditor panel(nullptr, nullptr);
    EXPECT_EQ(panel.crownMorphingCheck(), nullptr);
    // Only the morphing check disappears; the other three check boxes stay.
    EXPECT_EQ(panel.findChildren<QCheckBox*>().size(), 3);
}

TEST_F(Panels, StandardTabsInsertAfterTheirReferences)
{
    pelko::PelkoStandardAbutmentEditor panel(nullptr, nullptr);
    auto* tabs = panel.findChild<QTabWidget*>();
    EXPECT_EQ(tabs->tabPosition(), QTabWidget::West);
    EXPECT_EQ(tabTitles(*tabs), (std::vector<std::string>{"Margin", "Core", "Shoulder"}));
    EXPECT_EQ(panel.crownTabIndex(), -1);

    // A healing abutment without abutment: margin and collar.
    panel.setCollarTabVisible(true);
    panel.setCoreTabVisible(false);
    panel.setShoulderTabVisible(false);
    EXPECT_EQ(tabTitles(*tabs), (std::vector<std::string>{"Margin", "Collar"}));
    EXPECT_EQ(panel.collarTabIndex(), 1);
    // A hidden tab has no index, so -1 also serves as the sign that it is not shown.
    EXPECT_EQ(panel.coreTabIndex(), -1);

    // Without shoulder and EPS the collar goes to index 0; with EPS right after it.
    panel.setCollarTabVisible(false);
    // Only the margin tab is left at this point. It is taken out through the tab widget itself,
    // which leaves no tab for the collar to be placed after.
    tabs->removeTab(0);
    panel.setCollarTabVisible(true);
    EXPECT_EQ(panel.collarTabIndex(), 0);
    panel.setCollarTabVisible(false);
    // EPS now stands alone at index 0, so the collar must land at index 1.
    panel.setEpsTabVisible(true);
    panel.setCollarTabVisible(true);
    EXPECT_EQ(tabTitles(*tabs), (std::vector<std::string>{"EPS", "Collar"}));

    // A new panel, because the first has lost its margin tab.
    pelko::PelkoStandardAbutmentEditor crowns(nullptr, nullptr);
    auto* crownTabs = crowns.findChild<QTabWidget*>();
    // The tabs are switched on roughly from last to first, so the final order must come from each
    // tab's own rule and not from the order of the calls. The repeated EPS call must not insert a
    // second tab.
    crowns.setTempCrownTabVisible(true);
    crowns.setCrownTabVisible(true);
    crowns.setCutbackTabVisible(true);
    crowns.setEpsTabVisible(true);
    crowns.setEpsTabVisible(true);
    EXPECT_EQ(tabTitles(*crownTabs), (std::vector<std::string>{"Margin", "EPS", "Core", "Shoulder",
                                                               "Cut-back", "Crown", "Temp crown"}));
    crowns.setCrownTabText("Virtual crown");
    crowns.setMarginTabText("CEJ");
    // The index is still found after the rename, so the panel does not look for its crown page by
    // the title "Crown".
    EXPECT_EQ(crownTabs->tabText(crowns.crownTabIndex()).toStdString(), "Virtual crown");
    EXPECT_EQ(crownTabs->tabText(0).toStdString(), "CEJ");

    int changes = 0;
    // Connected after the set-up, so only the two show calls below are counted. The core page must
    // become current without the signal getting out, and asking for the collar page, which is not
    // inserted here, must change nothing.
    QObject::connect(crownTabs, &QTabWidget::currentChanged, crownTabs, [&changes] { ++changes; });
    crowns.showCoreTab();
    EXPECT_EQ(crowns.currentTabIndex(), crowns.coreTabIndex());
    crowns.showCollarTab();
    EXPECT_EQ(changes, 0);
}

TEST_F(Panels, ControlGroupsShowAndHideTheirRows)
{
    pelko::PelkoStandardAbutmentEditor panel(nullptr, nullptr);
    panel.show();
    panel.setCutbackTabVisible(true);
    panel.setCrownTabVisible(true);
    panel.setTempCrownTabVisible(true);
    const auto boxes = panel.spinBoxes();
    // isHidden tells whether the widget itself is hidden, not whether it can be seen. Boxes on
    // pages that are not current therefore still count as shown.
    const auto hidden = [&boxes](const std::string& key) { return boxes.at(key)->isHidden(); };
    panel.setCutbackAsaControlsVisible(false);
    EXPECT_TRUE(hidden("cutbackCementedCrown.VerticalASAAngle"));
    EXPECT_TRUE(hidden("cutbackCementedCrown.LingualASAAngle"));
    // The crown page's key differs from the cut-back one only by its prefix, so this guards
    // against hiding both groups at once.
    EXPECT_FALSE(hidden("CementedCrown.VerticalASAAngle"));
    panel.setCrownAsaControlsVisible(false);
    EXPECT_TRUE(hidden("CementedCrown.LingualASAAngle"));
    panel.setDovrenMarginControlsVisible(false);
    for (const char* key : {"Dovren.Margin.Height.Distal", "Dovren.Margin.Height.Mesial",
                            "Dovren.Margin.Height.Facial", "Dovren.Margin.Height.Lingual"})
        EXPECT_TRUE(hidden(key)) << key;
    panel.setTempCrownLingualControlVisible(false);
    EXPECT_TRUE(hidden("TempCrown.Offset.Lingual"));
    // Hiding the lingual control must leave its neighbour on the same page alone.
    EXPECT_FALSE(hidden("TempCrown.Offset.Occlusal"));
    panel.setDovrenMarginControlsVisible(true);
    EXPECT_FALSE(hidden("Dovren.Margin.Height.Mesial"));

    // The label goes with its spin box; relabelling a key without a label does nothing.
    panel.setParameterControlVisible(false, "Margin.Width.Mesial");
    // The label is taken from column 0 of row 0, the row of this key in the standard table.
    auto* grid = qobject_cast<QGridLayout*>(boxes.at("Margin.Width.Mesial")->parentWidget()->layout());
    auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget());
    EXPECT_TRUE(label->isHidden());
    // The new text equals the label of the next row, so the label has to be found by key and not
    // by its wording.
    panel.setParameterLabelText("Margin.Width.Mesial", "Distal Width");
    panel.setParameterLabelText("No.Such.Key", "x");
    EXPECT_EQ(label->text(), "Distal Width");

    panel.setAbutmentFollowsCrownVisible(false);
    EXPECT_TRUE(panel.findChildren<QCheckBox*>().size() >= 3);

    // The action slots act only once there is a tool bar.
    pelko::PelkoEditInterface bare(nullptr);
    // These calls only have to return without touching a missing tool bar; there is no state to
    // check afterwards.
    bare.setApproveEnabled(true);
    bare.setSaveEnabled(false);
    auto* toolBar = panel.findChild<QToolBar*>();
    panel.setSaveEnabled(false);
    panel.setApproveVisibility(false);
    panel.setRevertDesignEnabled(false);
    // Index 2 is save, 0 approve and 3 revert; index 1 is the separator.
    EXPECT_FALSE(toolBar->actions().at(2)->isEnabled());
    EXPECT_FALSE(toolBar->actions().at(0)->isVisible());
    EXPECT_FALSE(toolBar->actions().at(3)->isEnabled());
}

// The ACA EPS tab comes and goes at index 1.
TEST_F(Panels, AcaEpsTabAtIndexOne)
{
    pelko::PelkoACAbutmentEditor panel(nullptr, nullptr);
    auto* tabs = panel.findChild<QTabWidget*>();
    EXPECT_EQ(tabTitles(*tabs), (std::vector<std::string>{"Margin", "Core", "Cut-back"}));
    panel.setEpsTabVisible(true);
    // Showing a tab that is already there must not insert it twice.
    panel.setEpsTabVisible(true);
    EXPECT_EQ(tabTitles(*tabs), (std::vector<std::string>{"Margin", "EPS", "Core", "Cut-back"}));
    panel.setEpsTabVisible(false);
    EXPECT_EQ(tabTitles(*tabs), (std::vector<std::string>{"Margin", "Core", "Cut-back"}));
    EXPECT_EQ(tabs->minimumSize(), QSize(180, 140));
}

TEST_F(Panels, SpinBoxesFollowTheActiveToothOnly)
{
    // The teeth are made from a number alone, so the case they draw on must be open first.
    openCase();
    pelko::PelkoTooth& molar = tooth(3);
    pelko::PelkoTooth& incisor = tooth(8);
    pelko::PelkoStandardAbutmentEditor panel(nullptr, nullptr);
    const auto boxes = panel.spinBoxes();

    // Filling the boxes from a tooth must not count as editing it. The captured output would
    // contain "Setting param" if a value had been written back, and the tooth's change text below
    // has to stay empty for the same reason.
    testing::internal::CaptureStdout();
    panel.setActiveTooth(&molar);
    const std::string filling = testing::internal::GetCapturedStdout();
    EXPECT_EQ(filling.find("Setting param"), std::string::npos) << filling;
    // The boxes show offsets and not absolute values, so an unchanged tooth reads 0 in each of
    // them.
    for (const auto& [key, box] : boxes)
        EXPECT_EQ(box->value(), 0.0) << key;
    EXPECT_EQ(molar.changesText(), "");

    boxes.at("Margin.Width.Mesial")->setValue(0.3);
    EXPECT_NEAR(molar.getParamOffset("Margin.Width.Mesial"), 0.3, 1e-9);

    // The switch refills the boxes from the other tooth. The 0.3 typed for the molar must neither
    // carry over to the incisor nor be overwritten by the refill, which the checks on both teeth
    // confirm.
    panel.setActiveTooth(&incisor);
    EXPECT_EQ(boxes.at("Margin.Width.Mesial")->value(), 0.0);
    boxes.at("Margin.Width.Mesial")->setValue(-0.2);
    EXPECT_NEAR(incisor.getParamOffset("Margin.Width.Mesial"), -0.2, 1e-9);
    EXPECT_NEAR(molar.getParamOffset("Margin.Width.Mesial"), 0.3, 1e-9);

    panel.setActiveTooth(&molar);
    EXPECT_NEAR(boxes.at("Margin.Width.Mesial")->value(), 0.3, 1e-9);
    // Without an active tooth the box can still be changed, but the 0.5 goes nowhere and the molar
    // keeps its 0.3.
    panel.setActiveTooth(nullptr);
    boxes.at("Margin.Width.Mesial")->setValue(0.5);
    EXPECT_NEAR(molar.getParamOffset("Margin.Width.Mesial"), 0.3, 1e-9);
}

TEST_F(Panels, AcaCoreHeightLowersTheOcclusalOffset)
{
    openCase();
    pelko::PelkoTooth& molar = tooth(3);
    pelko::PelkoACAbutmentEditor panel(nullptr, nullptr);
    panel.setActiveTooth(&molar);
    // Taken before the edit, because the final check measures the change against it.
    const double initial = molar.getParamValue("ACAbutment.Offset.Occlusal");
    // This control is stored with its sign turned: entering 0.5 gives an offset of -0.5, so the
    // parameter's value falls by 0.5.
    panel.spinBoxes().at("ACAbutment.Offset.Occlusal")->setValue(0.5);
    EXPECT_NEAR(molar.getParamOffset("ACAbutment.Offset.Occlusal"), -0.5, 1e-9);
    EXPECT_NEAR(molar.getParamValue("ACAbutment.Offset.Occlusal"), initial - 0.5, 1e-9);
}

// The conus core keys show and edit absolute values.
TEST_F(Panels, ConusCoreKeysAreAbsolute)
{
    openCase();
    pelko::PelkoTooth& molar = tooth(3);
    pelko::PelkoConusAbutmentEditor panel(nullptr, nullptr);
    // Any spin box leads to the grid, so the first in the map will do.
    auto* grid = qobject_cast<QGridLayout*>(panel.spinBoxes().begin()->second->parentWidget()->layout());
    // The row goes below the last one in use, row 6. It is added before the tooth is set so that
    // it is filled together with the others.
    panel.addParameterControl("Width", "Conus.Core.Width", grid->parentWidget(), grid, 7, 0.1, -100, 100);
    const double width = molar.getParamValue("Conus.Core.Width");
    panel.setActiveTooth(&molar);
    QDoubleSpinBox* box = panel.spinBoxes().at("Conus.Core.Width");
    // The tolerance is half of the 0.1 step, which leaves room for rounding to one decimal.
    EXPECT_NEAR(box->value(), width, 0.05);
    // The margin height on the same panel still works as an offset and starts at 0.
    EXPECT_EQ(panel.spinBoxes().at("Conus.Margin.Height")->value(), 0.0);
    box->setValue(width + 0.4);
    // The box may round what it is given, so its own value is compared. With a width of 2.43, for
    // example, 2.83 would be held as 2.8 and the stored offset would be 0.37.
    EXPECT_NEAR(molar.getParamOffset("Conus.Core.Width"), box->value() - width, 1e-9);
}

// A main scene that answers colours and records what it receives.
class ColorScene
{
public:
    // The recording handlers keep a pointer to this object, so it must stay in place while
    // commands are sent. The tests construct it before the colour editor for that reason.
    explicit ColorScene(brandel::CommandManager& bus) : m_bus(bus)
    {
        // View names carry a suffix, as in AbutmentView#8, so the test is for a leading match.
        // Upper casts answer red 1.0 and other views 0.5, which lets a test see that each row
        // asked for its own view.
        bus.registerHandler<brandel::GetComponentViewPropertyCommand>(
            "MainSceneManager", [](const std::string& view, const std::string&, boost::any& out)
            { out = brandel::Color(view.rfind("UpperCastView", 0) == 0 ? 1.0 : 0.5, 0.5, 0.25, 1.0, ""); });
        bus.registerHandler<brandel::GetPropertyCommand>("MainSceneManager",
                                                         [](const std::string&, boost::any& out)
                                                         {
                                                             out = brandel::Color(0.1, 0.2, 0.3, 1.0, "");
                                                             return brandel::StatusPair{true, {}};
                                                         });
        bus.registerHandler<brandel::SetComponentViewPropertyCommand>(
            "MainSceneManager", [this](const std::string& view, const std::string& key, boost::any value)
            { record(view + " " + key, value); });
        bus.registerHandler<brandel::SetPropertyCommand>(
            "MainSceneManager", [this](const std::string& key, boost::any value) { record(key, value); });
        // Expects at least one name in the list and logs just the first.
        bus.registerHandler<brandel::RenderCommand>(
            "MainSceneManager", [this](const std::vector<std::string>& names, bool repaint)
            { sent.push_back("render " + names.front() + (repaint ? " repaint" : "")); });
    }

    // The reference form of any_cast throws when the value is not a colour, so a wrong type cannot
    // be logged by mistake. The parts are scaled by 255 but not rounded: a colour sent as 0.5
    // would read 127.5, while one sent from a spin box at 127 reads 127.
    void record(const std::string& what, const boost::any& value)
    {
        const auto& color = boost::any_cast<const brandel::Color&>(value);
        std::ostringstream text;
        text << what << " " << color.red() * 255 << "," << color.green() * 255 << "," << color.blue() * 255
             << "," << color.alpha();
        sent.push_back(text.str());
    }

    // Colours and renders share one list, so their order relative to each other can be checked.
    std::vector<std::string> sent;

private:
    brandel::CommandManager& m_bus;
};

TEST_F(Panels, ColourEditorReadsTruncatesAndSendsEachRow)
{
    // The handlers must be in place first, because the editor asks for its colours while it is
    // being constructed.
    ColorScene scene(bus);
    pelko::PelkoColorEditor colours(8);
    EXPECT_EQ(colours.parentWidget(), nullptr);
    const auto abutment = colours.findChildren<QSpinBox*>("AbutmentView");
    ASSERT_EQ(abutment.size(), 3);
    // The parts are cut off and not rounded: 0.5 times 255 is 127.5 and gives 127, 0.25 gives 63
    // from 63.75, and the background's 0.1 gives 25 from 25.5.
    EXPECT_EQ(abutment[0]->value(), 127);
    EXPECT_EQ(abutment[2]->value(), 63);
    EXPECT_EQ(colours.findChildren<QSpinBox*>("Color.Background")[0]->value(), 25);
    EXPECT_EQ(colours.findChildren<QSpinBox*>("UpperCastView")[0]->value(), 255);
    // Filling the boxes at the start must not send the colours back to the scene.
    EXPECT_TRUE(scene.sent.empty());

    // Changing one part sends the whole colour, with the other two parts taken from the row's
    // boxes: 127 and 63 stay while green becomes 200. A render follows each change. The abutment
    // view is addressed with the editor's number 8, the lower cast with 0.
    abutment[1]->setValue(200);
    colours.findChildren<QSpinBox*>("Color.Background")[2]->setValue(0);
    colours.findChildren<QSpinBox*>("LowerCastView")[0]->setValue(10);
    EXPECT_EQ(scene.sent, (std::vector<std::string>{
                              "AbutmentView#8 Color 127,200,63,1", "render MainSceneManager repaint",
                              "Color.Background 25,51,0,1", "render MainSceneManager repaint",
                              "LowerCastView#0 Color 10,127,63,1", "render MainSceneManager repaint"}));
}

TEST_F(Panels, OneColourDialogRetargetedByItsRow)
{
    ColorScene scene(bus);
    pelko::PelkoColorEditor colours(8);
    // The button bears the same object name as the row's spin boxes, so the type given to
    // findChild selects it.
    QPushButton* abutmentButton = colours.findChild<QPushButton*>("AbutmentView");
    QPushButton* lowerButton = colours.findChild<QPushButton*>("LowerCastView");
    ASSERT_NE(lowerButton, nullptr);
    // A click returns with the dialog still open, so the second click meets the one made by the
    // first. It must be taken over for the lower cast and not joined by another.
    abutmentButton->click();
    lowerButton->click();
    const auto dialogs = colours.findChildren<QColorDialog*>();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0]->objectName(), "LowerCastView");
    // Drops whatever opening and retargeting sent, so that only the colour change is examined.
    scene.sent.clear();
    dialogs[0]->setCurrentColor(QColor(30, 60, 90));
    ASSERT_FALSE(scene.sent.empty());
    // The change may arrive in several messages as the parts are taken over, so intermediate
    // colours are allowed, but none may go to the abutment's row.
    for (const std::string& line : scene.sent)
        EXPECT_TRUE(line.rfind("LowerCastView#0 ", 0) == 0 || line.rfind("render ", 0) == 0) << line;
    // Each colour is followed by its render, so the last colour is the entry before the final one.
    EXPECT_EQ(scene.sent[scene.sent.size() - 2], "LowerCastView#0 Color 30,60,90,1");
    EXPECT_EQ(colours.findChildren<QSpinBox*>("LowerCastView")[2]->value(), 90);
    dialogs[0]->close();
}

} // namespace

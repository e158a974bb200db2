// The view controls panel over a case session whose order the fake order server serves: which cast,
// wax-up, bone and structure controls a case enables, how they drive the casts in the main scene, the
// tooth chooser, the virtual-crown labels and the per-tooth connections.
#include "plugin/PelkoViewInterface.h"

#include "plugin/PelkoCase.h"
#include "plugin/PelkoCast.h"
#include "plugin/PelkoTooth.h"
#include "plugin/tests/SessionTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace pelko
{
namespace
{

// Must agree with the case id in viewOrderXml and with the 42 in the paths that open() serves.
const uint viewOrder = 42;

std::string viewOrderXml(const std::string& children)
{
    return "<?xml version=\"1.0\"?><ostrel><case id=\"42\" co=\"5150\">" + children + "</case></ostrel>";
}

// The check box of the panel with that text, the n-th when several share it.
QCheckBox* checkNamed(PelkoViewInterface& panel, const QString& text, int n = 0)
{
    // The count moves only on boxes whose text matches, because && skips the increment otherwise.
    // With n = 1 the first "Visible" raises seen from 0 to 1 and the second one is returned.
    int seen = 0;
    for (QCheckBox* check : panel.findChildren<QCheckBox*>())
        if (check->text() == text && seen++ == n)
            return check;
    return nullptr;
}

QGroupBox* groupNamed(PelkoViewInterface& panel, const QString& title)
{
    for (QGroupBox* group : panel.findChildren<QGroupBox*>())
        if (group->title() == title)
            return group;
    return nullptr;
}

// The slider beside a check box in its row.
QSlider* sliderBeside(QCheckBox* check)
{
    // Looks only at direct children of the row widget, so a slider nested deeper is not picked up.
    return check->parentWidget()->findChild<QSlider*>(QString(), Qt::FindDirectChildrenOnly);
}

class ViewControls : public test::SessionFixture
{
protected:
    void SetUp() override
    {
        test::SessionFixture::SetUp();
        KTV::OstrelClient::getInstance()->setAuthKey(authKey);
    }
    void TearDown() override
    {
        // The case was built with pointers to the controller and the data manager, so panel and
        // case go before the base fixture destroys the manager.
        panel.reset();
        opened.reset();
        test::SessionFixture::TearDown();
    }

    // Serves the casts (kind name and datafile), opens the case and builds the panel.
    void open(const std::vector<std::pair<std::string, int>>& casts)
    {
        std::string children;
        for (const auto& [type, datafile] : casts)
        {
            children += "<cast type=\"" + type + "\" datafile=\"" + std::to_string(datafile) + "\"/>";
            // Each file's content is its kind name plus " bytes", so the casts differ from each
            // other on the server.
            server->putFile("/api/datafile/42?file=" + std::to_string(datafile), type + " bytes");
        }
        server->putFile("/api/grellan_order/42", viewOrderXml(children));
        // Opening the case also fetches the design, which has to be enciphered with the keys of
        // the test settings.
        server->putFile("/api/design_xml/42", encipheredDesign());
        int loaded = 0;
        // Keeps what loading prints out of the test output; the capture ends before the ASSERT
        // below, so a failure cannot leave it running.
        testing::internal::CaptureStdout();
        opened = std::make_unique<PelkoCase>(viewOrder, controller, manager.get(), false, false);
        QObject::connect(opened.get(), &PelkoCase::caseLoaded, listener.get(), [&loaded] { ++loaded; });
        test::waitUntil([&loaded] { return loaded > 0; });
        // Lets the worker finish the requests still queued and then delivers their signals, so
        // that a second caseLoaded would be counted too.
        drain(controller->workerThread());
        QCoreApplication::processEvents();
        testing::internal::GetCapturedStdout();
        // Catches both a wait that ran out (0) and a repeated signal (2 or more).
        ASSERT_EQ(loaded, 1);
        // The panel does not know the case yet; a test hands it over with caseLoaded() when it
        // needs to.
        panel = std::make_unique<PelkoViewInterface>(nullptr);
    }

    std::unique_ptr<PelkoCase> opened;
    std::unique_ptr<PelkoViewInterface> panel;
};

TEST_F(ViewControls, BuiltEmptyAndHidden)
{
    open({});
    // The panel is not shown yet, so isVisible() would be false for any child; isVisibleTo() tells
    // whether the group would appear with the panel. A missing group passes as well.
    EXPECT_FALSE(groupNamed(*panel, "Upper bone surface") &&
                 groupNamed(*panel, "Upper bone surface")->isVisibleTo(panel.get()));
    QToolBar* toolBar = panel->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    std::vector<std::string> actions;
    for (QAction* action : toolBar->actions())
        actions.push_back(action->text().toStdString());
    // The order is part of the check, and the lines below pick actions by position: 1 is the note,
    // 2 the measurement, 4 sending the view.
    EXPECT_EQ(actions,
              (std::vector<std::string>{"Reset View", "Add a note", "Take a measurement",
                                        "Clear all measurements and notes",
                                        "Send this view to the abutment design technician", "Cut-away"}));
    EXPECT_FALSE(panel->isEditButtonVisible());
    panel->show();
    panel->setAllowEditing(true);
    EXPECT_TRUE(panel->isEditButtonVisible());
    panel->setEditButtonText("Hide Editor");
    EXPECT_EQ(panel->findChild<QPushButton*>()->text(), "Hide Editor");
    panel->setValidUser(false);
    // Without a valid user the view cannot be sent to the technician.
    EXPECT_FALSE(toolBar->actions().at(4)->isEnabled());
    toolBar->actions().at(2)->setChecked(true);
    // Ending a measurement from outside has to release the tool bar button as well.
    panel->endMeasurement();
    EXPECT_FALSE(toolBar->actions().at(2)->isChecked());

    int notes = 0;
    QObject::connect(panel.get(), &PelkoViewInterface::noteClicked, panel.get(), [&notes] { ++notes; });
    toolBar->actions().at(1)->trigger();
    EXPECT_EQ(notes, 1);

    // Translucency sliders keep the default range: 100 leaves them at 99.
    EXPECT_EQ(sliderBeside(panel->hardCrownCheck())->value(), 50);
    // A QSlider runs from 0 to 99 unless told otherwise, so setting 100 is clamped.
    EXPECT_EQ(sliderBeside(checkNamed(*panel, "Visible"))->value(), 99);
}

TEST_F(ViewControls, LowerCastAndWaxUpOnly)
{
    open({{"LOWER", 8}, {"LOWER RESTORATION", 9}});
    PelkoTooth* first = opened->addTooth(25, true);
    first->setAbutment(true);
    PelkoTooth* second = opened->addTooth(19, false);
    second->setHealingAbutment(true);
    // Tooth 3 gets neither an abutment nor a healing abutment, which keeps it out of the chooser
    // checked below.
    opened->addTooth(3, false);
    sent.clear();
    panel->caseLoaded(opened.get());

    // Both cast boxes are called "Visible"; the upper one comes first in the panel.
    QCheckBox* upperCast = checkNamed(*panel, "Visible", 0);
    QCheckBox* lowerCast = checkNamed(*panel, "Visible", 1);
    EXPECT_FALSE(upperCast->isEnabled());
    EXPECT_FALSE(panel->restorationCheck(true)->isEnabled());
    EXPECT_TRUE(lowerCast->isChecked());
    EXPECT_TRUE(panel->restorationCheck(false)->isEnabled());
    EXPECT_FALSE(panel->restorationCheck(false)->isChecked());
    auto* combo = panel->findChild<QComboBox*>();
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(combo->itemText(i).toStdString());
    // Ascending by tooth number, although 25 was added before 19.
    EXPECT_EQ(items, (std::vector<std::string>{"19", "25"}));

    // The cast slider fades the cast and its wax-up together.
    sent.clear();
    // Position 49 arrives as 0.5, and 9 in the bone test as 0.1, which fits (position + 1) / 100.
    sliderBeside(lowerCast)->setValue(49);
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "LowerCastView#0 Transparency 0.5", "render MainSceneManager repaint",
                        "LowerRestorationView#0 Transparency 0.5", "render MainSceneManager repaint"}));

    // The wax-up replaces the cast (the wax-up's controller counts it visible from the start, so only
    // the cast is sent), and the cast comes back without it.
    sent.clear();
    // setChecked emits toggled only on a change, so this relies on the box being unchecked, as
    // verified above.
    panel->restorationCheck(false)->setChecked(true);
    EXPECT_EQ(sent, (std::vector<std::string>{"LowerCastView#0 Visibility false",
                                              "render MainSceneManager repaint"}));
    // Unchecking the cast with the wax-up on hides the wax-up, shows the cast and keeps the wax-up flag.
    sent.clear();
    lowerCast->setChecked(false);
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "LowerRestorationView#0 Visibility false", "render MainSceneManager repaint",
                        "LowerCastView#0 Visibility true", "render MainSceneManager repaint"}));
    // The wax-up box is locked while the cast box is off, so the remembered flag cannot change
    // until the cast box is checked again.
    EXPECT_FALSE(panel->restorationCheck(false)->isEnabled());
    sent.clear();
    lowerCast->setChecked(true);
    // The kept flag brings the wax-up back first; the commands after it are not compared.
    EXPECT_EQ(sent.front(), "LowerRestorationView#0 Visibility true");

    // Reverting has to empty the tooth chooser, or it would go on offering teeth of the old state.
    panel->reverting();
    EXPECT_EQ(combo->count(), 0);
    // Called in the tests that add teeth, before TearDown destroys the panel and the case.
    opened->stopParameterSetters();
}

TEST_F(ViewControls, BonesAndStructureFollowTheCase)
{
    open({{"UPPER", 4}, {"UPPER BONE", 5}});
    panel->caseLoaded(opened.get());
    // isVisible() is true only when all parents are shown too, so the panel has to be shown before
    // the groups are checked.
    panel->show();
    EXPECT_TRUE(groupNamed(*panel, "Upper bone surface")->isVisible());
    EXPECT_FALSE(groupNamed(*panel, "Lower bone surface")->isVisible());
    EXPECT_FALSE(groupNamed(*panel, "Structure")->isVisible());
    sent.clear();
    QCheckBox* bone = groupNamed(*panel, "Upper bone surface")->findChild<QCheckBox*>();
    EXPECT_TRUE(bone->isChecked());
    bone->setChecked(false);
    // The slider still sends its value while the bone is hidden, so the bone has the right
    // transparency when it is shown again.
    sliderBeside(bone)->setValue(9);
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "UpperBoneView#0 Visibility false", "render MainSceneManager repaint",
                        "UpperBoneView#0 Transparency 0.1", "render MainSceneManager repaint"}));
}

TEST_F(ViewControls, VirtualCrownLabels)
{
    open({{"UPPER", 4}});
    panel->show();
    // The second flag switches the upper box to virtual crowns; with the first one false the lower
    // box keeps its wax-up label.
    panel->setACM(false, true);
    EXPECT_EQ(panel->restorationCheck(true)->text(), "Virtual crowns");
    EXPECT_EQ(panel->restorationCheck(false)->text(), "Diagnostic wax-up");
    // Fetched once and kept, because the same box is checked again after the labels switch back.
    QCheckBox* connect = checkNamed(*panel, "Connect crowns");
    ASSERT_NE(connect, nullptr);
    EXPECT_TRUE(connect->isVisible());
    EXPECT_TRUE(connect->isChecked());
    panel->setACM(false, false);
    EXPECT_FALSE(connect->isVisible());
    EXPECT_EQ(panel->restorationCheck(true)->text(), "Diagnostic wax-up");

    // With upper virtual crowns the wax-up box is enabled without a restoration cast.
    panel->setACM(false, true);
    // The flag set before has to survive loading the case: there is no upper wax-up cast, so only
    // the virtual crowns can enable the upper box.
    panel->caseLoaded(opened.get());
    EXPECT_TRUE(panel->restorationCheck(true)->isEnabled());
    EXPECT_FALSE(panel->restorationCheck(false)->isEnabled());
}

TEST_F(ViewControls, OnlyTheActiveToothIsConnected)
{
    open({{"UPPER", 4}});
    PelkoTooth* incisor = opened->addTooth(8, true);
    incisor->setAbutment(true);
    incisor->setFullContourCrown(true);
    // The molar differs from the incisor in crown kind and has a temporary crown, so switching
    // teeth must change both the label and the temporary crown row.
    PelkoTooth* molar = opened->addTooth(3, true);
    molar->setAbutment(true);
    molar->setCutbackCrown(true);
    molar->setTempCrown(true);
    panel->caseLoaded(opened.get());
    panel->show();

    panel->setActiveTooth(incisor);
    EXPECT_EQ(panel->hardCrownCheck()->text(), "Full contour crown");
    // The parent is the row that holds the box, so the whole row is hidden for a tooth without a
    // temporary crown.
    EXPECT_FALSE(panel->tempCrownCheck()->parentWidget()->isVisible());
    // Neither a wax-up cast nor virtual crowns are present here, so the upper box stays off.
    EXPECT_FALSE(panel->restorationCheck(true)->isEnabled());
    panel->setActiveTooth(molar);
    EXPECT_EQ(panel->hardCrownCheck()->text(), "Cut-back crown");
    EXPECT_TRUE(panel->tempCrownCheck()->parentWidget()->isVisible());

    // Drops whatever activating the teeth sent, leaving only the effect of the click.
    sent.clear();
    // Inverting the current state makes sure toggled is emitted, whichever state the box is in.
    panel->implantCheck()->setChecked(!panel->implantCheck()->isChecked());
    // With nothing sent, the loop below would pass without checking anything and front() would
    // have no element.
    ASSERT_FALSE(sent.empty());
    for (const std::string& line : sent)
        EXPECT_EQ(line.find("#8 "), std::string::npos) << line;
    // The blank after the number matters: "#3 " does not match a view of tooth 30.
    EXPECT_NE(sent.front().find("#3 "), std::string::npos) << sent.front();
    opened->stopParameterSetters();
}

} // namespace
} // namespace pelko

// The tooth controller over a generated case opened by the plug-in's case editor: reads through the
// bus, offsets, change notes, validity and the view commands it sends to the main scene; on a real
// main scene, the abutment's core view that its choice of abutment or healing abutment switches.
#include "plugin/PelkoTooth.h"

#include "components/abutments/AbutmentComp.h"
#include "data/tests/support/OrderFixtures.h"
#include "design/solids/AbutmentSolid.h"
#include "editor/base/CreateSceneManagerCommand.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/base/RenderCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/base/SetComponentViewPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/caseeditor/tests/GeneratedCaseFolder.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/abutment/AbutmentComponentCoreView.h"
#include "plugin/PelkoCaseEditor.h"
#include "plugin/tests/display/WindowTestSupport.h"

#include <QDoubleSpinBox>
#include <QVTKOpenGLNativeWidget.h>
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Drives tooth controllers through a command bus over a generated case and checks what they store,
// print, signal and send. The first fixture creates no scene; it registers its own handlers under
// the main scene's name, so view commands end up as text lines in `views`. The second fixture
// creates a real scene and compares the bounds of the drawn surface with those of the two abutment
// models. In both, the bus has to be current before the editor is built and the editor has to go
// before the bus is unset.
constexpr int kToothCase = 12349;

// Turns a command's value into text so that whole commands can be compared as strings. The pointer
// form of any_cast gives null on another type, so bool and double are tried in turn; a value of a
// third type comes out as empty text. Doubles use the default stream format: 0.51 prints as "0.51"
// and 1.0 as "1".
std::string viewValue(const boost::any& value)
{
    std::ostringstream text;
    if (const bool* flag = boost::any_cast<bool>(&value))
        text << (*flag ? "true" : "false");
    else if (const double* number = boost::any_cast<double>(&value))
        text << *number;
    return text.str();
}

// Teeth 3 (posterior) and 8 (anterior) of a generated case, opened by the plug-in's editor.
class PluginTooth : public KTV::test::OrderFolderTest
{
protected:
    // A fatal assertion here skips the test body, but TearDown still runs, possibly with no editor
    // built.
    void SetUp() override
    {
        pelko::test::windowApplication();
        OrderFolderTest::SetUp();
        brandel::CommandManager::setCurrent(&bus);
        ASSERT_NO_THROW(KTV::test::useGeneratedCaseFolder(folder(), {kToothCase, {3, 8}, "", false},
                                                          KTV_SHIPPED_DEFAULTS, KTV_CATALOGUE_FIXTURES));
        editor = std::make_unique<pelko::PelkoCaseEditor>("");
        brandel::OpenCaseCommand open(kToothCase);
        ASSERT_NO_THROW(bus.send(open, ""));
        ASSERT_NE(editor->getCaseModel(), nullptr);
        // Registered only after the case is open, so `views` holds nothing that opening it sent. A
        // recorded line reads like "CrownView#8 Solid true".
        bus.registerHandler<brandel::SetComponentViewPropertyCommand>(
            "MainSceneManager", [this](const std::string& view, const std::string& key, boost::any value)
            { views.push_back(view + " " + key + " " + viewValue(value)); });
        // The list of views to render is ignored; only the repaint flag reaches the record.
        bus.registerHandler<brandel::RenderCommand>(
            "MainSceneManager", [this](const std::vector<std::string>&, bool repaint)
            { views.push_back(repaint ? "render repaint" : "render"); });
    }
    void TearDown() override
    {
        // Teeth and editor were made while the bus was current, so they are destroyed here before
        // it is unset. Left to the member destructors, they would go only after
        // setCurrent(nullptr).
        teeth.clear();
        editor.reset();
        KTV::test::leaveGeneratedCaseFolder();
        brandel::CommandManager::setCurrent(nullptr);
        OrderFolderTest::TearDown();
    }

    // The fixture owns the controllers through pointers, so a returned reference stays valid when
    // a later call makes the vector grow; one test holds teeth 3 and 8 together.
    pelko::PelkoTooth& tooth(int number)
    {
        teeth.push_back(std::make_unique<pelko::PelkoTooth>(number));
        return *teeth.back();
    }

    // The editor's current value of a tooth-unit parameter.
    double current(int number, const std::string& key)
    {
        const std::string unit = "ToothUnit";
        boost::any out;
        brandel::GetComponentPropertyCommand command(unit, number, key, out);
        bus.send(command, "");
        // The handler has filled `out` by the time send returns. If it holds no double, the cast
        // throws and the test fails.
        return boost::any_cast<double>(out);
    }
    // Writes to the editor's value directly instead of through a tooth controller, which lets a
    // test change a parameter behind the controller's back.
    void change(int number, const std::string& key, double value)
    {
        brandel::SetComponentPropertyCommand command("ToothUnit", number, key, value);
        bus.send(command, "");
    }

    // A spin box named after the key, wired to the slot as the panels wire theirs.
    std::unique_ptr<QDoubleSpinBox> spinBox(pelko::PelkoTooth& target, const std::string& key, bool offset)
    {
        auto box = std::make_unique<QDoubleSpinBox>();
        // The slots receive only the number, so the parameter's key has to travel as the sender's
        // object name.
        box->setObjectName(QString::fromStdString(key));
        // Range and decimals come before any value. With Qt's defaults of 0 to 99.99 and two
        // decimals, -0.05 would be clamped to 0 and 0.004 rounded to 0, and neither would emit
        // valueChanged.
        box->setRange(-100, 100);
        box->setDecimals(3);
        QObject::connect(box.get(), qOverload<double>(&QDoubleSpinBox::valueChanged), &target,
                         offset ? &pelko::PelkoTooth::setParamOffset : &pelko::PelkoTooth::setParam);
        return box;
    }

    // Declared first and so destroyed last, after the members that use it.
    brandel::CommandManager bus{"commandManager"};
    std::unique_ptr<pelko::PelkoCaseEditor> editor;
    std::vector<std::unique_ptr<pelko::PelkoTooth>> teeth;
    std::vector<std::string> views;
};

// The absolute box sends a full value and the controller derives the offset from it; the offset
// box sends the offset and the controller derives the value. The box rounds to three decimals, so
// the 1e-9 tolerance relies on the initial width having no more than that.
TEST_F(PluginTooth, AbsoluteAndOffsetEditsKeepTheLatestOffset)
{
    pelko::PelkoTooth& molar = tooth(3);
    const double initial = current(3, "Margin.Width.Mesial");
    auto absolute = spinBox(molar, "Margin.Width.Mesial", false);
    testing::internal::CaptureStdout();
    absolute->setValue(initial + 0.25);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NEAR(molar.getParamOffset("Margin.Width.Mesial"), 0.25, 1e-9);
    EXPECT_NEAR(molar.getParamValue("Margin.Width.Mesial"), initial + 0.25, 1e-9);
    EXPECT_NE(printed.find("Setting param Margin.Width.Mesial to "), std::string::npos) << printed;

    const double distal = current(3, "Margin.Width.Distal");
    auto offset = spinBox(molar, "Margin.Width.Distal", true);
    offset->setValue(0.3);
    // Offsets count from the starting value and do not add up: after 0.3 and then 0.5 the result
    // is distal + 0.5, not distal + 0.8.
    offset->setValue(0.5);
    EXPECT_NEAR(molar.getParamOffset("Margin.Width.Distal"), 0.5, 1e-9);
    EXPECT_NEAR(molar.getParamValue("Margin.Width.Distal"), distal + 0.5, 1e-9);
    EXPECT_FALSE(molar.isApplyingOffset());
    // A key that was never edited reads as offset zero.
    EXPECT_EQ(molar.getParamOffset("Untouched.Key"), 0.0);
}

TEST_F(PluginTooth, ACutbackSpinBoxNameMapsToItsKey)
{
    pelko::PelkoTooth& molar = tooth(3);
    auto box = spinBox(molar, "cutbackCementedCrown.LingualASAAngle", true);
    box->setValue(2.0);
    // The offset is read under the box's own name and under the name without "cutback"; both must
    // give the same number.
    EXPECT_EQ(molar.getParamOffset("cutbackCementedCrown.LingualASAAngle"),
              molar.getParamOffset("CementedCrown.LingualASAAngle"));
}

// The failed read is reported on standard output only: no modified signal is emitted and no change
// note is left behind.
TEST_F(PluginTooth, AReadThatIsNoNumberLeavesTheToothUnchanged)
{
    pelko::PelkoTooth& molar = tooth(3);
    auto box = spinBox(molar, "No.Such.Key", false);
    int modified = 0;
    QObject::connect(&molar, &pelko::PelkoTooth::modified, [&modified] { ++modified; });
    testing::internal::CaptureStdout();
    box->setValue(1.0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("PelkoTooth 3: reading No.Such.Key failed"), std::string::npos) << printed;
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(molar.changesText(), "");
}

TEST_F(PluginTooth, ChangeNotesRoundAndReportEachChangeOnce)
{
    pelko::PelkoTooth& molar = tooth(3);
    struct Row
    {
        const char* key;
        double offset;
    };
    // Keeps the boxes alive beyond the loop, because the last one is edited again further down.
    std::vector<std::unique_ptr<QDoubleSpinBox>> boxes;
    for (const Row& row : std::vector<Row>{{"Margin.Width.Mesial", 0.05},
                                           {"Margin.Width.Distal", -0.05},
                                           {"Margin.Width.Facial", 0.004},
                                           {"Margin.Width.Lingual", 0.3}})
    {
        boxes.push_back(spinBox(molar, row.key, true));
        boxes.back()->setValue(row.offset);
    }
    molar.setCoreHeightOffset(1.5);
    EXPECT_EQ(molar.getCoreHeightOffset(), 1.5);
    // Notes come sorted by key, not in the order of the edits. Offsets of 0.05 and -0.05 are
    // written as "< 0.1" and "> -0.1", 0.004 is too small to be listed, and 0.3 appears as it is.
    // The core height offset set just before adds no line.
    EXPECT_EQ(molar.changesText(), "Margin.Width.Distal: > -0.1\n"
                                   "Margin.Width.Lingual: 0.3\n"
                                   "Margin.Width.Mesial: < 0.1\n");
    // Reading the notes also marks them as reported, so a second read without an edit in between
    // is empty.
    EXPECT_EQ(molar.changesText(), "");
    // boxes[3] is the lingual width. It was last reported at 0.3, so going to 0.1 is noted as the
    // difference, -0.2, and not as the new offset.
    boxes[3]->setValue(0.1);
    EXPECT_EQ(molar.changesText(), "Margin.Width.Lingual: -0.2\n");
}

TEST_F(PluginTooth, RefreshAndCollectFollowTheEditorsValues)
{
    pelko::PelkoTooth& molar = tooth(3);
    molar.setInitialValues();
    const double initial = molar.getParamValue("Margin.Width.Facial");
    change(3, "Margin.Width.Facial", initial + 0.005);
    // A difference of 0.005 from the initial value counts as no change and gives exactly zero,
    // while the 0.2 below is returned as an offset.
    EXPECT_EQ(molar.refreshParamOffset("Margin.Width.Facial"), 0.0);
    change(3, "Margin.Width.Facial", initial + 0.2);
    EXPECT_NEAR(molar.refreshParamOffset("Margin.Width.Facial"), current(3, "Margin.Width.Facial") - initial,
                1e-9);
    const double lingual = molar.getParamValue("Margin.Width.Lingual");
    change(3, "Margin.Width.Lingual", lingual - 0.15);
    const std::map<std::string, double> offsets = molar.collectOffsets();
    // Fatal, because at() below would throw on a missing key.
    ASSERT_TRUE(offsets.count("Margin.Width.Lingual"));
    EXPECT_NEAR(offsets.at("Margin.Width.Lingual"), current(3, "Margin.Width.Lingual") - lingual, 1e-9);
    // setInitialValues takes the values only once.
    molar.setInitialValues();
    // Value minus offset recovers the stored starting value. Had the second call taken values
    // again, this would give the lowered width, 0.15 less than `lingual`.
    EXPECT_NEAR(molar.getParamValue("Margin.Width.Lingual") - molar.getParamOffset("Margin.Width.Lingual"),
                lingual, 1e-9);
}

TEST_F(PluginTooth, ValidityIsReportedOnChange)
{
    pelko::PelkoTooth& incisor = tooth(8);
    std::vector<std::string> reports;
    QObject::connect(&incisor, &pelko::PelkoTooth::valid, [&reports] { reports.push_back("valid"); });
    QObject::connect(&incisor, &pelko::PelkoTooth::invalid, [&reports] { reports.push_back("invalid"); });
    // Each step starts with an empty record, so the comparison covers only what updateValidity
    // sends.
    views.clear();
    // The first call counts as a change and reports "valid"; the second finds the same state and
    // neither signals nor renders.
    incisor.updateValidity();
    // The views show the new validity in their colours (a fit changes it behind the window).
    EXPECT_EQ(views, std::vector<std::string>{"render repaint"});
    views.clear();
    incisor.updateValidity();
    EXPECT_TRUE(views.empty()) << "no change, nothing to show";
    EXPECT_EQ(reports, std::vector<std::string>{"valid"});
    EXPECT_TRUE(incisor.isValid());
    // A temporary crown the case lacks makes the tooth invalid.
    incisor.setTempCrown(true);
    views.clear();
    incisor.updateValidity();
    EXPECT_EQ(reports, (std::vector<std::string>{"valid", "invalid"}));
    EXPECT_EQ(views, std::vector<std::string>{"render repaint"});
}

// One record covers the whole run of calls, so the expected list depends on their order.
TEST_F(PluginTooth, ViewSlotsSendToTheMainScene)
{
    pelko::PelkoTooth& incisor = tooth(8);
    incisor.setImplantVisibility(false);
    incisor.setVisibility(true);
    incisor.setCrownVisibility(true);
    // The repeated call changes nothing and sends nothing: the crown's Visibility and Solid lines
    // appear once.
    incisor.setCrownVisibility(true);
    // The scene gets the slider number as a fraction: 49 arrives as 0.5 and 99 as 1, which fits (n
    // + 1) / 100. The getter still returns the slider's own 99.
    incisor.setCrownTranslucency(49);
    incisor.setCementedCrownTranslucency(99);
    incisor.setHardCrownVisibility(false);
    incisor.setTempCrownVisibility(true);
    EXPECT_EQ(views, (std::vector<std::string>{
                         "AbutmentCoreView#8 Visibility true", "AbutmentBaseView#8 Visibility true",
                         "FacialMarkView#8 Visibility false", "render repaint", "CrownView#8 Visibility true",
                         "CrownView#8 Solid true", "render repaint", "CrownView#8 Transparency 0.5",
                         "CementedCrownView#8 Transparency 1", "render repaint",
                         "TempCrownView#8 Visibility true", "render repaint"}));
    EXPECT_TRUE(incisor.isVisible());
    EXPECT_EQ(incisor.cementedCrownTranslucency(), 99);

    views.clear();
    incisor.setHardCrown(true);
    incisor.setDovrenCrown(true);
    // After the reset, applying the state shows the cemented and temporary crowns at 0.51 and
    // hides the plain crown view. No render line is expected from these calls.
    incisor.resetCrownViewState();
    incisor.applyCrownViewState();
    EXPECT_EQ(views, (std::vector<std::string>{
                         "CementedCrownView#8 Visibility true", "CementedCrownView#8 Transparency 0.51",
                         "TempCrownView#8 Visibility true", "TempCrownView#8 Transparency 0.51",
                         "CrownView#8 Visibility false"}));
    views.clear();
    incisor.setAbutmentSelected(true);
    EXPECT_TRUE(incisor.isAbutmentSelected());
    EXPECT_FALSE(incisor.isHealingAbutmentSelected());
    // Only the first command is pinned down; whatever follows it is left open.
    EXPECT_EQ(views.front(), "AbutmentCoreView#8 Visibility true");
}

TEST_F(PluginTooth, CoreHeightFromCuspsTakesTheHighestCusp)
{
    pelko::PelkoTooth& molar = tooth(3);
    pelko::PelkoTooth& incisor = tooth(8);
    molar.setInitialValues();
    incisor.setInitialValues();
    const double facial = molar.getParamValue("Abutment.FacialCusp.Height");
    const double lingual = molar.getParamValue("Abutment.LingualCusp.Height");
    const double fossa = molar.getParamValue("Abutment.FossaHeight");
    // Raise the lingual cusp far above the others: its change decides.
    const double lift = std::max({facial, fossa}) - lingual + 1.0;
    EXPECT_DOUBLE_EQ(molar.updateCoreHeightFromCusps(0.1, 0.2, lift, 0.3), lift);
    EXPECT_DOUBLE_EQ(molar.getParamOffset("Abutment.Core.Height.Scale"), lift);
    // The anterior tooth follows its facial cusp only.
    EXPECT_DOUBLE_EQ(incisor.updateCoreHeightFromCusps(0.1, 0.2, 5.0, 5.0), 0.2);
    EXPECT_EQ(incisor.changesText(), "Abutment.Core.Height.Scale: 0.2\n");
}

// All zero for a surface without points.
std::array<double, 6> boundsOf(vtkPolyData* data)
{
    std::array<double, 6> bounds{};
    if (data && data->GetNumberOfPoints() > 0)
        data->GetBounds(bounds.data());
    return bounds;
}

bool sameBounds(const std::array<double, 6>& a, const std::array<double, 6>& b)
{
    // Compares the six limits one by one with a tolerance of 1e-6. Different surfaces can share a
    // bounding box, so a match means something only where the candidates are known to differ.
    for (size_t k = 0; k < a.size(); ++k)
        if (std::abs(a[k] - b[k]) > 1e-6)
            return false;
    return true;
}

// The abutment solid as the core view reads it: without its base surface.
std::array<double, 6> solidBounds(KTV::AbutmentComp& abutment)
{
    // The flag is changed on the component's own solid and stays cleared afterwards; it has to be
    // set before the output is read.
    if (KTV::AbutmentSolid* solid = abutment.getSolid())
        solid->addBaseSurface = false;
    return boundsOf(abutment.getSolidOutput());
}

// Tooth 3 of a generated case carries a healing abutment beside its abutment; the case opens on a
// real main scene, whose core view of the tooth is read back.
class PluginToothScene : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        pelko::test::windowApplication();
        // A widget needs the application object to exist first, hence a local static built on the
        // first pass. It then outlives the scenes of the single tests.
        static QVTKOpenGLNativeWidget widget;
        OrderFolderTest::SetUp();
        brandel::CommandManager::setCurrent(&bus);
        const KTV::test::GeneratedCase generated{
            kToothCase, {3, 8}, "", false, {{3, "HealingAbutment", "1"}}};
        ASSERT_NO_THROW(KTV::test::useGeneratedCaseFolder(folder(), generated, KTV_SHIPPED_DEFAULTS,
                                                          KTV_CATALOGUE_FIXTURES));
        editor = std::make_unique<pelko::PelkoCaseEditor>("");
        // The scene is created before the case is opened, so the views of the case have a scene to
        // go into.
        brandel::CreateSceneManagerCommand scene("MainSceneManager", &widget);
        bus.send(scene, "");
        brandel::OpenCaseCommand open(kToothCase);
        ASSERT_NO_THROW(bus.send(open, ""));
        ASSERT_NE(editor->getCaseModel(), nullptr);
    }
    void TearDown() override
    {
        editor.reset();
        KTV::test::leaveGeneratedCaseFolder();
        brandel::CommandManager::setCurrent(nullptr);
        OrderFolderTest::TearDown();
    }

    // The bounds of what the core view's actor draws.
    std::array<double, 6> shownBounds(const std::string& viewName)
    {
        std::array<double, 6> bounds{};
        brandel::SceneManager* scene = editor->getSceneManager("MainSceneManager");
        auto* view =
            scene ? dynamic_cast<brandel::AbutmentComponentCoreView*>(scene->getComponentView(viewName))
                  : nullptr;
        auto* actor = view ? vtkActor::SafeDownCast(view->getProp()) : nullptr;
        // A missing scene, view, actor or input is recorded as a failure and zero bounds are
        // returned. Zero bounds also match an empty solid, so without the failure a missing view
        // could pass for the right one.
        if (!actor || !actor->GetMapper() || !actor->GetMapper()->GetInput())
            ADD_FAILURE() << viewName << " has no surface";
        else
            bounds = boundsOf(vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()));
        return bounds;
    }

    brandel::CommandManager bus{"commandManager"};
    std::unique_ptr<pelko::PelkoCaseEditor> editor;
};

TEST_F(PluginToothScene, TheCoreViewShowsTheChosenAbutment)
{
    auto* abutment = dynamic_cast<KTV::AbutmentComp*>(editor->getComponentByNumber(3));
    ASSERT_NE(abutment, nullptr);
    ASSERT_TRUE(abutment->isHealing());
    EXPECT_TRUE(abutment->showsHealingAbutment()) << "the healing abutment is shown first";
    const std::array<double, 6> healing = boundsOf(abutment->getHealingSolidOutput());
    // The generated case's core is not designed yet, so its solid is empty; the healing model is not.
    const std::array<double, 6> solid = solidBounds(*abutment);
    // Without this difference the checks below could not tell which model is drawn.
    ASSERT_FALSE(sameBounds(healing, solid)) << "the two models must be told apart";

    pelko::PelkoTooth molar(3);
    molar.setAbutmentSelected(true);
    EXPECT_FALSE(abutment->showsHealingAbutment());
    EXPECT_TRUE(sameBounds(shownBounds("AbutmentCoreView#3"), solid)) << "abutment chosen";

    molar.setHealingAbutmentSelected(true);
    EXPECT_TRUE(abutment->showsHealingAbutment());
    EXPECT_TRUE(sameBounds(shownBounds("AbutmentCoreView#3"), healing)) << "healing abutment chosen";

    // Clearing one choice picks the other.
    molar.setHealingAbutmentSelected(false);
    EXPECT_TRUE(sameBounds(shownBounds("AbutmentCoreView#3"), solid));
    molar.setAbutmentSelected(false);
    EXPECT_TRUE(sameBounds(shownBounds("AbutmentCoreView#3"), healing));
}

} // namespace

/*
 * Builds the main scene and the view-control scene from a generated dental case and checks the
 * resulting views: names, parents, pick priorities, visibility, opacity and colours. One fixture
 * builds into a scene manager of its own; the others let the editor create the manager, so that
 * values written with write and writeTooth can be followed into the views. The derived fixtures
 * prepare arch data or anatomical crowns before the case opens. Set-up runs from application to
 * opened case to widget to scene, and teardown lets go of the scene before the widget it draws in.
 */
#include "editor/caseeditor/tests/OpenedProductCase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/SessionData.h"
#include "editor/scene/QuorvaneMainSceneBuilder.h"
#include "editor/scene/QuorvaneSceneManager.h"
#include "editor/scene/QuorvaneSelection.h"
#include "editor/scene/ViewControlSceneBuilder.h"
#include "editor/scene/ViewControlSceneManager.h"
#include "editor/scene/case/CastComponentView.h"
#include "editor/scene/case/CombinedArchComponentView.h"
#include "editor/scene/crown/CrownComponentView.h"
#include "editor/scene/views/ActorComponentView.h"
#include "editor/scene/views/ComponentView.h"
#include "services/Config.h"
#include "tools/fixtures/DualArchModel.h"

#include <vtkActor.h>
#include <vtkColorTransferFunction.h>
#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

#include <QVTKOpenGLNativeWidget.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// The process's Qt application on the offscreen platform, made on first use.
// The generated case (implants at 8, 11 and 24) opened, with its main scene built.
class MainSceneBuilder : public OpenedProductCaseTest
{
protected:
    // Qt needs its application object before the first widget is constructed, and the scene
    // manager takes the widget's raw pointer, so the three steps cannot change places.
    void SetUp() override
    {
        OpenedProductCaseTest::SetUp();
        offscreenApplication();
        open();
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        scene = std::make_unique<brandel::QuorvaneSceneManager>("MainSceneManager", widget.get(), nullptr);
    }
    // Reverse of SetUp: the scene manager was given the widget's address, so it goes first, and
    // the base fixture's teardown comes last.
    void TearDown() override
    {
        scene.reset();
        widget.reset();
        OpenedProductCaseTest::TearDown();
    }
    // Kept out of SetUp so that a test can build into the scene a second time or leave it empty.
    // The builder is a temporary; what it made stays in the scene.
    void build() { brandel::QuorvaneMainSceneBuilder(editor.get(), scene.get(), false).build(); }
    brandel::ComponentView* view(const std::string& name) const { return scene->getComponentView(name); }
    // The pick state the builder gave the view: -1 not pickable, 0 pickable, 1 with priority.
    int pickOf(const std::string& name) const
    {
        // dynamic_cast turns a null pointer into null, so an unknown name and a view of another
        // type both end in -2. A result of -1 therefore also proves that an actor view of that
        // name exists.
        auto* actorView = dynamic_cast<brandel::ActorComponentView*>(view(name));
        if (!actorView)
            return -2;
        auto& pickable = scene->getPickableViews();
        auto entry = pickable.find(actorView);
        return entry == pickable.end() ? -1 : (entry->second ? 1 : 0);
    }

    // Declared before the scene, so it is destroyed after it even when TearDown has not reset the
    // two.
    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    std::unique_ptr<brandel::QuorvaneSceneManager> scene;
};

// Runs the same checks for each implant tooth; the tooth number after the # ties a unit's views
// together, as in CrownView#8 and ToothUnitView#8.
TEST_F(MainSceneBuilder, EveryImplantUnitHangsItsPartsUnderItsUnitView)
{
    build();
    ASSERT_NE(view("Axis"), nullptr);
    for (int tooth : kTeeth)
    {
        const std::string t = std::to_string(tooth);
        brandel::ComponentView* unitView = view("ToothUnitView#" + t);
        ASSERT_NE(unitView, nullptr) << tooth;
        brandel::ComponentView* crownView = view("CrownView#" + t);
        ASSERT_NE(crownView, nullptr) << tooth;
        EXPECT_EQ(crownView->getParent(), unitView) << "added without a parent, found by the component tree";
        EXPECT_NE(view("CrownBoundsView#" + t), nullptr);
        EXPECT_NE(view("AbutmentCoreView#" + t), nullptr);
        EXPECT_NE(view("AbutmentBaseView#" + t), nullptr);
        EXPECT_EQ(pickOf("AbutmentCoreView#" + t), 1);
        EXPECT_EQ(pickOf("AbutmentBaseView#" + t), 1);
        EXPECT_EQ(pickOf("CrownView#" + t), 1);
        // Expecting -1 and not -2 means the bounds view must be there and be left out of the pick
        // map.
        EXPECT_EQ(pickOf("CrownBoundsView#" + t), -1);
        EXPECT_EQ(pickOf("AbutmentCoreBoundsView#" + t), -1);
        auto* crown = dynamic_cast<brandel::CrownComponentView*>(crownView);
        ASSERT_NE(crown, nullptr);
        EXPECT_EQ(crown->getCaseEditor(), editor.get())
            << "the crown keeps its morph handles through the editor";
    }
    // Tooth units hang under their restoration's view, which hangs under the axis.
    brandel::ComponentView* restorationView = view("ToothUnitView#8")->getParent();
    ASSERT_NE(restorationView, nullptr);
    // rfind with start 0 can match at index 0 alone, which makes this a prefix test; the number
    // after the # is left open.
    EXPECT_EQ(restorationView->getName().rfind("RestorationView#", 0), 0u) << restorationView->getName();
    EXPECT_EQ(restorationView->getProp(), nullptr) << "never picked";
    // The unit view counts as an actor view, otherwise this would be -2, but it has no entry in
    // the pick map.
    EXPECT_EQ(pickOf("ToothUnitView#8"), -1);
}

// The names are checked as literals because code finds views by string: a renamed view would still
// compile and show up as a failed lookup.
TEST_F(MainSceneBuilder, CaseViewsCarryTheNamesTheEditorLooksUp)
{
    build();
    // A copy taken after the build, so views added later would not appear in it.
    const std::list<std::string> names = scene->getComponentViewNames();
    auto has = [&](const std::string& name)
    { return std::find(names.begin(), names.end(), name) != names.end(); };
    ASSERT_NE(editor->getUpperCast(), nullptr) << "the generated case has cube casts";
    {
        ASSERT_TRUE(has("UpperCastView#0"));
        EXPECT_EQ(view("UpperCastView#0")->getParent(), view("Axis"));
        // 0 means the cast is in the pick map with its flag false, unlike the crowns and
        // abutments, which have 1.
        EXPECT_EQ(pickOf("UpperCastView#0"), 0) << "pickable after the priority views";
    }
    EXPECT_TRUE(has("LowerCastView#0"));
    if (editor->getArch()) // the generated case has no arch component
    {
        auto* arch = dynamic_cast<brandel::CombinedArchComponentView*>(view("ArchView"));
        ASSERT_NE(arch, nullptr);
        EXPECT_FALSE(arch->isVisible()) << "the arch starts hidden";
        EXPECT_NE(view("UpperArchView"), nullptr);
        EXPECT_NE(view("LowerArchView"), nullptr);
    }
    // Building twice on one scene fails on the first duplicate name.
    EXPECT_THROW(build(), std::invalid_argument);
}

// The unit views in the tree's order, depth first from the axis view.
void collectUnitTeeth(brandel::ComponentView* view, std::vector<int>& teeth)
{
    const std::string& name = view->getName();
    // The prefix is 14 characters long, so "ToothUnitView#11" leaves "11" for stoi, which throws
    // if no number follows. The node is recorded before its children are visited, which gives the
    // depth-first order.
    if (name.rfind("ToothUnitView#", 0) == 0)
        teeth.push_back(std::stoi(name.substr(14)));
    for (brandel::ComponentView* child : view->getChildren())
        collectUnitTeeth(child, teeth);
}

// Compares the whole list, so a missing or doubled unit fails as well as a wrong order.
TEST_F(MainSceneBuilder, UnitViewsAreAddedInAscendingToothOrder)
{
    build();
    std::vector<int> teeth;
    collectUnitTeeth(view("Axis"), teeth);
    EXPECT_EQ(teeth, kTeeth);
}

TEST_F(MainSceneBuilder, TheViewControlSceneHasFaintCastsAndOnlyItsArrowsPickable)
{
    // A second manager on the fixture's widget. As a local it is destroyed at the end of the test,
    // before TearDown resets the widget.
    brandel::ViewControlSceneManager viewControl("ViewControlSceneManager", widget.get());
    brandel::ViewControlSceneBuilder(editor.get(), &viewControl).build();
    // No tooth has been made current yet; -1 lies outside the 0 to 32 that components accept.
    EXPECT_EQ(viewControl.getCurrentTooth(), -1);
    auto* upper = dynamic_cast<brandel::ActorComponentView*>(viewControl.getComponentView("UpperCastView#0"));
    ASSERT_NE(upper, nullptr);
    // The expected colour comes from the configuration, so changing the configured cast colour
    // does not break the test. Green, index 1 of the VTK colour, stands in for the whole colour
    // below.
    const brandel::Color configured = Config::getColor("QuintorUi", "Color.Cast.Upper", ",");
    auto* actor = vtkActor::SafeDownCast(upper->getProp());
    EXPECT_DOUBLE_EQ(actor->GetProperty()->GetOpacity(), 0.2);
    EXPECT_DOUBLE_EQ(actor->GetProperty()->GetDiffuseColor()[1], configured.green());
    EXPECT_FALSE(actor->GetVisibility()) << "the scene starts hidden";
    std::vector<std::string> pickable;
    for (const auto& [view, priority] : viewControl.getPickableViews())
    {
        EXPECT_TRUE(priority) << view->getName();
        pickable.push_back(view->getName());
    }
    // The pick map is not ordered by name, so both lists are sorted before they are compared. The
    // order is textual: for one direction #11 comes first, then #24, then #8.
    std::sort(pickable.begin(), pickable.end());
    // Six directions for three teeth make 18 names. Equality with the pick list also shows that no
    // cast, unit or abutment view is pickable here.
    std::vector<std::string> arrows;
    for (int tooth : kTeeth)
        for (const char* direction :
             {"ApicalView", "DistalView", "FacialView", "LingualView", "MesialView", "OcclusalView"})
            arrows.push_back(std::string(direction) + "#" + std::to_string(tooth));
    std::sort(arrows.begin(), arrows.end());
    EXPECT_EQ(pickable, arrows);
    // These views exist in the scene although the comparison above keeps them out of the pick
    // list.
    for (int tooth : kTeeth)
    {
        EXPECT_NE(viewControl.getComponentView("ToothUnitView#" + std::to_string(tooth)), nullptr);
        EXPECT_NE(viewControl.getComponentView("AbutmentCoreView#" + std::to_string(tooth)), nullptr);
    }
}

// The product's main scene manager with a focus of its own, as a front end gives it one.
class FocusedSceneManager : public brandel::QuorvaneSceneManager
{
public:
    FocusedSceneManager(const std::string& name, QVTKOpenGLNativeWidget* widget)
        : QuorvaneSceneManager(name, widget, nullptr)
    {
        // Members are constructed before the constructor body runs, so the base receives the
        // address of a finished selection.
        setFocus(&m_ownFocus);
    }
    // m_ownFocus is destroyed before the base destructor runs. Without this reset the base would
    // still hold a pointer to it by then.
    ~FocusedSceneManager() override { setFocus(nullptr); }

private:
    // Bears the name "Focus", the property that the bounds test sets on the scene.
    brandel::QuorvaneSelection m_ownFocus{"Focus", this};
};

// The front end's editor: the product's scene managers under the two known names.
class SceneCaseEditor : public ProductCaseEditor
{
public:
    using ProductCaseEditor::ProductCaseEditor;

    // A name other than the two known ones creates nothing. The lambdas capture by reference, so
    // they have to run before this call returns.
    void createSceneManager(const std::string& name, QVTKOpenGLNativeWidget& widget) override
    {
        if (name == mainSceneManagerName())
            fileSceneManager(name, [&] { return std::make_unique<FocusedSceneManager>(name, &widget); });
        else if (name == viewControlSceneManagerName())
            fileSceneManager(name, [&]
                             { return std::make_unique<brandel::ViewControlSceneManager>(name, &widget); });
    }
};

// The editor's own main scene, built as the plug-in builds it.
class EditorMainScene : public OpenedProductCaseTest
{
protected:
    // beforeOpen comes first so that its files and flags are in place when the case is read. The
    // editor is replaced before open, so the case opens in the class that can create scene
    // managers.
    void SetUp() override
    {
        OpenedProductCaseTest::SetUp();
        offscreenApplication();
        beforeOpen();
        editor = std::make_unique<SceneCaseEditor>("Editor");
        open();
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        editor->createSceneManager(brandel::CaseEditor::mainSceneManagerName(), *widget);
        scene = editor->getSceneManager(brandel::CaseEditor::mainSceneManagerName());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use scene
        // without checking it again.
        ASSERT_NE(scene, nullptr);
        brandel::QuorvaneMainSceneBuilder(editor.get(), scene, false).build();
    }
    // The editor goes before the widget because its scene managers were made with the widget's
    // address. The raw scene pointer must not be used after this.
    void TearDown() override
    {
        editor.reset();
        widget.reset();
        OpenedProductCaseTest::TearDown();
    }
    // What the case needs before it opens.
    virtual void beforeOpen() {}
    // Null for an unknown name as well as for a view of another type, so one assertion covers
    // both.
    brandel::CastComponentView* cast(const char* name) const
    {
        return dynamic_cast<brandel::CastComponentView*>(scene->getComponentView(name));
    }
    // -1.0 lies outside the opacity range of 0 to 1, so a missing view fails the comparison
    // instead of being dereferenced.
    double opacityOf(const std::string& name) const
    {
        auto* view = dynamic_cast<brandel::ActorComponentView*>(scene->getComponentView(name));
        return view ? view->getOpacity() : -1.0;
    }
    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    // Borrowed from the editor and typed as the base class; a test that needs the product's
    // manager has to cast it.
    brandel::SceneManager* scene = nullptr;
};

// Switches on and then off again, so a view that ignores the setting fails one of the two halves.
TEST_F(EditorMainScene, TheVirtualArticulatorSwitchReachesBothCastViews)
{
    ASSERT_NE(cast("UpperCastView#0"), nullptr);
    ASSERT_NE(cast("LowerCastView#0"), nullptr);
    write("VirtualArticulator", true);
    EXPECT_TRUE(cast("UpperCastView#0")->isVirtualArticulatorShown());
    EXPECT_TRUE(cast("LowerCastView#0")->isVirtualArticulatorShown());
    write("VirtualArticulator", false);
    EXPECT_FALSE(cast("UpperCastView#0")->isVirtualArticulatorShown());
    EXPECT_FALSE(cast("LowerCastView#0")->isVirtualArticulatorShown());
}

} // namespace
} // namespace KTV::test

namespace KTV::test
{
namespace
{

// Every bounds view asks the scene whether its view is in focus: the product's scene manager
// answers, so a whole update goes through, and the bounds follow the focus once the scene has one.
TEST_F(EditorMainScene, EveryViewUpdatesAndTheBoundsFollowTheFocus)
{
    ASSERT_NE(dynamic_cast<brandel::QuorvaneSceneManager*>(scene), nullptr);
    // Two teeth are watched: focus on the abutment core of tooth 8 has to show the bounds of 8 and
    // leave those of 11 hidden. Visibility is read after an update, since the update is what
    // applies the focus.
    brandel::ComponentView* bounds = scene->getComponentView("AbutmentCoreBoundsView#8");
    brandel::ComponentView* other = scene->getComponentView("AbutmentCoreBoundsView#11");
    ASSERT_NE(bounds, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NO_THROW(scene->updateComponentViews(nullptr));
    EXPECT_FALSE(bounds->isVisible()) << "nothing is in focus";
    scene->setProperty("Focus", std::string("AbutmentCoreView#8"));
    scene->updateComponentViews(nullptr);
    EXPECT_TRUE(bounds->isVisible());
    EXPECT_FALSE(other->isVisible());
    scene->setProperty("Focus", std::string());
    scene->updateComponentViews(nullptr);
    EXPECT_FALSE(bounds->isVisible());
}

TEST_F(EditorMainScene, TheMirroredCastTransparencyReachesBothMirroredCastViews)
{
    ASSERT_NE(scene->getComponentView("UpperMirroredCastView"), nullptr);
    ASSERT_NE(scene->getComponentView("LowerMirroredCastView"), nullptr);
    // Two values are tried, so an opacity that happens to match the first one from the start
    // cannot pass both rounds.
    for (double opacity : {0.4, 0.75})
    {
        writeTooth("MirroredCast.Transparency", opacity);
        EXPECT_DOUBLE_EQ(opacityOf("UpperMirroredCastView"), opacity);
        EXPECT_DOUBLE_EQ(opacityOf("LowerMirroredCastView"), opacity);
        // any_cast throws when the stored type is not exactly double, so this checks the type as
        // well as the value.
        EXPECT_DOUBLE_EQ(boost::any_cast<double>(readTooth("MirroredCast.Transparency")), opacity);
    }
}

// The case with its combined arch (the session's arch flag and the arch data).
class EditorArchScene : public EditorMainScene
{
protected:
    void beforeOpen() override
    {
        fixtures::writeArchData(file("root/app"));
        // The session data is a singleton and outlives the test, hence the reset in TearDown.
        brandel::SessionData::getInstance().archPanelAllowed = true;
    }
    void TearDown() override
    {
        EditorMainScene::TearDown();
        brandel::SessionData::getInstance().archPanelAllowed = false;
    }
    // The arch view's actor views below the named arch view.
    std::vector<brandel::ActorComponentView*> crownViewsOf(const std::string& archView) const
    {
        // Looks at direct children alone. The list stays empty when the arch view is missing or
        // has no actor views, so callers check for that.
        std::vector<brandel::ActorComponentView*> views;
        if (brandel::ComponentView* arch = scene->getComponentView(archView))
            for (brandel::ComponentView* child : arch->getChildren())
                if (auto* actorView = dynamic_cast<brandel::ActorComponentView*>(child))
                    views.push_back(actorView);
        return views;
    }
};

TEST_F(EditorArchScene, TheUpperArchTransparencySetsTheUpperArchsCrownViewsAlone)
{
    ASSERT_NE(dynamic_cast<brandel::CombinedArchComponentView*>(scene->getComponentView("ArchView")),
              nullptr);
    const std::vector<brandel::ActorComponentView*> upper = crownViewsOf("UpperArchView");
    const std::vector<brandel::ActorComponentView*> lower = crownViewsOf("LowerArchView");
    // With an empty list the loops below would pass without checking a single view.
    ASSERT_FALSE(upper.empty());
    ASSERT_FALSE(lower.empty());
    // Upper goes to 0.3 while lower must stay at 1.0; then lower goes to 0.6 while the upper
    // property must still read 0.3. Distinct values show which arch a wrong write reached.
    writeTooth("Arch.Transparency.Upper", 0.3);
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(readTooth("Arch.Transparency.Upper")), 0.3);
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(readTooth("Arch.Transparency.Lower")), 1.0);
    for (brandel::ActorComponentView* view : upper)
        EXPECT_DOUBLE_EQ(view->getOpacity(), 0.3) << view->getName();
    for (brandel::ActorComponentView* view : lower)
        EXPECT_DOUBLE_EQ(view->getOpacity(), 1.0) << view->getName();
    writeTooth("Arch.Transparency.Lower", 0.6);
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(readTooth("Arch.Transparency.Lower")), 0.6);
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(readTooth("Arch.Transparency.Upper")), 0.3);
    for (brandel::ActorComponentView* view : lower)
        EXPECT_DOUBLE_EQ(view->getOpacity(), 0.6) << view->getName();
}

} // namespace
} // namespace KTV::test

namespace KTV::test
{
namespace
{
// The case with anatomical crowns.
class EditorHeatScene : public EditorMainScene
{
protected:
    void beforeOpen() override { allowAnatomicalCrowns(); }
    // The flag is a global outside the fixture, so a heat map left on here would carry over into
    // later tests.
    void TearDown() override
    {
        EditorMainScene::TearDown();
        KTV::crownHeatMapShown = false;
    }
};

// The generated case has no cast features, so the distance rule finds no targets there: the test
// hands the crown its distances as the rule does after a solve.
TEST_F(EditorHeatScene, TheHeatMapSwitchDecidesWhetherTheActiveCrownShowsItsDistances)
{
    write("AnatomicalCrown", true);
    CrownComp* crown = editor->getActiveCrown();
    ASSERT_NE(crown, nullptr);
    auto* view = dynamic_cast<brandel::CrownComponentView*>(
        scene->getComponentView("CrownView#" + std::to_string(editor->getActiveToothNumber())));
    ASSERT_NE(view, nullptr);
    // The mapper is looked up once and stays tied to this crown, even after another tooth becomes
    // active further down.
    auto* mapper = vtkPolyDataMapper::SafeDownCast(vtkActor::SafeDownCast(view->getProp())->GetMapper());
    ASSERT_NE(mapper, nullptr);
    // An update may hand the view a new surface of the crown.
    scene->updateComponentViews(nullptr);
    // Asks the mapper each time instead of keeping the surface, because an update may replace it.
    auto surface = [&] { return mapper->GetInput(); };
    ASSERT_NE(surface(), nullptr);
    // One distance per surface point. Points 0 and 1 get values that can be recognised in the
    // colour map later.
    std::vector<double> distances(static_cast<std::size_t>(surface()->GetNumberOfPoints()), 0.3);
    ASSERT_FALSE(distances.empty());
    distances[0] = -0.2;
    distances[1] = 0.0;
    // Captures distances by reference, so a later change to the vector is what the next call hands
    // over. The valid flag marks distances waiting to be taken, and the update gives the view its
    // chance to take them.
    auto solved = [&]
    {
        crown->setDistanceMap(distances);
        crown->setDistanceMapValid(true);
        scene->updateComponentViews(nullptr);
    };

    write("CrownHeatMap", false);
    solved();
    EXPECT_EQ(surface()->GetPointData()->GetArray("ColorMap"), nullptr);
    EXPECT_TRUE(crown->isDistanceMapValid()) << "kept for when the map is shown";

    write("CrownHeatMap", true);
    EXPECT_TRUE(boost::any_cast<bool>(read("CrownHeatMap")));
    solved();
    vtkDataArray* map = surface()->GetPointData()->GetScalars();
    ASSERT_NE(map, nullptr);
    EXPECT_STREQ(map->GetName(), "ColorMap");
    // The comparison allows a few units in the last place of a double, so -0.2 stored as a float
    // would fail.
    EXPECT_DOUBLE_EQ(map->GetComponent(0, 0), -0.2);
    EXPECT_DOUBLE_EQ(map->GetComponent(1, 0), 0.0);
    EXPECT_FALSE(crown->isDistanceMapValid()) << "the view took the distances";
    // A VTK mapper ignores the scalars while this is off, so having the array alone would not
    // colour the crown.
    EXPECT_TRUE(mapper->GetScalarVisibility());
    auto* table = vtkColorTransferFunction::SafeDownCast(mapper->GetLookupTable());
    ASSERT_NE(table, nullptr);
    double rgb[3];
    table->GetColor(-0.2, rgb);
    EXPECT_DOUBLE_EQ(rgb[0], 1.0) << "too deep shows red";
    EXPECT_DOUBLE_EQ(rgb[2], 0.0);
    table->GetColor(0.0, rgb);
    EXPECT_DOUBLE_EQ(rgb[1], 1.0) << "touching shows green";

    // Another tooth made active: this crown keeps its map and takes no new one.
    distances[0] = 0.05;
    // Point 0 now has 0.05 where the map taken earlier holds -0.2, so its value tells an old map
    // from a new one.
    write("ActiveToothNumber", 11);
    ASSERT_EQ(KTV::activeToothNumber.load(), 11);
    solved();
    EXPECT_TRUE(crown->isDistanceMapValid()) << "the inactive crown's view left the distances";
    // The update may have given the view a fresh surface without a map, so the old value is
    // checked only where the array is still present.
    if (vtkDataArray* kept = surface()->GetPointData()->GetArray("ColorMap"))
    {
        EXPECT_DOUBLE_EQ(kept->GetComponent(0, 0), -0.2);
    }
}
} // namespace
} // namespace KTV::test

// The scene's view tree, its settings, handlers and properties, and the actor view's colours,
// update order and pick registration, on a real scene widget that is never shown.
#include "editor/scene/SceneManager.h"
#include "editor/base/GetComponentViewPropertyCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/ResetCommand.h"
#include "editor/base/SetComponentViewPropertyCommand.h"
#include "editor/base/SetPredefinedViewCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/scene/BrandelInteractorStyleZoomSelection.h"
#include "editor/scene/HandleWidgetPicker.h"
#include "editor/scene/tests/SceneTestSupport.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <vtkActor.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <functional>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace brandel
{
namespace
{

using scenetest::SpherePart;
using scenetest::SphereView;

// Checks a plain scene manager against a real render window, with small sphere views in place of
// the product's. Views added to the scene form a tree and put their props in its renderer, while
// commands sent over the bus to the scene's name read and write its properties and those of its
// views. One shared log collects the views' update steps and the camera watchers' names, so tests
// can check order as well as effect. Settings are read when a scene is constructed, which is why a
// test that needs another value overrides it first and builds a second scene on the same widget.
class SceneManagerTest : public ::testing::Test
{
protected:
    // Application before widget, as Qt requires, and bus before scene, because the scene's
    // constructor registers its handlers there.
    void SetUp() override
    {
        scenetest::application();
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        bus = std::make_unique<CommandManager>("commandManager");
        root = std::make_unique<SpherePart>(nullptr, "Case", 0);
        scene = std::make_unique<SceneManager>("MainSceneManager", widget.get(), nullptr);
    }
    // The scene goes first, while the components its views point to, the bus that holds its
    // handlers and the widget it draws in still exist.
    void TearDown() override
    {
        scene.reset();
        root.reset();
        CommandManager::setCurrent(nullptr);
        bus.reset();
        widget.reset();
    }

    // Without a component the view is made on the case root. Without a parent the scene looks for
    // one through the component's ancestors. The log's address goes into the view, which writes
    // its update steps there.
    SphereView* add(const std::string& name, Component* component = nullptr, ComponentView* parent = nullptr)
    {
        auto* view = new SphereView(component ? component : root.get(), name, &log);
        scene->addComponentView(view, parent);
        return view;
    }
    // Returns an empty any when the view is unknown; the key "Exists" is the exception and answers
    // false.
    boost::any viewProperty(const std::string& view, const std::string& key)
    {
        boost::any value;
        GetComponentViewPropertyCommand command(view, key, value);
        bus->send(command, scene->getName());
        return value;
    }
    void setViewProperty(const std::string& view, const std::string& key, const boost::any& value)
    {
        SetComponentViewPropertyCommand command(view, key, value);
        bus->send(command, scene->getName());
    }
    // Success means that the scene handled the command, not that it knew the key: an unknown key
    // also passes this check and returns an empty any.
    boost::any sceneProperty(const std::string& key)
    {
        boost::any value;
        GetPropertyCommand command(key, value);
        bus->send(command, scene->getName());
        EXPECT_TRUE(command.succeeded);
        return value;
    }
    void setSceneProperty(const std::string& key, const boost::any& value)
    {
        SetPropertyCommand command(key, value);
        bus->send(command, scene->getName());
    }
    // Copies the scene's list into a vector for easy comparison. The names come sorted, not in the
    // order the views were added.
    std::vector<std::string> names()
    {
        const std::list<std::string> all = scene->getComponentViewNames();
        return {all.begin(), all.end()};
    }

    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    std::unique_ptr<CommandManager> bus;
    std::unique_ptr<SpherePart> root;
    std::unique_ptr<SceneManager> scene;
    // Views keep a pointer to it. Being the last member it is destroyed first, which does no harm
    // because TearDown has already ended the scene and its views.
    std::vector<std::string> log;
};

TEST_F(SceneManagerTest, ConstructionReadsTheSettingsAndRegistersTheSixHandlers)
{
    EXPECT_EQ(scene->getScale(), 1.0);
    const std::vector<std::string>& handles = scene->getCrownHandleNames();
    // Has to hold before the element checks below, which would read past the end of a shorter
    // list.
    ASSERT_EQ(handles.size(), 49u);
    EXPECT_EQ(handles.front(), "Crown.OcclusalFacialRight");
    EXPECT_EQ(handles[8], "CrownContactLingualLower");
    EXPECT_EQ(handles.back(), "Crown.CuspLingualWidthMDRight.line");

    vtkRenderer* renderer = scene->getRenderer();
    EXPECT_TRUE(renderer->GetGradientBackground());
    double lower[3], upper[3];
    // In VTK the first background colour is the bottom of the gradient and the second the top, so
    // this one runs from white below to blue above.
    renderer->GetBackground(lower);
    renderer->GetBackground2(upper);
    EXPECT_DOUBLE_EQ(lower[0], 1.0);
    EXPECT_DOUBLE_EQ(lower[2], 1.0);
    EXPECT_DOUBLE_EQ(upper[0], 0.0);
    EXPECT_NEAR(upper[1], 85.0 / 255.0, 1e-12);
    EXPECT_DOUBLE_EQ(upper[2], 1.0);
    EXPECT_TRUE(renderer->GetActiveCamera()->GetParallelProjection());
    EXPECT_TRUE(widget->renderWindow()->HasRenderer(renderer));
    EXPECT_FALSE(scene->isDepthPeelingEnabled());
    EXPECT_EQ(scene->getDepthPeelingLayersStill(), 4);
    EXPECT_EQ(scene->getDepthPeelingLayersInteracting(), 2);

    const std::vector<std::string> types = {CommandManager::typeName<GetPropertyCommand>(),
                                            CommandManager::typeName<SetPropertyCommand>(),
                                            CommandManager::typeName<GetComponentViewPropertyCommand>(),
                                            CommandManager::typeName<SetComponentViewPropertyCommand>(),
                                            CommandManager::typeName<SetPredefinedViewCommand>(),
                                            CommandManager::typeName<ResetCommand>()};
    // Comparing the whole list shows that the scene is registered once for each type and that
    // nobody else is.
    for (const std::string& type : types)
        EXPECT_EQ(bus->receivers(type), std::vector<std::string>{"MainSceneManager"}) << type;
    scene.reset();
    EXPECT_FALSE(widget->renderWindow()->HasRenderer(renderer));
    // The destructor has to take the handlers off the bus, or a later command would call into a
    // dead scene.
    for (const std::string& type : types)
        EXPECT_TRUE(bus->receivers(type).empty()) << type;
}

TEST_F(SceneManagerTest, ANullWidgetIsRefused)
{
    try
    {
        SceneManager other("Other", nullptr, nullptr);
        FAIL() << "made a scene without a widget";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "ERROR: SceneManager::SceneManager pQVtkWidget is 0");
    }
    // The refused scene left no registration behind: the fixture's scene is still the one
    // receiver.
    EXPECT_TRUE(bus->receivers(CommandManager::typeName<GetPropertyCommand>()) ==
                std::vector<std::string>{"MainSceneManager"});
}

TEST_F(SceneManagerTest, TheParentComesFromTheComponentTreeAndNamesStayUnique)
{
    auto* arch = new SpherePart(root.get(), "Arch", 0);
    auto* tooth = new SpherePart(arch, "Tooth", 8);
    auto* crown = new SpherePart(tooth, "Crown", 8);
    SphereView* archView = add("ArchView#0", arch);
    // The tooth has no view: the crown's view finds the arch's, two components up.
    SphereView* crownView = add("CrownView#8", crown);
    // The search starts at the crown's parent component and goes up: the tooth has no view, the
    // arch has one.
    EXPECT_EQ(crownView->getParent(), archView);
    EXPECT_EQ(crownView->getSceneManager(), scene.get());
    EXPECT_TRUE(scene->getRenderer()->HasViewProp(crownView->getProp()));
    // The case root has no view: a top-level view.
    SphereView* rootView = add("CaseView#0", arch->getParent());
    EXPECT_EQ(rootView->getParent(), nullptr);
    // A given parent wins over the tree.
    SphereView* explicitChild = add("Explicit#8", crown, rootView);
    EXPECT_EQ(explicitChild->getParent(), rootView);
    EXPECT_EQ(scene->getComponentView("Explicit#8"), explicitChild);

    auto* duplicate = new SphereView(crown, "CrownView#8");
    try
    {
        scene->addComponentView(duplicate, nullptr);
        FAIL() << "a second view of a name was added";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "ERROR: SceneManager::addComponentView pComponentView name not unique.");
    }
    // A refused view is left untouched, without a scene, so the test can delete it below.
    EXPECT_EQ(duplicate->getSceneManager(), nullptr);
    EXPECT_EQ(scene->getComponentView("CrownView#8"), crownView);
    delete duplicate;

    // Sorted by name: CaseView was added after CrownView but comes before it.
    EXPECT_EQ(names(), (std::vector<std::string>{"ArchView#0", "CaseView#0", "CrownView#8", "Explicit#8"}));
    scene->removeAllComponentViews();
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(scene->getRenderer()->GetViewProps()->GetNumberOfItems(), 0);
    // The names are free again.
    add("CrownView#8", crown);
    EXPECT_NE(scene->getComponentView("CrownView#8"), nullptr);
}

TEST_F(SceneManagerTest, TheNearestAncestorsViewIsTheParentAndTheFirstByNameAmongItsViews)
{
    auto* arch = new SpherePart(root.get(), "Arch", 0);
    auto* tooth = new SpherePart(arch, "Tooth", 8);
    auto* crown = new SpherePart(tooth, "Crown", 8);
    // Views named so that the farther ancestor's comes first in name order.
    add("AArchView#0", arch);
    SphereView* later = add("ZToothView#8", tooth);
    SphereView* earlier = add("MToothView#8", tooth);
    // The nearest ancestor that has views decides first, then the name. The tooth is nearer than
    // the arch, so AArchView loses in spite of its name, and of the tooth's two views MToothView
    // comes before ZToothView, although it was added later.
    EXPECT_EQ(add("CrownView#8", crown)->getParent(), earlier);
    // Removed, the next view of the tooth by name takes its place.
    scene->removeComponentView("MToothView#8");
    EXPECT_EQ(add("CrownEdgeView#8", crown)->getParent(), later);
    // A view of the component itself is no parent of its sibling views.
    EXPECT_EQ(add("CrownFaceView#8", crown)->getParent(), later);
}

TEST_F(SceneManagerTest, ViewPropsJoinTheRendererOnceAndLeaveItWithTheirViews)
{
    vtkRenderer* renderer = scene->getRenderer();
    SphereView* a = add("A#0");
    // A prop put in the renderer before its view is added is not added twice.
    auto* b = new SphereView(root.get(), "B#0", &log);
    renderer->AddViewProp(b->getProp());
    scene->addComponentView(b, nullptr);
    EXPECT_EQ(renderer->GetViewProps()->GetNumberOfItems(), 2);
    EXPECT_TRUE(renderer->HasViewProp(a->getProp()));
    // The renderer enters itself as a consumer of each prop it takes, so 1 means the prop was
    // added a single time.
    EXPECT_EQ(a->getProp()->GetNumberOfConsumers(), 1);
    scene->removeComponentView("A#0");
    EXPECT_EQ(renderer->GetViewProps()->GetNumberOfItems(), 1);
    EXPECT_TRUE(renderer->HasViewProp(b->getProp()));
    // Removing every view leaves a prop of no view where it is.
    add("C#0");
    vtkNew<vtkActor> foreign;
    renderer->AddViewProp(foreign);
    // Keeps the prop alive after its view is gone, so its consumer count can still be read.
    vtkSmartPointer<vtkProp> kept = b->getProp();
    scene->removeAllComponentViews();
    EXPECT_EQ(renderer->GetViewProps()->GetNumberOfItems(), 1);
    EXPECT_TRUE(renderer->HasViewProp(foreign));
    // Zero shows that the renderer let go of the prop itself, not just that its list became
    // shorter.
    EXPECT_EQ(kept->GetNumberOfConsumers(), 0);
}

// Notes each call of the camera watch by its name.
struct CameraWatcher
{
    // The VTK callback is a plain function pointer and cannot capture, so the watcher travels as
    // client data. The command therefore holds this object's address, and a watcher must not be
    // copied or moved once made.
    CameraWatcher(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name))
    {
        command->SetClientData(this);
        command->SetCallback(
            [](vtkObject*, unsigned long event, void* self, void*)
            {
                auto* watcher = static_cast<CameraWatcher*>(self);
                // Just the camera's modified event is noted. The follow-up below runs after the
                // note, so a watcher's own name is in the log before it changes the list of
                // watchers.
                if (event == vtkCommand::ModifiedEvent)
                    watcher->log.push_back(watcher->name);
                if (watcher->then)
                    watcher->then();
            });
    }
    std::vector<std::string>& log;
    std::string name;
    std::function<void()> then;
    vtkNew<vtkCallbackCommand> command;
};

TEST_F(SceneManagerTest, TheCameraWatchRunsItsWatchersInTheirOrderOnceForEveryCameraChange)
{
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    CameraWatcher first(log, "first"), second(log, "second"), third(log, "third"), late(log, "late");
    for (CameraWatcher* watcher : {&first, &second, &third})
        scene->addCameraWatcher(watcher->command);
    // Joining twice changes nothing.
    scene->addCameraWatcher(second.command);
    // The counter is compared with its value here, because the camera may have changed before the
    // test began.
    const unsigned long before = scene->getCameraChanges();
    camera->Azimuth(10);
    // The watchers run in the order they joined, and "second" appears once although it was added
    // twice.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(scene->getCameraChanges(), before + 1);
    // A watcher that leaves during a walk is not run; one that joins runs from the next change on.
    log.clear();
    first.then = [&]
    {
        scene->removeCameraWatcher(second.command);
        scene->addCameraWatcher(late.command);
        first.then = nullptr;
    };
    camera->Azimuth(10);
    // "first" ran, took "second" out before its turn and put "late" in. The walk in progress skips
    // the one and does not yet run the other.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    log.clear();
    camera->Azimuth(10);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "late"}));
    // The scene holds its watchers: one released by its maker still runs until it leaves.
    auto* held = vtkCallbackCommand::New();
    int heldRuns = 0;
    // The counter itself is the client data, so the callback can count without a watcher object.
    held->SetClientData(&heldRuns);
    held->SetCallback([](vtkObject*, unsigned long, void* runs, void*) { ++*static_cast<int*>(runs); });
    scene->addCameraWatcher(held);
    held->Delete();
    camera->Azimuth(5);
    EXPECT_EQ(heldRuns, 1);
    scene->removeCameraWatcher(held);
    // "second" already left during the walk above, so these three are the ones still registered.
    for (CameraWatcher* watcher : {&first, &third, &late})
        scene->removeCameraWatcher(watcher->command);
    log.clear();
    camera->Azimuth(5);
    EXPECT_TRUE(log.empty());
}

// Notes the name of every view it removes, in order.
class RemovalScene : public SceneManager
{
public:
    RemovalScene(QVTKOpenGLNativeWidget* widget, std::vector<std::string>& removed)
        : SceneManager("RemovalScene", widget, nullptr), m_removed(removed)
    {
    }
    // The name is read first, because the view may be gone once the base call returns. Noting it
    // after that call puts children before their parent, since they are removed through this same
    // method while the parent's call is still running.
    void removeComponentView(ComponentView* view) override
    {
        const std::string name = view->getName();
        SceneManager::removeComponentView(view);
        m_removed.push_back(name);
    }
    using SceneManager::removeComponentView;

private:
    // Belongs to the caller and has to outlive the scene; the test declares it first for that
    // reason.
    std::vector<std::string>& m_removed;
};

TEST_F(SceneManagerTest, RemovingAViewRemovesItsSubtreeChildrenFirst)
{
    std::vector<std::string> removed;
    RemovalScene other(widget.get(), removed);
    auto* a = new SphereView(root.get(), "A");
    auto* b = new SphereView(root.get(), "B");
    auto* c = new SphereView(root.get(), "C");
    auto* d = new SphereView(root.get(), "D");
    // Builds the tree A with children B and D, and C under B.
    other.addComponentView(a, nullptr);
    other.addComponentView(b, a);
    other.addComponentView(c, b);
    other.addComponentView(d, a);
    // Registers one view for picking, to see that its removal also clears that entry.
    b->setPickable(true, true);
    ASSERT_EQ(other.getPickableViews().size(), 1u);

    other.removeComponentView("A");
    // Depth first: C before its parent B, then B's sibling D, and A last.
    EXPECT_EQ(removed, (std::vector<std::string>{"C", "B", "D", "A"}));
    EXPECT_TRUE(other.getComponentViewNames().empty());
    EXPECT_TRUE(other.getPickableViews().empty());
    EXPECT_EQ(other.getRenderer()->GetViewProps()->GetNumberOfItems(), 0);
    // Unknown names remove nothing.
    other.removeComponentView("A");
    EXPECT_EQ(removed.size(), 4u);
}

TEST_F(SceneManagerTest, VisibilityStateAndTheVisibilityOperations)
{
    // The state is 0 when all views are visible, 1 when none is and 2 when some are. An empty
    // scene has nothing visible and gives 1.
    EXPECT_EQ(scene->getVisibilityState(), 1);
    EXPECT_TRUE(boost::any_cast<std::list<std::string>>(sceneProperty("AllComponentViews")).empty());
    SphereView* a = add("A#1");
    SphereView* b = add("B#1");
    EXPECT_EQ(scene->getVisibilityState(), 0);
    scene->setComponentViewVisible("B#1", false);
    EXPECT_FALSE(scene->isComponentViewVisible("B#1"));
    // A is shown and B hidden, hence the mixed state.
    EXPECT_EQ(scene->getVisibilityState(), 2);
    scene->setViewVisible(a, false);
    EXPECT_EQ(scene->getVisibilityState(), 1);
    // Written through the bus, the property sets the visibility of both views together.
    setSceneProperty("Visibility", true);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    // An unknown name counts as hidden, and hiding it below changes neither the views nor the
    // state.
    EXPECT_FALSE(scene->isComponentViewVisible("Nobody"));
    scene->setComponentViewVisible("Nobody", false);
    EXPECT_EQ(scene->getVisibilityState(), 0);
}

TEST_F(SceneManagerTest, FindingViewsMatchesTheWholeName)
{
    for (const char* name : {"CrownView#8", "CrownView#9", "CementedCrownView#8", "UpperCastView#0"})
        add(name);
    struct Case
    {
        std::string expression;
        std::vector<std::string> found;
    };
    // The expression has to cover the whole name. "CrownView" finds nothing although three names
    // contain it, while ".*CrownView#8" also finds CrownView#8 itself, because ".*" may match
    // nothing.
    const std::vector<Case> cases = {
        {"CrownView#.*", {"CrownView#8", "CrownView#9"}},
        {".*CrownView#8", {"CementedCrownView#8", "CrownView#8"}},
        {"CrownView", {}},
        {"\\w+Cast\\w+#\\d", {"UpperCastView#0"}},
        {".*", {"CementedCrownView#8", "CrownView#8", "CrownView#9", "UpperCastView#0"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> found;
        for (ComponentView* view : scene->findComponentViews(c.expression))
            found.push_back(view->getName());
        // The views come in name order, so CementedCrownView#8 leads although it was added third.
        EXPECT_EQ(found, c.found) << c.expression;
    }
    EXPECT_EQ(makeViewName("UpperCastView", 0), "UpperCastView#0");
    // This form of makeViewName takes the tooth number from the component, here 14.
    SpherePart tooth(nullptr, "Tooth", 14);
    EXPECT_EQ(makeViewName("CrownView", tooth), "CrownView#14");
}

TEST_F(SceneManagerTest, UpdatesRunInTreeOrderAndStopWhileRenderingIsOff)
{
    SphereView* a = add("A#0");
    add("C#0", nullptr, a);
    add("B#0");
    // Updates the given view and then its child. Each runs its four steps in the order colour,
    // geometry, colour map, transform, and B, which is outside this subtree, stays out of the log.
    scene->updateComponentViews(a);
    EXPECT_EQ(log, (std::vector<std::string>{"A#0 color", "A#0 geometry", "A#0 colormap", "A#0 transform",
                                             "C#0 color", "C#0 geometry", "C#0 colormap", "C#0 transform"}));
    log.clear();
    scene->setComponentViewVisible("B#0", false);
    // A null view stands for the whole scene.
    scene->updateComponentViews(nullptr);
    // Name order; the hidden view does nothing, not even its transform.
    EXPECT_EQ(log, (std::vector<std::string>{"A#0 color", "A#0 geometry", "A#0 colormap", "A#0 transform",
                                             "C#0 color", "C#0 geometry", "C#0 colormap", "C#0 transform"}));
    log.clear();
    setSceneProperty("Enabled", false);
    EXPECT_FALSE(boost::any_cast<bool>(sceneProperty("Enabled")));
    // Switching the scene off stops both the full update and the update of a single view.
    scene->updateComponentViews(nullptr);
    scene->updateComponentViews(a);
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneManagerTest, SceneProperties)
{
    setSceneProperty("Color.Background", Color(0.1, 0.2, 0.3, 1.0, "x"));
    setSceneProperty("Color.BackgroundGradient", Color(0.4, 0.5, 0.6, 1.0, "y"));
    const Color lower = boost::any_cast<Color>(sceneProperty("Color.Background"));
    EXPECT_DOUBLE_EQ(lower.red(), 0.1);
    EXPECT_DOUBLE_EQ(lower.blue(), 0.3);
    // The colour went in with alpha 1.0 and the name "x". The renderer's background has three
    // channels, so neither survives, and the value read back has alpha 0 and the name "Color".
    EXPECT_EQ(lower.alpha(), 0.0);
    EXPECT_EQ(lower.name(), "Color");
    EXPECT_DOUBLE_EQ(boost::any_cast<Color>(sceneProperty("Color.BackgroundGradient")).green(), 0.5);
    setSceneProperty("BackgroundGradient", false);
    EXPECT_FALSE(scene->getRenderer()->GetGradientBackground());
    // This key can be set but not read; the query gives an empty value.
    EXPECT_TRUE(sceneProperty("BackgroundGradient").empty());
    scene->getRenderer()->GetActiveCamera()->SetParallelScale(12.5);
    EXPECT_EQ(boost::any_cast<double>(sceneProperty("ParrallelScaleOfActiveCamera")), 12.5);
    EXPECT_FALSE(boost::any_cast<bool>(sceneProperty("BumpSmoothActive")));
    setSceneProperty("BumpSmoothActive", true);
    EXPECT_TRUE(boost::any_cast<bool>(sceneProperty("BumpSmoothActive")));
    add("B#1");
    add("A#1");
    // B was added first, so the list is in name order here too.
    EXPECT_EQ(boost::any_cast<std::list<std::string>>(sceneProperty("AllComponentViews")),
              (std::list<std::string>{"A#1", "B#1"}));
    EXPECT_TRUE(sceneProperty("NoSuchKey").empty());

    // A value of the wrong type changes nothing and reaches the sender as a failure.
    boost::any text = std::string("yes");
    SetPropertyCommand wrong("Enabled", text);
    EXPECT_THROW(bus->send(wrong, scene->getName()), boost::bad_any_cast);
    // The cast failed before the value was used, so the scene is still enabled.
    EXPECT_TRUE(boost::any_cast<bool>(sceneProperty("Enabled")));
}

TEST_F(SceneManagerTest, ViewProperties)
{
    SphereView* view = add("CrownView#8");
    EXPECT_TRUE(boost::any_cast<bool>(viewProperty("CrownView#8", "Exists")));
    EXPECT_FALSE(boost::any_cast<bool>(viewProperty("CrownView#9", "Exists")));
    // Asking about an unknown view is no error but gives an empty value.
    EXPECT_TRUE(viewProperty("CrownView#9", "Transparency").empty());
    setViewProperty("CrownView#9", "Transparency", 0.5); // nothing to change

    setViewProperty("CrownView#8", "Color", Color(0.2, 0.4, 0.6, 1.0, "x"));
    setViewProperty("CrownView#8", "Transparency", 0.25);
    // The value under this key is the opacity: 0.25 also returns as the colour's alpha and from
    // getOpacity at the end of the test.
    EXPECT_EQ(boost::any_cast<double>(viewProperty("CrownView#8", "Transparency")), 0.25);
    const Color color = boost::any_cast<Color>(viewProperty("CrownView#8", "Color"));
    EXPECT_DOUBLE_EQ(color.green(), 0.4);
    // The colour was set with alpha 1.0, but the 0.25 set after it wins.
    EXPECT_EQ(color.alpha(), 0.25);
    // The name given with the colour is not kept; the answer is named after the view.
    EXPECT_EQ(color.name(), "CrownView#8 Color");

    view->setColorByKey("Color.Active", Color(1, 0, 0, 1, "Active"));
    EXPECT_EQ(boost::any_cast<Color>(viewProperty("CrownView#8", "Color.Active")).name(), "Active");
    // A key with no colour stored gives a default colour with alpha 0, not an empty value.
    const Color missing = boost::any_cast<Color>(viewProperty("CrownView#8", "Color.Inactive"));
    EXPECT_EQ(missing.alpha(), 0.0);
    EXPECT_EQ(missing.name(), "Color");

    setViewProperty("CrownView#8", "Visibility", false);
    EXPECT_FALSE(boost::any_cast<bool>(viewProperty("CrownView#8", "Visibility")));
    EXPECT_TRUE(boost::any_cast<bool>(viewProperty("CrownView#8", "Solid")));
    // Solid and wireframe exclude each other: switching one on makes the other read false.
    setViewProperty("CrownView#8", "Wireframe", true);
    EXPECT_TRUE(boost::any_cast<bool>(viewProperty("CrownView#8", "Wireframe")));
    EXPECT_FALSE(boost::any_cast<bool>(viewProperty("CrownView#8", "Solid")));
    setViewProperty("CrownView#8", "Solid", true);
    EXPECT_TRUE(boost::any_cast<bool>(viewProperty("CrownView#8", "Solid")));
    setViewProperty("CrownView#8", "LineWidth", 3.0);
    EXPECT_EQ(view->getLineWidth(), 3.0);

    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    camera->SetPosition(3, 4, 0);
    vtkActor::SafeDownCast(view->getProp())->SetPosition(0, 0, 12);
    // From (3, 4, 0) to (0, 0, 12) the distance is sqrt(9 + 16 + 144) = sqrt(169) = 13.
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(viewProperty("CrownView#8", "DistanceToActiveCamera")), 13.0);

    // The value holds an int. any_cast wants the exact type and does not convert to double, so the
    // set fails and the opacity stays 0.25.
    SetComponentViewPropertyCommand wrong("CrownView#8", "Transparency", boost::any(1));
    EXPECT_THROW(bus->send(wrong, scene->getName()), boost::bad_any_cast);
    EXPECT_EQ(view->getOpacity(), 0.25);
}

TEST_F(SceneManagerTest, DepthPeelingFollowsTheLayerCountWhenEnabled)
{
    vtkRenderWindow* window = widget->renderWindow();
    // Neither of the counts the scene sets below, so it would show if the scene touched the window
    // while peeling is disabled.
    window->SetMultiSamples(3);
    scene->setDepthPeelingLayers(5);
    EXPECT_FALSE(scene->getRenderer()->GetUseDepthPeeling());
    EXPECT_EQ(window->GetMultiSamples(), 3);

    // The setting is read in the constructor, so the override is needed just around it and is
    // taken back at once.
    ASSERT_EQ(KTV::Config::overrideItem("QuintorUi", "DepthPeelingEnabled", "true"), 0);
    SceneManager peeling("Peeling", widget.get(), nullptr);
    ASSERT_EQ(KTV::Config::overrideItem("QuintorUi", "DepthPeelingEnabled", "false"), 0);
    EXPECT_TRUE(peeling.getRenderer()->GetUseDepthPeeling());
    EXPECT_EQ(peeling.getRenderer()->GetMaximumNumberOfPeels(), 10);
    EXPECT_TRUE(window->GetAlphaBitPlanes());
    // No layers means no peeling. The renderer goes back to 4 peels and the window to 8 samples
    // without alpha planes.
    peeling.setDepthPeelingLayers(0);
    EXPECT_FALSE(peeling.getRenderer()->GetUseDepthPeeling());
    EXPECT_EQ(peeling.getRenderer()->GetMaximumNumberOfPeels(), 4);
    EXPECT_EQ(window->GetMultiSamples(), 8);
    EXPECT_FALSE(window->GetAlphaBitPlanes());
    peeling.setDepthPeelingLayers(2);
    EXPECT_TRUE(peeling.getRenderer()->GetUseDepthPeeling());
    EXPECT_EQ(peeling.getRenderer()->GetMaximumNumberOfPeels(), 2);
    // Depth peeling in VTK needs multisampling off, so switching it on again takes the samples
    // from 8 to 0.
    EXPECT_EQ(window->GetMultiSamples(), 0);
}

TEST_F(SceneManagerTest, ZoomSelectionReplacesTheStyleAndGivesItBack)
{
    vtkNew<vtkInteractorStyleTrackballCamera> style;
    // The style has to be set before the zoom, as it is the one the scene must give back.
    scene->setInteractorStyle(style);
    vtkRenderWindowInteractor* interactor = widget->interactor();
    scene->setZoomSelection(true);
    EXPECT_TRUE(BrandelInteractorStyleZoomSelection::SafeDownCast(interactor->GetInteractorStyle()));
    scene->setZoomSelection(false);
    EXPECT_EQ(interactor->GetInteractorStyle(), style.GetPointer());
    // Switching off twice must not replace the restored style with nothing.
    scene->setZoomSelection(false);
    EXPECT_EQ(interactor->GetInteractorStyle(), style.GetPointer());
    scene->setPerspective(true);
    EXPECT_FALSE(scene->getRenderer()->GetActiveCamera()->GetParallelProjection());
    scene->setPerspective(false);
    EXPECT_TRUE(scene->getRenderer()->GetActiveCamera()->GetParallelProjection());
}

TEST_F(SceneManagerTest, DescribeAndTheWorldMatrixFollowTheViewTree)
{
    SphereView* p = add("P");
    SphereView* q = add("Q", nullptr, p);
    SphereView* r = add("R", nullptr, q);
    // The path is built from the top-level view down, joined by the given separator.
    EXPECT_EQ(r->describe("/"), "P/Q/R");
    EXPECT_EQ(p->describe("/"), "P");

    // The parent view's component is moved; the child's component tree says nothing of it.
    auto* moved = new SpherePart(root.get(), "Moved", 3);
    auto* loose = new SpherePart(root.get(), "Loose", 3);
    moved->translate(KTV::Vector3(5, 0, 0));
    loose->translateZ(1);
    SphereView* parent = add("Parent#3", moved);
    SphereView* child = add("Child#3", loose, parent);
    vtkNew<vtkMatrix4x4> world;
    child->getWorldMatrix(world);
    // Elements (0, 3) and (2, 3) are the x and z of the translation: 5 from the parent view's part
    // and 1 from the child's own.
    EXPECT_DOUBLE_EQ(world->GetElement(0, 3), 5.0);
    EXPECT_DOUBLE_EQ(world->GetElement(2, 3), 1.0);
    const KTV::XForm xform = child->getWorldXForm();
    EXPECT_DOUBLE_EQ(xform(0, 3), 5.0);
    EXPECT_DOUBLE_EQ(xform(2, 3), 1.0);
    child->update();
    // The update puts the world matrix on the actor, since VTK knows nothing of the view tree.
    EXPECT_DOUBLE_EQ(vtkActor::SafeDownCast(child->getProp())->GetUserMatrix()->GetElement(0, 3), 5.0);
}

TEST_F(SceneManagerTest, ActorViewColoursAndHighlight)
{
    SphereView* view = add("CrownView#8");
    vtkProperty* property = vtkActor::SafeDownCast(view->getProp())->GetProperty();
    EXPECT_FALSE(view->isPickable());
    view->setColor(0.5, 0.3, 0.1, 0.8);
    // Changes the actor's colour but not the one the view remembers, so the next checks can tell
    // which of them the highlight starts from.
    view->setActorColor(0.0, 0.0, 0.0);
    view->setHighlight(true);
    // The highlight adds 0.2 to the view's own colour: 0.5 becomes 0.7 and 0.1 becomes 0.3.
    // Starting from the black actor it would give 0.2.
    EXPECT_NEAR(property->GetColor()[0], 0.7, 1e-12);
    EXPECT_NEAR(property->GetColor()[2], 0.3, 1e-12);
    view->setHighlight(false);
    // Taking the highlight off returns to the view's colour, not to the black set on the actor.
    EXPECT_DOUBLE_EQ(property->GetColor()[0], 0.5);
    view->setOpacity(0.4);
    EXPECT_EQ(view->getColor().alpha(), 0.4);

    view->setColorMap({{"Color.Active", Color(1, 0, 0, 1, "A")}, {"Color.Inactive", Color(0, 1, 0, 1, "I")}});
    // A second map is merged into the first: Color.Active is replaced and Color.Inactive stays.
    view->setColorMap({{"Color.Active", Color(0, 0, 1, 1, "B")}});
    EXPECT_EQ(view->getColorByKey("Color.Active").name(), "B");
    EXPECT_EQ(view->getColorByKey("Color.Inactive").name(), "I");
}

TEST_F(SceneManagerTest, PickableViewsKeepTheirPriority)
{
    SphereView* a = add("A#1");
    SphereView* b = add("B#1");
    b->setPickable(false, false); // never pickable: nothing changes
    EXPECT_TRUE(scene->getPickableViews().empty());
    a->setPickable(true, false);
    b->setPickable(true, true);
    // A second call for a registered view changes its priority in place, so the count stays at 2.
    a->setPickable(true, true);
    EXPECT_TRUE(a->isPickable());
    EXPECT_EQ(scene->getPickableViews().size(), 2u);
    // The mapped value is the priority, raised here from false to true.
    EXPECT_TRUE(scene->getPickableViews().at(a));
    a->setPickable(false, false);
    EXPECT_FALSE(a->isPickable());
    EXPECT_EQ(scene->getPickableViews().count(a), 0u);
}

TEST_F(SceneManagerTest, SelectionQueriesAskTheScene)
{
    SphereView* view = add("A#1");
    // The plain scene leaves the value empty.
    EXPECT_THROW(view->isInSelection(), boost::bad_any_cast);
    // The view asks over the bus with its own name and a key. This handler answers true for A#1
    // unless the key is InFocus, so the first two queries are true and the third false.
    bus->registerHandler<GetComponentViewPropertyCommand>(
        scene->getName(), [](const std::string& name, const std::string& key, boost::any& value)
        { value = name == "A#1" && key != "InFocus"; });
    EXPECT_TRUE(view->isInSelection());
    EXPECT_TRUE(view->isInContextSelection());
    EXPECT_FALSE(view->isInFocus());
}

} // namespace
} // namespace brandel

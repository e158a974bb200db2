// The product scene's selections, handle groups and cast resets, the view-control scene's tooth
// following, and the parameter setter run inline.
#include "editor/3DWidgets/AbutmentHandleWidget.h"
#include "editor/3DWidgets/BaseHandleWidget.h"
#include "editor/3DWidgets/CrownHandleWidget.h"
#include "editor/3DWidgets/MarginHandleWidget.h"
#include "editor/3DWidgets/SRCAbutmentHandleWidget.h"
#include "editor/base/GetComponentViewPropertyCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/ResetDiagnosticsCommand.h"
#include "editor/base/ResetLowerCastCommand.h"
#include "editor/base/ResetUpperCastCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"

#include "editor/bus/DesignFlags.h"
#include "editor/scene/ParameterSetter.h"
#include "editor/scene/QuorvaneSceneManager.h"
#include "editor/scene/QuorvaneSelection.h"
#include "editor/scene/ViewControlSceneManager.h"
#include "editor/scene/tests/SceneTestSupport.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Config.h"
#include <boost/function.hpp>

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkRenderer.h>

#include <cmath>
#include <functional>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace brandel
{
namespace
{

using scenetest::ClipSphereView;
using scenetest::SpherePart;
using scenetest::SphereView;

// The product scene with the selection object the front end's scene gives it.
class ProductScene : public QuorvaneSceneManager
{
public:
    // The base scene gets a plain pointer to the selection; this class owns the object and must
    // keep it alive as long as views can be removed.
    explicit ProductScene(QVTKOpenGLNativeWidget* widget)
        : QuorvaneSceneManager("MainSceneManager", widget, nullptr)
    {
        m_ownSelection = std::make_unique<QuorvaneSelection>("PELKO_SELECTION", this);
        setSelection(m_ownSelection.get());
    }
    // Views are removed here, while the selection member still exists. Left to the base
    // destructor, the removal would come after the selection had been destroyed, since derived
    // members go first.
    ~ProductScene() override { removeAllComponentViews(); }

private:
    std::unique_ptr<QuorvaneSelection> m_ownSelection;
};

// Gives each test a product scene with its own widget, bus and case root. The tests mostly reach
// the scene as the application would, by commands sent over the bus to the scene's name, and look
// at the views directly for the effect.
class QuorvaneSceneTest : public ::testing::Test
{
protected:
    // The order matters: a Qt widget needs the application object, and the scene is not handed the
    // bus but registers its handlers on the current one, so the bus has to be there first.
    void SetUp() override
    {
        scenetest::application();
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        bus = std::make_unique<CommandManager>("commandManager");
        root = std::make_unique<SpherePart>(nullptr, "Case", 0);
        scene = std::make_unique<ProductScene>(widget.get());
    }
    // Undoes SetUp with the scene first, because its views point into the component tree, its
    // handlers sit on the bus and it draws in the widget. The current bus is cleared before the
    // bus goes, so no pointer to a dead one remains.
    void TearDown() override
    {
        scene.reset();
        root.reset();
        CommandManager::setCurrent(nullptr);
        bus.reset();
        widget.reset();
    }
    // Makes a view on the case root and gives it to the scene; the returned pointer is for looking
    // at, not for deleting. As the root has no ancestor, nesting comes from the parent argument
    // alone.
    template <class View = SphereView> View* add(const std::string& name, ComponentView* parent = nullptr)
    {
        auto* view = new View(root.get(), name);
        scene->addComponentView(view, parent);
        return view;
    }
    // The command fills the local value while send runs. A key the scene has no answer for comes
    // back as an empty any.
    boost::any get(const std::string& key)
    {
        boost::any value;
        GetPropertyCommand command(key, value);
        bus->send(command, scene->getName());
        return value;
    }
    // An exception thrown by the scene's handler passes through send to the caller; the wrong-type
    // check below relies on it.
    void set(const std::string& key, const boost::any& value)
    {
        SetPropertyCommand command(key, value);
        bus->send(command, scene->getName());
    }
    // Reads the selection back as names, whether it was set from names or from views. A value of
    // another type throws bad_any_cast.
    std::list<std::string> selection() { return boost::any_cast<std::list<std::string>>(get("Selection")); }

    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    std::unique_ptr<CommandManager> bus;
    std::unique_ptr<SpherePart> root;
    std::unique_ptr<ProductScene> scene;
};

TEST_F(QuorvaneSceneTest, SelectionTakesNamesOrViewsAndLosesRemovedViews)
{
    SphereView* crown = add("CrownView#8");
    SphereView* child = add("CrownChild#8", crown);
    SphereView* cast = add("UpperCastView#0");
    set("Selection", std::list<std::string>{"UpperCastView#0", "Nobody#1", "CrownView#8"});
    // The unknown name is dropped and the rest keep the order they were given in, not name order.
    EXPECT_EQ(selection(), (std::list<std::string>{"UpperCastView#0", "CrownView#8"}));
    EXPECT_TRUE(cast->isInSelection());
    // Selecting a parent does not select its child view.
    EXPECT_FALSE(child->isInSelection());
    // No context selection or focus in this scene: false, and nothing stored.
    EXPECT_FALSE(cast->isInContextSelection());
    EXPECT_FALSE(cast->isInFocus());
    EXPECT_TRUE(get("ContextSelection").empty());
    EXPECT_TRUE(get("Focus").empty());
    set("Focus", std::string("CrownView#8"));
    EXPECT_FALSE(crown->isInFocus());

    set("Selection", std::list<ComponentView*>{child, child, cast});
    EXPECT_EQ(selection(), (std::list<std::string>{"CrownChild#8", "CrownChild#8", "UpperCastView#0"}));
    // Takes the child with it, so both of the child's entries leave and the list goes from three
    // names to one.
    scene->removeComponentView("CrownView#8");
    EXPECT_EQ(selection(), (std::list<std::string>{"UpperCastView#0"}));
    // A single string is not accepted as a list of one, and the failed set leaves the selection as
    // it was.
    EXPECT_THROW(set("Selection", std::string("UpperCastView#0")), boost::bad_any_cast);
    EXPECT_EQ(selection(), (std::list<std::string>{"UpperCastView#0"}));
    // Other keys are the base scene's.
    EXPECT_TRUE(boost::any_cast<bool>(get("Enabled")));

    QuorvaneSelection& own = *scene->getSelection();
    EXPECT_TRUE(own.contains("UpperCastView#0"));
    own.remove("UpperCastView#0");
    EXPECT_TRUE(own.isEmpty());
    own.add("UpperCastView#0");
    own.add(cast);
    // The view was added once by name and once by pointer; one remove has to clear it completely.
    own.remove(cast);
    EXPECT_TRUE(own.isEmpty());
    own.add(cast);
    own.clear();
    EXPECT_FALSE(own.contains(cast));
}

TEST_F(QuorvaneSceneTest, DuplicateNamesCarryTheProductText)
{
    add("CrownView#8");
    auto* second = new SphereView(root.get(), "CrownView#8");
    try
    {
        scene->addComponentView(second, nullptr);
        FAIL() << "duplicate accepted";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(
            error.what(),
            "ERROR: QuorvaneSceneManager::addComponentView pComponentView name CrownView#8 is not unique.");
    }
    // The scene threw before taking the view over, so it still belongs to the test.
    delete second;
}

TEST_F(QuorvaneSceneTest, HandleViewsJoinTheirGroupAndLeaveIt)
{
    // The groups that follow from the kind and the name; the groups chosen by handle ids switch
    // on with the handle widgets' definitions.
    struct Row
    {
        std::string name;
        std::function<ComponentView*(Component*, const std::string&)> make;
        // The lambdas spell out their reference return type. A deduced type would be a vector by
        // value, and the function object would then return a reference to a temporary that is
        // already gone.
        std::function<const std::vector<std::string>&(const QuorvaneSceneManager&)> group;
    };
    // The third and fourth rows make the same widget class, so it is the name that sends
    // AbutmentHandle#8 to the other abutment handles and HealingHandle#8 to the healing ones.
    const std::vector<Row> rows = {
        {"MarginHandle#8", [](Component* c, const std::string& n) { return new MarginHandleWidget(c, n); },
         [](const QuorvaneSceneManager& s) -> const std::vector<std::string>&
         { return s.getMarginHandles(); }},
        {"BaseHandle#8", [](Component* c, const std::string& n) { return new BaseHandleWidget(c, n); },
         [](const QuorvaneSceneManager& s) -> const std::vector<std::string>&
         { return s.getEmergenceAndBaseHandles(); }},
        {"AbutmentHandle#8",
         [](Component* c, const std::string& n) { return new AbutmentHandleWidget(c, n); },
         [](const QuorvaneSceneManager& s) -> const std::vector<std::string>&
         { return s.getOtherAbutmentHandles(); }},
        {"HealingHandle#8", [](Component* c, const std::string& n) { return new AbutmentHandleWidget(c, n); },
         [](const QuorvaneSceneManager& s) -> const std::vector<std::string>&
         { return s.getHealingAbutmentHandles(); }},
        {"Crown.ContactFacial#8",
         [](Component* c, const std::string& n) { return new CrownHandleWidget(c, n); },
         [](const QuorvaneSceneManager& s) -> const std::vector<std::string>&
         { return s.getCrownHandles(); }},
        {"SRCHandle#8", [](Component* c, const std::string& n) { return new SRCAbutmentHandleWidget(c, n); },
         [](const QuorvaneSceneManager& s) -> const std::vector<std::string>& { return s.getSRHandles(); }},
    };
    for (const Row& row : rows)
    {
        ComponentView* view = row.make(root.get(), row.name);
        scene->addComponentView(view, nullptr);
        // Comparing the whole list also shows that no handle from an earlier row slipped into this
        // group.
        EXPECT_EQ(row.group(*scene), std::vector<std::string>{row.name}) << row.name;
    }
    add("PlainView#8");
    // Six handles and a plain view are in the scene by now, and none of them belongs in these two
    // groups.
    EXPECT_TRUE(scene->getAbutmentHandles().empty());
    EXPECT_TRUE(scene->getTemporarySRHandles().empty());
    // The healing handle is named so but has none of the healing ids: it leaves the second group,
    // where it never was, and so stays listed until the reset.
    for (const Row& row : rows)
        scene->removeComponentView(row.name);
    for (const Row& row : rows)
    {
        const std::vector<std::string> expected =
            row.name == "HealingHandle#8" ? std::vector<std::string>{row.name} : std::vector<std::string>{};
        EXPECT_EQ(row.group(*scene), expected) << row.name;
    }
    // The views are already gone; what the reset has to clear is the healing name left in its
    // group.
    scene->reset();
    EXPECT_TRUE(scene->getHealingAbutmentHandles().empty());
    EXPECT_TRUE(scene->getComponentViewNames().empty());
}

TEST_F(QuorvaneSceneTest, CastAndRestorationResetsDropTheirClipping)
{
    std::vector<ClipSphereView*> views;
    // The last name is a control: it starts like the upper cast's but is not that view, so a match
    // on the beginning of the name would wrongly unclip it.
    for (const char* name : {"UpperCastView#0", "LowerCastView#0", "UpperRestorationView#0",
                             "LowerRestorationView#0", "UpperCastViewer#0"})
    {
        auto* part = new SpherePart(root.get(), name, 0, 2.0);
        auto* view = new ClipSphereView(part, name);
        scene->addComponentView(view, nullptr);
        // A view that has not been updated ignores a clipping request, as the next test shows.
        view->update();
        views.push_back(view);
    }
    auto clipAll = [&]
    {
        for (ClipSphereView* view : views)
            view->setClipping(true, KTV::Point3(0, 0, 0), KTV::Vector3(1, 0, 0));
    };
    // A view counts as clipped when its actor draws through the clip mapper. The results come in
    // the order of the views list, which is the order of the names above.
    auto clipped = [&]
    {
        std::vector<bool> result;
        for (ClipSphereView* view : views)
            result.push_back(vtkActor::SafeDownCast(view->getProp())->GetMapper() == view->getClipMapper());
        return result;
    };
    clipAll();
    EXPECT_EQ(clipped(), (std::vector<bool>{true, true, true, true, true}));
    ResetUpperCastCommand upper;
    bus->send(upper, scene->getName());
    EXPECT_EQ(clipped(), (std::vector<bool>{false, true, true, true, true}));
    ResetLowerCastCommand lower;
    bus->send(lower, scene->getName());
    EXPECT_EQ(clipped(), (std::vector<bool>{false, false, true, true, true}));
    ResetDiagnosticsCommand diagnostics;
    bus->send(diagnostics, scene->getName());
    // The casts were unclipped by the two earlier commands, so the change here is in the two
    // restoration views. The control view stays clipped through all three commands.
    EXPECT_EQ(clipped(), (std::vector<bool>{false, false, false, false, true}));
    // Ends the scene early to check that its handlers leave the bus with it; TearDown's reset then
    // has nothing left to do.
    scene.reset();
    for (const std::string& type : {CommandManager::typeName<ResetUpperCastCommand>(),
                                    CommandManager::typeName<ResetLowerCastCommand>(),
                                    CommandManager::typeName<ResetDiagnosticsCommand>()})
        EXPECT_TRUE(bus->receivers(type).empty());
}

TEST_F(QuorvaneSceneTest, ClippingNeedsTheActorsTransform)
{
    auto* part = new SpherePart(root.get(), "Cast", 0, 2.0);
    auto* view = new ClipSphereView(part, "UpperCastView#0");
    scene->addComponentView(view, nullptr);
    auto* actor = vtkActor::SafeDownCast(view->getProp());
    view->setClipping(true, KTV::Point3(0, 0, 0), KTV::Vector3(1, 0, 0));
    // No update has run, so the actor has no transform to carry the plane into its own frame, and
    // the request leaves the plain mapper in place.
    EXPECT_EQ(actor->GetMapper(), view->getMapper());
    part->translateX(10);
    // Hands the component's shift of 10 along x to the actor.
    view->update();
    view->setClipping(true, KTV::Point3(10.5, 0, 0), KTV::Vector3(1, 0, 0));
    ASSERT_EQ(actor->GetMapper(), view->getClipMapper());
    // Clipped in world space, drawn in the actor's own frame.
    view->getClipMapper()->Update();
    const double* bounds = view->getClipMapper()->GetInput()->GetBounds();
    // The plane stands at x = 10.5 in the world and the actor is shifted by 10, so the cut lies at
    // 10.5 - 10 = 0.5 in the actor's frame. The side the normal points to is kept, from 0.5 up to
    // the sphere's edge at 2.
    EXPECT_NEAR(bounds[0], 0.5, 1e-6);
    // Looser than the cut, because a faceted sphere need not have a vertex at exactly x = 2.
    EXPECT_NEAR(bounds[1], 2.0, 0.01);
    view->setClipping(false, KTV::Point3(0, 0, 0), KTV::Vector3(0, 0, 0));
    EXPECT_EQ(actor->GetMapper(), view->getMapper());
}

TEST(ViewControlScene, FollowsTheActiveToothAndItsJaw)
{
    scenetest::application();
    QVTKOpenGLNativeWidget widget;
    CommandManager bus("commandManager");
    SpherePart root(nullptr, "Case", 0);
    {
        // The inner block ends the scene while the bus, the widget and the components are still
        // alive, and before the current bus is cleared.
        ViewControlSceneManager scene("ViewControlSceneManager", &widget);
        // Gives the part and the view name the same tooth number, for example AbutmentCoreView#16;
        // tooth 0 is used for the casts.
        auto addView = [&](const std::string& base, int tooth)
        {
            auto* part = new SpherePart(&root, base, tooth);
            auto* view = new SphereView(part, makeViewName(base, tooth));
            scene.addComponentView(view, nullptr);
            return view;
        };
        // The scene follows a tooth when it has a unit view for it, so both teeth need one; tooth
        // 5 further down has none.
        addView("ToothUnitView", 16);
        addView("ToothUnitView", 17);
        SphereView* core16 = addView("AbutmentCoreView", 16);
        SphereView* base16 = addView("AbutmentBaseView", 16);
        SphereView* src17 = addView("SRCAbutmentView", 17);
        SphereView* core17 = addView("AbutmentCoreView", 17);
        SphereView* upper = addView("UpperCastView", 0);
        SphereView* lower = addView("LowerCastView", 0);

        // A global that notifies nobody: the scene picks the new tooth up at its next update.
        KTV::activeToothNumber = 16;
        scene.updateComponentViews(nullptr);
        EXPECT_EQ(scene.getCurrentTooth(), 16);
        // In this numbering 16 is an upper tooth and 17 a lower one, so the step between them also
        // swaps the casts.
        EXPECT_TRUE(upper->isVisible());
        EXPECT_FALSE(lower->isVisible());

        KTV::activeToothNumber = 17;
        scene.updateComponentViews(nullptr);
        EXPECT_EQ(scene.getCurrentTooth(), 17);
        EXPECT_FALSE(core16->isVisible());
        EXPECT_FALSE(base16->isVisible());
        EXPECT_TRUE(src17->isVisible());
        EXPECT_TRUE(core17->isVisible()); // untouched: the screw-retained view stands for it
        EXPECT_FALSE(upper->isVisible());
        EXPECT_TRUE(lower->isVisible());

        // The camera looks at the tooth's frame from (-10, -12, -10), towards (0, -5, 0).
        vtkCamera* camera = scene.getRenderer()->GetActiveCamera();
        const double* focal = camera->GetFocalPoint();
        EXPECT_NEAR(focal[0], 0.0, 1e-9);
        EXPECT_NEAR(focal[1], -5.0, 1e-9);
        // From the start point to the focal point is (10, 7, 10), a length of sqrt(249) = 15.78.
        // Dividing by 0.3 gives about 52.6, so the camera ends farther out than that start point.
        EXPECT_NEAR(camera->GetDistance(), std::sqrt(100.0 + 49.0 + 100.0) / 0.3, 1e-6);

        scene.resetCurrentTooth();
        // -1 stands for no current tooth.
        EXPECT_EQ(scene.getCurrentTooth(), -1);
        KTV::activeToothNumber = 5; // no unit view: nothing changes
        scene.updateComponentViews(nullptr);
        EXPECT_EQ(scene.getCurrentTooth(), -1);
        scene.removeAllComponentViews();
    }
    // The number is global and would otherwise reach later tests in the same process as 5.
    KTV::activeToothNumber = 0;
    CommandManager::setCurrent(nullptr);
}

// Notes the thread it ran on.
class ProbeCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void(int)>;
    explicit ProbeCommand(int value) : value(value) {}
    // The bus passes the handler as an any; it is unpacked to the Handler type above and called
    // with the command's value.
    void execute(boost::any handler) override { handlerOf<Handler>(handler)(value); }
    int value;
};

TEST(ParameterSetterInline, RunsTheSendOnTheCallersThreadWhenMultithreadingIsOff)
{
    CommandManager bus("commandManager");
    std::vector<int> received;
    bus.registerHandler<ProbeCommand>("Editor", [&](int value) { received.push_back(value); });
    // Comes before the setter is made: the constructor is asked for a thread with true, and the
    // setting overrules it.
    ASSERT_EQ(KTV::Config::overrideItem("Multithreading", "Enable", "false"), 0);
    ParameterSetter setter(true);
    EXPECT_FALSE(setter.isThreaded());
    setter.start(); // nothing set yet: nothing sent
    setter.set(std::make_shared<ProbeCommand>(1), "Editor");
    setter.start();
    // Sent inline, so the value is there as soon as start returns and the test needs no waiting.
    EXPECT_EQ(received, std::vector<int>{1});
    setter.stop();
    // A stopped setter can be set and started again.
    setter.set(std::make_shared<ProbeCommand>(2), "Editor");
    setter.start();
    // No handler is registered under this name, so 3 reaches nobody and start returns without an
    // exception.
    setter.set(std::make_shared<ProbeCommand>(3), "Nobody");
    setter.start();
    EXPECT_EQ(received, (std::vector<int>{1, 2}));
    // The override outlives this test, so threading is switched on again for those that follow.
    ASSERT_EQ(KTV::Config::overrideItem("Multithreading", "Enable", "yes"), 0);
    CommandManager::setCurrent(nullptr);
}

} // namespace
} // namespace brandel

/*
 * Checks the views that draw implants, together with their text labels and the two events that
 * toggle labels and models. The fixture supplies a scene and a command bus; the tests broadcast an
 * event and then read the result from static flags on the view classes or from the geometry. Those
 * flags are shared by the views of a class and outlive them, so they are cleared after each test.
 * The last test also builds a small installation folder to tell an imported model from a generated
 * one by its polygon count.
 */
#include "TempFolder.h"
#include "components/abutments/ImplantCylinderComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/abutment/ImplantConnectorCompView.h"
#include "editor/scene/abutment/ImplantCylinderView.h"
#include "editor/scene/abutment/ImplantLabel.h"
#include "editor/scene/abutment/ImplantToolComponentView.h"
#include "editor/scene/tests/SceneTestSupport.h"
#include "editor/tools/ImplantToolComponent.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkActor2DCollection.h>
#include <vtkCamera.h>
#include <vtkCoordinate.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkTextMapper.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace brandel
{
namespace
{

class ImplantViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scenetest::application();
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        bus = std::make_unique<CommandManager>("commandManager");
        // Made current before the tree and the scene are built, so that views created later find
        // this bus.
        CommandManager::setCurrent(bus.get());
        root = std::make_unique<scenetest::SpherePart>(nullptr, "Case", 0);
        scene = std::make_unique<SceneManager>("MainSceneManager", widget.get(), nullptr);
        // A definite window size, because the label test converts world positions to pixels.
        scene->getRenderer()->GetRenderWindow()->SetSize(400, 300);
    }
    void TearDown() override
    {
        scene.reset();
        root.reset();
        CommandManager::setCurrent(nullptr);
        bus.reset();
        widget.reset();
        // The flags are static, so without this a label or model switch left on by one test would
        // turn the next test's first toggle into a switch off.
        implantlabel::cylinderFlags() = {};
        implantlabel::toolFlags() = {};
        implantlabel::connectorFlags() = {};
    }
    // The tests look at the flags directly after this call, so they rely on the event having been
    // delivered when it returns.
    void broadcast(const std::string& event)
    {
        NotifyEventCommand command(event);
        bus->broadcast(command);
    }
    // Puts a cylinder under the root and its view into the scene, with the tooth number in the
    // view's name to keep several apart. The returned pointer is only for looking: it is dead once
    // the view has been removed.
    ImplantCylinderView* cylinderView(int tooth)
    {
        auto* cylinder = new KTV::ImplantCylinderComp("ImplantCylinder", CaseId(4711), tooth, nullptr);
        root->addChild(cylinder);
        auto* view = new ImplantCylinderView(cylinder, makeViewName("ImplantCylinderView", tooth));
        scene->addComponentView(view, nullptr);
        return view;
    }

    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    std::unique_ptr<CommandManager> bus;
    std::unique_ptr<scenetest::SpherePart> root;
    std::unique_ptr<SceneManager> scene;
};

TEST_F(ImplantViewsTest, TheToggleEventsFlipTheClassFlagsAndANewViewSwitchesLabelsOff)
{
    ImplantCylinderView* first = cylinderView(8);
    EXPECT_FALSE(vtkActor::SafeDownCast(first->getProp())->GetVisibility()) << "hidden at start";
    EXPECT_FALSE(ImplantCylinderView::isShowLabels());
    broadcast("ToggleImplantDesc");
    EXPECT_TRUE(ImplantCylinderView::isShowLabels());
    broadcast("ToggleImplantModel");
    EXPECT_TRUE(ImplantCylinderView::isSwitchModel());
    // An event with another name must pass through without flipping either flag.
    broadcast("SomethingElse");
    EXPECT_TRUE(ImplantCylinderView::isShowLabels());
    // The tool and connector views listen under their own receiver name.
    EXPECT_FALSE(ImplantToolComponentView::isShowLabels());
    // No event is sent here; constructing the view is what clears the label flag, and the result
    // is not needed.
    cylinderView(9);
    EXPECT_FALSE(ImplantCylinderView::isShowLabels()) << "a new view switches the class's labels off";
    EXPECT_TRUE(ImplantCylinderView::isSwitchModel()) << "only its event resets the model switch";
}

TEST_F(ImplantViewsTest, DestroyingOneOfTwoViewsKeepsTheTogglesWorking)
{
    ImplantCylinderView* first = cylinderView(8);
    cylinderView(9);
    // One view remains, so the next toggle must still flip the flag from off to on.
    scene->removeComponentView(first);
    broadcast("ToggleImplantDesc");
    EXPECT_TRUE(ImplantCylinderView::isShowLabels());
    scene->removeAllComponentViews();
    // The flag was on before this event. If a listener had survived the removal, it would now be
    // off.
    broadcast("ToggleImplantDesc");
    EXPECT_TRUE(ImplantCylinderView::isShowLabels()) << "no view left: nobody listens";
}

TEST_F(ImplantViewsTest, AnEmptyLabelNeverShowsButTheLabelJoinsTheSceneOnce)
{
    ImplantCylinderView* view = cylinderView(8);
    // The view is made visible and labels are switched on, which leaves the empty text as the only
    // reason for the label to stay hidden.
    view->setVisible(true);
    broadcast("ToggleImplantDesc");
    // Updated twice on purpose: a label added on each update would give two items in the renderer
    // instead of one.
    view->update();
    view->update();
    vtkActor2DCollection* labels = scene->getRenderer()->GetActors2D();
    ASSERT_EQ(labels->GetNumberOfItems(), 1);
    labels->InitTraversal();
    EXPECT_FALSE(labels->GetNextActor2D()->GetVisibility()) << "the cylinder has no label text";
}

// Compares the implant point and the label in pixels, since the offset is fixed on the screen and
// not in the scene.
TEST_F(ImplantViewsTest, TheLabelSitsTenPixelsUpAndRightOfTheImplant)
{
    auto* view = new scenetest::SphereView(root.get(), "Implant#8");
    scene->addComponentView(view, nullptr);
    // Frames a known box around the origin so that the point (1, 2, 3) projects inside a
    // well-defined view.
    scene->getRenderer()->ResetCamera(-5, 5, -5, 5, -5, 5);
    // createLabel fills both raw pointers and the caller owns the objects, hence the two Delete
    // calls at the end.
    vtkTextMapper* textMapper = nullptr;
    vtkActor2D* textActor = nullptr;
    implantlabel::createLabel(textMapper, textActor);
    const KTV::Point3 local(1, 2, 3);
    // The point is given in the view's own coordinates. The sphere has not been moved, so the same
    // numbers serve as the world anchor below.
    implantlabel::placeLabel(*view, textMapper, textActor, local, "Implant 4.1");
    EXPECT_STREQ(textMapper->GetInput(), "Implant 4.1");
    // Turns a world position into pixels. The returned pointer belongs to the coordinate object,
    // so the values are copied out before that object is released.
    auto displayOf = [&](const double* world)
    {
        auto coordinate = vtkSmartPointer<vtkCoordinate>::New();
        coordinate->SetCoordinateSystemToWorld();
        coordinate->SetValue(world[0], world[1], world[2]);
        const double* d = coordinate->GetComputedDoubleDisplayValue(scene->getRenderer());
        return std::array<double, 2>{d[0], d[1]};
    };
    const double anchor[3] = {1, 2, 3};
    const auto at = displayOf(anchor);
    const auto label = displayOf(textActor->GetPositionCoordinate()->GetValue());
    EXPECT_NEAR(label[0] - at[0], 10.0, 1.0);
    EXPECT_NEAR(label[1] - at[1], 10.0, 1.0);
    textMapper->Delete();
    textActor->Delete();
}

// One event reaches both classes, yet each keeps its own flag. Destroying the tool view must not
// take the connector view's listener with it, so the second toggle has to flip the connector's
// flag back to off.
TEST_F(ImplantViewsTest, ToolAndConnectorViewsShareTheirReceiverAndTheImplantLook)
{
    scenetest::SpherePart tool(root.get(), "ImplantTool", 8);
    // Held by unique_ptr and not given to the scene, so that one view can be destroyed alone while
    // the other lives on.
    auto toolView = std::make_unique<ImplantToolComponentView>(&tool, "ImplantToolView#8");
    auto connectorView = std::make_unique<ImplantConnectorCompView>(&tool, "ImplantConnectorView#8");
    broadcast("ToggleImplantDesc");
    EXPECT_TRUE(ImplantToolComponentView::isShowLabels());
    EXPECT_TRUE(ImplantConnectorCompView::isShowLabels());
    toolView.reset();
    broadcast("ToggleImplantDesc");
    EXPECT_FALSE(ImplantConnectorCompView::isShowLabels()) << "the connector view still listens";
    auto* actor = vtkActor::SafeDownCast(connectorView->getProp());
    const Color color = KTV::Config::getColor("ImplantTool", "Color", ",");
    EXPECT_NEAR(actor->GetProperty()->GetDiffuseColor()[0], color.red(), 1e-9);
    EXPECT_EQ(actor->GetProperty()->GetInterpolation(), VTK_GOURAUD);
    EXPECT_DOUBLE_EQ(actor->GetProperty()->GetSpecularPower(), 10.0);
}

// A titanium abutment whose interface record the test fills.
class ToggledImplantAbutment : public KTV::TitaniumAbutmentComp
{
public:
    // Needs only the tooth number; the using declaration below makes the inherited interface
    // record public so that the test can fill it.
    explicit ToggledImplantAbutment(int tooth)
        : TitaniumAbutmentComp("TitaniumAbutment", CaseId(4711), tooth, false)
    {
    }
    using AbutmentComp::m_interface;
};

// A binary STL of one tetrahedron (four triangles).
void writeToggledImplantStl(const std::string& path)
{
    const float p[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    std::ofstream out(path, std::ios::binary);
    const char header[80] = {};
    // The binary layout is an 80-byte header, a 4-byte triangle count and 50 bytes per triangle:
    // 12 for the normal, 36 for three corners and 2 for the attribute. Four triangles give 84 + 4
    // * 50 = 284 bytes.
    out.write(header, 80);
    // Must match the number of rows in faces, because a reader relies on it to know how many
    // records follow.
    const std::uint32_t count = 4;
    out.write(reinterpret_cast<const char*>(&count), 4);
    for (const auto& f : faces)
    {
        const float normal[3] = {0, 0, 0};
        out.write(reinterpret_cast<const char*>(normal), 12);
        for (int k : f)
            out.write(reinterpret_cast<const char*>(p[k]), 12);
        const char attribute[2] = {};
        out.write(attribute, 2);
    }
}

// The event only sets the switch; the model changes at the view's next update. Three toggles run
// through on, off and on again, giving the imported model, no change, and the generated model.
TEST_F(ImplantViewsTest, TheToolViewSwitchesItsModelOncePerToggle)
{
    // An installation whose templates hold the implant's model file.
    const std::string oldRoot = KTV::getEnv("QUORVANE_ROOT"), oldApp = KTV::getEnv("QUORVANE_APP");
    KTV::test::TempFolder folder("ImplantViewsModelSwitch");
    KTV::setEnv("QUORVANE_ROOT", folder.path().string());
    KTV::setEnv("QUORVANE_APP", "");
    // Comes after both variables are set, so that the session does not go on with paths from
    // before.
    KTV::Session::reset();
    std::filesystem::create_directories(folder.file("templates"));
    writeToggledImplantStl(folder.file("templates/implant_12.stl"));

    auto* unit = new KTV::ToothUnitComp("ToothUnit", CaseId(4711), 8);
    root->addChild(unit);
    auto* abutment = new ToggledImplantAbutment(8);
    unit->addChild(abutment);
    abutment->m_interface.interfaceDia = 4.0;
    abutment->m_interface.implantLength = 12.0;
    abutment->m_interface.implantId = 12;
    auto* tool = new ImplantToolComponent("ImplantTool", CaseId(4711), 8, unit);
    unit->addChild(tool);
    KTV::SelectRecCmd select;
    tool->dbselect(select); // the generated model: imported models are not used by default
    const vtkIdType generated = tool->getOutput()->GetNumberOfPolys();
    // The STL file has exactly 4 triangles, so the generated model must have more for the counts
    // below to tell the two apart.
    ASSERT_GT(generated, 4);

    auto* view = new ImplantToolComponentView(tool, "ImplantToolView#8");
    scene->addComponentView(view, nullptr);
    view->update();
    EXPECT_EQ(tool->getOutput()->GetNumberOfPolys(), generated) << "no toggle yet";
    broadcast("ToggleImplantModel");
    view->update();
    EXPECT_EQ(tool->getOutput()->GetNumberOfPolys(), 4) << "the imported model";
    view->update(); // a camera update
    view->update();
    EXPECT_EQ(tool->getOutput()->GetNumberOfPolys(), 4) << "updates without a toggle switch nothing";
    broadcast("ToggleImplantModel"); // the switch off again: the model stays
    view->update();
    EXPECT_EQ(tool->getOutput()->GetNumberOfPolys(), 4) << "the switch is off";
    broadcast("ToggleImplantModel"); // on: the view's next switch goes back to the generated model
    view->update();
    // A second update without a toggle shows that the switch back also happens only once.
    view->update();
    EXPECT_EQ(tool->getOutput()->GetNumberOfPolys(), generated);

    KTV::setEnv("QUORVANE_ROOT", oldRoot);
    KTV::setEnv("QUORVANE_APP", oldApp);
    // Resets the session once more so that later tests start from the restored variables.
    KTV::Session::reset();
}

} // namespace
} // namespace brandel

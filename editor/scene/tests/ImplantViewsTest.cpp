#include "components/abutments/ImplantCylinderComp.h"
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
#include "services/Pending.h"

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkActor2DCollection.h>
#include <vtkCamera.h>
#include <vtkCoordinate.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkTextMapper.h>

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
        CommandManager::setCurrent(bus.get());
        root = std::make_unique<scenetest::SpherePart>(nullptr, "Case", 0);
        scene = std::make_unique<SceneManager>("MainSceneManager", widget.get(), nullptr);
        scene->getRenderer()->GetRenderWindow()->SetSize(400, 300);
    }
    void TearDown() override
    {
        scene.reset();
        root.reset();
        CommandManager::setCurrent(nullptr);
        bus.reset();
        widget.reset();
        implantlabel::cylinderFlags() = {};
        implantlabel::toolFlags() = {};
        implantlabel::connectorFlags() = {};
    }
    void broadcast(const std::string& event)
    {
        NotifyEventCommand command(event);
        bus->broadcast(command);
    }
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
    broadcast("SomethingElse");
    EXPECT_TRUE(ImplantCylinderView::isShowLabels());
    // The tool and connector views listen under their own receiver name.
    EXPECT_FALSE(ImplantToolComponentView::isShowLabels());
    cylinderView(9);
    EXPECT_FALSE(ImplantCylinderView::isShowLabels()) << "a new view switches the class's labels off";
    EXPECT_TRUE(ImplantCylinderView::isSwitchModel()) << "only its event resets the model switch";
}

TEST_F(ImplantViewsTest, DestroyingOneOfTwoViewsKeepsTheTogglesWorking)
{
    ImplantCylinderView* first = cylinderView(8);
    cylinderView(9);
    scene->removeComponentView(first);
    broadcast("ToggleImplantDesc");
    EXPECT_TRUE(ImplantCylinderView::isShowLabels());
    scene->removeAllComponentViews();
    broadcast("ToggleImplantDesc");
    EXPECT_TRUE(ImplantCylinderView::isShowLabels()) << "no view left: nobody listens";
}

TEST_F(ImplantViewsTest, AnEmptyLabelNeverShowsButTheLabelJoinsTheSceneOnce)
{
    ImplantCylinderView* view = cylinderView(8);
    view->setVisible(true);
    broadcast("ToggleImplantDesc");
    view->update();
    view->update();
    vtkActor2DCollection* labels = scene->getRenderer()->GetActors2D();
    ASSERT_EQ(labels->GetNumberOfItems(), 1);
    labels->InitTraversal();
    EXPECT_FALSE(labels->GetNextActor2D()->GetVisibility()) << "the cylinder has no label text";
}

TEST_F(ImplantViewsTest, TheLabelSitsTenPixelsUpAndRightOfTheImplant)
{
    auto* view = new scenetest::SphereView(root.get(), "Implant#8");
    scene->addComponentView(view, nullptr);
    scene->getRenderer()->ResetCamera(-5, 5, -5, 5, -5, 5);
    vtkTextMapper* textMapper = nullptr;
    vtkActor2D* textActor = nullptr;
    implantlabel::createLabel(textMapper, textActor);
    const KTV::Point3 local(1, 2, 3);
    implantlabel::placeLabel(*view, textMapper, textActor, local, "Implant 4.1");
    EXPECT_STREQ(textMapper->GetInput(), "Implant 4.1");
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

TEST_F(ImplantViewsTest, ToolAndConnectorViewsShareTheirReceiverAndTheImplantLook)
{
    scenetest::SpherePart tool(root.get(), "ImplantTool", 8);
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

// Calls of the model switch so far (the component's member is counted while it is pending).
std::uint64_t modelSwitchCalls()
{
    for (const KTV::detail::PendingMember& member : KTV::detail::reportedPendingMembers())
        if (member.className == "brandel::ImplantToolComponent" && member.member == "setUseImportedModel")
            return member.calls;
    return 0;
}

TEST_F(ImplantViewsTest, TheToolViewSwitchesItsModelOncePerToggle)
{
    auto* tool = new ImplantToolComponent("ImplantTool", CaseId(4711), 8, nullptr);
    root->addChild(tool);
    auto* view = new ImplantToolComponentView(tool, "ImplantToolView#8");
    scene->addComponentView(view, nullptr);
    const std::uint64_t before = modelSwitchCalls();
    view->update();
    EXPECT_EQ(modelSwitchCalls(), before) << "no toggle yet";
    broadcast("ToggleImplantModel");
    view->update();
    view->update(); // a camera update
    view->update();
    if (modelSwitchCalls() == 0)
        GTEST_SKIP() << "the switch is counted only while the component's member is pending";
    EXPECT_EQ(modelSwitchCalls(), before + 1);
    broadcast("ToggleImplantModel"); // off again
    view->update();
    EXPECT_EQ(modelSwitchCalls(), before + 1);
    broadcast("ToggleImplantModel");
    view->update();
    EXPECT_EQ(modelSwitchCalls(), before + 2);
}

} // namespace
} // namespace brandel

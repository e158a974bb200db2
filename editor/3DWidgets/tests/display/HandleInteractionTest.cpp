// What the interactor and the camera keep of the handles: a hidden or disabled handle is off the
// interactor and out of the scene's camera watch, and catches up with the camera when shown again;
// handles made while the scene is built join at the views' first update; an unchanged frame leaves
// a handle's geometry as it is.
#include "components/teeth/ToothUnitComp.h"
#include "editor/3DWidgets/tests/display/HandleTestSupport.h"
#include "editor/bus/DesignFlags.h"
#include "editor/scene/vtkHandleWidget1.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"

#include <vtkActor.h>
#include <vtkTransformPolyDataFilter.h>

#include <string>
#include <vector>

namespace brandel::handletest
{
namespace
{

class HandleInteraction : public HandleSceneTest
{
protected:
    void TearDown() override
    {
        KTV::activeToothNumber = 0;
        HandleSceneTest::TearDown();
    }
    // A handle along x on a part of its own under the tooth's unit.
    ProbeHandle* toothHandle(int tooth, const std::string& name, int kind = Sphere)
    {
        auto* unit = new KTV::ToothUnitComp("ToothUnit", CaseId(4711), tooth);
        root->addChild(unit);
        auto* handle =
            new ProbeHandle(new FramePart(unit, "Crown", tooth), name + "#" + std::to_string(tooth));
        scene->addComponentView(handle, nullptr);
        handle->configure(kind, nullptr, Color(0.9, 0.1, 0.1, 0.4, "Color"),
                          Color(0.2, 0.8, 0.2, 1.0, "Color"), 0.5, 2.0, false);
        // Drags without Qt's mouse buttons.
        handle->m_buttonMask = 0;
        handle->addHandle({1, 0, 1});
        return handle;
    }
    static bool offTheInteractor(ProbeHandle* handle)
    {
        return !handle->m_vtkWidget->GetEnabled() && handle->m_vtkWidget->GetInteractor() == nullptr;
    }
    bool drawn(ProbeHandle* handle)
    {
        return scene->getRenderer()->HasViewProp(handle->getRepresentation()) != 0;
    }
};

TEST_F(HandleInteraction, AHiddenHandleLeavesTheInteractorAndCatchesUpWithTheCameraWhenShown)
{
    ProbeHandle* handle = probe("AlongZ", Sphere);
    handle->addHandle({1, 2, 1});
    vtkActor* actor = handle->getRepresentation()->GetActor();
    ASSERT_TRUE(handle->isOnInteractor());

    // Hidden and shown again with the camera where it was: one toggle each way, no camera test.
    {
        ToggleCount toggles(handle->m_vtkWidget);
        handle->setVisible(false);
        EXPECT_TRUE(offTheInteractor(handle));
        EXPECT_FALSE(drawn(handle));
        handle->setVisible(true);
        EXPECT_EQ(toggles.toggles, 2);
        EXPECT_TRUE(handle->isOnInteractor());
        EXPECT_TRUE(drawn(handle));
    }

    // The camera turns to see it end-on while it is hidden: nothing of it is tested meanwhile...
    handle->setVisible(false);
    lookAlong(0.02, 0, -1, 0, 1, 0);
    EXPECT_EQ(actor->GetVisibility(), 1);
    EXPECT_TRUE(offTheInteractor(handle));
    // ...and shown, it is tested once: hidden end-on, on the interactor but off.
    handle->setVisible(true);
    EXPECT_EQ(actor->GetVisibility(), 0);
    EXPECT_FALSE(handle->isOnInteractor());
    EXPECT_NE(handle->m_vtkWidget->GetInteractor(), nullptr);
    // Turned away it is back, through the scene's watch.
    lookAlong(-1, 0, 0, 0, 1, 0);
    EXPECT_EQ(actor->GetVisibility(), 1);
    EXPECT_TRUE(handle->isOnInteractor());

    // Disabled it leaves the watch too: the camera's turns leave it as it was.
    handle->setEnabled(false);
    lookAlong(0.02, 0, -1, 0, 1, 0);
    EXPECT_EQ(actor->GetVisibility(), 1);
    EXPECT_TRUE(offTheInteractor(handle));
    handle->setEnabled(true);
    EXPECT_EQ(actor->GetVisibility(), 0);
}

TEST_F(HandleInteraction, HandlesMadeWhileTheSceneIsBuiltJoinTheInteractorAtTheFirstUpdate)
{
    KTV::activeToothNumber = 8;
    scene->deferHandlesToFirstUpdate();
    ProbeHandle* active = toothHandle(8, "Crown.Height");
    ProbeHandle* other = toothHandle(9, "Crown.Height");
    ProbeHandle* removed = toothHandle(10, "Crown.Height");
    // Drawn meanwhile, but nothing on the interactor, frames or not.
    for (ProbeHandle* handle : {active, other, removed})
    {
        EXPECT_FALSE(handle->isOnInteractor()) << handle->getName();
        EXPECT_TRUE(drawn(handle)) << handle->getName();
    }
    scene->render(true);
    EXPECT_FALSE(active->isOnInteractor());
    // A handle deleted while it waits leaves the queue.
    scene->removeComponentView(removed);
    // An update of one view is not the first update of every view.
    scene->updateComponentViews(active);
    EXPECT_FALSE(active->isOnInteractor());

    scene->updateComponentViews(nullptr);
    EXPECT_FALSE(scene->isDeferringHandles());
    EXPECT_TRUE(active->isOnInteractor());
    EXPECT_TRUE(drawn(active));
    // The other tooth's handle hid at the update: off the interactor and out of the renderer.
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(offTheInteractor(other));
    EXPECT_FALSE(drawn(other));
    // The shown one takes drags.
    drag({0, 0, 0}, {2, 0, 0}, 3);
    EXPECT_EQ(countOf("StartInteraction"), 1);
    EXPECT_FALSE(active->computed.empty());
    EXPECT_TRUE(other->computed.empty());
    // Made from now on, a handle joins at once.
    EXPECT_TRUE(toothHandle(8, "Crown.Width")->isOnInteractor());
}

TEST_F(HandleInteraction, AnUnchangedFrameLeavesTheHandleGeometryAsItIs)
{
    KTV::activeToothNumber = 8;
    ProbeHandle* handle = toothHandle(8, "Crown.Line", SphereLine);
    handle->update();
    vtkPolyData* geometry = handle->m_transformFilter->GetOutput();
    const vtkMTimeType made = geometry->GetMTime();
    handle->update();
    handle->update();
    EXPECT_EQ(geometry->GetMTime(), made);
    // A turn of the part turns the guide line: made again.
    static_cast<FramePart*>(handle->getComponent())->place(90, 0, 0, 0);
    handle->update();
    EXPECT_GT(geometry->GetMTime(), made);
    double bounds[6];
    geometry->GetBounds(bounds);
    // The line ran 3 down -y from the marker (radius 0.5); turned by 90 degrees about z, along +x.
    EXPECT_NEAR(bounds[0], -0.5, 0.05);
    EXPECT_NEAR(bounds[1], 3.0, 1e-9);
}

} // namespace
} // namespace brandel::handletest

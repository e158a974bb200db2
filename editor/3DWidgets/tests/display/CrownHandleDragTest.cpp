// A crown marker dragged through the shown widget's interactor writes the crown record.
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "editor/3DWidgets/CrownHandleWidget.h"
#include "editor/3DWidgets/tests/display/HandleTestSupport.h"
#include "editor/bus/DesignFlags.h"

namespace brandel::handletest
{
namespace
{

// Adds no behaviour. It inherits the constructors and makes two members of the widget public, so
// that a test can set the button mask and read the last dragged point.
class DraggedCrownHandle : public CrownHandleWidget
{
public:
    using CrownHandleWidget::CrownHandleWidget;
    using CrownHandleWidget::m_buttonMask;
    using CrownHandleWidget::m_dragPoint;
};

// Puts a posterior crown with initial parameters on tooth 14 into the component tree. The margin
// is a member because the model is given its address, which must stay good for the whole test.
class CrownHandleDragTest : public HandleSceneTest
{
protected:
    void SetUp() override
    {
        HandleSceneTest::SetUp();
        auto* unit = new KTV::ToothUnitComp("ToothUnit", CaseId(4711), 14);
        root->addChild(unit);
        crown = new KTV::CrownComp("Crown", CaseId(4711), 14);
        unit->addChild(crown);
        auto* model = new KTV::PosteriorCrown();
        model->setMargin(&margin);
        crown->setModel(model);
        KTV::CrownParameters p;
        p.initializePosterior();
        // Comes last because the parameters are applied to the model, which must already be set
        // and have its margin.
        crown->applyParametersToModel(p);
    }
    // The camera looks down -z at the world point.
    void lookAt(const double p[3])
    {
        vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
        camera->SetFocalPoint(p[0], p[1], p[2]);
        camera->SetPosition(p[0], p[1], p[2] + 50.0);
        camera->SetViewUp(0.0, 1.0, 0.0);
        // The camera has just been moved, so the old near and far planes may cut off the handle at
        // its new distance of 50.
        scene->getRenderer()->ResetCameraClippingRange();
    }
    KTV::Margin margin{100};
    KTV::CrownComp* crown = nullptr;
};

// The handle has two parameters, one along y (43) and one along z (53), each given as id, axis and
// direction. The direction of -1 turns a downward drag into a greater contact height. The drag
// runs purely along the crown's y, so the facial extent must not change at all.
TEST_F(CrownHandleDragTest, ContactFacialDraggedDownRaisesTheContactHeight)
{
    auto* handle = new DraggedCrownHandle(crown, "Crown.ContactFacial");
    scene->addComponentView(handle, nullptr);
    handle->configure(Sphere, nullptr, Color(0.9, 0.1, 0.1, 1.0, "Color"), Color(0.2, 0.8, 0.2, 1.0, "Color"),
                      0.3, 2.0, false);
    handle->m_buttonMask = 0;
    handle->addHandle({43, 1, -1});
    handle->addHandle({53, 2, -1});
    double world[3];
    handle->getHandleWorldPosition(world);
    lookAt(world);
    const KTV::Point3 start = handle->getHandlePoint();
    const double before = crown->getAnatomicalCrownParameters().getContactHeightFacial();
    const double facialExtent = crown->getAnatomicalCrownParameters().getFacialExtent();

    vtkNew<vtkMatrix4x4> frame;
    handle->getWorldMatrix(frame);
    // One down along the crown's own y.
    const double down[3] = {-frame->GetElement(0, 1), -frame->GetElement(1, 1), -frame->GetElement(2, 1)};
    drag({world[0], world[1], world[2]}, {world[0] + down[0], world[1] + down[1], world[2] + down[2]}, 4);

    const double after = crown->getAnatomicalCrownParameters().getContactHeightFacial();
    // Every step took the dragged point against the contact's current height: about one in all.
    EXPECT_GT(after, before + 0.5);
    EXPECT_LT(after, before + 1.5);
    EXPECT_LT(handle->m_dragPoint.y, start.y);
    EXPECT_DOUBLE_EQ(crown->getAnatomicalCrownParameters().getFacialExtent(), facialExtent);
}

// Both widgets get the same handle, settings and visibility on a crown of tooth 14 while tooth 3
// is active, so only the name can explain why one stays up to date and the other is hidden.
TEST_F(CrownHandleDragTest, AlwaysUpdatedNamesFollowWhileAnotherToothIsActive)
{
    KTV::activeToothNumber = 3;
    auto* fossa = new DraggedCrownHandle(crown, "Crown.FossaAngleLeft");
    auto* contact = new DraggedCrownHandle(crown, "Crown.ContactFacial");
    for (DraggedCrownHandle* h : {fossa, contact})
    {
        scene->addComponentView(h, nullptr);
        h->configure(Sphere, nullptr, Color(0.9, 0.1, 0.1, 1.0, "Color"), Color(0.2, 0.8, 0.2, 1.0, "Color"),
                     0.3, 2.0, false);
        h->addHandle({31, 0, 1});
        h->setVisible(true);
    }
    // This is a reference to the crown's own record, so the new cusp angle is what the two updates
    // see.
    KTV::CrownParameters& cp = crown->getAnatomicalCrownParameters();
    cp.setCuspAngle(cp.getCuspAngle() + 10.0);
    fossa->update();
    contact->update();
    double expected[3], shown[3];
    fossa->getHandleWorldPosition(expected);
    // The expected place is computed from the handle, the shown one is read from the
    // representation; they agree when update has carried the new position over.
    fossa->getRepresentation()->GetWorldPosition(shown);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(shown[i], expected[i], 1e-9);
    EXPECT_TRUE(fossa->isVisible());
    EXPECT_FALSE(contact->isVisible());
    // The active tooth is global state and would otherwise leak into later tests.
    KTV::activeToothNumber = 0;
}

} // namespace
} // namespace brandel::handletest

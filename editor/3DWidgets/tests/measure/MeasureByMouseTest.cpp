// Measuring by mouse on a shown VTK view: Qt mouse events go to the view, which reports them to the
// tool and hands them to its interactor, as the main window's view does.
#include "editor/3DWidgets/measure/CMMTool.h"
#include "editor/3DWidgets/measure/CmmDistanceRep3D.h"
#include "editor/3DWidgets/tests/measure/MeasureTestSupport.h"
#include "editor/3DWidgets/tests/measure/MeasureViewWidget.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "services/Session.h"
#include "services/Style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QMetaObject>
#include <QMouseEvent>
#include <QShortcut>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCubeSource.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkInteractorObserver.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A shown 400 x 300 view of a 4 mm box whose front face (z = 2) lies in the focal plane.
class MouseMeasure : public ::testing::Test
{
protected:
    // Builds the bus, the scene and the shown view, but no tool: a test calls makeTool itself,
    // after setting any style values it needs. The session is reset here and in TearDown because
    // tests write into its shared style.
    void SetUp() override
    {
        ktvmeasuretest::ensureApplication();
        KTV::Session::reset();
        bus = std::make_unique<brandel::CommandManager>("mouse-measure-test");
        bus->registerHandler<brandel::NotifyEventCommand>(
            "PromptProbe",
            [this](const std::string& name, const boost::any& payload)
            {
                if (name == "GuiPrompt")
                    prompts.push_back(boost::any_cast<std::string>(payload));
            });
        box->SetXLength(4.0);
        box->SetYLength(4.0);
        box->SetZLength(4.0);
        mapper->SetInputConnection(box->GetOutputPort());
        actor->SetMapper(mapper);
        renderer->AddActor(actor);
        window->AddRenderer(renderer);
        view = std::make_unique<ktvmeasuretest::MeasureViewWidget>();
        view->setRenderWindow(window);
        view->setFixedSize(400, 300);
        // The view must be shown and its pending events processed before rendering, so that it has
        // its OpenGL context and size.
        view->show();
        QApplication::processEvents();
        // The front face is 20 mm from the camera and the back face 24, both inside the clipping
        // range. With VTK's default 30 degree view angle, 300 pixels cover 40 * tan(15 deg) =
        // 10.72 mm of the face plane, about 28 pixels per mm.
        vtkCamera* camera = renderer->GetActiveCamera();
        camera->SetPosition(0.0, 0.0, 22.0);
        camera->SetFocalPoint(0.0, 0.0, 2.0);
        camera->SetViewUp(0.0, 1.0, 0.0);
        camera->SetClippingRange(5.0, 40.0);
        // Only the widgets act on the events.
        window->GetInteractor()->SetInteractorStyle(nullptr);
        window->Render();
    }
    // The tool goes first because it was built on the raw view pointer and the renderer. The bus
    // stops being the current one before it is destroyed, so that no later broadcast can reach a
    // deleted bus.
    void TearDown() override
    {
        tool.reset();
        view.reset();
        brandel::CommandManager::setCurrent(nullptr);
        bus.reset();
        KTV::Session::reset();
    }
    void makeTool()
    {
        tool = std::make_unique<brandel::CMMTool>("MainCMMTool", view.get(), renderer);
        // The connection has no context object and lasts as long as the tool, which TearDown
        // destroys before the fixture the lambda captures.
        QObject::connect(tool.get(), &brandel::CMMTool::measurementCompleted, [this]() { ++completed; });
    }
    // The view position of a point on the face, display y flipped as the view's interactor flips it.
    QPoint onFace(double x, double y)
    {
        // Rounding moves a coordinate by at most half a pixel, about 0.018 mm, so two rounded ends
        // stay within the tests' 0.05 tolerance. Display row 0 becomes Qt row 299.
        double d[3];
        vtkInteractorObserver::ComputeWorldToDisplay(renderer, x, y, 2.0, d);
        return QPoint(static_cast<int>(std::lround(d[0])), 300 - 1 - static_cast<int>(std::lround(d[1])));
    }
    void send(QEvent::Type type, const QPoint& at, Qt::MouseButton button)
    {
        // Only a press reports its button as held; a release and a move, even during a drag,
        // report none.
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons(Qt::NoButton);
        QMouseEvent event(type, QPointF(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }
    void click(const QPoint& at)
    {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton);
    }
    void moveTo(const QPoint& at) { send(QEvent::MouseMove, at, Qt::NoButton); }
    // Walks the renderer's props, which also hold the box, and returns the first ruler or null.
    // The caller does not own the result.
    CmmDistanceRep3D* ruler()
    {
        vtkPropCollection* props = renderer->GetViewProps();
        props->InitTraversal();
        while (vtkProp* prop = props->GetNextProp())
        {
            if (auto* rep = CmmDistanceRep3D::SafeDownCast(prop))
                return rep;
        }
        return nullptr;
    }

    vtkNew<vtkCubeSource> box;
    vtkNew<vtkPolyDataMapper> mapper;
    vtkNew<vtkActor> actor;
    vtkNew<vtkRenderer> renderer;
    vtkNew<vtkGenericOpenGLRenderWindow> window;
    std::unique_ptr<ktvmeasuretest::MeasureViewWidget> view;
    std::unique_ptr<brandel::CommandManager> bus;
    std::unique_ptr<brandel::CMMTool> tool;
    std::vector<std::string> prompts;
    int completed = 0;
};

TEST_F(MouseMeasure, TwoClicksAcrossTheBoxGiveItsWidth)
{
    makeTool();
    tool->setMeasureMode(1, 1);
    // The ends fall on columns 144 and 256: 112 pixels / 27.99 = 4.001 mm, so the prompt can start
    // with 4 and not with 3.99.
    const QPoint left = onFace(-2.0, 0.0);
    const QPoint right = onFace(2.0, 0.0);
    click(left);
    moveTo(QPoint((left.x() + right.x()) / 2, left.y()));
    moveTo(right);
    click(right);
    EXPECT_EQ(completed, 1);
    CmmDistanceRep3D* rep = ruler();
    ASSERT_TRUE(rep != nullptr);
    EXPECT_NEAR(rep->GetDistance(), 4.0, 0.05);
    ASSERT_FALSE(prompts.empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test on
    // the newest prompt.
    EXPECT_EQ(prompts.back().rfind("Distance:   4", 0), 0u) << prompts.back();
}

TEST_F(MouseMeasure, DraggingAnEndMeasuresAgain)
{
    makeTool();
    tool->setMeasureMode(1, 1);
    const QPoint left = onFace(-2.0, 0.0);
    const QPoint right = onFace(0.0, 0.0);
    click(left);
    moveTo(right);
    click(right);
    ASSERT_TRUE(ruler() != nullptr);
    EXPECT_NEAR(ruler()->GetDistance(), 2.0, 0.05);

    const QPoint target = onFace(1.0, 0.0);
    send(QEvent::MouseButtonPress, right, Qt::LeftButton);
    // Multiplying before dividing makes step 4 land exactly on the target: from column 200 to 228
    // the moves go to 207, 214, 221 and 228.
    for (int step = 1; step <= 4; ++step)
        moveTo(QPoint(right.x() + (target.x() - right.x()) * step / 4, right.y()));
    send(QEvent::MouseButtonRelease, target, Qt::LeftButton);
    window->Render();
    EXPECT_NEAR(ruler()->GetDistance(), 3.0, 0.05);
    EXPECT_EQ(prompts.back().rfind("Distance:   3", 0), 0u) << prompts.back();
    // Moving an end of a finished ruler must not report completion a second time.
    EXPECT_EQ(completed, 1);
}

TEST_F(MouseMeasure, WithoutFineTuneTheTwoPressesArePicked)
{
    KTV::Session::instance()->style()->set("*QuintorGUI*FineTuneType", "None");
    KTV::Session::instance()->style()->set("*QuintorGUI*PostMessageLocation", "StatusBar");
    makeTool();
    tool->setMeasureMode(1, 0);
    // No move is sent between the clicks, so the presses alone must give both points. The diagonal
    // is sqrt(2 * 2 + 2 * 2) = 2.83 mm.
    click(onFace(-1.0, -1.0));
    click(onFace(1.0, 1.0));
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.back().rfind("Distance:   2.8", 0), 0u) << prompts.back();
    EXPECT_NEAR(tool->distance(), std::sqrt(8.0), 0.05);
}

TEST_F(MouseMeasure, ShortcutsBelongToTheViewAndDriveTheTool)
{
    makeTool();
    const QList<QShortcut*> shortcuts = view->findChildren<QShortcut*>();
    ASSERT_EQ(shortcuts.size(), 7);
    QShortcut* shiftThree = nullptr;
    QShortcut* ctrlDown = nullptr;
    QStringList keys;
    for (QShortcut* shortcut : shortcuts)
    {
        EXPECT_EQ(shortcut->context(), Qt::WidgetShortcut);
        keys << shortcut->key().toString();
        if (shortcut->key() == QKeySequence("Shift+3"))
            shiftThree = shortcut;
        if (shortcut->key() == QKeySequence("Ctrl+Down"))
            ctrlDown = shortcut;
    }
    // Sorted so that the expectation does not depend on the order in which the shortcuts were
    // created.
    keys.sort();
    EXPECT_EQ(keys.join(" "), "Ctrl+Down Ctrl+Up Shift+2 Shift+3 Shift+P Shift+S Shift+T");
    ASSERT_TRUE(shiftThree && ctrlDown);

    // Invoking the signal directly runs its slots without key events, so the view needs no
    // keyboard focus, which Qt::WidgetShortcut would otherwise require.
    QMetaObject::invokeMethod(shiftThree, "activated");
    ASSERT_TRUE(ruler() != nullptr);
    EXPECT_DOUBLE_EQ(ruler()->GetLabelScale()[0], 1.5);
    // Twenty steps down from 1.5 must end at 0.1, not at zero or below.
    for (int i = 0; i < 20; ++i)
        QMetaObject::invokeMethod(ctrlDown, "activated");
    EXPECT_NEAR(ruler()->GetLabelScale()[1], 0.1, 1e-12);
}

} // namespace

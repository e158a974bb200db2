#pragma once
// Parts the handle widget tests share: a component with a settable frame, a probe widget that
// records what the base and the callback ask of it, and a shown product scene with an event log.

#include "editor/3DWidgets/HandleKind.h"
#include "editor/3DWidgets/HandleWidget.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/model/Component.h"
#include "editor/scene/QuorvaneSceneManager.h"
#include "editor/scene/tests/SceneTestSupport.h"
#include "services/Color.h"

#include <QApplication>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace brandel::handletest
{

// A part whose transform is the given matrix (row-major), identity at first.
class FramePart : public Component
{
public:
    FramePart(Component* parent, const std::string& name, int tooth)
        : Component(parent, name, CaseId(4711), tooth)
    {
        frame->Identity();
    }
    int getId() const override { return 1; }
    vtkSmartPointer<vtkPolyData> getOutput() override { return vtkSmartPointer<vtkPolyData>::New(); }
    void getTransformMatrix(vtkMatrix4x4* matrix) override { matrix->DeepCopy(frame); }
    // A turn about z by degrees, then a shift.
    void place(double degrees, double x, double y, double z)
    {
        const double r = degrees * M_PI / 180.0;
        frame->Identity();
        frame->SetElement(0, 0, std::cos(r));
        frame->SetElement(0, 1, -std::sin(r));
        frame->SetElement(1, 0, std::sin(r));
        frame->SetElement(1, 1, std::cos(r));
        frame->SetElement(0, 3, x);
        frame->SetElement(1, 3, y);
        frame->SetElement(2, 3, z);
    }
    vtkSmartPointer<vtkMatrix4x4> frame = vtkSmartPointer<vtkMatrix4x4>::New();
};

// Handle at a settable point of the component frame; its guide line runs from 3 below it (-y) up
// to it. computeValues hands the dragged coordinate along the axis to the picked id; every call
// is recorded.
class ProbeHandle : public HandleWidget
{
public:
    struct Computed
    {
        std::array<double, 3> position;
        int axis;
        int direction;
        int id;
    };
    struct Applied
    {
        int id;
        double value;
        int sceneActiveId;
    };

    ProbeHandle(Component* component, const std::string& name) : HandleWidget(component, name) {}
    void applyValue(double value) override
    {
        applied.push_back({m_currentHandleId, value, getSceneActiveHandleId()});
    }
    void getHandlePosition(double position[3]) override
    {
        for (int i = 0; i < 3; ++i)
            position[i] = handle[static_cast<std::size_t>(i)];
    }
    void computeValues(const double position[3], int axis, int direction, int& id, std::vector<int>& ids,
                       std::vector<double>& values) override
    {
        computed.push_back({{position[0], position[1], position[2]}, axis, direction, id});
        ids.push_back(id);
        values.push_back(nextValueIsNaN ? std::nan("") : position[axis]);
    }
    void getLineEnds(double p1[4], double p2[4]) override
    {
        for (int i = 0; i < 3; ++i)
            p1[i] = p2[i] = handle[static_cast<std::size_t>(i)];
        p1[1] -= 3.0;
    }
    void getLocalHandlePosition(double position[3]) override { getHandlePosition(position); }
    void defineHandles() override { ++defineCalls; }
    bool solveDuringDrag() override { return solves; }

    using HandleWidget::m_buttonMask;
    using HandleWidget::m_fadeMode;
    using HandleWidget::m_fadeRule;
    using HandleWidget::m_hideAngle;
    using HandleWidget::m_kind;
    using HandleWidget::m_linesAsTubes;
    using HandleWidget::m_lineWidth;
    using HandleWidget::m_offset;
    using HandleWidget::m_size;
    using HandleWidget::m_transformFilter;
    using HandleWidget::m_vtkWidget;

    std::array<double, 3> handle{{0.0, 0.0, 0.0}};
    std::vector<Computed> computed;
    std::vector<Applied> applied;
    int defineCalls = 0;
    bool solves = true;
    bool nextValueIsNaN = false;
};

// Counts the enable and disable events of a VTK widget.
struct ToggleCount
{
    explicit ToggleCount(vtkObject* widget) : watched(widget)
    {
        command->SetClientData(this);
        command->SetCallback([](vtkObject*, unsigned long, void* self, void*)
                             { ++static_cast<ToggleCount*>(self)->toggles; });
        widget->AddObserver(vtkCommand::EnableEvent, command);
        widget->AddObserver(vtkCommand::DisableEvent, command);
    }
    ~ToggleCount() { watched->RemoveObserver(command); }
    ToggleCount(const ToggleCount&) = delete;
    ToggleCount& operator=(const ToggleCount&) = delete;
    vtkObject* watched;
    vtkNew<vtkCallbackCommand> command;
    int toggles = 0;
};

// A 400 x 300 shown widget with the product scene manager on the current bus; the parallel camera
// looks down -z at the origin with y up, 30 pixels to the unit. Events broadcast on this thread are
// logged by name, "ActiveHandleId" with its payload after a colon.
class HandleSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scenetest::application();
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        widget->setFixedSize(400, 300);
        widget->show();
        bus = std::make_unique<CommandManager>("commandManager");
        bus->registerHandler<NotifyEventCommand>("Listener",
                                                 [this](const std::string& name, const boost::any& payload)
                                                 {
                                                     if (std::this_thread::get_id() != guiThread)
                                                         return;
                                                     std::lock_guard<std::mutex> lock(eventsMutex);
                                                     if (const auto* text =
                                                             boost::any_cast<std::string>(&payload))
                                                         events.push_back(name + ":" + *text);
                                                     else
                                                         events.push_back(name);
                                                 });
        root = std::make_unique<FramePart>(nullptr, "Case", 0);
        scene = std::make_unique<QuorvaneSceneManager>("MainSceneManager", widget.get(), nullptr);
        lookAlong(0, 0, -1, 0, 1, 0);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        scene.reset();
        root.reset();
        CommandManager::setCurrent(nullptr);
        bus.reset();
        widget.reset();
    }
    // The camera at distance 50 from the origin, looking along the direction.
    void lookAlong(double dx, double dy, double dz, double ux, double uy, double uz);
    // A probe on a new part, added to the scene and configured; no definitions yet.
    ProbeHandle* probe(const std::string& name, int kind, double size = 0.5, bool tubes = false,
                       const double* offset = nullptr)
    {
        auto* part = new FramePart(root.get(), name, 0);
        auto* handle = new ProbeHandle(part, name + "#0");
        scene->addComponentView(handle, nullptr);
        handle->configure(kind, offset, Color(0.9, 0.1, 0.1, 0.4, "Color"),
                          Color(0.2, 0.8, 0.2, 1.0, "Color"), size, 2.0, tubes);
        return handle;
    }
    FramePart* partOf(ProbeHandle* handle) { return static_cast<FramePart*>(handle->getComponent()); }
    std::array<int, 2> display(double x, double y, double z)
    {
        scene->render(true);
        vtkRenderer* renderer = scene->getRenderer();
        renderer->SetWorldPoint(x, y, z, 1);
        renderer->WorldToDisplay();
        return {static_cast<int>(std::lround(renderer->GetDisplayPoint()[0])),
                static_cast<int>(std::lround(renderer->GetDisplayPoint()[1]))};
    }
    void event(unsigned long id, const std::array<int, 2>& at)
    {
        vtkRenderWindowInteractor* interactor = widget->interactor();
        interactor->SetEventInformation(at[0], at[1], 0, 0);
        interactor->InvokeEvent(id);
    }
    // Press at the world point (after a pick elsewhere), move in steps to the other, release there;
    // beforeRelease runs just before the release.
    void drag(const std::array<double, 3>& from, const std::array<double, 3>& to, int steps,
              const std::function<void()>& beforeRelease = {})
    {
        const auto a = display(from[0], from[1], from[2]);
        const auto b = display(to[0], to[1], to[2]);
        // A pick elsewhere first: the scene's picker answers a repeated position from its cache.
        event(vtkCommand::MouseMoveEvent, {3, 3});
        event(vtkCommand::MouseMoveEvent, a);
        event(vtkCommand::LeftButtonPressEvent, a);
        for (int step = 1; step <= steps; ++step)
            event(vtkCommand::MouseMoveEvent,
                  {a[0] + (b[0] - a[0]) * step / steps, a[1] + (b[1] - a[1]) * step / steps});
        if (beforeRelease)
            beforeRelease();
        event(vtkCommand::LeftButtonReleaseEvent, b);
    }
    std::vector<std::string> loggedEvents()
    {
        std::lock_guard<std::mutex> lock(eventsMutex);
        return events;
    }
    int countOf(const std::string& name)
    {
        int n = 0;
        for (const std::string& e : loggedEvents())
            n += e == name ? 1 : 0;
        return n;
    }

    std::thread::id guiThread = std::this_thread::get_id();
    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    std::unique_ptr<CommandManager> bus;
    std::unique_ptr<FramePart> root;
    std::unique_ptr<QuorvaneSceneManager> scene;
    std::mutex eventsMutex;
    std::vector<std::string> events;
};

// The protected handle definitions of a widget the scene made, read through member pointers of a
// class that may name them: the widget is never cast to a type it is not.
template <class Widget> class HandlePeek
{
    struct Access : Widget
    {
        using HandleWidget::m_axes;
        using HandleWidget::m_directions;
        using HandleWidget::m_enabled;
        using HandleWidget::m_fadeMode;
        using HandleWidget::m_fadeRule;
        using HandleWidget::m_ids;
        using HandleWidget::m_kind;
    };

public:
    explicit HandlePeek(Widget* widget)
        : widget(widget), m_kind(widget->*(&Access::m_kind)), m_ids(widget->*(&Access::m_ids)),
          m_axes(widget->*(&Access::m_axes)), m_directions(widget->*(&Access::m_directions)),
          m_fadeMode(widget->*(&Access::m_fadeMode)), m_fadeRule(widget->*(&Access::m_fadeRule)),
          m_enabled(widget->*(&Access::m_enabled))
    {
    }

    Color getHandleColor() const { return widget->getHandleColor(); }
    Color getSelectedHandleColor() const { return widget->getSelectedHandleColor(); }
    bool isVisible() const { return widget->isVisible(); }

    Widget* widget;
    int& m_kind;
    std::vector<int>& m_ids;
    std::vector<int>& m_axes;
    std::vector<int>& m_directions;
    std::array<bool, 6>& m_fadeMode;
    std::array<std::pair<double, double>, 6>& m_fadeRule;
    bool& m_enabled;
};

} // namespace brandel::handletest

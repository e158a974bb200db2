// The case editor's scene commands reach the real scene managers it made from the front end's
// widgets: render, one view's update, the camera fit, the screenshot and the zoom style.
#include "editor/base/CreateSceneManagerCommand.h"
#include "editor/base/EnableZoomSelectionCommand.h"
#include "editor/base/RenderCommand.h"
#include "editor/base/ResetCameraCommand.h"
#include "editor/base/ScreenshotCommand.h"
#include "editor/base/UpdateComponentViewsCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/caseeditor/CaseEditor.h"
#include "editor/scene/BrandelInteractorStyleZoomSelection.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/tests/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace brandel
{
namespace
{

using scenetest::SpherePart;
using scenetest::SphereView;

// Sends the scene commands over a command bus and checks that the scene named in them is the one
// that reacts. Two shown widgets get their scene managers through CreateSceneManagerCommand, and
// the case editor then hands both out by name. The later commands address MainSceneManager, with
// the control scene as the counterpart that must stay as it was. The steps build on one another:
// the view joins the main scene first, then it is rendered, updated, fitted and captured.
TEST(CaseEditorSceneRoutes, EachCommandReachesTheNamedRealScene)
{
    scenetest::application();
    CommandManager bus("commandManager");
    QVTKOpenGLNativeWidget mainWidget;
    QVTKOpenGLNativeWidget controlWidget;
    for (QVTKOpenGLNativeWidget* widget : {&mainWidget, &controlWidget})
    {
        widget->resize(400, 300);
        widget->show();
    }
    // Declared outside the inner block, so the component tree, the widgets and the bus outlive the
    // editor, which is destroyed at the block's closing brace.
    SpherePart root(nullptr, "Case", 0);
    {
        CaseEditor editor("");
        for (const auto& [name, widget] : std::vector<std::pair<std::string, QVTKOpenGLNativeWidget*>>{
                 {"MainSceneManager", &mainWidget}, {"ViewControlSceneManager", &controlWidget}})
        {
            CreateSceneManagerCommand create(name, widget);
            bus.send(create, "");
        }
        SceneManager* main = editor.getSceneManager("MainSceneManager");
        SceneManager* control = editor.getSceneManager("ViewControlSceneManager");
        ASSERT_TRUE(main && control);
        EXPECT_EQ(main->getWidget(), &mainWidget);

        std::vector<std::string> log;
        auto* part = new SpherePart(&root, "Crown", 8);
        part->translateX(3);
        auto* view = new SphereView(part, "CrownView#8", &log);
        main->addComponentView(view, nullptr);

        // A rendered frame: the window's end-of-render event.
        int frames = 0;
        vtkNew<vtkCallbackCommand> counter;
        counter->SetClientData(&frames);
        counter->SetCallback([](vtkObject*, unsigned long, void* data, void*)
                             { ++*static_cast<int*>(data); });
        mainWidget.renderWindow()->AddObserver(vtkCommand::EndEvent, counter);
        RenderCommand render("MainSceneManager", true);
        bus.send(render, "");
        // A lower bound, because more than one render for the command is acceptable.
        EXPECT_GE(frames, 1);

        UpdateComponentViewsCommand update("MainSceneManager", "CrownView#8");
        bus.send(update, "");
        // The whole log is compared, so this also shows that adding and rendering the view had
        // logged nothing before the update.
        EXPECT_EQ(log, (std::vector<std::string>{"CrownView#8 color", "CrownView#8 geometry",
                                                 "CrownView#8 colormap", "CrownView#8 transform"}));

        ResetCameraCommand fit({"MainSceneManager"}, {"CrownView#8"});
        bus.send(fit, "");
        // The part was moved to x = 3, so a fit to its view must carry the focal point there from
        // the 0 that the control scene still shows.
        EXPECT_NEAR(main->getRenderer()->GetActiveCamera()->GetFocalPoint()[0], 3.0, 1e-6);
        EXPECT_NEAR(main->getRenderer()->GetActiveCamera()->GetParallelScale(), 1.0, 0.02);
        // The other scene's camera stays.
        EXPECT_NEAR(control->getRenderer()->GetActiveCamera()->GetFocalPoint()[0], 0.0, 1e-9);

        namespace fs = std::filesystem;
        // The process id keeps test processes that run at the same time from writing the same
        // file.
        const fs::path file = fs::temp_directory_path() / ("routes_" + std::to_string(::getpid()) + ".png");
        ScreenshotCommand screenshot("MainSceneManager", file.string(), {"CrownView"}, 0, 0);
        bus.send(screenshot, "");
        EXPECT_TRUE(fs::exists(file));
        EXPECT_GT(fs::file_size(file), 0u);
        fs::remove(file);

        vtkNew<vtkInteractorStyleTrackballCamera> style;
        main->setInteractorStyle(style);
        EnableZoomSelectionCommand zoomOn("MainSceneManager", true);
        bus.send(zoomOn, "");
        EXPECT_TRUE(
            BrandelInteractorStyleZoomSelection::SafeDownCast(mainWidget.interactor()->GetInteractorStyle()));
        EXPECT_FALSE(BrandelInteractorStyleZoomSelection::SafeDownCast(
            controlWidget.interactor()->GetInteractorStyle()));
        EnableZoomSelectionCommand zoomOff("MainSceneManager", false);
        bus.send(zoomOff, "");
        // Compared by address: switching the zoom off must bring back the very style object
        // installed above, not a new one of its type.
        EXPECT_EQ(mainWidget.interactor()->GetInteractorStyle(), style.GetPointer());
        // The counter writes to a local variable, while the widget's window lives on after this
        // block.
        mainWidget.renderWindow()->RemoveObserver(counter);
    }
    // Clears the current manager before the local bus goes out of scope, so that nothing can reach
    // a destroyed bus through it.
    CommandManager::setCurrent(nullptr);
}

} // namespace
} // namespace brandel

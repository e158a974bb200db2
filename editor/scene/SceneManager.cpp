/*
 * Owns the views drawn by one VTK renderer in a Qt widget and turns bus commands into changes of
 * views, camera and rendering. A view enters through addComponentView, which links it to a parent
 * and puts its prop into the renderer, and is deleted when removed. Lookups by name or pattern go
 * through the tree's index, which the other methods share. Updating and rendering both do nothing
 * while rendering is disabled. A full update also attaches handles that were deferred while the
 * scene was filled. Camera moves of several steps run under a counter that camera watchers can be
 * held back by.
 */
#include "editor/scene/SceneManager.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/PoiFrame.h"
#include "design/occlusion/OcclusalEvaluator.h"
#include "editor/3DWidgets/HandleWidget.h"
#include "editor/base/GetComponentViewPropertyCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/ResetCommand.h"
#include "editor/base/SetComponentViewPropertyCommand.h"
#include "editor/base/SetPredefinedViewCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/model/Component.h"
#include "editor/scene/BrandelInteractorStyleZoomSelection.h"
#include "editor/scene/CameraObserver.h"
#include "editor/scene/HandleWidgetPicker.h"
#include "editor/scene/abutment/AbutmentComponentBaseView.h"
#include "editor/scene/abutment/AbutmentComponentCoreView.h"
#include "editor/scene/abutment/AbutmentComponentView.h"
#include "editor/scene/abutment/SRCAbutmentComponentView.h"
#include "editor/scene/case/CastComponentView.h"
#include "editor/scene/case/ToothUnitComponentView.h"
#include "editor/scene/crown/CementedCrownComponentView.h"
#include "editor/scene/crown/CrownComponentView.h"
#include "editor/scene/views/ActorComponentView.h"
#include "editor/scene/views/ClipComponentView.h"
#include "editor/scene/views/ComponentView.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"
#include "editor/scene/vtkPropPickerOptimized.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Color.h"
#include "services/Config.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <QVTKOpenGLNativeWidget.h>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCellPicker.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkInteractorObserver.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkPNGWriter.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>
#include <vtkWindow.h>
#include <vtkWindowToImageFilter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace brandel
{

namespace
{

const char* const kSettingsSection = "QuintorUi";

const KTV::Logger& sceneLogger()
{
    // Built on the first call and shared by later ones.
    static const KTV::Logger logger("brandel.SceneManager");
    return logger;
}

// The crown handles' base names, in their stored order.
const char* const kCrownHandleNames[] = {"Crown.OcclusalFacialRight",
                                         "Crown.ContactFacial",
                                         "Crown.ContactFacialUpper",
                                         "Crown.ContactFacialLower",
                                         "Crown.ContactAreaFacialHi",
                                         "Crown.ContactAreaFacialLow",
                                         "Crown.ContactLingual",
                                         "Crown.ContactLingualUpper",
                                         "CrownContactLingualLower",
                                         "Crown.ContactAreaLingualHi",
                                         "Crown.ContactAreaLingualLow",
                                         "Crown.ContactLeft",
                                         "Crown.ContactRight",
                                         "Crown.ContactLowerLeft",
                                         "Crown.ContactLowerRight",
                                         "Crown.RoundFaceLeft",
                                         "Crown.RoundFaceRight",
                                         "Crown.RoundLingLeft",
                                         "Crown.RoundLingRight",
                                         "Crown.RoundLeftFace",
                                         "Crown.RoundRightFace",
                                         "Crown.RoundLeftLing",
                                         "Crown.RoundRightLing",
                                         "Crown.CuspWidthFLFacial",
                                         "Crown.CuspWidthFLLingual",
                                         "Crown.CingulumRadius",
                                         "Crown.CuspLingualWidthFLFacial",
                                         "Crown.CuspLingualWidthFLLingual",
                                         "Crown.OcclusalFossa",
                                         "Crown.FossaAngleLeft",
                                         "Crown.FossaAngleRight",
                                         "Crown.FossaWidthFacial",
                                         "Crown.FossaWidthLingual",
                                         "Crown.OcclusalFacial",
                                         "Crown.OcclusalFacialLeft",
                                         "Crown.OcclusalCornerLeft",
                                         "Crown.OcclusalCornerRight",
                                         "Crown.OcclusalCornerLeftFacial",
                                         "Crown.OcclusalCornerRightFacial",
                                         "Crown.OcclusalCornerRightLingual",
                                         "Crown.ContactAreaLeftHi.line",
                                         "Crown.ContactAreaLeftLow.line",
                                         "Crown.ContactAreaRightHi.line",
                                         "Crown.ContactAreaRightLow.line",
                                         "Crown.CuspWidthMDLeft.line",
                                         "Crown.CuspWidthMDRight.line",
                                         "Crown.CuspWidthMDRight.cube",
                                         "Crown.CuspLingualWidthMDLeft.line",
                                         "Crown.CuspLingualWidthMDRight.line"};

vtkRenderWindow* windowOf(QVTKOpenGLNativeWidget* widget)
{
    // Callers have to expect null, both for a missing widget and for one without a window.
    return widget ? widget->renderWindow() : nullptr;
}

vtkRenderWindowInteractor* interactorOf(QVTKOpenGLNativeWidget* widget)
{
    return widget ? widget->interactor() : nullptr;
}

// Whether the name is the name of a view anywhere in the index.
bool inIndex(const TreeModel<ComponentView>& tree, const ComponentView* view)
{
    // Compares the pointer and not just the name, so another view of the same name does not count
    // as a hit.
    for (const ComponentView* candidate : tree.findAll(view->getName()))
        if (candidate == view)
            return true;
    return false;
}

// The views a restricted pick may choose.
bool isRestorationView(ComponentView* view)
{
    return dynamic_cast<CrownComponentView*>(view) || dynamic_cast<CementedCrownComponentView*>(view) ||
           dynamic_cast<AbutmentComponentCoreView*>(view) || dynamic_cast<AbutmentComponentBaseView*>(view) ||
           dynamic_cast<SRCAbutmentComponentView*>(view);
}

// Whether the display point lies in the display box of the actor's bounds.
bool inScreenBox(vtkRenderer* renderer, vtkActor* actor, int x, int y)
{
    // With no renderer nothing can be projected, so the test rejects nothing.
    if (!renderer)
        return true;
    const double* bounds = actor->GetBounds();
    // The limits start reversed, so the first projected corner replaces them.
    double xmin = 1e6, xmax = -1e6, ymin = 1e6, ymax = -1e6;
    // The three bits of corner choose minimum or maximum per axis. Corner 5 is binary 101 and
    // takes bounds[1], bounds[2] and bounds[5]: x maximum, y minimum, z maximum.
    for (int corner = 0; corner < 8; ++corner)
    {
        renderer->SetWorldPoint(bounds[corner & 1], bounds[2 + ((corner >> 1) & 1)],
                                bounds[4 + ((corner >> 2) & 1)], 1.0);
        renderer->WorldToDisplay();
        const double* display = renderer->GetDisplayPoint();
        xmin = std::min(xmin, display[0]);
        xmax = std::max(xmax, display[0]);
        ymin = std::min(ymin, display[1]);
        ymax = std::max(ymax, display[1]);
    }
    // The box can be larger than the drawn shape, so a point inside it is only a candidate; the
    // pick itself decides.
    return xmin <= x && x <= xmax && ymin <= y && y <= ymax;
}

// A camera move of several steps: the camera's watchers skip the steps between (a new position with
// the old focal point looks along a direction the move never meant) and see one change at its end.
class CameraMove
{
public:
    // The counter belongs to the caller and is held by reference, so it must outlive the guard, as
    // must the camera.
    CameraMove(int& moves, vtkCamera* camera) : m_moves(moves), m_camera(camera) { ++m_moves; }
    ~CameraMove()
    {
        // With nested guards only the outermost one reports: the count runs 1, 2, 1, 0 and
        // Modified is raised at 0.
        if (--m_moves == 0)
            m_camera->Modified();
    }
    // A copy would count down a second time without having counted up.
    CameraMove(const CameraMove&) = delete;
    CameraMove& operator=(const CameraMove&) = delete;

private:
    int& m_moves;
    vtkCamera* m_camera;
};

// As vtkViewport::AddViewProp without its search of the renderer's whole prop list: a prop in the
// renderer has the renderer among its few consumers.
void addViewProp(vtkRenderer* renderer, vtkProp* prop)
{
    // A prop already in the renderer is not added twice, and a view without a prop may pass null.
    if (!prop || prop->IsConsumer(renderer))
        return;
    // The list entry and the consumer mark belong together: the test above and removeViewProps
    // both read the mark to tell whether the prop is in this renderer.
    renderer->GetViewProps()->AddItem(prop);
    prop->AddConsumer(renderer);
}

// As vtkViewport::RemoveViewProp for each of the props, in one pass over the renderer's list.
void removeViewProps(vtkRenderer* renderer, const std::unordered_set<vtkProp*>& props)
{
    if (props.empty())
        return;
    vtkPropCollection* list = renderer->GetViewProps();
    // The smart pointers hold the props while the list is emptied below; without them a prop
    // referenced only by the list would be destroyed before it could be put back.
    std::vector<vtkSmartPointer<vtkProp>> kept, dropped;
    vtkCollectionSimpleIterator it;
    list->InitTraversal(it);
    // A listed prop that does not have this renderer as a consumer is kept.
    while (vtkProp* prop = list->GetNextProp(it))
        (props.count(prop) && prop->IsConsumer(renderer) ? dropped : kept).emplace_back(prop);
    if (dropped.empty())
        return;
    vtkWindow* window = renderer->GetVTKWindow();
    // Releasing graphics resources needs the window's OpenGL context to be current.
    if (window)
        window->MakeCurrent();
    for (vtkProp* prop : dropped)
    {
        prop->ReleaseGraphicsResources(window);
        prop->RemoveConsumer(renderer);
    }
    // Emptying and refilling the list once avoids a search for each dropped prop. The kept props
    // return in their old order.
    list->RemoveAllItems();
    for (vtkProp* prop : kept)
        list->AddItem(prop);
}

} // namespace

std::string makeViewName(const std::string& baseName, int toothNumber)
{
    // "CrownView" and 14 give "CrownView#14". Views of the whole case are looked up with number 0,
    // as in "UpperCastView#0".
    return baseName + "#" + std::to_string(toothNumber);
}

std::string makeViewName(const std::string& baseName, const Component& component)
{
    return makeViewName(baseName, component.getToothNumber());
}

SceneManager::SceneManager(const std::string& name, QVTKOpenGLNativeWidget* widget, vtkRenderer* renderer)
    : BrandelObject(name), m_viewTree(name + " Tree"), m_renderer(renderer), m_widget(widget)
{
    // Either branch leaves this object with one reference to the renderer, which the destructor
    // gives back with Delete.
    if (m_renderer)
        m_renderer->Register(nullptr);
    else
        m_renderer = vtkRenderer::New();
    m_propPicker = vtkPropPickerOptimized::New();
    m_handlePicker = HandleWidgetPicker::New();
    // The destructor does not run when a constructor throws, so the three objects obtained so far
    // are released by hand. The test stands before the bus registration, so no handler is left
    // behind either.
    if (!widget)
    {
        m_propPicker->Delete();
        m_handlePicker->Delete();
        m_renderer->Delete();
        throw std::invalid_argument("ERROR: SceneManager::SceneManager pQVtkWidget is 0");
    }

    // The handlers capture this and call virtual methods, so a derived manager's overrides answer
    // the commands once it is constructed. The destructor unregisters the same six commands under
    // the same name.
    if (CommandManager* bus = CommandManager::current())
    {
        bus->registerHandler<GetPropertyCommand>(name, [this](const std::string& key, boost::any& value)
                                                 { return getProperty(key, value); });
        bus->registerHandler<SetPropertyCommand>(name, [this](const std::string& key, boost::any value)
                                                 { setProperty(key, std::move(value)); });
        bus->registerHandler<GetComponentViewPropertyCommand>(
            name, [this](const std::string& view, const std::string& key, boost::any& value)
            { getComponentViewProperty(view, key, value); });
        bus->registerHandler<SetComponentViewPropertyCommand>(
            name, [this](const std::string& view, const std::string& key, boost::any value)
            { setComponentViewProperty(view, key, std::move(value)); });
        bus->registerHandler<SetPredefinedViewCommand>(name, [this](const std::string& view, int tooth)
                                                       { setPredefinedView(view, tooth); });
        bus->registerHandler<ResetCommand>(name, [this] { resetView(); });
    }

    vtkRenderWindow* window = windowOf(m_widget);
    if (window)
        window->AddRenderer(m_renderer);

    m_renderer->SetGradientBackground(KTV::Config::getBool(kSettingsSection, "BackgroundGradient"));
    const Color background = KTV::Config::getColor(kSettingsSection, "Color.Background", ",");
    m_renderer->SetBackground(background.red(), background.green(), background.blue());
    const Color upper = KTV::Config::getColor(kSettingsSection, "Color.BackgroundGradient", ",");
    m_renderer->SetBackground2(upper.red(), upper.green(), upper.blue());

    vtkCamera* camera = m_renderer->GetActiveCamera();
    // In parallel projection the size on screen depends on the parallel scale, which fitCamera
    // sets, and not on the camera distance.
    camera->ParallelProjectionOn();
    // The pointer is kept because the destructor needs it to take the observer off the camera,
    // which may outlive this object.
    m_cameraObserver = CameraObserver::New();
    m_cameraObserver->setSceneManager(this);
    camera->AddObserver(vtkCommand::ModifiedEvent, m_cameraObserver);

    m_crownHandleNames.assign(std::begin(kCrownHandleNames), std::end(kCrownHandleNames));

    m_depthPeelingEnabled = KTV::Config::getBool(kSettingsSection, "DepthPeelingEnabled");
    // The settings are read as doubles and truncated, so 4.9 becomes 4.
    m_depthPeelingLayersStill =
        static_cast<int>(KTV::Config::getDouble(kSettingsSection, "DepthPeelingLayersStill"));
    m_depthPeelingLayersInteracting =
        static_cast<int>(KTV::Config::getDouble(kSettingsSection, "DepthPeelingLayersInteracting"));
    if (m_depthPeelingEnabled)
    {
        if (window)
        {
            // Depth peeling in VTK needs alpha bits in the frame buffer and no multisampling.
            window->SetAlphaBitPlanes(1);
            window->SetMultiSamples(0);
        }
        m_renderer->SetUseDepthPeeling(1);
        // With an occlusion ratio of 0.0 peeling goes on until no translucent layer is left or ten
        // peels are done.
        m_renderer->SetMaximumNumberOfPeels(10);
        m_renderer->SetOcclusionRatio(0.0);
    }
    m_bumpSmoothActive = false;
}

SceneManager::~SceneManager()
{
    const std::string& name = getName();
    if (CommandManager* bus = CommandManager::current())
    {
        // The handlers go first, so that no command reaches an object that is being taken apart.
        bus->unregisterHandler<SetPropertyCommand>(name);
        bus->unregisterHandler<GetPropertyCommand>(name);
        bus->unregisterHandler<GetComponentViewPropertyCommand>(name);
        bus->unregisterHandler<SetComponentViewPropertyCommand>(name);
        bus->unregisterHandler<SetPredefinedViewCommand>(name);
        bus->unregisterHandler<ResetCommand>(name);
    }
    // The observer must leave the camera before it is released, since it refers back to this
    // manager.
    if (vtkCamera* camera = m_renderer->GetActiveCamera())
        camera->RemoveObserver(m_cameraObserver);
    m_cameraObserver->Delete();
    // The style can outlive this manager and must not keep pointing at its renderer.
    if (vtkRenderWindowInteractor* interactor = interactorOf(m_widget))
        if (vtkInteractorObserver* style = interactor->GetInteractorStyle())
            style->SetCurrentRenderer(nullptr);
    if (vtkRenderWindow* window = windowOf(m_widget))
        window->RemoveRenderer(m_renderer);
    // Still set when the manager goes while zoom selection is on; the reference taken in
    // setZoomSelection is returned here.
    if (m_savedInteractorStyle)
    {
        m_savedInteractorStyle->UnRegister(nullptr);
        m_savedInteractorStyle = nullptr;
    }
    // The views go before the renderer: their actors leave it with them.
    m_pickableViews.clear();
    while (!m_topLevelViews.empty())
    {
        // The view leaves the list before it is deleted, so the list holds no dead pointer during
        // its destructor. Only top-level views are deleted here; children are left to their
        // parents.
        ComponentView* view = m_topLevelViews.front();
        m_topLevelViews.pop_front();
        delete view;
    }
    // Returns the one reference per watcher that addCameraWatcher took.
    for (vtkCommand* watcher : m_cameraWatchers)
        watcher->UnRegister(nullptr);
    m_cameraWatchers.clear();
    m_watching.clear();
    m_renderer->SetActiveCamera(nullptr);
    m_propPicker->Delete();
    m_handlePicker->Delete();
    m_renderer->Delete();
}

std::vector<ComponentView*> SceneManager::allViews() const
{
    // A copy of the pointers, so a caller's loop does not walk the index itself. The pointers are
    // valid only as long as the views are.
    std::vector<ComponentView*> views;
    for (const auto& entry : m_viewTree.index())
        for (ComponentView* view : entry.second)
            views.push_back(view);
    return views;
}

void SceneManager::reset()
{
    removeAllComponentViews();
    m_deferringHandles = false;
    m_handlePicker->clearExtraProps();
    HandleWidgetPicker::setFallbackArmed(true);
    // Forgetting the last view and the flag keeps the next predefined view from bringing back an
    // opposing cast on account of views that are gone.
    m_lastPredefinedView.clear();
    m_opposingCastHidden = false;
}

void SceneManager::zoomTo(const std::list<std::string>& viewNames)
{
    // The box is gathered in camera coordinates, so its x and y extents are the width and height
    // on screen that fitCamera needs.
    vtkCamera* camera = m_renderer->GetActiveCamera();
    vtkMatrix4x4* viewTransform = camera->GetViewTransformMatrix();
    // Minimum and maximum start reversed, so the first actor measured replaces them. If none is
    // measured, found stays false and this box is not used.
    Box box{1e299, -1e299, 1e299, -1e299, 1e299, -1e299};
    bool found = false;
    auto grow = [&](vtkActor* actor)
    {
        // Hidden actors do not count, even when they are named by the caller.
        if (!actor || !actor->GetVisibility() || !actor->GetMapper())
            return;
        // A view whose surface is empty or not made yet has nothing to fit.
        auto* input = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInputDataObject(0, 0));
        if (!input || input->GetNumberOfPoints() == 0)
            return;
        auto matrix = vtkSmartPointer<vtkMatrix4x4>::New();
        // The product applies the user matrix to a point first and the view transform after it.
        if (vtkMatrix4x4* user = actor->GetUserMatrix())
            vtkMatrix4x4::Multiply4x4(viewTransform, user, matrix);
        else
            matrix->DeepCopy(viewTransform);
        auto transform = vtkSmartPointer<vtkTransform>::New();
        transform->SetMatrix(matrix);
        auto copy = vtkSmartPointer<vtkPolyData>::New();
        // The shallow copy shares the surface data but gives the filter a data object of its own,
        // apart from the one the mapper draws.
        copy->ShallowCopy(input);
        auto filter = vtkSmartPointer<vtkTransformPolyDataFilter>::New();
        filter->SetInputData(copy);
        filter->SetTransform(transform);
        filter->Update();
        double bounds[6];
        filter->GetOutput()->GetBounds(bounds);
        // VTK marks bounds without points by a minimum above the maximum, such as 1 and -1.
        // Merging those would distort the box.
        if (bounds[1] < bounds[0])
            return;
        for (int axis = 0; axis < 3; ++axis)
        {
            box[2 * axis] = std::min(box[2 * axis], bounds[2 * axis]);
            box[2 * axis + 1] = std::max(box[2 * axis + 1], bounds[2 * axis + 1]);
        }
        found = true;
    };
    // An empty list means everything in the renderer, including props that belong to no view. With
    // names given, unknown ones and views without an actor are passed over.
    if (viewNames.empty())
    {
        vtkPropCollection* props = m_renderer->GetViewProps();
        props->InitTraversal();
        while (vtkProp* prop = props->GetNextProp())
            grow(vtkActor::SafeDownCast(prop));
    }
    else
    {
        for (const std::string& name : viewNames)
            if (auto* view = dynamic_cast<ActorComponentView*>(getComponentView(name)))
                grow(vtkActor::SafeDownCast(view->getProp()));
    }
    // Nothing to fit: the camera stays.
    if (found)
        fitCamera(box);
}

void SceneManager::render(bool repaint)
{
    // The switch is the "Enabled" property. Calls made while it is off are dropped, not
    // remembered.
    if (!m_renderingEnabled)
        return;
    if (vtkRenderWindow* window = windowOf(m_widget))
        window->Render();
    if (repaint && m_widget)
        m_widget->repaint();
}

namespace
{

void updateSubtree(ComponentView* view)
{
    view->update();
    // Read after the update, so children that the update itself created are visited too. The copy
    // keeps the loop independent of changes to the list.
    const ComponentView::NodeList children = view->getChildren();
    for (ComponentView* child : children)
        updateSubtree(child);
}

} // namespace

void SceneManager::updateComponentViews(ComponentView* view)
{
    // While rendering is disabled nothing is updated, and deferred handles go on waiting for the
    // next full update.
    if (!m_renderingEnabled)
        return;
    // A given view brings its subtree along. Without one the list is already flat and includes the
    // children, so no recursion is needed.
    if (view)
        updateSubtree(view);
    else
        for (ComponentView* each : allViews())
            each->update();
    // Every view has had its first update: the handles left shown join the interactor.
    if (!view && m_deferringHandles)
        attachDeferredHandles();
    // Once every cast view of the scene has seen the evaluator's fresh results, they are no longer new.
    if (CastComponentView::takeFreshEvaluationUsed())
        if (KTV::OcclusalEvaluator* evaluator = KTV::OcclusalEvaluator::existing())
            evaluator->setColorMapDirty(false);
}

void SceneManager::setAllViewsVisible(bool visible)
{
    for (ComponentView* view : allViews())
        view->setVisible(visible);
}

void SceneManager::setComponentViewVisible(const std::string& viewName, bool visible)
{
    if (ComponentView* view = getComponentView(viewName))
        view->setVisible(visible);
}

bool SceneManager::isComponentViewVisible(const std::string& viewName)
{
    ComponentView* view = getComponentView(viewName);
    // An unknown name counts as not visible.
    return view && view->isVisible();
}

// Returns 0 when every view is visible, 1 when none is and 2 for a mixture, where the walk can
// stop early. A scene without views gives 1.
int SceneManager::getVisibilityState()
{
    bool anyVisible = false;
    bool anyHidden = false;
    for (ComponentView* view : allViews())
    {
        if (view->isVisible())
            anyVisible = true;
        else
            anyHidden = true;
        if (anyVisible && anyHidden)
            return 2;
    }
    return anyVisible ? 0 : 1;
}

ComponentView* SceneManager::addComponentView(ComponentView* view, ComponentView* parent)
{
    // Tested before the tree or the renderer changes, so a duplicate leaves the scene as it was.
    // On success the caller must not delete the view; removal does that.
    if (!m_viewTree.findAll(view->getName()).empty())
        throw std::invalid_argument("ERROR: SceneManager::addComponentView pComponentView name not unique.");
    if (!parent)
    {
        // The view of the nearest ancestor component that has one, the first in name order: one
        // pass over the index.
        std::vector<Component*> ancestors;
        Component* component = view->getComponent();
        // The ancestors are stored nearest first, so a smaller position means a closer relative. A
        // view without a component gets an empty list and becomes a top-level view.
        for (Component* above = component ? component->getParent() : nullptr; above;
             above = above->getParent())
            ancestors.push_back(above);
        auto nearest = ancestors.end();
        for (const auto& [name, views] : m_viewTree.index())
        {
            for (ComponentView* candidate : views)
            {
                // The search stops at the best position so far, so only a strictly nearer ancestor
                // can replace it. With ancestors A and B in that order, a view of B sets position
                // 1, a second view of B is ignored, and a view of A then wins with position 0.
                const auto found = std::find(ancestors.begin(), nearest, candidate->getComponent());
                if (candidate != view && found != nearest)
                {
                    nearest = found;
                    parent = candidate;
                }
            }
            // Position 0 cannot be beaten. An empty ancestor list also ends the walk here.
            if (nearest == ancestors.begin())
                break;
        }
    }
    if (parent)
    {
        parent->addChild(view);
    }
    else
    {
        // A top-level view is entered in both places: the list is what deletion walks, and the
        // index is what lookups use.
        m_topLevelViews.push_back(view);
        m_viewTree.attach(view);
    }
    // The links and the manager are in place before the prop joins the renderer.
    view->setSceneManager(this);
    addViewProp(m_renderer, view->getProp());
    // Null tells the caller that the view became a top-level one.
    return parent;
}

void SceneManager::removeComponentView(ComponentView* view)
{
    if (!view)
        return;
    // A copy, because removing a child deletes it while the loop is running.
    const ComponentView::NodeList children = view->getChildren();
    for (ComponentView* child : children)
    {
        // A child missing from the index could not be found by name, so it goes by pointer. Both
        // ways end in the virtual overload, which lets a derived manager do its own clean-up for
        // children too.
        if (inIndex(m_viewTree, child))
            removeComponentView(child->getName());
        else
            removeComponentView(child);
    }
    auto* actorView = dynamic_cast<ActorComponentView*>(view);
    if (actorView)
        actorView->setPickable(false, false);
    // For a view that is no actor view the pointer is null and nothing is erased.
    m_pickableViews.erase(actorView);
    // Rebuilt from the remaining flagged views, so the handle picker does not go on preferring the
    // actor of the removed one. The erase above has to come first.
    std::vector<vtkActor*> priority;
    for (const auto& [pickable, flag] : m_pickableViews)
        if (flag)
            if (auto* actor = vtkActor::SafeDownCast(pickable->getProp()))
                priority.push_back(actor);
    m_handlePicker->setPriorityActors(priority);
    // The prop is fetched through the view, so it must leave the renderer while the view still
    // exists.
    if (vtkProp* prop = view->getProp())
        m_renderer->RemoveViewProp(prop);
    // Does nothing for a child view, which is not in this list.
    m_topLevelViews.remove(view);
    // Last, because the steps above still read the view. The caller's pointer is invalid from here
    // on.
    delete view;
}

void SceneManager::removeComponentView(const std::string& viewName)
{
    if (ComponentView* view = getComponentView(viewName))
        removeComponentView(view);
}

void SceneManager::saveImage(const std::string& fileName, const std::vector<std::string>& viewNames,
                             int width, int height)
{
    std::vector<ComponentView*> hidden;
    if (!viewNames.empty())
    {
        std::set<ComponentView*> keep;
        // Each name is used as the start of a pattern, so "CrownView" keeps "CrownView#14" visible
        // as well as longer names with that beginning.
        for (const std::string& name : viewNames)
            for (ComponentView* view : findComponentViews(name + ".*"))
                keep.insert(view);
        // Only views that were visible are hidden and noted. Views that were hidden before are
        // therefore not shown by the restoring loop at the end.
        for (ComponentView* view : allViews())
            if (!keep.count(view) && view->isVisible())
            {
                view->setVisible(false);
                hidden.push_back(view);
            }
    }
    const QSize frameSize = m_widget->size();
    // Both sizes must be given: a width of 800 with a height of 0 keeps the widget as it is.
    const bool resized = width != 0 && height != 0;
    if (resized)
        m_widget->resize(width, height);

    vtkRenderWindow* window = windowOf(m_widget);
    // An RGBA capture needs alpha bits in the window. They are switched on only if missing, and
    // the flag makes sure just that change is undone.
    const bool alphaSwitched = window && !window->GetAlphaBitPlanes();
    if (alphaSwitched)
    {
        window->SetAlphaBitPlanes(1);
        render(true);
    }
    else if (!hidden.empty() || resized)
    {
        render(true);
    }

    // Written under a temporary name beside the target, then renamed: a failed write leaves
    // neither a partial picture nor a changed old one.
    namespace fs = std::filesystem;
    const fs::path target(fileName);
    fs::path temporary = target;
    // For "case.png" the picture is first written to "case.png.part.png".
    temporary += ".part.png";
    bool written = false;
    if (window)
    {
        auto capture = vtkSmartPointer<vtkWindowToImageFilter>::New();
        capture->SetInput(window);
        // The alpha channel is kept, and the line after this one reads the back buffer instead of
        // the one on display.
        capture->SetInputBufferTypeToRGBA();
        capture->ReadFrontBufferOff();
        capture->Update();
        auto writer = vtkSmartPointer<vtkPNGWriter>::New();
        writer->SetInputConnection(capture->GetOutputPort());
        writer->SetFileName(temporary.string().c_str());
        // Marks the filter as changed, so the write below runs the capture again.
        capture->Modified();
        writer->Write();
        std::error_code error;
        // The writer's error code is not trusted alone: the file must also exist and not be empty.
        // The overloads with an error code report trouble without throwing, so the restoring steps
        // below are still reached.
        written = writer->GetErrorCode() == 0 && fs::is_regular_file(temporary, error) &&
                  fs::file_size(temporary, error) > 0;
        if (written)
        {
            // The rename replaces an existing target. If it fails, written turns false and the
            // temporary file is removed.
            fs::rename(temporary, target, error);
            written = !error;
        }
        if (!written)
            fs::remove(temporary, error);
    }
    // A failure is only logged; the caller gets neither an exception nor a result. Without a
    // window this is reached too.
    if (!written)
        sceneLogger().error("SceneManager::saveImage could not write " + fileName);

    // From here on visibility, size and alpha bits are put back, and the window is drawn again
    // only if one of them had been changed.
    for (ComponentView* view : hidden)
        view->setVisible(true);
    if (resized)
        m_widget->resize(frameSize);
    if (alphaSwitched)
        window->SetAlphaBitPlanes(0);
    if (!hidden.empty() || resized || alphaSwitched)
        render(true);
}

void SceneManager::removeAllComponentViews()
{
    // The props are collected while the views still exist and taken out together, which saves a
    // search of the renderer's list for each view.
    std::unordered_set<vtkProp*> props;
    for (ComponentView* view : allViews())
        if (vtkProp* prop = view->getProp())
            props.insert(prop);
    removeViewProps(m_renderer, props);
    while (!m_topLevelViews.empty())
    {
        ComponentView* view = m_topLevelViews.front();
        m_topLevelViews.pop_front();
        delete view;
    }
    m_pickableViews.clear();
    // The pick lists may still hold props of the deleted views, so both pickers start again with
    // empty lists.
    m_handlePicker->InitializePickList();
    m_propPicker->InitializePickList();
}

StatusPair SceneManager::getProperty(const std::string& key, boost::any& value)
{
    // An unknown key leaves value as it was and still returns the Normal status, so a caller can
    // recognise it only by the untouched value.
    if (key == "Color.Background")
    {
        double rgb[3];
        m_renderer->GetBackground(rgb);
        value = Color(rgb[0], rgb[1], rgb[2], 0.0, "Color");
    }
    else if (key == "Color.BackgroundGradient")
    {
        double rgb[3];
        m_renderer->GetBackground2(rgb);
        value = Color(rgb[0], rgb[1], rgb[2], 0.0, "Color");
    }
    else if (key == "Enabled")
    {
        value = m_renderingEnabled;
    }
    else if (key == "AllComponentViews")
    {
        value = getComponentViewNames();
    }
    else if (key == "ParrallelScaleOfActiveCamera")
    {
        // The key is spelt with a double r, and callers have to use that spelling.
        value = m_renderer->GetActiveCamera()->GetParallelScale();
    }
    else if (key == "BumpSmoothActive")
    {
        value = m_bumpSmoothActive;
    }
    return {true, {"Normal", ""}};
}

void SceneManager::setProperty(const std::string& key, boost::any value)
{
    // Each branch casts before it changes anything, so a value of the wrong type throws
    // boost::bad_any_cast and leaves the setting alone. Unknown keys are ignored.
    if (key == "Color.Background")
    {
        const Color color = boost::any_cast<Color>(value);
        m_renderer->SetBackground(color.red(), color.green(), color.blue());
    }
    else if (key == "Color.BackgroundGradient")
    {
        const Color color = boost::any_cast<Color>(value);
        m_renderer->SetBackground2(color.red(), color.green(), color.blue());
    }
    else if (key == "BackgroundGradient")
    {
        m_renderer->SetGradientBackground(boost::any_cast<bool>(value));
    }
    else if (key == "Visibility")
    {
        setAllViewsVisible(boost::any_cast<bool>(value));
    }
    else if (key == "Enabled")
    {
        // Switching this on again does not draw by itself; a later update and render must follow.
        m_renderingEnabled = boost::any_cast<bool>(value);
    }
    else if (key == "BumpSmoothActive")
    {
        m_bumpSmoothActive = boost::any_cast<bool>(value);
    }
}

void SceneManager::getComponentViewProperty(const std::string& viewName, const std::string& key,
                                            boost::any& value)
{
    ComponentView* view = getComponentView(viewName);
    // The only key that is answered for an unknown view. For the others a missing view leaves
    // value untouched.
    if (key == "Exists")
    {
        value = view != nullptr;
        return;
    }
    if (!view)
        return;
    if (key == "Visibility")
    {
        value = view->isVisible();
        return;
    }
    auto* actorView = dynamic_cast<ActorComponentView*>(view);
    if (!actorView)
        return;
    // Null when the prop is no vtkActor. The representation and distance keys then leave value
    // unset, while opacity and colours still work.
    auto* actor = vtkActor::SafeDownCast(actorView->getProp());
    if (key == "Transparency")
    {
        value = actorView->getOpacity();
    }
    else if (key == "Color")
    {
        value = actorView->getColor();
    }
    else if (key == "Color.Active" || key == "Color.Inactive")
    {
        value = actorView->getColorByKey(key);
    }
    else if (key == "Wireframe" && actor)
    {
        value = actor->GetProperty()->GetRepresentation() == VTK_WIREFRAME;
    }
    else if (key == "Solid" && actor)
    {
        value = actor->GetProperty()->GetRepresentation() == VTK_SURFACE;
    }
    else if (key == "DistanceToActiveCamera" && actor)
    {
        double camera[3];
        m_renderer->GetActiveCamera()->GetPosition(camera);
        double position[3];
        actor->GetPosition(position);
        // Measured to the actor's own position, which does not include its user matrix and is not
        // the centre of its surface.
        value = std::sqrt(vtkMath::Distance2BetweenPoints(camera, position));
    }
}

void SceneManager::setComponentViewProperty(const std::string& viewName, const std::string& key,
                                            boost::any value)
{
    ComponentView* view = getComponentView(viewName);
    // Setting a property of an unknown view is silently ignored, so no type check of the value
    // takes place either.
    if (!view)
        return;
    if (key == "Visibility")
    {
        view->setVisible(boost::any_cast<bool>(value));
        return;
    }
    auto* actorView = dynamic_cast<ActorComponentView*>(view);
    if (!actorView)
        return;
    auto* actor = vtkActor::SafeDownCast(actorView->getProp());
    if (key == "Transparency")
    {
        actorView->setOpacity(boost::any_cast<double>(value));
    }
    else if (key == "Color")
    {
        actorView->setColor(boost::any_cast<Color>(value));
    }
    else if ((key == "Wireframe" || key == "Solid") && actor)
    {
        // The cast only checks the type: a value that is no bool throws before the property
        // changes. The key alone chooses the representation.
        boost::any_cast<bool>(value);
        vtkProperty* property = actor->GetProperty();
        if (key == "Wireframe")
            property->SetRepresentationToWireframe();
        else
            property->SetRepresentationToSurface();
        actor->SetProperty(property);
    }
    else if (key == "LineWidth")
    {
        actorView->setLineWidth(boost::any_cast<double>(value));
    }
}

void SceneManager::onCameraEvent(vtkObject*, unsigned long, void*) {}

void SceneManager::addCameraWatcher(vtkCommand* watcher)
{
    // Null and repeated watchers are refused. The set answers whether a watcher is in, while the
    // vector keeps the order in which watchers run.
    if (!watcher || !m_watching.insert(watcher).second)
        return;
    // One reference is held per watcher until it is removed or the manager is destroyed, so the
    // caller may release its own.
    watcher->Register(nullptr);
    m_cameraWatchers.push_back(watcher);
}

void SceneManager::removeCameraWatcher(vtkCommand* watcher)
{
    // Set and vector hold the same watchers, so after this test the find below is certain to
    // succeed.
    if (!m_watching.erase(watcher))
        return;
    m_cameraWatchers.erase(std::find(m_cameraWatchers.begin(), m_cameraWatchers.end(), watcher));
    // Comes last, since it may destroy the watcher.
    watcher->UnRegister(nullptr);
}

void SceneManager::runCameraWatchers(vtkObject* caller, unsigned long eventId, void* callData)
{
    // Counts each call, even when no watcher is registered.
    ++m_cameraChanges;
    // A watcher may make others join or leave: the walk takes those in when it began and still in.
    const std::vector<vtkCommand*> walk = m_cameraWatchers;
    for (vtkCommand* watcher : walk)
    {
        // A watcher removed by an earlier one in this walk may already be destroyed, so its
        // pointer is looked up before it is used.
        if (!m_watching.count(watcher))
            continue;
        // Keeps the watcher alive through its own call, in which it may remove itself and give up
        // the manager's reference.
        watcher->Register(nullptr);
        watcher->Execute(caller, eventId, callData);
        watcher->UnRegister(nullptr);
    }
}

void SceneManager::deferHandlesToFirstUpdate()
{
    // Stays set until the first update of the whole scene or a reset; updating a single view does
    // not end it.
    m_deferringHandles = true;
}

void SceneManager::deferHandle(HandleWidget* handle)
{
    if (!handle)
        return;
    // Only a pointer is kept, so a handle that goes away while waiting must be taken out with
    // forgetDeferredHandle.
    m_deferredHandles.push_back(handle);
    // Drawn meanwhile, as the VTK widget would have it drawn.
    addViewProp(m_renderer, handle->getRepresentation());
}

void SceneManager::forgetDeferredHandle(HandleWidget* handle)
{
    const auto found = std::find(m_deferredHandles.begin(), m_deferredHandles.end(), handle);
    if (found != m_deferredHandles.end())
        m_deferredHandles.erase(found);
}

void SceneManager::attachDeferredHandles()
{
    // Cleared before the loop, so the manager is no longer deferring while the waiting handles
    // attach.
    m_deferringHandles = false;
    std::vector<HandleWidget*> attached;
    attached.reserve(m_deferredHandles.size());
    // The front is read anew each time and popped before the call, so attachWaiting may change the
    // list without upsetting the loop.
    while (!m_deferredHandles.empty())
    {
        HandleWidget* handle = m_deferredHandles.front();
        m_deferredHandles.pop_front();
        handle->attachWaiting();
        attached.push_back(handle);
    }
    // The representations of those left off the interactor leave the renderer, all in one pass.
    std::unordered_set<vtkProp*> left;
    // deferHandle put every waiting representation into the renderer. Those whose handle has
    // joined the interactor stay; the others are taken out here.
    for (HandleWidget* handle : attached)
        if (!handle->isOnInteractor())
            left.insert(handle->getRepresentation());
    removeViewProps(m_renderer, left);
}

void SceneManager::setPredefinedView(const std::string& viewName, int toothNumber)
{
    static const std::set<std::string> known = {"FacialView", "LingualView",  "CutawayView", "MesialView",
                                                "DistalView", "OcclusalView", "ApicalView"};
    // An unknown view name is ignored and does not alter the remembered last view.
    if (!known.count(viewName))
        return;
    auto toothView = [&](const char* base) { return getComponentView(makeViewName(base, toothNumber)); };
    auto caseView = [&](const char* base) { return getComponentView(makeViewName(base, 0)); };
    // Steps 1 and 2: the tooth's views, its arch and quadrant, the opposing cast.
    auto* unitView = dynamic_cast<ToothUnitComponentView*>(toothView("ToothUnitView"));
    // Without a view of the tooth the scene is left as it is: no visibility, clipping or camera
    // change has happened yet.
    if (!unitView)
        return;
    const int t = unitView->getComponent() ? unitView->getComponent()->getToothNumber() : toothNumber;
    // Teeth 1 to 16 are upper; 1 to 8 and 17 to 24 form the group q13. Tooth 19 is therefore lower
    // and in q13, and its opposing cast is "UpperCastView#0".
    const bool upper = t >= 1 && t <= 16;
    const bool q13 = (t >= 1 && t <= 8) || (t >= 17 && t <= 24);
    ComponentView* abutmentView = dynamic_cast<AbutmentComponentView*>(toothView("AbutmentView"));
    ComponentView* coreView = dynamic_cast<AbutmentComponentCoreView*>(toothView("AbutmentCoreView"));
    ComponentView* srcView = dynamic_cast<SRCAbutmentComponentView*>(toothView("SRCAbutmentView"));
    // A view of this type may also be stored under the core view's name. The cast decides which of
    // the two it is, so the name alone is not enough.
    if (!srcView)
        srcView = dynamic_cast<SRCAbutmentComponentView*>(toothView("AbutmentCoreView"));
    ComponentView* opposing = caseView(upper ? "LowerCastView" : "UpperCastView");

    // Steps 3 to 5: the tooth's frame, path of insertion, core axis and bone clip point.
    auto frame = vtkSmartPointer<vtkMatrix4x4>::New();
    // The first view found, in the order abutment, core, SRC, supplies the frame. With none of
    // them the matrix stays the identity that VTK creates, so the axes and origin are the world's.
    if (ComponentView* source = abutmentView ? abutmentView : coreView ? coreView : srcView)
        source->getWorldMatrix(frame);
    KTV::Vector3 axes[3];
    for (int c = 0; c < 3; ++c)
    {
        axes[c] = KTV::Vector3(frame->GetElement(0, c), frame->GetElement(1, c), frame->GetElement(2, c));
        const double length =
            std::sqrt(axes[c].x * axes[c].x + axes[c].y * axes[c].y + axes[c].z * axes[c].z);
        // Removes any scale from the axis: a column (0, 2, 0) becomes (0, 1, 0). A zero column is
        // kept, as it cannot be divided by its length.
        if (length > 0)
            axes[c] = KTV::Vector3(axes[c].x / length, axes[c].y / length, axes[c].z / length);
    }
    const KTV::Vector3 X = axes[0], Y = axes[1], Z = axes[2];
    // The last column of the matrix holds the translation, which is the tooth's origin in world
    // coordinates.
    const KTV::Point3 O(frame->GetElement(0, 3), frame->GetElement(1, 3), frame->GetElement(2, 3));
    // Fallbacks for a tooth without a core view or without an abutment component: both directions
    // follow the tooth's Y axis, and the bone point on the next line is the world origin.
    KTV::Vector3 P = Y, K = Y;
    KTV::Point3 B(0, 0, 0);
    // Turns a direction from the tooth's frame into the world. The translation column is left out,
    // because a direction has no position.
    auto rotate = [&](double x, double y, double z)
    {
        return KTV::Vector3(
            frame->GetElement(0, 0) * x + frame->GetElement(0, 1) * y + frame->GetElement(0, 2) * z,
            frame->GetElement(1, 0) * x + frame->GetElement(1, 1) * y + frame->GetElement(1, 2) * z,
            frame->GetElement(2, 0) * x + frame->GetElement(2, 1) * y + frame->GetElement(2, 2) * z);
    };
    if (coreView)
        if (auto* abutment = dynamic_cast<KTV::AbutmentComp*>(coreView->getComponent()))
        {
            const KTV::Vector3 poi = abutment->getLocalPoi();
            P = rotate(poi.x, poi.y, poi.z);
            KTV::Transformer poiFrame = KTV::poiFrameOf(abutment->getTransformParameters());
            poiFrame.invert();
            // The fourth component 1 marks a point, so the frame's translation is applied. The
            // origin of the inverted frame becomes the bone clip point B in world coordinates.
            const double origin[4] = {poiFrame.get(0, 3), poiFrame.get(1, 3), poiFrame.get(2, 3), 1.0};
            double bone[4];
            frame->MultiplyPoint(origin, bone);
            B = KTV::Point3(bone[0], bone[1], bone[2]);
            // The second column of the inverted frame is its Y axis; as a direction it goes
            // through rotate and not through the full matrix.
            K = rotate(poiFrame.get(0, 1), poiFrame.get(1, 1), poiFrame.get(2, 1));
        }

    // Steps 6 and 7: distance, focal offset, directions and clipping by view.
    auto scaled = [](const KTV::Vector3& v, double f) { return KTV::Vector3(v.x * f, v.y * f, v.z * f); };
    auto dot = [](const KTV::Vector3& a, const KTV::Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    auto normalised = [&](const KTV::Vector3& v)
    {
        const double length = std::sqrt(dot(v, v));
        return length > 0 ? scaled(v, 1.0 / length) : v;
    };
    // Static, so the memory spans calls and is shared by the scene managers of the process. The
    // cutaway branch reads it to choose its bone plane and leaves it unchanged.
    static bool afterOcclusalOrApical = false;
    const double distance = viewName == "LingualView" ? 20.0 : 100.0;
    // Added to both camera position and focal point, so the picture shifts by 8 along minus Y
    // while the line of sight keeps its direction.
    const KTV::Vector3 F = scaled(Y, -8.0);
    const KTV::Vector3 archUp = upper ? Y : scaled(Y, -1.0);
    KTV::Vector3 U, V, up;
    bool clip = false;
    if (viewName == "FacialView" || viewName == "LingualView")
    {
        U = viewName == "FacialView" ? scaled(Z, -1.0) : Z;
        V = U;
        up = archUp;
        afterOcclusalOrApical = false;
    }
    else if (viewName == "MesialView" || viewName == "DistalView")
    {
        // The side swaps with the quadrant. For tooth 3, in q13, the mesial view stands on the
        // minus X side and the distal view on the plus X side; for tooth 12 it is the other way
        // round.
        const bool towardsMinusX = (viewName == "MesialView") == q13;
        U = towardsMinusX ? scaled(X, -1.0) : X;
        V = U;
        up = archUp;
        clip = true;
        afterOcclusalOrApical = false;
    }
    else if (viewName == "OcclusalView" || viewName == "ApicalView")
    {
        const bool occlusal = viewName == "OcclusalView";
        U = occlusal ? scaled(P, -1.0) : P;
        V = occlusal ? scaled(K, -1.0) : K;
        // The line of sight runs along P here, which falls back to Y, so the arch direction used
        // by the side views could not serve as up. clip stays false, which removes earlier cuts.
        up = scaled(Z, -1.0);
        afterOcclusalOrApical = true;
    }
    else
    {
        // The cutaway starts from the direction the camera has now, so the cut follows whatever
        // view the user has turned to.
        double n[3];
        m_renderer->GetActiveCamera()->GetViewPlaneNormal(n);
        const KTV::Vector3 N(n[0], n[1], n[2]);
        const double nn = dot(N, N);
        // For a unit normal and a unit axis this removes the part of the normal along the axis.
        // With N = (0, 0.6, 0.8) and a = (0, 1, 0), f is 0.6 and the rest (0, 0, 0.8) is
        // normalised to (0, 0, 1).
        auto withoutAlong = [&](const KTV::Vector3& a)
        {
            const double f = nn > 0 ? dot(a, N) / nn : 0.0;
            return normalised(KTV::Vector3(N.x - f * a.x, N.y - f * a.y, N.z - f * a.z));
        };
        U = withoutAlong(P);
        // After an occlusal or apical view the bone is cut in the same plane as the rest, at O.
        // Otherwise it has its own plane through B, upright to the core axis K.
        if (afterOcclusalOrApical)
        {
            B = O;
            V = U;
        }
        else
        {
            V = withoutAlong(K);
        }
        // Not used as a view direction: the cutaway keeps the camera where it is and only renews
        // the clipping range at the end.
        up = KTV::Vector3(0, 0, 0);
        clip = true;
    }

    // Step 8: the opposing cast leaves occlusal and apical views and comes back after them.
    const bool fromAbove = m_lastPredefinedView == "OcclusalView" || m_lastPredefinedView == "ApicalView";
    const bool toAbove = viewName == "OcclusalView" || viewName == "ApicalView";
    if (opposing)
    {
        // Going from OcclusalView to ApicalView finds the cast hidden already. The flag then stays
        // set, so a later side view still brings the cast back.
        if (toAbove && opposing->isVisible())
        {
            opposing->setVisible(false);
            m_opposingCastHidden = true;
        }
        else if (fromAbove && !toAbove)
        {
            // Shows the cast only if this method had hidden it, so one that the user had switched
            // off stays off.
            opposing->setVisible(m_opposingCastHidden);
        }
    }

    // Steps 9 to 12: camera target and the clip planes.
    const KTV::Point3 position(O.x + distance * U.x + F.x, O.y + distance * U.y + F.y,
                               O.z + distance * U.z + F.z);
    // For an identity frame the facial view has U = (0, 0, -1) and F = (0, -8, 0), which puts the
    // camera at (0, -8, -100) and the focal point at (0, -8, 0).
    const KTV::Point3 focal(O.x + F.x, O.y + F.y, O.z + F.z);
    // The camera stands on the side of U, so the negated directions point from it into the scene.
    const KTV::Vector3 minusU = scaled(U, -1.0);
    const KTV::Vector3 minusV = scaled(V, -1.0);
    // Called in every predefined view, with clip false for the uncut ones, so a cut left by an
    // earlier view is removed. Missing views and those that cannot be clipped fail the cast and
    // are skipped.
    auto clipView = [&](ComponentView* view, const KTV::Point3& point, const KTV::Vector3& normal)
    {
        if (auto* clipped = dynamic_cast<ClipComponentView*>(view))
            clipped->setClipping(clip, point, normal);
    };
    for (const char* base :
         {"UpperCastView", "LowerCastView", "UpperRestorationView", "LowerRestorationView"})
        clipView(caseView(base), O, minusU);
    // The bone views alone take the plane through B with direction V; the other clipped views
    // share O and U.
    for (const char* base : {"UpperBoneView", "LowerBoneView"})
        clipView(caseView(base), B, minusV);
    clipView(caseView("ConusStructureView"), O, minusU);
    for (const char* base : {"CrownView", "CementedCrownView", "ConusCapView", "ConusCapRangeView",
                             "ConusCapSocketView", "ConusCapNonretentiveView"})
        clipView(toothView(base), O, minusU);
    // Stored only after fromAbove has been worked out from the previous value.
    m_lastPredefinedView = viewName;
    // The crown handles get the same plane as the crown, so that they are cut along with it. Names
    // without a handle for this tooth are skipped.
    for (const std::string& handle : m_crownHandleNames)
        if (auto* widget = dynamic_cast<HandleWidget*>(getComponentView(makeViewName(handle, toothNumber))))
            widget->setClipping(clip, O, minusU);

    // Step 13.
    if (viewName == "CutawayView")
        m_renderer->ResetCameraClippingRange();
    else
        setCamera(position, focal, up);
}

void SceneManager::setViewVisible(ComponentView* view, bool visible)
{
    if (view)
        view->setVisible(visible);
}

ComponentView* SceneManager::getComponentView(const std::string& name) const
{
    const auto& views = m_viewTree.findAll(name);
    // addComponentView refuses duplicate names, so the front is normally the only entry. An
    // unknown name gives null, which callers have to test.
    return views.empty() ? nullptr : views.front();
}

// The result follows the index and is empty when nothing matches. A malformed expression throws
// std::regex_error before the index is walked.
std::vector<ComponentView*> SceneManager::findComponentViews(const std::string& expression) const
{
    // ECMAScript is the Perl syntax; regex_match takes the whole name.
    const std::regex pattern(expression, std::regex::ECMAScript);
    std::vector<ComponentView*> found;
    for (const auto& entry : m_viewTree.index())
        if (std::regex_match(entry.first, pattern))
            for (ComponentView* view : entry.second)
                found.push_back(view);
    return found;
}

std::list<std::string> SceneManager::getComponentViewNames() const
{
    // One entry per name in the index, so views sharing a name would appear once.
    std::list<std::string> names;
    for (const auto& entry : m_viewTree.index())
        names.push_back(entry.first);
    return names;
}

void SceneManager::setScale(double scale)
{
    m_viewScale = scale;
}

void SceneManager::setInteractorStyle(vtkInteractorObserver* style)
{
    if (vtkRenderWindowInteractor* interactor = interactorOf(m_widget))
        interactor->SetInteractorStyle(style);
}

void SceneManager::setPerspective(bool perspective)
{
    // The flag is inverted, as VTK asks for parallel projection. In perspective mode fitCamera no
    // longer sets a scale.
    m_renderer->GetActiveCamera()->SetParallelProjection(perspective ? 0 : 1);
}

void SceneManager::setZoomSelection(bool on)
{
    vtkRenderWindowInteractor* interactor = interactorOf(m_widget);
    if (!interactor)
        return;
    if (on)
    {
        // Saved only the first time: a second call with on set would otherwise store the zoom
        // style itself, and the former style could not be restored.
        if (!m_savedInteractorStyle)
        {
            m_savedInteractorStyle = interactor->GetInteractorStyle();
            // The interactor gives up its own reference when the style is replaced, so one is held
            // here until the style returns.
            if (m_savedInteractorStyle)
                m_savedInteractorStyle->Register(nullptr);
        }
        auto style = vtkSmartPointer<BrandelInteractorStyleZoomSelection>::New();
        interactor->SetInteractorStyle(style);
    }
    else if (m_savedInteractorStyle)
    {
        // The interactor takes the old style back before the reference held here is released; the
        // other order could destroy it in between.
        interactor->SetInteractorStyle(m_savedInteractorStyle);
        m_savedInteractorStyle->UnRegister(nullptr);
        m_savedInteractorStyle = nullptr;
    }
}

void SceneManager::setDepthPeelingLayers(int layers)
{
    vtkRenderWindow* window = windowOf(m_widget);
    // Works only if peeling was enabled in the settings when the manager was built; otherwise the
    // window keeps its configuration.
    if (!m_depthPeelingEnabled || !window || !m_renderer)
        return;
    // Zero or a negative number switches peeling off and goes back to 8 samples without alpha
    // bits, since VTK peeling and multisampling exclude each other.
    const bool on = layers > 0;
    window->SetAlphaBitPlanes(on ? 1 : 0);
    window->SetMultiSamples(on ? 0 : 8);
    m_renderer->SetUseDepthPeeling(on ? 1 : 0);
    m_renderer->SetMaximumNumberOfPeels(on ? layers : 4);
    m_renderer->SetOcclusionRatio(0.0);
    render(true);
}

ActorComponentView* SceneManager::pick(int x, int y, bool restrict)
{
    std::vector<ActorComponentView*> priority;
    std::vector<ActorComponentView*> others;
    for (const auto& [view, flag] : m_pickableViews)
        (flag ? priority : others).push_back(view);
    // The flagged views are tried on their own first, so one of them wins even when an unflagged
    // view lies in front of it.
    if (ActorComponentView* picked = pickView(x, y, priority, restrict))
        return picked;
    return pickView(x, y, others, restrict);
}

bool SceneManager::pickPoint(int x, int y, ComponentView* view, KTV::Point3& point)
{
    if (!view)
        return false;
    vtkProp* prop = view->getProp();
    // A handle is hit through the actor of its representation, which takes the place of the view's
    // own prop.
    if (auto* handle = dynamic_cast<HandleWidget*>(view))
        if (vtkPolygonalHandleRepresentation3D1* representation = handle->getRepresentation())
            prop = representation->GetActor();
    if (!prop)
        return false;
    auto picker = vtkSmartPointer<vtkCellPicker>::New();
    // Only the given prop can be hit, so other objects in front of it do not block the pick.
    picker->PickFromListOn();
    picker->AddPickList(prop);
    // On a miss the caller's point stays unchanged.
    if (!picker->Pick(x, y, 0, m_renderer))
        return false;
    double position[3];
    picker->GetPickPosition(position);
    point = KTV::Point3(position);
    return true;
}

void SceneManager::fitCamera(const Box& box)
{
    vtkCamera* camera = m_renderer->GetActiveCamera();
    double normal[3];
    camera->GetViewPlaneNormal(normal);
    auto inverse = vtkSmartPointer<vtkMatrix4x4>::New();
    // The box is in the coordinates of the current view, so the inverse has to be taken before the
    // camera moves.
    vtkMatrix4x4::Invert(camera->GetViewTransformMatrix(), inverse);
    const double centre[4] = {(box[0] + box[1]) / 2, (box[2] + box[3]) / 2, (box[4] + box[5]) / 2, 1.0};
    double middle[4];
    inverse->MultiplyPoint(centre, middle);
    double up[3];
    camera->GetViewUp(up);
    {
        // The enclosing block ends the guard before the clipping range is worked out, so the
        // single camera change is reported with the position complete.
        CameraMove move(m_cameraMoves, camera);
        // An up vector almost along the line of sight leaves the picture's rotation undefined.
        // Moving its components round gives another direction: (0, 1, 0) becomes (0, 0, 1).
        if (std::fabs(vtkMath::Dot(normal, up)) > 0.999)
            camera->SetViewUp(-up[2], up[0], up[1]);
        // Read before the focal point changes, because VTK derives the distance from position and
        // focal point.
        const double distance = camera->GetDistance();
        camera->SetFocalPoint(middle[0], middle[1], middle[2]);
        camera->SetPosition(middle[0] + distance * normal[0], middle[1] + distance * normal[1],
                            middle[2] + distance * normal[2]);
    }
    double bounds[6];
    m_renderer->ComputeVisiblePropBounds(bounds);
    // The range covers all visible props and not only the fitted box, so neighbours outside the
    // box are not cut off in depth.
    m_renderer->ResetCameraClippingRange(bounds);
    m_renderer->ComputeAspect();
    double aspect[2];
    m_renderer->GetAspect(aspect);
    if (camera->GetParallelProjection() && aspect[0] > 0)
    {
        const double width = box[1] - box[0];
        const double height = box[3] - box[2];
        // The parallel scale is half the visible height. With an aspect of 2, a box 60 wide and 20
        // high needs a height of 30 for its width, so the scale is 15; a box 30 by 20 is limited
        // by its height and gets 10.
        camera->SetParallelScale(width / aspect[0] > height ? width / (2 * aspect[0]) : height / 2);
    }
}

void SceneManager::setCamera(const KTV::Point3& position, const KTV::Point3& focalPoint,
                             const KTV::Vector3& viewUp)
{
    vtkCamera* camera = m_renderer->GetActiveCamera();
    {
        // Position, focal point and up vector change one after another; the guard's block makes
        // them count as one move and ends before the clipping range is reset.
        CameraMove move(m_cameraMoves, camera);
        camera->SetPosition(position.x, position.y, position.z);
        camera->SetFocalPoint(focalPoint.x, focalPoint.y, focalPoint.z);
        camera->SetViewUp(viewUp.x, viewUp.y, viewUp.z);
    }
    m_renderer->ResetCameraClippingRange();
}

void SceneManager::resetView()
{
    for (ComponentView* view : findComponentViews(".*"))
        if (auto* clip = dynamic_cast<ClipComponentView*>(view))
            clip->setClipping(false, KTV::Point3(0, 0, 0), KTV::Vector3(0, 0, 0));
    // Dolly divides the distance to the focal point by its argument, so 0.01 moves the camera a
    // hundred times farther away. In parallel projection the size on screen stays the same, and
    // the clipping range is then fitted to the new distance.
    m_renderer->GetActiveCamera()->Dolly(0.01);
    m_renderer->ResetCameraClippingRange();
}

ActorComponentView* SceneManager::pickView(int x, int y, const std::vector<ActorComponentView*>& views,
                                           bool restrict)
{
    m_propPicker->PickFromListOn();
    // Opaque surfaces, then wireframes, then translucent surfaces.
    auto inPass = [](int pass, vtkProperty* property)
    {
        // An actor with an opacity of 1e-6 or less belongs to no pass and cannot be picked.
        const double opacity = property->GetOpacity();
        const bool wireframe = property->GetRepresentation() == VTK_WIREFRAME;
        switch (pass)
        {
        case 0:
            return opacity > 0.999999 && !wireframe;
        case 1:
            return opacity > 1e-6 && wireframe;
        default:
            return opacity > 1e-6 && opacity < 0.999999;
        }
    };
    vtkProp* picked = nullptr;
    // The first pass with a hit ends the search, so an opaque surface is chosen even when a
    // translucent one covers it.
    for (int pass = 0; pass < 3 && !picked; ++pass)
    {
        auto collection = vtkSmartPointer<vtkPropCollection>::New();
        for (ActorComponentView* view : views)
        {
            auto* actor = vtkActor::SafeDownCast(view->getProp());
            if (!actor || !actor->GetVisibility() || !actor->GetPickable() ||
                !inPass(pass, actor->GetProperty()))
                continue;
            // The box test is cheap and spares the picker actors that cannot lie under the point.
            if (restrict && (!isRestorationView(view) || !inScreenBox(m_renderer, actor, x, y)))
                continue;
            collection->AddItem(actor);
        }
        if (collection->GetNumberOfItems() == 0)
            continue;
        // The candidates differ from pass to pass, so the cache is dropped before each pick.
        m_propPicker->clearCache();
        if (m_propPicker->PickProp(x, y, m_renderer, collection))
            picked = m_propPicker->GetViewProp();
    }
    if (!picked)
        return nullptr;
    // The picker knows only props, so the hit is led back to its view among the candidates.
    for (ActorComponentView* view : views)
        if (view->getProp() == picked)
            return view;
    return nullptr;
}

} // namespace brandel

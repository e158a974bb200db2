#pragma once
// One 3D scene: a renderer in one widget, the tree of component views drawn there, the index of
// the views by unique name, the pickers and the scene's render settings.

#include "editor/bus/BrandelObject.h"
#include "editor/bus/QuorvaneCommand.h"
#include "editor/model/TreeModel.h"

#include <boost/any.hpp>

#include <array>
#include <deque>
#include <list>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

class QVTKOpenGLNativeWidget;
class vtkCommand;
class vtkInteractorObserver;
class vtkObject;
class vtkRenderer;
class vtkPropPickerOptimized;
class HandleWidgetPicker;

namespace KTV
{
class Point3;
class Vector3;
} // namespace KTV

namespace brandel
{

class ActorComponentView;
class CameraObserver;
class Component;
class ComponentView;
class HandleWidget;

// The base name, "#" and the tooth number in decimal.
std::string makeViewName(const std::string& baseName, int toothNumber);
// The base name, "#" and the component's tooth number.
std::string makeViewName(const std::string& baseName, const Component& component);

// A command receiver under its own name; owns its renderer, pickers, camera observer and views.
// GUI thread only.
class SceneManager : public BrandelObject
{
public:
    // A box: xmin, xmax, ymin, ymax, zmin, zmax.
    using Box = std::array<double, 6>;

    // Throws std::invalid_argument without a widget; a null renderer makes a new one.
    SceneManager(const std::string& name, QVTKOpenGLNativeWidget* widget, vtkRenderer* renderer);
    ~SceneManager() override;

    virtual void reset();
    // Fits the camera to the named views, or to every visible actor when the list is empty.
    virtual void zoomTo(const std::list<std::string>& viewNames);
    virtual void render(bool repaint);
    // The view and its children, or every view in name order when null.
    virtual void updateComponentViews(ComponentView* view);
    virtual void setAllViewsVisible(bool visible);
    virtual void setComponentViewVisible(const std::string& viewName, bool visible);
    virtual bool isComponentViewVisible(const std::string& viewName);
    // 0 every view visible, 1 none visible or no view, 2 mixed.
    virtual int getVisibilityState();
    // Returns the parent used; throws std::invalid_argument on a name already in use.
    virtual ComponentView* addComponentView(ComponentView* view, ComponentView* parent);
    virtual void removeComponentView(ComponentView* view);
    virtual void removeComponentView(const std::string& viewName);
    // A PNG of the scene showing only the named views (all when the list is empty).
    virtual void saveImage(const std::string& fileName, const std::vector<std::string>& viewNames, int width,
                           int height);
    virtual void removeAllComponentViews();
    virtual StatusPair getProperty(const std::string& key, boost::any& value);
    virtual void setProperty(const std::string& key, boost::any value);
    virtual void getComponentViewProperty(const std::string& viewName, const std::string& key,
                                          boost::any& value);
    virtual void setComponentViewProperty(const std::string& viewName, const std::string& key,
                                          boost::any value);
    // Every modified event of the active camera; empty here.
    virtual void onCameraEvent(vtkObject* caller, unsigned long eventId, void* callData);
    virtual void setPredefinedView(const std::string& viewName, int toothNumber);
    virtual void setViewVisible(ComponentView* view, bool visible);

    ComponentView* getComponentView(const std::string& name) const;
    // Views whose whole name matches the expression (Perl syntax), in name order.
    std::vector<ComponentView*> findComponentViews(const std::string& expression) const;
    std::list<std::string> getComponentViewNames() const;
    void setScale(double scale);
    void setInteractorStyle(vtkInteractorObserver* style);
    // Perspective projection when true, parallel when false.
    void setPerspective(bool perspective);
    // Installs the rubber-band zoom style, or restores the style it replaced.
    virtual void setZoomSelection(bool on);
    void setDepthPeelingLayers(int layers);

    // The picked view among the pickable ones (priority views first), or null.
    ActorComponentView* pick(int x, int y, bool restrict);
    // The world point under the display position on the view; false when nothing was picked.
    bool pickPoint(int x, int y, ComponentView* view, KTV::Point3& point);

    // Places the camera for a box in camera coordinates.
    void fitCamera(const Box& box);
    void setCamera(const KTV::Point3& position, const KTV::Point3& focalPoint, const KTV::Vector3& viewUp);
    // Handler of the reset command.
    void resetView();
    // True while the camera is moved in several steps: its watchers look at it once, when it stands.
    bool isCameraMoving() const { return m_cameraMoves > 0; }

    // The camera watch: each watcher's Execute runs at every modified event of the active camera,
    // after onCameraEvent, in the order they joined (the handles' camera test: one camera observer
    // for the scene, not one per handle). The scene holds a reference while a watcher is in.
    void addCameraWatcher(vtkCommand* watcher);
    void removeCameraWatcher(vtkCommand* watcher);
    // Called by the scene's camera observer.
    void runCameraWatchers(vtkObject* caller, unsigned long eventId, void* callData);
    // Modified events of the active camera so far.
    unsigned long getCameraChanges() const { return m_cameraChanges; }

    // While the scene is built: the handles that would join the interactor wait for the end of the
    // next update of every view, which hides those of the other teeth, and then join in the order
    // they came; meanwhile their representations are drawn as before.
    void deferHandlesToFirstUpdate();
    bool isDeferringHandles() const { return m_deferringHandles; }
    // A handle to attach then; a deleted handle leaves the queue.
    void deferHandle(HandleWidget* handle);
    void forgetDeferredHandle(HandleWidget* handle);
    // Stops deferring and attaches the waiting handles; the representations of those not shown
    // leave the renderer.
    void attachDeferredHandles();

    const std::vector<std::string>& getCrownHandleNames() const { return m_crownHandleNames; }
    double getScale() const { return m_viewScale; }
    vtkRenderer* getRenderer() const { return m_renderer; }
    QVTKOpenGLNativeWidget* getWidget() const { return m_widget; }
    HandleWidgetPicker* getHandlePicker() const { return m_handlePicker; }
    std::map<ActorComponentView*, bool>& getPickableViews() { return m_pickableViews; }
    bool isRenderingEnabled() const { return m_renderingEnabled; }
    bool isWarpRangeActive() const { return m_warpRangeActive; }
    void setWarpRangeActive(bool active) { m_warpRangeActive = active; }
    bool isDepthPeelingEnabled() const { return m_depthPeelingEnabled; }
    int getDepthPeelingLayersStill() const { return m_depthPeelingLayersStill; }
    int getDepthPeelingLayersInteracting() const { return m_depthPeelingLayersInteracting; }

private:
    ActorComponentView* pickView(int x, int y, const std::vector<ActorComponentView*>& views, bool restrict);

    // Every view of the index, in name order.
    std::vector<ComponentView*> allViews() const;

    std::vector<std::string> m_crownHandleNames;
    double m_viewScale = 1.0;
    TreeModel<ComponentView> m_viewTree;
    // The views added without a parent, in order; owned.
    std::list<ComponentView*> m_topLevelViews;
    vtkRenderer* m_renderer = nullptr;
    QVTKOpenGLNativeWidget* m_widget = nullptr;
    vtkPropPickerOptimized* m_propPicker = nullptr;
    HandleWidgetPicker* m_handlePicker = nullptr;
    std::map<ActorComponentView*, bool> m_pickableViews;
    vtkInteractorObserver* m_savedInteractorStyle = nullptr;
    bool m_renderingEnabled = true;
    bool m_warpRangeActive = false;
    CameraObserver* m_cameraObserver = nullptr;
    int m_cameraMoves = 0;
    unsigned long m_cameraChanges = 0;
    // In joining order; the set answers membership while a walk runs.
    std::vector<vtkCommand*> m_cameraWatchers;
    std::unordered_set<vtkCommand*> m_watching;
    bool m_deferringHandles = false;
    std::deque<HandleWidget*> m_deferredHandles;
    bool m_depthPeelingEnabled = false;
    int m_depthPeelingLayersStill = 0;
    int m_depthPeelingLayersInteracting = 0;
    bool m_bumpSmoothActive = false;
    std::string m_lastPredefinedView;
    bool m_opposingCastHidden = false;
};

} // namespace brandel

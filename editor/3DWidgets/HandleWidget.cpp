/*
 * Builds and runs one draggable 3D handle: geometry from a shape kind, a VTK representation that
 * draws it, a VTK widget that takes the mouse, and a callback that receives the events of both.
 * Data runs from configure through defineHandles and addHandle, whose first call builds the VTK
 * objects; until then their pointers are null and the other methods skip the work that needs them.
 * Geometry is made around the handle's origin, rotated by a transform filter and placed by the
 * representation's world position. Changes to visibility or enabling go through updateInteraction,
 * which first joins or leaves the scene's camera watch, then attaches or detaches the widget.
 */
#include "editor/3DWidgets/HandleWidget.h"

#include "components/teeth/ToothUnitComp.h"
#include "editor/3DWidgets/HandleKind.h"
#include "editor/3DWidgets/vtkWidgetHandleCallback.h"
#include "editor/bus/DesignFlags.h"
#include "editor/model/Component.h"
#include "editor/scene/HandleWidgetPicker.h"
#include "editor/scene/QuorvaneSceneManager.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/vtkHandleWidget1.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Logger.h"

#include <vtkActor.h>
#include <vtkAppendPolyData.h>
#include <vtkCamera.h>
#include <vtkClipPolyData.h>
#include <vtkConeSource.h>
#include <vtkCubeSource.h>
#include <vtkLineSource.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>
#include <vtkTubeFilter.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brandel
{

namespace
{

// The static local creates the logger on first use, and each handle then shares that one instance.
std::shared_ptr<KTV::Logger> handleWidgetLogger()
{
    static const auto logger = std::make_shared<KTV::Logger>("morvane.brandel.3dwidgets.handlewidget");
    return logger;
}

// The widget's five VTK events besides the camera's.
constexpr unsigned long kWidgetEvents[] = {vtkCommand::StartInteractionEvent, vtkCommand::InteractionEvent,
                                           vtkCommand::EndInteractionEvent};
constexpr unsigned long kRepresentationEvents[] = {vtkPolygonalHandleRepresentation3D1::HandleHoverEvent,
                                                   vtkPolygonalHandleRepresentation3D1::HandleLeaveEvent};

// The input is copied with w = 1 before the point is overwritten in place, so the matrix's
// translation applies unless worldMatrix has zeroed it. The resulting w is dropped without a
// division, which suits affine matrices only.
void multiplyPoint(vtkMatrix4x4* matrix, double point[3])
{
    const double in[4] = {point[0], point[1], point[2], 1.0};
    double out[4];
    matrix->MultiplyPoint(in, out);
    for (int i = 0; i < 3; ++i)
        point[i] = out[i];
}

} // namespace

// Nothing is built here; the zero colours stand only until configure replaces them.
HandleWidget::HandleWidget(Component* component, const std::string& viewName)
    : ClipComponentView(component, viewName), m_color(0.0, 0.0, 0.0, 0.0, "Color"),
      m_selectedColor(0.0, 0.0, 0.0, 0.0, "Color"), m_logger(handleWidgetLogger())
{
}

// Teardown runs from the outside in: first whatever can still call this object (the scene's
// waiting list, the camera watch, the observers), then the interactor, then the representation,
// the widget and the sources. Deleting the callback earlier would leave the scene with a pointer
// to it. m_customData is left alone, as this class takes no reference of its own on it.
HandleWidget::~HandleWidget()
{
    // deferHandle gave the scene this raw pointer, so it must be withdrawn before the object goes.
    if (m_attachDeferred)
        if (SceneManager* scene = getSceneManager())
            scene->forgetDeferredHandle(this);
    if (m_callback)
    {
        watchCamera(false);
        forgetObservers();
        m_callback->Delete();
        m_callback = nullptr;
    }
    if (m_vtkWidget)
    {
        m_vtkWidget->SetEnabled(0);
        m_vtkWidget->SetInteractor(nullptr);
    }
    if (m_representation)
    {
        // The representation points back to the widget without owning it, so the link is cut while
        // both still exist.
        m_representation->SetHandleWidget(nullptr);
        if (vtkRenderer* renderer = m_representation->GetRenderer())
            renderer->RemoveViewProp(m_representation);
        m_representation->Delete();
        m_representation = nullptr;
    }
    if (m_vtkWidget)
    {
        m_vtkWidget->Delete();
        m_vtkWidget = nullptr;
    }
    for (vtkObjectBase* owned :
         std::vector<vtkObjectBase*>{m_lineSource, m_transformFilter, m_transform, m_cubeSource})
        if (owned)
            owned->Delete();
    m_lineSource = nullptr;
    m_transformFilter = nullptr;
    m_transform = nullptr;
    m_cubeSource = nullptr;
}

// Climbs from the component itself through its parents to the nearest tooth unit; with none, the
// view stays as it is. A handle hidden here because another tooth is active is not shown again
// here when its tooth becomes active: that takes a call to setVisible(true).
void HandleWidget::update()
{
    Component* component = getComponent();
    KTV::ToothUnitComp* unit = nullptr;
    for (Component* c = component; c && !unit; c = c->getParent())
        unit = dynamic_cast<KTV::ToothUnitComp*>(c);
    if (!unit)
        return;
    if (unit->getToothNumber() != KTV::activeToothNumber.load())
    {
        setVisible(false);
        return;
    }
    if (!isVisible())
        return;
    // The subclass hooks run in a fixed order: the input is ready before the handle is placed from
    // it, and the rotation comes last.
    updateInput();
    updateHandle();
    updateAppearance();
    updateTransform();
}

// Brings the view, the representation and the handle actor to the same state. Each is compared on
// its own, since they can differ, and written only on a change, which spares VTK needless modified
// marks. updateInteraction runs even if nothing changed.
void HandleWidget::setVisible(bool visible)
{
    if (isVisible() != visible)
        ActorComponentView::setVisible(visible);
    if (m_representation && (m_representation->GetVisibility() != 0) != visible)
        m_representation->SetVisibility(visible ? 1 : 0);
    if (isPickable() != visible)
        setPickable(visible, false);
    if (m_representation)
    {
        vtkActor* actor = m_representation->GetActor();
        if ((actor->GetPickable() != 0) != visible)
            actor->SetPickable(visible ? 1 : 0);
    }
    updateInteraction();
}

// Column 3 of the first three rows holds the translation. Zeroing it keeps the rest, so the
// matrices named rotation elsewhere also carry any scale the component has.
void HandleWidget::worldMatrix(vtkMatrix4x4* matrix, bool withTranslation)
{
    getWorldMatrix(matrix);
    if (!withTranslation)
        for (int i = 0; i < 3; ++i)
            matrix->SetElement(i, 3, 0.0);
}

// With m_applyComponentTransform off, the fresh matrix stays the identity and the geometry keeps
// its own axes.
void HandleWidget::updateTransform()
{
    if (!m_transformFilter || !m_transform)
        return;
    vtkNew<vtkMatrix4x4> rotation;
    if (m_applyComponentTransform)
        worldMatrix(rotation, false);
    // An unchanged rotation leaves the transform unmodified: the handle's geometry is not made again,
    // nor its buffers on the graphics side at the next frame.
    if (!std::equal(&rotation->Element[0][0], &rotation->Element[0][0] + 16,
                    &m_transform->GetMatrix()->Element[0][0]))
        m_transform->SetMatrix(rotation);
    // Some handles leave the filter without input: a sphere is never routed through it, and a
    // custom handle may have no data yet. Updating it then would make VTK report an error.
    if (m_transformFilter->GetNumberOfInputConnections(0) > 0 || m_transformFilter->GetInputDataObject(0, 0))
        m_transformFilter->Update();
}

void HandleWidget::updateInput() {}

// Moving the handle only changes the representation's world position. Line handles also need their
// guide line laid again, because its ends are kept relative to that position.
void HandleWidget::updateHandle()
{
    if (!m_representation)
        return;
    double position[3];
    getHandleWorldPosition(position);
    m_representation->SetWorldPosition(position);
    if (m_kind == SphereLine || m_kind == CubeLine || m_kind == Line)
    {
        placeLine();
        if (m_transformFilter->GetNumberOfInputConnections(0) > 0)
            m_transformFilter->Update();
    }
    else if (m_kind == Custom)
    {
        vtkPolyData* data = getCustomHandleData();
        // The filter gets a new input only when the object changes; one edited in place is marked
        // by Modified() below so that the filter runs again. If the data is null, the filter keeps
        // its last input, and the next non-null data is connected afresh.
        if (data && data != m_customData)
            m_transformFilter->SetInputData(data);
        m_customData = data;
        if (m_customData)
        {
            m_customData->Modified();
            m_transformFilter->Update();
        }
    }
}

void HandleWidget::updateAppearance() {}

// The first successful call remembers the actor's mapper, and later calls use that one even while
// the actor shows the clipped mapper. A null input connects nothing new but still registers the
// mapper as the clip source, which is how setClipping uses it.
void HandleWidget::connectInput(vtkAlgorithm* input)
{
    if (!m_representation)
        return;
    vtkMapper* mapper = m_handleMapper ? m_handleMapper : m_representation->GetActor()->GetMapper();
    if (!mapper)
        return;
    if (input)
        mapper->SetInputConnection(input->GetOutputPort());
    m_handleMapper = mapper;
    setClipSource(mapper);
    m_inputConnected = true;
}

void HandleWidget::setClipping(bool on, const KTV::Point3& origin, const KTV::Vector3& normal)
{
    if (!m_inputConnected)
        connectInput(nullptr);
    // Still unconnected means there is no representation or no mapper yet, so the request is
    // dropped, not kept for later.
    if (!m_inputConnected)
        return;
    if (!on)
    {
        removeClipping();
        return;
    }
    // The handle is drawn in world coordinates: the clip pipeline runs with the identity, on the
    // view's own (empty) actor, whose mapper is then given to the handle actor.
    auto* actor = vtkActor::SafeDownCast(getProp());
    vtkNew<vtkMatrix4x4> identity;
    actor->SetUserMatrix(identity);
    vtkMapper* ownMapper = actor->GetMapper();
    // The extra reference keeps the view's own mapper alive in case the base call replaces it on
    // the actor; it is released once the mapper is back in place.
    if (ownMapper)
        ownMapper->Register(nullptr);
    ClipComponentView::setClipping(true, origin, normal);
    actor->SetMapper(ownMapper);
    if (ownMapper)
        ownMapper->UnRegister(nullptr);
    m_representation->GetActor()->SetMapper(getClipMapper());
}

// Puts back the mapper remembered by connectInput; if that never ran, the actor has nothing to
// restore.
void HandleWidget::removeClipping()
{
    if (m_representation && m_handleMapper)
        m_representation->GetActor()->SetMapper(m_handleMapper);
}

// The caller takes over the reference from New() and the destructor releases it with Delete(), so
// an override must also return an object it does not own.
vtkHandleWidget1* HandleWidget::createVtkWidget()
{
    return vtkHandleWidget1::New();
}

vtkPolyData* HandleWidget::getCustomHandleData()
{
    return nullptr;
}

// VTK does not filter out duplicate observers: a second call without forgetObservers in between
// would deliver each event twice.
void HandleWidget::observe()
{
    for (unsigned long event : kWidgetEvents)
        m_vtkWidget->AddObserver(event, m_callback, 0.0f);
    for (unsigned long event : kRepresentationEvents)
        m_representation->AddObserver(event, m_callback, 0.0f);
}

// Clears all observers of both objects, not just the callback's, so anything else listening on
// them is cut off as well.
void HandleWidget::forgetObservers()
{
    if (m_vtkWidget)
        m_vtkWidget->RemoveAllObservers();
    if (m_representation)
        m_representation->RemoveAllObservers();
}

// Shown is read from the representation, not from the view, so the representation's visibility
// must be set before this is called, as setVisible does.
void HandleWidget::updateInteraction()
{
    if (!m_vtkWidget || !m_callback || !m_representation)
        return;
    const bool shown = m_enabled && m_representation->GetVisibility() != 0;
    // The camera test on rejoining first: it decides whether the widget goes on.
    watchCamera(shown && m_trackCamera);
    attachWidget(shown);
}

void HandleWidget::attachWaiting()
{
    if (!m_vtkWidget)
        return;
    const int managesCursor = m_vtkWidget->GetManagesCursor();
    // Switched off only for this call; the earlier value is put back, so a widget that did not
    // manage the cursor before does not start to.
    m_vtkWidget->SetManagesCursor(0);
    updateInteraction();
    m_vtkWidget->SetManagesCursor(managesCursor);
}

bool HandleWidget::isOnInteractor() const
{
    return m_vtkWidget && m_vtkWidget->GetEnabled() != 0;
}

void HandleWidget::watchCamera(bool on)
{
    // Joining uses the present scene, but leaving uses the one remembered at joining, so the
    // callback is taken off the list it was put on even if the view's scene has changed since.
    // Asking for the state already held does nothing.
    SceneManager* scene = on ? getSceneManager() : m_cameraScene;
    if (!scene || on == (m_cameraScene != nullptr))
        return;
    if (!on)
    {
        scene->removeCameraWatcher(m_callback);
        m_cameraScene = nullptr;
        return;
    }
    scene->addCameraWatcher(m_callback);
    // Stored before the test below, so a nested request to join during that test returns at once.
    m_cameraScene = scene;
    // Away from the watch, the handle missed the camera's changes: one test now.
    if (m_cameraChangesTested != scene->getCameraChanges())
        if (vtkRenderer* renderer = scene->getRenderer())
            m_callback->Execute(renderer->GetActiveCamera(), vtkCommand::ModifiedEvent, nullptr);
}

// Has three outcomes: a hidden handle leaves the interactor entirely, a shown one waits while the
// scene defers handles, and otherwise it is enabled unless seen end-on. Hiding is handled before
// the deferral, so it takes effect at once.
void HandleWidget::attachWidget(bool shown)
{
    SceneManager* scene = getSceneManager();
    const bool deferring = scene && scene->isDeferringHandles();
    if (!deferring)
        m_attachDeferred = false;
    if (!shown)
    {
        // Disabled while the interactor is still set, because a VTK widget removes its observers
        // from that interactor when it is switched off.
        if (m_vtkWidget->GetEnabled())
            m_vtkWidget->SetEnabled(0);
        if (m_vtkWidget->GetInteractor())
            m_vtkWidget->SetInteractor(nullptr);
        return;
    }
    if (deferring)
    {
        // The flag keeps the handle from being queued twice. Shown, hidden and shown again during
        // one deferral, it calls deferHandle once, and its state is judged anew when the scene
        // attaches it.
        if (!m_attachDeferred)
        {
            m_attachDeferred = true;
            scene->deferHandle(this);
        }
        return;
    }
    vtkRenderer* renderer = scene ? scene->getRenderer() : nullptr;
    if (renderer && renderer->GetRenderWindow())
        m_vtkWidget->SetInteractor(renderer->GetRenderWindow()->GetInteractor());
    // A handle seen end-on is switched off but keeps its interactor, unlike a hidden one, so
    // turning the camera back only has to enable it.
    if (!m_cameraShows || !m_vtkWidget->GetInteractor())
    {
        if (m_vtkWidget->GetEnabled())
            m_vtkWidget->SetEnabled(0);
    }
    else if (!m_vtkWidget->GetEnabled())
    {
        // Set before enabling, since a VTK widget without a current renderer would choose one from
        // the last pointer position.
        m_vtkWidget->SetCurrentRenderer(renderer);
        m_vtkWidget->SetEnabled(1);
    }
}

// Switches the handle's interaction without hiding it. Before the handle is built only the flag
// changes. The early return on an unchanged state also keeps observe and forgetObservers paired,
// so no observer is added twice.
void HandleWidget::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (!m_vtkWidget || !m_callback)
        return;
    if (on)
    {
        updateInteraction();
        m_representation->GetActor()->SetPickable(isVisible() ? 1 : 0);
        observe();
        SceneManager* scene = getSceneManager();
        vtkRenderer* renderer = scene ? scene->getRenderer() : nullptr;
        // Runs the camera test whatever the change count says, unlike the one in watchCamera.
        if (m_trackCamera && renderer)
            m_callback->Execute(renderer->GetActiveCamera(), vtkCommand::ModifiedEvent, nullptr);
    }
    else
    {
        updateInteraction();
        // The scene's picker picks from its list, drawn or not: a disabled handle must not take
        // the picks of handles behind it.
        m_representation->GetActor()->SetPickable(0);
        forgetObservers();
    }
}

// Kept as a plain pointer without a reference, so the prop must stay alive for as long as it is
// set here.
void HandleWidget::setHoverTarget(vtkProp* prop)
{
    m_hoverTarget = prop;
}

// The representation is given the filter's output even when there is no data yet; updateHandle
// fills it later through the same filter. An override must set m_representation, or buildHandle
// stops with a warning.
void HandleWidget::buildCustomHandle()
{
    m_representation = vtkPolygonalHandleRepresentation3D1::New();
    m_customData = getCustomHandleData();
    vtkNew<vtkMatrix4x4> rotation;
    if (m_applyComponentTransform)
        worldMatrix(rotation, false);
    m_transform->SetMatrix(rotation);
    if (m_customData)
    {
        m_transformFilter->SetInputData(m_customData);
        m_transformFilter->Update();
    }
    m_representation->SetHandle(m_transformFilter->GetOutput());
    double position[3];
    getHandleWorldPosition(position);
    m_representation->SetWorldPosition(position);
    // Only the opacity is set here; buildHandle sets the red, green and blue parts afterwards.
    m_representation->GetProperty()->SetOpacity(m_color.alpha());
    m_representation->GetSelectedProperty()->SetOpacity(m_selectedColor.alpha());
    if (SceneManager* scene = getSceneManager())
        if (HandleWidgetPicker* picker = scene->getHandlePicker())
        {
            // Collects the actors of the views flagged as first in the scene's list. It is a
            // snapshot taken at build time, so views added later are not in it.
            std::vector<vtkActor*> priority;
            for (const auto& [view, first] : scene->getPickableViews())
                if (first)
                    if (auto* actor = vtkActor::SafeDownCast(view->getProp()))
                        priority.push_back(actor);
            picker->setPriorityActors(priority);
            m_representation->SetHandlePicker(picker);
        }
}

// A subclass that uses the Special kind has to override this and set m_representation; with the
// empty version buildHandle logs a warning and creates no widget.
void HandleWidget::buildSpecialHandle() {}

bool HandleWidget::solveDuringDrag()
{
    return true;
}

// Only stores values and empties the definitions. A handle that is already built keeps its
// representation, since addHandle builds only when there is none.
void HandleWidget::configure(int kind, const double* offset, const Color& color, const Color& selectedColor,
                             double size, double lineWidth, bool linesAsTubes)
{
    m_kind = kind;
    m_ids.clear();
    m_axes.clear();
    m_directions.clear();
    for (int i = 0; i < 3; ++i)
        m_offset[static_cast<std::size_t>(i)] = offset ? offset[i] : 0.0;
    m_color = color;
    m_selectedColor = selectedColor;
    m_size = size;
    m_lineWidth = lineWidth;
    m_linesAsTubes = linesAsTubes;
    // Comes last so that an override already sees the new kind, offset, colours and sizes.
    defineHandles();
}

// The three lists run in parallel: one index gives the id, axis and direction of a definition, and
// pickHandleAxis returns such an index. After adding ids 7 and 9 the current id is 9, but the
// geometry was built when 7 was added.
void HandleWidget::addHandle(HandleDefinition definition)
{
    const bool first = m_ids.empty();
    m_ids.push_back(definition.id);
    m_axes.push_back(definition.axis);
    m_directions.push_back(definition.direction);
    m_currentHandleId = definition.id;
    if (first && !m_representation)
        buildHandle();
}

// Shifts both ends by offset minus handle position, which keeps the line's length and direction.
// With the handle at (5, 0, 0), offset (0, 0, 2) and an end at (8, 0, 0), the shift is (-5, 0, 2)
// and the end lands at (3, 0, 2). The source is made once and reused, so the pipeline connected to
// it stays valid.
void HandleWidget::placeLine()
{
    if (!m_lineSource)
        m_lineSource = vtkLineSource::New();
    double p1[4] = {0.0, 0.0, 0.0, 1.0}, p2[4] = {0.0, 0.0, 0.0, 1.0};
    getLineEnds(p1, p2);
    double position[3] = {0.0, 0.0, 0.0};
    getHandlePosition(position);
    // In the component frame: the marker sits at the offset, the filter then rotates both.
    for (int i = 0; i < 3; ++i)
    {
        const double shift = m_offset[static_cast<std::size_t>(i)] - position[i];
        p1[i] += shift;
        p2[i] += shift;
    }
    m_lineSource->SetPoint1(p1);
    m_lineSource->SetPoint2(p2);
}

// The local tube, sphere and append filters outlive this function because the pipeline connections
// hold references to them. The result belongs to the transform filter and must not be deleted by
// the caller.
vtkPolyData* HandleWidget::buildLineHandle(bool withMarker)
{
    placeLine();
    vtkSmartPointer<vtkAlgorithm> line = m_lineSource;
    if (m_linesAsTubes)
    {
        auto tube = vtkSmartPointer<vtkTubeFilter>::New();
        tube->SetInputConnection(m_lineSource->GetOutputPort());
        tube->SetRadius(0.2 * m_size);
        tube->SetNumberOfSides(12);
        line = tube;
    }
    if (!withMarker)
    {
        m_transformFilter->SetInputConnection(line->GetOutputPort());
    }
    else
    {
        auto append = vtkSmartPointer<vtkAppendPolyData>::New();
        if (m_markerIsCube)
        {
            m_cubeSource = vtkCubeSource::New();
            // Size is the edge length here but the radius for the sphere: with size 2 the cube is
            // 2 across and the sphere 4.
            m_cubeSource->SetXLength(m_size);
            m_cubeSource->SetYLength(m_size);
            m_cubeSource->SetZLength(m_size);
            m_cubeSource->SetCenter(m_offset.data());
            append->AddInputConnection(m_cubeSource->GetOutputPort());
        }
        else
        {
            auto sphere = vtkSmartPointer<vtkSphereSource>::New();
            sphere->SetRadius(m_size);
            sphere->SetThetaResolution(10);
            sphere->SetPhiResolution(10);
            sphere->SetCenter(m_offset.data());
            append->AddInputConnection(sphere->GetOutputPort());
        }
        append->AddInputConnection(line->GetOutputPort());
        m_transformFilter->SetInputConnection(append->GetOutputPort());
    }
    m_transformFilter->Update();
    return m_transformFilter->GetOutput();
}

// Creates the transform and its filter, then the geometry for the kind, then the representation,
// and last the widget and callback. The callback must exist before updateInteraction and observe
// are called, as the first returns without it and the second registers it.
void HandleWidget::buildHandle()
{
    SceneManager* scene = getSceneManager();
    vtkRenderer* renderer = scene ? scene->getRenderer() : nullptr;
    m_transform = vtkTransform::New();
    m_transformFilter = vtkTransformPolyDataFilter::New();
    m_transformFilter->SetTransform(m_transform);
    {
        vtkNew<vtkMatrix4x4> rotation;
        if (m_applyComponentTransform)
            worldMatrix(rotation, false);
        m_transform->SetMatrix(rotation);
    }

    vtkPolyData* handle = nullptr;
    vtkSmartPointer<vtkPolyData> sphereData;
    switch (m_kind)
    {
    case Sphere:
    {
        // A sphere looks the same however it is turned, so only its centre is rotated and the mesh
        // bypasses the transform filter.
        double centre[3] = {m_offset[0], m_offset[1], m_offset[2]};
        transformByComponent(centre, false);
        vtkNew<vtkSphereSource> sphere;
        sphere->SetRadius(m_size);
        sphere->SetThetaResolution(10);
        sphere->SetPhiResolution(10);
        sphere->SetCenter(centre);
        sphere->Update();
        // The smart pointer keeps the mesh alive after the local source is destroyed at the end of
        // this case, until SetHandle receives it.
        sphereData = sphere->GetOutput();
        handle = sphereData;
        break;
    }
    case Cube:
    {
        vtkNew<vtkCubeSource> cube;
        cube->SetXLength(m_size);
        cube->SetYLength(m_size);
        cube->SetZLength(m_size);
        cube->SetCenter(m_offset.data());
        m_transformFilter->SetInputConnection(cube->GetOutputPort());
        m_transformFilter->Update();
        handle = m_transformFilter->GetOutput();
        break;
    }
    case Cone:
    {
        // The first definition decides where the cone points. With size 1, axis 2, direction -1
        // and no offset, the height is 3 and the centre lies at z = -0.6, so the cone runs from
        // its base at z = 0.9 to its tip at z = -2.1.
        const int axis = m_axes.empty() ? 0 : m_axes.front();
        const int direction = m_directions.empty() ? 1 : m_directions.front();
        double unit[3] = {0.0, 0.0, 0.0};
        unit[axis] = direction;
        vtkNew<vtkConeSource> cone;
        cone->SetRadius(m_size);
        cone->SetHeight(3.0 * m_size);
        cone->SetResolution(4);
        cone->SetDirection(unit);
        double centre[3] = {m_offset[0], m_offset[1], m_offset[2]};
        centre[axis] += 0.6 * direction;
        cone->SetCenter(centre);
        m_transformFilter->SetInputConnection(cone->GetOutputPort());
        m_transformFilter->Update();
        handle = m_transformFilter->GetOutput();
        break;
    }
    case SphereLine:
    case CubeLine:
        m_markerIsCube = m_kind == CubeLine ? 1 : 0;
        handle = buildLineHandle(true);
        break;
    case Line:
        handle = buildLineHandle(false);
        break;
    case Custom:
        buildCustomHandle();
        break;
    case Special:
        buildSpecialHandle();
        break;
    default:
        break;
    }
    // This test and the one for the line width depend on the numeric order of the kinds, so the
    // place of a new kind in that order decides whether it gets its representation here.
    if (m_kind <= Line)
    {
        m_representation = vtkPolygonalHandleRepresentation3D1::New();
        m_representation->SetHandle(handle);
        double position[3];
        getHandleWorldPosition(position);
        m_representation->SetWorldPosition(position);
        m_representation->SetHandleSize(13.0);
        if (m_kind >= SphereLine)
            m_representation->GetProperty()->SetLineWidth(static_cast<float>(m_lineWidth));
        if (scene)
            m_representation->SetHandlePicker(scene->getHandlePicker());
    }
    if (!m_representation)
    {
        m_logger->warn("HandleWidget " + getName() + ": no representation for kind " +
                       std::to_string(m_kind));
        // The widget and callback stay null, so later calls pass over them. Adding further
        // definitions does not try the build again, because the id list is no longer empty.
        return;
    }
    m_representation->SetRenderer(renderer);

    m_vtkWidget = createVtkWidget();
    m_vtkWidget->SetCurrentRenderer(renderer);
    m_vtkWidget->SetRepresentation(m_representation);
    m_vtkWidget->EnableAxisConstraintOn();
    m_vtkWidget->AllowHandleResizeOff();

    m_representation->SetConstrained(1);
    m_representation->SetConstraintAxis(-1);
    m_representation->GetProperty()->SetColor(m_color.red(), m_color.green(), m_color.blue());
    m_representation->GetSelectedProperty()->SetColor(m_selectedColor.red(), m_selectedColor.green(),
                                                      m_selectedColor.blue());

    // Also drops any observers that an override of createVtkWidget has added, so they cannot be
    // attached there.
    m_vtkWidget->RemoveAllObservers();
    m_callback = vtkWidgetHandleCallback::New();
    m_callback->setWidget(this);
    m_callback->setTrackCamera(m_trackCamera);
    m_callback->setHideAngle(m_hideAngle);
    // The representation holds a weak reference back; the widget keeps the VTK widget alive.
    m_representation->SetHandleWidget(m_vtkWidget);
    m_representation->AddButtonMask(m_buttonMask);
    // Tested from the camera's next change on, as a handle observing the camera from now would be.
    m_cameraChangesTested = scene ? scene->getCameraChanges() : 0;
    // The build leaves the handle enabled whatever setEnabled stored earlier, and this must be set
    // before updateInteraction reads it.
    m_enabled = true;
    updateInteraction();
    observe();

    vtkNew<vtkMatrix4x4> frame;
    // The constraint frame is the full world matrix, translation included, even when
    // m_applyComponentTransform is off.
    getWorldMatrix(frame);
    m_representation->SetConstraintMatrix(frame);
    m_savedAmbient = m_representation->GetProperty()->GetAmbient();
    m_savedSelectedAmbient = m_representation->GetSelectedProperty()->GetAmbient();
}

// Turns the displacement from the handle into the component frame and takes the defined axis with
// the largest part of it. Directions play no role, so of two definitions on the same axis the
// first is returned. The axes index a three-element array and must be 0, 1 or 2.
int HandleWidget::pickHandleAxis(const double* worldPoint, int& index)
{
    index = -1;
    if (m_ids.empty())
        return -1;
    double position[3];
    getHandleWorldPosition(position);
    double d[3] = {worldPoint[0] - position[0], worldPoint[1] - position[1], worldPoint[2] - position[2]};
    if (m_applyComponentTransform)
    {
        vtkNew<vtkMatrix4x4> rotation;
        worldMatrix(rotation, false);
        // The inverse brings the world displacement back to the frame in which the axes are
        // defined; w = 0 below marks it as a direction, not a point.
        rotation->Invert();
        const double in[4] = {d[0], d[1], d[2], 0.0};
        double out[4];
        rotation->MultiplyPoint(in, out);
        for (int i = 0; i < 3; ++i)
            d[i] = out[i];
    }
    // m covers all three axes, a only the defined ones. With handles on x and y and a displacement
    // of (0.2, 0.1, 1), m is 1 and a is 0.2, so the drag mainly follows an axis without a handle
    // and is refused.
    const double m = std::max({std::fabs(d[0]), std::fabs(d[1]), std::fabs(d[2])});
    std::size_t chosen = 0;
    double a = std::fabs(d[m_axes[0]]);
    for (std::size_t i = 1; i < m_axes.size(); ++i)
        if (std::fabs(d[m_axes[i]]) > a)
        {
            chosen = i;
            a = std::fabs(d[m_axes[i]]);
        }
    // No displacement picks nothing; a tie within rounding with an undefined axis is taken.
    if (m < 1e-9 || a < m * (1.0 - 1e-9))
        return -1;
    // A second defined axis above 80 percent of the chosen one makes the drag ambiguous. With
    // handles on x and y, (1, 0.85, 0) is refused while (1, 0.7, 0) picks x.
    for (std::size_t j = 0; j < m_axes.size(); ++j)
        if (j != chosen && m_axes[j] != m_axes[chosen] && std::fabs(d[m_axes[j]]) > 0.8 * a)
            return -1;
    index = static_cast<int>(chosen);
    return m_axes[chosen];
}

KTV::Point3 HandleWidget::getHandlePoint()
{
    double position[3] = {0.0, 0.0, 0.0};
    getHandlePosition(position);
    return KTV::Point3(position[0], position[1], position[2]);
}

// m_offset is not added here: the shapes made in buildHandle already contain it, and adding it
// would count it twice.
void HandleWidget::getHandleWorldPosition(double* position)
{
    getHandlePosition(position);
    if (!m_applyComponentTransform)
        return;
    vtkNew<vtkMatrix4x4> matrix;
    worldMatrix(matrix, true);
    multiplyPoint(matrix, position);
}

// Works in place; pass false for offsets and directions, which must turn with the component but
// not move with it.
void HandleWidget::transformByComponent(double* point, bool withTranslation)
{
    if (!m_applyComponentTransform)
        return;
    vtkNew<vtkMatrix4x4> matrix;
    worldMatrix(matrix, withTranslation);
    multiplyPoint(matrix, point);
}

Color HandleWidget::getHandleColor() const
{
    return m_color;
}

Color HandleWidget::getSelectedHandleColor() const
{
    return m_selectedColor;
}

bool HandleWidget::hasHandleId(int id) const
{
    for (int own : m_ids)
        if (own == id)
            return true;
    return false;
}

int HandleWidget::getSceneActiveHandleId() const
{
    // With no scene manager, or one of another type, this gives -1 and setSceneActiveHandleId
    // drops its id, so a value set then cannot be read back.
    auto* scene = dynamic_cast<QuorvaneSceneManager*>(getSceneManager());
    return scene ? scene->getActiveHandleId() : -1;
}

void HandleWidget::setSceneActiveHandleId(int id)
{
    if (auto* scene = dynamic_cast<QuorvaneSceneManager*>(getSceneManager()))
        scene->setActiveHandleId(id);
}

} // namespace brandel

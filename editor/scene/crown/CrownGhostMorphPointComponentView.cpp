/*
 * Turns pointer events over a crown into a hover ghost, new morph points and texture strokes. The
 * observer that update() installs calls the onXxx() methods, which pick the crown, convert the
 * world point to the crown's frame and work on the control point nearest to it. Hovering changes
 * only the ghost's state and colour; the actor's position and visibility follow in update(). A
 * stroke lives from an accepted press to the release, and moves in between extend it.
 */
#include "editor/scene/crown/CrownGhostMorphPointComponentView.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/caseeditor/CaseEditor.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/crown/CrownComponentView.h"
#include "editor/scene/crown/CrownGhostMorphPointComponentViewCallback.h"
#include "editor/tools/CrownGhostMorphPointComponent.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSphereSource.h>

#include <algorithm>
#include <array>
#include <exception>
#include <sstream>

namespace brandel
{

namespace
{

// Measured in the crown's local frame. The hover and the press share it, so no ghost appears where
// a click would be refused.
constexpr double kNearMorphPoint = 0.5;
// Above the interactor style's: a press that places a point or starts a stroke is taken before the
// style's rotation grabs the mouse; the handle widgets (0.5) still come first.
constexpr float kObserverPriority = 0.1f;

// The ghost colour of the shape-morphing mode and of texture modes 0, 1 and 2.
std::array<double, 3> modeColour(int textureMode)
{
    switch (textureMode)
    {
    case 0:
        return {0.0, 1.0, 0.0};
    case 1:
        return {0.0, 1.0, 1.0};
    case 2:
        return {1.0, 0.0, 0.0};
    // The -1 that means no texture mode lands here and gives the shape-morphing blue.
    default:
        return {0.2, 0.2, 0.9};
    }
}

// Null as soon as one link from scene to interactor is missing; callers test for it.
vtkRenderWindowInteractor* interactorOf(SceneManager* scene)
{
    vtkRenderer* renderer = scene ? scene->getRenderer() : nullptr;
    vtkRenderWindow* window = renderer ? renderer->GetRenderWindow() : nullptr;
    return window ? window->GetInteractor() : nullptr;
}

void requestViewUpdate()
{
    if (CommandManager* bus = CommandManager::current())
    {
        NotifyEventCommand event{"RequestViewUpdate", boost::any()};
        bus->broadcast(event);
    }
}

} // namespace

CrownGhostMorphPointComponentView::CrownGhostMorphPointComponentView(Component* component,
                                                                     const std::string& name)
    : ActorComponentView(component, name)
{
    // One logger shared by the views of this class, made with the first of them.
    static const auto logger =
        std::make_shared<KTV::Logger>("morvane.brandel.tools.crownghostmorphpointcomponentview");
    m_logger = logger;
    m_component = dynamic_cast<CrownGhostMorphPointComponent*>(component);
    m_ghostPosition = KTV::Point3(0.0, 0.0, 0.0);
    createPipeline();
}

CrownGhostMorphPointComponentView::~CrownGhostMorphPointComponentView()
{
    // The actor keeps its own reference to the mapper, so it must let go for the Delete() below to
    // free it.
    if (auto* actor = vtkActor::SafeDownCast(getProp()))
        actor->SetMapper(nullptr);
    if (m_sphereMapper)
        m_sphereMapper->Delete();
    if (m_sphereSource)
        m_sphereSource->Delete();
    m_sphereMapper = nullptr;
    m_sphereSource = nullptr;
    if (m_interactionObserver)
    {
        // One call drops the observer from all five events it was added for.
        if (vtkRenderWindowInteractor* interactor = interactorOf(getSceneManager()))
            interactor->RemoveObserver(m_interactionObserver);
        // Should a reference to the observer remain elsewhere, Execute() now finds no view and
        // returns instead of reaching a destroyed one.
        m_interactionObserver->setView(nullptr);
        m_interactionObserver->Delete();
        m_interactionObserver = nullptr;
    }
}

void CrownGhostMorphPointComponentView::createPipeline()
{
    double radius = 0.1;
    try
    {
        // Half the configured radius: a setting of 0.4 gives a ghost of 0.2. If the read throws,
        // the radius is 0.1.
        radius = 0.5 * KTV::Config::getDouble("3DWidgets", "SphereRadius");
    }
    catch (const std::exception&)
    {
        radius = 0.1;
    }
    if (!m_sphereSource)
        m_sphereSource = vtkSphereSource::New();
    m_sphereSource->SetThetaResolution(10);
    m_sphereSource->SetPhiResolution(10);
    m_sphereSource->SetRadius(radius);
    if (!m_sphereMapper)
        m_sphereMapper = vtkPolyDataMapper::New();
    m_sphereMapper->SetInputConnection(m_sphereSource->GetOutputPort(0));
    auto* actor = vtkActor::SafeDownCast(getProp());
    actor->SetMapper(m_sphereMapper);
    actor->GetProperty()->SetColor(0.2, 0.2, 0.9);
    actor->GetProperty()->SetOpacity(0.25);
    actor->SetVisibility(0);
    m_textureRadius = 1.0;
    m_textureStrength = 0.3;
}

void CrownGhostMorphPointComponentView::update()
{
    // The scene may have no interactor yet, so the installation is tried again at each update
    // until it succeeds, and then never repeated.
    if (!m_interactionObserver)
    {
        if (vtkRenderWindowInteractor* interactor = interactorOf(getSceneManager()))
        {
            // Picks pass through the ghost to the crown.
            setPickable(false, false);
            // New() leaves this view one reference, which the destructor gives back; the
            // interactor takes its own with each AddObserver().
            m_interactionObserver = CrownGhostMorphPointComponentViewCallback::New();
            m_interactionObserver->setView(this);
            for (unsigned long event :
                 {vtkCommand::MouseMoveEvent, vtkCommand::LeftButtonPressEvent,
                  vtkCommand::LeftButtonReleaseEvent, vtkCommand::MouseWheelBackwardEvent,
                  vtkCommand::MouseWheelForwardEvent})
                interactor->AddObserver(event, m_interactionObserver, kObserverPriority);
        }
    }
    setVisible(m_ghostVisible);
    if (auto* actor = vtkActor::SafeDownCast(getProp()))
        actor->SetVisibility(m_ghostVisible ? 1 : 0);
    if (m_ghostVisible)
    {
        m_sphereSource->SetCenter(m_ghostPosition.x, m_ghostPosition.y, m_ghostPosition.z);
        m_sphereSource->Update();
    }
}

KTV::ToothUnitComp* CrownGhostMorphPointComponentView::toothUnit() const
{
    return m_component ? dynamic_cast<KTV::ToothUnitComp*>(m_component->getParent()) : nullptr;
}

KTV::CrownComp* CrownGhostMorphPointComponentView::crown() const
{
    KTV::ToothUnitComp* unit = toothUnit();
    return unit ? unit->getCrown() : nullptr;
}

KTV::LSMCrown* CrownGhostMorphPointComponentView::crownModel() const
{
    KTV::CrownComp* c = crown();
    return c ? dynamic_cast<KTV::LSMCrown*>(c->getModel()) : nullptr;
}

bool CrownGhostMorphPointComponentView::isActiveTooth() const
{
    KTV::ToothUnitComp* unit = toothUnit();
    return unit && unit->getToothNumber() == KTV::activeToothNumber.load();
}

// Picks against the parent view only, so other objects in the scene give no point. The result is
// in world coordinates and must go through toLocalPoint() before it meets the crown model.
bool CrownGhostMorphPointComponentView::pickCrown(KTV::Point3& world)
{
    SceneManager* scene = getSceneManager();
    vtkRenderWindowInteractor* interactor = interactorOf(scene);
    if (!scene || !interactor || !getParent())
        return false;
    int position[2];
    interactor->GetEventPosition(position);
    return scene->pickPoint(position[0], position[1], getParent(), world);
}

bool CrownGhostMorphPointComponentView::refreshHover()
{
    // Starts from hidden, so each early way out below leaves no ghost.
    m_ghostVisible = false;
    KTV::CrownComp* c = crown();
    KTV::LSMCrown* model = crownModel();
    const int textureMode = KTV::textureEditMode.load();
    // Needs a statistical crown on the active tooth and either shape morphing or a texture mode
    // other than -1.
    bool mayShow = model && isActiveTooth() && (KTV::morphCrownShape.load() || textureMode != -1);
    if (mayShow)
    {
        KTV::Point3 selected;
        model->getSelectedMorphPointPosition(selected);
        // A position of exactly (0, 0, 0) is read as no morph point selected; while one is
        // selected the ghost stays away.
        mayShow = selected == KTV::Point3(0.0, 0.0, 0.0);
    }
    auto* actor = vtkActor::SafeDownCast(getProp());
    if (!mayShow)
    {
        update();
        return m_ghostVisible || (actor && actor->GetVisibility());
    }
    KTV::Point3 world;
    m_ghostVisible = pickCrown(world);
    if (m_ghostVisible)
    {
        // The model was reached through the crown, so c cannot be null here.
        KTV::Point3 local;
        c->toLocalPoint(local, world, false);
        if (model->hasMorphPointNear(local, kNearMorphPoint))
        {
            m_ghostVisible = false;
        }
        else
        {
            m_ghostPosition = world;
            KTV::Point3 again;
            if (pickCrown(again))
            {
                const std::array<double, 3> colour = modeColour(textureMode);
                if (actor)
                    actor->GetProperty()->SetColor(colour[0], colour[1], colour[2]);
                // The stroke preview: the brush weights around the control point nearest the
                // pointer become the crown's distance map. Radius comes before the weights, and
                // strength, map and base colour before the parent view builds its texture-height
                // map. Shape morphing skips all this and shows the sphere alone.
                if (textureMode != -1)
                {
                    model->setBrushRadius(m_textureRadius);
                    if (SceneManager* scene = getSceneManager())
                        scene->setWarpRangeActive(true);
                    model->computeBrushWeights(model->findNearestControlPoint(local, true));
                    c->setColorMapParameter(m_textureStrength);
                    c->setDistanceMap(model->brushWeights);
                    c->setColorMapBaseColor({colour[0], colour[1], colour[2]});
                    if (auto* crownView = dynamic_cast<CrownComponentView*>(getParent()))
                        crownView->buildTextureHeightMap();
                    c->setDistanceMapValid(true);
                    if (KTV::ToothUnitComp* unit = toothUnit())
                        if (KTV::CementedCrownComp* cemented = unit->getCementedCrown())
                            cemented->setDistanceMapValid(true);
                }
            }
        }
    }
    // The actor still has the visibility of the last update(), so a ghost that has just left the
    // crown also answers true and onMouseMove() asks for the redraw that removes it.
    return m_ghostVisible || (actor && actor->GetVisibility());
}

void CrownGhostMorphPointComponentView::onMouseMove()
{
    // The stroke goes first, so the hover below picks and weighs the crown as the stroke left it.
    if (m_leftHeld)
        dragStep();
    if (refreshHover())
        requestViewUpdate();
}

// With a case editor the point is made together with its handle; without one it goes straight into
// the model. A null target, or one without a statistical model, adds nothing.
void CrownGhostMorphPointComponentView::addMorphPoint(KTV::CrownComp* target, int vertex)
{
    if (m_caseEditor && target)
        m_caseEditor->createMorphPointHandle(getSceneManager(), target, vertex, true);
    else if (auto* model = target ? dynamic_cast<KTV::LSMCrown*>(target->getModel()) : nullptr)
        model->addMorphPoint(vertex, false);
}

bool CrownGhostMorphPointComponentView::onLeftPress()
{
    // Set even if the press is refused below. Moves then still reach dragStep(), but it paints
    // only while m_strokeActive is set.
    m_leftHeld = true;
    KTV::CrownComp* c = crown();
    KTV::LSMCrown* model = crownModel();
    if (!model)
        return false;
    KTV::Point3 world, local;
    // Shape morphing comes before texture editing: once this branch is entered, each path returns
    // and no stroke can start.
    if (KTV::morphCrownShape.load() && model->customMorphingEnabled)
    {
        if (!pickCrown(world))
            return false;
        c->toLocalPoint(local, world, false);
        const std::int32_t index = model->findNearestControlPoint(local, true);
        std::ostringstream line;
        line << "Clicked tooth " << toothUnit()->getToothNumber() << " at index " << index << ".";
        m_logger->info(line.str());
        // The nearest control point can lie on the crown's extended area, which takes no morph
        // points.
        if (!model->isValidVertex(index))
        {
            m_logger->warn("A morphing point picked on the extended area of crown - ignored: " +
                           std::to_string(index));
            return false;
        }
        if (model->hasMorphPointNear(local, kNearMorphPoint))
            return false;
        addMorphPoint(c, index);
        // A paired crown gets a point at the same vertex index, which keeps the two shapes in
        // step.
        if (c->isPaired())
            if (KTV::CrownComp* partner = c->getPairedCrown())
                addMorphPoint(partner, index);
        return true;
    }
    if (KTV::textureEditMode.load() == -1 || !isActiveTooth() || !pickCrown(world))
        return false;
    c->toLocalPoint(local, world, false);
    const std::int32_t index = model->findNearestControlPoint(local, true);
    // Used as it stands when there is no renderer to ask for a camera.
    double direction[3] = {0.0, 0.0, -1.0};
    if (SceneManager* scene = getSceneManager())
        if (vtkRenderer* renderer = scene->getRenderer())
            renderer->GetActiveCamera()->GetDirectionOfProjection(direction);
    // Fixed for the whole stroke: dragStep() reuses this direction, so each dab of one stroke is
    // pushed the same way.
    m_strokeDirection = c->worldToCrownVector(KTV::Vector3(direction[0], direction[1], direction[2]), false);
    m_strokeActive = true;
    model->brushStroke(index, m_strokeDirection);
    if (KTV::ToothUnitComp* unit = toothUnit())
        if (KTV::AbutmentComp* abutment = unit->getAbutment())
            if (abutment->getInspectionTool())
                abutment->getInspectionResult();
    return true;
}

// Continues a stroke at the control point now under the pointer. A move that misses the crown adds
// nothing but does not end the stroke, which resumes on the next hit.
void CrownGhostMorphPointComponentView::dragStep()
{
    KTV::LSMCrown* model = crownModel();
    KTV::Point3 world, local;
    if (!model || KTV::textureEditMode.load() == -1 || !pickCrown(world))
        return;
    crown()->toLocalPoint(local, world, false);
    const std::int32_t index = model->findNearestControlPoint(local, true);
    if (m_strokeActive)
        model->brushStroke(index, m_strokeDirection);
}

void CrownGhostMorphPointComponentView::onLeftRelease()
{
    m_leftHeld = false;
    // The stroke's own update is all its end needs.
    m_strokeActive = false;
}

void CrownGhostMorphPointComponentView::onWheel(bool forward)
{
    vtkRenderWindowInteractor* interactor = interactorOf(getSceneManager());
    KTV::LSMCrown* model = crownModel();
    if (!interactor || !model)
        return;
    const double sign = forward ? 1.0 : -1.0;
    if (interactor->GetControlKey())
    {
        // One notch is 0.1 within 0.3 to 1.8: from 1.0 a forward turn gives 1.1, and at 1.8 it
        // changes nothing.
        m_textureRadius = std::clamp(m_textureRadius + sign * 0.1, 0.3, 1.8);
        model->setBrushRadius(m_textureRadius);
        model->refreshBrushWeights();
    }
    else if (interactor->GetShiftKey())
    {
        // One notch is 0.02 within 0.1 to 0.4, so 0.3 becomes 0.32. The view keeps the new value
        // on an inactive tooth too, but only the active one passes it to its model.
        m_textureStrength = std::clamp(m_textureStrength + sign * 0.02, 0.1, 0.4);
        if (isActiveTooth())
            model->setBrushStrength(m_textureStrength);
    }
    else
    {
        return;
    }
    // The hover rebuilds the preview with the new radius or strength, and update() then applies
    // the ghost's state to the actor.
    refreshHover();
    update();
}

} // namespace brandel

/*
 * Draws a circle outline around the selected morph point and turns it towards the camera. The
 * constructor builds source, mapper and hidden actor; update then climbs from the component to its
 * tooth unit and crown model, reads the point and either hides the actor or places it in the
 * world. The first update that finds a camera also attaches a callback, which deselects the point
 * and calls update again when the camera changes. Source, mapper and callback are raw references
 * that the destructor gives back.
 */
#include "editor/scene/crown/CrownWarpRangeComponentView.h"

#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/bus/DesignFlags.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/crown/CrownWarpRangeComponentViewCallback.h"
#include "editor/tools/CrownWarpRangeComponent.h"
#include "services/Color.h"
#include "services/Config.h"

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkMatrix4x4.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRegularPolygonSource.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <cmath>

namespace brandel
{

CrownWarpRangeComponentView::CrownWarpRangeComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name),
      m_warpRangeComponent(dynamic_cast<CrownWarpRangeComponent*>(component))
{
    createPipeline();
}

CrownWarpRangeComponentView::~CrownWarpRangeComponentView()
{
    if (m_circleSource)
        m_circleSource->Delete();
    if (m_mapper)
        m_mapper->Delete();
    if (m_cameraCallback)
    {
        // The observer is removed before the view goes, as the callback keeps a plain pointer to
        // the view and would call update on a destroyed object.
        SceneManager* scene = getSceneManager();
        if (scene && scene->getRenderer() && scene->getRenderer()->GetActiveCamera())
            scene->getRenderer()->GetActiveCamera()->RemoveObserver(m_cameraCallback);
        m_cameraCallback->Delete();
    }
}

KTV::ToothUnitComp* CrownWarpRangeComponentView::getToothUnit() const
{
    Component* crown = m_warpRangeComponent ? m_warpRangeComponent->getParent() : nullptr;
    return dynamic_cast<KTV::ToothUnitComp*>(crown ? crown->getParent() : nullptr);
}

KTV::LSMCrown* CrownWarpRangeComponentView::getCrownModel() const
{
    KTV::ToothUnitComp* unit = getToothUnit();
    KTV::CrownComp* crown = unit ? unit->getCrown() : nullptr;
    return crown ? dynamic_cast<KTV::LSMCrown*>(crown->getModel()) : nullptr;
}

void CrownWarpRangeComponentView::update()
{
    SceneManager* scene = getSceneManager();
    vtkCamera* camera = scene && scene->getRenderer() ? scene->getRenderer()->GetActiveCamera() : nullptr;
    // Attached once, and ahead of the model check, so the camera is watched even while the tooth
    // has no crown model.
    if (!m_cameraCallback && camera)
    {
        m_cameraCallback = CrownWarpRangeComponentViewCallback::New();
        m_cameraCallback->setView(this);
        camera->AddObserver(vtkCommand::ModifiedEvent, m_cameraCallback);
    }
    KTV::ToothUnitComp* unit = getToothUnit();
    KTV::LSMCrown* model = getCrownModel();
    if (!model)
        return;
    KTV::Point3 q(0, 0, 0);
    model->getSelectedMorphPointPosition(q);
    const bool active = unit->getToothNumber() == KTV::activeToothNumber.load();
    // The origin stands for no selection, hence q's start value: (0, 0, 0.002) counts as selected,
    // (0, 0, 0) does not.
    const bool selected = std::fabs(q.x) >= 1e-6 || std::fabs(q.y) >= 1e-6 || std::fabs(q.z) >= 1e-6;
    const bool shown = active && selected;
    auto* actor = vtkActor::SafeDownCast(getProp());
    actor->SetVisibility(shown ? 1 : 0);
    // Only the active tooth's view reports, else the view of another tooth would overwrite the
    // state with false.
    if (active && scene)
        scene->setWarpRangeActive(shown);
    if (!shown || !camera)
        return;
    auto world = vtkSmartPointer<vtkMatrix4x4>::New();
    getWorldMatrix(world);
    // The circle's plane turned to face the camera, centred on the point.
    auto facing = vtkSmartPointer<vtkMatrix4x4>::New();
    // Without its translation the view matrix is the camera's rotation; inverted, it turns the
    // circle's default normal, the z axis, onto the viewing axis. The world centre then fills the
    // translation column, so the source stays centred on the origin.
    facing->DeepCopy(camera->GetViewTransformMatrix());
    for (int row = 0; row < 3; ++row)
        facing->SetElement(row, 3, 0.0);
    facing->Invert();
    const double local[4] = {q.x, q.y, q.z, 1.0};
    double centre[4];
    world->MultiplyPoint(local, centre);
    for (int row = 0; row < 3; ++row)
        facing->SetElement(row, 3, centre[row]);
    actor->SetUserMatrix(facing);
    m_circleSource->SetCenter(0, 0, 0);
    m_circleSource->SetRadius(model->getSelectedMorphPointSize());
    m_circleSource->Update();
}

void CrownWarpRangeComponentView::createPipeline()
{
    const Color color = KTV::Config::getColor("CrownWarpRangeTool", "Color", ",");
    m_circleSource = vtkRegularPolygonSource::New();
    // Leaves only the outline, 50 segments of 7.2 degrees each.
    m_circleSource->GeneratePolygonOff();
    m_circleSource->SetNumberOfSides(50);
    m_mapper = vtkPolyDataMapper::New();
    m_mapper->SetInputConnection(m_circleSource->GetOutputPort());
    auto* actor = vtkActor::SafeDownCast(getProp());
    actor->SetMapper(m_mapper);
    actor->GetProperty()->SetColor(color.red(), color.green(), color.blue());
    actor->GetProperty()->SetOpacity(color.alpha());
    actor->VisibilityOff();
}

} // namespace brandel

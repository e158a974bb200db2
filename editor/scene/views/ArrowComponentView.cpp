/*
 * Shows an arrow beside the active tooth, turned to the view direction whose name the view was
 * built with. update looks up the tooth unit above the component, hides the arrow unless that
 * tooth is active, and takes the placement from the unit's crown or abutment. The result goes into
 * a transform that moves the arrow's points on their way to the mapper, while the base class puts
 * the world matrix on the actor.
 */
#include "editor/scene/views/ArrowComponentView.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/bus/DesignFlags.h"
#include "editor/case/MeshComponent.h"

#include <vtkActor.h>
#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

namespace brandel
{

namespace
{

KTV::ToothUnitComp* unitOfArrow(Component* mesh)
{
    // A parent of another type, or none, gives null, and update then hides the arrow.
    return mesh ? dynamic_cast<KTV::ToothUnitComp*>(mesh->getParent()) : nullptr;
}

bool isRightOfMidline(int tooth)
{
    // In Universal numbering these are the two quadrants where the numbers rise towards the
    // midline, 1 to 8 and 17 to 24.
    return (tooth >= 1 && tooth <= 8) || (tooth >= 17 && tooth <= 24);
}

} // namespace

ArrowComponentView::ArrowComponentView(Component* component, const std::string& name,
                                       const std::string& viewDirectionName)
    : ActorComponentView(component, name), m_viewDirectionName(viewDirectionName),
      m_mesh(dynamic_cast<MeshComponent*>(component)), m_mapper(vtkPolyDataMapper::New()),
      m_transformFilter(vtkTransformPolyDataFilter::New()), m_transform(vtkTransform::New())
{
    if (component)
        m_transformFilter->SetInputData(component->getOutput());
    // Connected once: update changes this same transform object in place, and the filter picks up
    // the change when it next runs.
    m_transformFilter->SetTransform(m_transform);
    m_mapper->SetInputConnection(m_transformFilter->GetOutputPort());
    auto* actor = vtkActor::SafeDownCast(getProp());
    actor->SetMapper(m_mapper);
    // Stays hidden until an update finds its tooth active.
    actor->VisibilityOff();
    setColor(Color(0, 0.3, 0.8, 1, "Color"));
}

ArrowComponentView::~ArrowComponentView()
{
    // The actor belongs to the base class and is still alive here, so it lets go of the mapper
    // before the mapper's own reference is released.
    vtkActor::SafeDownCast(getProp())->SetMapper(nullptr);
    m_mapper->Delete();
    m_transformFilter->Delete();
    m_transform->Delete();
}

void ArrowComponentView::update()
{
    KTV::ToothUnitComp* unit = unitOfArrow(getComponent());
    const bool visible = unit && unit->getNumber() == KTV::activeToothNumber.load();
    // Set before the base update at the end, which does nothing for a hidden view.
    setVisible(visible);
    if (!visible)
        return;
    auto placement = vtkSmartPointer<vtkMatrix4x4>::New();
    // The first part present decides: SR crown, then cemented crown, then abutment. With none of
    // them the placement stays the identity it was created with.
    Component* part = unit->getSRCrown();
    if (!part)
        part = unit->getCementedCrown();
    if (!part)
        part = unit->getAbutment();
    if (part)
        part->getTransformMatrix(placement);
    const int tooth = unit->getNumber();
    m_transform->Identity();
    // With pre-multiplication the calls below act on a point in reverse order: first the rotation,
    // then the shift, then the placement. For OcclusalView the point (1, 0, 0) turns to (0, -1,
    // 0), moves to (0, -5, 0) and is then placed with the part.
    m_transform->PreMultiply();
    m_transform->SetMatrix(placement);
    m_transform->Translate(0, -4, 0);
    // A name not listed leaves the arrow unrotated. Mesial and distal depend on the tooth:
    // MesialView turns the arrow by 180 degrees on tooth 8 and by 0 on tooth 9, and DistalView
    // does the opposite.
    if (m_viewDirectionName == "FacialView")
        m_transform->RotateY(90);
    else if (m_viewDirectionName == "LingualView")
        m_transform->RotateY(-90);
    else if (m_viewDirectionName == "MesialView")
        m_transform->RotateY(isRightOfMidline(tooth) ? 180 : 0);
    else if (m_viewDirectionName == "DistalView")
        m_transform->RotateY(isRightOfMidline(tooth) ? 0 : 180);
    else if (m_viewDirectionName == "OcclusalView")
        m_transform->RotateZ(-90);
    else if (m_viewDirectionName == "ApicalView")
        m_transform->RotateZ(90);
    ActorComponentView::update();
}

} // namespace brandel

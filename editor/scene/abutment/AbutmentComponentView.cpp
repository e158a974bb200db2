/*
 * Draws an abutment by passing its surface through a normals filter into a mapper on the inherited
 * actor. updateGeometry refills that pipeline, and updateColor picks a colour key from shift
 * validity, crown fit and the active tooth number. Both leave the view as it is when the abutment
 * is missing or is of the null abutment type. A change of the surface switch shows only after the
 * next updateGeometry.
 */
#include "editor/scene/abutment/AbutmentComponentView.h"

#include "components/abutments/AbutmentComp.h"
#include "data/material/DetermineMaterial.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/TypeIds.h"

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPolyDataNormals.h>
#include <vtkProperty.h>

#include <memory>

namespace brandel
{

namespace
{

bool isNullAbutment(const KTV::AbutmentComp* abutment)
{
    return !abutment || abutment->getTypeId() == KTV::TypeIds::NullAbutmentComp;
}

} // namespace

AbutmentComponentView::AbutmentComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_abutment(dynamic_cast<KTV::AbutmentComp*>(component)),
      m_abutmentMapper(vtkPolyDataMapper::New()), m_surfaceNormals(vtkPolyDataNormals::New())
{
    if (m_abutment)
    {
        // The table is the caller's: copied, then freed.
        std::unique_ptr<KTV::DetermineMaterial::ColorTable> colors(
            KTV::DetermineMaterial(m_abutment->getCaseId().id, m_abutment->getNumber()).getAbutmentColors());
        if (colors)
            setColorMap(*colors);
    }
    setColor(getColorByKey("Color.Inactive"));
    auto* actor = vtkActor::SafeDownCast(getProp());
    actor->SetMapper(m_abutmentMapper);
    vtkProperty* property = actor->GetProperty();
    property->SetInterpolationToPhong();
    property->SetSpecularColor(0.5, 0.5, 0.5);
    property->SetSpecular(1.0);
    property->SetSpecularPower(100.0);
    // During construction virtual dispatch stops at this class, so a derived getAbutmentSurface
    // first takes effect at a later updateGeometry.
    updateGeometry();
}

AbutmentComponentView::~AbutmentComponentView()
{
    // Delete drops the references taken by New; the actor still holds its own on the mapper.
    m_surfaceNormals->Delete();
    m_abutmentMapper->Delete();
}

void AbutmentComponentView::updateColor()
{
    if (isNullAbutment(m_abutment))
        return;
    const bool active = KTV::activeToothNumber.load() == m_abutment->getNumber();
    const char* key = nullptr;
    // An invalid shift outranks crown fit. With active tooth 14, abutment number 14, a valid shift
    // and no crown fit, the key is Color.NotFitToCrownActive.
    if (!m_abutment->shiftValid())
        key = active ? "Color.InvalidActive" : "Color.InvalidInactive";
    else if (m_abutment->fitToCrownFlag())
        key = active ? "Color.Active" : "Color.Inactive";
    else
        key = active ? "Color.NotFitToCrownActive" : "Color.NotFitToCrownInactive";
    Color color = getColorByKey(key);
    // The alpha in use is carried over, so a recolour keeps the current transparency.
    color.setAlpha(getColor().alpha());
    setColor(color);
}

void AbutmentComponentView::updateGeometry()
{
    if (isNullAbutment(m_abutment))
        return;
    if (m_showSurface)
        m_surfaceNormals->SetInputData(getAbutmentSurface());
    else
        m_surfaceNormals->SetInputData(vtkSmartPointer<vtkPolyData>::New()); // nothing shown
    m_surfaceNormals->Update();
    m_abutmentMapper->SetInputConnection(m_surfaceNormals->GetOutputPort());
}

vtkSmartPointer<vtkPolyData> AbutmentComponentView::getAbutmentSurface()
{
    // The abutment's own switch: the healing solid with its healing flag, else the abutment solid.
    return m_abutment ? m_abutment->getOutput() : nullptr;
}

} // namespace brandel

/*
 * Draws a screw-retained crown as a glossy surface whose colour shows whether its tooth is the
 * active one and whether its shift is valid. The constructor installs the case's colour table, if
 * there is one, before it fetches a colour by key; afterwards colour and geometry are refreshed by
 * separate calls.
 */
#include "editor/scene/abutment/SRCAbutmentComponentView.h"

#include "components/crowns/SRCrownComp.h"
#include "data/material/DetermineMaterial.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/TypeIds.h"
#include "editor/scene/crown/CrownMaps.h"

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

#include <memory>

namespace brandel
{

SRCAbutmentComponentView::SRCAbutmentComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_crown(dynamic_cast<KTV::SRCrownComp*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    if (m_crown)
    {
        // SR crowns are numbered 701-732; the table is the caller's: copied, then freed.
        std::unique_ptr<KTV::DetermineMaterial::ColorTable> colors(
            KTV::DetermineMaterial(m_crown->getCaseId().id, m_crown->getNumber() - 700).getAbutmentColors());
        if (colors)
            setColorMap(*colors);
    }
    setColor(getColorByKey("Color.Inactive"));
    auto* actor = vtkActor::SafeDownCast(getProp());
    actor->SetMapper(m_mapper);
    vtkProperty* property = actor->GetProperty();
    property->SetInterpolationToPhong();
    property->SetSpecular(1.0);
    property->SetSpecularPower(100.0);
    property->SetSpecularColor(0.5, 0.5, 0.5);
    // During construction this runs the version in this class, even if a derived class overrides
    // it.
    updateGeometry();
}

SRCAbutmentComponentView::~SRCAbutmentComponentView()
{
    vtkActor::SafeDownCast(getProp())->SetMapper(nullptr);
    m_mapper->Delete();
}

void SRCAbutmentComponentView::updateColor()
{
    // A null abutment keeps the colour it already has.
    if (!m_crown || m_crown->getTypeId() == KTV::TypeIds::NullAbutmentComp)
        return;
    const double opacity = getOpacity();
    // Compares unit numbers, the form in which the active tooth is held, not the crown's own
    // 701-732 number.
    const bool active = crownmaps::unitNumberOf(m_crown) == KTV::activeToothNumber.load();
    const char* key = nullptr;
    if (m_crown->shiftValid())
        key = active ? "Color.Active" : "Color.Inactive";
    else
        key = active ? "Color.InvalidActive" : "Color.InvalidInactive";
    // The colour found by key brings its own alpha, so the view's opacity, read beforehand, is put
    // over it and a recolouring does not change the transparency.
    Color color = getColorByKey(key);
    color.setAlpha(opacity);
    setColor(color);
}

void SRCAbutmentComponentView::updateGeometry()
{
    if (m_crown)
        m_mapper->SetInputData(m_crown->getOutput());
}

} // namespace brandel

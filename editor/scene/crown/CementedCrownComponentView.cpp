/*
 * Shows a cemented crown and colours it from per-point scalars. updateGeometry feeds the crown's
 * output to the mapper, and updateColorMap then picks one map: heat, wall thickness or distance to
 * thin-wall messages. Each map writes its scalars onto the mapper's input and installs a colour
 * table on both the plain and the clip mapper. The heat map also depends on the crown's
 * distance-map flag, which is cleared once the map is built.
 */
#include "editor/scene/crown/CementedCrownComponentView.h"

#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/TypeIds.h"
#include "editor/scene/case/ConstraintMessageComponentView.h"
#include "editor/scene/crown/CrownMaps.h"
#include "geometry/vocabulary/Point3.h"

#include <vtkActor.h>
#include <vtkColorTransferFunction.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

#include <cmath>
#include <memory>

namespace brandel
{

namespace
{

constexpr const char* kWallTooThin = "cemented crown wall is too thin";

// A missing mesh counts as zero points, so callers can size arrays and run loops without a null
// check of their own.
vtkIdType pointCount(vtkPolyData* data)
{
    return data ? data->GetNumberOfPoints() : 0;
}

} // namespace

CementedCrownComponentView::CementedCrownComponentView(Component* component, const std::string& name)
    : ClipComponentView(component, name), m_crown(dynamic_cast<KTV::CementedCrownComp*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    // The material is looked up by the last two digits of the crown's number: 214 gives 14.
    // Without a crown or a table, the view keeps the colours it already has.
    if (m_crown)
    {
        // The table is the caller's: copied, then freed.
        std::unique_ptr<KTV::DetermineMaterial::ColorTable> colors(
            KTV::DetermineMaterial(m_crown->getCaseId().id, m_crown->getNumber() % 100).getCrownColors());
        if (colors)
            setColorMap(*colors);
    }
    setColor(getColorByKey("Color.Inactive"));
    auto* actor = vtkActor::SafeDownCast(getProp());
    actor->SetMapper(m_mapper);
    vtkProperty* property = actor->GetProperty();
    property->SetInterpolationToPhong();
    property->SetSpecularColor(0.5, 0.5, 0.5);
    property->SetSpecular(1.0);
    property->SetSpecularPower(100.0);
}

CementedCrownComponentView::~CementedCrownComponentView()
{
    // The clip source is restored while the mapper is still alive; after that the actor drops the
    // mapper and this view releases its own reference.
    restoreSource();
    vtkActor::SafeDownCast(getProp())->SetMapper(nullptr);
    m_mapper->Delete();
}

// Picks one of four colour keys from two questions: is this the active tooth, and is the crown's
// shift valid. A null abutment keeps the colour it has.
void CementedCrownComponentView::updateColor()
{
    if (!m_crown || m_crown->getTypeId() == KTV::TypeIds::NullAbutmentComp)
        return;
    // The opacity is read before the colour is replaced and put back as alpha, so that a
    // recolouring does not undo the user's transparency.
    const double opacity = getOpacity();
    const bool active = crownmaps::unitNumberOf(m_crown) == KTV::activeToothNumber.load();
    const char* key = nullptr;
    if (m_crown->shiftValid())
        key = active ? "Color.Active" : "Color.Inactive";
    else
        key = active ? "Color.InvalidActive" : "Color.InvalidInactive";
    Color color = getColorByKey(key);
    color.setAlpha(opacity);
    setColor(color);
}

void CementedCrownComponentView::updateGeometry()
{
    if (!m_crown)
        return;
    vtkSmartPointer<vtkPolyData> surface = m_crown->getOutput();
    // The comparison is by pointer: a mesh edited in place is not set again, while a new mesh
    // object is.
    if (surface.Get() != m_mapper->GetInput())
        m_mapper->SetInputData(surface);
    // The clip source is set with the first geometry, not in the constructor, because the mapper
    // has no input until then.
    if (m_firstGeometry)
    {
        m_firstGeometry = false;
        setClipSource(m_mapper);
    }
}

void CementedCrownComponentView::actorColor(double rgb[3])
{
    vtkActor::SafeDownCast(getProp())->GetProperty()->GetDiffuseColor(rgb);
}

void CementedCrownComponentView::showTable(vtkColorTransferFunction* table)
{
    // Both mappers share one table, so the clipped and the unclipped surface show the same
    // colours.
    for (vtkPolyDataMapper* mapper : {m_mapper, getClipMapper()})
    {
        mapper->SetLookupTable(table);
        // The value range comes from the table; otherwise the mapper would stretch the colours
        // over its own scalar range.
        mapper->UseLookupTableScalarRangeOn();
    }
}

void CementedCrownComponentView::setScalarVisibility(bool on)
{
    m_mapper->SetScalarVisibility(on ? 1 : 0);
    getClipMapper()->SetScalarVisibility(on ? 1 : 0);
}

// The order of the branches is the priority: heat map first, then wall thickness, then thin-wall
// messages. If none applies, scalars are switched off and the crown shows its plain colour.
void CementedCrownComponentView::updateColorMap()
{
    if (!m_crown)
        return;
    vtkPolyData* surface = m_mapper->GetInput();
    auto* actor = vtkActor::SafeDownCast(getProp());
    KTV::CementedCrownSolid* solid = m_crown->getSolid();
    bool shown = false;
    if (KTV::crownHeatMapShown.load() && solid && pointCount(solid->output) > 0)
    {
        // This rebuilds only when the distance map is flagged valid. Otherwise the scalars and
        // table already installed stay in use and are still shown.
        updateHeatMap();
        shown = true;
    }
    else if (m_crown->getColorMapShoulderWallThickness() && solid)
    {
        const vtkIdType points = pointCount(surface);
        const vtkIdType inner = pointCount(solid->innerSurface);
        // 100 is the filler for points that have no thickness of their own.
        std::vector<double> values(static_cast<std::size_t>(points), 100.0);
        for (std::size_t i = 0; i < solid->thickness.size(); ++i)
        {
            // Thickness values belong to the points that follow the inner surface in the mesh:
            // with 500 inner points, thickness[0] lands on point 500. Values past the end of the
            // mesh are dropped.
            const std::size_t at = static_cast<std::size_t>(inner) + i;
            if (at >= values.size())
                break;
            values[at] = solid->thickness[i];
        }
        crownmaps::writePointScalars(surface, "CrownMarginColorMap", values);
        actor->GetProperty()->SetInterpolationToGouraud();
        buildWallThicknessMap();
        shown = true;
    }
    else
    {
        const vtkIdType points = pointCount(surface);
        std::vector<double> values;
        for (ComponentView* child : getChildren())
        {
            auto* messageView = dynamic_cast<ConstraintMessageComponentView*>(child);
            auto* message = messageView
                                ? dynamic_cast<KTV::ConstraintMessageComp*>(messageView->getComponent())
                                : nullptr;
            if (!message || message->getText() != kWallTooThin)
                continue;
            // The array is filled at the first matching message, so an empty array afterwards
            // means there is nothing to show.
            if (values.empty())
                values.assign(static_cast<std::size_t>(points), 100.0);
            const KTV::Point3 at = message->getPoint();
            for (vtkIdType i = 0; i < points; ++i)
            {
                double x[3];
                surface->GetPoint(i, x);
                const double distance =
                    std::sqrt((x[0] - at.x) * (x[0] - at.x) + (x[1] - at.y) * (x[1] - at.y) +
                              (x[2] - at.z) * (x[2] - at.z));
                double& value = values[static_cast<std::size_t>(i)];
                // A point 0.3 from one message and 0.2 from another ends at 0.2, whatever the
                // order of the messages. A point 0.5 or more from them all keeps 100.
                if (distance < 0.5 && distance < value)
                    value = distance;
            }
        }
        if (!values.empty())
        {
            crownmaps::writePointScalars(surface, "CrownCoreColorMap", values);
            actor->GetProperty()->SetInterpolationToGouraud();
            buildCoreDistanceMap();
            shown = true;
        }
    }
    setScalarVisibility(shown);
}

// The actor's current colour is copied into the table as its base, so a later colour change
// reaches the map only when the table is built again.
void CementedCrownComponentView::buildWallThicknessMap()
{
    double base[3];
    actorColor(base);
    showTable(crownmaps::wallThicknessTable(base));
}

void CementedCrownComponentView::buildCoreDistanceMap()
{
    double base[3];
    actorColor(base);
    showTable(crownmaps::coreDistanceTable(base));
}

// The three limits come from the caller, but whether yellow is shown is read from the settings
// here.
void CementedCrownComponentView::buildThreeBandHeatMap(double red, double green, double yellow)
{
    double base[3];
    actorColor(base);
    showTable(
        crownmaps::threeBandTable(red, green, yellow, crownmaps::readHeatMapSettings().showYellow, base));
}

void CementedCrownComponentView::buildGradientHeatMap(double red, double yellow, double green, double cyan,
                                                      double blue, double navy)
{
    double base[3];
    actorColor(base);
    showTable(crownmaps::gradientTable(red, yellow, green, cyan, blue, navy, base));
}

void CementedCrownComponentView::buildHeatMap()
{
    if (!m_crown)
        return;
    KTV::CementedCrownSolid* solid = m_crown->getSolid();
    if (!solid)
        return;
    const std::vector<double> distances = m_crown->getDistanceMap();
    const vtkIdType outer = pointCount(solid->outerSurface);
    // The distances must match the outer surface point for point. On a mismatch nothing is written
    // and the flag stays set, so the next update tries again.
    if (outer != static_cast<vtkIdType>(distances.size()))
        return;
    vtkPolyData* surface = m_mapper->GetInput();
    const vtkIdType points = pointCount(surface);
    const vtkIdType inner = pointCount(solid->innerSurface);
    // Points outside the outer surface keep kNoValue. Distances are shifted past the inner points,
    // as the thickness values are in updateColorMap.
    std::vector<double> values(static_cast<std::size_t>(points), crownmaps::kNoValue);
    for (std::size_t i = 0; i < distances.size(); ++i)
    {
        const std::size_t at = static_cast<std::size_t>(inner) + i;
        if (at >= values.size())
            break;
        values[at] = distances[i];
    }
    crownmaps::writePointScalars(surface, "ColorMap", values);
    vtkActor::SafeDownCast(getProp())->GetProperty()->SetInterpolationToGouraud();
    const crownmaps::HeatMapSettings settings = crownmaps::readHeatMapSettings();
    if (settings.isGradient())
        buildGradientHeatMap(settings.red, settings.yellow, settings.green, settings.cyan, settings.blue,
                             settings.navy);
    else
        buildThreeBandHeatMap(settings.red, settings.green, settings.yellow);
    // Marks the distances as used. Until the flag is set again, updateHeatMap skips the rebuild,
    // and changed heat-map settings are not picked up either.
    m_crown->setDistanceMapValid(false);
}

void CementedCrownComponentView::updateHeatMap()
{
    if (m_crown && KTV::crownHeatMapShown.load() && m_crown->isDistanceMapValid())
        buildHeatMap();
}

} // namespace brandel

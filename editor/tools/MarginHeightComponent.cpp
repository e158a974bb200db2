#include "editor/tools/MarginHeightComponent.h"

#include "components/crowns/SRCrownComp.h"
#include "components/outputs/SphereComp.h"
#include "design/models/Margin.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "services/Config.h"
#include "services/Pending.h"

#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

namespace brandel
{

MarginHeightComponent::MarginHeightComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                             Component* parent, Component* owner, bool crownVariant)
    : ToolComponent{name, caseId, toothNumber, parent, owner}, m_direction{0.0, 0.0, 0.0}, m_crownVariant{
                                                                                               crownVariant}
{
    m_color = KTV::Config::getColor("MarginHeight", "Color", ",");
    for (int i = 0; i < 4; ++i)
        addChild(new KTV::SphereComp(makeMarkerName("MarginHeight", toothNumber, i), caseId, toothNumber,
                                     0.15, KTV::Point3(0.0, 0.0, 0.0)));
}

MarginHeightComponent::~MarginHeightComponent() = default;

int MarginHeightComponent::getId() const
{
    return -1;
}

void MarginHeightComponent::refresh()
{
    KTV_PENDING();
}

namespace
{

KTV::Transformer poiTransformOf(const KTV::TransformParameters& t)
{
    KTV::Transformer out;
    KTV::makePoiTransformRotated(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(),
                                 t.getHexRotation(), out);
    return out;
}

KTV::Point3 mapped(const KTV::Transformer& m, const KTV::Point3& p)
{
    return KTV::Point3(m.get(0, 0) * p.x + m.get(0, 1) * p.y + m.get(0, 2) * p.z + m.get(0, 3),
                       m.get(1, 0) * p.x + m.get(1, 1) * p.y + m.get(1, 2) * p.z + m.get(1, 3),
                       m.get(2, 0) * p.x + m.get(2, 1) * p.y + m.get(2, 2) * p.z + m.get(2, 3));
}

} // namespace

vtkSmartPointer<vtkPolyData> MarginHeightComponent::getOutput()
{
    // Local copies: the stored lists stay as they are.
    std::vector<KTV::Point3> margin = m_marginPolyline;
    if (!margin.empty())
        margin.pop_back();
    std::vector<KTV::Point3> lines = m_guideLines;

    KTV::SRCrownComp* crown = m_crown ? m_crown : dynamic_cast<KTV::SRCrownComp*>(getOwnerComponent());
    if (m_crownVariant && crown && crown->getMargin() && crown->getMargin()->getTransformSource())
    {
        // Into the crown's frame: inverse(crown POI) x (the crown margin's POI).
        KTV::Transformer toCrown = poiTransformOf(*crown->getTransformParameters());
        toCrown.invert();
        KTV::Transformer m;
        m.multiply(toCrown, poiTransformOf(*crown->getMargin()->getTransformSource()));
        for (KTV::Point3& p : margin)
            p = mapped(m, p);
        for (KTV::Point3& p : lines)
            p = mapped(m, p);
    }
    if (margin.empty() && lines.empty())
        return ZPRComponent::getOutput();

    auto points = vtkSmartPointer<vtkPoints>::New();
    for (const auto* list : {&margin, &lines})
        for (const KTV::Point3& p : *list)
            points->InsertNextPoint(p.x, p.y, p.z);
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    const vtkIdType n = vtkIdType(margin.size());
    if (n > 0)
    {
        cells->InsertNextCell(n + 1);
        for (vtkIdType i = 0; i < n; ++i)
            cells->InsertCellPoint(i);
        cells->InsertCellPoint(0);
    }
    for (vtkIdType i = 0; i + 1 < vtkIdType(lines.size()); i += 2)
    {
        const vtkIdType pair[2] = {n + i, n + i + 1};
        cells->InsertNextCell(2, pair);
    }
    auto output = vtkSmartPointer<vtkPolyData>::New();
    output->SetPoints(points);
    output->SetLines(cells);
    setOutput(output);
    return output;
}

void MarginHeightComponent::placeMarkers()
{
    if (m_markerPoints.size() != 4)
        return;
    std::size_t next = 0;
    for (Component* child : getChildren())
    {
        if (next == 4)
            break;
        if (auto* sphere = dynamic_cast<KTV::SphereComp*>(child))
            sphere->setCentre(m_markerPoints[next++]);
    }
}

std::string MarginHeightComponent::makeMarkerName(const std::string& base, int toothNumber, int index)
{
    return base + "#" + std::to_string(toothNumber) + "#" + std::to_string(index);
}

} // namespace brandel

/*
 * Draws the base of a tooth as polylines collected in one vtkPolyData. The owner component decides
 * the source: a pontic gives its closed margin line, while an abutment or a screw-retained crown
 * gives the contours of its base surface. Each model is updated before its points are read. Only a
 * screw-retained crown has its placement computed here.
 */
#include "editor/tools/AbutmentBaseWireframeComponent.h"
#include "editor/tools/WireCurves_p.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/teeth/PonticUnitComp.h"
#include "design/models/BaseSurface.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkPolyData.h>

namespace brandel
{

// Appends both families of contours and clears nothing, so the output keeps what it already holds.
// The model is updated first because the contour set is read directly from it.
void detail::appendWireCurves(KTV::BaseSurface& model, vtkPolyData* output)
{
    model.update();
    KTV::ContourSet& curves = model.contours;
    for (int i = 0; i < curves.getNumberOfContours(); ++i)
        KTV::appendPolylineToPolyData(curves.getContour(i).getPoints(), output);
    for (int i = 0; i < curves.getNumberOfSecondContours(); ++i)
        KTV::appendPolylineToPolyData(curves.getSecondContour(i).getPoints(), output);
}

AbutmentBaseWireframeComponent::AbutmentBaseWireframeComponent(const std::string& name, const CaseId& caseId,
                                                               int toothNumber, Component* parent,
                                                               Component* owner)
    : ToolComponent(name, caseId, toothNumber, parent, owner)
{
}

AbutmentBaseWireframeComponent::~AbutmentBaseWireframeComponent() = default;

int AbutmentBaseWireframeComponent::getId() const
{
    return -1;
}

void AbutmentBaseWireframeComponent::updateTransform()
{
    // With any other owner, or with one of the two models absent, the current transform stays as
    // it was.
    auto* crown = dynamic_cast<KTV::SRCrownComp*>(getOwnerComponent());
    if (!crown || !crown->getBaseSurface() || !crown->getModel())
        return;
    // The base placement seen from the crown model.
    const KTV::XForm relative = !crown->getBaseSurface()->getTransform() * crown->getModel()->getTransform();
    // Inverting the product gives !model * base, which takes base coordinates into the frame of
    // the crown model.
    setTransform(KTV::XForm(!relative));
}

void AbutmentBaseWireframeComponent::buildGeometry()
{
    auto output = vtkSmartPointer<vtkPolyData>::New();
    // The new output is set before any return below, so a missing model gives an empty drawing
    // instead of the previous one.
    setOutput(output);
    Component* owner = getOwnerComponent();
    if (auto* pontic = dynamic_cast<KTV::PonticUnitComp*>(owner))
    {
        KTV::Margin* margin = pontic->getMarginModelOfUnit();
        if (!margin)
            return;
        margin->update();
        std::vector<KTV::Point3> contour;
        margin->getMarginPoints(contour, KTV::XForm());
        if (contour.empty())
            return;
        // Repeating the first point closes the loop: 40 margin points give a polyline of 41. The
        // empty check above must come first, as front() needs a point.
        contour.push_back(contour.front());
        KTV::appendPolylineToPolyData(contour, output);
        return;
    }
    KTV::BaseSurface* model = nullptr;
    if (auto* abutment = dynamic_cast<KTV::AbutmentComp*>(owner))
        model = abutment->getBaseSurface();
    else if (auto* crown = dynamic_cast<KTV::SRCrownComp*>(owner))
        model = crown->getBaseSurface();
    if (model)
        detail::appendWireCurves(*model, output);
}

} // namespace brandel

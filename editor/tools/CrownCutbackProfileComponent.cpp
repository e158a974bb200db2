/*
 * Draws the left and right cutback profiles of a cemented crown as polylines, together with a
 * smooth curve over each. Each getOutput call starts from an empty output, fits the stored control
 * points to the crown model, moves each list into a plane just outside the crown and appends the
 * lines. If the solid, its offsets, a non-empty mesh or the two morph points are lacking, the
 * output stays empty.
 */
#include "editor/tools/CrownCutbackProfileComponent.h"

#include "components/crowns/CementedCrownComp.h"
#include "data/records/CrownOffsetParameters.h"
#include "design/features/CObj3D.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/bus/TypeIds.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/vocabulary/Point4.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkPolyData.h>

#include <stdexcept>
#include <vector>

namespace brandel
{

CrownCutbackProfileComponent::CrownCutbackProfileComponent(const std::string& name, const CaseId& caseId,
                                                           int toothNumber, Component* parent,
                                                           Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner}
{
}

CrownCutbackProfileComponent::~CrownCutbackProfileComponent() = default;

int CrownCutbackProfileComponent::getId() const
{
    return -1;
}

bool CrownCutbackProfileComponent::isA(int typeId) const
{
    return typeId == KTV::TypeIds::CrownCutbackProfileComponent;
}

int CrownCutbackProfileComponent::getTypeId() const
{
    return KTV::TypeIds::CrownCutbackProfileComponent;
}

namespace
{

// 50 points of the clamped degree-2 curve over the list (its own knot count); nothing for fewer
// than three points.
std::vector<KTV::Point3> sampledCurve(const std::vector<KTV::Point3>& points)
{
    std::vector<KTV::Point3> samples;
    if (points.size() < 3)
        return samples;
    // A curve needs point count plus degree plus one knots, so degree 2 over 5 points takes 8.
    std::vector<double> knots(points.size() + 3);
    KTV::makeClampedUniformKnots(2, knots);
    std::vector<KTV::Point4> control;
    control.reserve(points.size());
    for (const KTV::Point3& p : points)
        control.emplace_back(p);
    const KTV::NurbsCurve curve(2, knots, control);
    // Dividing by 49 makes the 50 samples include both ends, parameter 0 and parameter 1.
    for (int i = 0; i < 50; ++i)
        samples.push_back(curve.evaluate(double(i) / 49.0));
    return samples;
}

} // namespace

vtkSmartPointer<vtkPolyData> CrownCutbackProfileComponent::getOutput()
{
    auto output = vtkSmartPointer<vtkPolyData>::New();
    // Set before the checks, so an early return leaves an empty drawing instead of the previous
    // profile.
    setOutput(output);
    auto* crown = dynamic_cast<KTV::CementedCrownComp*>(getOwnerComponent());
    KTV::CementedCrownSolid* solid = crown ? crown->getSolid() : nullptr;
    // Crown styles 0 and 1 show no cutback profile.
    if (!solid || solid->crownStyle == 0 || solid->crownStyle == 1 || !solid->crownOffsets)
        return output;
    KTV::LSMCrown* model = solid->crown;
    if (!model || model->getMesh(false).points.empty())
        return output;
    std::vector<KTV::Point3> left = solid->crownOffsets->getFullCrownLeftControlPoints();
    std::vector<KTV::Point3> right = solid->crownOffsets->getFullCrownRightControlPoints();
    std::vector<KTV::Point3> fittedLeft;
    std::vector<KTV::Point3> fittedRight;
    // The fit writes to separate lists, so its input points stay unchanged while it runs.
    solid->fitCutbackListsToCrown(model, left, right, fittedLeft, fittedRight);
    left = fittedLeft;
    right = fittedRight;
    KTV::Point3 mesial;
    KTV::Point3 distal;
    try
    {
        model->getVertex(mesial, model->getMorphPointId(9), false);
        model->getVertex(distal, model->getMorphPointId(10), false);
    }
    catch (const std::out_of_range&)
    {
        // A model without these morph points has no cutback profile to show.
        return output;
    }
    // One x for the whole list makes the profile planar, 1 beyond the mesial point: a mesial x of
    // -4 puts it at -5. The distal list goes 1 the other way.
    for (KTV::Point3& p : left)
        p.x = mesial.x - 1.0;
    for (KTV::Point3& p : right)
        p.x = distal.x + 1.0;
    for (const std::vector<KTV::Point3>* list : {&left, &right})
        if (!list->empty())
            KTV::appendPolylineToPolyData(*list, output);
    // The curves are added on top of the straight polylines; a list of one or two points gets the
    // polyline alone.
    for (const std::vector<KTV::Point3>* list : {&left, &right})
    {
        const std::vector<KTV::Point3> samples = sampledCurve(*list);
        if (!samples.empty())
            KTV::appendPolylineToPolyData(samples, output);
    }
    return output;
}

} // namespace brandel

/*
 * Draws the outline of an abutment core pushed outward by the ideal crown thickness. coreCurves
 * fetches two rings from the owner's core, offsetRadially widens both, and buildGeometry turns
 * them into two closed polylines with straight lines between them. The rings are paired by index,
 * so their points must keep their order and number on the way.
 */
#include "editor/tools/CoreOffsetComponent.h"

#include "components/abutments/AbutmentComp.h"
#include "design/models/AbutmentCore.h"
#include "editor/tools/CoreCurves_p.h"
#include "services/Config.h"

#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>

namespace brandel
{

void detail::coreCurves(Component* owner, std::vector<KTV::Point3>& upper, std::vector<KTV::Point3>& lower)
{
    upper.clear();
    lower.clear();
    auto* abutment = dynamic_cast<KTV::AbutmentComp*>(owner);
    KTV::AbutmentCore* core = abutment ? abutment->getCore() : nullptr;
    if (!core)
        return;
    // The update comes before the copies, which would otherwise hold the points of an earlier
    // state. The caller gets copies and may resize them.
    core->update();
    upper = core->shoulderCurvePoints;
    lower = core->blendStartPoints;
}

namespace
{

} // namespace

CoreOffsetComponent::CoreOffsetComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                         Component* parent, Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner}
{
    m_idealCrownThickness = KTV::Config::getDouble("Constants", "IdealCrownThickness");
    m_numberOfLines = KTV::Config::getInt("CoreOffset", "NumberOfLines");
}

CoreOffsetComponent::~CoreOffsetComponent() = default;

int CoreOffsetComponent::getId() const
{
    return -1;
}

void CoreOffsetComponent::buildGeometry()
{
    auto output = vtkSmartPointer<vtkPolyData>::New();
    // Set while still empty: without core curves the component then shows nothing instead of its
    // previous lines. Points and lines are put into this same object at the end.
    setOutput(output);
    std::vector<KTV::Point3> upper;
    std::vector<KTV::Point3> lower;
    detail::coreCurves(getOwnerComponent(), upper, lower);
    // Both curves take the same number of points: the shorter curve's count.
    const std::size_t n = std::min(upper.size(), lower.size());
    if (n == 0)
        return;
    upper.resize(n);
    lower.resize(n);
    const std::vector<KTV::Point3> a = offsetRadially(upper, m_idealCrownThickness);
    const std::vector<KTV::Point3> b = offsetRadially(lower, m_idealCrownThickness);

    auto points = vtkSmartPointer<vtkPoints>::New();
    // Curve a takes the ids 0 to n - 1 and curve b n to 2n - 1, so the partner of point u is n +
    // u.
    for (const auto* curve : {&a, &b})
        for (const KTV::Point3& p : *curve)
            points->InsertNextPoint(p.x, p.y, p.z);
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    for (vtkIdType first : {vtkIdType(0), vtkIdType(n)})
    {
        // One id more than points, as the first is repeated to close the ring: n = 4 gives 0 1 2 3
        // 0 and 4 5 6 7 4.
        lines->InsertNextCell(vtkIdType(n) + 1);
        for (vtkIdType i = 0; i < vtkIdType(n); ++i)
            lines->InsertCellPoint(first + i);
        lines->InsertCellPoint(first);
    }
    // A step of at least one: a short core still gets its connecting lines, and the loop ends.
    const std::size_t step = std::max<std::size_t>(1, n / std::size_t(std::max(1, m_numberOfLines)));
    // The division rounds down, so there can be more lines than set: 100 points and 15 lines give
    // step 6 and 17 lines, from 0 to 96. With 10 points the step is 1 and 10 lines are drawn.
    for (std::size_t u = 0; u < n; u += step)
    {
        const vtkIdType line[2] = {vtkIdType(u), vtkIdType(n + u)};
        lines->InsertNextCell(2, line);
    }
    output->SetPoints(points);
    output->SetLines(lines);
}

// The shift follows the direction from the y axis and leaves y alone: (3, 5, 4) at radius 5, moved
// by 2, becomes (4.2, 5, 5.6) at radius 7. The result has the size and order of the input.
std::vector<KTV::Point3> CoreOffsetComponent::offsetRadially(const std::vector<KTV::Point3>& points,
                                                             double distance)
{
    std::vector<KTV::Point3> result;
    result.reserve(points.size());
    for (const KTV::Point3& p : points)
    {
        const double radius = std::hypot(p.x, p.z);
        // A point on the axis has no outward direction and would divide by zero, so it stays where
        // it is.
        if (radius == 0.0)
            result.push_back(p);
        else
            result.emplace_back(p.x + distance * p.x / radius, p.y, p.z + distance * p.z / radius);
    }
    return result;
}

} // namespace brandel

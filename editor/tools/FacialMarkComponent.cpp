/*
 * Draws a short line midway between an abutment core's upper and lower curves, around the index
 * where the curves begin. buildGeometry averages the two curves point by point, so it relies on
 * equal indices lying opposite each other.
 */
#include "editor/tools/FacialMarkComponent.h"

#include "editor/tools/CoreCurves_p.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkPolyData.h>

#include <algorithm>

namespace brandel
{

FacialMarkComponent::FacialMarkComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                         Component* parent, Component* owner)
    : ToolComponent(name, caseId, toothNumber, parent, owner)
{
}

FacialMarkComponent::~FacialMarkComponent() = default;

int FacialMarkComponent::getId() const
{
    return -1;
}

void FacialMarkComponent::buildGeometry()
{
    std::vector<KTV::Point3> upper;
    std::vector<KTV::Point3> lower;
    detail::coreCurves(getOwnerComponent(), upper, lower);
    // Without a lower curve the previous output is left in place.
    if (lower.empty())
        return;
    // The midline is read where both curves have points.
    const std::size_t n = std::min(upper.size(), lower.size());
    auto midpoint = [&](std::size_t i)
    {
        return KTV::Point3((upper[i].x + lower[i].x) / 2.0, (upper[i].y + lower[i].y) / 2.0,
                           (upper[i].z + lower[i].z) / 2.0 - 0.05);
    };
    std::vector<KTV::Point3> mark;
    // The last eighth comes before the first so that the line runs on across the start index: 80
    // points give 70 to 79, then 0 to 9.
    for (std::size_t i = 7 * n / 8; i < n; ++i)
        mark.push_back(midpoint(i));
    if (n >= 8)
        for (std::size_t i = 0; i < n / 8; ++i)
            mark.push_back(midpoint(i));
    auto output = vtkSmartPointer<vtkPolyData>::New();
    KTV::appendPolylineToPolyData(mark, output);
    setOutput(output);
}

} // namespace brandel

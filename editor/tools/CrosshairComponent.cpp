/*
 * Draws a crosshair of lines from a depth, a cusp location, a cusp angle, a width and a height.
 * refreshValues fetches these values, compares them with those of the last build and picks the
 * offsets for front or back teeth. buildGeometry draws anew just when something changed, and adds
 * a dashed scale line and a side line when the scale is shown.
 */
#include "editor/tools/CrosshairComponent.h"

#include "components/teeth/ToothPartComp.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkPolyData.h>

#include <cmath>
#include <vector>

namespace brandel
{

CrosshairComponent::CrosshairComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                       Component* parent, Component* owner)
    : ToolComponent(name, caseId, toothNumber, parent, owner)
{
}

CrosshairComponent::~CrosshairComponent() = default;

int CrosshairComponent::getId() const
{
    return -1;
}

void CrosshairComponent::buildGeometry()
{
    // Nothing changed, so the output of the last build stays in place.
    if (!refreshValues())
        return;
    auto output = vtkSmartPointer<vtkPolyData>::New();
    const double w = 0.5 * m_width;
    const double h = 0.5 * m_height;
    const double d = m_depth;
    // The sloped lines follow y = -d - s * x. With w = 5, d = 2 and 30 degrees, s is 0.5, the
    // right end lies at -4.5 and the left at 0.5.
    const double s = std::sin(m_cuspAngle * M_PI / 180.0);
    using P = KTV::Point3;
    auto line = [&output](std::vector<P> points) { KTV::appendPolylineToPolyData(points, output); };
    line({P(w, 0, 0), P(-w, 0, 0)});
    line({P(w, 0, 0), P(w, -d - s * w, 0)});
    line({P(-w, s * w - d, 0), P(-w, 0, 0)});
    // A closed rectangle in the plane x = 0, reaching 2 beyond half the height at both ends; the
    // first point is repeated to close it.
    line({P(0, 0, -h - 2), P(0, -d, -h - 2), P(0, -d, h + 2), P(0, 0, h + 2), P(0, 0, -h - 2)});
    if (m_showScale)
    {
        const double z0 = m_cuspLocation - h;
        const double m = m_scaleOffset;
        // Both ends lie on the same slope, lengthened by m on either side and moved to z0.
        const P a(-w - m, s * (w + m) - d, z0);
        const P b(m + w, -d - s * (m + w), z0);
        for (int i = 0; i < 80; ++i)
        {
            const double t0 = i / 80.0;
            // A dash fills a quarter of its 1/80 share and the rest is gap: the first runs from 0
            // to 0.003125, the next starts at 0.0125.
            const double t1 = (i + 0.25) / 80.0;
            line({P(a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0, a.z + (b.z - a.z) * t0),
                  P(a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1, a.z + (b.z - a.z) * t1)});
        }
        const double n = m_sideOffset;
        line({P(-w - n, s * (w + n) - d, 0), P(n + w, -d - s * (n + w), 0)});
    }
    // refreshValues compares with this flag but does not set it; without this line a switched
    // scale would force a rebuild at each call.
    m_builtWithScale = m_showScale;
    setOutput(output);
}

bool CrosshairComponent::refreshValues()
{
    auto* part = dynamic_cast<KTV::ToothPartComp*>(getOwnerComponent());
    const bool posterior = part && part->isPosterior();
    double depth = 0.0;
    double cuspLocation = 0.0;
    double cuspAngle = 0.0;
    double width = 0.0;
    double height = 0.0;
    // Read into locals first, so the old values are still there to compare with.
    getCrosshairValues(depth, cuspLocation, cuspAngle, width, height);
    if (m_showScale == m_builtWithScale && depth == m_depth && cuspLocation == m_cuspLocation &&
        cuspAngle == m_cuspAngle && width == m_width && height == m_height)
        return false;
    m_depth = depth;
    m_cuspLocation = cuspLocation;
    m_cuspAngle = cuspAngle;
    m_width = width;
    m_height = height;
    m_labelOffset = 8.0;
    if (posterior)
    {
        m_scaleOffset = 4.0;
        m_sideOffset = 8.0;
        m_labelHeight = 0.1;
    }
    else
    {
        m_scaleOffset = 8.0;
        m_sideOffset = 4.0;
        // Follows the values just stored: cusp location 6 and width 8 give 6 - 4 + 0.1 = 2.1.
        m_labelHeight = m_cuspLocation - 0.5 * m_width + 0.1;
    }
    return true;
}

} // namespace brandel

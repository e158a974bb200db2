/*
 * Builds a conus cap as a surface of revolution about the y axis. buildGeometry takes the owner's
 * cusp height and the settings, conusCapBands turns them into a profile of radius and height
 * pairs, and addCapBand sweeps each pair into a closed strip of triangles in one shared mesh,
 * which becomes the component's output. The height of the last build is remembered to decide
 * whether the next call has work to do.
 */
#include "editor/tools/ConusCapComponent.h"

#include "components/abutments/ConusAbutmentComp.h"
#include "editor/tools/ConusStructureFiles_p.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"

#include <vtkPolyData.h>

#include <cmath>
#include <vector>

namespace brandel
{

namespace detail
{

std::vector<ConusCapBand> conusCapBands(double height, double clearance, double offset, double taperDegrees,
                                        bool shortProfile)
{
    // Half the full taper as radius lost per mm of depth: 4 degrees give tan 2 = 0.0349, so R2 =
    // 2.3715 - 1.3 * 0.0349 = 2.326.
    const double t = std::tan(taperDegrees / 2.0 * 3.14159265358979323846 / 180.0);
    // The heights hang from E, so a taller abutment lowers the whole profile. Height 1, clearance
    // 0.1 and offset 0 give E = T = 3.3, B = 0.8 and F = -0.6.
    const double E = 4.4 - (height + clearance);
    const double T = E + offset;
    const double R2 = 2.3715 - 1.3 * t;
    const double B = T - 1.3 - 1.2 - 2.0 * offset;
    const double R3 = R2 - 1.2 * t;
    const double R4 = R3 - 1.4 * t;
    const double F = E - 3.9 + offset;
    const bool full = offset < 1e-6 || !shortProfile;
    std::vector<ConusCapBand> bands;
    bands.push_back({2.3715, T, 1.9965, T});
    bands.push_back({2.3715, T, R2, T - 1.3});
    // Both profiles end at the same height, E - 5 - offset: the full one starts its stem higher by
    // offset and is longer by 2 * offset.
    double stemTop = E - 3.9, stemBottom = E - 3.9 - 1.1 - offset;
    if (full)
    {
        bands.push_back({2.7, T - 1.3, R2, T - 1.3});
        bands.push_back({2.7, T - 1.3, 2.7, B});
        bands.push_back({2.7, B, R3, B});
        bands.push_back({R3, B, R4, F});
        bands.push_back({2.25, F, R4, F});
        stemTop = F;
        stemBottom = F - 1.1 - 2.0 * offset;
    }
    bands.push_back({2.25, stemTop, 2.25, stemBottom});
    // The second ring has radius 0, so this strip becomes the disc that closes the stem.
    bands.push_back({2.25, stemBottom, 0.0, stemBottom});
    return bands;
}

// Needs at least 3 segments. A band adds its own vertices, so neighbouring bands share positions
// but no vertices.
void addCapBand(KTV::TriangleMesh& mesh, const ConusCapBand& band, unsigned int segments)
{
    const int n = static_cast<int>(segments);
    const int base = mesh.getNumberOfVertices();
    const double step = 2.0 * 3.14159265358979323846 / n;
    for (int i = 0; i < n; ++i)
    {
        const double s = std::sin(i * step), c = std::cos(i * step);
        mesh.addVertex(KTV::Point3(band.firstRadius * s, band.firstHeight, band.firstRadius * c));
        mesh.addVertex(KTV::Point3(band.secondRadius * s, band.secondHeight, band.secondRadius * c));
    }
    // The rings are interleaved from base on, the first ring at even offsets: with base 160,
    // first(1) is 162 and second(1) is 163.
    auto first = [&](int i) { return base + 2 * i; };
    auto second = [&](int i) { return base + 2 * i + 1; };
    for (int i = 1; i < n; ++i)
    {
        mesh.addTriangle(first(i - 1), first(i), second(i - 1));
        mesh.addTriangle(first(i), second(i), second(i - 1));
    }
    // The last quad leads back to segment 0 instead of a doubled vertex, with the same winding as
    // in the loop.
    mesh.addTriangle(first(n - 1), first(0), second(n - 1));
    mesh.addTriangle(second(n - 1), first(0), second(0));
}

} // namespace detail

ConusCapComponent::ConusCapComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                     Component* parent, Component* owner, double offset)
    : ToolComponent(name, caseId, toothNumber, parent, owner), m_offset(offset)
{
}

ConusCapComponent::~ConusCapComponent() = default;

int ConusCapComponent::getId() const
{
    return -1;
}

void ConusCapComponent::buildGeometry()
{
    const double h = detail::ownerCuspHeight(getOwnerComponent());
    vtkPolyData* current = ZPRComponent::getOutput();
    // An exact comparison is enough, because m_builtHeight is a copy of an earlier h.
    if (current && current->GetNumberOfPoints() > 0 && h == m_builtHeight)
        return;
    m_segmentCount = static_cast<unsigned int>(KTV::Config::getInt("ConusCap", "NumSegments"));
    const double clearance = KTV::Config::getDouble("ConusCap", "CapVerticalClearance");
    // Only a conus abutment has a taper; any other owner gets upright cones.
    auto* conus = dynamic_cast<KTV::ConusAbutmentComp*>(getOwnerComponent());
    const double taper = conus ? conus->getConusAbutmentParameters().getPoiTaperAngle() : 0.0;
    KTV::TriangleMesh mesh;
    // With 0 to 2 segments the mesh stays empty; an empty output is not reused, so the next call
    // reads the settings again.
    if (m_segmentCount >= 3)
        for (const detail::ConusCapBand& band :
             detail::conusCapBands(h, clearance, m_offset, taper, m_shortProfile))
            detail::addCapBand(mesh, band, m_segmentCount);
    auto output = vtkSmartPointer<vtkPolyData>::New();
    KTV::triangleMeshToPolyData(mesh, output);
    setOutput(output);
    m_builtHeight = h;
}

} // namespace brandel

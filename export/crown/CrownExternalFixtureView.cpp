#include "export/crown/CrownExternalFixtureView.h"

#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/solids/CementedCrownSolid.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Logger.h"

#include <vtkNew.h>
#include <vtkPolyData.h>

#include <memory>

namespace KTV
{

namespace
{

// Builds the solid without its counterbore while alive; the flag and the solid come back after.
class CounterboreCleared
{
public:
    explicit CounterboreCleared(CementedCrownSolid& solid)
        : m_solid(solid), m_wasSet(solid.counterboreEnabled)
    {
        if (m_wasSet)
        {
            m_solid.counterboreEnabled = false;
            m_solid.update();
        }
    }
    ~CounterboreCleared()
    {
        if (m_wasSet)
        {
            m_solid.counterboreEnabled = true;
            m_solid.update();
        }
    }
    CounterboreCleared(const CounterboreCleared&) = delete;
    CounterboreCleared& operator=(const CounterboreCleared&) = delete;

private:
    CementedCrownSolid& m_solid;
    bool m_wasSet;
};

} // namespace

CrownExternalFixtureView::CrownExternalFixtureView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component, {kTypeId})
{
    m_logger = std::make_shared<Logger>("morvane.zpr.components.CrownExternalFixtureView");
}

CrownExternalFixtureView::~CrownExternalFixtureView() = default;

// A fixture that could not be built (no triangles) is a failed write, an open or non-manifold one a
// refused write: no file is left.
bool CrownExternalFixtureView::definition(std::string path)
{
    auto* crown = dynamic_cast<CementedCrownComp*>(getComponent());
    auto* unit = crown ? dynamic_cast<ToothUnitComp*>(crown->getParent()) : nullptr;
    if (!unit || !unit->getAbutment())
    {
        m_logger->error("Failed to save Crown ExternalFixture STL file! ToothUnit component or abutment "
                        "component missing.");
        return false;
    }
    CementedCrownSolid* solid = crown->getSolid();
    if (!solid)
    {
        m_logger->error("Failed to save Crown ExternalFixture STL file!");
        return false;
    }
    const CounterboreCleared cleared(*solid);
    vtkNew<vtkPolyData> fixture;
    crown->buildAsaFixture(fixture);
    TriangleMesh mesh;
    polyDataToTriangleMesh(fixture, mesh);
    solid->update();
    const bool valid = solid->valid;
    if (mesh.getNumberOfTriangles() == 0)
    {
        m_logger->error("Failed to save Crown ExternalFixture STL file!");
        return false;
    }
    // The boolean's output may be open or overlap itself: such a fixture is refused, not written.
    if (!readyWritableSolid(mesh, path))
        return false;
    if (vtkPolyToolComp().writeStl(mesh, path) != 0)
    {
        m_logger->error("Failed to save Crown ExternalFixture STL file!");
        return false;
    }
    if (valid)
        m_logger->info("Crown External Fixture STL file created.");
    return valid;
}

bool CrownExternalFixtureView::body(std::ostream& out)
{
    return ExportView::body(out);
}

} // namespace KTV

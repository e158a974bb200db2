/*
 * Loads the connector mesh and its clearance mesh from the implants library for teeth whose
 * material rules call for a suprastructure connector. dbselect does all the work: it checks the
 * abutment and the material, opens the library file, and looks up both meshes by one connector
 * code. Each mesh is converted to poly data with y and z exchanged before it is stored.
 */
#include "editor/tools/ImplantConnectorComponent.h"

#include "components/abutments/NullAbutmentComp.h"
#include "components/fields/MeshConversions.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "net/automation/ImplantsLibrary.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <memory>
#include <stdexcept>

namespace brandel
{

namespace
{

// The library mesh as poly data with every point's y and z exchanged.
vtkSmartPointer<vtkPolyData> connectorPolyData(const std::shared_ptr<ImplantsLibrary::Mesh>& mesh)
{
    auto polyData = vtkSmartPointer<vtkPolyData>::New();
    kvt::SimplexMeshToPolyData(mesh, polyData);
    // Poly data without any points can return null here.
    if (vtkPoints* points = polyData->GetPoints())
    {
        for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i)
        {
            double p[3];
            points->GetPoint(i, p);
            // Reading into p first allows the exchange in place: (1, 2, 3) becomes (1, 3, 2).
            points->SetPoint(i, p[0], p[2], p[1]);
        }
        // SetPoint does not mark the points as changed, so VTK has to be told once after the loop.
        points->Modified();
    }
    return polyData;
}

} // namespace

ImplantConnectorComponent::ImplantConnectorComponent(const std::string& name, const CaseId& caseId,
                                                     int toothNumber, KTV::ToothUnitComp* parent)
    : ToolComponent(name, caseId, toothNumber, parent, nullptr), m_labelPosition(0, 0, 0)
{
}

ImplantConnectorComponent::~ImplantConnectorComponent() = default;

int ImplantConnectorComponent::getId() const
{
    return -1;
}

void ImplantConnectorComponent::dbselect(KTV::Command&)
{
    auto* unit = dynamic_cast<KTV::ToothUnitComp*>(getParent());
    auto* abutment = unit ? dynamic_cast<KTV::NullAbutmentComp*>(unit->getAbutment()) : nullptr;
    // Leaving here, or at the material check below, keeps the meshes as they were, unlike a failed
    // library load, which replaces both with empty ones.
    if (!abutment)
        return;
    // The material rules are keyed by the case number, as the abutment's own load asks them.
    KTV::DetermineMaterial material(abutment->getCaseIdNumber(), abutment->getToothNumber());
    if (!material.isQuorvaneSuprastructureImplantConnector() &&
        !material.isQuorvaneSuprastructureAbutmentConnector())
        return;

    const std::string path = KTV::DataPaths::join(KTV::DataPaths::templates(), "library-CSRD.xml");
    // Declared outside the try block because the lookups after it still need the library.
    std::unique_ptr<ImplantsLibrary> library;
    try
    {
        library = std::make_unique<ImplantsLibrary>(std::wstring(path.begin(), path.end()));
    }
    catch (const std::runtime_error& e)
    {
        // The library file is outside input: a broken one leaves the connector without meshes.
        KTV::Logger("morvane.zpr.components.implantconnectorcomponent")
            .error("Implants library " + path + " not loaded: " + e.what());
        setOutput(vtkSmartPointer<vtkPolyData>::New());
        m_clearanceOutput = vtkSmartPointer<vtkPolyData>::New();
        return;
    }
    std::string name = abutment->getConnectorItem();
    // An abutment that names no connector item gets the item DF_60.
    if (name.empty())
        name = "DF_60";
    const std::wstring code(name.begin(), name.end());
    // Both lookups use the same code, so the connector and its clearance belong together.
    setOutput(connectorPolyData(library->getImplantSurface(code)));
    m_clearanceOutput = connectorPolyData(library->getImplantCutter(code));
}

} // namespace brandel

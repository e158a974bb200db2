/*
 * Shows a cap model read from an STL file, placed at the owner's cusp height. The constructor
 * reads the file and links it through m_placer to m_normals. After that buildGeometry just resets
 * m_transform and lets the pipeline run again, without going back to the file.
 */
#include "editor/tools/ConusCapNonretentiveComponent.h"

#include "editor/tools/ConusStructureFiles_p.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <filesystem>
#include <stdexcept>

namespace brandel
{

ConusCapNonretentiveComponent::ConusCapNonretentiveComponent(const std::string& name, const CaseId& caseId,
                                                             int toothNumber, Component* parent,
                                                             Component* owner)
    : ToolComponent(name, caseId, toothNumber, parent, owner),
      m_logger(std::make_shared<KTV::Logger>("morvane.zpr.components.ConusCapNonretentiveComponent"))
{
    const std::string path = KTV::DataPaths::join(KTV::DataPaths::conusStructureTemplates(), "Conus-Cap.stl");
    // The error_code overload does not throw, so a missing file and a failed check both end in the
    // message below.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || error)
        throw std::runtime_error("Cannot find conus cap non retentive model: " + path);
    const vtkSmartPointer<vtkPolyData> model = detail::readStlMesh(path);
    m_transform = vtkSmartPointer<vtkTransform>::New();
    detail::placeOnAbutment(m_transform, detail::ownerCuspHeight(getOwnerComponent()));
    m_placer = vtkSmartPointer<vtkTransformPolyDataFilter>::New();
    m_placer->SetInputData(model);
    m_placer->SetTransform(m_transform);
    m_placer->Update();
    m_normals = vtkSmartPointer<vtkPolyDataNormals>::New();
    // With these four off the filter adds normals without doubling points at sharp edges or
    // changing the winding the file gives its triangles.
    m_normals->SplittingOff();
    m_normals->ConsistencyOff();
    m_normals->AutoOrientNormalsOff();
    m_normals->NonManifoldTraversalOff();
    m_normals->SetInputConnection(m_placer->GetOutputPort());
    m_normals->Update();
}

ConusCapNonretentiveComponent::~ConusCapNonretentiveComponent() = default;

int ConusCapNonretentiveComponent::getId() const
{
    return -1;
}

void ConusCapNonretentiveComponent::buildGeometry()
{
    // The transform has to change before the update: m_placer notices its newer modification time
    // and runs again, and m_normals follows.
    detail::placeOnAbutment(m_transform, detail::ownerCuspHeight(getOwnerComponent()));
    m_normals->Update();
    setOutput(m_normals->GetOutput());
}

} // namespace brandel

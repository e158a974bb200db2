#pragma once
// The non-retentive conus cap: a model file placed on the conus abutment.

#include "editor/model/ToolComponent.h"

#include <memory>
#include <string>

class vtkPolyDataNormals;
class vtkTransform;
class vtkTransformPolyDataFilter;

namespace KTV
{
class Logger;
}

namespace brandel
{

// The owner is the conus abutment. Reads its model file once, at construction, and re-places it at
// every getOutput as the conus cap socket does.
class ConusCapNonretentiveComponent : public ToolComponent
{
public:
    ConusCapNonretentiveComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                  Component* parent, Component* owner);
    ~ConusCapNonretentiveComponent() override;

    // -1.
    int getId() const override;
    void buildGeometry() override;

private:
    std::shared_ptr<KTV::Logger> m_logger;
    vtkSmartPointer<vtkPolyDataNormals> m_normals;
    vtkSmartPointer<vtkTransformPolyDataFilter> m_placer;
    vtkSmartPointer<vtkTransform> m_transform;
};

} // namespace brandel

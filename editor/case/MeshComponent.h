#pragma once
// A plain component showing one mesh file (".stl" or ".vtk").

#include "editor/model/Component.h"

#include <string>

class vtkAlgorithmOutput;
class vtkPolyDataReader;
class vtkSTLReader;
class vtkTransform;
class vtkTransformPolyDataFilter;

namespace brandel
{

// Owns and deletes its VTK objects; only the reader matching the file's extension is created.
class MeshComponent : public Component
{
public:
    // A non-zero inInches scales the mesh by 25.4 in x, y and z.
    MeshComponent(Component* parent, const std::string& name, const CaseId& caseId, int toothNumber,
                  const std::string& fileName, int inInches);
    ~MeshComponent() override;

    int getId() const override;
    // The transform filter's output.
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // The transform filter's output port, for views.
    vtkAlgorithmOutput* getOutputPort();

private:
    std::string m_fileName;
    vtkPolyDataReader* m_polyDataReader = nullptr;
    vtkSTLReader* m_stlReader = nullptr;
    vtkTransformPolyDataFilter* m_transformFilter = nullptr;
    vtkTransform* m_transform = nullptr;
    int m_inInches = 0;
};

} // namespace brandel

#include "editor/case/MeshComponent.h"

#include <vtkAlgorithmOutput.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkSTLReader.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

namespace brandel
{

MeshComponent::MeshComponent(Component* parent, const std::string& name, const CaseId& caseId,
                             int toothNumber, const std::string& fileName, int inInches)
    : Component{parent, name, caseId, toothNumber}, m_fileName{fileName}, m_inInches{inInches}
{
    m_transformFilter = vtkTransformPolyDataFilter::New();
    m_transform = vtkTransform::New();
    if (m_fileName.find(".stl") != std::string::npos)
    {
        m_stlReader = vtkSTLReader::New();
        m_stlReader->SetFileName(m_fileName.c_str());
        m_transformFilter->SetInputConnection(m_stlReader->GetOutputPort());
    }
    else if (m_fileName.find(".vtk") != std::string::npos)
    {
        m_polyDataReader = vtkPolyDataReader::New();
        m_polyDataReader->SetFileName(m_fileName.c_str());
        m_transformFilter->SetInputConnection(m_polyDataReader->GetOutputPort());
    }
    else
        m_transformFilter->SetInputData(vtkSmartPointer<vtkPolyData>::New());
    if (m_inInches)
        m_transform->Scale(25.4, 25.4, 25.4);
    m_transformFilter->SetTransform(m_transform);
}

MeshComponent::~MeshComponent()
{
    if (m_polyDataReader)
        m_polyDataReader->Delete();
    if (m_stlReader)
        m_stlReader->Delete();
    m_transformFilter->Delete();
    m_transform->Delete();
}

int MeshComponent::getId() const
{
    return 0;
}

vtkSmartPointer<vtkPolyData> MeshComponent::getOutput()
{
    m_transformFilter->Update();
    return m_transformFilter->GetOutput();
}

vtkAlgorithmOutput* MeshComponent::getOutputPort()
{
    return m_transformFilter->GetOutputPort();
}

} // namespace brandel

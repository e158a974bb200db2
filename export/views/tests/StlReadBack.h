#pragma once
// STL and legacy VTK files read back by VTK's own readers, for the STL views' tests (test helper).

#include <vtkFeatureEdges.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkSTLReader.h>
#include <vtkSmartPointer.h>

#include <string>

namespace KTV::test
{

// The file's triangles with coincident points merged and collapsed facets dropped; empty when
// the file cannot be read.
inline vtkSmartPointer<vtkPolyData> readStlBack(const std::string& path)
{
    vtkNew<vtkSTLReader> reader;
    reader->SetFileName(path.c_str());
    reader->Update();
    vtkSmartPointer<vtkPolyData> out = vtkSmartPointer<vtkPolyData>::New();
    out->DeepCopy(reader->GetOutput());
    return out;
}

// A legacy VTK poly-data file as VTK's own reader gives it; empty when it cannot be read.
inline vtkSmartPointer<vtkPolyData> readLegacyBack(const std::string& path)
{
    vtkNew<vtkPolyDataReader> reader;
    reader->SetFileName(path.c_str());
    reader->Update();
    vtkSmartPointer<vtkPolyData> out = vtkSmartPointer<vtkPolyData>::New();
    out->DeepCopy(reader->GetOutput());
    return out;
}

// Boundary plus non-manifold edges: 0 for a closed manifold surface.
inline int openEdges(vtkPolyData* surface)
{
    vtkNew<vtkFeatureEdges> edges;
    edges->SetInputData(surface);
    edges->FeatureEdgesOff();
    edges->ManifoldEdgesOff();
    edges->BoundaryEdgesOn();
    edges->NonManifoldEdgesOn();
    edges->Update();
    return static_cast<int>(edges->GetOutput()->GetNumberOfCells());
}

} // namespace KTV::test

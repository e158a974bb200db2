#pragma once
// Scan files of a synthetic case, and its placement records (test helper of the cast and case loading
// tests).

#include "geometry/tests/TranslationRecord.h"

#include <vtkCubeSource.h>
#include <vtkPolyDataWriter.h>
#include <vtkSTLWriter.h>
#include <vtkSmartPointer.h>
#include <vtkTriangleFilter.h>

#include <filesystem>

namespace KTV::test
{

// A cube of edge `edge` (inches in the scan files) with its lowest corner at `corner`, triangles
// only, written as binary STL or, for a ".vtk" path, legacy VTK; missing folders are made.
inline void writeCube(const std::filesystem::path& path, double edge, double corner = 0.0)
{
    std::filesystem::create_directories(path.parent_path());
    auto cube = vtkSmartPointer<vtkCubeSource>::New();
    cube->SetBounds(corner, corner + edge, corner, corner + edge, corner, corner + edge);
    auto triangles = vtkSmartPointer<vtkTriangleFilter>::New();
    triangles->SetInputConnection(cube->GetOutputPort());
    if (path.extension() == ".vtk")
    {
        auto writer = vtkSmartPointer<vtkPolyDataWriter>::New();
        writer->SetInputConnection(triangles->GetOutputPort());
        writer->SetFileName(path.string().c_str());
        writer->Write();
        return;
    }
    auto writer = vtkSmartPointer<vtkSTLWriter>::New();
    writer->SetInputConnection(triangles->GetOutputPort());
    writer->SetFileTypeToBinary();
    writer->SetFileName(path.string().c_str());
    writer->Write();
}

} // namespace KTV::test

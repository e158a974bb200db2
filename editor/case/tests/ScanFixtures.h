#pragma once
// Scan files and placement records of a synthetic case (test helper of the cast and case loading
// tests).

#include "geometry/transforms/Transformer.h"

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

// A placement that moves by (x, y, z).
inline Transformer translationRecord(double x, double y, double z)
{
    Transformer t;
    t.m[0] = t.m[5] = t.m[10] = t.m[15] = 1.0;
    t.m[3] = x;
    t.m[7] = y;
    t.m[11] = z;
    return t;
}

} // namespace KTV::test

#pragma once
// STL and legacy VTK files read back by VTK's own readers, and closed boxes written as STL input, for
// the STL views' tests (test helper).

#include <vtkCubeSource.h>
#include <vtkFeatureEdges.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkSTLReader.h>
#include <vtkSTLWriter.h>
#include <vtkSmartPointer.h>
#include <vtkTriangleFilter.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace KTV::test
{

// Writes the closed box (xmin, xmax, ymin, ymax, zmin, zmax) as a text STL file.
inline void writeBoxStl(const std::string& path, const double bounds[6])
{
    vtkNew<vtkCubeSource> cube;
    cube->SetBounds(bounds[0], bounds[1], bounds[2], bounds[3], bounds[4], bounds[5]);
    vtkNew<vtkTriangleFilter> triangles;
    triangles->SetInputConnection(cube->GetOutputPort());
    vtkNew<vtkSTLWriter> writer;
    writer->SetInputConnection(triangles->GetOutputPort());
    writer->SetFileName(path.c_str());
    writer->Write();
}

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

// (largest |coordinate| along axis 0, 1 or 2, twice the largest distance of a point from that axis)
// of the surface's points.
inline std::pair<double, double> heightAndDiameterAbout(vtkPolyData* surface, int axis)
{
    double height = 0.0, radius = 0.0;
    for (vtkIdType i = 0; i < surface->GetNumberOfPoints(); ++i)
    {
        double p[3];
        surface->GetPoint(i, p);
        height = std::max(height, std::fabs(p[axis]));
        double r2 = 0.0;
        for (int k = 0; k < 3; ++k)
            if (k != axis)
                r2 += p[k] * p[k];
        radius = std::max(radius, std::sqrt(r2));
    }
    return {height, 2.0 * radius};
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

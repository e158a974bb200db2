#pragma once
// STL and legacy VTK files read back by VTK's own readers, and closed boxes written as STL input, for
// the STL views' tests; the closure check of the solid files they write (test helper).

#include "geometry/mesh/MeshClosure.h"
#include "geometry/vocabulary/Point3.h"

#include <gtest/gtest.h>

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
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// One facet of an STL file as written: its normal and three corners.
struct StlFileFacet
{
    Point3 normal;
    Point3 corners[3];
};

// The facets of a binary or ASCII STL file, corner by corner as stored (nothing merged); empty when the
// file cannot be read.
inline std::vector<StlFileFacet> readStlFacets(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string bytes = buffer.str();
    std::vector<StlFileFacet> facets;
    if (bytes.size() >= 84)
    {
        std::uint32_t count = 0;
        std::memcpy(&count, bytes.data() + 80, sizeof count);
        if (bytes.size() == 84u + 50u * static_cast<std::size_t>(count))
        {
            for (std::uint32_t f = 0; f < count; ++f)
            {
                float v[12];
                std::memcpy(v, bytes.data() + 84 + 50 * static_cast<std::size_t>(f), sizeof v);
                StlFileFacet facet;
                facet.normal = Point3(v[0], v[1], v[2]);
                for (int k = 0; k < 3; ++k)
                    facet.corners[k] = Point3(v[3 + 3 * k], v[4 + 3 * k], v[5 + 3 * k]);
                facets.push_back(facet);
            }
            return facets;
        }
    }
    std::istringstream text(bytes);
    std::string word;
    StlFileFacet facet;
    int corner = 0;
    while (text >> word)
        if (word == "normal")
            text >> facet.normal.x >> facet.normal.y >> facet.normal.z;
        else if (word == "vertex" && corner < 3)
        {
            text >> facet.corners[corner].x >> facet.corners[corner].y >> facet.corners[corner].z;
            ++corner;
        }
        else if (word == "endfacet")
        {
            if (corner == 3)
                facets.push_back(facet);
            corner = 0;
        }
    return facets;
}

// The file's facets checked for closure with corners welded at weldTolerance mm.
inline MeshClosure stlClosure(const std::string& path, double weldTolerance = 1e-4)
{
    std::vector<Point3> corners;
    for (const StlFileFacet& facet : readStlFacets(path))
        corners.insert(corners.end(), facet.corners, facet.corners + 3);
    return checkClosure(corners, weldTolerance);
}

// Facets whose written normal points away from the normal of their winding (more than 1 degree off)
// among those large enough to have one.
inline int normalsAgainstWinding(const std::string& path)
{
    int against = 0;
    for (const StlFileFacet& f : readStlFacets(path))
    {
        const Point3& a = f.corners[0];
        const Point3& b = f.corners[1];
        const Point3& c = f.corners[2];
        const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
        const double v[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const double written =
            std::sqrt(f.normal.x * f.normal.x + f.normal.y * f.normal.y + f.normal.z * f.normal.z);
        if (length < 1e-9 || written == 0.0)
            continue;
        const double cosine =
            (n[0] * f.normal.x + n[1] * f.normal.y + n[2] * f.normal.z) / (length * written);
        if (cosine < std::cos(M_PI / 180.0))
            ++against;
    }
    return against;
}

// "Total disconnected facets" of Debian's admesh run with --exact (corners matched bit for bit, as a
// CAM reading the file matches them) on the file, as first read; -1 when admesh does not run or
// prints no such line.
inline int admeshDisconnectedFacets(const std::string& path)
{
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    FILE* pipe = popen(("admesh --exact " + quoted + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return -1;
    std::string output;
    char chunk[4096];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe))
        output.append(chunk, n);
    if (pclose(pipe) != 0)
        return -1;
    const std::string label = "Total disconnected facets";
    const std::size_t at = output.find(label);
    const std::size_t colon = at == std::string::npos ? at : output.find(':', at);
    if (colon == std::string::npos)
        return -1;
    std::istringstream numbers(output.substr(colon + 1));
    int original = -1;
    numbers >> original;
    return numbers ? original : -1;
}

// The file is a closed, manifold solid wound outward whose facet normals follow the winding.
inline void expectClosedSolid(const std::string& path)
{
    SCOPED_TRACE(path);
    const MeshClosure closure = stlClosure(path);
    EXPECT_GT(closure.triangles, 0);
    EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
    EXPECT_EQ(normalsAgainstWinding(path), 0);
}

} // namespace KTV::test

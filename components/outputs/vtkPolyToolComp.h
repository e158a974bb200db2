#pragma once
// Short-lived mesh tool: mesh file conversion, decimation, ruled surfaces, pipes and mesh writers.

#include "components/MeshFileConversion.h"
#include "components/outputs/FilterComp.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Logger.h"

#include <memory>
#include <string>
#include <vector>

class vtkPolyData;

namespace KTV
{

class Polyline;
class TriangleMesh;

// Results: 0 success, -1 unsupported input kind or bad curves, -2 a VTK object missing, -4 a
// file the writer did not write (its error code set or no file afterwards). Reader, filter and
// writer persist between calls that ask for the same kind. Files are binary unless the file type
// is 1 (ASCII); legacy VTK files are version 4.2. Single-threaded.
class vtkPolyToolComp : public FilterComp
{
public:
    vtkPolyToolComp();
    ~vtkPolyToolComp() override;
    vtkAlgorithmOutput* getOutputPort(int port) override;
    vtkDataObject* getOutput() override;
    void setInputFrom(Component* component) override;
    virtual void updateFilters();
    virtual void write();
    virtual void updateReader();
    // Runs updateFilters.
    void updateGeometry() override;

    void selectFilter(int kind);
    void selectWriter(int kind);
    void connectWriter(vtkPolyData* data);
    int readStl(TriangleMesh& mesh, const std::string& path);
    int filterMeshFile(const std::string& inputPath, int readerKind, const std::string& outputPath,
                       int writerKind, int fileType, double targetReduction, double featureAngle,
                       double splitAngle, int splitting, int preserveTopology, int boundaryVertexDeletion,
                       double maximumError, int passes);
    // Through inputPath + "tmp", which it replaces when that is a file (-4 when it is a folder)
    // and leaves no intermediate file behind.
    int convertMeshFile(MeshFileConversion request);
    int reduceMesh(TriangleMesh& mesh, double targetReduction, double featureAngle, double splitAngle,
                   int splitting, int preserveTopology, int boundaryVertexDeletion, double maximumError,
                   int passes, int kind);
    // Appends the triangles spanning the curves to mesh.
    int ruledSurface(std::vector<Polyline>& curves, TriangleMesh& mesh, const int subdivisions[2], bool flip,
                     bool close);
    int ruledSurface(std::vector<Polyline>& curves, TriangleMesh& mesh, bool flip);
    int pipeAlongCurve(const std::vector<Point3>& points, double radius, double samplingFactor, int degree,
                       bool closed, TriangleMesh& mesh, int sides, bool caps);
    int pipeAlongCurveWithRadii(const std::vector<Point3>& points, const std::vector<double>& radii,
                                double samplingFactor, int degree, bool closed, TriangleMesh& mesh, int sides,
                                bool caps);
    int buildPipe(const std::vector<Point3>& samples, double radius, bool closed, TriangleMesh& mesh,
                  int sides, bool caps, const std::vector<double>& radii);
    int writeStl(const TriangleMesh& mesh, const std::string& path);
    // File type of the writers that follow: 1 ASCII, anything else binary.
    void setFileType(int fileType) { m_fileType = fileType; }
    int writeVtk(const TriangleMesh& mesh, const std::string& path);
    int writeVtp(const TriangleMesh& mesh, const std::string& path);

private:
    // The mesh through the writer of the kind, with the component's file type.
    int writeMesh(int writerKind, const TriangleMesh& mesh, const std::string& path);

    LoggerPtr m_logger;
    int m_filterKind = 0;
    int m_readerKind = 0;
    // Reader, filter, filter chain and the three writers.
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_ruledSubdivisions[2]{1, 1};
    int m_writerKind = 0;
    int m_fileType = 0;
};

} // namespace KTV

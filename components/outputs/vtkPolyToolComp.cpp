#include "components/outputs/vtkPolyToolComp.h"

#include "geometry/curves/PolylineProcessing.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/MeshFilters.h"
#include "geometry/vtk/VtkConversions.h"
#include "geometry/vtk/vtkDataProcess.h"
#include "services/Pending.h"

#include <vtkAlgorithmOutput.h>
#include <vtkBandedPolyDataContourFilter.h>
#include <vtkClipPolyData.h>
#include <vtkContourFilter.h>
#include <vtkContourGrid.h>
#include <vtkCutter.h>
#include <vtkDecimatePro.h>
#include <vtkPolyData.h>
#include <vtkPolyDataWriter.h>
#include <vtkRuledSurfaceFilter.h>
#include <vtkSTLReader.h>
#include <vtkSTLWriter.h>
#include <vtkSmartPointer.h>
#include <vtkStripper.h>
#include <vtkTriangleFilter.h>
#include <vtkVoxelContoursToSurfaceFilter.h>
#include <vtkXMLPolyDataWriter.h>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace KTV
{

namespace
{
constexpr int kLegacyWriter = 13;
constexpr int kXmlWriter = 14;
constexpr int kStlWriter = 15;
constexpr int kPlainSource = 16;
constexpr int kStlReader = 17;
constexpr int kDecimation = 12;
constexpr int kCutChain = 20;
// Returned when a writer leaves no file or reports an error.
constexpr int kNotWritten = -4;

// The seven decimation settings, each real value through single precision.
void setDecimation(vtkAlgorithm* filter, double targetReduction, double featureAngle, double splitAngle,
                   int splitting, int preserveTopology, int boundaryVertexDeletion, double maximumError)
{
    auto* decimate = vtkDecimatePro::SafeDownCast(filter);
    if (!decimate)
        return;
    decimate->SetTargetReduction(static_cast<float>(targetReduction));
    decimate->SetFeatureAngle(static_cast<float>(featureAngle));
    decimate->SetSplitAngle(static_cast<float>(splitAngle));
    decimate->SetSplitting(splitting);
    decimate->SetPreserveTopology(preserveTopology);
    decimate->SetBoundaryVertexDeletion(boundaryVertexDeletion);
    decimate->SetMaximumError(static_cast<float>(maximumError));
}

vtkPolyData* polyOutput(vtkAlgorithm* algorithm)
{
    return algorithm ? vtkPolyData::SafeDownCast(algorithm->GetOutputDataObject(0)) : nullptr;
}
} // namespace

// The VTK reader, filter, filter chain and writers the component holds.
struct vtkPolyToolComp::Impl
{
    vtkSmartPointer<vtkAlgorithm> reader;
    vtkSmartPointer<vtkAlgorithm> filter;
    std::vector<vtkSmartPointer<vtkAlgorithm>> chain;
    vtkSmartPointer<vtkPolyDataWriter> legacyWriter;
    vtkSmartPointer<vtkXMLPolyDataWriter> xmlWriter;
    vtkSmartPointer<vtkSTLWriter> stlWriter;

    bool hasWriter() const { return legacyWriter || xmlWriter || stlWriter; }
    void releaseWriters()
    {
        legacyWriter = nullptr;
        xmlWriter = nullptr;
        stlWriter = nullptr;
    }
    // The writer's error code, then whether the file is there.
    bool wrote(const std::string& path) const
    {
        unsigned long error = 0;
        if (stlWriter)
            error |= stlWriter->GetErrorCode();
        if (legacyWriter)
            error |= legacyWriter->GetErrorCode();
        if (xmlWriter)
            error |= xmlWriter->GetErrorCode();
        std::error_code ec;
        return error == 0 && fs::is_regular_file(path, ec);
    }
    // The file type on the STL and legacy writers, the data mode on the XML writer.
    void setFormat(int fileType)
    {
        if (stlWriter)
            stlWriter->SetFileType(fileType == 1 ? VTK_ASCII : VTK_BINARY);
        if (legacyWriter)
            legacyWriter->SetFileType(fileType == 1 ? VTK_ASCII : VTK_BINARY);
        if (xmlWriter)
            xmlWriter->SetDataMode(fileType == 1 ? vtkXMLWriter::Ascii : vtkXMLWriter::Binary);
    }
    void setFileName(const std::string& path)
    {
        if (stlWriter)
            stlWriter->SetFileName(path.c_str());
        if (legacyWriter)
            legacyWriter->SetFileName(path.c_str());
        if (xmlWriter)
            xmlWriter->SetFileName(path.c_str());
    }
    void decimateAgain(int passes)
    {
        for (int pass = 1; pass < passes; ++pass)
        {
            auto copy = vtkSmartPointer<vtkPolyData>::New();
            copy->DeepCopy(polyOutput(filter));
            filter->SetInputDataObject(0, copy);
            filter->Update();
        }
    }
};

vtkPolyToolComp::vtkPolyToolComp()
    : m_logger(std::make_shared<Logger>("morvane.zpr.components.vtkpolytoolcomp")),
      m_impl(std::make_unique<Impl>())
{
}

vtkPolyToolComp::~vtkPolyToolComp() = default;

vtkAlgorithmOutput* vtkPolyToolComp::getOutputPort(int port)
{
    return m_impl->filter ? m_impl->filter->GetOutputPort(port) : nullptr;
}

vtkDataObject* vtkPolyToolComp::getOutput()
{
    return m_impl->filter ? m_impl->filter->GetOutputDataObject(0) : nullptr;
}

void vtkPolyToolComp::setInputFrom(Component* component)
{
    auto* source = dynamic_cast<FilterComp*>(component);
    vtkDataObject* data = source ? source->getOutput() : nullptr;
    if (!data)
        return;
    if (m_filterKind == kCutChain && !m_impl->chain.empty())
        m_impl->chain.front()->SetInputDataObject(0, data);
    else if (m_impl->filter)
        m_impl->filter->SetInputDataObject(0, data);
}

void vtkPolyToolComp::updateFilters()
{
    if (m_impl->filter)
        m_impl->filter->Update();
    for (const auto& filter : m_impl->chain)
        filter->Update();
}

void vtkPolyToolComp::write()
{
    if (m_impl->stlWriter)
        m_impl->stlWriter->Write();
    if (m_impl->legacyWriter)
        m_impl->legacyWriter->Write();
    if (m_impl->xmlWriter)
        m_impl->xmlWriter->Write();
}

void vtkPolyToolComp::updateReader()
{
    if (m_impl->reader)
        m_impl->reader->Update();
}

void vtkPolyToolComp::updateGeometry()
{
    updateFilters();
}

void vtkPolyToolComp::selectFilter(int kind)
{
    if (kind != m_filterKind)
    {
        m_impl->filter = nullptr;
        m_impl->chain.clear();
    }
    if (m_impl->filter || !m_impl->chain.empty())
        return;
    vtkSmartPointer<vtkAlgorithm> filter;
    switch (kind)
    {
    case 6:
    {
        auto contour = vtkSmartPointer<vtkContourFilter>::New();
        contour->SetValue(0, 0.0);
        filter = contour;
        break;
    }
    case 7:
    {
        auto contour = vtkSmartPointer<vtkContourGrid>::New();
        contour->SetValue(0, 0.0);
        filter = contour;
        break;
    }
    case 8:
        filter = vtkSmartPointer<vtkBandedPolyDataContourFilter>::New();
        break;
    case 9:
        filter = vtkSmartPointer<vtkVoxelContoursToSurfaceFilter>::New();
        break;
    case 10:
        filter = vtkSmartPointer<vtkRuledSurfaceFilter>::New();
        break;
    case kDecimation:
        filter = vtkSmartPointer<vtkDecimatePro>::New();
        break;
    case 18:
        filter = vtkSmartPointer<vtkClipPolyData>::New();
        break;
    case 19:
        filter = vtkSmartPointer<vtkCutter>::New();
        break;
    case kCutChain:
    {
        m_impl->chain = {vtkSmartPointer<vtkCutter>::New(), vtkSmartPointer<vtkStripper>::New(),
                         vtkSmartPointer<vtkDataProcess>::New(), vtkSmartPointer<vtkTriangleFilter>::New()};
        for (std::size_t i = 1; i < m_impl->chain.size(); ++i)
            m_impl->chain[i]->SetInputConnection(m_impl->chain[i - 1]->GetOutputPort(0));
        m_filterKind = kind;
        return;
    }
    default:
        return;
    }
    m_impl->filter = filter;
    m_filterKind = kind;
}

void vtkPolyToolComp::selectWriter(int kind)
{
    if (m_impl->hasWriter() && kind != m_writerKind)
        m_impl->releaseWriters();
    if (m_impl->hasWriter())
        return;
    if (kind == kLegacyWriter)
    {
        m_impl->legacyWriter = vtkSmartPointer<vtkPolyDataWriter>::New();
        // VTK 9.1 writes version 5.1 by default; readers of the exported files expect 4.2.
        m_impl->legacyWriter->SetFileVersion(42);
    }
    else if (kind == kXmlWriter)
        m_impl->xmlWriter = vtkSmartPointer<vtkXMLPolyDataWriter>::New();
    else if (kind == kStlWriter)
        m_impl->stlWriter = vtkSmartPointer<vtkSTLWriter>::New();
    else
        return;
    m_writerKind = kind;
}

void vtkPolyToolComp::connectWriter(vtkPolyData* data)
{
    if (m_writerKind == kStlWriter && m_impl->stlWriter)
        m_impl->stlWriter->SetInputData(data);
    else if (m_writerKind == kLegacyWriter && m_impl->legacyWriter)
        m_impl->legacyWriter->SetInputData(data);
    else if (m_writerKind == kXmlWriter && m_impl->xmlWriter)
        m_impl->xmlWriter->SetInputData(data);
}

int vtkPolyToolComp::readStl(TriangleMesh& mesh, const std::string& path)
{
    if (m_readerKind != kStlReader)
    {
        m_impl->reader = vtkSmartPointer<vtkSTLReader>::New();
        m_readerKind = kStlReader;
    }
    auto* reader = vtkSTLReader::SafeDownCast(m_impl->reader);
    if (!reader)
        return -2;
    reader->SetFileName(path.c_str());
    updateReader();
    polyDataToTriangleMesh(reader->GetOutput(), mesh);
    return 0;
}

int vtkPolyToolComp::filterMeshFile(const std::string& inputPath, int readerKind,
                                    const std::string& outputPath, int writerKind, int fileType,
                                    double targetReduction, double featureAngle, double splitAngle,
                                    int splitting, int preserveTopology, int boundaryVertexDeletion,
                                    double maximumError, int passes)
{
    if (m_impl->reader && m_readerKind != readerKind)
    {
        m_impl->reader = nullptr;
        m_readerKind = 0;
    }
    if (!m_impl->reader)
    {
        if (readerKind == kPlainSource)
            m_impl->reader = vtkSmartPointer<vtkPolyDataAlgorithm>::New();
        else if (readerKind == kStlReader)
            m_impl->reader = vtkSmartPointer<vtkSTLReader>::New();
        if (m_impl->reader)
            m_readerKind = readerKind;
    }
    if (!m_impl->reader)
        return -2;
    auto* reader = vtkSTLReader::SafeDownCast(m_impl->reader);
    if (readerKind != kStlReader || !reader)
        return -1;

    reader->SetFileName(inputPath.c_str());
    updateReader();
    selectWriter(writerKind);
    if (!m_impl->hasWriter() || m_writerKind != writerKind)
        return -2;

    vtkPolyData* data = reader->GetOutput();
    if (std::fabs(targetReduction) >= 1e-6)
    {
        selectFilter(kDecimation);
        if (!m_impl->filter)
            return -2;
        m_impl->filter->SetInputDataObject(0, data);
        setDecimation(m_impl->filter, targetReduction, featureAngle, splitAngle, splitting, preserveTopology,
                      boundaryVertexDeletion, maximumError);
        updateFilters();
        m_impl->decimateAgain(passes);
        data = polyOutput(m_impl->filter);
    }

    connectWriter(data);
    m_impl->setFileName(outputPath);
    m_fileType = fileType;
    m_impl->setFormat(fileType);
    write();
    if (!m_impl->wrote(outputPath))
    {
        m_logger->error("Mesh file " + outputPath + " not written");
        return kNotWritten;
    }
    return 0;
}

int vtkPolyToolComp::convertMeshFile(MeshFileConversion request)
{
    const std::string intermediate = request.inputPath + "tmp";
    std::error_code ec;
    // Only a file of ours may stand there; a folder is left alone and ends the conversion.
    if (fs::is_directory(fs::symlink_status(intermediate, ec)))
    {
        m_logger->error("Cannot convert " + request.inputPath + ": " + intermediate + " is a folder");
        return kNotWritten;
    }
    if (fs::exists(fs::symlink_status(intermediate, ec)))
        fs::remove(intermediate, ec);

    int result = filterMeshFile(request.inputPath, request.readerKind, intermediate, kStlWriter,
                                request.fileType, request.targetReduction, request.featureAngle,
                                request.splitAngle, request.splitting, request.preserveTopology,
                                request.boundaryVertexDeletion, request.maximumError, request.passes);
    if (result == 0)
    {
        TriangleMesh mesh;
        readStl(mesh, intermediate);
        if (request.smooth)
            smoothMesh(mesh, 20, 0.1);
        const bool scaled = std::fabs(request.scale - 1.0) > 1e-6;
        for (int i = 0; i < mesh.getNumberOfVertices(); ++i)
        {
            Point3 p = mesh.getVertex(i);
            if (scaled)
                p = Point3(p.x * request.scale, p.y * request.scale, p.z * request.scale);
            mesh.setVertex(i, request.transform.transformPoint(p));
        }
        if (request.writerKind == kStlWriter)
            result = writeStl(mesh, request.outputPath);
        else if (request.writerKind == kLegacyWriter)
            result = writeVtk(mesh, request.outputPath);
        else if (request.writerKind == kXmlWriter)
            result = writeVtp(mesh, request.outputPath);
    }
    if (fs::is_regular_file(fs::symlink_status(intermediate, ec)))
        fs::remove(intermediate, ec);
    return result;
}

int vtkPolyToolComp::reduceMesh(TriangleMesh& mesh, double targetReduction, double featureAngle,
                                double splitAngle, int splitting, int preserveTopology,
                                int boundaryVertexDeletion, double maximumError, int passes, int kind)
{
    selectFilter(kind == 11 ? 11 : kDecimation);
    if (!m_impl->filter)
        return -2;
    auto data = vtkSmartPointer<vtkPolyData>::New();
    triangleMeshToPolyData(mesh, data);
    mesh.clear();
    m_impl->filter->SetInputDataObject(0, data);
    setDecimation(m_impl->filter, targetReduction, featureAngle, splitAngle, splitting, preserveTopology,
                  boundaryVertexDeletion, maximumError);
    data = nullptr;
    updateFilters();
    m_impl->decimateAgain(passes);
    polyDataToTriangleMesh(polyOutput(m_impl->filter), mesh);
    return 0;
}

int vtkPolyToolComp::ruledSurface(std::vector<Polyline>& curves, TriangleMesh& mesh,
                                  const int subdivisions[2], bool flip, bool close)
{
    if (loftPolylineRows(curves, mesh, subdivisions, flip, close) == 0)
        return 0;
    m_logger->error("Problem boundary curves !!!");
    return -1;
}

int vtkPolyToolComp::ruledSurface(std::vector<Polyline>& curves, TriangleMesh& mesh, bool flip)
{
    return ruledSurface(curves, mesh, m_ruledSubdivisions, flip, false);
}

int vtkPolyToolComp::pipeAlongCurve(const std::vector<Point3>&, double, double, int, bool, TriangleMesh&, int,
                                    bool)
{
    return KTV_PENDING();
}

int vtkPolyToolComp::pipeAlongCurveWithRadii(const std::vector<Point3>&, const std::vector<double>&, double,
                                             int, bool, TriangleMesh&, int, bool)
{
    return KTV_PENDING();
}

int vtkPolyToolComp::buildPipe(const std::vector<Point3>&, double, bool, TriangleMesh&, int, bool,
                               const std::vector<double>&)
{
    return KTV_PENDING();
}

int vtkPolyToolComp::writeMesh(int writerKind, const TriangleMesh& mesh, const std::string& path)
{
    selectWriter(writerKind);
    if (!m_impl->hasWriter() || m_writerKind != writerKind)
        return -2;
    auto data = vtkSmartPointer<vtkPolyData>::New();
    triangleMeshToPolyDataFloat(mesh, data);
    m_impl->setFileName(path);
    m_impl->setFormat(m_fileType);
    connectWriter(data);
    write();
    if (m_impl->wrote(path))
        return 0;
    m_logger->error("Mesh file " + path + " not written");
    return kNotWritten;
}

int vtkPolyToolComp::writeStl(const TriangleMesh& mesh, const std::string& path)
{
    return writeMesh(kStlWriter, mesh, path);
}

int vtkPolyToolComp::writeVtk(const TriangleMesh& mesh, const std::string& path)
{
    return writeMesh(kLegacyWriter, mesh, path);
}

int vtkPolyToolComp::writeVtp(const TriangleMesh& mesh, const std::string& path)
{
    return writeMesh(kXmlWriter, mesh, path);
}

} // namespace KTV

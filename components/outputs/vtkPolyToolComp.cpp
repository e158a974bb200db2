/*
 * Reads triangle meshes from STL files, decimates, transforms and rewrites them through VTK, and
 * builds tube meshes around curves. The VTK reader, filter and writer are created on demand by
 * kind number and kept until another kind is asked for, so an instance carries state from call to
 * call. File conversion decimates into an intermediate STL file, loads that back, changes the
 * vertices and writes the result in the format remembered from the first step. A writer must be
 * selected and given its input, name and format before it is run. The pipe code interpolates the
 * given points, samples the curve, sets a ring round each sample and lofts neighbouring rings into
 * bands.
 */
#include "components/outputs/vtkPolyToolComp.h"

#include "geometry/curves/CircularArc.h"
#include "geometry/curves/Polygon.h"
#include "geometry/curves/Polyline.h"
#include "geometry/curves/PolylineProcessing.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vtk/MeshFilters.h"
#include "geometry/vtk/VtkConversions.h"
#include "geometry/vtk/vtkDataProcess.h"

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

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace KTV
{

namespace
{
// Filters, readers and writers share one numbering without overlap, but the current kind of each
// is tracked in its own member.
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
    // Any filter other than vtkDecimatePro is left untouched, so callers need not check the type
    // first.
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

// Null when there is no algorithm or when its first output is not poly data.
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
    // Filled only for the cut chain, in data flow order; the single filter stays empty then, and
    // the chain is empty while a single filter is in use.
    std::vector<vtkSmartPointer<vtkAlgorithm>> chain;
    // At most one of the three writers is set, because selectWriter releases the old one before it
    // creates another. The methods below can therefore test each in turn and act on the one that
    // is there.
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
        // The codes are merged with OR, so the result is useful only as zero or not zero.
        unsigned long error = 0;
        if (stlWriter)
            error |= stlWriter->GetErrorCode();
        if (legacyWriter)
            error |= legacyWriter->GetErrorCode();
        if (xmlWriter)
            error |= xmlWriter->GetErrorCode();
        // With an error code argument the file test does not throw; a path that cannot be examined
        // counts as not written.
        std::error_code ec;
        return error == 0 && fs::is_regular_file(path, ec);
    }
    // The file type on the STL and legacy writers, the data mode on the XML writer.
    void setFormat(int fileType)
    {
        // A file type of 1 means text, and every other value means binary.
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
    // Expects the filter to have run once already, so passes counts that run too: 3 passes add two
    // more, and 1 or less adds none. Each pass applies the target to what the last one left: with
    // a target of 0.5 that is reached each time, 1000 triangles become 500, 250 and then 125.
    void decimateAgain(int passes)
    {
        for (int pass = 1; pass < passes; ++pass)
        {
            // The filter overwrites its own output when it runs, so that output cannot also serve
            // as its input. The deep copy gives each pass separate data to read.
            auto copy = vtkSmartPointer<vtkPolyData>::New();
            copy->DeepCopy(polyOutput(filter));
            filter->SetInputDataObject(0, copy);
            filter->Update();
        }
    }
};

// The Impl is created here and the methods use it without a null check.
vtkPolyToolComp::vtkPolyToolComp()
    : m_logger(std::make_shared<Logger>("morvane.zpr.components.vtkpolytoolcomp")),
      m_impl(std::make_unique<Impl>())
{
}

// Defaulted here rather than in the class because the unique pointer needs the complete Impl type
// to delete it.
vtkPolyToolComp::~vtkPolyToolComp() = default;

vtkAlgorithmOutput* vtkPolyToolComp::getOutputPort(int port)
{
    return m_impl->filter ? m_impl->filter->GetOutputPort(port) : nullptr;
}

vtkDataObject* vtkPolyToolComp::getOutput()
{
    return m_impl->filter ? m_impl->filter->GetOutputDataObject(0) : nullptr;
}

// Takes the current output object of another filter component, not a pipeline connection, so a
// later change of filter over there has to be passed on by another call. A null component, one of
// another type or one without output leaves the present input as it is.
void vtkPolyToolComp::setInputFrom(Component* component)
{
    auto* source = dynamic_cast<FilterComp*>(component);
    vtkDataObject* data = source ? source->getOutput() : nullptr;
    if (!data)
        return;
    // Only the first link of the chain takes outside data; the others are fed by the connections
    // made in selectFilter.
    if (m_filterKind == kCutChain && !m_impl->chain.empty())
        m_impl->chain.front()->SetInputDataObject(0, data);
    else if (m_impl->filter)
        m_impl->filter->SetInputDataObject(0, data);
}

void vtkPolyToolComp::updateFilters()
{
    if (m_impl->filter)
        m_impl->filter->Update();
    // The links run in data flow order, so each finds its upstream neighbour already up to date.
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

// Makes the filter for a kind, or keeps the present one with its settings and input if the kind is
// unchanged. A kind without a case leaves both filter and chain empty, which the decimating
// callers detect by testing the filter and answer with -2.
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
        // Contours at the single value 0, the surface where the scalar field changes sign.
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
        // Cuts the surface, joins the cut segments into longer lines, passes them through
        // vtkDataProcess and ends in a triangle filter.
        m_impl->chain = {vtkSmartPointer<vtkCutter>::New(), vtkSmartPointer<vtkStripper>::New(),
                         vtkSmartPointer<vtkDataProcess>::New(), vtkSmartPointer<vtkTriangleFilter>::New()};
        for (std::size_t i = 1; i < m_impl->chain.size(); ++i)
            m_impl->chain[i]->SetInputConnection(m_impl->chain[i - 1]->GetOutputPort(0));
        // The kind is stored here as well because this case returns before the common assignment
        // at the end.
        m_filterKind = kind;
        return;
    }
    default:
        return;
    }
    m_impl->filter = filter;
    m_filterKind = kind;
}

// Reuses the writer if the kind is unchanged. For an unknown kind the old writer is still released
// and the stored kind is not updated, so callers check both that a writer exists and that the
// stored kind is the one they asked for.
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

// The writer keeps its own reference to the data, so a caller may let go of its pointer
// afterwards.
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
    // A reader of another kind is replaced, which also drops the data it had loaded.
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

// Reads an STL file, decimates it if asked and writes the result. Returns 0 on success, -1 if the
// reader kind is not the STL one, -2 if no reader, writer or filter could be made, and -4 if the
// file was not written.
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
        // The plain source is accepted as a kind but cannot read a file, so it ends in the -1
        // below, while an unknown kind leaves no reader and ends in -2.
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
    // The writer is checked before the decimation, so an unsupported kind fails without that work
    // being done.
    selectWriter(writerKind);
    if (!m_impl->hasWriter() || m_writerKind != writerKind)
        return -2;

    // With a reduction of practically zero this stays the reader's own output, and the mesh is
    // written without passing through the filter.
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
    // Kept beyond this call: writeMesh takes its format from here, which is how the requested file
    // type reaches the final file of a conversion.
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
    // The suffix is added to the whole name, so part.stl gives part.stltmp in the same folder,
    // which must therefore be writable.
    const std::string intermediate = request.inputPath + "tmp";
    std::error_code ec;
    // Only a file of ours may stand there; a folder is left alone and ends the conversion.
    if (fs::is_directory(fs::symlink_status(intermediate, ec)))
    {
        m_logger->error("Cannot convert " + request.inputPath + ": " + intermediate + " is a folder");
        return kNotWritten;
    }
    // A leftover would satisfy the file check after writing even if nothing new was written, so it
    // goes first. The link itself is examined, not its target, so a symbolic link is removed and
    // what it points to stays.
    if (fs::exists(fs::symlink_status(intermediate, ec)))
        fs::remove(intermediate, ec);

    // The intermediate is STL whatever the requested output, because readStl has to load it again.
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
        // Scaling comes before the transform, so the translation part of the transform is not
        // scaled. With a scale of 2 the point (1, 2, 3) becomes (2, 4, 6) and is then transformed.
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
    // Also reached when the first step failed, so a partly written intermediate does not stay
    // behind. A failed removal does not change the result.
    if (fs::is_regular_file(fs::symlink_status(intermediate, ec)))
        fs::remove(intermediate, ec);
    return result;
}

// Decimates the mesh in place. It is converted to poly data, emptied and refilled from the last
// pass; when no filter is available the method returns -2 before the mesh has been touched.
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
    // From here on only the filter holds the input, so the original can be freed as soon as a
    // further pass replaces it.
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

// Uses the component's stored subdivisions and leaves the rows unclosed.
int vtkPolyToolComp::ruledSurface(std::vector<Polyline>& curves, TriangleMesh& mesh, bool flip)
{
    return ruledSurface(curves, mesh, m_ruledSubdivisions, flip, false);
}

namespace
{
// Closed curves whose ends lie closer than this are closed by moving the last point.
constexpr double kCloseGap = 0.008;

// count parameters spread evenly over the curve, both ends included.
std::vector<Point3> sampleCurve(const InterpolatedCurve& curve, int count)
{
    PointVector samples;
    curve.samplePoints(count, samples, curve.getStartParameter(), curve.getEndParameter());
    return samples.getPoints();
}

// A direction across t (for a two-point pipe, which has no bend to take a normal from).
Vector3 anyNormal(const Vector3& t)
{
    // The cross product vanishes when t runs along x, so y is tried then: (1, 0, 0) gives (0, 0,
    // 1). The limit assumes that t has unit length.
    Vector3 n = t.cross(Vector3(1, 0, 0));
    if (n.length() < 1e-6)
        n = t.cross(Vector3(0, 1, 0));
    return n.getNormalized();
}

// Tangents and normals along the line (see buildPipe).
void pipeFrames(const std::vector<Point3>& p, bool closed, double eps, std::vector<Vector3>& tangents,
                std::vector<Vector3>& normals)
{
    const std::size_t n = p.size();
    tangents.assign(n, Vector3(0, 0, 1));
    normals.assign(n, Vector3(1, 0, 0));
    std::size_t reference = 1;
    bool found = false;
    for (std::size_t i = 1; i + 1 < n; ++i)
    {
        const Vector3 a = Vector3(p[i] - p[i - 1]).getNormalized();
        Vector3 b = Vector3(p[i + 1] - p[i]).getNormalized();
        tangents[i] = Vector3(a + b).getNormalized();
        normals[i] = a.cross(b);
        if (normals[i].length() < 2e-6)
        {
            // Segments in line have no usable cross product, so the second one is tilted slightly.
            // For two segments along x and eps 0.05 the normal becomes (0, -0.05, 0.05).
            b = Vector3(b + Triplet(eps, eps, eps));
            normals[i] = a.cross(b);
        }
        else if (!found)
        {
            // The first real bend sets the side that all normals are turned to; without one, point
            // 1 is used.
            reference = i;
            found = true;
        }
    }
    const Vector3 first = Vector3(p[1] - p[0]).getNormalized();
    const Vector3 last = Vector3(p[n - 1] - p[n - 2]).getNormalized();
    // Both ends of a closed line share one tangent, averaged over the last and first segments, so
    // the pipe has no kink at the seam.
    tangents[0] = closed ? Vector3(last + first).getNormalized() : first;
    tangents[n - 1] = closed ? tangents[0] : last;
    if (n == 2)
    {
        normals[0] = normals[1] = anyNormal(tangents[0]);
        return;
    }
    // The end points have no bend of their own and borrow the normal of their neighbour.
    normals[0] = normals[1];
    normals[n - 1] = normals[n - 2];
    const Vector3 base = normals[std::min(reference, n - 1)];
    // The cross product changes sign where the line bends the other way. Turning those normals
    // round keeps neighbouring rings from starting on opposite sides.
    for (std::size_t i = 0; i < n; ++i)
        if (i != reference && normals[i].dot(base) < 0.0)
            normals[i] = Vector3(-normals[i]);
}
} // namespace

int vtkPolyToolComp::pipeAlongCurve(const std::vector<Point3>& points, double radius, double samplingFactor,
                                    int degree, bool closed, TriangleMesh& mesh, int sides, bool caps)
{
    const int n = static_cast<int>(points.size());
    // A curve of degree d needs d + 1 points, so a cubic needs four.
    if (n < degree + 1)
        return -1;
    std::vector<Point3> list = points;
    if (closed)
    {
        // A gap of 0.005 is closed by moving the last point, which avoids a tiny final segment; a
        // gap of 0.5 gets the first point appended instead. Below 1e-6 the ends count as equal.
        const double gap = distance(list.front(), list.back());
        if (gap > 1e-6 && gap < kCloseGap)
            list.back() = list.front();
        else if (gap > 1e-6)
            list.push_back(list.front());
    }
    const InterpolatedCurve curve(degree, PointVector(list), closed, nullptr, nullptr);
    // Counts the points as given, without one appended for closing, and drops fractions: 5 points
    // and a factor of 2.5 give 10 samples.
    const int count = static_cast<int>((n - 1) * samplingFactor);
    buildPipe(sampleCurve(curve, count), radius, closed, mesh, sides, caps, {});
    return 0;
}

int vtkPolyToolComp::pipeAlongCurveWithRadii(const std::vector<Point3>& points,
                                             const std::vector<double>& radii, double samplingFactor,
                                             int degree, bool closed, TriangleMesh& mesh, int sides,
                                             bool caps)
{
    const int n = static_cast<int>(points.size());
    if (n < degree + 1 || radii.size() != points.size())
        return -1;
    std::vector<Point3> list = points;
    std::vector<double> listRadii = radii;
    if (closed && distance(list.front(), list.back()) > 1e-6)
    {
        // Points and radii must stay the same length, so the first radius is repeated together
        // with the first point.
        list.push_back(list.front());
        listRadii.push_back(listRadii.front());
    }
    // The radius along the arc length as a second curve over the same parameters.
    std::vector<Point3> profile;
    double arc = 0.0;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (i > 0)
            arc += distance(list[i - 1], list[i]);
        // Stores distance as x and radius as y. Points (0, 0, 0), (3, 0, 0), (3, 4, 0) with radii
        // 1, 2, 1 give (0, 1), (3, 2), (7, 1), and the sampled y is the radius.
        profile.emplace_back(arc, listRadii[i], 0.0);
    }
    const InterpolatedCurve curve(degree, PointVector(list), closed, nullptr, nullptr);
    // Open even for a closed pipe, because the arc length keeps growing and does not return to its
    // start.
    const InterpolatedCurve radiusCurve(degree, PointVector(profile), false, nullptr, nullptr);
    const int count = static_cast<int>((n - 1) * samplingFactor);
    std::vector<double> sampledRadii;
    for (const Point3& p : sampleCurve(radiusCurve, count))
        sampledRadii.push_back(p.y);
    // Both curves are sampled with the same count, so each radius belongs to the point with the
    // same index.
    buildPipe(sampleCurve(curve, count), radii.front(), closed, mesh, sides, caps, sampledRadii);
    return 0;
}

// Merges the pipe's surface into the mesh, which is not cleared first. Returns -1 for fewer than
// two points or three sides. The single radius applies everywhere unless a list matching the
// samples is given.
int vtkPolyToolComp::buildPipe(const std::vector<Point3>& samples, double radius, bool closed,
                               TriangleMesh& mesh, int sides, bool caps, const std::vector<double>& radii)
{
    Polyline line(samples, closed);
    line.updateClosure();
    const std::vector<Point3>& p = line.getPoints();
    const std::size_t n = p.size();
    if (n < 2 || sides < 3)
        return -1;

    std::vector<double> r;
    if (!radii.empty() && radii.size() == samples.size())
    {
        // Closing the line may have changed its number of points. With 10 radii, 11 points get the
        // single radius added and 9 points lose the last one; any larger difference drops the list
        // in favour of the single radius.
        r = radii;
        if (r.size() + 1 == n)
            r.push_back(radius);
        else if (r.size() == n + 1)
            r.pop_back();
        else if (r.size() != n)
            r.clear();
    }
    if (r.empty())
        r.assign(n, radius);
    // Tilt for straight stretches, a twentieth of the smallest radius: 0.05 for a radius of 1.
    const double eps = std::min(*std::min_element(r.begin(), r.end()), 1000000.0) / 20.0;

    std::vector<Vector3> tangents;
    std::vector<Vector3> normals;
    pipeFrames(p, closed, eps, tangents, normals);

    std::vector<Polyline> rings;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (closed && i + 1 == n)
        {
            // The seam reuses the first ring so that the last band ends exactly where the first
            // began. As a copy it can be given another start point below without altering ring 0.
            rings.push_back(rings.front());
            break;
        }
        // The ring lies across the tangent, which is the frame's z axis, with the line point as
        // origin; the arc's own centre is therefore zero.
        const Vector3 x = normals[i].cross(tangents[i]);
        const CoordinateFrame frame(x, tangents[i].cross(x), tangents[i], p[i]);
        const CircularArc arc(Point3(0, 0, 0), r[i], 0.0, 2.0 * M_PI, &frame);
        PointVector ring;
        arc.samplePoints(sides, ring, nullptr);
        Polyline loop(ring.getPoints(), true);
        loop.close();
        rings.push_back(loop);
    }

    const int subdivisions[2] = {1, 1};
    // The order matters: ring B is renumbered to suit A and then becomes A for the next band, so
    // the alignment is carried along from ring 0.
    for (std::size_t i = 0; i + 1 < rings.size(); ++i)
    {
        Polyline& a = rings[i];
        Polyline& b = rings[i + 1];
        if (a.size() < 2 || b.size() < 2)
            continue;
        // Start B at the point that faces A's first point across the axis between the centres.
        const Point3 centreA = p[i];
        const Vector3 axis = Vector3(p[i + 1] - centreA).getNormalized();
        const Vector3 toFirst = Vector3(a.getPoint(0) - centreA).getNormalized();
        const Vector3 side = axis.cross(toFirst).getNormalized();
        const CoordinateFrame local(side.cross(axis), side, axis, centreA);
        // Drops the sideways part, leaving only the plane through the axis and A's first point.
        auto flat = [&local](const Point3& q)
        {
            Point3 l = local.toLocalPoint(q);
            l.y = 0.0;
            return Vector3(l);
        };
        const Vector3 start = flat(a.getPoint(0));
        int best = 0;
        double bestAngle = 1e300;
        // The smallest angle wins. With A's first point at (1, 0, 0) and B centred at (0, 0, 5),
        // B's point (1, 0, 5) gives about 79 degrees, (0, 1, 5) gives 90 and (-1, 0, 5) about 101.
        // The closing point is passed over because it repeats the first.
        for (int j = 0; j + 1 < b.size(); ++j)
        {
            const double angle = start.angle(flat(b.getPoint(j)));
            if (angle < bestAngle)
            {
                bestAngle = angle;
                best = j;
            }
        }
        // Opened before the start moves and closed afterwards, so that the ring closes on its new
        // first point.
        b.open();
        b.setStartIndex(best);
        b.close();
        // A band that cannot be lofted is left out, and the remaining ones are still added.
        TriangleMesh band;
        if (loftPolylineRows({a, b}, band, subdivisions, false, false) == 0)
            mesh.merge(band);
    }

    if (caps && !closed)
    {
        // The caps face outwards: against the direction of travel at the start and along it at the
        // end.
        const Vector3 down = Vector3(-tangents.front());
        const Vector3 up = tangents.back();
        const std::pair<const Polyline*, const Vector3*> ends[] = {{&rings.front(), &down},
                                                                   {&rings.back(), &up}};
        for (const auto& [ring, normal] : ends)
        {
            TriangleMesh cap;
            if (Polygon(ring->getPoints(), true).tesselate(cap, normal, 1) == 0)
                mesh.merge(cap);
        }
    }
    return 0;
}

// Common path of the three writers below. Returns -2 if no writer of that kind can be made and -4
// if the file was not written.
int vtkPolyToolComp::writeMesh(int writerKind, const TriangleMesh& mesh, const std::string& path)
{
    selectWriter(writerKind);
    if (!m_impl->hasWriter() || m_writerKind != writerKind)
        return -2;
    auto data = vtkSmartPointer<vtkPolyData>::New();
    triangleMeshToPolyDataFloat(mesh, data);
    m_impl->setFileName(path);
    // Uses the file type of the last filterMeshFile call that got as far as writing, or the
    // member's initial value if there was none.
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

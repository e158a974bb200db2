/*
 * Checks the mesh tool by its results: files it writes are read back with VTK's own readers or
 * looked at byte by byte, and meshes it builds are compared by counts and by distance from the
 * ideal shape. Most inputs are VTK spheres turned into triangle meshes, written into a temporary
 * folder that each test makes for itself. Success is 0 throughout, while negative codes tell the
 * failures apart, and the tests also check what a failure leaves behind. A component keeps its
 * file type between calls, so tests that vary it take a fresh component for each case.
 */
#include "components/outputs/vtkPolyToolComp.h"
#include "geometry/curves/Polyline.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"

#include <gtest/gtest.h>

#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkSTLReader.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>
#include <vtkXMLPolyDataReader.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace KTV;

namespace
{
// The process id in the name keeps test programs running side by side apart, and the constructor
// wipes what a crashed run with the same id may have left. Two objects alive in one process would
// share the path, and the first to be destroyed would delete it for both.
struct TempFolder
{
    TempFolder() : path(fs::temp_directory_path() / ("ktv-polytool-" + std::to_string(::getpid())))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
    fs::path path;
};

// The resolution sets the triangle count: VTK's closed sphere has 2 * n * (n - 2) triangles when
// both resolutions are n, so 12 gives 240 and 40 gives 3040.
TriangleMesh sphere(int resolution)
{
    auto source = vtkSmartPointer<vtkSphereSource>::New();
    source->SetRadius(5.0);
    source->SetThetaResolution(resolution);
    source->SetPhiResolution(resolution);
    source->Update();
    TriangleMesh mesh;
    polyDataToTriangleMesh(source->GetOutput(), mesh);
    return mesh;
}

// Returns up to count bytes from the start of the file. If the file is shorter, gcount() trims the
// text to what was read, and a file that cannot be opened gives an empty string.
std::string head(const std::string& path, std::size_t count)
{
    std::ifstream in(path, std::ios::binary);
    std::string text(count, '\0');
    in.read(&text[0], static_cast<std::streamsize>(count));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// Polygon count of a file read back by VTK's reader of its format.
vtkIdType polygonsOf(const std::string& path)
{
    const std::string extension = fs::path(path).extension().string();
    // A plain pointer to the output of one of the readers, which owns it. That is why all three
    // readers are made outside the branches: they must live until the polygons have been counted.
    vtkPolyData* data = nullptr;
    auto stl = vtkSmartPointer<vtkSTLReader>::New();
    auto legacy = vtkSmartPointer<vtkPolyDataReader>::New();
    auto xml = vtkSmartPointer<vtkXMLPolyDataReader>::New();
    if (extension == ".stl" || extension == ".stltmp")
    {
        stl->SetFileName(path.c_str());
        stl->Update();
        data = stl->GetOutput();
    }
    else if (extension == ".vtk")
    {
        legacy->SetFileName(path.c_str());
        legacy->Update();
        data = legacy->GetOutput();
    }
    else
    {
        xml->SetFileName(path.c_str());
        xml->Update();
        data = xml->GetOutput();
    }
    return data->GetNumberOfPolys();
}

Polyline line(const std::vector<Point3>& points)
{
    return Polyline(points, false);
}

// The last of the count points repeats the first exactly. For count 9 the index 8 wraps to 0 and
// gives angle 0, where computing the cosine and sine of a full turn would leave a rounding gap.
// count must be at least 2, since count - 1 is a divisor.
std::vector<Point3> circle(int count, double z)
{
    std::vector<Point3> points;
    for (int i = 0; i < count; ++i)
    {
        const double a = 2.0 * M_PI * (i % (count - 1)) / (count - 1);
        points.emplace_back(std::cos(a), std::sin(a), z);
    }
    return points;
}
} // namespace

// Without any setting the component writes binary. STL is written both first and last to show that
// using the other formats in between does not disturb it.
TEST(vtkPolyToolComp, FreshComponentWritesBinaryFilesOfEachFormat)
{
    TempFolder folder;
    const TriangleMesh mesh = sphere(12);
    vtkPolyToolComp tool;
    ASSERT_EQ(tool.writeStl(mesh, folder.file("a.stl")), 0);
    ASSERT_EQ(tool.writeVtk(mesh, folder.file("a.vtk")), 0);
    ASSERT_EQ(tool.writeVtp(mesh, folder.file("a.vtp")), 0);
    ASSERT_EQ(tool.writeStl(mesh, folder.file("b.stl")), 0) << "the STL writer comes back after the others";

    const auto triangles = static_cast<std::uintmax_t>(mesh.getNumberOfTriangles());
    // Binary STL has an 80-byte header, a 4-byte count and 50 bytes per triangle, so the 240
    // triangles of this sphere take 12084 bytes.
    EXPECT_EQ(fs::file_size(folder.path / "a.stl"), 84 + 50 * triangles) << "binary STL";
    // An ASCII STL opens with the word "solid", which makes its absence a second sign of the
    // binary form.
    EXPECT_NE(head(folder.file("a.stl"), 5), "solid");
    const std::string legacy = head(folder.file("a.vtk"), 200);
    // The 27 characters include the line break, so the format version in the legacy header is
    // pinned exactly.
    EXPECT_EQ(legacy.substr(0, 27), "# vtk DataFile Version 4.2\n");
    EXPECT_NE(legacy.find("\nBINARY\n"), std::string::npos);
    EXPECT_NE(head(folder.file("a.vtp"), 2000).find("format=\"binary\""), std::string::npos);
    for (const char* name : {"a.stl", "a.vtk", "a.vtp", "b.stl"})
        EXPECT_EQ(polygonsOf(folder.file(name)), static_cast<vtkIdType>(triangles)) << name;
}

// The writers do not create folders. The failure is not remembered either: the same component
// writes normally straight afterwards.
TEST(vtkPolyToolComp, WritesIntoAMissingFolderAnswerMinusFour)
{
    TempFolder folder;
    const TriangleMesh mesh = sphere(8);
    vtkPolyToolComp tool;
    EXPECT_EQ(tool.writeStl(mesh, folder.file("missing/a.stl")), -4);
    EXPECT_EQ(tool.writeVtk(mesh, folder.file("missing/a.vtk")), -4);
    EXPECT_EQ(tool.writeVtp(mesh, folder.file("missing/a.vtp")), -4);
    EXPECT_FALSE(fs::exists(folder.path / "missing"));
    EXPECT_EQ(tool.writeStl(mesh, folder.file("a.stl")), 0) << "a later write succeeds";
}

TEST(vtkPolyToolComp, RuledSurfacesBetweenCurves)
{
    const struct
    {
        std::vector<std::vector<Point3>> curves;
        // The first number divides each curve along its length, the second divides the gap between
        // the curves. With (2, 3) each curve gets 3 points and there are 4 curves, hence 12
        // vertices and 2 * 3 quads, or 12 triangles.
        int subdivisions[2];
        int result;
        int vertices;
        int triangles;
    } cases[] = {
        // 5 and 7 points: only the first 5 of each are used.
        {{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}},
          {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}, {6, 1, 0}}},
         {1, 1},
         0,
         10,
         8},
        // Two closed circles of 9 points: 8 vertices each, the last quad wraps.
        {{circle(9, 0.0), circle(9, 1.0)}, {1, 1}, 0, 16, 16},
        // Subdivisions (2, 3) on two straight 2-point curves: 4 curves of 3 points.
        {{{{0, 0, 0}, {2, 0, 0}}, {{0, 4, 0}, {2, 4, 0}}}, {2, 3}, 0, 12, 12},
        // A curve of one point.
        {{{{0, 0, 0}}, {{0, 1, 0}, {1, 1, 0}}}, {1, 1}, -1, 0, 0},
    };
    for (const auto& c : cases)
    {
        std::vector<Polyline> curves;
        for (const auto& points : c.curves)
            curves.push_back(line(points));
        TriangleMesh mesh;
        vtkPolyToolComp tool;
        EXPECT_EQ(tool.ruledSurface(curves, mesh, c.subdivisions, false, false), c.result);
        // For the one-point curve this also checks that a refused call leaves the new mesh empty.
        EXPECT_EQ(mesh.getNumberOfVertices(), c.vertices);
        EXPECT_EQ(mesh.getNumberOfTriangles(), c.triangles);
    }

    // The short form uses subdivisions (1, 1) and no closing; flip reverses the triangles.
    std::vector<Polyline> curves{line({{0, 0, 0}, {1, 0, 0}}), line({{0, 1, 0}, {1, 1, 0}})};
    TriangleMesh plain;
    TriangleMesh flipped;
    vtkPolyToolComp tool;
    ASSERT_EQ(tool.ruledSurface(curves, plain, false), 0);
    ASSERT_EQ(tool.ruledSurface(curves, flipped, true), 0);
    ASSERT_EQ(plain.getNumberOfTriangles(), 2);
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    plain.getTriangle(0, a, b, c);
    flipped.getTriangle(0, d, e, f);
    // Flipping keeps the first corner and swaps the other two, which turns the triangle's normal
    // around.
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({d, f, e}));
}

// Passes multiply: at a reduction of 0.5, one pass leaves half the triangles and two leave a
// quarter. From 3040 that is about 760, and the tolerance of 3 percent of the start allows some 91
// either way. Kinds 12 and 3 are accepted, while 11 answers -2.
TEST(vtkPolyToolComp, ReduceMeshDecimatesOncePerPass)
{
    const TriangleMesh original = sphere(40);
    const int start = original.getNumberOfTriangles();
    const struct
    {
        int passes;
        int kind;
        double expectedShare;
    } cases[] = {{1, 12, 0.5}, {2, 12, 0.25}, {1, 3, 0.5}};
    for (const auto& c : cases)
    {
        // reduceMesh() works in place, so each row starts from its own copy of the sphere.
        TriangleMesh mesh = original;
        vtkPolyToolComp tool;
        ASSERT_EQ(tool.reduceMesh(mesh, 0.5, 15.0, 75.0, 1, 1, 0, 0.001, c.passes, c.kind), 0);
        EXPECT_NEAR(mesh.getNumberOfTriangles(), c.expectedShare * start, 0.03 * start) << c.passes;
    }
    TriangleMesh mesh = original;
    vtkPolyToolComp tool;
    EXPECT_EQ(tool.reduceMesh(mesh, 0.5, 15.0, 75.0, 1, 1, 0, 0.001, 1, 11), -2);
    EXPECT_EQ(mesh.getNumberOfTriangles(), start) << "untouched";
}

// Runs a file through reading, decimating and writing. Reader kind 17 reads the STL, and writer
// kinds 15, 13 and 14 give STL, legacy VTK and VTP. The refused rows separate the codes: reader 16
// gives -1, reader 3 and writer 99 give -2, and a missing output folder gives -4.
TEST(vtkPolyToolComp, FilterMeshFileReadsDecimatesAndWrites)
{
    TempFolder folder;
    const TriangleMesh mesh = sphere(30);
    {
        vtkPolyToolComp writer;
        ASSERT_EQ(writer.writeStl(mesh, folder.file("in.stl")), 0);
    }
    const std::string in = folder.file("in.stl");
    const struct
    {
        int readerKind;
        int writerKind;
        int fileType;
        double reduction;
        std::string output;
        int result;
        double share;
    } cases[] = {
        {17, 15, 2, 0.0, "same.stl", 0, 1.0},     {17, 13, 2, 0.5, "half.vtk", 0, 0.5},
        {17, 14, 1, 0.0, "ascii.vtp", 0, 1.0},    {16, 15, 2, 0.0, "plain.stl", -1, 0.0},
        {3, 15, 2, 0.0, "none.stl", -2, 0.0},     {17, 99, 2, 0.0, "nowriter.stl", -2, 0.0},
        {17, 15, 2, 0.0, "no/such.stl", -4, 0.0},
    };
    for (const auto& c : cases)
    {
        // A new component for each row, because the file type of one call would otherwise carry
        // over into the next.
        vtkPolyToolComp tool;
        EXPECT_EQ(tool.filterMeshFile(in, c.readerKind, folder.file(c.output), c.writerKind, c.fileType,
                                      c.reduction, 15.0, 75.0, 1, 1, 0, 0.001, 1),
                  c.result)
            << c.output;
        // A failed row must leave no output file, and with none to read back the polygon count is
        // skipped.
        if (c.result != 0)
        {
            EXPECT_FALSE(fs::exists(folder.path / c.output)) << c.output;
            continue;
        }
        EXPECT_NEAR(polygonsOf(folder.file(c.output)), c.share * mesh.getNumberOfTriangles(),
                    0.03 * mesh.getNumberOfTriangles())
            << c.output;
    }
    EXPECT_NE(head(folder.file("ascii.vtp"), 2000).find("format=\"ascii\""), std::string::npos);

    // The file type stays with the component: its next STL is ASCII.
    vtkPolyToolComp tool;
    // File type 1 selects ASCII. writeStl() below has no parameter for it, so the "solid" at the
    // start of again.stl can come only from the type kept by this call.
    ASSERT_EQ(
        tool.filterMeshFile(in, 17, folder.file("ascii.stl"), 15, 1, 0.0, 15.0, 75.0, 1, 1, 0, 0.001, 1), 0);
    ASSERT_EQ(tool.writeStl(mesh, folder.file("again.stl")), 0);
    EXPECT_EQ(head(folder.file("ascii.stl"), 5), "solid");
    EXPECT_EQ(head(folder.file("again.stl"), 5), "solid");
}

// The conversion goes through an intermediate file named after the input with "tmp" added, here
// in.stltmp. Each step checks that name as well as the result, since the file must be gone after
// success and after failure.
TEST(vtkPolyToolComp, ConvertMeshFileScalesMovesAndLeavesNoIntermediate)
{
    TempFolder folder;
    const TriangleMesh mesh = sphere(16);
    const std::string in = folder.file("in.stl");
    {
        vtkPolyToolComp writer;
        ASSERT_EQ(writer.writeStl(mesh, in), 0);
    }
    // A row-major matrix with the translation in the fourth column, so this moves the mesh by 100
    // along x and does nothing else.
    const double moved[16] = {1, 0, 0, 100, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    MeshFileConversion request;
    request.inputPath = in;
    request.outputPath = folder.file("out.vtk");
    request.writerKind = 13;
    request.scale = 25.4;
    request.transform = XForm(moved);

    // A stale intermediate file is replaced; a folder there stops the conversion.
    std::ofstream(in + "tmp") << "stale";
    vtkPolyToolComp tool;
    ASSERT_EQ(tool.convertMeshFile(request), 0);
    EXPECT_FALSE(fs::exists(in + "tmp"));
    auto reader = vtkSmartPointer<vtkPolyDataReader>::New();
    reader->SetFileName(request.outputPath.c_str());
    reader->Update();
    double bounds[6];
    reader->GetOutput()->GetBounds(bounds);
    // Starting from zero is enough because the sphere lies around the origin and so has vertices
    // on both sides of it. The limits are taken from the mesh, as a faceted sphere need not reach
    // its full radius along x.
    double low = 0.0;
    double high = 0.0;
    for (int i = 0; i < mesh.getNumberOfVertices(); ++i)
    {
        low = std::min(low, mesh.getVertex(i).x);
        high = std::max(high, mesh.getVertex(i).x);
    }
    // Scaling comes before the move: a vertex at x = 1 lands at 100 + 25.4 = 125.4, whereas moving
    // first would put it at 2565.4. The tolerance leaves room for the single-precision coordinates
    // of the STL input.
    EXPECT_NEAR(bounds[0], 100.0 + 25.4 * low, 1e-3);
    EXPECT_NEAR(bounds[1], 100.0 + 25.4 * high, 1e-3);
    EXPECT_EQ(reader->GetOutput()->GetNumberOfPolys(), mesh.getNumberOfTriangles());

    // The output folder is missing, so the final write fails with -4, and the intermediate file
    // must still be cleaned up.
    request.outputPath = folder.file("missing/out.stl");
    request.writerKind = 15;
    EXPECT_EQ(tool.convertMeshFile(request), -4);
    EXPECT_FALSE(fs::exists(in + "tmp"));

    request.inputPath = folder.file("absent.stl");
    request.outputPath = folder.file("out2.stl");
    // Any non-zero code will do for an absent input; the exact value is not pinned.
    EXPECT_NE(vtkPolyToolComp().convertMeshFile(request), 0);
    EXPECT_FALSE(fs::exists(folder.file("absent.stltmp")));

    request.inputPath = in;
    // A folder now occupies the intermediate name. The conversion has to stop with -4, leave the
    // folder alone and write no output.
    fs::create_directory(in + "tmp");
    EXPECT_EQ(vtkPolyToolComp().convertMeshFile(request), -4);
    EXPECT_TRUE(fs::is_directory(in + "tmp")) << "a folder is never removed";
    EXPECT_FALSE(fs::exists(folder.file("out2.stl")));
}

// Compares triangle counts and not vertices: STL stores three corners for each triangle without
// sharing, so a vertex count would depend on how the reader merges them.
TEST(vtkPolyToolComp, ReadStlFillsTheMesh)
{
    TempFolder folder;
    const TriangleMesh mesh = sphere(10);
    vtkPolyToolComp tool;
    ASSERT_EQ(tool.writeStl(mesh, folder.file("s.stl")), 0);
    TriangleMesh read;
    EXPECT_EQ(tool.readStl(read, folder.file("s.stl")), 0);
    EXPECT_EQ(read.getNumberOfTriangles(), mesh.getNumberOfTriangles());
}

namespace
{
// Largest distance of a vertex from where the tube's surface should be: radiusAt(p) from the
// centre line point nearest to p, given by axisPoint.
template <typename Axis, typename Radius>
double surfaceError(const TriangleMesh& mesh, Axis axisPoint, Radius radiusAt, bool skipAxis)
{
    // Keeps the worst deviation over all vertices, so a single stray vertex is enough to fail the
    // caller's limit.
    double worst = 0.0;
    for (int i = 0; i < mesh.getNumberOfVertices(); ++i)
    {
        const Point3 p = mesh.getVertex(i);
        const Point3 c = axisPoint(p);
        const double d = distance(p, c);
        // Cap fans add their centres inside the tube.
        if (skipAxis && d < 0.2)
            continue;
        // A NaN distance would otherwise vanish, because std::max(worst, NaN) keeps worst.
        // Returning a huge value makes the caller's limit fail instead.
        if (!std::isfinite(d))
            return 1e300;
        worst = std::max(worst, std::fabs(d - radiusAt(p)));
    }
    return worst;
}
} // namespace

// Three curve points are too few and give -1, as do two radii for four points; neither call may
// touch the mesh. After that come a straight run, a closed ring and a cone, each measured against
// its ideal surface.
TEST(vtkPolyToolComp, PipesFollowTheirCurvesAtTheirRadii)
{
    vtkPolyToolComp tool;
    TriangleMesh mesh;
    EXPECT_EQ(tool.pipeAlongCurve({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, 1.0, 4.0, 3, false, mesh, 12, true), -1);
    EXPECT_EQ(tool.pipeAlongCurveWithRadii({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, {1.0, 1.0}, 4.0, 3,
                                           false, mesh, 12, true),
              -1);
    EXPECT_EQ(mesh.getNumberOfVertices(), 0);

    // A straight open run with caps: every wall vertex lies at the radius from the z axis.
    const std::vector<Point3> straight{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}};
    ASSERT_EQ(tool.pipeAlongCurve(straight, 0.75, 4.0, 3, false, mesh, 12, true), 0);
    // The wall has 15 bands of 11 quads, or 330 triangles; a ring of 12 vertices makes 11 quads
    // because its last vertex closes on the first. The caps add more, so this is a lower bound.
    EXPECT_GE(mesh.getNumberOfTriangles(), 15 * 2 * 11);
    const auto onAxis = [](const Point3& p) { return Point3(0, 0, p.z); };
    EXPECT_LT(surfaceError(
                  mesh, onAxis, [](const Point3&) { return 0.75; }, true),
              1e-6);

    // A closed ring of radius 5: a torus of tube radius 0.5.
    std::vector<Point3> ring;
    // The 16 points do not repeat the first one; closing the ring is left to the flag passed
    // below.
    for (int i = 0; i < 16; ++i)
        ring.emplace_back(5.0 * std::cos(2.0 * M_PI * i / 16), 5.0 * std::sin(2.0 * M_PI * i / 16), 0.0);
    TriangleMesh torus;
    ASSERT_EQ(tool.pipeAlongCurve(ring, 0.5, 4.0, 3, true, torus, 16, true), 0);
    EXPECT_EQ(torus.getNumberOfTriangles(), 59 * 2 * 15) << "60 samples, the last ring is the first";
    const auto onCircle = [](const Point3& p)
    {
        // Moves the vertex radially onto the centre circle in the plane z = 0. The division is
        // fine because a tube of radius 0.5 around a circle of radius 5 stays well away from the z
        // axis.
        const double r = std::hypot(p.x, p.y);
        return Point3(5.0 * p.x / r, 5.0 * p.y / r, 0.0);
    };
    // The limit is far looser than for the straight run, since a curve laid through 16 points only
    // approximates a true circle.
    EXPECT_LT(surfaceError(
                  torus, onCircle, [](const Point3&) { return 0.5; }, false),
              0.02);

    // Radii rising linearly along the run.
    TriangleMesh cone;
    // The radii grow by 0.125 for each unit of z, which is what 0.5 + z / 8 describes: at z = 2 it
    // gives 0.75, the third radius in the list.
    ASSERT_EQ(tool.pipeAlongCurveWithRadii(straight, {0.5, 0.625, 0.75, 0.875, 1.0}, 4.0, 3, false, cone, 12,
                                           false),
              0);
    EXPECT_LT(surfaceError(
                  cone, onAxis, [](const Point3& p) { return 0.5 + p.z / 8.0; }, true),
              1e-3);
}

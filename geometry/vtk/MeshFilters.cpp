/*
 * Cuts, contours and smooths triangle meshes by converting them to vtkPolyData, running a VTK
 * filter and reading the result back, and traces where a data value is reached as chains of
 * vertices. The filters read the active scalars, which the conversion sets from the mesh's first
 * data component. The tracing functions collect edges as two parallel index lists and hand them to
 * selectChains, which picks the longest chain and reports a second one. clipMeshAndTraceCut joins
 * both halves: clip, drop slivers, then trace the rim. Output chains are cleared on entry, while a
 * clipped mesh is appended to.
 */
#include "geometry/vtk/MeshFilters.h"

#include "geometry/mesh/EdgeChaining.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkClipPolyData.h>
#include <vtkContourFilter.h>
#include <vtkDataArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkSmoothPolyDataFilter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace KTV
{

namespace
{
// Without triangles or a data component there is nothing to cut, and the callers return before
// running a filter.
bool hasScalarField(const TriangleMesh& mesh)
{
    return mesh.getNumberOfVertexData() > 0 && mesh.getNumberOfTriangles() > 0;
}

Point3 pointOf(vtkPoints* points, vtkIdType id)
{
    double p[3];
    points->GetPoint(id, p);
    return Point3(p[0], p[1], p[2]);
}

// Representative of v's set. Each step points v at its grandparent, which shortens the path for
// later calls without changing any root.
int findRoot(std::vector<int>& parent, int v)
{
    while (parent[static_cast<std::size_t>(v)] != v)
    {
        parent[static_cast<std::size_t>(v)] =
            parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(v)])];
        v = parent[static_cast<std::size_t>(v)];
    }
    return v;
}

// A clip that grazes the value leaves detached slivers whose every vertex lies on the cut and
// whose extent is below the tolerance: no material, only a spurious second rim loop. Their
// triangles are dropped (their vertices stay, so indices into the mesh keep their meaning);
// the mesh's largest piece is always kept.
void dropCutSlivers(TriangleMesh& mesh, double value, double tolerance)
{
    const int vertexCount = mesh.getNumberOfVertices();
    const int triangleCount = mesh.getNumberOfTriangles();
    if (triangleCount < 2)
        return;
    // Copied once up front, since onCut looks values up for the corners of every triangle.
    std::vector<std::vector<double>> components(static_cast<std::size_t>(mesh.getNumberOfVertexData()));
    for (std::size_t c = 0; c < components.size(); ++c)
        mesh.getVertexData(static_cast<int>(c), components[c]);
    std::vector<int> parent(static_cast<std::size_t>(vertexCount));
    for (int v = 0; v < vertexCount; ++v)
        parent[static_cast<std::size_t>(v)] = v;
    // Joins the three corners of each triangle, so pieces are connected through shared vertices,
    // not just shared edges.
    for (int t = 0; t < triangleCount; ++t)
    {
        int a, b, c;
        mesh.getTriangle(t, a, b, c);
        parent[static_cast<std::size_t>(findRoot(parent, b))] = findRoot(parent, a);
        parent[static_cast<std::size_t>(findRoot(parent, c))] = findRoot(parent, a);
    }

    struct Piece
    {
        int triangles = 0;
        bool onCut = true;
        bool boxed = false;
        Point3 low, high;
    };
    std::map<int, Piece> pieces;
    auto onCut = [&](int v)
    {
        // Any one component near the value is enough; the size check covers components shorter
        // than the vertex list.
        for (const std::vector<double>& values : components)
            if (static_cast<std::size_t>(v) < values.size() &&
                std::fabs(values[static_cast<std::size_t>(v)] - value) < tolerance)
                return true;
        return false;
    };
    for (int t = 0; t < triangleCount; ++t)
    {
        int ids[3];
        mesh.getTriangle(t, ids[0], ids[1], ids[2]);
        Piece& piece = pieces[findRoot(parent, ids[0])];
        ++piece.triangles;
        for (int v : ids)
        {
            // One vertex off the cut clears the flag for the whole piece.
            piece.onCut = piece.onCut && onCut(v);
            const Point3 p = mesh.getVertex(v);
            // The first vertex seeds both corners; starting from a default point could stretch the
            // box towards it.
            if (!piece.boxed)
                piece.low = piece.high = p;
            piece.low =
                Point3(std::min(piece.low.x, p.x), std::min(piece.low.y, p.y), std::min(piece.low.z, p.z));
            piece.high =
                Point3(std::max(piece.high.x, p.x), std::max(piece.high.y, p.y), std::max(piece.high.z, p.z));
            piece.boxed = true;
        }
    }
    if (pieces.size() < 2)
        return;
    // Ties go to the lowest root, as the map is ordered and the comparison strict.
    int largest = pieces.begin()->first;
    for (const auto& entry : pieces)
        if (entry.second.triangles > pieces[largest].triangles)
            largest = entry.first;
    // The extent is the diagonal of the bounding box: with tolerance 0.1, a box of 0.05 x 0.05 x
    // 0.02 (diagonal about 0.073) is dropped and one of 0.08 x 0.08 x 0 (about 0.113) stays.
    std::vector<int> dropped;
    for (const auto& entry : pieces)
        if (entry.first != largest && entry.second.onCut &&
            entry.second.low.distance(entry.second.high) < tolerance)
            dropped.push_back(entry.first);
    if (dropped.empty())
        return;
    TriangleMesh kept;
    kept.setVertices(mesh.vertexList());
    for (const std::vector<double>& values : components)
        kept.addVertexData(values);
    for (int t = 0; t < triangleCount; ++t)
    {
        int a, b, c;
        mesh.getTriangle(t, a, b, c);
        // One corner identifies the piece, since all three share a root.
        if (std::find(dropped.begin(), dropped.end(), findRoot(parent, a)) == dropped.end())
            kept.addTriangle(a, b, c);
    }
    mesh = kept;
}
} // namespace

void clipMeshByScalar(const TriangleMesh& mesh, double value, TriangleMesh& output, bool insideOut)
{
    if (!hasScalarField(mesh))
        return;
    vtkNew<vtkPolyData> input;
    triangleMeshToPolyData(mesh, input);
    vtkNew<vtkClipPolyData> clip;
    clip->SetInputData(input);
    clip->SetValue(value);
    clip->SetInsideOut(insideOut ? 1 : 0);
    clip->Update();
    // Appends after whatever output already holds, with the new triangle indices shifted to match.
    polyDataToTriangleMesh(clip->GetOutput(), output);
}

bool clipMeshAndTraceCut(const TriangleMesh& mesh, double value, TriangleMesh& output,
                         std::vector<std::int32_t>& mainChain, std::vector<Point3>& secondChain,
                         bool insideOut)
{
    mainChain.clear();
    secondChain.clear();
    clipMeshByScalar(mesh, value, output, insideOut);
    // Must come before the trace: a sliver's rim could count as a second loop and turn the result
    // to false. Both steps use the same tolerance, and both look at the whole of output, including
    // triangles it held before the call.
    dropCutSlivers(output, value, 0.1);
    return traceValueBoundary(output, value, 0.1, mainChain, secondChain);
}

bool contourMesh(const TriangleMesh& mesh, double value, bool ordered, std::vector<Point3>& points,
                 std::vector<Point3>& secondChain)
{
    points.clear();
    secondChain.clear();
    if (!hasScalarField(mesh))
        return true;
    vtkNew<vtkPolyData> input;
    triangleMeshToPolyData(mesh, input);
    vtkNew<vtkContourFilter> contour;
    contour->SetInputData(input);
    contour->SetValue(0, value);
    contour->Update();
    vtkPolyData* result = contour->GetOutput();
    vtkPoints* resultPoints = result->GetPoints();
    const vtkIdType pointCount = resultPoints ? resultPoints->GetNumberOfPoints() : 0;
    for (vtkIdType i = 0; i < pointCount; ++i)
        points.push_back(pointOf(resultPoints, i));

    // Unordered results, and contours without line cells, keep the filter's point order.
    vtkCellArray* lines = result->GetLines();
    if (!ordered || pointCount == 0 || !lines || lines->GetNumberOfCells() == 0)
        return true;

    std::vector<int> first;
    std::vector<int> second;
    // NewIterator returns a reference the caller owns; TakeSmartPointer adopts it, so it is
    // released at the end of the scope.
    auto it = vtk::TakeSmartPointer(lines->NewIterator());
    for (it->GoToFirstCell(); !it->IsDoneWithTraversal(); it->GoToNextCell())
    {
        vtkIdType size = 0;
        const vtkIdType* ids = nullptr;
        it->GetCurrentCell(size, ids);
        if (size != 2)
            continue;
        first.push_back(static_cast<int>(ids[0]));
        second.push_back(static_cast<int>(ids[1]));
    }
    std::vector<int> mainChain;
    std::vector<int> otherChain;
    const bool selected = selectChains(first, second, mainChain, otherChain, true);
    // The raw points give way to those of the chain, read again from the filter's output by id.
    // When no loop closes, points stays empty.
    points.clear();
    for (int id : mainChain)
        points.push_back(pointOf(resultPoints, id));
    for (int id : otherChain)
        secondChain.push_back(pointOf(resultPoints, id));
    return selected;
}

bool traceValueBoundary(const TriangleMesh& mesh, double value, double tolerance,
                        std::vector<std::int32_t>& mainChain, std::vector<Point3>& secondChain)
{
    mainChain.clear();
    secondChain.clear();

    std::vector<std::vector<double>> components(static_cast<std::size_t>(mesh.getNumberOfVertexData()));
    for (std::size_t c = 0; c < components.size(); ++c)
        mesh.getVertexData(static_cast<int>(c), components[c]);
    auto nearValue = [&](const std::vector<double>& values, int vertex)
    {
        return static_cast<std::size_t>(vertex) < values.size() &&
               std::fabs(values[static_cast<std::size_t>(vertex)] - value) < tolerance;
    };
    // Both ends must be near the value in the same component; one end matching in one component
    // and the other in another does not count.
    auto qualifies = [&](int a, int b)
    {
        for (const std::vector<double>& values : components)
            if (nearValue(values, a) && nearValue(values, b))
                return true;
        return false;
    };

    // Keyed by (smaller, larger) index, so the two triangles beside an inner edge meet in one
    // entry: 7-3 and 3-7 both count for (3, 7), giving 2. A border edge stays at 1.
    std::map<std::pair<int, int>, int> counts;
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        for (int e = 0; e < 3; ++e)
        {
            const int a = std::min(v[e], v[(e + 1) % 3]);
            const int b = std::max(v[e], v[(e + 1) % 3]);
            if (qualifies(a, b))
                ++counts[std::make_pair(a, b)];
        }
    }
    std::vector<int> first;
    std::vector<int> second;
    for (const auto& entry : counts)
        if (entry.second == 1)
        {
            first.push_back(entry.first.first);
            second.push_back(entry.first.second);
        }

    std::vector<int> mainIds;
    std::vector<int> otherIds;
    const bool selected = selectChains(first, second, mainIds, otherIds, true);
    mainChain.assign(mainIds.begin(), mainIds.end());
    // When no loop was found at all, otherIds is empty and secondChain stays empty too.
    if (!selected)
        for (int id : otherIds)
            secondChain.push_back(mesh.getVertex(id));
    return selected;
}

bool tracePolyDataValueEdges(vtkPolyData* polyData, double value, bool closedOnly,
                             std::vector<std::int32_t>& mainChain, std::vector<Point3>& mainPoints)
{
    mainChain.clear();
    mainPoints.clear();
    if (!polyData || !polyData->GetPointData() || !polyData->GetPoints())
        return false;
    vtkPointData* pointData = polyData->GetPointData();
    const vtkIdType pointCount = polyData->GetNumberOfPoints();
    // One flag per point, set when any single-component array matches; arrays with several
    // components are skipped.
    std::vector<bool> marked(static_cast<std::size_t>(pointCount), false);
    for (int a = 0; a < pointData->GetNumberOfArrays(); ++a)
    {
        vtkDataArray* array = pointData->GetArray(a);
        if (!array || array->GetNumberOfComponents() != 1)
            continue;
        // An array may have fewer or more tuples than there are points; just the common part is
        // read.
        const vtkIdType count = std::min(pointCount, array->GetNumberOfTuples());
        for (vtkIdType i = 0; i < count; ++i)
            if (std::fabs(array->GetComponent(i, 0) - value) < 1e-6)
                marked[static_cast<std::size_t>(i)] = true;
    }
    auto isMarked = [&](vtkIdType id)
    { return id >= 0 && id < pointCount && marked[static_cast<std::size_t>(id)]; };

    std::vector<int> first;
    std::vector<int> second;
    vtkCellArray* polys = polyData->GetPolys();
    if (polys)
    {
        auto it = vtk::TakeSmartPointer(polys->NewIterator());
        for (it->GoToFirstCell(); !it->IsDoneWithTraversal(); it->GoToNextCell())
        {
            vtkIdType size = 0;
            const vtkIdType* ids = nullptr;
            it->GetCurrentCell(size, ids);
            if (size < 3)
                continue;
            for (vtkIdType k = 0; k < size; ++k)
            {
                const vtkIdType a = ids[k];
                const vtkIdType b = ids[(k + 1) % size];
                if (isMarked(a) && isMarked(b))
                {
                    first.push_back(static_cast<int>(a));
                    second.push_back(static_cast<int>(b));
                    // One edge per polygon. In a triangle (4, 7, 9) with 7 and 9 marked, 4-7 fails
                    // and 7-9 is taken; with all three marked, 4-7 is taken alone.
                    break;
                }
            }
        }
    }

    std::vector<int> mainIds;
    std::vector<int> otherIds;
    // A second chain is not handed back, but it still makes the result false.
    const bool selected = selectChains(first, second, mainIds, otherIds, closedOnly);
    for (int id : mainIds)
    {
        mainChain.push_back(id);
        // Filled in step with mainChain, so index i means the same vertex in both.
        mainPoints.push_back(pointOf(polyData->GetPoints(), id));
    }
    return selected;
}

void smoothMesh(TriangleMesh& mesh, int iterations, double relaxationFactor)
{
    if (mesh.getNumberOfTriangles() == 0)
        return;
    vtkNew<vtkPolyData> input;
    triangleMeshToPolyData(mesh, input);
    vtkNew<vtkSmoothPolyDataFilter> smooth;
    smooth->SetInputData(input);
    smooth->SetNumberOfIterations(iterations);
    smooth->SetRelaxationFactor(relaxationFactor);
    smooth->FeatureEdgeSmoothingOff();
    smooth->BoundarySmoothingOff();
    smooth->Update();
    // A fresh mesh, because the conversion appends; converting into mesh itself would keep the old
    // vertices beside the smoothed ones.
    TriangleMesh result;
    polyDataToTriangleMesh(smooth->GetOutput(), result);
    mesh = result;
}

bool selectChains(const std::vector<int>& first, const std::vector<int>& second, std::vector<int>& mainChain,
                  std::vector<int>& secondChain, bool closedOnly)
{
    mainChain.clear();
    secondChain.clear();
    std::vector<std::vector<int>> chains;
    if (!chainEdges(first, second, chains, closedOnly) || chains.empty())
        return false;
    // Chain sizes 5, 2, 8, 4 give index 2 as the longest; below, the chain of 5 becomes
    // secondChain as the first other one of three or more, and the result is false.
    std::size_t longest = 0;
    for (std::size_t i = 1; i < chains.size(); ++i)
        if (chains[i].size() > chains[longest].size())
            longest = i;
    mainChain = chains[longest];
    for (std::size_t i = 0; i < chains.size(); ++i)
        if (i != longest && chains[i].size() >= 3)
        {
            secondChain = chains[i];
            return false;
        }
    return true;
}

} // namespace KTV

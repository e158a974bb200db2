/*
 * Keeps a mesh as a vertex list and a flat index list with three entries per triangle, plus
 * optional lists of values per vertex. All access to vertices goes through m_vertices, which
 * points either to the mesh's own list or to one lent through shareVertices; in the second case,
 * adding vertices changes the lender's list. Triangles enter through addTriangle, with its
 * optional checks, or unchecked through append. The free functions at the end turn point grids
 * into triangles by way of these calls.
 */
#include "geometry/mesh/TriangleMesh.h"

#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/BoundingBox.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/Triangle.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Logger.h"

#include <cmath>

namespace KTV
{

TriangleMesh::TriangleMesh()
    : checkSize(false), maxEdgeLength(0.0), checkOrientation(false), acceptTriangles(true),
      m_logger(std::make_shared<Logger>("morvane.math.trianglemesh")),
      m_ownedVertices(new std::vector<Point3>()), m_vertices(m_ownedVertices.get()), m_verticesBorrowed(false)
{
}

// Starts from the default constructor, so the copy owns its vertices even when other borrows them;
// check settings and vertex data are not taken over.
TriangleMesh::TriangleMesh(const TriangleMesh& other) : TriangleMesh()
{
    *m_vertices = *other.m_vertices;
    m_indices = other.m_indices;
}

TriangleMesh::~TriangleMesh() = default;

std::size_t TriangleMesh::byteSize() const
{
    std::size_t bytes = sizeof(TriangleMesh) + m_indices.capacity() * sizeof(int) +
                        m_data.capacity() * sizeof(std::vector<double>);
    // A borrowed list is left out, as its memory belongs to the lender. Capacities are counted
    // rather than sizes, since they are what is allocated.
    if (!m_verticesBorrowed && m_vertices)
        bytes += sizeof(std::vector<Point3>) + m_vertices->capacity() * sizeof(Point3);
    for (const std::vector<double>& values : m_data)
        bytes += values.capacity() * sizeof(double);
    return bytes;
}

// Only the pointer to a borrowed list is dropped, so the lender's vertices stay as they are.
void TriangleMesh::resetToOwned()
{
    m_ownedVertices.reset(new std::vector<Point3>());
    m_vertices = m_ownedVertices.get();
    m_verticesBorrowed = false;
    m_indices.clear();
    checkSize = false;
    maxEdgeLength = 0.0;
    checkOrientation = false;
    acceptTriangles = true;
}

TriangleMesh TriangleMesh::operator=(const TriangleMesh& other)
{
    if (this != &other)
    {
        // Must happen before the copy, or the assignment would overwrite the lender's list. It
        // also resets the check settings, which a mesh with its own list keeps.
        if (m_verticesBorrowed)
            resetToOwned();
        *m_vertices = *other.m_vertices;
        m_indices = other.m_indices;
    }
    return TriangleMesh(*this);
}

void TriangleMesh::clear()
{
    resetToOwned();
}

void TriangleMesh::addVertex(const Point3& p)
{
    m_vertices->push_back(p);
}

// The list must outlive its use here. The mesh's own vertices are freed, but existing triangles
// stay and from now on index the new list; null changes nothing.
void TriangleMesh::shareVertices(std::vector<Point3>* list)
{
    if (!list)
        return;
    m_ownedVertices.reset();
    m_vertices = list;
    m_verticesBorrowed = true;
}

// Indices are not range-checked. With either check switched on, the three vertices must already be
// in the list, because their positions are read here.
void TriangleMesh::addTriangle(int a, int b, int c)
{
    if (!acceptTriangles)
        return;
    const std::vector<Point3>& v = *m_vertices;
    if (checkOrientation)
    {
        const Vector3 ab(v[a], v[b]);
        const Vector3 ac(v[a], v[c]);
        const Vector3 normal = ab.cross(ac);
        // The length of the cross product is twice the triangle's area, so slivers are dropped
        // here without a message.
        if (normal.length() < 1e-6)
            return;
        // Accepts only normals that do not point towards +y: (0,0,0), (1,0,0), (0,0,1) gives
        // (0,-1,0) and passes, while swapping the last two gives (0,1,0) and is refused.
        if (normal.y > 0.0)
        {
            m_logger->error("TriangleMesh::addTriangle() INVALID TRIANGLE ORIENTATION");
            return;
        }
    }
    m_indices.push_back(a);
    m_indices.push_back(b);
    m_indices.push_back(c);
    // Only warns; a triangle with an edge that is too long has already been stored.
    if (checkSize)
    {
        const Point3& pa = v[a];
        const Point3& pb = v[b];
        const Point3& pc = v[c];
        if (pa.distance(pb) > maxEdgeLength || pc.distance(pb) > maxEdgeLength ||
            pc.distance(pa) > maxEdgeLength)
            m_logger->warn("TraingleMesh.addTriangle() : size check failed");
    }
}

void TriangleMesh::getTriangle(int i, int& a, int& b, int& c) const
{
    // Triangle 2 occupies entries 6, 7 and 8; the caller must keep i in range.
    const std::size_t k = 3 * static_cast<std::size_t>(i);
    a = m_indices[k];
    b = m_indices[k + 1];
    c = m_indices[k + 2];
}

void TriangleMesh::setTriangle(int i, int a, int b, int c)
{
    const std::size_t k = 3 * static_cast<std::size_t>(i);
    m_indices[k] = a;
    m_indices[k + 1] = b;
    m_indices[k + 2] = c;
}

void TriangleMesh::append(const TriangleMesh& other)
{
    // Taken before the insertion, as the incoming indices move up by the old vertex count: with 4
    // vertices present, 0 1 2 becomes 4 5 6.
    const int base = getNumberOfVertices();
    const std::vector<Point3> vertices = *other.m_vertices; // other may share this list
    // Copied because other may be this mesh, and the loop would then grow the list it is walking.
    const std::vector<int> indices = other.m_indices;
    m_vertices->insert(m_vertices->end(), vertices.begin(), vertices.end());
    m_indices.reserve(m_indices.size() + indices.size());
    for (int i : indices)
        m_indices.push_back(i + base);
}

void TriangleMesh::merge(const TriangleMesh& other)
{
    // A mesh on a borrowed list is emptied first, triangles included, so it ends up with the
    // content of other alone and the lender's list does not grow.
    if (m_verticesBorrowed)
        resetToOwned();
    append(other);
}

void TriangleMesh::addMesh(const TriangleMesh& other)
{
    const int base = getNumberOfVertices();
    const std::vector<Point3> vertices = *other.m_vertices;
    const std::vector<int> indices = other.m_indices;
    m_vertices->insert(m_vertices->end(), vertices.begin(), vertices.end());
    // Unlike append, this passes each triangle through addTriangle, so the checks apply; vertices
    // of refused triangles stay in the list.
    for (std::size_t k = 0; k + 2 < indices.size(); k += 3)
        addTriangle(indices[k] + base, indices[k + 1] + base, indices[k + 2] + base);
}

void TriangleMesh::transform(const Transformer& t)
{
    transformPoints(t, *m_vertices);
}

int TriangleMesh::getBounds(BoundingBox& box, double* radius, double* extent, int axis) const
{
    const std::vector<Point3>& v = *m_vertices;
    // Squared distance from the coordinate axis through the origin: for axis 2, (3, 4, 9) gives
    // 25, hence a radius of 5. Values other than 0 and 1 count as z, as they do for extent.
    auto radial = [axis](const Point3& p)
    {
        if (axis == 0)
            return p.y * p.y + p.z * p.z;
        if (axis == 1)
            return p.x * p.x + p.z * p.z;
        return p.x * p.x + p.y * p.y;
    };
    // These inverted limits survive only in an empty mesh, where the final comparison turns them
    // into -1.
    double lo[3] = {1e6, 1e6, 1e6};
    double hi[3] = {-1e6, -1e6, -1e6};
    double r2 = -1e6;
    // The running values start at the first vertex so that coordinates beyond +-1e6 bound
    // correctly.
    if (!v.empty())
    {
        for (int a = 0; a < 3; ++a)
            lo[a] = hi[a] = v[0][a];
        r2 = radial(v[0]);
    }
    for (const Point3& p : v)
    {
        for (int a = 0; a < 3; ++a)
        {
            if (p[a] < lo[a])
                lo[a] = p[a];
            if (p[a] > hi[a])
                hi[a] = p[a];
        }
        if (radius)
            r2 = std::max(r2, radial(p));
    }
    if (radius)
        *radius = std::sqrt(r2);
    if (extent)
    {
        const int a = axis == 0 ? 0 : (axis == 1 ? 1 : 2);
        *extent = hi[a] - lo[a];
    }
    box.minX = lo[0];
    box.minY = lo[1];
    box.minZ = lo[2];
    box.maxX = hi[0];
    box.maxY = hi[1];
    box.maxZ = hi[2];
    return (lo[0] > hi[0] || lo[1] > hi[1] || lo[2] > hi[2]) ? -1 : 0;
}

double getAbsExtent(TriangleMesh& mesh, int axis)
{
    if (axis < 0 || axis > 2)
        return 0.0;
    BoundingBox box;
    mesh.getBounds(box, nullptr, nullptr, axis);
    return box.getAbsExtent(axis);
}

// Hits come in triangle order, not in order along the line, and equal points are not merged.
int TriangleMesh::intersect(const Line& line, std::vector<Point3>& hits) const
{
    hits.clear();
    const std::vector<Point3>& v = *m_vertices;
    for (std::size_t k = 0; k + 2 < m_indices.size(); k += 3)
    {
        const Triangle triangle(v[m_indices[k]], v[m_indices[k + 1]], v[m_indices[k + 2]]);
        Point3 point;
        if (intersectSegmentTriangle(line, triangle, point) > 0)
            hits.push_back(point);
    }
    return static_cast<int>(hits.size());
}

int TriangleMesh::intersectExtremes(const Line& line, Point3& first, Point3& last) const
{
    std::vector<Point3> hits;
    // Without a hit, first and last are left untouched.
    if (intersect(line, hits) == 0)
        return -1;
    const Vector3 u = Vector3(line.getDirection()).getNormalized();
    first = hits[0];
    last = hits[0];
    for (std::size_t k = 1; k < hits.size(); ++k)
    {
        const Point3& c = hits[k];
        Vector3 v(first, c);
        // A hit this close to the current end counts as the same point, which also avoids
        // normalizing a vector of almost no length.
        if (v.length() > 1e-6)
        {
            v.normalize();
            // Cosine between the line and the way to c: about -1 means c lies before first. Along
            // +x with hits at 5, 2, 9, first moves to 2 and last to 9.
            const double f = u.dot(v);
            if (f < -1e-6 && f + 1 < 1e-4)
                first = c;
        }
        Vector3 w(last, c);
        if (w.length() > 1e-6)
        {
            w.normalize();
            const double h = u.dot(w);
            if (h > 1e-6 && h - 1 < 1e-4)
                last = c;
        }
    }
    return 0;
}

void TriangleMesh::addVertexData(const std::vector<double>& values)
{
    m_data.push_back(values);
}

void TriangleMesh::addVertexData()
{
    m_data.emplace_back();
}

void TriangleMesh::addVertexDataValue(int comp, double value)
{
    // The cast turns a negative comp into a huge number, so one comparison rejects both ends.
    if (static_cast<unsigned>(comp) >= m_data.size())
    {
        m_logger->warn("TriangleMesh::addVertexDataValue() invalid comp");
        return;
    }
    m_data[static_cast<std::size_t>(comp)].push_back(value);
}

void TriangleMesh::getVertexData(int comp, std::vector<double>& out) const
{
    if (static_cast<unsigned>(comp) >= m_data.size())
    {
        m_logger->warn("TriangleMesh::getVertexData() invalid comp");
        return;
    }
    out = m_data[static_cast<std::size_t>(comp)];
}

double TriangleMesh::getVertexDataValue(int comp, int index) const
{
    if (static_cast<unsigned>(comp) >= m_data.size())
    {
        m_logger->warn("TriangleMesh::getVertexDataValue() invalid comp");
        return 0.0;
    }
    const std::vector<double>& values = m_data[static_cast<std::size_t>(comp)];
    if (static_cast<unsigned>(index) >= values.size())
    {
        m_logger->warn("TriangleMesh::getVertexDataValue() invalid index");
        return 0.0;
    }
    return values[static_cast<std::size_t>(index)];
}

void TriangleMesh::setVertexData(int comp, const std::vector<double>& values)
{
    if (static_cast<unsigned>(comp) < m_data.size())
    {
        m_data[static_cast<std::size_t>(comp)] = values;
        return;
    }
    // Component 0 may be created on an empty mesh; higher ones must first be added with
    // addVertexData.
    if (comp == 0 && m_data.empty())
    {
        m_data.push_back(values);
        return;
    }
    m_logger->warn("TriangleMesh::setVertexData() invalid comp");
}

int gridToTriangleMesh(const PointMatrix& grid, TriangleMesh& mesh, bool closeRows)
{
    const int m = static_cast<int>(grid.rows());
    const int n = static_cast<int>(grid.cols());
    const int base = mesh.getNumberOfVertices();
    for (int r = 0; r < m; ++r)
        for (int k = 0; k < n; ++k)
            mesh.addVertex(grid.getPoint(unsigned(r), unsigned(k)));
    // Rows are stored one after the other behind the vertices already there: with base 10 and 4
    // columns, row 2, column 1 is 10 + 8 + 1 = 19.
    auto v = [base, n](int r, int k) { return base + r * n + k; };
    if (m > 1 && n > 1)
    {
        for (int r = 0; r + 1 < m; ++r)
            for (int k = 0; k + 1 < n; ++k)
            {
                // The two triangles run along their shared diagonal in opposite directions, which
                // gives both the same winding; a 3 x 4 grid makes 2 * 2 * 3 = 12.
                mesh.addTriangle(v(r + 1, k), v(r + 1, k + 1), v(r, k));
                mesh.addTriangle(v(r, k), v(r + 1, k + 1), v(r, k + 1));
            }
    }
    if (closeRows && n > 1)
    {
        for (int k = 1; k < n; ++k)
        {
            // Same pattern with row 0 in the place of the row after the last, so the closing strip
            // keeps the winding of the others.
            mesh.addTriangle(v(0, k - 1), v(0, k), v(m - 1, k - 1));
            mesh.addTriangle(v(m - 1, k - 1), v(0, k), v(m - 1, k));
        }
    }
    return 0;
}

int gridsToTriangleMesh(const std::vector<PointMatrix>& grids, TriangleMesh& mesh)
{
    int result = 0;
    for (const PointMatrix& grid : grids)
    {
        // Each grid is built in its own mesh with default settings, so checks set on the target do
        // not filter these triangles.
        TriangleMesh part;
        if (gridToTriangleMesh(grid, part, false) != 0)
            result = -1;
        mesh.append(part);
    }
    return result;
}

} // namespace KTV

/*
 * Gives a mesh's distance field a sign found by counting the triangles above the query point. The
 * constructor sorts the triangles into square x-z columns by their bounding boxes and stores the
 * lists with the mesh in a Columns object, which copies share and nothing modifies afterwards. A
 * query looks up one column, tests its triangles against a vertical ray and applies the parity to
 * the wrapped field's result. Binning and lookup have to agree on column size and origin, and the
 * binning margin has to stay larger than the ray shift.
 */
#include "components/fields/ParitySignedDistanceField.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kvt
{

namespace
{

// Edge length of a column in x and z. Smaller columns shorten the list a query walks, but list a
// large triangle more often.
constexpr double kColumnSize = 0.25;
// Moves the ray off the mesh's vertices and edges, which lie on float coordinates.
constexpr double kRayShiftX = 1.234567e-7;
// Differs from the x shift on purpose of geometry: equal steps would slide a point along an edge
// on which x - z is constant and leave the ray on it.
constexpr double kRayShiftZ = 0.7654321e-7;

} // namespace

struct ParitySignedDistanceField::Columns
{
    // Held here because the column lists store only indices into its triangles.
    std::shared_ptr<const Mesh> mesh;
    double minX = 0.0, minZ = 0.0;
    int countX = 0, countZ = 0;
    // Triangles over each column, row by row in z.
    std::vector<std::vector<unsigned int>> triangles;

    // Returns null outside the grid, where there is no triangle to cross. With minX and minZ 0,
    // the point (0.6, 0.3) gives i = 2 and k = 1, so the entry countX + 2.
    const std::vector<unsigned int>* at(double x, double z) const
    {
        // A plain cast truncates towards zero and would put an x just below minX into column 0;
        // floor gives -1, which is rejected.
        const int i = static_cast<int>(std::floor((x - minX) / kColumnSize));
        const int k = static_cast<int>(std::floor((z - minZ) / kColumnSize));
        if (i < 0 || k < 0 || i >= countX || k >= countZ)
            return nullptr;
        return &triangles[static_cast<std::size_t>(k) * countX + i];
    }
};

ParitySignedDistanceField::ParitySignedDistanceField(const IScalarField<3>& i_distance,
                                                     std::shared_ptr<const Mesh> ip_mesh)
    : m_distance(i_distance.Clone())
{
    if (!ip_mesh || ip_mesh->GetNumberOfTriangles() == 0)
        throw std::invalid_argument("ParitySignedDistanceField: ip_mesh has no triangles");
    auto columns = std::make_shared<Columns>();
    const Mesh::VertexLayer& vertices = ip_mesh->GetVertices();
    double maxX = -INFINITY, maxZ = -INFINITY;
    columns->minX = columns->minZ = INFINITY;
    for (const Mesh::Vertex& v : vertices)
    {
        columns->minX = std::min(columns->minX, double(v.x()));
        columns->minZ = std::min(columns->minZ, double(v.z()));
        maxX = std::max(maxX, double(v.x()));
        maxZ = std::max(maxZ, double(v.z()));
    }
    // The added 1 makes room for the largest coordinate: an extent of 1.0 gives 5 columns, the
    // last starting at the maximum.
    columns->countX = static_cast<int>(std::floor((maxX - columns->minX) / kColumnSize)) + 1;
    columns->countZ = static_cast<int>(std::floor((maxZ - columns->minZ) / kColumnSize)) + 1;
    columns->triangles.resize(static_cast<std::size_t>(columns->countX) * columns->countZ);
    const Mesh::TriangleLayer& triangles = ip_mesh->GetTriangles();
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        double lowX = INFINITY, highX = -INFINITY, lowZ = INFINITY, highZ = -INFINITY;
        for (int c = 0; c < 3; ++c)
        {
            const Mesh::Vertex& v = vertices[triangles[t][c]];
            lowX = std::min(lowX, double(v.x()));
            highX = std::max(highX, double(v.x()));
            lowZ = std::min(lowZ, double(v.z()));
            highZ = std::max(highZ, double(v.z()));
        }
        // The shifted ray of a point on a column's edge may fall into the next column.
        const int i0 = std::max(0, static_cast<int>(std::floor((lowX - columns->minX - 1e-6) / kColumnSize)));
        // The 1e-6 margin exceeds both ray shifts; the clamps are needed because it can reach past
        // the grid's border.
        const int i1 = std::min(columns->countX - 1,
                                static_cast<int>(std::floor((highX - columns->minX + 1e-6) / kColumnSize)));
        const int k0 = std::max(0, static_cast<int>(std::floor((lowZ - columns->minZ - 1e-6) / kColumnSize)));
        const int k1 = std::min(columns->countZ - 1,
                                static_cast<int>(std::floor((highZ - columns->minZ + 1e-6) / kColumnSize)));
        // A column the bounding box touches may still be missed by the triangle itself; the weight
        // test in IsInside drops those.
        for (int k = k0; k <= k1; ++k)
            for (int i = i0; i <= i1; ++i)
                columns->triangles[static_cast<std::size_t>(k) * columns->countX + i].push_back(
                    static_cast<unsigned int>(t));
    }
    columns->mesh = std::move(ip_mesh);
    m_columns = std::move(columns);
}

// The distance field is cloned while the finished column index is shared, so copying bins nothing
// again.
ParitySignedDistanceField::ParitySignedDistanceField(const ParitySignedDistanceField& i_other)
    : Clonable<IScalarField<3>, ParitySignedDistanceField>(i_other), m_distance(i_other.m_distance->Clone()),
      m_columns(i_other.m_columns)
{
}

ParitySignedDistanceField::~ParitySignedDistanceField() = default;

bool ParitySignedDistanceField::IsInside(const Point& i_point) const
{
    const double x = i_point.x() + kRayShiftX;
    const double z = i_point.z() + kRayShiftZ;
    const std::vector<unsigned int>* column = m_columns->at(x, z);
    if (!column)
        return false;
    const Mesh::VertexLayer& vertices = m_columns->mesh->GetVertices();
    const Mesh::TriangleLayer& triangles = m_columns->mesh->GetTriangles();
    bool inside = false;
    for (unsigned int t : *column)
    {
        const Mesh::Vertex& a = vertices[triangles[t][0]];
        const Mesh::Vertex& b = vertices[triangles[t][1]];
        const Mesh::Vertex& c = vertices[triangles[t][2]];
        // Barycentric weights of (x, z) in the triangle's x-z projection.
        const double ax = a.x() - x, az = a.z() - z, bx = b.x() - x, bz = b.z() - z, cx = c.x() - x,
                     cz = c.z() - z;
        const double wa = bx * cz - bz * cx;
        const double wb = cx * az - cz * ax;
        const double wc = ax * bz - az * bx;
        // The ray hits where all weights have one sign, either one, since triangles facing up and
        // down wind oppositely in the projection. A weight of 0 is a miss, so the sum divided by
        // below is not 0.
        if (!((wa > 0.0 && wb > 0.0 && wc > 0.0) || (wa < 0.0 && wb < 0.0 && wc < 0.0)))
            continue;
        // Height of the triangle at the ray: weights 1, 1, 2 and heights 0, 4, 6 give 16 / 4 = 4.
        const double y = (wa * a.y() + wb * b.y() + wc * c.y()) / (wa + wb + wc);
        if (y > i_point.y())
            inside = !inside;
    }
    return inside;
}

double ParitySignedDistanceField::Evaluate_(const Point& i_point) const
{
    const double value = m_distance->Evaluate(i_point);
    // Infinity and NaN are returned as they came, without a parity test.
    if (!std::isfinite(value))
        return value;
    return IsInside(i_point) ? -std::fabs(value) : std::fabs(value);
}

EvaluationAndGradient<3> ParitySignedDistanceField::EvaluateWithGradient_(const Point& i_point) const
{
    EvaluationAndGradient<3> result = m_distance->EvaluateWithGradient(i_point);
    if (!std::isfinite(result.evaluation))
        return result;
    // A value of 2 at an inside point becomes -2 with its gradient reversed. A value of 0 counts
    // as outside here, so at an inside point its gradient is turned too.
    if ((result.evaluation < 0.0) != IsInside(i_point))
    {
        result.evaluation = -result.evaluation;
        result.gradient = -result.gradient;
    }
    return result;
}

} // namespace kvt

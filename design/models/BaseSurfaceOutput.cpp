// The base surface's point matrix, display contours and closed mesh, in the frame of the
// path-of-insertion placement.
#include "design/models/BaseSurface.h"

#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Logger.h"

#include <vtkPolyData.h>

#include <sstream>

namespace KTV
{

// Fills one matrix row per profile, with the same number of columns in each row whatever pieces a
// profile has. Returns 1 on success, 0 when the curve count does not fit and -1 when the piece
// lists do not match the curves; fillSurfaceMesh depends on the result.
int BaseSurface::computeSurfacePointMatrixAP()
{
    // There must be one curve more than there are rows.
    if (profileCount != static_cast<int>(profileCurves.size()) - 1)
    {
        m_logger->error("BaseSurface::computeSurfacePointMatrixAP(): BAD number of profiles");
        return 0;
    }
    int cols = profileSampleCount;
    if (!skipPointMatrix)
    {
        if (profilePieces.size() != profileCurves.size())
            return -1;
        // The extra columns make room for the fixed samples of the short pieces, so that the main
        // stretch keeps its density.
        cols = profileSampleCount + (leadInHeight2 > 1e-6 ? 9 : 7);
        if (withTransition)
            cols += 4;
        if (useEmergenceHeights)
            cols += 2;
    }
    surfacePoints.resize(static_cast<unsigned>(profileCount), static_cast<unsigned>(cols));
    if (skipPointMatrix)
        return 1;

    const XForm inverse = inversePoiPlacement();
    for (int g = 0; g < profileCount; ++g)
    {
        // Rows run backwards through the curves: row 0 takes the last curve and the final row
        // takes curve 1, leaving curve 0 unused. This order also sets the facing of the mesh
        // triangles.
        const std::size_t j = static_cast<std::size_t>(profileCount - g);
        const std::vector<ProfilePiece>& pieces = profilePieces[j];
        const NurbsCurve& curve = profileCurves[j];
        // The first piece of a segment, or null.
        const auto piece = [&pieces](int segment) -> const ProfilePiece*
        {
            for (const ProfilePiece& p : pieces)
                if (p.segment == segment)
                    return &p;
            return nullptr;
        };
        const ProfilePiece* seg0 = piece(0);
        const ProfilePiece* seg1 = piece(1);
        const ProfilePiece* seg2 = withTransition ? piece(2) : nullptr;
        const ProfilePiece* seg7 = piece(7);
        const ProfilePiece* seg8 = piece(8);

        // Each short piece adds its sample count less one, because its join is shared, and the
        // main stretch takes the rest. Pieces 1 and 7 alone with cols = 27 leave 27 - 2 - 4 = 21
        // samples; the row then holds 3 + 20 + 4 = 27 points.
        int main = cols - (seg0 ? 2 : 0) - (seg1 ? 2 : 0) - (seg2 ? 4 : 0) - (seg7 ? 4 : 0) - (seg8 ? 2 : 0);
        const double mainEnd = seg7 ? seg7->t0 : 1.0;
        double mainStart = 0.0;
        if (withTransition)
        {
            if (seg2)
                mainStart = seg2->t1;
            else
                m_logger->info("=== No Transition Segment Info. available for profile " + std::to_string(g));
        }
        else if (seg1)
        {
            mainStart = seg1->t1;
        }
        else if (seg0)
        {
            mainStart = seg0->t1;
        }

        std::vector<Point3> row;
        const auto sample = [&](int count, double from, double to)
        {
            PointVector samples;
            curve.samplePoints(count, samples, from, to);
            const std::vector<Point3>& points = samples.getPoints();
            // Neighbouring stretches share a parameter, so the first point is dropped unless the
            // row is still empty; otherwise each join would appear twice.
            row.insert(row.end(), points.begin() + (row.empty() || points.empty() ? 0 : 1), points.end());
        };
        if (seg0)
            sample(3, seg0->t0, seg0->t1);
        if (seg1)
            sample(3, seg1->t0, seg1->t1);
        if (seg2)
            sample(5, seg2->t0, seg2->t1);
        sample(main, mainStart, mainEnd);
        if (seg7)
            sample(5, seg7->t0, seg7->t1);
        if (seg8)
            sample(3, seg8->t0, seg8->t1);

        for (int i = 0; i < cols && i < static_cast<int>(row.size()); ++i)
        {
            const Point3 q = inverse.transformPoint(row[static_cast<std::size_t>(i)]);
            surfacePoints.getPoint(static_cast<unsigned>(g), static_cast<unsigned>(i)) = q;
            // A repeated point is only logged. Removing it would shift the later columns of this
            // row against its neighbours.
            if (i > 0 && q.distance(surfacePoints.getPoint(static_cast<unsigned>(g),
                                                           static_cast<unsigned>(i - 1))) < 1e-6)
            {
                std::ostringstream text;
                text << "=== Duplicated point found in computeEmergencePointMatrix (profile-" << g
                     << ": Node-" << i << ")";
                m_logger->info(text.str());
            }
        }
    }
    return 1;
}

int BaseSurface::computeContours(int profileSamples, int loopSamples)
{
    contours.clear();
    // Integer division thins the profiles: 72 profiles with meshProfileCount 20 give a step of 3.
    // The inner max avoids division by zero and the outer one an endless loop.
    const int step = std::max(1, profileCount / std::max(1, meshProfileCount));
    for (std::size_t k = 0; k < profileCurves.size(); k += static_cast<std::size_t>(step))
    {
        PointVector samples;
        profileCurves[k].samplePoints(profileSamples, samples, -1.0, -1.0);
        contours.addContour(samples.getPoints(), false);
    }
    for (const NurbsCurve& loop : _baseVcurves)
    {
        PointVector samples;
        loop.samplePoints(loopSamples, samples, -1.0, -1.0);
        contours.addSecondContour(samples.getPoints(), true);
    }
    Transformer inverse;
    inversePoiPlacement().toTransformer(inverse);
    // The curves are added untransformed and moved together once at the end; clearing first keeps
    // earlier contours from being moved again.
    contours.transform(inverse);
    return 0;
}

void BaseSurface::fillSurfaceMesh(TriangleMesh& mesh)
{
    const int rows = static_cast<int>(surfacePoints.rows());
    const int cols = static_cast<int>(surfacePoints.cols());
    if (rows == 0 || cols == 0)
        return;
    // The mesh may already hold vertices, so all indices are offset by its current count.
    const int s0 = mesh.getNumberOfVertices();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            mesh.addVertex(surfacePoints.getPoint(static_cast<unsigned>(r), static_cast<unsigned>(c)));

    for (int r = 0; r + 1 < rows; ++r)
    {
        for (int c = 0; c + 1 < cols; ++c)
        {
            // Vertices lie row by row: with 10 columns, row 2 and column 3 is s0 + 23, and b is
            // the same column one row on.
            const int a = s0 + r * cols + c;
            const int b = a + cols;
            mesh.addTriangle(b, b + 1, a);
            mesh.addTriangle(a, b + 1, a + 1);
        }
    }
    // Joins the last row to the first with the winding used between ordinary rows, closing the
    // surface around the axis.
    for (int c = 0; c + 1 < cols; ++c)
    {
        const int f = s0 + c;
        const int l = s0 + (rows - 1) * cols + c;
        mesh.addTriangle(f, f + 1, l);
        mesh.addTriangle(l, f + 1, l + 1);
    }

    // Fans column 0 to the profile origin, carried through the same inverse placement as the
    // matrix points. The fan runs along the column edge against the direction of the wall
    // triangles, which keeps the facing consistent.
    mesh.addVertex(inversePoiPlacement().transformPoint(Point3(0.0, 0.0, 0.0)));
    const int centre = mesh.getNumberOfVertices() - 1;
    for (int r = 1; r < rows; ++r)
        mesh.addTriangle(s0 + (r - 1) * cols, centre, s0 + r * cols);
    mesh.addTriangle(s0 + (rows - 1) * cols, centre, s0);
}

void BaseSurface::writeOutput(vtkPolyData* pd)
{
    if (!pd)
        return;
    TriangleMesh mesh;
    fillSurfaceMesh(mesh);
    triangleMeshToPolyData(mesh, pd);
}

} // namespace KTV

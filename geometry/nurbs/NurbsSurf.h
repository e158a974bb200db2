#pragma once
// Tensor-product rational B-spline surface: crown surfaces, abutment base surfaces and ruled
// surfaces. Control net rows run in U (index 0..nU-1), the entries of a row in V; points are
// stored Euclidean with a separate weight. A value type that owns its net and knots and shares
// one logger ("morvane.nurbs.nurbssurf"); queries take no locks and may run on several threads while
// nobody transforms or assigns the surface. Parameters outside the domain never throw:
// evaluation logs an INFO message and writes nothing, the derivatives write nothing.

#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Point4.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <vector>

namespace KTV
{

template <typename T> class Matrix;
class Logger;
class PointMatrix;
class PointVector;
class Triangle;
class TriangleMesh;

class NurbsSurf
{
public:
    using ControlNet = std::vector<std::vector<Point4>>;
    // Derivative grids indexed [k][l] = d^(k+l) / du^k dv^l.
    using HomogeneousGrid = std::vector<std::vector<Point4>>;
    using PointGrid = std::vector<std::vector<Point3>>;

    // Empty surface (degrees 0, no data): may only be assigned or destroyed.
    NurbsSurf();
    // Expects knotsU = nU + degreeU + 1 entries, knotsV = nV + degreeV + 1, equal row lengths.
    NurbsSurf(int degreeU, int degreeV, ControlNet controlNet, std::vector<double> knotsU,
              std::vector<double> knotsV);
    NurbsSurf(const NurbsSurf& other);
    // Copies degrees, knots and net (the logger stays) and returns a copy.
    NurbsSurf operator=(const NurbsSurf& other);
    virtual ~NurbsSurf();

    int getDegreeU() const { return m_degreeU; }
    int getDegreeV() const { return m_degreeV; }
    ControlNet getControlPoints() const { return m_net; }
    // No index test.
    Point4 getControlPoint(int row, int col) const;
    std::vector<double> getKnotsU() const { return m_knotsU; }
    std::vector<double> getKnotsV() const { return m_knotsV; }
    // U[p], U[mU-p], V[q], V[mV-q].
    void getParameterRange(double& uMin, double& uMax, double& vMin, double& vMax) const;
    // Inside the domain with the upper ends excluded.
    virtual bool containsParameter(double u, double v) const;
    // Narrows [uMin, uMax] x [vMin, vMax] to the given limits (-1 or a value outside the open
    // range keeps that end). -1 when a narrowed range is empty or shorter than 1e-6, else 0.
    static int limitParameterRange(double uMin, double uMax, double vMin, double vMax, double uStart,
                                   double uEnd, double vStart, double vEnd, double& uStartOut,
                                   double& uEndOut, double& vStartOut, double& vEndOut);

    // The point, (0, 0, 0) when nothing was written.
    virtual Point3 evaluate(double u, double v) const;
    // Parameters within 1e-6 of a domain end snap to it; outside the domain an INFO message
    // is logged and out is left. The corners answer the corner control points exactly.
    virtual void evaluate(double u, double v, Point3& out) const;
    // First partial derivatives from the two iso-curves; nothing written outside the domain.
    virtual void getPartialDerivatives(double u, double v, Vector3& Su, Vector3& Sv) const;
    // One first derivative; nothing written outside the full knot ranges.
    virtual void getDerivativeU(double u, double v, Vector3& out) const;
    virtual void getDerivativeV(double u, double v, Vector3& out) const;
    // Unit normal Su x Sv / |Su x Sv|; (0, 0, 0) where that product vanishes (a degenerate
    // point or a parameter outside the domain).
    void getNormal(double u, double v, Vector3& out) const;

    // Homogeneous partial derivatives of order k + l <= d; out is resized to (d + 1) x (d + 1).
    // Degrees above 5 throw KTV::matrix_error.
    void getHomogeneousDerivatives(double u, double v, int d, HomogeneousGrid& out) const;
    // Euclidean partial derivatives SKL[k][l], k + l <= d. out must already be at least
    // (d + 1) x (d + 1), else KTV::matrix_error.
    void getRationalDerivatives(double u, double v, int d, PointGrid& out) const;
    // The same split by coordinate; the tables are resized to (d + 1) x (d + 1).
    void getDerivatives(double u, double v, int d, Matrix<double>& X, Matrix<double>& Y,
                        Matrix<double>& Z) const;

    // The curve in U at fixed v, or in V at fixed u; empty outside the domain.
    NurbsCurve getIsoCurveU(double v) const;
    NurbsCurve getIsoCurveV(double u) const;

    // Newton iteration for the parameters of the surface point nearest to point, starting at
    // (u, v). True with the converged parameters; false after maxIterations steps with the
    // last (unclamped) iterate, or with the inputs unchanged when maxIterations <= 0.
    virtual bool findClosestParameters(const Point3& point, double& u, double& v, int maxIterations) const;
    // Newton iteration for S(u, v) = A + t (B - A) from the given start values. Returns the
    // best iterate (u, v, t); (0, 0, 0) when the start lies outside the domain.
    virtual Point3 intersectLine(double u, double v, double t, const Point3& A, const Point3& B) const;

    // count x n samples over the full knot ranges (narrowed by the optional limits):
    // points[i n + j] = S(u_i, v_j), params[i n + j] = (u_i, v_j, 0).
    virtual void samplePoints(int count, int n, PointVector& points, PointVector& params,
                              double uStart = -1.0, double uEnd = -1.0, double vStart = -1.0,
                              double vEnd = -1.0) const;
    // 2 (count - 1)(n - 1) triangles over the samples and the same over their parameters.
    virtual void triangulate(int count, int n, std::vector<Triangle>& triangles,
                             std::vector<Triangle>& paramTriangles, double uStart = -1.0, double uEnd = -1.0,
                             double vStart = -1.0, double vEnd = -1.0) const;
    // count x n grids over the domain: points and unit normals.
    virtual void sampleGridWithNormals(int count, int n, PointMatrix& points, PointMatrix& normals,
                                       double uStart = -1.0, double uEnd = -1.0, double vStart = -1.0,
                                       double vEnd = -1.0) const;
    virtual void sampleGrid(int count, int n, PointMatrix& points, double uStart = -1.0, double uEnd = -1.0,
                            double vStart = -1.0, double vEnd = -1.0) const;

    // Every control point's (x, y, z, w) becomes M (x, y, z, w)^T, M given row by row.
    void transform(double m00, double m01, double m02, double m03, double m10, double m11, double m12,
                   double m13, double m20, double m21, double m22, double m23, double m30, double m31,
                   double m32, double m33);

protected:
    int controlRows() const { return static_cast<int>(m_net.size()); }
    int controlColumns() const { return m_net.empty() ? 0 : static_cast<int>(m_net.front().size()); }
    void setData(int degreeU, int degreeV, ControlNet net, std::vector<double> knotsU,
                 std::vector<double> knotsV);

    std::shared_ptr<Logger> m_logger;
    int m_degreeU;
    int m_degreeV;
    std::vector<double> m_knotsU;
    std::vector<double> m_knotsV;
    ControlNet m_net;
};

// Lofts section curves into a surface whose V columns are the curves: lower degrees are raised
// in place to the highest one, all curves are refined to one merged knot vector, and V gets
// uniform clamped knots on [0, curves - degreeV]. Needs more curves than degreeV.
std::unique_ptr<NurbsSurf> loftCurves(std::vector<NurbsCurve>& curves, int degreeV);
// Clears grids and appends one count x n grid (sampleGrid over the whole domain) per surface.
// Returns 0.
int sampleSurfaceGrids(const std::vector<NurbsSurf>& surfaces, std::vector<PointMatrix>& grids, int count,
                       int n);
// Samples every surface and appends the triangulated grids to mesh: 0, or -1 when a grid
// failed.
int surfacesToTriangleMesh(const std::vector<NurbsSurf>& surfaces, TriangleMesh& mesh, int count, int n);

} // namespace KTV
